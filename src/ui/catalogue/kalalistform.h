#pragma once
#include <QWidget>

class DataGrid;
class QAction;
class QLabel;

// The catalogue list ("کالا و خدمات"), embedded in the main window: the groups beside the items
// of the selected group, with the commands new, edit, delete and back to the home page.
class TKalaListForm : public QWidget {
    Q_OBJECT
public:
    explicit TKalaListForm(QWidget *parent = nullptr);

    DataGrid *groupGrid() const { return m_groups; }
    DataGrid *itemGrid() const { return m_items; }
    QLabel *statusLabel() const { return m_status; }
    QAction *newAction() const { return m_aNew; }
    QAction *editAction() const { return m_aEdit; }
    QAction *deleteAction() const { return m_aDelete; }
    QAction *returnAction() const { return m_aReturn; }

    // Re-reads the groups and the items of the selected group.
    void refreshAll();

    // The main window calls it after a dialog of its menus closed: the group editor may have
    // changed the groups.
    Q_INVOKABLE void refreshAfterDialog();

signals:
    // "بازگشت" was chosen: the screen host shows the home page in its place (and frees the screen).
    void requestHome();

private:
    void showItemsOfCurrentGroup();
    void newItem();
    void editItem();
    void deleteItem();
    void openEditor();
    int groupsWidth() const;
    void goHome();
    void reloadItems(qint64 selectId);

    DataGrid *m_groups;
    DataGrid *m_items;
    QLabel *m_status;
    QAction *m_aNew;
    QAction *m_aEdit;
    QAction *m_aDelete;
    QAction *m_aReturn;
};
