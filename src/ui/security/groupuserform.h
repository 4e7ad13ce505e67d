#pragma once
#include <QWidget>

#include <optional>

class DataGrid;
class QAction;
class QLabel;

// The group list ("لیست گروه هاي كاربري"), embedded: every group above 0 with its duties, the count
// line, and the commands new, edit, delete and back to the hub.
class TGroupUserForm : public QWidget {
    Q_OBJECT
public:
    explicit TGroupUserForm(QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }
    QLabel *countLabel() const { return m_count; }
    QLabel *statusLabel() const { return m_status; }
    QAction *newAction() const { return m_aNew; }
    QAction *editAction() const { return m_aEdit; }
    QAction *deleteAction() const { return m_aDelete; }
    QAction *returnAction() const { return m_aReturn; }

    void reload();

private:
    void openEditor(std::optional<qint64> groupId);
    void deleteGroup();
    void showCount();

    DataGrid *m_grid;
    QLabel *m_count;
    QLabel *m_status;
    QAction *m_aNew;
    QAction *m_aEdit;
    QAction *m_aDelete;
    QAction *m_aReturn;
};
