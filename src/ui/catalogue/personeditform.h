#pragma once
#include "core/catalogue/person.h"
#include "ui/widgets/validatededit.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QPlainTextEdit;

// The customer editor ("اطلاعات مشتریان", screen PersonEditForm), modal. It reads the hand-over
// values when it is made: HandOver::IsNew opens an empty customer, otherwise HandOver::EditId is
// loaded. After a new customer is saved its id is left in HandOver::NewId (and EditId); the national
// code of every saved customer in PersonHandOver::LastNationalCode. Saving a customer with a mobile
// asks whether to send the automatic message ("PersonNew" / "PersonEdit").
class TPersonEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TPersonEditForm(QWidget *parent = nullptr);

    // Open the editor through the screen host (past the permission gates). openNew gives the id of
    // the customer created, 0 when none was; openEdit gives the dialog's result (-1 when refused).
    static qint64 openNew();
    static int openEdit(qint64 personId);

    bool isNew() const { return m_isNew; }
    const PersonRecord &record() const { return m_record; }
    int errorCounter() const { return m_checker.errorCounter(); }

    // The fields, in tab order.
    ValidatedEdit *fullNameEdit() const { return m_fullName; }
    ValidatedCombo *typeBox() const { return m_type; }
    ValidatedEdit *nationalCodeEdit() const { return m_nationalCode; }
    ValidatedEdit *sabtNoEdit() const { return m_sabtNo; }
    ValidatedEdit *codeEghtesadiEdit() const { return m_codeEghtesadi; }
    ValidatedEdit *mobileEdit() const { return m_mobile; }
    ValidatedEdit *phoneEdit() const { return m_phone; }
    QComboBox *sexBox() const { return m_sex; }
    ValidatedEdit *addressEdit() const { return m_address; }
    ValidatedCombo *provinceBox() const { return m_province; }
    ValidatedCombo *cityBox() const { return m_city; }
    ValidatedEdit *codePostiEdit() const { return m_codePosti; }
    ValidatedEdit *emailEdit() const { return m_email; }
    ValidatedCombo *invoiceTypeBox() const { return m_invoiceType; }
    QPlainTextEdit *cmntEdit() const { return m_cmnt; }
    QLabel *identityLabel() const { return m_identityLabel; }
    QLabel *statusLabel() const { return m_status; }

    QAction *saveAction() const { return m_aSave; }
    QAction *returnAction() const { return m_aReturn; }

private:
    void buildLayout();
    void fillLists();
    void loadRecord();
    void applyTypeRule();
    void fillCities();
    bool checkFields();
    void limitComment();
    void save();

    FieldChecker m_checker;
    PersonRecord m_record;
    bool m_isNew = true;

    ValidatedEdit *m_fullName;
    ValidatedCombo *m_type;
    ValidatedEdit *m_nationalCode;
    ValidatedEdit *m_sabtNo;
    ValidatedEdit *m_codeEghtesadi;
    ValidatedEdit *m_mobile;
    ValidatedEdit *m_phone;
    QComboBox *m_sex;
    ValidatedEdit *m_address;
    ValidatedCombo *m_province;
    ValidatedCombo *m_city;
    ValidatedEdit *m_codePosti;
    ValidatedEdit *m_email;
    ValidatedCombo *m_invoiceType;
    QPlainTextEdit *m_cmnt;
    QLabel *m_identityLabel;
    QLabel *m_status;
    QAction *m_aSave;
    QAction *m_aReturn;
};
