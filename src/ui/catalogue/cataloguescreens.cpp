/*
 * Registers the item group editor as a plain dialog and the item list as an embedded screen, each
 * built by a factory that is given the parent, then adds the customer screens.
 */
#include "cataloguescreens.h"

#include "kalagroupform.h"
#include "kalalistform.h"
#include "personscreens.h"
#include "ui/widgets/screenregistry.h"

void registerCatalogueScreens()
{
    ScreenRegistry::add(QStringLiteral("aKalaGroup"),
                        {ScreenMode::PlainDialog, [](QWidget *parent) -> QWidget * { return new TKalaGroupForm(parent); }, {}});
    ScreenRegistry::add(QStringLiteral("aKalaList"),
                        {ScreenMode::Embedded, [](QWidget *parent) -> QWidget * { return new TKalaListForm(parent); }, {}});
    registerPersonScreens();
}
