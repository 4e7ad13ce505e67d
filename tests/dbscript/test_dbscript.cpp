// The database creation script: every table with its columns and keys, the delivered rows, the
// permission tree, the placeholders, and the constraints that refuse deleting rows still in use.
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/lib.h"
#include "support/testdb.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// These overloads sit in Qt's namespace so that googletest finds them by argument-dependent lookup
// and prints failed QString and QStringList comparisons as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }
QT_END_NAMESPACE

namespace {

// Returns the first column of the first row as an integer. A NULL or missing row gives 0. Callers
// also use it to read a single id value, not only COUNT results.
qint64 count(const QString &sql, const QVariantList &params = {})
{
    return TLib::ScalarQuery(sql, params).toLongLong();
}

// Collects the first column of every row as strings, in the order the query returns them.
QStringList column(const QString &sql, const QVariantList &params = {})
{
    QStringList out;
    QSqlQuery q = TLib::RunQuery(sql, params);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Column list of a table: "*" marks the primary key, "!" a column that may not be NULL.
struct TableShape {
    const char *table;
    const char *columns;
};

const TableShape kTables[] = {
    {"Setting", "*SettingId !SettingName SettingValue PartName BINARYVALUE"},
    {"Ostan", "*OstanId OstanName"},
    {"City", "*CityId CityName OstanId"},
    {"PersonGroup", "*PersonGroupId !PersonGroupName"},
    {"Vahed", "*VahedId VahedName"},
    {"KalaTaxType", "*KalaTaxTypeId KalaTaxTypeName"},
    {"FactorPrintType", "*FactorPrintTypeId FactorPrintTypeName"},
    {"MoadianType", "*MoadianTypeId MoadianTypeName"},
    {"SMSSamaneh", "*SMSSamanehId SMSSamanehName"},
    {"Person", "*!PersonId PersonGroupId !PersonFullName Address CityId CodePosti Mobile Phone Email "
               "NationalCode CodeEghtesadi SabtNo Active Cmnt Pic Sex RasmiOrNot"},
    {"KalaGroup", "*!KalaGroupId !KalaGroupName"},
    {"Kala", "*!KalaId !KalaGroupId !KalaName KalaCode KalaPrice KalaDetails Number BarCode TaxCode "
             "CreateInfo EditInfo !Active !KalaOrKhadamat VahedId KalaTaxTypeId"},
    {"Factor", "*!FactorId FactorTypeId FactorPrintTypeId FactorDate PersonId PersonFullName SabtNo "
               "CodeEghtesadi Address CityId CodePosty NationalCode Mobile Phone NaghdPay SumPrice Cmnt "
               "SumTakhfif SumTax RowNumber TotalPrice PayDate RelationNo Pay FactorNo InMoadian"},
    {"FactorDetails", "*!FactorDetailsId !FactorId Row KalaId KalaCode KalaName Number VahedId Price "
                      "Takhfif Tax SumPrice Details TotalPrice"},
    {"Moadian", "*!MoadianId !FactorId MoadianTypeId BillType BillSubject UniqueNo ReferenceUniqueNo "
                "SendDate Error ReferenceNumber Uid inno fac_unix"},
    {"SMSLine", "*SMSLine !SMSActive SMSUser !SMSPass !SMSDargah !gsm SMSSamanehId"},
    {"SMSSecurity", "*!UserId *!SMSLine !AllowSend"},
    {"SMSSend", "*SMSId PersonId !DateTime Date Time !Message !Mobile RefId !State PartName ObjectName "
                "ObjectId SMSLine RequestSendUser AllowSendUser Send SendYear SendMonth SendDay SendHour "
                "SendMinutes"},
    {"SMSAuto", "*!SMSAutoId !Name !Cmnt SMSLine !PartName !ObjectName !Message !Active"},
    {"SMSField", "*SMSFieldId !FieldName !FieldSql PartName ObjectName"},
    {"SMSSetting", "*SettingName SettingValue"},
    {"GroupUser", "*!GroupUserId !GroupName Comment"},
    {"Users", "*!UserId !UserName Password !GroupUserId !Name !Family Pic ShiftId PersonnelID"},
    {"Form", "*FormId !FormName FormCaption !Form ParentId Sort"},
    {"Action", "!FormId *ActionId !ActionName ActionCaption !Action ParentId Sort"},
    {"SecurityForm", "*SecurityFormId !FormId !GroupUserId !Security"},
    {"SecurityAction", "*SecurityActionId !ActionId !GroupUserId !Security"},
    {"Login", "*LoginID UserID Host IP LoginDate LoginTime SqlTime Valid"},
};

class DbScript : public ::testing::Test {
protected:
    // gtest builds and destroys the fixture around each test, so each test has its own
    // TestDatabase member.
    TestDatabase db;
};

TEST_F(DbScript, EveryTableHasItsColumnsKeysAndRequiredFlags)
{
    for (const TableShape &t : kTables) {
        SCOPED_TRACE(t.table);
        QStringList want, got;
        for (const QString &entry : QString::fromLatin1(t.columns).split(QLatin1Char(' '))) {
            QString name = entry;
            const bool key = name.startsWith(QLatin1Char('*'));
            name.remove(QLatin1Char('*'));
            const bool required = name.startsWith(QLatin1Char('!'));
            name.remove(QLatin1Char('!'));
            // "key" wins over "required", so a key's NOT NULL is not compared here; it is checked
            // separately in the loop below.
            want << name + (key ? QStringLiteral(" key") : required ? QStringLiteral(" required") : QString());
        }
        // The first pass only counts key columns. A column counts as a rowid key only when it is
        // the table's single key; the two-column SMSSecurity key therefore needs NOT NULL declared
        // on both columns.
        QSqlQuery q = TLib::RunQuery(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(t.table)));
        int keyColumns = 0;
        while (q.next())
            keyColumns += q.value(QStringLiteral("pk")).toInt() > 0;
        // The query is run again because QSqlQuery is read forward once.
        q = TLib::RunQuery(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(t.table)));
        while (q.next()) {
            const QString name = q.value(QStringLiteral("name")).toString();
            const bool key = q.value(QStringLiteral("pk")).toInt() > 0;
            const bool notNull = q.value(QStringLiteral("notnull")).toInt() == 1;
            if (key) {
                // A key never holds NULL: declared so, or a single INTEGER PRIMARY KEY.
                const bool rowidKey = keyColumns == 1 && q.value(QStringLiteral("type")).toString() == QLatin1String("INTEGER");
                EXPECT_TRUE(notNull || rowidKey) << qPrintable(name);
            }
            got << name + (key ? QStringLiteral(" key") : notNull ? QStringLiteral(" required") : QString());
        }
        // The lists are compared as std::string, so a failure shows the whole column list of that
        // table.
        EXPECT_EQ(got.join(QLatin1Char(',')).toStdString(), want.join(QLatin1Char(',')).toStdString());
    }
    // Nothing beyond the tables above (SQLite's own tables aside).
    const QStringList tables = column(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    // With every listed table matched above, an equal count means no extra table exists.
    EXPECT_EQ(tables.size(), int(std::size(kTables)));
}

TEST_F(DbScript, KeysAreUniqueAndIntegerKeysAreMadeWhenLeftOut)
{
    // A setting row inserted without its key gets the next one.
    const qint64 before = count(QStringLiteral("SELECT MAX(SettingId) FROM Setting"));
    // SettingId is left out, so SQLite assigns it; the test expects MAX + 1.
    TLib::ExecSql(QStringLiteral("INSERT INTO Setting (SettingName, SettingValue, PartName) VALUES (?, ?, 'All')"),
                  {QStringLiteral("CompanyLogo"), QString()});
    EXPECT_EQ(count(QStringLiteral("SELECT SettingId FROM Setting WHERE SettingName = 'CompanyLogo'")), before + 1);

    // Each insert must throw a DatabaseError of kind Constraint. SettingName 'TaxValue' clashes
    // although SettingId is the key. 'admin' clashes by UserName under a new UserId. SMSSamaneh
    // uses a text key. The last case repeats the SMSSecurity pair with a different AllowSend.
    const struct {
        const char *sql;
    } duplicates[] = {
        {"INSERT INTO Setting (SettingName) VALUES ('TaxValue')"},
        {"INSERT INTO Users (UserId, UserName, GroupUserId, Name, Family) VALUES (2, 'admin', 1, 'a', 'b')"},
        {"INSERT INTO Users (UserId, UserName, GroupUserId, Name, Family) VALUES (1, 'other', 1, 'a', 'b')"},
        {"INSERT INTO Ostan (OstanId, OstanName) VALUES (1, 'x')"},
        {"INSERT INTO SMSSamaneh (SMSSamanehId, SMSSamanehName) VALUES ('SMSMelli', 'x')"},
        {"INSERT INTO SMSSecurity (UserId, SMSLine, AllowSend) VALUES (1, 3000, 0)"},
    };
    // This must run before the loop, so the last duplicate has a row to clash with.
    TLib::ExecSql(QStringLiteral("INSERT INTO SMSSecurity (UserId, SMSLine, AllowSend) VALUES (1, 3000, 1)"));
    for (const auto &d : duplicates) {
        SCOPED_TRACE(d.sql);
        try {
            TLib::ExecSql(QString::fromLatin1(d.sql));
            // Reached only if ExecSql did not throw.
            ADD_FAILURE() << "duplicate accepted";
        } catch (const DatabaseError &e) {
            EXPECT_EQ(e.kind(), DatabaseError::Kind::Constraint);
        }
    }
}

TEST_F(DbScript, ProvincesAllHaveCitiesWrittenWithPersianLetters)
{
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Ostan")), 31);
    // Every one of the 31 provinces needs at least five cities.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Ostan o WHERE (SELECT COUNT(*) FROM City c "
                                   "WHERE c.OstanId = o.OstanId) < 5")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM City WHERE OstanId NOT IN (SELECT OstanId FROM Ostan)")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Ostan WHERE OstanName = ?"), {QStringLiteral("تهران")}), 1);
    // Arabic yeh (U+064A) and kaf (U+0643) never appear in place names.
    const QString arabic = QStringLiteral("%") + QChar(0x064A) + QStringLiteral("%");
    const QString arabicKaf = QStringLiteral("%") + QChar(0x0643) + QStringLiteral("%");
    // The four LIKE counts are added into one value, so a single comparison with 0 covers both
    // tables and both letters.
    EXPECT_EQ(count(QStringLiteral("SELECT (SELECT COUNT(*) FROM Ostan WHERE OstanName LIKE ? OR OstanName LIKE ?)"
                                   " + (SELECT COUNT(*) FROM City WHERE CityName LIKE ? OR CityName LIKE ?)"),
                    {arabic, arabicKaf, arabic, arabicKaf}),
              0);
}

