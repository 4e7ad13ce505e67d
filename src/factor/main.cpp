#include "core/store/database.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "ui/widgets/appstyle.h"
#include "ui/widgets/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("نرم افزار یکپارچه مدیریت مددجویان"));
    applyPersianLook(app);
    WidgetUiServices ui;
    UiServices::install(&ui);

    Session::AppFolder = QDir::cleanPath(QCoreApplication::applicationDirPath());
    try {
        Db::open(QDir(Session::AppFolder).filePath(QStringLiteral("DB/Factor.db")));
    } catch (const std::exception &e) {
        TLib::Message(errorText(e), ZvMsgType::Error, ZvMsgButton::Ok);
        return 1;
    }

    QMainWindow w;
    w.setWindowTitle(QStringLiteral("فاکتور فروش"));
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(new QLabel(QStringLiteral("استان‌های کشور")));
    auto *model = new QSqlQueryModel(&w);
    model->setQuery(QStringLiteral("SELECT OstanId AS 'کد', OstanName AS 'نام استان' FROM Ostan ORDER BY OstanName"),
                    Db::connection());
    auto *view = new QTableView;
    view->setModel(model);
    view->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(view);
    w.setCentralWidget(central);
    w.resize(800, 600);
    w.show();
    return app.exec();
}
