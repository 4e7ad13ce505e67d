/*
 * The user list screen: its constructor builds the four commands, a group filter combo and a grid
 * of users, then loads the grid once. A change of filter and each command end in a grid refresh.
 * reload() re-runs the query and keeps nothing. keepPositionReload() refreshes in place after an
 * edit or a delete. newUser() resets HandOver::NewId before the editor opens, then reads it
 * afterwards to select the stored user. Every path updates the count label, even when the query
 * throws.
 */
#include "userform.h"

#include "groupchoice.h"
#include "securityscreens.h"
#include "securityui.h"
#include "usereditform.h"

#include "core/security/securitytexts.h"
#include "ui/widgets/commandbutton.h"
#include "core/security/useradmin.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "ui/widgets/datagrid.h"
#include "ui/widgets/screenhost.h"
#include "ui/widgets/statuslabel.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TUserForm::TUserForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("UserForm"));
    setWindowTitle(SecurityText::UserListTitle);

    m_aNew = makeCommand(this, "aNew", SecurityText::New);
    m_aEdit = makeCommand(this, "aEdit", SecurityText::Edit);
    m_aDelete = makeCommand(this, "aDelete", SecurityText::Delete);
    m_aReturn = makeCommand(this, "aReturn", SecurityText::Return);
    connect(m_aNew, &QAction::triggered, this, &TUserForm::newUser);
    connect(m_aEdit, &QAction::triggered, this, &TUserForm::editUser);
    connect(m_aDelete, &QAction::triggered, this, &TUserForm::deleteUser);
    connect(m_aReturn, &QAction::triggered, this, [] { SecurityScreens::showHub(); });

    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("GroupFilter"));
    m_filter->setMinimumWidth(200);
    // The first entry stands for no group chosen: every user above 0.
    m_filter->addItem(SecurityText::AllGroups, QVariant());
    try {
        // A failure to fill the groups is only recorded; the filter then holds just the all-groups
        // entry and the list still loads.
        CreateUserGroupList(m_filter);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    m_filter->setCurrentIndex(0);
    connect(m_filter, &QComboBox::currentIndexChanged, this, [this] { reload(); });

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("UserGrid"));
    m_grid->addColumn(QStringLiteral("UserId"), SecurityText::IdColumn, 60, GridFormat::Integer);
    m_grid->addColumn(QStringLiteral("Name"), SecurityText::NameColumn, 130);
    m_grid->addColumn(QStringLiteral("Family"), SecurityText::FamilyColumn, 160);
    m_grid->addColumn(QStringLiteral("GroupName"), SecurityText::GroupColumn, 150);
    m_grid->addColumn(QStringLiteral("UserName"), SecurityText::UserNameColumn, 130);
    m_grid->setKeyField(QStringLiteral("UserId"));
    // Activating a row goes through the edit command, so it follows the same path as pressing
    // Edit, including the check for an empty current row.
    connect(m_grid, &DataGrid::activated, this, [this] { m_aEdit->trigger(); });

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("CountLabel"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    m_status->setVisible(false);

    QHBoxLayout *bar = SecurityUi::commandRow(this, {m_aNew, m_aEdit, m_aDelete, m_aReturn}, m_status);

    auto *filterRow = new QHBoxLayout;
    auto *filterLabel = new QLabel(SecurityText::GroupFilterLabel, this);
    filterLabel->setBuddy(m_filter);
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(m_filter);
    filterRow->addStretch(1);

    auto *top = new QVBoxLayout(this);
    top->addLayout(bar);
    top->addLayout(filterRow);
    top->addWidget(m_grid, 1);
    top->addWidget(m_count);

    reload();
}

void TUserForm::reload()
{
    try {
        const QVariant group = m_filter->currentData();
        // The all-groups entry carries a null QVariant, so only a real group id picks the
        // parameterised query with the group bound as its one value.
        if (group.isValid() && !group.isNull())
            m_grid->setQuery(UserAdmin::listSql(true), {group.toLongLong()});
        else
            m_grid->setQuery(UserAdmin::listSql(false));
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    // The count is refreshed even after a failed query, so it shows whatever rows the grid still
    // holds.
    showCount();
}

void TUserForm::showCount() { m_count->setText(SecurityText::UserCountPrefix + QString::number(m_grid->rowCount())); }

void TUserForm::keepPositionReload(qint64 selectId)
{
    try {
        m_grid->Refresh_PreservePosition();
        // A negative id keeps only the preserved position; both callers pass -1, so neither moves
        // the selection.
        if (selectId >= 0)
            m_grid->selectRowWhere(QStringLiteral("UserId"), selectId);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    showCount();
}

void TUserForm::newUser()
{
    const QVariant group = m_filter->currentData();
    const qint64 preset = group.isValid() && !group.isNull() ? group.toLongLong() : -1;
    // Resetting first means a key left by an earlier editor cannot select a row when this editor
    // stores nothing.
    HandOver::NewId = -1;
    ScreenHost::instance().showDialog([preset](QWidget *parent) { return new TUserEditForm(parent, std::nullopt, preset); },
                                      false);
    // A full reload rather than a position-keeping refresh, so the new row is in the result before
    // it is selected.
    reload();
    if (HandOver::NewId >= 0)
        m_grid->selectRowWhere(QStringLiteral("UserId"), HandOver::NewId);
}

void TUserForm::editUser()
{
    const QVariant id = m_grid->currentValue(QStringLiteral("UserId"));
    // With no current row there is nothing to edit, and no editor opens.
    if (!id.isValid() || id.isNull())
        return;
    const qint64 userId = id.toLongLong();
    ScreenHost::instance().showDialog([userId](QWidget *parent) { return new TUserEditForm(parent, userId, -1); },
                                      false);
    keepPositionReload(-1);
}

void TUserForm::deleteUser()
{
    const QVariant id = m_grid->currentValue(QStringLiteral("UserId"));
    if (!id.isValid() || id.isNull())
        return;
    // The signed-in user cannot delete their own account; the check runs before the confirmation
    // question.
    if (id.toLongLong() == Session::CurrentUserId) {
        TLib::Message(SecurityText::OwnAccount, ZvMsgType::Warning, ZvMsgButton::Ok);
        return;
    }
    if (!TLib::Message(SecurityText::AskDelete, ZvMsgType::Warning, ZvMsgButton::YesNo))
        return;
    try {
        UserAdmin::remove(id.toLongLong());
    } catch (const SecurityRefusal &r) {
        TLib::Message(r.text(), ZvMsgType::Warning, ZvMsgButton::Ok);
        return;
    } catch (const std::exception &e) {
        SecurityUi::recordError(this, m_status, e, SecurityText::UserDeleteSubject);
        return;
    }
    keepPositionReload(-1);
}
