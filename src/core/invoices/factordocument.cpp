/*
 * Keeps one invoice in memory (its Factor row in m_record and its FactorDetails rows in m_rows)
 * and writes each change to the database. load reads both parts and replaces the two members. The
 * methods that change the open invoice open a Db::Transaction, write rows, move Kala.Number for
 * goods, rewrite the header totals where amounts changed, commit and then reload, so the in-memory
 * copy follows what was stored. Row figures come from InvoiceMath before anything is written.
 * Methods that look up a row by id (updateRow, moveRow, availableFor) search m_rows, so they
 * depend on the last load.
 */
#include "factordocument.h"

#include "invoicetexts.h"

#include "core/calendar/solarcalendar.h"
#include "core/store/database.h"
#include "core/store/lib.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The highest invoice number a box may hold (eighteen digits fit a signed 64-bit value).
constexpr qint64 MaxFactorNo = 999'999'999'999'999'999LL;
// Item names and row details are cut to these widths with left() before a row is written, so
// longer texts are stored shortened rather than refused.
constexpr int KalaNameLength = 50;
constexpr int DetailsLength = 100;

// A null QString becomes a null QVariant, so the column gets NULL; an empty but non-null string is
// written as an empty text.
QVariant nullable(const QString &text) { return text.isNull() ? QVariant() : QVariant(text); }

// What a row needs of its item.
struct ItemFacts {
    QString code;
    QVariant vahedId;
    bool goods = true;
    // Empty when Kala.Number is NULL; writeRow then checks no stock limit for the item.
    std::optional<qint64> number;
};

// Returns nothing when no Kala row has that id, which writeRow turns into ItemMissing.
std::optional<ItemFacts> itemFacts(qint64 kalaId)
{
    QSqlQuery q = TLib::RunQuery(
        QStringLiteral("SELECT KalaCode, VahedId, KalaOrKhadamat, Number FROM Kala WHERE KalaId = ?"), {kalaId});
    if (!q.next())
        return std::nullopt;
    ItemFacts f;
    f.code = q.value(0).toString();
    f.vahedId = q.value(1);
    // A NULL KalaOrKhadamat counts as goods here, the same reading kala() uses, so the item takes
    // part in the stock check.
    f.goods = q.value(2).isNull() || q.value(2).toBool();
    if (!q.value(3).isNull())
        f.number = q.value(3).toLongLong();
    return f;
}

// Moves an item's stock by delta (negative: taken by an invoice). Services keep no stock.
void moveStock(qint64 kalaId, qint64 delta)
{
    // A zero change skips the statement, e.g. when a row is edited without changing its item or
    // quantity, old minus new is 0.
    if (delta == 0)
        return;
    // IFNULL treats a NULL count as 0, so such an item ends at delta, e.g. -3 after three are
    // sold; the KalaOrKhadamat = 1 condition leaves services and items with a NULL flag unchanged.
    TLib::ExecSql(QStringLiteral("UPDATE Kala SET Number = IFNULL(Number,0) + ? WHERE KalaId = ? AND KalaOrKhadamat = 1"),
                  {delta, kalaId});
}

// Rewrites the invoice's totals from its rows; InvoiceError when a total leaves the limit.
void writeTotals(qint64 factorId)
{
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT COUNT(*), IFNULL(SUM(SumPrice),0), IFNULL(SUM(Takhfif),0), "
                                                "IFNULL(SUM(Tax),0) FROM FactorDetails WHERE FactorId = ?"),
                                 {factorId});
    // An aggregate without GROUP BY always yields exactly one row, so the result of next() is not
    // checked; with no rows the IFNULLs give 0 and RowNumber becomes 0.
    q.next();
    const qint64 count = q.value(0).toLongLong();
    const qint64 sumPrice = InvoiceMath::checked(q.value(1).toLongLong());
    const qint64 sumTakhfif = InvoiceMath::checked(q.value(2).toLongLong());
    const qint64 sumTax = InvoiceMath::checked(q.value(3).toLongLong());
    // The total is price minus discount plus tax, e.g. 10000 - 1000 + 900 = 9900.
    const qint64 total = InvoiceMath::checked(sumPrice - sumTakhfif + sumTax);
    TLib::ExecSql(QStringLiteral("UPDATE Factor SET SumPrice = ?, SumTakhfif = ?, SumTax = ?, RowNumber = ?, "
                                 "TotalPrice = ? WHERE FactorId = ?"),
                  {sumPrice, sumTakhfif, sumTax, count, total, factorId});
}

