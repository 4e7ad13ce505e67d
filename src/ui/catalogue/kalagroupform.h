#pragma once
#include <QDialog>

class DataGrid;
class QAction;
class QLabel;
class QLineEdit;

// The group editor (" گروه کالا و خدمات"), a modal dialog: the groups in a grid and a name box
// that appears for a new group or a rename. The Delete key in the grid deletes the current group.
class TKalaGroupForm : public QDialog {
    Q_OBJECT
public:
    explicit TKalaGroupForm(QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }
    QLineEdit *nameBox() const { return m_name; }
    QLabel *statusLabel() const { return m_status; }
    bool isEditing() const { return m_editing; }

private:
    void refresh(qint64 selectId);
    void startEdit(bool isNew);
    void endEdit();
    void newGroup();
    void editGroup();
    void saveGroup();
    void deleteGroup();

    DataGrid *m_grid;
    QLineEdit *m_name;
    QLabel *m_status;
    QAction *m_aNew;
    QAction *m_aEdit;
    QAction *m_aDelete;
    QAction *m_aSave;
    QAction *m_aCancel;
    QAction *m_aReturn;
    bool m_editing = false;
    qint64 m_editId = 0; // 0: a new group
};
