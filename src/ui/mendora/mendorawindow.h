#pragma once
#include "core/mendora/updatescripts.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

// The maintenance tool's window ("MendoraForm"): connect to the database named in Setting.ini, then
// run the update scripts of Update/DB.sqlite, run SQL an administrator types or loads, and make and
// restore archives. No login: whoever runs the tool beside the programs may do all of it. The work
// is the core's (DbUpdate, SqlScript, ToolBackups); this window only wires it to its controls.
class MendoraWindow : public QWidget {
    Q_OBJECT
public:
    // appFolder: the folder of the programs; version and buildDate: the tool's own version text
    // (normalised) and solar build date, shown in the title.
    MendoraWindow(QString appFolder, const QString &version, const QString &buildDate, QWidget *parent = nullptr);

    bool isConnected() const { return m_connected; }
    QTabWidget *tabs() const { return m_tabs; }
    QWidget *tab(const QString &objectName) const;

    // Connect tab.
    QLineEdit *dbPathEdit() const { return m_dbPath; }
    QLineEdit *applicationPathEdit() const { return m_appPath; }
    QLabel *applicationNameLabel() const { return m_appName; }
    QPushButton *connectButton() const { return m_connect; }
    QPlainTextEdit *connectionLog() const { return m_log; }
    // DB Update tab.
    QLineEdit *programVersionEdit() const { return m_programVersion; }
    QLineEdit *databaseVersionEdit() const { return m_databaseVersion; }
    QCheckBox *onlyNeededBox() const { return m_onlyNeeded; }
    QCheckBox *ignoreProgramVersionBox() const { return m_ignoreProgramVersion; }
    QTableView *updateList() const { return m_list; }
    const QList<UpdateScript> &listedUpdates() const { return m_listed; }
    // Makes a row of the list the current one (the row "Run UpdateString" runs).
    void selectUpdate(int row);
    // Run SQL Query tab.
    QPlainTextEdit *sqlText() const { return m_sql; }
    QCheckBox *unicodeBox() const { return m_unicode; }

    QPushButton *button(const QString &objectName) const;

    // The commands (also reached through their buttons).
    void connectDatabase();
    void chooseDbPath();
    void chooseApplicationPath();
    void showUpdates();
    void reloadUpdates();
    void runUpdate();
    void runAllUpdates();
    void runSql();
    void loadSql();

private:
    QWidget *makeConnectTab();
    QWidget *makeToolsTab();
    QWidget *makeUpdateTab();
    QWidget *makeSqlTab();
    QWidget *makeAboutTab();
    QPushButton *makeButton(const QString &text, const char *name, QWidget *parent);
    void setConnectedTabsVisible(bool visible);
    void readVersions();
    void versionEdited();
    QString programFile() const;

    QString m_appFolder;
    bool m_connected = false;
    bool m_loading = false;
    QTabWidget *m_tabs = nullptr;
    QLineEdit *m_dbPath = nullptr;
    QLineEdit *m_appPath = nullptr;
    QLabel *m_appName = nullptr;
    QPushButton *m_connect = nullptr;
    QPlainTextEdit *m_log = nullptr;
    QLineEdit *m_programVersion = nullptr;
    QLineEdit *m_databaseVersion = nullptr;
    QCheckBox *m_onlyNeeded = nullptr;
    QCheckBox *m_ignoreProgramVersion = nullptr;
    QTableView *m_list = nullptr;
    QStandardItemModel *m_model = nullptr;
    QList<UpdateScript> m_listed;
    QPlainTextEdit *m_sql = nullptr;
    QCheckBox *m_unicode = nullptr;
};