// Numbers the invoice's rows 1..n in their present order (equal numbers by key).
void renumber(qint64 factorId)
{
    // ROW_NUMBER over (Row, FactorDetailsId) gives each row its rank; e.g. Rows 1, 3, 3 with keys
    // 7, 5, 9 become 1, 2, 3 in the key order 7, 5, 9. IS NOT writes only rows whose number
    // changes and also compares a NULL Row as a value.
    TLib::ExecSql(QStringLiteral(
                      "UPDATE FactorDetails SET Row = n.RowNo FROM (SELECT FactorDetailsId AS Id, "
                      "ROW_NUMBER() OVER (ORDER BY Row, FactorDetailsId) AS RowNo FROM FactorDetails "
                      "WHERE FactorId = ?) AS n WHERE FactorDetails.FactorDetailsId = n.Id "
                      "AND FactorDetails.Row IS NOT n.RowNo"),
                  {factorId});
}

// Accepts only the ten-character form yyyy/mm/dd with slashes at positions 4 and 7; the three
// parts must parse as numbers and form a real solar date according to SolarUtl::IsValidDate.
bool isSolarDate(const QString &text)
{
    if (text.size() != 10 || text.at(4) != u'/' || text.at(7) != u'/')
        return false;
    bool y = false, m = false, d = false;
    const int year = text.mid(0, 4).toInt(&y);
    const int month = text.mid(5, 2).toInt(&m);
    const int day = text.mid(8, 2).toInt(&d);
    return y && m && d && SolarUtl::IsValidDate(SolarUtl::ckSolar, year, month, day);
}

// Reads a NULL column as 0.
qint64 longOf(const QVariant &v) { return v.isNull() ? 0 : v.toLongLong(); }

} // namespace

// ------------------------------------------------------------------ reading

QString FactorDocument::rowsSql()
{
    // The LEFT OUTER JOIN keeps rows whose unit is NULL or missing, giving them an empty
    // VahedName. load reads these columns by position, so their order must stay in step with it.
    return QStringLiteral(
        "SELECT FactorDetails.FactorDetailsId, FactorDetails.FactorId, FactorDetails.Row, FactorDetails.KalaId, "
        "FactorDetails.KalaCode, FactorDetails.KalaName, FactorDetails.Number, FactorDetails.VahedId, "
        "FactorDetails.Price, FactorDetails.Takhfif, FactorDetails.Tax, FactorDetails.SumPrice, "
        "FactorDetails.Details, Vahed.VahedName, FactorDetails.TotalPrice "
        "FROM FactorDetails LEFT OUTER JOIN Vahed ON FactorDetails.VahedId = Vahed.VahedId "
        "WHERE FactorDetails.FactorId = ? ORDER BY FactorDetails.Row, FactorDetails.FactorDetailsId");
}

