#include "catalogue.h"

#include "cataloguetexts.h"
#include "core/store/database.h"
#include "core/store/lib.h"
#include "core/store/validation.h"

#include <QSqlQuery>
#include <QSqlRecord>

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

QString globContainsPattern(const QString &typed)
{
    static const QString yehClass = QStringLiteral("[%1%2%3]").arg(QChar(PersianYeh), QChar(ArabicYeh), QChar(AlefMaksura));
    static const QString kafClass = QStringLiteral("[%1%2]").arg(QChar(PersianKaf), QChar(ArabicKaf));
    QString out = QStringLiteral("*");
    for (const QChar ch : typed) {
        if (isYeh(ch))
            out += yehClass;
        else if (isKaf(ch))
            out += kafClass;
        else if (ch.unicode() < 128 && ch.isLetter())
            out += u'[' + ch.toLower() + ch.toUpper() + u']';
        else if (ch == u'*' || ch == u'?' || ch == u'[')
            out += u'[' + ch + u']';
        else
            out += ch;
    }
    return out + u'*';
}

QVariantList globContainsAlternatives(const QString &typed)
{
    const QVariant none{QMetaType(QMetaType::QString)};
    if (typed.isEmpty())
        return {globContainsPattern(typed), none, none};
    const QChar first = typed.at(0);
    QList<QChar> forms;
    if (isYeh(first))
        forms = {QChar(PersianYeh), QChar(ArabicYeh), QChar(AlefMaksura)};
    else if (isKaf(first))
        forms = {QChar(PersianKaf), QChar(ArabicKaf)};
    else if (first.unicode() < 128 && first.isLetter())
        forms = {first.toLower(), first.toUpper()};
    else
        return {globContainsPattern(typed), none, none};
    const QString rest = globContainsPattern(typed.mid(1)); // "*...*"
    QVariantList out;
    for (const QChar form : forms)
        out << QVariant(QString(u'*') + form + rest.mid(1));
    while (out.size() < 3)
        out << none;
    return out;
}

} // namespace Catalogue

namespace {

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
    // The LIKE narrows the rows cheaply, the GLOB settles the yeh and kaf forms on what is left
    // (split on the first character's forms, see globContainsAlternatives).
    // SQLite walks the group-and-name index in its own order and tests the names there, reading an
    // item's row only when its name matches: the rows come out already ordered, so the first ones
    // are ready as soon as they are found and a grid reading a page at a time never waits for the
    // whole list to be sorted. KalaId settles equal names the same way every time.
    return QStringLiteral(
        "SELECT Kala.KalaId, Kala.KalaCode, Kala.KalaName, KalaGroup.KalaGroupName, Kala.KalaDetails, Kala.Number"
        " FROM Kala INNER JOIN KalaGroup ON Kala.KalaGroupId = KalaGroup.KalaGroupId"
        " WHERE Kala.KalaName LIKE ? ESCAPE '\\'"
        " AND (Kala.KalaName GLOB ? OR Kala.KalaName GLOB ? OR Kala.KalaName GLOB ?)"
        " ORDER BY Kala.KalaGroupId, Kala.KalaName, Kala.KalaId");
}

QVariantList KalaRepository::searchParams(const QString &typed)
{
    return QVariantList{Catalogue::likeContainsPattern(typed)} + Catalogue::globContainsAlternatives(typed);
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
