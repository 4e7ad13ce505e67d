#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The login screen ("LoginForm"), embedded in the main window while nobody is logged in.
class LoginForm : public QWidget {
    Q_OBJECT
public:
    explicit LoginForm(QWidget *parent = nullptr);

    QLineEdit *userNameEdit() const { return m_userName; }
    QLineEdit *passwordEdit() const { return m_password; }
    QPushButton *loginButton() const { return m_login; }
    QLabel *messageLabel() const { return m_message; }

    // "ورود": checks the typed user and password; on a match emits loggedIn(), otherwise shows
    // the failure in the message line and puts the focus back in the user name. Database errors
    // reach the program-wide handler and leave the screen as it is.
    void tryLogin();

signals:
    void loggedIn();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_userName;
    QLineEdit *m_password;
    QPushButton *m_login;
    QLabel *m_message;
};
