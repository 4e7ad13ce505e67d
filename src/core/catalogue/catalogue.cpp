#include "catalogue.h"

#include "cataloguetexts.h"
#include "core/store/database.h"
#include "core/store/lib.h"
#include "core/store/validation.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace Catalogue {

std::optional<qint64> priceFromText(const QString &text)
{
    const QString digits = Validation::PriceToString(text);
    if (digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 v = digits.toLongLong(&ok);
    if (!ok || v > MaxKalaPrice)
        return std::nullopt;
    return v;
}

KindLabels kindLabels(bool goods)
{
    if (goods)
        return {KalaText::GoodsNameLabel, KalaText::GoodsCodeLabel, KalaText::GoodsGroupLabel};
    return {KalaText::ServiceNameLabel, KalaText::ServiceCodeLabel, KalaText::ServiceGroupLabel};
}

QString kindText(bool goods) { return goods ? KalaText::Goods : KalaText::Services; }
QString activeText(bool active) { return active ? KalaText::Active : KalaText::Inactive; }

namespace {
constexpr char16_t ArabicYeh = 0x064A;
constexpr char16_t AlefMaksura = 0x0649;
constexpr char16_t PersianYeh = 0x06CC;
constexpr char16_t ArabicKaf = 0x0643;
constexpr char16_t PersianKaf = 0x06A9;
} // namespace

bool isYeh(QChar ch) { return ch == QChar(ArabicYeh) || ch == QChar(AlefMaksura) || ch == QChar(PersianYeh); }
bool isKaf(QChar ch) { return ch == QChar(ArabicKaf) || ch == QChar(PersianKaf); }

QString foldYehKaf(const QString &text)
{
    QString out = text;
    for (QChar &ch : out) {
        if (isYeh(ch))
            ch = QChar(PersianYeh);
        else if (isKaf(ch))
            ch = QChar(PersianKaf);
    }
    return out;
}

QString likeContainsPattern(const QString &typed)
{
    QString out = QStringLiteral("%");
    for (const QChar ch : typed) {
        if (isYeh(ch) || isKaf(ch)) {
            out += u'_';
            continue;
        }
        if (ch == u'\\' || ch == u'%' || ch == u'_')
            out += u'\\';
        out += ch;
    }
    return out + u'%';
}

} // namespace Catalogue

namespace {

// ---- FoldContains(text, part): 1 when text contains part with the Arabic and Persian yeh (and
// alef maksura) alike, the Arabic and Persian kaf alike and ASCII letters in either case, the way
// LIKE compares them; 0 otherwise (also for a null text or part). Every other character, % and _
// included, stands for itself. One pass over each name; the folded part is kept for the statement.

// The UTF-8 text with every yeh as U+06CC, every kaf as U+06A9 (both two bytes, as their other
// forms are) and ASCII capitals as small letters; the length never changes.
void foldUtf8(const unsigned char *in, int n, std::string &out)
{
    out.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const unsigned char b = in[i];
        if (b < 0x80) {
            out[size_t(i)] = char(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b);
            continue;
        }
        if (b == 0xD9 && i + 1 < n) {
            const unsigned char c = in[i + 1];
            if (c == 0x8A || c == 0x89) { // U+064A Arabic yeh, U+0649 alef maksura
                out[size_t(i)] = char(0xDB);
                out[size_t(i) + 1] = char(0x8C);
                ++i;
                continue;
            }
            if (c == 0x83) { // U+0643 Arabic kaf
                out[size_t(i)] = char(0xDA);
                out[size_t(i) + 1] = char(0xA9);
                ++i;
                continue;
            }
        }
        out[size_t(i)] = char(b);
    }
}

void foldContains(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const unsigned char *text = sqlite3_value_text(argv[0]);
    const int textBytes = sqlite3_value_bytes(argv[0]);
    const unsigned char *rawPart = sqlite3_value_text(argv[1]);
    const int partBytes = sqlite3_value_bytes(argv[1]);
    if (!text || !rawPart) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // The part is the same for every row of a statement: fold it once and let SQLite keep it.
    std::string local;
    auto *part = static_cast<const std::string *>(sqlite3_get_auxdata(ctx, 1));
    if (!part) {
        auto *folded = new std::string;
        foldUtf8(rawPart, partBytes, *folded);
        sqlite3_set_auxdata(ctx, 1, folded, [](void *p) { delete static_cast<std::string *>(p); });
        part = static_cast<const std::string *>(sqlite3_get_auxdata(ctx, 1)); // SQLite may not keep it
        if (!part) {
            foldUtf8(rawPart, partBytes, local);
            part = &local;
        }
    }
    static thread_local std::string name;
    foldUtf8(text, textBytes, name);
    sqlite3_result_int(ctx, std::string_view(name).find(*part) != std::string_view::npos ? 1 : 0);
}

