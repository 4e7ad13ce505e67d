#pragma once
#include "invoicemath.h"

#include <QList>
#include <QString>
#include <optional>

// One row of an invoice (FactorDetails), with its unit's name.
struct FactorRow {
    qint64 FactorDetailsId = 0;
    qint64 FactorId = 0;
    int Row = 0;
    qint64 KalaId = 0;
    QString KalaCode;
    QString KalaName;
    QString Details;
    qint64 Number = 0;
    std::optional<qint64> VahedId;
    QString VahedName;
    qint64 Price = 0;
    qint64 SumPrice = 0;
    qint64 Takhfif = 0;
    qint64 Tax = 0;
    qint64 TotalPrice = 0;
};

// The sums of an invoice's rows, as the invoice row stores them.
struct FactorTotals {
    qint64 SumPrice = 0;
    qint64 SumTakhfif = 0;
    qint64 SumTax = 0;
    int RowNumber = 0;
    qint64 TotalPrice = 0; // SumPrice − SumTakhfif + SumTax
};

// The invoice row (Factor).
struct FactorRecord {
    qint64 FactorId = 0;
    int FactorTypeId = 1;
    int FactorPrintTypeId = FactorPrintType::None;
    QString FactorDate;
    qint64 PersonId = 0; // 0: no customer yet
    QString PersonFullName;
    QString SabtNo;
    QString CodeEghtesadi;
    QString Address;
    QString CityId;
    QString CodePosty;
    QString NationalCode;
    QString Mobile;
    QString Phone;
    bool NaghdPay = true;
    QString Cmnt;
    FactorTotals totals;
    QString PayDate;
    QString RelationNo;
    bool Pay = false;
    std::optional<qint64> FactorNo;
    bool InMoadian = false;
};

// What the row entry holds when a row is added or updated: the texts of its boxes as typed.
struct RowInput {
    qint64 KalaId = 0; // the picked item (0: none)
    QString KalaName;
    QString Details;
    QString Quantity;
    QString Price;
    QString Discount;
    DiscountKind discountKind = DiscountKind::Rial;
};

// What a header save takes from the editor.
struct FactorHeaderInput {
    int FactorPrintTypeId = FactorPrintType::None;
    QString FactorNo; // the number box's text
    QString FactorDate;
    qint64 PersonId = 0; // new invoices only: the chosen customer (0: none)
    QString Cmnt;
    bool NaghdPay = true;
};

// An item as the row entry shows it after picking.
struct KalaInfo {
    qint64 KalaId = 0;
    QString KalaName;
    QString KalaCode;
    qint64 KalaPrice = 0;
    std::optional<qint64> Number; // stock; nothing for services and goods without a figure
    bool Goods = true;
};

// A customer chosen for an invoice, with the print kind proposed for it.
struct CustomerChoice {
    qint64 PersonId = 0;
    QString PersonFullName;
    int proposedPrintType = FactorPrintType::GheyrRasmi;
};

enum class RowOutcome {
    Written,        // the row is stored
    Ignored,        // empty name or a quantity of 0: nothing to do
    NotEnoughStock, // the quantity is above the item's stock; nothing written
};

// One sales invoice and everything that must stay consistent with it. Every change runs in one
// transaction with what follows from it, so that a failure leaves the database as it was:
// - the invoice's totals (SumPrice, SumTakhfif, SumTax, RowNumber, TotalPrice) always equal its rows;
// - the stock of goods follows the rows: adding a row takes its quantity from the item, deleting it
//   gives it back, changing its quantity or item takes or gives back the difference, deleting the
//   invoice gives back all of it; saving the header never touches stock (services have none);
// - rows are numbered 1..n in their order, renumbered after a deletion.
// The object keeps the invoice and its rows as last read; every change re-reads them.
class FactorDocument {
public:
    // Writes a new sales invoice at once (next FactorId, kind 1, cash, zero totals) and opens it.
    static FactorDocument createNew();
    // Opens an invoice; throws InvoiceError when there is none with that id.
    static FactorDocument open(qint64 factorId);

    qint64 id() const { return m_record.FactorId; }
    const FactorRecord &record() const { return m_record; }
    const QList<FactorRow> &rows() const { return m_rows; }
    // The row with that key, or nullptr.
    const FactorRow *row(qint64 factorDetailsId) const;
    // Reads the invoice and its rows again.
    void reload();

    // Adds a row (or, for updateRow, rewrites the row with that key, which keeps its number) for an
    // invoice of the given print kind: the tax is taken at the TaxValue setting read now when it is
    // official, and is 0 otherwise. Throws InvoiceError for input that cannot be a row (an empty or
    // invalid quantity or price, no item picked, a discount out of bounds, an amount or a total
    // beyond the limit) and DatabaseError when the database refuses; nothing is written then.
    RowOutcome addRow(const RowInput &input, int printType);
    RowOutcome updateRow(qint64 factorDetailsId, const RowInput &input, int printType);
    // Deletes the row, gives its goods back and renumbers the rows after it.
    void deleteRow(qint64 factorDetailsId);
    // Swaps the row with its neighbour above (step -1) or below (step +1); false at either end.
    bool moveRow(qint64 factorDetailsId, int step);
    // Stores another print kind and works out every row's tax again for it (official: at the current
    // TaxValue; unofficial: none), with the totals. A number, when given, is stored with it after
    // checking that no other invoice of that kind has it (InvoiceError otherwise).
    void applyPrintType(int printType, std::optional<qint64> factorNo = std::nullopt);

    // Saves the header: print kind, number (unique within the kind), date, the customer's identity
    // copied from Person, cash flag, comment and the totals of the rows. A new invoice also takes
    // the chosen customer and is marked not queued for the tax system. Throws InvoiceError for a
    // missing kind, a missing, invalid or taken number or an invalid date; nothing is written then.
    void save(const FactorHeaderInput &input, bool isNew);
    // Deletes this invoice (see deleteInvoice).
    void remove();

    // Deletes an invoice with its rows and gives their goods back, in one transaction. Throws
    // DatabaseError (nothing changed) when the database refuses, e.g. for a queued invoice.
    static void deleteInvoice(qint64 factorId);

    // The rows of an invoice (parameter: FactorId) joined to their unit's name, in row order: the
    // editor's grid and the printed invoice read them with this statement.
    static QString rowsSql();
    // One more than the highest number of that print kind (1 when there is none).
    static qint64 proposeNumber(int printType);
    // Whether another invoice (not exceptFactorId) of that print kind has that number.
    static bool numberTaken(qint64 factorNo, int printType, qint64 exceptFactorId);
    // The customer's name and the print kind an invoice for it starts with: its own choice
    // (RasmiOrNot) when it has one, otherwise official for a legal entity with a national id.
    // Nothing when there is no such customer.
    static std::optional<CustomerChoice> customer(qint64 personId);
    // The item as the row entry shows it; nothing when there is no such item.
    static std::optional<KalaInfo> kala(qint64 kalaId);
    // The stock of the item that a row may hold: the item's stock plus what the row (when given)
    // already holds of it. Nothing for services and goods without a stock figure.
    std::optional<qint64> availableFor(qint64 kalaId, qint64 factorDetailsId = 0) const;
    // The number text of an invoice number box, read as a number; InvoiceError when it is empty or
    // not a positive whole number.
    static qint64 readNumber(const QString &text);

private:
    FactorDocument() = default;
    RowOutcome writeRow(const FactorRow *old, const RowInput &input, int printType);
    void load(qint64 factorId);

    FactorRecord m_record;
    QList<FactorRow> m_rows;
};
