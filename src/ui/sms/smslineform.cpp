/*
 * Shows two grids side by side, the sending lines and the per-user line permissions, each with its
 * own new, edit and delete commands. New and edit open TSMSLineEditForm or TSMSSecurityForm
 * through ScreenHost::showDialog, and the affected grids are reloaded once that call returns. Any
 * change to the lines reloads both grids, because the permission grid also shows a line column.
 * Each grid loads its query on the first reload and later refreshes it while keeping the current
 * row. Database failures are recorded or reported instead of being thrown.
 */
#include "smslineform.h"

#include "core/sms/smssetup.h"
#include "core/sms/smstexts.h"
#include "core/store/lib.h"
#include "smslineeditform.h"
#include "smssecurityform.h"
#include "smswidgets.h"
#include "ui/widgets/datagrid.h"
#include "ui/widgets/screenhost.h"
#include "ui/widgets/commandbutton.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Builds a titled group with a row of command buttons above the grid. The trailing stretch packs
// the buttons to one side, and the grid's stretch factor of 1 gives it all the remaining height.
QGroupBox *listBox(const QString &title, DataGrid *grid, const QList<QAction *> &commands, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *buttons = new QHBoxLayout;
    for (QAction *a : commands)
        buttons->addWidget(new CommandButton(a, box));
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(box);
    layout->addLayout(buttons);
    layout->addWidget(grid, 1);
    return box;
}

} // namespace

TSMSLineForm::TSMSLineForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SMSLineForm"));
    setWindowTitle(SmsText::LinesTitle);
    setLayoutDirection(Qt::RightToLeft);

    QAction *lineNew = makeCommand(this, "aLineNew", SmsText::New);
    QAction *lineEdit = makeCommand(this, "aLineEdit", SmsText::Edit);
    QAction *lineDelete = makeCommand(this, "aLineDelete", SmsText::Delete);
    QAction *securityNew = makeCommand(this, "aSecurityNew", SmsText::New);
    QAction *securityEdit = makeCommand(this, "aSecurityEdit", SmsText::Edit);
    QAction *securityDelete = makeCommand(this, "aSecurityDelete", SmsText::Delete);
    QAction *back = makeCommand(this, "aReturn", SmsText::Return);
    // New and edit share editLine: true opens the editor with no line, and false passes the
    // selected line.
    connect(lineNew, &QAction::triggered, this, [this] { editLine(true); });
    connect(lineEdit, &QAction::triggered, this, [this] { editLine(false); });
    connect(lineDelete, &QAction::triggered, this, &TSMSLineForm::deleteLine);
    connect(securityNew, &QAction::triggered, this, [this] { editSecurity(true); });
    connect(securityEdit, &QAction::triggered, this, [this] { editSecurity(false); });
    connect(securityDelete, &QAction::triggered, this, &TSMSLineForm::deleteSecurity);
    // Return leaves this embedded screen for the host's home screen rather than closing a window.
    connect(back, &QAction::triggered, this, [] { ScreenHost::instance().showHome(); });

    m_lines = new DataGrid(this);
    m_lines->setObjectName(QStringLiteral("LineGrid"));
    m_lines->addColumn(QStringLiteral("SMSLine"), SmsText::LineColumn, 160, GridFormat::Integer);
    m_lines->addColumn(QStringLiteral("SMSUser"), SmsText::UserNameColumn, 160);
    m_lines->addColumn(QStringLiteral("SMSActive"), SmsText::StateColumn, 110, GridFormat::Flag);
    // The SMSActive flag shows the Active or Inactive text instead of a raw value.
    m_lines->setFlagTexts(QStringLiteral("SMSActive"), SmsText::Active, SmsText::Inactive);
    // The delegate must sit on the view's model column. The SMSActive grid column is therefore
    // mapped through gridColumnIndex and modelColumnOf, since the grid's column position need not
    // match the model's.
    m_lines->view()->setItemDelegateForColumn(
        m_lines->model()->modelColumnOf(m_lines->model()->gridColumnIndex(QStringLiteral("SMSActive"))),
        new StateDotDelegate(m_lines, QStringLiteral("SMSActive")));
    // Activating a row triggers Edit, so it goes through the same empty-grid and no-current-row
    // checks as the button.
    connect(m_lines, &DataGrid::activated, lineEdit, &QAction::trigger);

    m_security = new DataGrid(this);
    m_security->setObjectName(QStringLiteral("SecurityGrid"));
    m_security->addColumn(QStringLiteral("UserDisplay"), SmsText::UserColumn, 180);
    m_security->addColumn(QStringLiteral("SMSLine"), SmsText::LineColumn, 160, GridFormat::Integer);
    m_security->addColumn(QStringLiteral("PermitText"), SmsText::PermitColumn, 240);
    connect(m_security, &DataGrid::activated, securityEdit, &QAction::trigger);

    auto *top = new QHBoxLayout;
    top->addWidget(new CommandButton(back, this));
    top->addStretch(1);
    auto *lists = new QHBoxLayout;
    lists->addWidget(listBox(SmsText::LinesGroup, m_lines, {lineNew, lineEdit, lineDelete}, this), 1);
    lists->addWidget(listBox(SmsText::SecurityGroup, m_security, {securityNew, securityEdit, securityDelete}, this), 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);

    // The first calls find an empty querySql, so they set the queries rather than refresh.
    reloadLines();
    reloadSecurity();
}