TEST_F(DbScript, FixedLookupsCarryTheirValues)
{
    // Id and name are joined with '=' so that one string checks their pairing. ORDER BY 1 sorts
    // that text, which matches numeric order only while ids have one digit, as here with 1 to 4.
    const struct {
        const char *sql;
        QStringList rows;
    } cases[] = {
        {"SELECT PersonGroupId || '=' || PersonGroupName FROM PersonGroup ORDER BY 1",
         {QStringLiteral("1=حقیقی"), QStringLiteral("2=حقوقی")}},
        {"SELECT FactorPrintTypeId || '=' || FactorPrintTypeName FROM FactorPrintType ORDER BY 1",
         {QStringLiteral("1=رسمی"), QStringLiteral("2=غیر رسمی")}},
        {"SELECT MoadianTypeId || '=' || MoadianTypeName FROM MoadianType ORDER BY 1",
         {QStringLiteral("1=ارسال نشده"), QStringLiteral("2=ارسال شده"), QStringLiteral("3=خطا"),
          QStringLiteral("4=تایید شده")}},
        {"SELECT SMSSamanehId FROM SMSSamaneh WHERE SMSSamanehName <> '' ORDER BY 1",
         {QStringLiteral("ArdinData"), QStringLiteral("PishgamRayan"), QStringLiteral("SMSHooshmand"),
          QStringLiteral("SMSMelli")}},
        {"SELECT SettingName FROM SMSSetting ORDER BY 1",
         {QStringLiteral("BirthdayActive"), QStringLiteral("BirthdaySMSLine"), QStringLiteral("BirthdayText")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(column(QString::fromLatin1(c.sql)), c.rows) << c.sql;
    // Checks only that these six units exist, so further units are allowed.
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM Vahed WHERE VahedName IN ('عدد', 'کیلوگرم', 'متر', 'لیتر', 'بسته', 'کارتن')")), 6);
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM KalaTaxType")), 1);
}

TEST_F(DbScript, EverySettingRowIsDelivered)
{
    const QStringList names = {
        "cFullName", "cPersonGroup", "cNationalCode", "cSabtNo", "cCodeEghtesadi", "cMobile", "cPhone",
        "CartNo", "cAddress", "cCodePosti", "cOstan", "cCity", "TaxValue", "ShenaseYekta", "PrivateKey",
        "ShowGetBackupDialog", "DBVersion", "TaxSystemUrl", "SMSMelliUrl", "SMSHooshmandUrl",
        "PishgamRayanUrl", "UpdateUrl", "InternetCheckUrl", "OwnerShortName", "SMSHooshmandSiteUrl",
        "SMSMelliSiteUrl"};
    QStringList sorted = names;
    sorted.sort();
    // QStringList::sort is case-sensitive by code point, like COLLATE BINARY, so both orders
    // agree. For example, "CartNo" and "DBVersion" come before "cAddress".
    EXPECT_EQ(column(QStringLiteral("SELECT SettingName FROM Setting ORDER BY SettingName COLLATE BINARY")), sorted);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Setting WHERE SettingName = 'CompanyLogo'")), 0);

    const struct {
        const char *name;
        QString value;
    } values[] = {
        {"TaxValue", QStringLiteral("10")},
        {"ShowGetBackupDialog", QStringLiteral("1")},
        {"OwnerShortName", QStringLiteral("Zarovind")},
        {"cFullName", QString()},
        {"PrivateKey", QString()},
    };
    // An expected QString() also equals an empty string, so a NULL value and '' both pass.
    for (const auto &v : values)
        EXPECT_EQ(TLib::ScalarQuery(QStringLiteral("SELECT SettingValue FROM Setting WHERE SettingName = ?"),
                                    {QString::fromLatin1(v.name)})
                      .toString(),
                  v.value)
            << v.name;
    // Outside servers are reached over the addresses in these rows; the version check stays off
    // until an installation names its update server.
    EXPECT_EQ(TLib::ScalarQuery(QStringLiteral("SELECT SettingValue FROM Setting WHERE SettingName = 'UpdateUrl'")),
              QString());
    // Only the "http" prefix is checked, not the whole address.
    for (const char *url : {"TaxSystemUrl", "SMSMelliUrl", "SMSHooshmandUrl", "PishgamRayanUrl"})
        EXPECT_TRUE(TLib::ScalarQuery(QStringLiteral("SELECT SettingValue FROM Setting WHERE SettingName = ?"),
                                      {QString::fromLatin1(url)})
                        .toString()
                        .startsWith(QLatin1String("http")))
            << url;
}

TEST_F(DbScript, AutomaticTemplatesUseOnlyPlaceholdersOfTheirObject)
{
    EXPECT_EQ(column(QStringLiteral("SELECT Name FROM SMSAuto ORDER BY SMSAutoId")),
              QStringList({"PersonNew", "PersonEdit", "FactorNew", "FactorEdit", "FactorPaid"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SMSAuto WHERE Active <> 0")), 0);

    // captured(0) includes the braces, so FieldName is stored with them, as in "{...}" lookups
    // below.
    const QRegularExpression placeholder(QStringLiteral("\\{[^}]*\\}"));
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT Name, PartName, ObjectName, Message FROM SMSAuto"));
    while (q.next()) {
        const QString name = q.value(0).toString();
        const QString object = q.value(2).toString();
        EXPECT_TRUE(object == QLatin1String("Person") || object == QLatin1String("Factor")) << qPrintable(name);
        const QString message = q.value(3).toString();
        auto it = placeholder.globalMatch(message);
        EXPECT_TRUE(it.hasNext()) << qPrintable(name);
        while (it.hasNext()) {
            const QString field = it.next().captured(0);
            // Exactly one SMSField row must fit: a general field (PartName 'All', ObjectName
            // 'Person') or one for the template's own PartName and ObjectName. A field defined
            // both ways counts 2 and fails.
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SMSField WHERE FieldName = ? AND "
                                           "((PartName = 'All' AND ObjectName = 'Person') OR "
                                           "(PartName = ? AND ObjectName = ?))"),
                            {field, q.value(1), object}),
                      1)
                << qPrintable(name + QLatin1Char(' ') + field);
        }
    }
}

TEST_F(DbScript, EveryPlaceholderQueryGivesItsValue)
{
    // Person 7 and invoice 12, which names person 7, give every field query a row to find.
    TLib::ExecSql(QStringLiteral("INSERT INTO Person (PersonId, PersonGroupId, PersonFullName, Mobile, Sex) "
                                 "VALUES (7, 1, ?, '09121234567', 1)"),
                  {QStringLiteral("رضا احمدی")});
    TLib::ExecSql(QStringLiteral("INSERT INTO Factor (FactorId, FactorTypeId, FactorPrintTypeId, FactorDate, "
                                 "PersonId, FactorNo, TotalPrice) VALUES (12, 1, 1, '1403/01/05', 7, 3, 1250000)"));
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT FieldName, FieldSql, ObjectName FROM SMSField"));
    int fields = 0;
    while (q.next()) {
        ++fields;
        const QString name = q.value(0).toString();
        QString sql = q.value(1).toString();
        // '@' in FieldSql stands for the object's id: Person fields get 7, and every other object
        // gets 12.
        sql.replace(QLatin1Char('@'), q.value(2).toString() == QLatin1String("Person") ? QStringLiteral("7")
                                                                                      : QStringLiteral("12"));
        QSqlQuery value = TLib::RunQuery(sql);
        // ASSERT stops at the first field query that yields no row.
        ASSERT_TRUE(value.next()) << qPrintable(name);
    }
    EXPECT_GE(fields, 8);
    // Looks up a field's SQL by its braced name, fills in the id and returns the first value.
    const auto fieldValue = [](const QString &name, const QString &id) {
        QString sql = TLib::ScalarQuery(QStringLiteral("SELECT FieldSql FROM SMSField WHERE FieldName = ?"), {name})
                          .toString();
        return TLib::ScalarQuery(sql.replace(QLatin1Char('@'), id));
    };
    EXPECT_EQ(fieldValue(QStringLiteral("{مبلغ فاکتور}"), QStringLiteral("12")).toLongLong(), 1250000);
    // FactorNo 3 comes back and is compared as the string "3".
    EXPECT_EQ(fieldValue(QStringLiteral("{شماره فاکتور}"), QStringLiteral("12")).toString(), QStringLiteral("3"));
    EXPECT_EQ(fieldValue(QStringLiteral("{نام مشتری}"), QStringLiteral("7")).toString(), QStringLiteral("رضا احمدی"));
}

TEST_F(DbScript, PermissionTreeIsWellFormed)
{
    // count() returns the first value, so this checks that MainForm at the root has FormId 1, not
    // how many rows there are.
    EXPECT_EQ(count(QStringLiteral("SELECT FormId FROM Form WHERE FormName = 'MainForm' AND ParentId = 0")), 1);
    // Screen names are unique, command names unique within their screen, and none is empty.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT FormName) FROM Form")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT FormId, ActionName FROM Action "
                                   "GROUP BY FormId, ActionName HAVING COUNT(*) > 1)")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Action WHERE IFNULL(ActionName, '') = '' "
                                   "OR IFNULL(ActionCaption, '') = ''")),
              0);
    // Every parent exists, and every command belongs to a screen.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Form WHERE ParentId <> 0 AND ParentId NOT IN (SELECT FormId FROM Form)")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Action WHERE FormId NOT IN (SELECT FormId FROM Form)")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Action WHERE ParentId <> 0 AND ParentId NOT IN (SELECT ActionId FROM Action)")), 0);

    // The main window's rows are exactly its guarded commands.
    QStringList mainActions = column(QStringLiteral(
        "SELECT a.ActionName FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'MainForm' ORDER BY a.Sort"));
    // The order follows Action.Sort.
    EXPECT_EQ(mainActions, QStringList({"aFactorNew", "aFactorOutList", "aPersonNew", "aPersonList", "aKalaGroup",
                                        "aKalaList", "aMoadianList", "aSMSLine", "aSMSTemplate", "aSMSSend",
                                        "aSMSTest", "aSMSSamaneh", "Users", "BackUp", "aSetting"}));

    // Screens named by the program, each with its commands where it has any.
    const struct {
        const char *form;
        const char *actions;
    } screens[] = {
        {"SMSSendForm", "aFilter aAllow aAllowGroup aDelete aDuplicateNumberDelete aCustomSelect aSelectAll2 "
                        "aUnSelect2 aShowSMS2 aExport2 aCHeckState aResend aSelectAll1 aUnSelect1 aShowSMS1 "
                        "aExport1 aReturn"},
        {"SMSLineForm", "aLineNew aLineEdit aLineDelete aSecurityNew aSecurityEdit aSecurityDelete aReturn"},
        {"SMSLineEditForm", "aSave aCheckInternet aCheckWebService aCheckMojody aReturn"},
        {"SMSSecurityForm", "aSave aReturn"},
        {"SMSAutoForm", "aStateChange aSMSText aLineChange aReturn"},
        {"SMSMessageForm", "aRequestSend aAccept aReturn"},
        {"SMSLineSelectForm", "aCheckInternet aSelect aReturn"},
        {"smsTestForm", "aCheckInternet aSend aReturn"},
        {"smsShowForm", "aReturn"},
        {"SamanehForm", "aHooshmandSite aBartarSite aReturn"},
        {"SecurityMenuForm", "aUserList aUserGroupList aUserPermission aReturn"},
        {"UserForm", "aNew aEdit aDelete aReturn"},
        {"UserEditForm", "aLoad aClear aSave aReturn"},
        {"GroupUserForm", "aNew aEdit aDelete aReturn"},
        {"GroupUserEditForm", "aSave aReturn"},
        {"PasswordForm", "aSave aReturn"},
        {"PermissionForm", "aReturn"},
        {"FactorOutEditForm", nullptr},
        {"FactorOutListForm", nullptr},
        {"PersonListForm", nullptr},
        {"PersonEditForm", nullptr},
        {"PersonSearchForm", nullptr},
        {"KalaListForm", nullptr},
        {"KalaEditForm", nullptr},
        {"KalaGroupForm", nullptr},
        {"KalaSearchForm", nullptr},
        {"MoadianListForm", nullptr},
        {"BackUpRestoreForm", nullptr},
        {"SettingForm", nullptr},
    };
    for (const auto &s : screens) {
        const QString form = QString::fromLatin1(s.form);
        // Form = 1 must be set on each named screen; ASSERT stops the test at the first screen
        // that is missing.
        ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Form WHERE FormName = ? AND Form = 1"), {form}), 1) << s.form;
        const QStringList actions = column(QStringLiteral("SELECT a.ActionName FROM Action a JOIN Form f ON "
                                                          "f.FormId = a.FormId WHERE f.FormName = ? ORDER BY a.Sort"),
                                           {form});
        // Listed commands must match exactly and in Sort order. A screen given nullptr only needs
        // an aReturn command.
        if (s.actions)
            EXPECT_EQ(actions.join(QLatin1Char(' ')), QString::fromLatin1(s.actions)) << s.form;
        else
            EXPECT_TRUE(actions.contains(QLatin1String("aReturn"))) << s.form;
    }
}

