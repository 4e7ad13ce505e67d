/*
 * Builds the database maintenance tool's window of five tabs: Connect, Tools (backups), Update
 * (scripts from Update/DB.sqlite), Sql and About. The constructor fills the Connect tab's paths
 * from the settings file and hides Tools, Update and Sql. connectDatabase opens the shared Db
 * connection, shows those tabs on success and writes the paths back. Entering the Update tab
 * re-reads the program and database versions and refills the script list, filtered by the two
 * check boxes. m_listed and the table's rows share one order, which the run commands rely on, and
 * every failure is reported in a plain message box.
 */
#include "mendorawindow.h"

#include "core/app/settingfile.h"
#include "core/mendora/dbupdate.h"
#include "core/mendora/sqlscript.h"
#include "core/mendora/toolbackups.h"
#include "core/mendora/toolinfo.h"
#include "core/mendora/tooltexts.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/lib.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QStringDecoder>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Tabs are found by these object names, not by index, so hiding tabs in setConnectedTabsVisible
// does not change which page a name means.
const QString ConnectTabName = QStringLiteral("ConnectTab");
const QString ToolsTabName = QStringLiteral("ToolsTab");
const QString UpdateTabName = QStringLiteral("UpdateTab");
const QString SqlTabName = QStringLiteral("SqlTab");
const QString AboutTabName = QStringLiteral("AboutTab");

// A plain message box (no kind), as the tool reports its connection and script errors.
void plainMessage(const QString &text) { TLib::Message(text, ZvMsgType::Confirmation, ZvMsgButton::Ok); }

// The tool's emblem: a database drum on the suite's blue.
QPixmap aboutPicture()
{
    // Drawn in code on a 112 by 112 transparent pixmap; painting order matters, since each shape
    // covers the ones before it.
    QPixmap pix(112, 112);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, 112);
    back.setColorAt(0, QColor(42, 138, 168));
    back.setColorAt(1, QColor(28, 90, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRoundedRect(QRectF(0, 0, 112, 112), 18, 18);
    const QColor ink(28, 90, 120);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(28, 38, 56, 44));    // the sides
    p.drawEllipse(QRectF(28, 74, 56, 16)); // the bottom
    p.setPen(QPen(ink, 3));
    p.setBrush(Qt::NoBrush);
    // drawArc takes sixteenths of a degree: a start of 180*16 is 180 degrees and a span of 180*16
    // is another 180, so each band is the lower half of its ellipse.
    for (qreal y : {46.0, 60.0, 74.0})
        p.drawArc(QRectF(28, y, 56, 16), 180 * 16, 180 * 16); // the bands
    p.drawLine(QPointF(28, 38), QPointF(28, 82));
    p.drawLine(QPointF(84, 38), QPointF(84, 82));
    // The top ellipse comes last, filled white with the ink pen, so it hides the upper ends of the
    // side lines.
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(28, 30, 56, 16)); // the top
    return pix;
}

// A path edit with its "..." chooser.
QHBoxLayout *pathRow(QLineEdit *edit, QPushButton *chooser)
{
    auto *row = new QHBoxLayout;
    row->addWidget(edit, 1);
    // The chooser is fixed at 36 pixels and the edit has stretch 1, so widening the window widens
    // only the path.
    chooser->setFixedWidth(36);
    row->addWidget(chooser);
    return row;
}

} // namespace