void FactorDocument::load(qint64 factorId)
{
    // SELECT * is read by column name through record().indexOf, so the table's column order does
    // not matter here.
    QSqlQuery f = TLib::RunQuery(QStringLiteral("SELECT * FROM Factor WHERE FactorId = ?"), {factorId});
    if (!f.next())
        throw InvoiceError(FactorText::InvoiceMissing);
    const QSqlRecord r = f.record();
    const auto v = [&](const char *name) { return f.value(r.indexOf(QLatin1String(name))); };
    FactorRecord rec;
    rec.FactorId = factorId;
    rec.FactorTypeId = int(longOf(v("FactorTypeId")));
    rec.FactorPrintTypeId = int(longOf(v("FactorPrintTypeId")));
    rec.FactorDate = v("FactorDate").toString();
    rec.PersonId = longOf(v("PersonId"));
    rec.PersonFullName = v("PersonFullName").toString();
    rec.SabtNo = v("SabtNo").toString();
    rec.CodeEghtesadi = v("CodeEghtesadi").toString();
    rec.Address = v("Address").toString();
    // The invoice keeps the city id as text, the form in which save writes it.
    rec.CityId = v("CityId").toString();
    rec.CodePosty = v("CodePosty").toString();
    rec.NationalCode = v("NationalCode").toString();
    rec.Mobile = v("Mobile").toString();
    rec.Phone = v("Phone").toString();
    rec.NaghdPay = v("NaghdPay").toBool();
    rec.Cmnt = v("Cmnt").toString();
    rec.totals.SumPrice = longOf(v("SumPrice"));
    rec.totals.SumTakhfif = longOf(v("SumTakhfif"));
    rec.totals.SumTax = longOf(v("SumTax"));
    rec.totals.RowNumber = int(longOf(v("RowNumber")));
    rec.totals.TotalPrice = longOf(v("TotalPrice"));
    rec.PayDate = v("PayDate").toString();
    rec.RelationNo = v("RelationNo").toString();
    rec.Pay = v("Pay").toBool();
    // FactorNo stays empty when NULL; createNew does not set it.
    if (!v("FactorNo").isNull())
        rec.FactorNo = v("FactorNo").toLongLong();
    rec.InMoadian = v("InMoadian").toBool();

    QList<FactorRow> rows;
    QSqlQuery q(Db::connection());
    q.setForwardOnly(true);
    if (!q.prepare(rowsSql()))
        throw Db::errorFrom(q.lastError());
    q.addBindValue(factorId);
    if (!q.exec())
        throw Db::errorFrom(q.lastError());
    while (q.next()) {
        FactorRow row;
        row.FactorDetailsId = q.value(0).toLongLong();
        row.FactorId = q.value(1).toLongLong();
        row.Row = int(longOf(q.value(2)));
        row.KalaId = longOf(q.value(3));
        row.KalaCode = q.value(4).toString();
        row.KalaName = q.value(5).toString();
        row.Number = longOf(q.value(6));
        if (!q.value(7).isNull())
            row.VahedId = q.value(7).toLongLong();
        row.Price = longOf(q.value(8));
        row.Takhfif = longOf(q.value(9));
        row.Tax = longOf(q.value(10));
        row.SumPrice = longOf(q.value(11));
        row.Details = q.value(12).toString();
        row.VahedName = q.value(13).toString();
        row.TotalPrice = longOf(q.value(14));
        rows.append(row);
    }
    // Both members are replaced only after every read has succeeded, so a throw midway leaves the
    // previous contents in place.
    m_record = rec;
    m_rows = rows;
}

void FactorDocument::reload() { load(m_record.FactorId); }

FactorDocument FactorDocument::createNew()
{
    // The insert sets type 1, cash payment and zero totals; the print type, number, date and
    // customer stay unset until save fills them.
    const qint64 id = TLib::NewMaxKey(QStringLiteral("FactorId"), QStringLiteral("Factor"));
    TLib::ExecSql(QStringLiteral("INSERT INTO Factor (FactorId, FactorTypeId, NaghdPay, SumPrice, SumTakhfif, SumTax, "
                                 "RowNumber, TotalPrice) VALUES (?, 1, 1, 0, 0, 0, 0, 0)"),
                  {id});
    FactorDocument doc;
    doc.load(id);
    return doc;
}

FactorDocument FactorDocument::open(qint64 factorId)
{
    FactorDocument doc;
    doc.load(factorId);
    return doc;
}

// Searches only m_rows; the returned pointer points into m_rows, so the next load replaces what it
// points to.
const FactorRow *FactorDocument::row(qint64 factorDetailsId) const
{
    for (const FactorRow &r : m_rows)
        if (r.FactorDetailsId == factorDetailsId)
            return &r;
    return nullptr;
}

// NewMaxKey works on FactorNo restricted to the same FactorPrintTypeId, so each print type has its
// own number sequence.
qint64 FactorDocument::proposeNumber(int printType)
{
    return TLib::NewMaxKey(QStringLiteral("FactorNo"), QStringLiteral("Factor"), QStringLiteral("FactorPrintTypeId = ?"),
                           {printType});
}

// The invoice itself is excluded, so saving an invoice again with its own number does not count as
// a duplicate; an invalid QVariant from ScalarQuery means no row matched.
bool FactorDocument::numberTaken(qint64 factorNo, int printType, qint64 exceptFactorId)
{
    return TLib::ScalarQuery(QStringLiteral("SELECT FactorNo FROM Factor WHERE (FactorNo = ?) AND (FactorPrintTypeId = ?) "
                                            "AND (FactorId <> ?) LIMIT 1"),
                             {factorNo, printType, exceptFactorId})
        .isValid();
}

