#pragma once
#include <QDialog>

class DataGrid;
class QAction;
class QLineEdit;

// The customer picker ("جستجوی مشتری", screen PersonSearchForm) of the invoice editor: a search
// box over the customers, narrowed on every keystroke by full name (yeh and kaf in either form)
// or national code, with the columns "کد شخص", "کد ملی", "نام کامل", "گروه" and "وضعیت".
//
// How a caller opens it and reads the choice:
//
//     ScreenHost::instance().showDialog([](QWidget *parent) { return new TPersonSearchForm(parent); }, false);
//     if (HandOver::PickedId != 0) {
//         const qint64 personId = HandOver::PickedId;     // Person.PersonId
//         const QString fullName = HandOver::PickedName;  // Person.PersonFullName
//     }
//
// Making the picker sets HandOver::PickedId to 0 and HandOver::PickedName to empty; "انتخاب" (or
// Enter / a double click on a row) leaves the current customer there, 0 and empty when the list is
// empty, and closes with QDialog::Accepted; "بازگشت" and Escape close without a choice. showDialog
// returns -1 (and the picker never opens) when the user's group may not use it. "جدید (Ins)" and the
// Insert key open the customer editor for a new customer and move to it once it is saved (it also
// changes HandOver::IsNew, EditId and NewId, as every editor does). The search box has the focus
// when the picker opens; Down moves to the grid.
class TPersonSearchForm : public QDialog {
    Q_OBJECT
public:
    explicit TPersonSearchForm(QWidget *parent = nullptr);

    QLineEdit *searchBox() const { return m_search; }
    DataGrid *grid() const { return m_grid; }
    QAction *selectAction() const { return m_aSelect; }
    QAction *newAction() const { return m_aNew; }
    QAction *returnAction() const { return m_aReturn; }

    // Lists the customers whose full name or national code contains the text (everyone for an
    // empty text).
    void search(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose();
    void newPerson();

    QLineEdit *m_search;
    DataGrid *m_grid;
    QAction *m_aSelect;
    QAction *m_aNew;
    QAction *m_aReturn;
};