MendoraWindow::MendoraWindow(QString appFolder, const QString &version, const QString &buildDate, QWidget *parent)
    : QWidget(parent), m_appFolder(std::move(appFolder))
{
    setObjectName(QStringLiteral("MendoraForm"));
    setWindowTitle(ToolText::TitlePrefix + version + QStringLiteral(" - ") + buildDate);
    setLayoutDirection(Qt::RightToLeft);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("Tabs"));
    m_tabs->addTab(makeConnectTab(), ToolText::ConnectTab);
    m_tabs->addTab(makeToolsTab(), ToolText::ToolsTab);
    m_tabs->addTab(makeUpdateTab(), ToolText::UpdateTab);
    m_tabs->addTab(makeSqlTab(), ToolText::SqlTab);
    m_tabs->addTab(makeAboutTab(), ToolText::AboutTab);
    // Matches the page by object name, so the Update tab reloads whenever it is entered, whatever
    // index it has while others are hidden; versions and list are read fresh on each visit.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_tabs->widget(index)->objectName() == UpdateTabName)
            showUpdates();
    });

    // Exit only closes this widget; the paths were already written by connectDatabase.
    QPushButton *exit = makeButton(ToolText::Exit, "ExitButton", this);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    auto *top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(exit);

    auto *main = new QVBoxLayout(this);
    main->addWidget(m_tabs, 1);
    main->addLayout(top);

    // Start: the paths of Setting.ini (where it names none, those the main program writes); only
    // "Connect" and "About" until connected.
    const QString ini = SettingFile::path(m_appFolder);
    // This runs after makeConnectTab has created m_log, m_dbPath and m_appPath, which the catch
    // and the next lines use; a read failure only lands in the log, and both paths then fall back
    // to their defaults.
    QString dbPath, appPath;
    try {
        dbPath = SettingFile::readValue(ini, QLatin1String(SettingFile::Section), QLatin1String(SettingFile::DBPathKey));
        appPath = SettingFile::readValue(ini, QLatin1String(SettingFile::Section), QLatin1String(SettingFile::ApplicationPathKey));
    } catch (const std::exception &e) {
        m_log->appendPlainText(errorText(e));
    }
    m_dbPath->setText(dbPath.isEmpty() ? SettingFile::defaultDBPath() : dbPath);
    m_appPath->setText(appPath.isEmpty() ? SettingFile::defaultApplicationPath() : appPath);
    setConnectedTabsVisible(false);
    resize(900, 600);
}

QPushButton *MendoraWindow::makeButton(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Turning off autoDefault keeps any of these buttons from acting as the window's default
    // button; the object name is how button() finds it later, as connectDatabase does.
    b->setAutoDefault(false);
    return b;
}

QWidget *MendoraWindow::tab(const QString &objectName) const
{
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->widget(i)->objectName() == objectName)
            return m_tabs->widget(i);
    return nullptr;
}

QPushButton *MendoraWindow::button(const QString &objectName) const { return findChild<QPushButton *>(objectName); }

QWidget *MendoraWindow::makeConnectTab()
{
    auto *page = new QWidget;
    page->setObjectName(ConnectTabName);
    m_dbPath = new QLineEdit(page);
    m_dbPath->setObjectName(QStringLiteral("DBPathEdit"));
    m_dbPath->setLayoutDirection(Qt::LeftToRight);
    m_appPath = new QLineEdit(page);
    m_appPath->setObjectName(QStringLiteral("ApplicationPathEdit"));
    m_appPath->setLayoutDirection(Qt::LeftToRight);
    QPushButton *dbChooser = makeButton(QStringLiteral("..."), "DBPathChooser", page);
    QPushButton *appChooser = makeButton(QStringLiteral("..."), "ApplicationPathChooser", page);
    connect(dbChooser, &QPushButton::clicked, this, &MendoraWindow::chooseDbPath);
    connect(appChooser, &QPushButton::clicked, this, &MendoraWindow::chooseApplicationPath);

    m_appName = new QLabel(page);
    m_appName->setObjectName(QStringLiteral("ApplicationName"));
    m_connect = makeButton(ToolText::Connect, "ConnectButton", page);
    connect(m_connect, &QPushButton::clicked, this, &MendoraWindow::connectDatabase);

    auto *form = new QFormLayout;
    form->addRow(ToolText::DbPath, pathRow(m_dbPath, dbChooser));
    form->addRow(ToolText::ApplicationPath, pathRow(m_appPath, appChooser));
    form->addRow(ToolText::ApplicationName, m_appName);

    auto *logBox = new QGroupBox(ToolText::ConnectionLog, page);
    // Read-only; it collects the settings read error from the constructor and the connected note
    // from connectDatabase.
    m_log = new QPlainTextEdit(logBox);
    m_log->setObjectName(QStringLiteral("ConnectionLog"));
    m_log->setReadOnly(true);
    (new QVBoxLayout(logBox))->addWidget(m_log);

    auto *connectRow = new QHBoxLayout;
    connectRow->addWidget(m_connect);
    connectRow->addStretch(1);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addLayout(connectRow);
    layout->addWidget(logBox, 1);
    return page;
}

