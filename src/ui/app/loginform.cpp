/*
 * Builds the login screen as a fixed-width white card centred by stretches, and drives login from
 * the keyboard: Return in the user name moves to the password, Return in the password moves to the
 * button, and Return or Enter on the button clicks it. tryLogin calls UserSession::Login inside
 * the program's error guard, shows the failure text when the credentials are refused, and emits
 * loggedIn only on success.
 */
#include "loginform.h"

#include "apptexts.h"
#include "artwork.h"
#include "errorhandler.h"

#include "core/security/usersession.h"

#include <QAction>
#include <QFormLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

LoginForm::LoginForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(AppText::LoginCaption);
    setLayoutDirection(Qt::RightToLeft);

    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("LoginCard"));
    card->setStyleSheet(QStringLiteral("#LoginCard { background: white; border: 1px solid #b9cfd6; border-radius: 8px; }"));
    card->setFixedWidth(440);

    auto *picture = new QLabel;
    picture->setPixmap(AppArt::emblem(96));
    picture->setAlignment(Qt::AlignCenter);

    auto *heading = new QLabel(AppText::LoginHeading);
    heading->setObjectName(QStringLiteral("Heading"));
    heading->setAlignment(Qt::AlignCenter);
    QFont hf = heading->font();
    hf.setPointSize(hf.pointSize() + 4);
    hf.setBold(true);
    heading->setFont(hf);
    heading->setStyleSheet(QStringLiteral("color: #164e63;"));

    m_message = new QLabel(AppText::LoginHint);
    m_message->setObjectName(QStringLiteral("lblMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);

    m_userName = new QLineEdit;
    m_userName->setObjectName(QStringLiteral("txtUserName"));
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("txtPassWord"));
    m_password->setEchoMode(QLineEdit::Password);
    // 42 is the code of '*', so each typed character shows as an asterisk.
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    for (QLineEdit *e : {m_userName, m_password})
        e->setMinimumWidth(220);

    m_login = new QPushButton(AppText::LoginButton);
    m_login->setObjectName(QStringLiteral("btnLogin"));
    m_login->setMinimumWidth(120);
    // Outside a dialog a push button does not click on Return, so the filter below adds that.
    m_login->installEventFilter(this);

    auto *fields = new QFormLayout;
    fields->setLabelAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    fields->addRow(AppText::UserNameField, m_userName);
    fields->addRow(AppText::PasswordField, m_password);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_login);
    buttonRow->addStretch();

    auto *c = new QVBoxLayout(card);
    c->setContentsMargins(28, 22, 28, 22);
    c->setSpacing(12);
    c->addWidget(picture);
    c->addWidget(heading);
    c->addWidget(m_message);
    c->addLayout(fields);
    c->addLayout(buttonRow);

    auto *outer = new QVBoxLayout(this);
    outer->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addStretch();
    middle->addWidget(card);
    middle->addStretch();
    outer->addLayout(middle);
    outer->addStretch();

    // With the target widget as the connection's context, the connection ends when that widget is
    // destroyed.
    connect(m_userName, &QLineEdit::returnPressed, m_password, [this] { m_password->setFocus(); });
    connect(m_password, &QLineEdit::returnPressed, m_login, [this] { m_login->setFocus(); });
    connect(m_login, &QPushButton::clicked, this, &LoginForm::tryLogin);
}

void LoginForm::tryLogin()
{
    bool ok = false;
    // A false result means Login threw and the handler has already dealt with it, so the message
    // is left as it was.
    if (!ProgramErrorHandler::guard([&] { ok = UserSession::Login(m_userName->text(), m_password->text()); }))
        return;
    if (!ok) {
        m_message->setText(AppText::LoginFailed);
        // Both entered texts are kept; only the focus goes back to the user name.
        m_userName->setFocus();
        return;
    }
    emit loggedIn();
}

void LoginForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The zero-delay timer sets the focus after the show has finished, so it is not lost to
    // whatever the showing does. The call is dropped if the field is destroyed first.
    QTimer::singleShot(0, m_userName, [e = m_userName] { e->setFocus(); });
}

bool LoginForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_login && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Enter is the keypad's Enter key, and Key_Return is the main keyboard's.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_login->click();
            // Returning true keeps the key from reaching the button itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
