/*
 * Keeps the Person table's customer records. A few small rules decide how a person's group,
 * identity label and active flag are shown. PersonRepository builds and runs the statements that
 * list, search, load, write, delete and toggle persons, and it fills the province and city
 * lookups. Each search returns its SQL together with its bound values. Name conditions pair a
 * cheap LIKE with the FoldContains SQL function, which the catalogue's searchSql registers on the
 * shared connection, so every statement that uses it calls ensureFolding first. requestAutoMessage
 * hands a saved person to the SMS module.
 */
#include "person.h"

#include "persontexts.h"
#include "core/sms/projehsms.h"
#include "core/store/database.h"
#include "core/store/lib.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace Persons {

// True only for a valid, non-null group id equal to NaturalPerson. No group counts as a legal
// entity, so save then keeps SabtNo and CodeEghtesadi.
bool isNatural(const QVariant &personGroupId)
{
    return personGroupId.isValid() && !personGroupId.isNull() && personGroupId.toLongLong() == NaturalPerson;
}

QString identityLabel(bool natural) { return natural ? PersonText::NationalCodeLabel : PersonText::NationalIdLabel; }

// An unset, null or empty flag gives an empty string rather than Inactive. Any other value shows
// Active when its integer is not zero, so "1" and "2" both show Active.
QString activeText(const QVariant &active)
{
    if (!active.isValid() || active.isNull() || active.toString().isEmpty())
        return {};
    return active.toLongLong() != 0 ? PersonText::Active : PersonText::Inactive;
}

// Reads the flag the same way activeText does and returns the opposite. A missing or empty flag
// counts as inactive, so toggling it gives true.
bool toggledActive(const QVariant &active)
{
    const bool isActive = active.isValid() && !active.isNull() && !active.toString().isEmpty() && active.toLongLong() != 0;
    return !isActive;
}

// Template names that requestAutoMessage passes to the SMS module: one for a person just created,
// one for an edit.
QString autoMessageTemplate(bool isNew) { return isNew ? QStringLiteral("PersonNew") : QStringLiteral("PersonEdit"); }

} // namespace Persons

namespace {

// The names are compared through the catalogue's FoldContains (yeh and kaf in either form, ASCII
// letters in either case). The catalogue registers that function on the shared connection when it
// makes its own search statement, so asking for that statement makes sure the function is there.
void ensureFolding() { (void)KalaRepository::searchSql(); }

// A LIKE pattern (with ESCAPE '\') for "contains the text": %, _ and \ typed match themselves.
QString containsPattern(const QString &typed)
{
    // Unlike Catalogue::likeContainsPattern, yeh and kaf are copied as typed here, so this pattern
    // suits codes and phone numbers. For example, 12_3 becomes %12\_3%.
    QString out = QStringLiteral("%");
    for (const QChar ch : typed) {
        if (ch == u'\\' || ch == u'%' || ch == u'_')
            out += u'\\';
        out += ch;
    }
    return out + u'%';
}

// An empty text binds as '' (a null QString would bind NULL and match nothing).
QString boundText(const QString &s) { return s.isNull() ? QString(QLatin1String("")) : s; }

// An empty text, absent id or absent flag binds as a NULL of the column's type. A present flag
// binds as 1 or 0.
QVariant nullableText(const QString &s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }
QVariant nullableInt(const std::optional<qint64> &v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::LongLong)); }
QVariant nullableFlag(const std::optional<bool> &v) { return v ? QVariant(*v ? 1 : 0) : QVariant(QMetaType(QMetaType::Int)); }

// Blank text is treated like NULL, so a stored " " reads back as no value.
std::optional<qint64> optionalInt(const QVariant &v)
{
    if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    return v.toLongLong();
}

std::optional<bool> optionalFlag(const QVariant &v)
{
    const std::optional<qint64> i = optionalInt(v);
    return i ? std::optional<bool>(*i != 0) : std::nullopt;
}

// Takes column 0 as the id and column 1 as the name, so every statement given here must select
// exactly those two columns in that order.
QList<LookupEntry> lookup(const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q = TLib::RunQuery(sql, params);
    QList<LookupEntry> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

} // namespace

