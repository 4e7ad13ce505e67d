#pragma once
#include "core/store/money.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// One item of the catalogue: a row of Kala. Goods (KalaOrKhadamat true) carry a stock quantity,
// services (false) leave Number empty.
struct KalaRecord {
    qint64 KalaId = 0;
    qint64 KalaGroupId = 0;
    QString KalaName;
    QString KalaCode;
    qint64 KalaPrice = 0;
    QString KalaDetails;
    std::optional<qint64> Number;
    QString BarCode;
    QString TaxCode;
    QString CreateInfo;
    QString EditInfo;
    bool Active = true;
    bool KalaOrKhadamat = true;
    std::optional<qint64> VahedId;
    std::optional<qint64> KalaTaxTypeId;
};

// An entry of a lookup list: the id stored in the row and the name shown.
struct LookupEntry {
    qint64 id = 0;
    QString name;
};

// The rules of the catalogue that do not need a window.
namespace Catalogue {

// Prices are whole rials in 64 bits, up to the largest amount the program takes.
inline constexpr qint64 MaxKalaPrice = Money::MaxAmount;
// Largest stock quantity an item can hold.
inline constexpr qint64 MaxKalaNumber = 2147483647;
// Column widths of Kala (characters).
inline constexpr int KalaNameLength = 50;
inline constexpr int KalaCodeLength = 10;
inline constexpr int KalaDetailsLength = 100;
inline constexpr int BarCodeLength = 15;
inline constexpr int TaxCodeLength = 15;
inline constexpr int InfoLength = 150;

// The price of a price text ("25,000" -> 25000); nothing when the text has no digits or the price
// is beyond MaxKalaPrice.
std::optional<qint64> priceFromText(const QString &text);

// The item editor's captions for the kind chosen: goods or services.
struct KindLabels {
    QString name;
    QString code;
    QString group;
};
KindLabels kindLabels(bool goods);
// "کالا" / "خدمات" and "فعال" / "غیر فعال", as lists and grids show the two flags.
QString kindText(bool goods);
QString activeText(bool active);

// Persian yeh and kaf are typed in either their Arabic or their Persian form (and yeh sometimes as
// alef maksura); a name search finds an item whichever form it was saved with. The stored text is
// never changed: the forms are made alike in the comparison.
QString foldYehKaf(const QString &text);
// The LIKE pattern (with ESCAPE '\') of the picker's name search, bound as a parameter: "contains
// the typed text", in which every yeh or kaf stands for any one character and %, _ and \ typed by
// the user match themselves. Cheap, it narrows the rows before the exact comparison.
QString likeContainsPattern(const QString &typed);

} // namespace Catalogue

// Reads and writes the items. Every value travels as a bound parameter.
class KalaRepository {
public:
    // The items of one group (parameter: the group id), joined to their group and unit.
    static QString itemsOfGroupSql();
    // The picker's list: the items whose name contains the typed text (yeh and kaf in either form,
    // ASCII letters in either case), with their group name, ordered by group and name (equal names
    // by id) as the index IX_Kala_KalaGroupId_KalaName holds them, so the first rows come without
    // sorting every match; searchParams gives the statement's values for a typed text. The
    // statement calls the SQL function FoldContains, which searchSql() registers on the shared
    // connection when it does not know it yet.
    static QString searchSql();
    static QVariantList searchParams(const QString &typed);

    // The item, or nothing when no row has that id.
    static std::optional<KalaRecord> load(qint64 kalaId);
    // Writes the item in one statement. A new item gets the next key and both stamps; an existing
    // one a new EditInfo; a service's stock is emptied. Returns the item's id. Throws DatabaseError
    // when the row cannot be written (nothing is written then).
    static qint64 save(KalaRecord &record, bool isNew);
    // Deletes the item inside a transaction; throws DatabaseError (rolled back) when the database
    // refuses, e.g. for an item used on an invoice row.
    static void remove(qint64 kalaId);
    static int count();

    // Lookup lists of the item editor.
    static QList<LookupEntry> groups();
    static QList<LookupEntry> units();
    static QList<LookupEntry> taxKinds();
};

// Reads and writes the item groups.
class KalaGroupRepository {
public:
    static QString listSql();
    // Inserts a group under the next key with the name as typed; returns its id.
    static qint64 create(const QString &name);
    static void rename(qint64 kalaGroupId, const QString &name);
    // Deletes the group inside a transaction; throws DatabaseError when it still has items.
    static void remove(qint64 kalaGroupId);
    static QString name(qint64 kalaGroupId);
};
