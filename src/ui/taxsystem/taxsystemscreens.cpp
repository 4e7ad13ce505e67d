/*
 * Adds the aMoadianList command to the screen registry; it embeds a new TMoadianListForm in the
 * given parent.
 */
#include "taxsystemscreens.h"

#include "moadianlistform.h"
#include "ui/widgets/screenregistry.h"

void registerTaxSystemScreens()
{
    ScreenRegistry::add(QStringLiteral("aMoadianList"),
                        {ScreenMode::Embedded, [](QWidget *parent) -> QWidget * { return new TMoadianListForm(parent); }, {}});
}
