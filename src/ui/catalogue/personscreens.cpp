#include "personscreens.h"

#include "personeditform.h"
#include "ui/widgets/screenregistry.h"

void registerPersonScreens()
{
    ScreenRegistry::add(QStringLiteral("aPersonNew"),
                        {ScreenMode::Dialog, [](QWidget *parent) -> QWidget * { return new TPersonEditForm(parent); }, {}});
}