SqlStatement PersonRepository::listStatement(const PersonFilter &filter)
{
    SqlStatement s;
    // The always-true PersonId condition lets each filter below append its condition with AND,
    // whichever of the filters are set.
    s.sql = QStringLiteral("Select * From Person Where PersonId is not null ");
    // Only the national code is trimmed; the name and phone are matched as given.
    const QString code = filter.nationalCode.trimmed();
    if (!code.isEmpty()) {
        s.sql += QStringLiteral(" AND (Person.NationalCode LIKE ? ESCAPE '\\')");
        s.params << containsPattern(code);
    }
    if (!filter.fullName.isEmpty()) {
        ensureFolding();
        // The LIKE narrows the rows cheaply; FoldContains settles the yeh and kaf forms.
        s.sql += QStringLiteral(" AND (Person.PersonFullName LIKE ? ESCAPE '\\' AND FoldContains(Person.PersonFullName, ?))");
        // The one condition takes two values. First comes the LIKE pattern, with yeh and kaf as
        // one-character wildcards. Then comes the raw name, which FoldContains folds once per
        // statement.
        s.params << Catalogue::likeContainsPattern(filter.fullName) << filter.fullName;
    }
    if (!filter.phone.isEmpty()) {
        s.sql += QStringLiteral(" AND (Person.Mobile LIKE ? ESCAPE '\\' OR Person.Phone LIKE ? ESCAPE '\\' )");
        // One pattern is bound twice, so a person matches when either number contains the typed
        // text.
        const QString pattern = containsPattern(filter.phone);
        s.params << pattern << pattern;
    }
    // Group and state add their conditions only when set; when unset, they leave every person in.
    if (filter.group) {
        s.sql += QStringLiteral(" AND (Person.PersonGroupId = ?)");
        s.params << *filter.group;
    }
    if (filter.active) {
        s.sql += QStringLiteral(" AND (Person.Active = ?)");
        s.params << *filter.active;
    }
    // The name index holds the rows in this order (the id settles equal names), so the first page
    // of a grid reading a page at a time comes without sorting every match.
    s.sql += QStringLiteral(" ORDER BY Person.PersonFullName, Person.PersonId");
    return s;
}

// A row matches on the folded name or on the national code, with three values in searchParams
// order. The LEFT JOIN keeps persons without a group, and their group name comes back NULL.
QString PersonRepository::searchSql()
{
    ensureFolding();
    return QStringLiteral(
        "SELECT Person.PersonId, Person.NationalCode, Person.PersonFullName, PersonGroup.PersonGroupName, Person.Active"
        " FROM Person LEFT JOIN PersonGroup ON Person.PersonGroupId = PersonGroup.PersonGroupId"
        " WHERE (Person.PersonFullName LIKE ? ESCAPE '\\' AND FoldContains(Person.PersonFullName, ?))"
        " OR Person.NationalCode LIKE ? ESCAPE '\\'"
        " ORDER BY Person.PersonFullName, Person.PersonId");
}

QVariantList PersonRepository::searchParams(const QString &typed)
{
    // For an empty box both patterns are "%%" and FoldContains looks for '' in the name, which is
    // found in every non-NULL name, so the whole list shows.
    return {Catalogue::likeContainsPattern(typed), boundText(typed), containsPattern(typed)};
}

std::optional<PersonRecord> PersonRepository::load(qint64 personId)
{
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT * FROM Person WHERE PersonId = ?"), {personId});
    if (!q.next())
        return std::nullopt;
    const QSqlRecord r = q.record();
    const auto v = [&](const char *field) { return r.value(QLatin1String(field)); };
    const auto text = [&](const char *field) { return v(field).toString(); };
    PersonRecord p;
    p.PersonId = v("PersonId").toLongLong();
    p.PersonFullName = text("PersonFullName");
    // Group, city and the three flags become empty optionals when the column is NULL or blank;
    // text columns read as strings.
    p.PersonGroupId = optionalInt(v("PersonGroupId"));
    p.NationalCode = text("NationalCode");
    p.SabtNo = text("SabtNo");
    p.CodeEghtesadi = text("CodeEghtesadi");
    p.Mobile = text("Mobile");
    p.Phone = text("Phone");
    p.Email = text("Email");
    p.Address = text("Address");
    p.CityId = optionalInt(v("CityId"));
    p.CodePosti = text("CodePosti");
    p.Active = optionalFlag(v("Active"));
    p.Cmnt = text("Cmnt");
    p.Pic = text("Pic");
    p.Sex = optionalFlag(v("Sex"));
    p.RasmiOrNot = optionalFlag(v("RasmiOrNot"));
    return p;
}

bool PersonRepository::nationalCodeTaken(const QString &nationalCode)
{
    // An empty code is never reported as taken, so any number of persons may be saved without one.
    if (nationalCode.isEmpty())
        return false;
    return TLib::CheckExistValue(QStringLiteral("NationalCode"), QStringLiteral("Person"), nationalCode);
}