// Empty input gives NumberEmpty and a value of 0 or below gives NumberInvalid; readWhole is handed
// NumberInvalid for both of its own errors, with MaxFactorNo as the limit.
qint64 FactorDocument::readNumber(const QString &text)
{
    const std::optional<qint64> no =
        InvoiceMath::readWhole(text, false, MaxFactorNo, FactorText::NumberInvalid, FactorText::NumberInvalid);
    if (!no)
        throw InvoiceError(FactorText::NumberEmpty);
    if (*no <= 0)
        throw InvoiceError(FactorText::NumberInvalid);
    return *no;
}

std::optional<CustomerChoice> FactorDocument::customer(qint64 personId)
{
    QSqlQuery q = TLib::RunQuery(
        QStringLiteral("SELECT PersonFullName, PersonGroupId, NationalCode, RasmiOrNot FROM Person WHERE PersonId = ?"),
        {personId});
    if (!q.next())
        return std::nullopt;
    CustomerChoice c;
    c.PersonId = personId;
    c.PersonFullName = q.value(0).toString();
    // A set RasmiOrNot decides the proposed print type; when it is NULL, a legal entity (group 2)
    // with a non-blank national code is proposed as official, and anyone else as unofficial.
    const bool official = q.value(3).isNull()
                              ? longOf(q.value(1)) == 2 && !q.value(2).toString().trimmed().isEmpty()
                              : q.value(3).toBool();
    c.proposedPrintType = official ? FactorPrintType::Rasmi : FactorPrintType::GheyrRasmi;
    return c;
}

std::optional<KalaInfo> FactorDocument::kala(qint64 kalaId)
{
    QSqlQuery q = TLib::RunQuery(
        QStringLiteral("SELECT KalaName, KalaCode, KalaPrice, Number, KalaOrKhadamat FROM Kala WHERE KalaId = ?"), {kalaId});
    if (!q.next())
        return std::nullopt;
    KalaInfo k;
    k.KalaId = kalaId;
    k.KalaName = q.value(0).toString();
    k.KalaCode = q.value(1).toString();
    k.KalaPrice = longOf(q.value(2));
    k.Goods = q.value(4).isNull() || q.value(4).toBool();
    // Number is filled only for goods with a non-NULL count; services and uncounted goods leave it
    // empty.
    if (k.Goods && !q.value(3).isNull())
        k.Number = q.value(3).toLongLong();
    return k;
}

// Gives the stock a row may use: the item's count plus what this row already holds of the same
// item, since that was taken when the row was written; e.g. a count of 4 and a row holding 3 gives
// 7. Empty for a missing item, a service or an uncounted item.
std::optional<qint64> FactorDocument::availableFor(qint64 kalaId, qint64 factorDetailsId) const
{
    const std::optional<KalaInfo> k = kala(kalaId);
    if (!k || !k->Number)
        return std::nullopt;
    qint64 available = *k->Number;
    if (const FactorRow *r = row(factorDetailsId); r && r->KalaId == kalaId)
        available += r->Number;
    return available;
}

// ------------------------------------------------------------------ rows

RowOutcome FactorDocument::addRow(const RowInput &input, int printType) { return writeRow(nullptr, input, printType); }

RowOutcome FactorDocument::updateRow(qint64 factorDetailsId, const RowInput &input, int printType)
{
    const FactorRow *old = row(factorDetailsId);
    if (!old)
        throw InvoiceError(FactorText::RowMissing);
    // The copy keeps old independent of m_rows, which the reload at the end of writeRow replaces.
    const FactorRow copy = *old;
    return writeRow(&copy, input, printType);
}