TEST_F(DbScript, AdministratorsMayDoEverythingAndNobodyLoggedOutMayRunAMainCommand)
{
    // Compared as strings because column() converts every value with toString.
    EXPECT_EQ(column(QStringLiteral("SELECT GroupUserId FROM GroupUser ORDER BY 1")), QStringList({"0", "1"}));
    QSqlQuery admin = TLib::RunQuery(QStringLiteral("SELECT UserName, GroupUserId, Name, Family, Password FROM Users"));
    ASSERT_TRUE(admin.next());
    EXPECT_EQ(admin.value(0).toString(), QStringLiteral("admin"));
    EXPECT_EQ(admin.value(1).toInt(), 1);
    EXPECT_EQ(admin.value(2).toString(), QStringLiteral("مدیر"));
    EXPECT_EQ(admin.value(3).toString(), QStringLiteral("سیستم"));
    EXPECT_TRUE(admin.value(4).isNull());
    // Exactly one user row is delivered.
    EXPECT_FALSE(admin.next());

    // Group 1 needs an allowing row for every screen and every command.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Form f WHERE NOT EXISTS (SELECT 1 FROM SecurityForm s "
                                   "WHERE s.FormId = f.FormId AND s.GroupUserId = 1 AND s.Security = 1)")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Action a WHERE NOT EXISTS (SELECT 1 FROM SecurityAction s "
                                   "WHERE s.ActionId = a.ActionId AND s.GroupUserId = 1 AND s.Security = 1)")),
              0);
    // Group 0 needs an explicit denying row for each main-window command; the next two checks
    // forbid any allowing row or any screen row for it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Action a JOIN Form f ON f.FormId = a.FormId "
                                   "WHERE f.FormName = 'MainForm' AND NOT EXISTS (SELECT 1 FROM SecurityAction s "
                                   "WHERE s.ActionId = a.ActionId AND s.GroupUserId = 0 AND s.Security = 0)")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SecurityAction WHERE GroupUserId = 0 AND Security <> 0")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SecurityForm WHERE GroupUserId = 0")), 0);
    // Keys of the permission rows are unique per group and screen or command.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM SecurityAction GROUP BY ActionId, GroupUserId HAVING COUNT(*) > 1)")), 0);
}

