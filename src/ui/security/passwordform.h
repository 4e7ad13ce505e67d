#pragma once
#include <QDialog>

class QAction;
class QLineEdit;

// The password change ("تغییر کلمه عبور") of the logged-in user (CurrentUserId), a plain dialog:
// old password, new password and its repetition. Always the logged-in user's own password.
class TPasswordForm : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordForm(QWidget *parent = nullptr);

    QLineEdit *oldPasswordEdit() const { return m_old; }
    QLineEdit *newPasswordEdit() const { return m_new; }
    QLineEdit *repeatEdit() const { return m_repeat; }
    QAction *saveAction() const { return m_aSave; }
    QAction *returnAction() const { return m_aReturn; }

private:
    void save();

    qint64 m_userId;
    QLineEdit *m_old;
    QLineEdit *m_new;
    QLineEdit *m_repeat;
    QAction *m_aSave;
    QAction *m_aReturn;
};
