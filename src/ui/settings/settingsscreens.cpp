/*
 * Registers the settings screen, making a new TSettingForm under the given parent each time it
 * opens.
 */
#include "settingsscreens.h"

#include "settingform.h"

#include "ui/widgets/screenregistry.h"

void registerSettingsScreens()
{
    ScreenRegistry::add(QStringLiteral("aSetting"),
                        {ScreenMode::PlainDialog, [](QWidget *parent) -> QWidget * { return new TSettingForm(parent); }, {}});
}