void TSMSLineForm::reloadLines()
{
    try {
        // An empty querySql means the grid was never loaded, so the statement is set. After that,
        // Refresh_PreservePosition reruns it and keeps the user's row.
        if (m_lines->querySql().isEmpty())
            m_lines->setQuery(SmsSetup::linesSql());
        else
            m_lines->Refresh_PreservePosition();
    } catch (const std::exception &e) {
        // A failed load is only recorded, and the grid keeps whatever it showed before.
        TLib::ErrorRecorder(e);
    }
}

void TSMSLineForm::reloadSecurity()
{
    try {
        if (m_security->querySql().isEmpty())
            m_security->setQuery(SmsSetup::securitySql());
        else
            m_security->Refresh_PreservePosition();
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
}

void TSMSLineForm::editLine(bool isNew)
{
    std::optional<qint64> line;
    if (!isNew) {
        // Editing needs a current row. On an empty grid, or with no row current, nothing opens.
        if (m_lines->isEmpty() || m_lines->currentRow() < 0)
            return;
        line = m_lines->currentValue(QStringLiteral("SMSLine")).toLongLong();
    }
    // The lambda captures the line by value, so the editor gets its own key. A missing value (new
    // line) makes it create a line.
    ScreenHost::instance().showDialog([line](QWidget *parent) { return new TSMSLineEditForm(line, parent); }, false);
    reloadLines();
    // The permission grid lists line numbers too, so it is reloaded after a line edit as well.
    reloadSecurity();
}

void TSMSLineForm::deleteLine()
{
    if (m_lines->isEmpty() || m_lines->currentRow() < 0)
        return;
    const qint64 line = m_lines->currentValue(QStringLiteral("SMSLine")).toLongLong();
    // Nothing is deleted unless the user answers Yes.
    if (!TLib::Message(SmsText::LineDeleteQuestion, ZvMsgType::Warning, ZvMsgButton::YesNo))
        return;
    try {
        // A false result means the line cannot be removed. The user is told it is in use, and
        // neither grid is reloaded.
        if (!SmsSetup::deleteLine(line)) {
            TLib::Message(SmsText::LineInUse, ZvMsgType::Warning, ZvMsgButton::Ok);
            return;
        }
    } catch (const std::exception &e) {
        // The line column caption is passed so the error report names the field involved.
        reportDatabaseError(this, e, SmsText::LineColumn);
        return;
    }
    TLib::Message(SmsText::Deleted, ZvMsgType::Information, ZvMsgButton::Ok);
    // Both grids are reloaded, as after an edit.
    reloadLines();
    reloadSecurity();
}

void TSMSLineForm::editSecurity(bool isNew)
{
    // A permission row is keyed by the pair of user id and line number. The user id is read from
    // the current row even though it is not one of the grid's added columns.
    std::optional<QPair<int, qint64>> row;
    if (!isNew) {
        if (m_security->isEmpty() || m_security->currentRow() < 0)
            return;
        row = QPair<int, qint64>(m_security->currentValue(QStringLiteral("UserId")).toInt(),
                                 m_security->currentValue(QStringLiteral("SMSLine")).toLongLong());
    }
    // Only the permission grid is reloaded, because this dialog does not touch the lines.
    ScreenHost::instance().showDialog([row](QWidget *parent) { return new TSMSSecurityForm(row, parent); }, false);
    reloadSecurity();
}

void TSMSLineForm::deleteSecurity()
{
    // Unlike deleteLine, this asks no question before deleting.
    if (m_security->isEmpty() || m_security->currentRow() < 0)
        return;
    try {
        SmsSetup::deleteSecurity(m_security->currentValue(QStringLiteral("UserId")).toInt(),
                                 m_security->currentValue(QStringLiteral("SMSLine")).toLongLong());
    } catch (const std::exception &e) {
        reportDatabaseError(this, e, SmsText::UserColumn);
        return;
    }
    TLib::Message(SmsText::Deleted, ZvMsgType::Information, ZvMsgButton::Ok);
    reloadSecurity();
}