QWidget *MendoraWindow::makeToolsTab()
{
    auto *page = new QWidget;
    page->setObjectName(ToolsTabName);
    // Evaluated on each click, so a backup uses the application name shown at that moment, which
    // connectDatabase sets, with the tool's folder and its own executable path.
    auto context = [this] {
        return ToolBackups::Context{m_appFolder, m_appName->text(), QCoreApplication::applicationFilePath()};
    };
    // One entry per Tools button: its text, the object name it gets (connectDatabase enables two
    // of these by name) and what a click runs.
    const struct {
        QString text;
        const char *name;
        std::function<void()> run;
    } commands[] = {
        {ToolText::GetBackupDb, "GetBackupDbButton", [context] { ToolBackups::backupDatabase(context()); }},
        {ToolText::RestoreBackup, "RestoreBackupButton",
         [this, context] {
             // A restore that returns true closes the tool window; on false it stays open.
             if (ToolBackups::restore(context()))
                 close();
         }},
        {ToolText::GetBackupFiles, "GetBackupFilesButton", [context] { ToolBackups::backupFiles(context()); }},
        {ToolText::GetFullBackup, "GetFullBackupButton", [context] { ToolBackups::fullBackup(context()); }},
    };
    auto *layout = new QVBoxLayout(page);
    for (const auto &c : commands) {
        QPushButton *b = makeButton(c.text, c.name, page);
        b->setMinimumSize(220, 40);
        // Connected with this window as context, so the connection ends with the window.
        connect(b, &QPushButton::clicked, this, c.run);
        auto *row = new QHBoxLayout;
        row->addWidget(b);
        row->addStretch(1);
        layout->addLayout(row);
    }
    layout->addStretch(1);
    return page;
}

