/*
 * Registers five command names with the screen registry, each paired with a screen mode and a
 * factory that builds the screen under a given parent. Three are embedded in the main window and
 * two open as plain dialogs.
 */
#include "smsscreens.h"

#include "samanehform.h"
#include "smsautoform.h"
#include "smslineform.h"
#include "smssendform.h"
#include "smstestform.h"
#include "ui/widgets/screenregistry.h"

void registerSmsScreens()
{
    // Each entry's third member is left as empty braces.
    ScreenRegistry::add(QStringLiteral("aSMSLine"),
                        {ScreenMode::Embedded, [](QWidget *parent) -> QWidget * { return new TSMSLineForm(parent); }, {}});
    ScreenRegistry::add(QStringLiteral("aSMSTemplate"),
                        {ScreenMode::Embedded, [](QWidget *parent) -> QWidget * { return new TSMSAutoForm(parent); }, {}});
    ScreenRegistry::add(QStringLiteral("aSMSSend"),
                        {ScreenMode::Embedded, [](QWidget *parent) -> QWidget * { return new TSMSSendForm(parent); }, {}});
    ScreenRegistry::add(QStringLiteral("aSMSTest"),
                        {ScreenMode::PlainDialog, [](QWidget *parent) -> QWidget * { return new TsmsTestForm(parent); }, {}});
    ScreenRegistry::add(QStringLiteral("aSMSSamaneh"),
                        {ScreenMode::PlainDialog, [](QWidget *parent) -> QWidget * { return new TSamanehForm(parent); }, {}});
}
