#pragma once
#include "core/catalogue/catalogue.h"
#include "ui/widgets/validatededit.h"

#include <QDialog>

class QAction;
class QLabel;

// The item editor ("ثبت و ویرایش کالا/خدمات"), modal. It reads the hand-over values when it is made:
// HandOver::IsNew opens an empty item, otherwise HandOver::EditId is loaded. After a new item is
// saved its id is left in HandOver::NewId.
class TKalaEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TKalaEditForm(QWidget *parent = nullptr);

    bool isNew() const { return m_isNew; }
    const KalaRecord &record() const { return m_record; }
    int errorCounter() const { return m_checker.errorCounter(); }

    // The fields, in tab order.
    ValidatedCombo *kindBox() const { return m_kind; }
    ValidatedEdit *nameEdit() const { return m_name; }
    ValidatedCombo *groupBox() const { return m_group; }
    ValidatedEdit *codeEdit() const { return m_code; }
    ValidatedEdit *detailsEdit() const { return m_details; }
    ValidatedEdit *priceEdit() const { return m_price; }
    ValidatedCombo *unitBox() const { return m_unit; }
    ValidatedEdit *stockEdit() const { return m_stock; }
    ValidatedCombo *activeBox() const { return m_active; }
    ValidatedEdit *barCodeEdit() const { return m_barCode; }
    ValidatedEdit *taxCodeEdit() const { return m_taxCode; }
    ValidatedCombo *taxKindBox() const { return m_taxKind; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *codeLabel() const { return m_codeLabel; }
    QLabel *groupLabel() const { return m_groupLabel; }

    QAction *saveAction() const { return m_aSave; }
    QAction *returnAction() const { return m_aReturn; }

private:
    void buildLayout();
    void fillLists();
    void loadRecord();
    void applyKindRule();
    bool checkFields();
    void save();

    FieldChecker m_checker;
    KalaRecord m_record;
    bool m_isNew = true;

    ValidatedCombo *m_kind;
    ValidatedEdit *m_name;
    ValidatedCombo *m_group;
    ValidatedEdit *m_code;
    ValidatedEdit *m_details;
    ValidatedEdit *m_price;
    ValidatedCombo *m_unit;
    ValidatedEdit *m_stock;
    ValidatedCombo *m_active;
    ValidatedEdit *m_barCode;
    ValidatedEdit *m_taxCode;
    ValidatedCombo *m_taxKind;
    QLabel *m_nameLabel;
    QLabel *m_codeLabel;
    QLabel *m_groupLabel;
    QAction *m_aSave;
    QAction *m_aReturn;
};