// Rows still in use cannot be deleted; the refusal carries the foreign-key text the screens turn
// into "delete ... first" messages.
TEST_F(DbScript, DeletingRowsStillInUseIsRefused)
{
    // Invoice 1 has a row using item 1; invoice 2 has only a tax-system row; user 5 belongs to
    // group 5.
    const char *setup[] = {
        "INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (1, 'g')",
        "INSERT INTO Kala (KalaId, KalaGroupId, KalaName, Active, KalaOrKhadamat) VALUES (1, 1, 'k', 1, 1)",
        "INSERT INTO Person (PersonId, PersonFullName) VALUES (1, 'p')",
        "INSERT INTO Factor (FactorId, FactorTypeId, PersonId) VALUES (1, 1, 1)",
        "INSERT INTO FactorDetails (FactorDetailsId, FactorId, Row, KalaId) VALUES (1, 1, 1, 1)",
        "INSERT INTO Factor (FactorId, FactorTypeId, PersonId) VALUES (2, 1, 1)",
        "INSERT INTO Moadian (MoadianId, FactorId, MoadianTypeId) VALUES (1, 2, 1)",
        "INSERT INTO GroupUser (GroupUserId, GroupName) VALUES (5, 'x')",
        "INSERT INTO Users (UserId, UserName, GroupUserId, Name, Family) VALUES (5, 'u', 5, 'n', 'f')",
    };
    for (const char *s : setup)
        TLib::ExecSql(QString::fromLatin1(s));

    // Invoice 2 is the one tried, since invoice 1, with only item rows, is deleted with them in
    // the next test.
    const char *refused[] = {
        "DELETE FROM Kala WHERE KalaId = 1",             // on an invoice row
        "DELETE FROM KalaGroup WHERE KalaGroupId = 1",   // holds an item
        "DELETE FROM Person WHERE PersonId = 1",         // named on invoices
        "DELETE FROM Factor WHERE FactorId = 2",         // in the tax-system queue
        "DELETE FROM GroupUser WHERE GroupUserId = 5",   // has a user
        "DELETE FROM GroupUser WHERE GroupUserId = 1",   // the administrator's group
    };
    for (const char *s : refused) {
        SCOPED_TRACE(s);
        try {
            TLib::ExecSql(QString::fromLatin1(s));
            ADD_FAILURE() << "delete accepted";
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(e.text().contains(QLatin1String("FOREIGN KEY constraint failed"))) << e.what();
            EXPECT_EQ(e.kind(), DatabaseError::Kind::Constraint);
        }
    }
    // The refused deletes left the item in place.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Kala")), 1);
}

