/*
 * The embedded list of user groups, with commands to add, edit and delete a group and to go back
 * to the security hub. A DataGrid keyed on GroupUserId is filled from GroupAdmin's list query. New
 * and edit open TGroupUserEditForm through ScreenHost. After the editor returns, the grid is
 * refreshed; a new group is then found through HandOver::NewId. Deletion first refuses groups that
 * still have users, then removes the group and refreshes. The count label is updated after every
 * reload.
 */
#include "groupuserform.h"

#include "groupusereditform.h"
#include "securityscreens.h"
#include "securityui.h"

#include "core/security/securitytexts.h"
#include "ui/widgets/commandbutton.h"
#include "core/security/useradmin.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "ui/widgets/datagrid.h"
#include "ui/widgets/screenhost.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TGroupUserForm::TGroupUserForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GroupUserForm"));
    setWindowTitle(SecurityText::GroupListTitle);

    m_aNew = makeCommand(this, "aNew", SecurityText::New);
    m_aEdit = makeCommand(this, "aEdit", SecurityText::Edit);
    m_aDelete = makeCommand(this, "aDelete", SecurityText::Delete);
    m_aReturn = makeCommand(this, "aReturn", SecurityText::Return);
    connect(m_aNew, &QAction::triggered, this, [this] { openEditor(std::nullopt); });
    // Edit does nothing when no row is current or the current key is null.
    connect(m_aEdit, &QAction::triggered, this, [this] {
        const QVariant id = m_grid->currentValue(QStringLiteral("GroupUserId"));
        if (id.isValid() && !id.isNull())
            openEditor(id.toLongLong());
    });
    connect(m_aDelete, &QAction::triggered, this, &TGroupUserForm::deleteGroup);
    connect(m_aReturn, &QAction::triggered, this, [] { SecurityScreens::showHub(); });

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("GroupUserGrid"));
    m_grid->addColumn(QStringLiteral("GroupUserId"), SecurityText::IdColumn, 60, GridFormat::Integer);
    m_grid->addColumn(QStringLiteral("GroupName"), SecurityText::GroupColumn, 180);
    m_grid->addColumn(QStringLiteral("Comment"), SecurityText::CommentColumn, 300);
    m_grid->setKeyField(QStringLiteral("GroupUserId"));
    // Activating a row runs the same path as the Edit command.
    connect(m_grid, &DataGrid::activated, this, [this] { m_aEdit->trigger(); });

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("CountLabel"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    // The status label starts hidden and is handed to the command row and to recordError for
    // messages.
    m_status->setVisible(false);

    QHBoxLayout *bar = SecurityUi::commandRow(this, {m_aNew, m_aEdit, m_aDelete, m_aReturn}, m_status);

    auto *top = new QVBoxLayout(this);
    top->addLayout(bar);
    top->addWidget(m_grid, 1);
    top->addWidget(m_count);

    reload();
}

void TGroupUserForm::reload()
{
    try {
        // A failed query is recorded, and the count line is still written from whatever rows the
        // grid holds.
        m_grid->setQuery(GroupAdmin::listSql());
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    showCount();
}

void TGroupUserForm::showCount() { m_count->setText(SecurityText::UserCountPrefix + QString::number(m_grid->rowCount())); }

void TGroupUserForm::openEditor(std::optional<qint64> groupId)
{
    // NewId is reset to -1 so that a key left by an earlier editor is never selected. Only saving
    // a new group sets it to a key of 0 or more.
    HandOver::NewId = -1;
    ScreenHost::instance().showDialog([groupId](QWidget *parent) { return new TGroupUserEditForm(parent, groupId); }, false);
    try {
        // An edit keeps the grid position. A new group reloads the grid and moves to the saved
        // key, if one was left.
        if (groupId) {
            m_grid->Refresh_PreservePosition();
        } else {
            m_grid->refresh();
            if (HandOver::NewId >= 0)
                m_grid->selectRowWhere(QStringLiteral("GroupUserId"), HandOver::NewId);
        }
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    showCount();
}

void TGroupUserForm::deleteGroup()
{
    const QVariant id = m_grid->currentValue(QStringLiteral("GroupUserId"));
    if (!id.isValid() || id.isNull())
        return;
    // Message returns true only for Yes; any other answer leaves the group in place.
    if (!TLib::Message(SecurityText::AskDelete, ZvMsgType::Warning, ZvMsgButton::YesNo))
        return;
    try {
        // A group that still has users stays; saying so beats the database's "in use".
        if (GroupAdmin::userCount(id.toLongLong()) > 0) {
            TLib::Message(SecurityText::GroupHasUsers, ZvMsgType::Warning, ZvMsgButton::Ok);
            return;
        }
        GroupAdmin::remove(id.toLongLong());
    } catch (const std::exception &e) {
        SecurityUi::recordError(this, m_status, e, SecurityText::GroupSubject);
        return;
    }
    // The refresh has its own try, so a failure here after a successful delete is only recorded,
    // not reported as a refusal to delete.
    try {
        m_grid->Refresh_PreservePosition();
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    showCount();
}