qint64 PersonRepository::save(PersonRecord &record, bool isNew)
{
    PersonRecord row = record;
    if (isNew) {
        row.PersonId = TLib::NewMaxKey(QStringLiteral("PersonId"), QStringLiteral("Person"));
        // A new person always starts active. Only the INSERT writes Active; an edit leaves it to
        // setActive.
        row.Active = true;
    }
    // Registration number and economic code belong to legal entities: the editor keeps what was
    // typed while the type is switched back and forth, a natural person is stored without them.
    if (Persons::isNatural(row.PersonGroupId ? QVariant(*row.PersonGroupId) : QVariant())) {
        row.SabtNo.clear();
        row.CodeEghtesadi.clear();
    }

    // Columns in the order of both statements; the key comes last.
    QVariantList values{nullableInt(row.PersonGroupId), row.PersonFullName,  nullableText(row.Address),
                        nullableInt(row.CityId),        nullableText(row.CodePosti), nullableText(row.Mobile),
                        nullableText(row.Phone),        nullableText(row.Email),     nullableText(row.NationalCode),
                        nullableText(row.CodeEghtesadi), nullableText(row.SabtNo),   nullableText(row.Cmnt),
                        nullableFlag(row.Sex),          nullableFlag(row.RasmiOrNot)};
    if (isNew) {
        // Active and the key follow the fourteen shared values, matching the INSERT's last two
        // columns.
        values << nullableFlag(row.Active) << row.PersonId;
        TLib::ExecSql(QStringLiteral("INSERT INTO Person (PersonGroupId, PersonFullName, Address, CityId, CodePosti, Mobile,"
                                     " Phone, Email, NationalCode, CodeEghtesadi, SabtNo, Cmnt, Sex, RasmiOrNot, Active,"
                                     " PersonId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      values);
    } else {
        values << row.PersonId;
        QSqlQuery q = TLib::RunQuery(
            QStringLiteral("UPDATE Person SET PersonGroupId = ?, PersonFullName = ?, Address = ?, CityId = ?, CodePosti = ?,"
                           " Mobile = ?, Phone = ?, Email = ?, NationalCode = ?, CodeEghtesadi = ?, SabtNo = ?, Cmnt = ?,"
                           " Sex = ?, RasmiOrNot = ? WHERE PersonId = ?"),
            values);
        // A customer deleted meanwhile must not be reported as saved.
        if (q.numRowsAffected() == 0)
            throw DatabaseError(QStringLiteral("no Person row with PersonId %1").arg(row.PersonId));
    }
    // The caller's record receives the new id, the forced Active and the cleared legal-entity
    // fields only after the write; a throw leaves it untouched.
    record = row;
    return row.PersonId;
}

void PersonRepository::remove(qint64 personId)
{
    Db::Transaction t;
    TLib::ExecSql(QStringLiteral("DELETE FROM Person WHERE PersonId = ?"), {personId});
    t.commit();
}

void PersonRepository::setActive(qint64 personId, bool active)
{
    TLib::ExecSql(active ? QStringLiteral("UPDATE Person SET Active = 1 WHERE PersonId = ?")
                         : QStringLiteral("UPDATE Person SET Active = 0 WHERE PersonId = ?"),
                  {personId});
}

// Recognises a delete that was refused because other rows still refer to the person: true only for
// a DatabaseError whose text holds SQLite's foreign key message, in any case. Any other exception
// gives false.
bool PersonRepository::isInUseError(const std::exception &e)
{
    const auto *db = dynamic_cast<const DatabaseError *>(&e);
    return db && db->text().contains(QLatin1String("FOREIGN KEY constraint failed"), Qt::CaseInsensitive);
}

int PersonRepository::count() { return TLib::ScalarQuery(QStringLiteral("SELECT COUNT(*) FROM Person")).toInt(); }

QList<LookupEntry> PersonRepository::provinces()
{
    // Provinces and cities come ordered by name, not by id.
    return lookup(QStringLiteral("Select OstanId, OstanName From Ostan order by OstanName"));
}

QList<LookupEntry> PersonRepository::cities(qint64 ostanId)
{
    return lookup(QStringLiteral("Select CityId, CityName From City Where OstanId = ? order by CityName"), {ostanId});
}

std::optional<qint64> PersonRepository::provinceOfCity(qint64 cityId)
{
    QSqlQuery q = TLib::RunQuery(QStringLiteral("Select OstanId From City Where CityId = ?"), {cityId});
    if (!q.next())
        return std::nullopt;
    const QVariant ostan = q.value(0);
    // An unknown city, a city id found on two rows, or a city without a province gives no value.
    if (q.next() || ostan.isNull())
        return std::nullopt;
    return ostan.toLongLong();
}

qint64 PersonRepository::requestAutoMessage(qint64 personId, bool isNew, const QString &mobile)
{
    // Without a mobile number nothing is requested and -1 is returned; otherwise the result of
    // sendsmsAuto is passed through.
    if (mobile.isEmpty())
        return -1;
    return Tprojehsms::sendsmsAuto(Persons::autoMessageTemplate(isNew), personId, false, true, true);
}