RowOutcome FactorDocument::writeRow(const FactorRow *old, const RowInput &input, int printType)
{
    using namespace InvoiceMath;
    // A row without an item name, or with quantity 0 further down, returns Ignored before the
    // other checks, so blank grid lines raise no error.
    if (input.KalaName.trimmed().isEmpty())
        return RowOutcome::Ignored;
    const std::optional<qint64> number =
        readWhole(input.Quantity, true, MaxQuantity, FactorText::QuantityInvalid, FactorText::QuantityTooLarge);
    if (!number)
        throw InvoiceError(FactorText::QuantityEmpty);
    if (*number == 0)
        return RowOutcome::Ignored;
    if (!FactorPrintType::isValid(printType))
        throw InvoiceError(FactorText::TypeEmpty);
    if (input.KalaId <= 0)
        throw InvoiceError(FactorText::ItemNotPicked);
    const std::optional<qint64> price =
        readWhole(input.Price, false, MaxAmount, FactorText::PriceInvalid, Money::TooLargeText);
    if (!price)
        throw InvoiceError(FactorText::PriceEmpty);
    const std::optional<qint64> discount =
        readWhole(input.Discount, false, MaxAmount, FactorText::DiscountInvalid, FactorText::DiscountAboveAmount);
    const bool official = printType == FactorPrintType::Rasmi;
    // Tax applies only to official invoices; an unofficial one uses a default TaxRate.
    const TaxRate rate = official ? currentTaxRate() : TaxRate{};
    // Without a discount the kind is forced to Rial and the amount to 0, so whatever kind was
    // chosen has no effect.
    const RowAmounts a = computeRow(*number, *price, discount ? input.discountKind : DiscountKind::Rial,
                                    discount.value_or(0), official, rate);

    const qint64 factorId = m_record.FactorId;
    // From here on, reads and writes run in one transaction; the ItemMissing throw and the
    // NotEnoughStock return leave it uncommitted.
    Db::Transaction tx;
    const std::optional<ItemFacts> item = itemFacts(input.KalaId);
    if (!item)
        throw InvoiceError(FactorText::ItemMissing);
    // What the row already holds of this item was taken from its stock when the row was written.
    const qint64 held = old && old->KalaId == input.KalaId ? old->Number : 0;
    // Only goods with a known count are checked, and only when the quantity rises above what the
    // row holds; e.g. a row holding 3 with a count of 2 refuses 6 (2 + 3 < 6) and accepts 5.
    if (item->goods && item->number && *number > held && *item->number + held < *number)
        return RowOutcome::NotEnoughStock;

    // The values fill the first eleven placeholders of both statements in this order; the UPDATE
    // then adds the row and invoice ids, the INSERT the new key, the invoice and the row number.
    const QVariantList values{input.KalaId,  item->code, input.KalaName.left(KalaNameLength),
                              input.Details.left(DetailsLength), a.Number, item->vahedId, a.Price, a.SumPrice,
                              a.Takhfif, a.Tax, a.TotalPrice};
    if (old) {
        TLib::ExecSql(QStringLiteral("UPDATE FactorDetails SET KalaId = ?, KalaCode = ?, KalaName = ?, Details = ?, "
                                     "Number = ?, VahedId = ?, Price = ?, SumPrice = ?, Takhfif = ?, Tax = ?, "
                                     "TotalPrice = ? WHERE FactorDetailsId = ? AND FactorId = ?"),
                      values + QVariantList{old->FactorDetailsId, factorId});
        // For the same item only the difference moves, e.g. going from 3 to 5 moves -2; for a
        // different item the old one gets its whole quantity back and the new one loses the new
        // quantity.
        if (old->KalaId == input.KalaId) {
            moveStock(input.KalaId, old->Number - a.Number);
        } else {
            moveStock(old->KalaId, old->Number);
            moveStock(input.KalaId, -a.Number);
        }
    } else {
        const qint64 key = TLib::NewMaxKey(QStringLiteral("FactorDetailsId"), QStringLiteral("FactorDetails"));
        // A new row goes after the highest Row number, so the first row of an empty invoice gets
        // 1.
        const qint64 rowNo = TLib::ScalarQuery(QStringLiteral("SELECT IFNULL(MAX(Row),0) + 1 FROM FactorDetails "
                                                              "WHERE FactorId = ?"),
                                               {factorId})
                                 .toLongLong();
        TLib::ExecSql(QStringLiteral("INSERT INTO FactorDetails (KalaId, KalaCode, KalaName, Details, Number, VahedId, "
                                     "Price, SumPrice, Takhfif, Tax, TotalPrice, FactorDetailsId, FactorId, Row) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      values + QVariantList{key, factorId, rowNo});
        moveStock(input.KalaId, -a.Number);
    }
    // Totals are rewritten before the commit, so header and rows change together; reload then
    // refreshes m_record and m_rows.
    writeTotals(factorId);
    tx.commit();
    reload();
    return RowOutcome::Written;
}

void FactorDocument::deleteRow(qint64 factorDetailsId)
{
    const qint64 factorId = m_record.FactorId;
    Db::Transaction tx;
    QSqlQuery q = TLib::RunQuery(
        QStringLiteral("SELECT KalaId, Number FROM FactorDetails WHERE FactorDetailsId = ? AND FactorId = ?"),
        {factorDetailsId, factorId});
    if (!q.next())
        throw InvoiceError(FactorText::RowMissing);
    const qint64 kalaId = longOf(q.value(0));
    const qint64 number = longOf(q.value(1));
    // Releases the reading statement before the same table is written.
    q.finish();
    TLib::ExecSql(QStringLiteral("DELETE FROM FactorDetails WHERE FactorDetailsId = ? AND FactorId = ?"),
                  {factorDetailsId, factorId});
    // The quantity goes back to the item, then the remaining rows are numbered 1..n again so no
    // gap is left.
    moveStock(kalaId, number);
    renumber(factorId);
    writeTotals(factorId);
    tx.commit();
    reload();
}

// Takes the last position in m_rows with that id; a negative step swaps the row with the one
// above, any other step with the one below. Returns false for an unknown id or at either end.
bool FactorDocument::moveRow(qint64 factorDetailsId, int step)
{
    int at = -1;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).FactorDetailsId == factorDetailsId)
            at = i;
    const int other = at + (step < 0 ? -1 : 1);
    if (at < 0 || other < 0 || other >= m_rows.size())
        return false;
    const qint64 factorId = m_record.FactorId;
    Db::Transaction tx;
    renumber(factorId); // the list's order as 1..n, whatever earlier versions left
    const QString sql = QStringLiteral("UPDATE FactorDetails SET Row = ? WHERE FactorDetailsId = ? AND FactorId = ?");
    // After renumber, position i in m_rows is Row i + 1, since load and renumber both order by Row
    // and key; e.g. moving position 1 down gives it Row 3 and gives Row 2 to the row at position
    // 2.
    TLib::ExecSql(sql, {other + 1, factorDetailsId, factorId});
    TLib::ExecSql(sql, {at + 1, m_rows.at(other).FactorDetailsId, factorId});
    tx.commit();
    reload();
    return true;
}

