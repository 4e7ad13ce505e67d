/*
 * A modal dialog that changes the password of the user who was logged in when it was opened. The
 * three password fields feed UserAdmin::changePassword, which decides the outcome. save() turns
 * each result into a message and moves focus to the field to retype. Only a successful change
 * closes the dialog with accept.
 */
#include "passwordform.h"

#include "securityui.h"

#include "core/security/securitytexts.h"
#include "ui/widgets/commandbutton.h"
#include "core/security/useradmin.h"
#include "core/store/lib.h"
#include "core/store/session.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TPasswordForm::TPasswordForm(QWidget *parent)
    : QDialog(parent), m_userId(Session::CurrentUserId)
{
    setObjectName(QStringLiteral("PasswordForm"));
    setWindowTitle(SecurityText::PasswordTitle);
    setModal(true);

    m_old = new QLineEdit(this);
    m_new = new QLineEdit(this);
    m_repeat = new QLineEdit(this);
    m_old->setObjectName(QStringLiteral("OldPassword"));
    m_new->setObjectName(QStringLiteral("NewPassword"));
    m_repeat->setObjectName(QStringLiteral("RepeatPassword"));
    // Each of the three fields gets the same password masking and the same width.
    for (QLineEdit *e : {m_old, m_new, m_repeat}) {
        SecurityUi::makePasswordField(e);
        e->setMinimumWidth(220);
    }

    m_aSave = makeCommand(this, "aSave", SecurityText::PasswordSave);
    m_aReturn = makeCommand(this, "aReturn", SecurityText::Return);
    connect(m_aSave, &QAction::triggered, this, &TPasswordForm::save);
    connect(m_aReturn, &QAction::triggered, this, &QDialog::reject);

    // The dialog opens without a caption: the title stands inside it.
    QLabel *title = SecurityUi::titleLabel(SecurityText::PasswordTitle, this);

    auto *form = new QFormLayout;
    form->addRow(SecurityText::OldPasswordLabel, m_old);
    form->addRow(SecurityText::NewPasswordLabel, m_new);
    form->addRow(SecurityText::RepeatPasswordLabel, m_repeat);

    auto *top = new QVBoxLayout(this);
    top->addWidget(title);
    top->addSpacing(4);
    top->addLayout(form);
    top->addSpacing(8);
    top->addLayout(SecurityUi::commandRow(this, {m_aSave, m_aReturn}));
    // Enter goes on to the next field, and saves from the last.
    connect(m_old, &QLineEdit::returnPressed, m_new, [this] { m_new->setFocus(); });
    connect(m_new, &QLineEdit::returnPressed, m_repeat, [this] { m_repeat->setFocus(); });
    // Return in the last field runs the same save command as the button.
    connect(m_repeat, &QLineEdit::returnPressed, m_aSave, &QAction::trigger);
    m_old->setFocus();
}

void TPasswordForm::save()
{
    UserAdmin::PasswordChange result;
    try {
        // The comparisons of the old password and of the repetition are done in changePassword;
        // this form only reacts to its result.
        result = UserAdmin::changePassword(m_userId, m_old->text(), m_new->text(), m_repeat->text());
    } catch (const std::exception &e) {
        // An exception keeps the dialog open with the typed text unchanged.
        TLib::Message(SecurityText::CannotSave + QLatin1Char('\n') + errorText(e), ZvMsgType::Error, ZvMsgButton::Ok);
        return;
    }
    switch (result) {
    // The old field is focused with its text selected, so retyping replaces it.
    case UserAdmin::PasswordChange::WrongOldPassword:
        TLib::Message(SecurityText::WrongOldPassword, ZvMsgType::Error, ZvMsgButton::Ok);
        m_old->setFocus();
        m_old->selectAll();
        return;
    // A mismatch sends focus to the repetition, leaving the new password as typed.
    case UserAdmin::PasswordChange::Mismatch:
        TLib::Message(SecurityText::PasswordMismatch, ZvMsgType::Error, ZvMsgButton::Ok);
        m_repeat->setFocus();
        m_repeat->selectAll();
        return;
    // Only Changed falls through to the success message and accept.
    case UserAdmin::PasswordChange::Changed:
        break;
    }
    TLib::Message(SecurityText::PasswordChanged, ZvMsgType::Information, ZvMsgButton::Ok);
    accept();
}
