/*
 * Registers the two about dialogs as dialog-mode screens named "AboutSoftware" and "About", each
 * created anew for the given parent.
 */
#include "appscreens.h"

#include "aboutdialogs.h"

#include "ui/widgets/screenregistry.h"

void registerAppScreens()
{
    ScreenRegistry::add(QStringLiteral("AboutSoftware"),
                        {ScreenMode::Dialog, [](QWidget *parent) { return new AboutSoftwareForm(parent); }, {}});
    ScreenRegistry::add(QStringLiteral("About"),
                        {ScreenMode::Dialog, [](QWidget *parent) { return new AboutForm(parent); }, {}});
}