// The shared connection learns FoldContains once (again after every reopening). A statement that
// names the function cannot be prepared without it, so preparing one tells whether it is there.
void ensureFoldContains()
{
    const QSqlDatabase db = Db::connection();
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return;
    sqlite3 *handle = *static_cast<sqlite3 *const *>(v.data());
    if (!handle)
        return;
    sqlite3_stmt *probe = nullptr;
    const int rc = sqlite3_prepare_v2(handle, "SELECT FoldContains('', '')", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc == SQLITE_OK)
        return;
    sqlite3_create_function_v2(handle, "FoldContains", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                               nullptr, &foldContains, nullptr, nullptr, nullptr);
}

std::optional<qint64> optionalInt(const QVariant &v)
{
    if (v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    return v.toLongLong();
}

QVariant nullable(const std::optional<qint64> &v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::LongLong)); }
QVariant nullableText(const QString &s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

QList<LookupEntry> lookup(const QString &sql, const QString &idField, const QString &nameField)
{
    QSqlQuery q = TLib::RunQuery(sql);
    const QSqlRecord rec = q.record();
    const int id = rec.indexOf(idField);
    const int name = rec.indexOf(nameField);
    QList<LookupEntry> out;
    while (q.next())
        out.append({q.value(id).toLongLong(), q.value(name).toString()});
    return out;
}

} // namespace

QString KalaRepository::itemsOfGroupSql()
{
    return QStringLiteral(
        "SELECT Kala.*, KalaGroup.KalaGroupName, Vahed.VahedName FROM Kala"
        " INNER JOIN KalaGroup ON Kala.KalaGroupId = KalaGroup.KalaGroupId"
        " INNER JOIN Vahed ON Kala.VahedId = Vahed.VahedId"
        " WHERE Kala.KalaGroupId = ?"
        " ORDER BY Kala.KalaId");
}

QString KalaRepository::searchSql()
{
    ensureFoldContains();
    // The LIKE (every yeh and kaf standing for any one character) narrows the rows cheaply when the
    // text has other letters; FoldContains then settles the yeh and kaf forms and the case of ASCII
    // letters in one pass over what is left.
    // SQLite walks the group-and-name index in its own order and tests the names there, reading an
    // item's row only when its name matches: the rows come out already ordered, so the first ones
    // are ready as soon as they are found and a grid reading a page at a time never waits for the
    // whole list to be sorted. KalaId settles equal names the same way every time.
    return QStringLiteral(
        "SELECT Kala.KalaId, Kala.KalaCode, Kala.KalaName, KalaGroup.KalaGroupName, Kala.KalaDetails, Kala.Number"
        " FROM Kala INNER JOIN KalaGroup ON Kala.KalaGroupId = KalaGroup.KalaGroupId"
        " WHERE Kala.KalaName LIKE ? ESCAPE '\\' AND FoldContains(Kala.KalaName, ?)"
        " ORDER BY Kala.KalaGroupId, Kala.KalaName, Kala.KalaId");
}

QVariantList KalaRepository::searchParams(const QString &typed)
{
    // An empty box lists every item: the text is bound as '' (a null QString would bind NULL).
    return {Catalogue::likeContainsPattern(typed), typed.isNull() ? QString(QLatin1String("")) : typed};
}

std::optional<KalaRecord> KalaRepository::load(qint64 kalaId)
{
    QSqlQuery q = TLib::RunQuery(QStringLiteral("Select * From Kala where KalaId=?"), {kalaId});
    if (!q.next())
        return std::nullopt;
    const QSqlRecord r = q.record();
    const auto v = [&](const char *field) { return r.value(QLatin1String(field)); };
    KalaRecord k;
    k.KalaId = v("KalaId").toLongLong();
    k.KalaGroupId = v("KalaGroupId").toLongLong();
    k.KalaName = v("KalaName").toString();
    k.KalaCode = v("KalaCode").toString();
    k.KalaPrice = v("KalaPrice").toLongLong();
    k.KalaDetails = v("KalaDetails").toString();
    k.Number = optionalInt(v("Number"));
    k.BarCode = v("BarCode").toString();
    k.TaxCode = v("TaxCode").toString();
    k.CreateInfo = v("CreateInfo").toString();
    k.EditInfo = v("EditInfo").toString();
    k.Active = v("Active").toLongLong() != 0;
    k.KalaOrKhadamat = v("KalaOrKhadamat").toLongLong() != 0;
    k.VahedId = optionalInt(v("VahedId"));
    k.KalaTaxTypeId = optionalInt(v("KalaTaxTypeId"));
    return k;
}

