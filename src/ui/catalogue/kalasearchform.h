#pragma once
#include <QDialog>

class DataGrid;
class QAction;
class QLineEdit;

// The item picker ("جستجوی کالا") of the invoice editor: a name box over the items, narrowed on
// every keystroke. "انتخاب" leaves the chosen item in HandOver::PickedId / PickedName (id 0 when
// the list is empty); "بازگشت" closes without a choice (PickedId 0).
class TKalaSearchForm : public QDialog {
    Q_OBJECT
public:
    explicit TKalaSearchForm(QWidget *parent = nullptr);

    QLineEdit *nameBox() const { return m_name; }
    DataGrid *grid() const { return m_grid; }
    QAction *selectAction() const { return m_aSelect; }
    QAction *newAction() const { return m_aNew; }
    QAction *returnAction() const { return m_aReturn; }

    // Lists the items whose name contains the text (all items for an empty text).
    void search(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose();
    void newItem();

    QLineEdit *m_name;
    DataGrid *m_grid;
    QAction *m_aSelect;
    QAction *m_aNew;
    QAction *m_aReturn;
};