TEST_F(DbScript, EverydayChangesAreNotBlocked)
{
    // A new invoice is written before a customer is chosen, with 0 or NULL for "none", and its rows
    // may name no item yet.
    TLib::ExecSql(QStringLiteral("INSERT INTO Factor (FactorId, FactorTypeId, NaghdPay) VALUES (1, 1, 1)"));
    TLib::ExecSql(QStringLiteral("INSERT INTO Factor (FactorId, FactorTypeId, PersonId) VALUES (2, 1, 0)"));
    // KalaId 0 names no item and must still be accepted.
    TLib::ExecSql(QStringLiteral("INSERT INTO FactorDetails (FactorDetailsId, FactorId, Row, KalaId) VALUES (1, 1, 1, 0)"));
    TLib::ExecSql(QStringLiteral("INSERT INTO FactorDetails (FactorDetailsId, FactorId, Row, KalaId) VALUES (2, 1, 2, 0)"));
    // Invoice rows are deleted one by one, and an invoice goes with its rows.
    TLib::ExecSql(QStringLiteral("DELETE FROM FactorDetails WHERE FactorDetailsId = 2"));
    // Deleting invoice 1 also removes its remaining row 1, which is why the count is 0.
    TLib::ExecSql(QStringLiteral("DELETE FROM Factor WHERE FactorId = 1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FactorDetails")), 0);
    // Unused customers, items and groups go; a deleted line keeps its permission rows.
    TLib::ExecSql(QStringLiteral("INSERT INTO Person (PersonId, PersonFullName) VALUES (3, 'p')"));
    TLib::ExecSql(QStringLiteral("DELETE FROM Person WHERE PersonId = 3"));
    TLib::ExecSql(QStringLiteral("INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (1, 'g')"));
    TLib::ExecSql(QStringLiteral("INSERT INTO Kala (KalaId, KalaGroupId, KalaName, Active, KalaOrKhadamat) VALUES (1, 1, 'k', 1, 0)"));
    TLib::ExecSql(QStringLiteral("DELETE FROM Kala WHERE KalaId = 1"));
    TLib::ExecSql(QStringLiteral("DELETE FROM KalaGroup WHERE KalaGroupId = 1"));
    TLib::ExecSql(QStringLiteral("INSERT INTO SMSLine (SMSLine, SMSActive, SMSUser, SMSPass, SMSDargah, gsm, SMSSamanehId) "
                                 "VALUES (3000, 1, 'u', 'p', '1000', 0, 'SMSMelli')"));
    TLib::ExecSql(QStringLiteral("INSERT INTO SMSSecurity (UserId, SMSLine, AllowSend) VALUES (1, 3000, 1)"));
    TLib::ExecSql(QStringLiteral("DELETE FROM SMSLine WHERE SMSLine = 3000"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SMSSecurity")), 1);
    // A message request for no customer.
    TLib::ExecSql(QStringLiteral("INSERT INTO SMSSend (SMSId, PersonId, DateTime, Message, Mobile, State, SMSLine, Send) "
                                 "VALUES (1, 0, '2024/1/1 10:00:00', 'm', '09120000000', 's', 0, 0)"));
    // A group that changes its key keeps its users and permissions; deleting an empty group
    // removes its permission rows.
    TLib::ExecSql(QStringLiteral("UPDATE GroupUser SET GroupUserId = 7 WHERE GroupUserId = 1"));
    EXPECT_EQ(count(QStringLiteral("SELECT GroupUserId FROM Users WHERE UserId = 1")), 7);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM SecurityAction WHERE GroupUserId = 7")), 0);
    TLib::ExecSql(QStringLiteral("INSERT INTO GroupUser (GroupUserId, GroupName) VALUES (8, 'g')"));
    TLib::ExecSql(QStringLiteral("INSERT INTO SecurityForm (SecurityFormId, FormId, GroupUserId, Security) VALUES (500, 1, 8, 0)"));
    // Deleting group 8 must also remove its SecurityForm row 500.
    TLib::ExecSql(QStringLiteral("DELETE FROM GroupUser WHERE GroupUserId = 8"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SecurityForm WHERE GroupUserId = 8")), 0);
}

// The update script is run on its own file database with a separate named connection, not on the
// fixture database.
TEST(UpdateDatabaseScript, MakesTheUpdateTable)
{
    QTemporaryDir dir;
    QFile script(QStringLiteral(":/sql/update_db.sql"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QString name = QStringLiteral("UpdateDbTest");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dir.filePath(QStringLiteral("DB.sqlite")));
        ASSERT_TRUE(db.open());
        Db::runScript(db, QString::fromUtf8(script.readAll()));
        QSqlQuery q(db);
        // 'Update' is quoted because UPDATE is an SQL keyword; SQLite accepts the quoted string as
        // a table name.
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA table_info('Update')")));
        QStringList cols;
        while (q.next())
            cols << q.value(1).toString();
        EXPECT_EQ(cols, QStringList({"id", "DBVer", "AppVer", "Date", "SqlText", "Comment"}));
        // DBVer 2.5 lets the following query check that DBVer > 2 compares as a number.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO 'Update' (DBVer, AppVer, SqlText) VALUES (2.5, '1.0', 'x')")));
        ASSERT_TRUE(q.exec(QStringLiteral("Select * From 'Update' where DBVer>2")));
        EXPECT_TRUE(q.next());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace
