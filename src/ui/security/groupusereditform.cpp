/*
 * A modal editor for one user group's key, name and comment. The constructor builds three
 * validated fields that share one FieldChecker, loads the existing row when a key is given, and
 * shows it. save() validates the fields, asks the checker for errors, and hands the row to
 * GroupAdmin together with the key it was opened with. A new group's saved key is left in
 * HandOver::NewId for the caller to pick up.
 */
#include "groupusereditform.h"

#include "securityui.h"

#include "core/security/securitytexts.h"
#include "ui/widgets/commandbutton.h"
#include "core/store/lib.h"
#include "core/store/session.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

TGroupUserEditForm::TGroupUserEditForm(QWidget *parent, std::optional<qint64> groupId) : QDialog(parent)
{
    setObjectName(QStringLiteral("GroupUserEditForm"));
    setWindowTitle(SecurityText::GroupEditTitle);
    setModal(true);

    // All three fields report to m_checker, so save() can count their errors in one place.
    m_id = new ValidatedEdit(ZvEditType::Number, true, &m_checker, this);
    m_name = new ValidatedEdit(ZvEditType::AllText, true, &m_checker, this);
    m_comment = new ValidatedEdit(ZvEditType::AllText, false, &m_checker, this);
    m_id->setObjectName(QStringLiteral("GroupUserId"));
    m_name->setObjectName(QStringLiteral("GroupName"));
    m_comment->setObjectName(QStringLiteral("Comment"));
    // The upper bound is the largest 32-bit signed int; ten characters are exactly enough for its
    // digits.
    m_id->setRange(0, 2147483647);
    m_id->setMaxLength(10);
    m_id->setToolTip(SecurityText::InsertKeyHint);
    m_id->setPlaceholderText(SecurityText::InsertKeyHint);
    m_name->setMaxLength(UserAdmin::GroupNameLength);
    m_comment->setMaxLength(UserAdmin::CommentLength);
    m_comment->setMinimumWidth(320);
    // The duplicate check is passed to the shared watcher together with the column and table names
    // of the key.
    SecurityUi::watchField(m_id, QStringLiteral("GroupUserId"), QStringLiteral("GroupUser"), [this] { warnDuplicateId(); });

    m_aSave = makeCommand(this, "aSave", SecurityText::Save);
    m_aSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_aSave->setToolTip(SecurityText::ShortcutHint + QStringLiteral(" Ctrl+S"));
    m_aReturn = makeCommand(this, "aReturn", SecurityText::Return);
    connect(m_aSave, &QAction::triggered, this, &TGroupUserEditForm::save);
    connect(m_aReturn, &QAction::triggered, this, &QDialog::reject);

    QLabel *title = SecurityUi::titleLabel(SecurityText::GroupEditTitle, this);

    auto *form = new QFormLayout;
    form->addRow(SecurityText::KeyLabel, m_id);
    form->addRow(SecurityText::GroupNameLabel, m_name);
    form->addRow(SecurityText::CommentLabel, m_comment);

    auto *top = new QVBoxLayout(this);
    top->addWidget(title);
    top->addSpacing(4);
    top->addLayout(form);
    top->addSpacing(8);
    top->addLayout(SecurityUi::commandRow(this, {m_aSave, m_aReturn}));

    // If the group cannot be loaded, the error is recorded and the form stays in its new-group
    // state, with m_originalId still 0.
    if (groupId) {
        try {
            const std::optional<GroupRecord> loaded = GroupAdmin::load(*groupId);
            if (!loaded)
                throw DatabaseError(QStringLiteral("GroupUser %1 not found").arg(*groupId));
            m_record = *loaded;
            m_isNew = false;
            m_originalId = *groupId;
        } catch (const std::exception &e) {
            TLib::ErrorRecorder(e);
        }
    }
    showRecord();
    m_id->setFocus();
}

void TGroupUserEditForm::showRecord()
{
    for (ValidatedEdit *e : {m_id, m_name, m_comment})
        e->clearMark();
    // A new group shows an empty key instead of the 0 held in the default record.
    m_id->setText(m_isNew ? QString() : QString::number(m_record.GroupUserId));
    m_name->setText(m_record.GroupName);
    m_comment->setText(m_record.Comment);
}

bool TGroupUserEditForm::warnDuplicateId()
{
    bool ok = false;
    const qint64 id = m_id->text().trimmed().toLongLong(&ok);
    // Text that does not parse as a number gives no warning. When editing, the original key is
    // excluded, so editing group 5 and leaving the key at 5 does not count as a clash.
    if (!ok || !GroupAdmin::groupIdTaken(id, m_isNew ? std::nullopt : std::optional<qint64>(m_originalId)))
        return false;
    TLib::Message(SecurityText::DuplicateGroupId, ZvMsgType::Error, ZvMsgButton::Ok);
    m_id->setFocus();
    return true;
}

void TGroupUserEditForm::save()
{
    try {
        // Any exception thrown by a check ends the save after it is recorded, and nothing is
        // stored.
        m_id->check();
        m_name->check();
        m_comment->check();
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
        return;
    }
    // Failed checks do not throw. They are counted by the checker, and focus moves to the first
    // bad field.
    if (m_checker.errorCounter() != 0) {
        m_checker.focusFirstInvalid();
        return;
    }
    GroupRecord row;
    // The key passed its Number check above, so it is converted here without an ok flag.
    row.GroupUserId = m_id->text().trimmed().toLongLong();
    row.GroupName = m_name->text();
    row.Comment = m_comment->text();
    try {
        // The original key lets the store find the row even when its key was changed; m_isNew
        // chooses between insert and update.
        GroupAdmin::save(row, m_originalId, m_isNew);
    } catch (const std::exception &e) {
        // Nothing was stored; the editor shows the stored row again (an empty one for a new group).
        showRecord();
        // When the exception can be worded as a refusal for the group subject, that reason is
        // added under the general message.
        const std::optional<QString> reason = TLib::RefusalText(e, SecurityText::GroupSubject);
        TLib::Message(reason ? SecurityText::CannotSave + QLatin1Char('\n') + *reason : SecurityText::CannotSave,
                      ZvMsgType::Warning, ZvMsgButton::Ok);
        return;
    }
    // Only a new group publishes its key; the list uses it to select the fresh row.
    if (m_isNew)
        HandOver::NewId = row.GroupUserId;
    accept();
}
