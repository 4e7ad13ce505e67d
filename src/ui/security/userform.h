#pragma once
#include <QWidget>

class DataGrid;
class QAction;
class QComboBox;
class QLabel;

// The user list ("لیست کاربران"), embedded: a group filter, the users with their group, the count
// line, and the commands new, edit, delete and back to the hub.
class TUserForm : public QWidget {
    Q_OBJECT
public:
    explicit TUserForm(QWidget *parent = nullptr);

    QComboBox *groupFilter() const { return m_filter; }
    DataGrid *grid() const { return m_grid; }
    QLabel *countLabel() const { return m_count; }
    QLabel *statusLabel() const { return m_status; }
    QAction *newAction() const { return m_aNew; }
    QAction *editAction() const { return m_aEdit; }
    QAction *deleteAction() const { return m_aDelete; }
    QAction *returnAction() const { return m_aReturn; }

    // Re-reads the list for the filter's group (every user above 0 without one).
    void reload();

private:
    void newUser();
    void editUser();
    void deleteUser();
    void keepPositionReload(qint64 selectId);
    void showCount();

    QComboBox *m_filter;
    DataGrid *m_grid;
    QLabel *m_count;
    QLabel *m_status;
    QAction *m_aNew;
    QAction *m_aEdit;
    QAction *m_aDelete;
    QAction *m_aReturn;
};