QWidget *MendoraWindow::makeUpdateTab()
{
    auto *page = new QWidget;
    page->setObjectName(UpdateTabName);
    // Version numbers only: digits and points.
    auto *versionText = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), page);
    // Both edits share one validator: only digits and points can be typed, and an empty text is
    // allowed, which versionEdited treats as not ready.
    m_programVersion = new QLineEdit(page);
    m_programVersion->setObjectName(QStringLiteral("ProgramVersionEdit"));
    m_programVersion->setValidator(versionText);
    m_programVersion->setLayoutDirection(Qt::LeftToRight);
    m_databaseVersion = new QLineEdit(page);
    m_databaseVersion->setObjectName(QStringLiteral("DatabaseVersionEdit"));
    m_databaseVersion->setValidator(versionText);
    m_databaseVersion->setLayoutDirection(Qt::LeftToRight);
    // textEdited fires only on typing, not on setText, so these refill the list just for user
    // edits.
    connect(m_programVersion, &QLineEdit::textEdited, this, &MendoraWindow::versionEdited);
    connect(m_databaseVersion, &QLineEdit::textEdited, this, &MendoraWindow::versionEdited);

    m_onlyNeeded = new QCheckBox(ToolText::OnlyNeeded, page);
    m_onlyNeeded->setObjectName(QStringLiteral("OnlyNeededBox"));
    // Both boxes are checked before their toggled handlers are connected below, so these calls
    // start no reload.
    m_onlyNeeded->setChecked(true);
    m_ignoreProgramVersion = new QCheckBox(ToolText::IgnoreProgramVersion, page);
    m_ignoreProgramVersion->setObjectName(QStringLiteral("IgnoreProgramVersionBox"));
    m_ignoreProgramVersion->setChecked(true);
    // Set by hand to match the ignore box starting checked, because that box's handler, which
    // keeps the two in step from here on, is connected only afterwards.
    m_programVersion->setEnabled(false);
    // Toggling goes through versionEdited, so it too waits until both versions have text.
    connect(m_onlyNeeded, &QCheckBox::toggled, this, [this] { versionEdited(); });
    // Unchecking lets the program version be typed; the list is refilled with the new setting
    // either way.
    connect(m_ignoreProgramVersion, &QCheckBox::toggled, this, [this](bool ignore) {
        m_programVersion->setEnabled(!ignore);
        versionEdited();
    });

    m_model = new QStandardItemModel(0, 6, page);
    m_model->setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("DBVer"), QStringLiteral("AppVer"),
                                        QStringLiteral("Date"), QStringLiteral("SqlText"), QStringLiteral("Comment")});
    m_list = new QTableView(page);
    m_list->setObjectName(QStringLiteral("UpdateList"));
    m_list->setModel(m_model);
    // Read-only, whole rows, one at a time: runUpdate takes the first selected row's index into
    // m_listed.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);

    QPushButton *run = makeButton(ToolText::RunUpdate, "RunUpdateButton", page);
    QPushButton *runAll = makeButton(ToolText::RunAllUpdates, "RunAllUpdatesButton", page);
    connect(run, &QPushButton::clicked, this, &MendoraWindow::runUpdate);
    connect(runAll, &QPushButton::clicked, this, &MendoraWindow::runAllUpdates);

    auto *versions = new QHBoxLayout;
    versions->addWidget(new QLabel(ToolText::ProgramVersion, page));
    versions->addWidget(m_programVersion);
    versions->addSpacing(16);
    versions->addWidget(new QLabel(ToolText::DatabaseVersion, page));
    versions->addWidget(m_databaseVersion);
    versions->addStretch(1);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(m_onlyNeeded);
    boxes->addWidget(m_ignoreProgramVersion);
    boxes->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(run);
    buttons->addWidget(runAll);
    buttons->addStretch(1);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(versions);
    layout->addLayout(boxes);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget *MendoraWindow::makeSqlTab()
{
    auto *page = new QWidget;
    page->setObjectName(SqlTabName);
    m_sql = new QPlainTextEdit(page);
    m_sql->setObjectName(QStringLiteral("SqlText"));
    m_sql->setLayoutDirection(Qt::LeftToRight);
    QPushButton *run = makeButton(ToolText::RunSql, "RunSqlButton", page);
    QPushButton *clear = makeButton(ToolText::ClearSql, "ClearSqlButton", page);
    QPushButton *load = makeButton(ToolText::LoadSql, "LoadSqlButton", page);
    m_unicode = new QCheckBox(ToolText::Unicode, page);
    m_unicode->setObjectName(QStringLiteral("UnicodeBox"));
    // Checked by default, so loadSql decodes files as UTF-8 unless it is cleared, then with the
    // system's local encoding.
    m_unicode->setChecked(true);
    connect(run, &QPushButton::clicked, this, &MendoraWindow::runSql);
    connect(clear, &QPushButton::clicked, m_sql, &QPlainTextEdit::clear);
    connect(load, &QPushButton::clicked, this, &MendoraWindow::loadSql);
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{run, clear, load, m_unicode})
        buttons->addWidget(w);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_sql, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget *MendoraWindow::makeAboutTab()
{
    auto *page = new QWidget;
    page->setObjectName(AboutTabName);
    auto *picture = new QLabel(page);
    picture->setObjectName(QStringLiteral("AboutPicture"));
    picture->setPixmap(aboutPicture());
    auto *text = new QLabel(page);
    text->setObjectName(QStringLiteral("AboutText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    // Each paragraph opens with a right-to-left mark, so the Latin names inside keep their places.
    const QChar rlm(0x200F);
    text->setText(QStringList{
        rlm + QStringLiteral("ابزار نگهداری پایگاه داده نرم افزار مدیریت فاکتور زاروویند (Mendora)"),
        rlm + QStringLiteral("به روزرسانی ساختار و داده های پایگاه داده با اسکریپت های پوشه Update، اجرای دستورهای SQL، "
                             "و گرفتن و برگرداندن پشتیبان پایگاه داده و فایل های پیوست."),
        rlm + QStringLiteral("پیش از به روزرسانی یا برگرداندن پشتیبان، از پایگاه داده پشتیبان بگیرید و مطمئن شوید که "
                             "هیچ کاربری با نرم افزار کار نمی کند.")}
                      .join(QStringLiteral("\n\n")));
    auto *row = new QHBoxLayout;
    row->setSpacing(20);
    row->addWidget(picture, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addLayout(row);
    layout->addStretch(1);
    return page;
}

void MendoraWindow::setConnectedTabsVisible(bool visible)
{
    // Connect and About are not in this list, so they stay visible in every state.
    for (const QString &name : {ToolsTabName, UpdateTabName, SqlTabName})
        m_tabs->setTabVisible(m_tabs->indexOf(tab(name)), visible);
}

void MendoraWindow::connectDatabase()
{
    // Any earlier connection is closed and the flag cleared first, so a failed attempt leaves the
    // tool disconnected rather than on the old database.
    Db::close();
    m_connected = false;
    try {
        // m_connected becomes true only if open returns without throwing; otherwise the
        // exception's text is shown.
        Db::open(ToolInfo::resolve(m_appFolder, m_dbPath->text()));
        m_connected = true;
    } catch (const std::exception &e) {
        plainMessage(errorText(e));
    }
    // Once connected, Connect is disabled; these three buttons are the only ones switched here.
    m_connect->setEnabled(!m_connected);
    for (const char *name : {"GetBackupDbButton", "RestoreBackupButton", "RunSqlButton"})
        button(QLatin1String(name))->setEnabled(m_connected);
    setConnectedTabsVisible(m_connected);

    // The paths are kept for the next start (and for the main program) whether or not it connected.
    const QString ini = SettingFile::path(m_appFolder);
    // Written even after a failed connect, so the next start shows the same paths; a write failure
    // is reported and changes nothing else.
    try {
        SettingFile::writeValue(ini, QLatin1String(SettingFile::Section), QLatin1String(SettingFile::DBPathKey), m_dbPath->text());
        SettingFile::writeValue(ini, QLatin1String(SettingFile::Section), QLatin1String(SettingFile::ApplicationPathKey),
                                m_appPath->text());
    } catch (const std::exception &e) {
        plainMessage(errorText(e));
    }
    // Set whether or not the connection worked; this label is what the Tools commands pass in
    // their context.
    m_appName->setText(ToolInfo::applicationName(m_appPath->text()));
    if (m_connected)
        m_log->appendPlainText(ToolText::Connected);
}

void MendoraWindow::chooseDbPath()
{
    const QString chosen = ToolInfo::relativeToFolder(
        m_appFolder, UiServices::instance().openFileName(ToolText::DbPath, ToolText::DbFilter, m_appFolder));
    if (!chosen.isEmpty())
        m_dbPath->setText(chosen);
}

void MendoraWindow::chooseApplicationPath()
{
#ifdef Q_OS_WIN
    const QString filter = ToolText::AppFilter;
#else
    // Off Windows the filter matches any file.
    const QString filter = QStringLiteral("application files (*)");
#endif
    const QString chosen = ToolInfo::relativeToFolder(
        m_appFolder, UiServices::instance().openFileName(ToolText::ApplicationPath, filter, m_appFolder));
    if (!chosen.isEmpty())
        m_appPath->setText(chosen);
}

// For a derived name Shop this gives <folder>/Shop.exe on Windows and <folder>/Shop elsewhere,
// with <folder> the tool's folder.
QString MendoraWindow::programFile() const
{
    QString name = ToolInfo::applicationName(m_appPath->text());
#ifdef Q_OS_WIN
    name += QStringLiteral(".exe");
#endif
    return QDir(m_appFolder).filePath(name);
}

void MendoraWindow::readVersions()
{
    // m_loading makes versionEdited ignore anything these setText calls cause, so showUpdates does
    // a single reload after both are set.
    m_loading = true;
    m_programVersion->setText(ToolInfo::programFileVersion(programFile()));
    m_databaseVersion->setText(DbUpdate::databaseVersion());
    m_loading = false;
}

void MendoraWindow::showUpdates()
{
    // Versions are read before the list, since the filter in reloadUpdates uses both edits' texts.
    readVersions();
    reloadUpdates();
}

void MendoraWindow::versionEdited()
{
    // Returns while loading or while either version is empty, so clearing a field to retype it
    // leaves the old list in place.
    if (m_loading || m_programVersion->text().isEmpty() || m_databaseVersion->text().isEmpty())
        return;
    reloadUpdates();
}

void MendoraWindow::reloadUpdates()
{
    // Model and m_listed are emptied first, so if the script database cannot be read the list
    // stays empty and both run commands do nothing.
    m_model->removeRows(0, m_model->rowCount());
    m_listed.clear();
    QList<UpdateScript> all;
    try {
        // Scripts always come from Update/DB.sqlite under the tool's folder, whatever database is
        // connected.
        all = UpdateScripts::readDatabase(QDir(m_appFolder).filePath(QStringLiteral("Update/DB.sqlite")));
    } catch (const std::exception &e) {
        plainMessage(errorText(e));
        return;
    }
    // m_listed keeps the chosen scripts in the model's row order, so table row n is m_listed[n].
    m_listed = UpdateScripts::select(all, m_onlyNeeded->isChecked(), m_ignoreProgramVersion->isChecked(),
                                     m_databaseVersion->text(), m_programVersion->text());
    for (const UpdateScript &s : std::as_const(m_listed)) {
        QList<QStandardItem *> row;
        // The SqlText cell shows at most the first 200 characters with whitespace runs folded to
        // one space: "UPDATE t\n  SET a=1" shows as "UPDATE t SET a=1".
        for (const QString &value : {QString::number(s.id), UpdateScripts::versionText(s.dbVer), s.appVer, s.date,
                                     s.sqlText.left(200).simplified(), s.comment})
            row << new QStandardItem(value);
        m_model->appendRow(row);
    }
    // The first script is preselected so Run has a target straight away.
    if (!m_listed.isEmpty())
        selectUpdate(0);
}

void MendoraWindow::selectUpdate(int row)
{
    // Through the selection model: QTableView::selectRow misses the row in a right-to-left view.
    m_list->selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void MendoraWindow::runUpdate()
{
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    // With nothing selected row is -1 and the check below returns; a script of only blanks is
    // skipped too.
    const int row = selected.isEmpty() ? -1 : selected.first().row();
    if (row < 0 || row >= m_listed.size() || m_listed[row].sqlText.trimmed().isEmpty())
        return;
    try {
        DbUpdate::apply(m_listed[row], DbUpdate::VersionRule::Raise);
    } catch (const std::exception &e) {
        plainMessage(ToolText::ScriptFailed + errorText(e));
    }
    // Refreshed whether the script succeeded or not, so the versions and the filtered list are
    // read again from the database.
    showUpdates();
}

void MendoraWindow::runAllUpdates()
{
    // An empty list, as after a failed read, runs nothing and skips the refresh.
    if (m_listed.isEmpty())
        return;
    try {
        DbUpdate::applyAll(m_listed);
    } catch (const std::exception &e) {
        plainMessage(ToolText::ScriptFailed + errorText(e));
    }
    // The updates before a failing one stay applied: the versions and the list show where it stands.
    showUpdates();
}

void MendoraWindow::runSql()
{
    const QString text = m_sql->toPlainText();
    if (text.trimmed().isEmpty())
        return;
    try {
        // Each statement split from the text runs on the shared connection, and its callback
        // appends a changed-rows line to the end of this same edit; the first exception ends the
        // loop, so later statements do not run.
        for (const QString &statement : SqlScript::split(text))
            SqlScript::run(Db::connection(), statement, [this](qint64 n) { m_sql->appendPlainText(ToolText::changedRows(n)); });
    } catch (const std::exception &e) {
        plainMessage(ToolText::ScriptFailed + errorText(e));
    }
}

void MendoraWindow::loadSql()
{
    const QString file = UiServices::instance().openFileName(ToolText::LoadSql, ToolText::SqlFilter,
                                                             QDir(m_appFolder).filePath(QStringLiteral("Update")));
    // An empty file name leaves the SQL text as it was.
    if (file.isEmpty())
        return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        plainMessage(f.errorString());
        return;
    }
    const QByteArray bytes = f.readAll();
    // The Unicode box picks UTF-8, otherwise the system's local encoding; the whole file replaces
    // what the edit held.
    QStringDecoder decode(m_unicode->isChecked() ? QStringConverter::Utf8 : QStringConverter::System);
    m_sql->setPlainText(decode(bytes));
}