void FactorDocument::applyPrintType(int printType, std::optional<qint64> factorNo)
{
    using namespace InvoiceMath;
    if (!FactorPrintType::isValid(printType))
        throw InvoiceError(FactorText::TypeEmpty);
    const bool official = printType == FactorPrintType::Rasmi;
    const TaxRate rate = official ? currentTaxRate() : TaxRate{};
    // Every figure is worked out before anything is written.
    QList<RowAmounts> amounts;
    // Each row keeps its SumPrice and Takhfif; retax supplies the Tax and TotalPrice written below
    // for the new type.
    for (const FactorRow &r : std::as_const(m_rows)) {
        RowAmounts a;
        a.SumPrice = r.SumPrice;
        a.Takhfif = r.Takhfif;
        retax(a, official, rate);
        amounts.append(a);
    }
    const qint64 factorId = m_record.FactorId;
    Db::Transaction tx;
    // The duplicate check runs inside the transaction, just before the writes.
    if (factorNo && numberTaken(*factorNo, printType, factorId))
        throw InvoiceError(FactorText::DuplicateNumber);
    // One prepared statement is reused for every row, with its values bound by position.
    QSqlQuery q(Db::connection());
    if (!q.prepare(QStringLiteral("UPDATE FactorDetails SET Tax = ?, TotalPrice = ? WHERE FactorDetailsId = ?")))
        throw Db::errorFrom(q.lastError());
    for (int i = 0; i < m_rows.size(); ++i) {
        q.bindValue(0, amounts.at(i).Tax);
        q.bindValue(1, amounts.at(i).TotalPrice);
        q.bindValue(2, m_rows.at(i).FactorDetailsId);
        if (!q.exec())
            throw Db::errorFrom(q.lastError());
    }
    // Without a number only the print type changes, and the stored FactorNo is kept.
    if (factorNo)
        TLib::ExecSql(QStringLiteral("UPDATE Factor SET FactorPrintTypeId = ?, FactorNo = ? WHERE FactorId = ?"),
                      {printType, *factorNo, factorId});
    else
        TLib::ExecSql(QStringLiteral("UPDATE Factor SET FactorPrintTypeId = ? WHERE FactorId = ?"), {printType, factorId});
    writeTotals(factorId);
    tx.commit();
    reload();
}

