// Mendora: the maintenance tool beside Factor. Its window connects to the database named in
// Setting.ini, runs the update scripts and SQL, and makes and restores archives.
#include "core/app/appinfo.h"
#include "core/mendora/toolinfo.h"
#include "core/store/database.h"
#include "ui/mendora/mendorawindow.h"
#include "ui/widgets/appstyle.h"
#include "ui/widgets/dialogs.h"

#include <QApplication>
#include <QDate>
#include <clocale>

QDate factorBuildDay(); // buildstamp.cpp, written by the build

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Mendora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Mendora"));
    applyPersianLook(app);

    WidgetUiServices ui;
    UiServices::install(&ui);
    int code = 0;
    {
        MendoraWindow window(QCoreApplication::applicationDirPath(), ToolInfo::normalisedVersion(QStringLiteral(MENDORA_VERSION)),
                             AppInfo::solarBuildDate(factorBuildDay()));
        ui.setMainWindow(&window);
        window.show();
        code = app.exec();
    }
    Db::close();
    UiServices::install(nullptr);
    return code;
}
