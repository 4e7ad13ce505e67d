/*
 * Modal editor for item groups: a grid lists the groups, and one hidden line edit above it serves
 * for both adding and renaming. startEdit and endEdit switch between two modes. While browsing,
 * New, Edit and Delete are visible; while editing, only Save and Cancel are. m_editing and
 * m_editId track the edit, with id 0 for a new group. After a successful save or delete the grid
 * is refreshed, and after a save the saved group is selected again.
 */
#include "kalagroupform.h"

#include "commandbutton.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/cataloguetexts.h"
#include "core/store/lib.h"
#include "core/store/validation.h"
#include "ui/widgets/datagrid.h"
#include "ui/widgets/statuslabel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

TKalaGroupForm::TKalaGroupForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KalaGroupForm"));
    setWindowTitle(KalaText::GroupTitle);
    setModal(true);

    m_aNew = makeCommand(this, "aNew", KalaText::New);
    m_aEdit = makeCommand(this, "aEdit", KalaText::Edit);
    m_aDelete = makeCommand(this, "aDelete", KalaText::Delete);
    m_aSave = makeCommand(this, "aSave", KalaText::Save);
    m_aCancel = makeCommand(this, "aCancel", KalaText::Cancel);
    m_aReturn = makeCommand(this, "aReturn", KalaText::Return);
    connect(m_aNew, &QAction::triggered, this, &TKalaGroupForm::newGroup);
    connect(m_aEdit, &QAction::triggered, this, &TKalaGroupForm::editGroup);
    connect(m_aDelete, &QAction::triggered, this, &TKalaGroupForm::deleteGroup);
    connect(m_aSave, &QAction::triggered, this, &TKalaGroupForm::saveGroup);
    connect(m_aCancel, &QAction::triggered, this, &TKalaGroupForm::endEdit);
    connect(m_aReturn, &QAction::triggered, this, &QDialog::reject);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("KalaGroupGrid"));
    m_grid->addColumn(QStringLiteral("KalaGroupId"), KalaText::GroupFormIdColumn, 60, GridFormat::Integer);
    m_grid->addColumn(QStringLiteral("KalaGroupName"), KalaText::GroupFormNameColumn, 340);
    // The Delete key works only while the grid has focus. It triggers the delete command only when
    // that command is visible and enabled, which rules it out while editing.
    auto *del = new QShortcut(QKeySequence(Qt::Key_Delete), m_grid->view(), nullptr, nullptr, Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, [this] {
        if (m_aDelete->isVisible() && m_aDelete->isEnabled())
            m_aDelete->trigger();
    });

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("KalaGroupName"));
    m_name->setVisible(false);
    // Enter in the name field saves, like the Save command.
    connect(m_name, &QLineEdit::returnPressed, m_aSave, &QAction::trigger);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    m_status->setVisible(false);

    auto *bar = new QHBoxLayout;
    for (QAction *a : {m_aNew, m_aEdit, m_aDelete, m_aSave, m_aCancel, m_aReturn})
        bar->addWidget(new CommandButton(a, this));
    bar->addStretch(1);

    auto *top = new QVBoxLayout(this);
    top->addLayout(bar);
    top->addWidget(m_name);
    top->addWidget(m_grid, 1);
    top->addWidget(m_status);
    resize(540, 440);

    // The form opens in browsing mode, with the grid's query loaded for the first time.
    m_aSave->setVisible(false);
    m_aCancel->setVisible(false);
    refresh(0);
}

void TKalaGroupForm::refresh(qint64 selectId)
{
    try {
        // The first call installs the query; later calls reload it while keeping the grid's
        // position.
        if (m_grid->querySql().isEmpty())
            m_grid->setQuery(KalaGroupRepository::listSql());
        else
            m_grid->Refresh_PreservePosition();
        // A positive id selects that group's row, such as the one just created or renamed; 0
        // leaves the selection to the grid.
        if (selectId > 0)
            m_grid->selectRowWhere(QStringLiteral("KalaGroupId"), selectId);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
}

void TKalaGroupForm::startEdit(bool isNew)
{
    m_editing = true;
    // Id 0 marks a new group, which saveGroup creates instead of renaming.
    m_editId = isNew ? 0 : m_grid->currentValue(QStringLiteral("KalaGroupId")).toLongLong();
    m_name->setText(isNew ? QString() : m_grid->currentValue(QStringLiteral("KalaGroupName")).toString());
    m_name->setVisible(true);
    m_aSave->setVisible(true);
    m_aCancel->setVisible(true);
    m_aNew->setVisible(false);
    m_aDelete->setVisible(false);
    m_aEdit->setVisible(false);
    m_name->setFocus();
    m_name->selectAll();
}

void TKalaGroupForm::endEdit()
{
    m_editing = false;
    m_name->setVisible(false);
    m_aSave->setVisible(false);
    m_aCancel->setVisible(false);
    m_aNew->setVisible(true);
    m_aDelete->setVisible(true);
    m_aEdit->setVisible(true);
    // Cancel also ends here: the typed name is discarded and focus returns to the grid.
    m_grid->view()->setFocus();
}

void TKalaGroupForm::newGroup() { startEdit(true); }

void TKalaGroupForm::editGroup()
{
    // Editing needs a current row; without one the command does nothing.
    if (m_grid->currentRow() < 0)
        return;
    startEdit(false);
}

void TKalaGroupForm::saveGroup()
{
    // Ignored unless the name field is being edited.
    if (!m_editing)
        return;
    const QString name = m_name->text();
    // A name that Validation::CounterStr counts as 0 is refused with a red status line, and
    // editing continues.
    if (Validation::CounterStr(name) == 0) {
        InformationLabel::show(m_status, KalaText::GroupNameMissing, false, InformationLabel::Red);
        return;
    }
    qint64 id = m_editId;
    try {
        if (id == 0)
            id = KalaGroupRepository::create(name);
        else
            KalaGroupRepository::rename(id, name);
    } catch (const std::exception &e) {
        // Shows the store's refusal as RefusalText words it for groups, or the plain error text
        // when RefusalText gives nothing; the editor stays open.
        TLib::Message(KalaText::NotSaved + QLatin1Char('\n') + TLib::RefusalText(e, KalaText::GroupWord).value_or(errorText(e)),
                      ZvMsgType::Error, ZvMsgButton::Ok);
        return;
    }
    refresh(id);
    InformationLabel::show(m_status, KalaText::Saved, false, InformationLabel::Green);
    endEdit();
}

void TKalaGroupForm::deleteGroup()
{
    // No deletion during an edit.
    if (m_editing)
        return;
    const QVariant id = m_grid->currentValue(QStringLiteral("KalaGroupId"));
    // Without a usable id in the current row, nothing happens.
    if (!id.isValid() || id.isNull())
        return;
    if (!TLib::Message(KalaText::AskDeleteRow, ZvMsgType::Warning, ZvMsgButton::YesNo))
        return;
    try {
        KalaGroupRepository::remove(id.toLongLong());
    } catch (const std::exception &e) {
        // A group that still has items: say so in Persian, not in the database's words.
        TLib::Message(KalaText::CannotDeleteRow + QLatin1Char('\n')
                          + TLib::RefusalText(e, KalaText::GroupItems).value_or(errorText(e)),
                      ZvMsgType::Error, ZvMsgButton::Ok);
        return;
    }
    // After a delete the selection is left to the grid, and then the user is told the row is gone.
    refresh(0);
    TLib::Message(KalaText::RowDeleted, ZvMsgType::Information, ZvMsgButton::Ok);
}