// ------------------------------------------------------------------ header

void FactorDocument::save(const FactorHeaderInput &input, bool isNew)
{
    if (!FactorPrintType::isValid(input.FactorPrintTypeId))
        throw InvoiceError(FactorText::TypeEmpty);
    // Type, number and date are all checked before the database is touched.
    const qint64 factorNo = readNumber(input.FactorNo);
    if (!isSolarDate(input.FactorDate))
        throw InvoiceError(FactorText::DateInvalid);
    const qint64 factorId = m_record.FactorId;
    // An existing invoice keeps its stored customer; input.PersonId is used only for a new one.
    const qint64 personId = isNew ? input.PersonId : m_record.PersonId;

    Db::Transaction tx;
    if (numberTaken(factorNo, input.FactorPrintTypeId, factorId))
        throw InvoiceError(FactorText::DuplicateNumber);
    // The customer's identity as it is now: later changes of the customer leave the invoice alone.
    QVariantList snapshot(9);
    if (personId > 0) {
        QSqlQuery p = TLib::RunQuery(QStringLiteral("SELECT  PersonFullName, SabtNo, CodeEghtesadi, Address, CityId, "
                                                    "CodePosti, NationalCode, Mobile, Phone FROM Person WHERE PersonId=?"),
                                     {personId});
        if (p.next())
            for (int i = 0; i < 9; ++i)
                snapshot[i] = p.value(i);
    }
    if (!snapshot[4].isNull())
        snapshot[4] = snapshot[4].toString(); // the invoice keeps the city id as text
    // The totals are refreshed from the rows as part of the same save.
    writeTotals(factorId);
    QString sql = QStringLiteral("UPDATE Factor SET FactorPrintTypeId = ?, FactorNo = ?, FactorDate = ?, PersonId = ?, "
                                 "PersonFullName = ?, SabtNo = ?, CodeEghtesadi = ?, Address = ?, CityId = ?, "
                                 "CodePosty = ?, NationalCode = ?, Mobile = ?, Phone = ?, NaghdPay = ?, Cmnt = ?");
    // Only a new invoice has InMoadian set to 0; an edit leaves the stored value.
    if (isNew)
        sql += QStringLiteral(", InMoadian = 0");
    sql += QStringLiteral(" WHERE FactorId = ?");
    // A customer id of 0 or below is written as NULL.
    TLib::ExecSql(sql, QVariantList{input.FactorPrintTypeId, factorNo, input.FactorDate,
                                    personId > 0 ? QVariant(personId) : QVariant()}
                           + snapshot
                           + QVariantList{input.NaghdPay ? 1 : 0, nullable(input.Cmnt), factorId});
    tx.commit();
    reload();
}

// Nothing reloads afterwards, so the document still holds the deleted invoice's data.
void FactorDocument::remove() { deleteInvoice(m_record.FactorId); }

void FactorDocument::deleteInvoice(qint64 factorId)
{
    Db::Transaction tx;
    // Stock goes back while the rows still exist: each goods item gets the sum of its quantities
    // over all the invoice's rows, e.g. two rows of 2 and 3 of one item return 5.
    TLib::ExecSql(QStringLiteral("UPDATE Kala SET Number = IFNULL(Number,0) + (SELECT SUM(d.Number) FROM FactorDetails d "
                                 "WHERE d.FactorId = ? AND d.KalaId = Kala.KalaId) WHERE KalaOrKhadamat = 1 AND KalaId "
                                 "IN (SELECT KalaId FROM FactorDetails WHERE FactorId = ?)"),
                  {factorId, factorId});
    // The rows are deleted before the header they belong to.
    TLib::ExecSql(QStringLiteral("Delete From FactorDetails Where FactorId=?"), {factorId});
    TLib::ExecSql(QStringLiteral("Delete From Factor Where FactorId=?"), {factorId});
    tx.commit();
}
