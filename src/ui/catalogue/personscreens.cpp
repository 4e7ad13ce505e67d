/*
 * Registers the two customer commands with ScreenRegistry, each as a display mode plus a factory
 * that builds its form under the given parent, with the last member left empty.
 */
#include "personscreens.h"

#include "personeditform.h"
#include "personlistform.h"
#include "ui/widgets/screenregistry.h"

void registerPersonScreens()
{
    ScreenRegistry::add(QStringLiteral("aPersonNew"),
                        {ScreenMode::Dialog, [](QWidget *parent) -> QWidget * { return new TPersonEditForm(parent); }, {}});
    ScreenRegistry::add(QStringLiteral("aPersonList"),
                        {ScreenMode::Embedded, [](QWidget *parent) -> QWidget * { return new TPersonListForm(parent); }, {}});
}
