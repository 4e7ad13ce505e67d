#pragma once
#include "core/invoices/factordocument.h"
#include "ui/widgets/validatededit.h"

#include <QDialog>
#include <optional>

class DataGrid;
class JalaliDateEdit;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

// How the caller opens the invoice editor.
enum class FactorEditMode { New, Edit, View };

// The invoice editor ("فاکتور فروش"), a modal dialog without a close box: "بازگشت" is the way out.
// New mode writes a new invoice when the editor is first shown (its id is left in HandOver::NewId)
// and deletes it again on "بازگشت" with Yes; edit mode changes an invoice; view mode shows it for
// printing and texting. The rules live in FactorDocument; this screen turns its boxes into calls.
class TFactorOutEditForm : public QDialog {
    Q_OBJECT
public:
    TFactorOutEditForm(FactorEditMode mode, qint64 factorId, QWidget *parent = nullptr);

    FactorEditMode mode() const { return m_mode; }
    // The invoice (opened when the editor is first shown); nullptr before that or when it failed.
    const FactorDocument *document() const { return m_doc ? &*m_doc : nullptr; }
    // Whether the last "ذخیره کردن " went through.
    bool saved() const { return m_saved; }

    // What the customer and item pickers do once they have chosen (the "؟" buttons open the
    // pickers and then call these).
    void applyCustomer(qint64 personId);
    void applyItem(qint64 kalaId);
    // The row of the grid that the row commands act on (0: none).
    qint64 currentRowId() const;
    void setCurrentRowId(qint64 factorDetailsId);
    // Whether the row entry updates a row (its key) or adds one (0).
    qint64 updatingRowId() const { return m_updatingId; }

    // Header and comment.
    ValidatedEdit *numberEdit() const { return m_number; }
    JalaliDateEdit *dateEdit() const { return m_date; }
    QLineEdit *customerEdit() const { return m_customer; }
    QToolButton *customerButton() const { return m_customerPick; }
    ValidatedCombo *typeBox() const { return m_type; }
    QLineEdit *cmntEdit() const { return m_cmnt; }
    QCheckBox *naghdBox() const { return m_naghd; }
    QWidget *headerArea() const { return m_header; }
    // Row entry.
    QWidget *rowEntryArea() const { return m_entry; }
    QLineEdit *kalaNameEdit() const { return m_kalaName; }
    QToolButton *kalaButton() const { return m_kalaPick; }
    QLineEdit *detailsEdit() const { return m_details; }
    ValidatedEdit *quantityEdit() const { return m_quantity; }
    QLineEdit *stockEdit() const { return m_stock; }
    ValidatedEdit *priceEdit() const { return m_price; }
    ValidatedEdit *discountEdit() const { return m_discount; }
    ValidatedCombo *discountKindBox() const { return m_discountKind; }
    QLabel *itemLabel() const { return m_itemLabel; }
    QLabel *statusLabel() const { return m_status; }
    QLabel *totalLabel() const { return m_total; }
    DataGrid *grid() const { return m_grid; }

    QAction *command(const char *name) const;

public slots:
    void chooseCustomer();
    void pickItem();
    void addOrUpdateRow();
    void editRow();
    void deleteRow();
    void moveRowUp();
    void moveRowDown();
    void save();
    void goBack();
    void print();
    void designPrint();
    void sendSms();

    // "بازگشت" is the only way out: Escape and closing run it too.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    bool openDocument();
    void showDocument();
    void applyModeToCommands();
    void refreshRows(qint64 keepRowId = 0);
    void showTotals();
    void onTypeChosen();
    void onTypeLeft();
    void checkNumber();
    void clearEntry();
    void setEntryEnabled(bool on);
    void showItemLabel(qint64 kalaId, const QString &fallbackCode, const QString &fallbackName);
    void moveRow(int step);
    int typeValue() const;
    void setTypeQuietly(int type);
    void finish(int result);

    FactorEditMode m_mode;
    qint64 m_factorId;
    std::optional<FactorDocument> m_doc;
    bool m_opened = false;
    bool m_saved = false;
    bool m_closing = false;
    bool m_loading = false;
    qint64 m_personId = 0;
    qint64 m_kalaId = 0;
    qint64 m_updatingId = 0;
    int m_appliedType = FactorPrintType::None;

    FieldChecker m_checker;
    QWidget *m_header;
    ValidatedEdit *m_number;
    JalaliDateEdit *m_date;
    QLineEdit *m_customer;
    QToolButton *m_customerPick;
    ValidatedCombo *m_type;
    QLineEdit *m_cmnt;
    QCheckBox *m_naghd;
    QWidget *m_entry;
    QLineEdit *m_kalaName;
    QToolButton *m_kalaPick;
    QLineEdit *m_details;
    ValidatedEdit *m_quantity;
    QLineEdit *m_stock;
    ValidatedEdit *m_price;
    ValidatedEdit *m_discount;
    ValidatedCombo *m_discountKind;
    QLabel *m_itemLabel;
    QLabel *m_status;
    QLabel *m_total;
    DataGrid *m_grid;

    QAction *m_aAddRow;
    QAction *m_aRowEdit;
    QAction *m_aRowDelete;
    QAction *m_aRowUp;
    QAction *m_aRowDown;
    QAction *m_aSave;
    QAction *m_aPrint;
    QAction *m_aDesign;
    QAction *m_aSendSMS;
    QAction *m_aReturn;
};
