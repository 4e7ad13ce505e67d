// Factor: the sales-invoice manager. Start-up stages behind the splash window, then the main window
// with the login screen.
#include "core/app/appinfo.h"
#include "core/store/lib.h"
#include "ui/app/apptexts.h"
#include "ui/app/appscreens.h"
#include "ui/app/dimwindow.h"
#include "ui/app/errorhandler.h"
#include "ui/app/mainwindow.h"
#include "ui/app/splashwindow.h"
#include "ui/backup/backupscreens.h"
#include "ui/catalogue/cataloguescreens.h"
#include "ui/invoices/invoicescreens.h"
#include "ui/settings/settingsscreens.h"
#include "ui/sms/smsscreens.h"
#include "ui/taxsystem/taxsystemscreens.h"
#include "ui/security/securityscreens.h"
#include "ui/widgets/appstyle.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/windowcaption.h"

#include <QDate>
#include <clocale>
#include <QScreen>

QDate factorBuildDay(); // buildstamp.cpp, written by the build

// The version block the maintenance tool reads from this program file on every system (Windows
// builds carry the version resource as well).
extern "C" {
#if defined(__GNUC__)
__attribute__((used))
#endif
extern const char factorFileVersion[] = "ZvFileVersion=" FACTOR_VERSION;
}

namespace {
// Every subsystem's screens, reached by the main window's commands.
void registerScreens()
{
    registerAppScreens();
    registerCatalogueScreens();
    registerBackupScreens();
    registerSmsScreens();
    registerInvoiceScreens();
    registerTaxSystemScreens();
    registerSecurityScreens();
    registerSettingsScreens();
}
} // namespace

int main(int argc, char **argv)
{
    FactorApplication app(argc, argv);
    // Numbers in documents and statements are written and read with "." whatever the desktop's
    // locale (Qt sets the C library's locale from the environment).
    std::setlocale(LC_NUMERIC, "C");
    // The message boxes' caption. No display name is set: Qt would add it to every window's caption.
    WindowCaption::setProgramTitle(AppText::AppTitle);
    applyPersianLook(app);
    AppInfo::setBuildInfo(QStringLiteral(FACTOR_VERSION), factorBuildDay());

    WidgetUiServices widgetUi;
    DimmingUiServices ui(widgetUi);
    UiServices::install(&ui);
    registerScreens();

    int code = 0;
    {
        MainWindow window;
        widgetUi.setMainWindow(&window);

        StartupSequence startup(QCoreApplication::applicationDirPath());
        if (!startup.run()) {
            TLib::Message(startup.failureText(), ZvMsgType::Error, ZvMsgButton::Ok);
            code = 1;
        } else {
            // Maximised; also where no window manager maximises it (a bare X server).
            if (const QScreen *screen = QGuiApplication::primaryScreen())
                window.setGeometry(screen->availableGeometry());
            window.showMaximized();
            window.startVersionCheck();
            code = app.exec();
        }
    }
    UiServices::install(nullptr);
    return code;
}