qint64 KalaRepository::save(KalaRecord &record, bool isNew)
{
    KalaRecord row = record;
    const QString stamp = TLib::UserInfo().left(Catalogue::InfoLength);
    if (isNew) {
        row.KalaId = TLib::NewMaxKey(QStringLiteral("KalaId"), QStringLiteral("Kala"));
        row.CreateInfo = stamp;
    }
    row.EditInfo = stamp;
    if (!row.KalaOrKhadamat)
        row.Number.reset();

    // Columns in the order of both statements; the key comes last.
    QVariantList values{row.KalaGroupId,
                        row.KalaName,
                        nullableText(row.KalaCode),
                        row.KalaPrice,
                        nullableText(row.KalaDetails),
                        nullable(row.Number),
                        nullableText(row.BarCode),
                        row.TaxCode,
                        row.EditInfo,
                        row.Active ? 1 : 0,
                        row.KalaOrKhadamat ? 1 : 0,
                        nullable(row.VahedId),
                        nullable(row.KalaTaxTypeId)};
    if (isNew) {
        values << row.CreateInfo << row.KalaId;
        TLib::ExecSql(QStringLiteral(
                          "INSERT INTO Kala (KalaGroupId, KalaName, KalaCode, KalaPrice, KalaDetails, Number, BarCode,"
                          " TaxCode, EditInfo, Active, KalaOrKhadamat, VahedId, KalaTaxTypeId, CreateInfo, KalaId)"
                          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      values);
    } else {
        values << row.KalaId;
        QSqlQuery q = TLib::RunQuery(
            QStringLiteral("UPDATE Kala SET KalaGroupId = ?, KalaName = ?, KalaCode = ?, KalaPrice = ?, KalaDetails = ?,"
                           " Number = ?, BarCode = ?, TaxCode = ?, EditInfo = ?, Active = ?, KalaOrKhadamat = ?,"
                           " VahedId = ?, KalaTaxTypeId = ? WHERE KalaId = ?"),
            values);
        // An item deleted meanwhile must not be reported as saved.
        if (q.numRowsAffected() == 0)
            throw DatabaseError(QStringLiteral("no Kala row with KalaId %1").arg(row.KalaId));
    }
    record = row;
    return row.KalaId;
}

void KalaRepository::remove(qint64 kalaId)
{
    Db::Transaction t;
    TLib::ExecSql(QStringLiteral("DELETE FROM Kala WHERE KalaId = ?"), {kalaId});
    t.commit();
}

int KalaRepository::count() { return TLib::ScalarQuery(QStringLiteral("SELECT COUNT(*) FROM Kala")).toInt(); }

QList<LookupEntry> KalaRepository::groups()
{
    return lookup(QStringLiteral("SELECT * FROM  KalaGroup order by KalaGroupId"), QStringLiteral("KalaGroupId"),
                  QStringLiteral("KalaGroupName"));
}

QList<LookupEntry> KalaRepository::units()
{
    return lookup(QStringLiteral("SELECT * FROM  Vahed order by VahedId"), QStringLiteral("VahedId"),
                  QStringLiteral("VahedName"));
}

QList<LookupEntry> KalaRepository::taxKinds()
{
    return lookup(QStringLiteral("SELECT  KalaTaxTypeId, KalaTaxTypeName FROM KalaTaxType"),
                  QStringLiteral("KalaTaxTypeId"), QStringLiteral("KalaTaxTypeName"));
}

QString KalaGroupRepository::listSql() { return QStringLiteral("SELECT * FROM  KalaGroup"); }

qint64 KalaGroupRepository::create(const QString &name)
{
    const qint64 id = TLib::NewMaxKey(QStringLiteral("KalaGroupId"), QStringLiteral("KalaGroup"));
    TLib::ExecSql(QStringLiteral("INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (?, ?)"), {id, name});
    return id;
}

void KalaGroupRepository::rename(qint64 kalaGroupId, const QString &name)
{
    TLib::ExecSql(QStringLiteral("UPDATE KalaGroup SET KalaGroupName = ? WHERE KalaGroupId = ?"), {name, kalaGroupId});
}

void KalaGroupRepository::remove(qint64 kalaGroupId)
{
    Db::Transaction t;
    TLib::ExecSql(QStringLiteral("DELETE FROM KalaGroup WHERE KalaGroupId = ?"), {kalaGroupId});
    t.commit();
}

QString KalaGroupRepository::name(qint64 kalaGroupId)
{
    return TLib::ScalarQuery(QStringLiteral("SELECT KalaGroupName FROM KalaGroup WHERE KalaGroupId = ?"), {kalaGroupId})
        .toString();
}
