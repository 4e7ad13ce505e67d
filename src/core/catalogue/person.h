#pragma once
#include "core/catalogue/catalogue.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// One customer: a row of Person. Natural persons (PersonGroupId 1) carry a sex; legal entities
// (2) a registration number and an economic code. Empty texts are stored as NULL.
struct PersonRecord {
    qint64 PersonId = 0;
    QString PersonFullName;
    std::optional<qint64> PersonGroupId;
    QString NationalCode;
    QString SabtNo;
    QString CodeEghtesadi;
    QString Mobile;
    QString Phone;
    QString Email;
    QString Address;
    std::optional<qint64> CityId;
    QString CodePosti;
    std::optional<bool> Active;
    QString Cmnt;
    QString Pic;
    std::optional<bool> Sex;        // true: male
    std::optional<bool> RasmiOrNot; // true: official invoices
};

// What the customer screens hand each other besides the shared HandOver values (the record to
// edit, the new-record flag, the new id and the picker's choice): the national code of the
// customer the editor saved last.
struct PersonHandOver {
    static inline QString LastNationalCode;
};

// The rules of the customers that do not need a window.
namespace Persons {

inline constexpr qint64 NaturalPerson = 1;
inline constexpr qint64 LegalEntity = 2;

// Column widths of Person (characters).
inline constexpr int FullNameLength = 100;
inline constexpr int NationalCodeLength = 11;
inline constexpr int SabtNoLength = 12;
inline constexpr int CodeEghtesadiLength = 12;
inline constexpr int MobileLength = 11;
inline constexpr int PhoneLength = 11;
inline constexpr int EmailLength = 50;
inline constexpr int AddressLength = 250;
inline constexpr int CodePostiLength = 10;
inline constexpr int CmntLength = 250;

// The type rule: a natural person has a national code, a sex and no registration number or
// economic code; anything else (a legal entity, or no type chosen yet) the other way round.
bool isNatural(const QVariant &personGroupId);
// "کد ملی :" for a natural person, "شناسه ملی :" otherwise.
QString identityLabel(bool natural);
// "فعال", "غیر فعال", or empty for an empty flag.
QString activeText(const QVariant &active);
// The flag the status toggle gives a customer: an active one becomes inactive, an inactive one or
// one whose flag is empty becomes active.
bool toggledActive(const QVariant &active);

// The automatic message of a saved customer: "PersonNew" or "PersonEdit".
QString autoMessageTemplate(bool isNew);

} // namespace Persons

// A statement with its values in the order of its "?" placeholders.
struct SqlStatement {
    QString sql;
    QVariantList params;
};

// The customer list's filter; empty texts and empty choices do not filter.
struct PersonFilter {
    QString nationalCode;           // national code contains the trimmed text
    QString fullName;               // full name contains the text (yeh and kaf in either form)
    QString phone;                  // mobile or fixed phone contains the text
    std::optional<qint64> group;    // PersonGroupId equals
    std::optional<qint64> active;   // Active equals (1 or 0)
};

// Reads and writes the customers. Every value travels as a bound parameter; what a user types is
// searched as typed (quotes, % and _ included).
class PersonRepository {
public:
    // The customer list: every column of Person under the filter, ordered by full name (equal
    // names by id). Name searches fold yeh and kaf as the item picker does.
    static SqlStatement listStatement(const PersonFilter &filter);

    // The picker: PersonId, NationalCode, PersonFullName, PersonGroupName and Active of the
    // customers whose full name (yeh and kaf in either form, ASCII letters in either case) or
    // national code contains the typed text, ordered by full name (equal names by id); an empty
    // text lists everyone.
    static QString searchSql();
    static QVariantList searchParams(const QString &typed);

    // The customer, or nothing when no row has that id.
    static std::optional<PersonRecord> load(qint64 personId);
    // True when a customer already has this national code (an empty code never counts).
    static bool nationalCodeTaken(const QString &nationalCode);
    // Writes the customer in one statement. A new customer gets the next key and is active; an
    // existing one keeps its key, its active flag and its picture. A natural person is written
    // without a registration number or economic code. Returns the customer's id. Throws
    // DatabaseError when the row cannot be written (nothing is written then).
    static qint64 save(PersonRecord &record, bool isNew);
    // Deletes the customer inside a transaction; throws DatabaseError (rolled back) when the
    // database refuses, e.g. for a customer named on an invoice.
    static void remove(qint64 personId);
    // Sets the active flag.
    static void setActive(qint64 personId, bool active);
    // True when the error is the refusal to delete a customer still named on an invoice.
    static bool isInUseError(const std::exception &e);
    static int count();

    // Lookup lists of the editor: the provinces by name, the cities of one province by name, and
    // the province of a city (nothing unless exactly one city row has that id).
    static QList<LookupEntry> provinces();
    static QList<LookupEntry> cities(qint64 ostanId);
    static std::optional<qint64> provinceOfCity(qint64 cityId);

    // The automatic message of a saved customer ("PersonNew" or "PersonEdit"), when the customer
    // has a mobile: asks whether to send it, makes the request and sends it when the user may
    // send directly on the template's line. Returns what the SMS workflow returned, or -1 when
    // no message was due.
    static qint64 requestAutoMessage(qint64 personId, bool isNew, const QString &mobile);
};
