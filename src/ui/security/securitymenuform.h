#pragma once
#include <QWidget>

class QAction;

// The user affairs hub ("امور کاربران"), embedded: three entries, each a large button with a
// heading and a line of explanation, opening the user list, the group list and the permission
// screen; "بازگشت" (Esc) goes back to the home page.
class TSecurityMenuForm : public QWidget {
    Q_OBJECT
public:
    explicit TSecurityMenuForm(QWidget *parent = nullptr);

    QAction *userListAction() const { return m_aUserList; }
    QAction *groupListAction() const { return m_aUserGroupList; }
    QAction *permissionAction() const { return m_aUserPermission; }
    QAction *returnAction() const { return m_aReturn; }

private:
    QAction *m_aUserList;
    QAction *m_aUserGroupList;
    QAction *m_aUserPermission;
    QAction *m_aReturn;
};
