#pragma once
#include "core/catalogue/person.h"

#include <QWidget>

class DataGrid;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;

// The customer list ("مشتریان", screen PersonListForm), embedded in the main window: a filter line
// (national code, name, phone, type, status) over the customers ordered by name, with the commands
// search, new, edit, delete, status toggle, group text message and back to the home page.
class TPersonListForm : public QWidget {
    Q_OBJECT
public:
    explicit TPersonListForm(QWidget *parent = nullptr);

    QLineEdit *nationalCodeFilter() const { return m_code; }
    QLineEdit *nameFilter() const { return m_name; }
    QLineEdit *phoneFilter() const { return m_phone; }
    QComboBox *typeFilter() const { return m_type; }
    QComboBox *activeFilter() const { return m_active; }
    DataGrid *grid() const { return m_grid; }

    QAction *searchAction() const { return m_aSearch; }
    QAction *newAction() const { return m_aNew; }
    QAction *editAction() const { return m_aEdit; }
    QAction *deleteAction() const { return m_aDelete; }
    QAction *stateChangeAction() const { return m_aStateChange; }
    QAction *sendSmsAction() const { return m_aSendSMS; }
    QAction *returnAction() const { return m_aReturn; }

    // The filter as the fields hold it now.
    PersonFilter filter() const;
    // Lists the customers under the filter ("جستجو"; also when the list opens).
    void search();
    // Re-reads the list after a dialog opened from the main window's menus (a new customer).
    Q_INVOKABLE void refreshAfterDialog();

private:
    void newPerson();
    void editPerson();
    void deletePerson();
    void toggleActive();
    void sendSms();
    void reload(qint64 selectId);
    qint64 currentId() const;

    QLineEdit *m_code;
    QLineEdit *m_name;
    QLineEdit *m_phone;
    QComboBox *m_type;
    QComboBox *m_active;
    DataGrid *m_grid;
    QAction *m_aSearch;
    QAction *m_aNew;
    QAction *m_aEdit;
    QAction *m_aDelete;
    QAction *m_aStateChange;
    QAction *m_aSendSMS;
    QAction *m_aReturn;
};
