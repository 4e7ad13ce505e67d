// Cutting scripts into statements and running them with their change counts.
#include "core/mendora/sqlscript.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/lib.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace {

// One split case: a name for the test, the script, and the statements split must return, in order.
struct SplitCase {
    const char *name;
    const char *script;
    QStringList statements;
};

const SplitCase kSplitCases[] = {
    {"GO alone on its line", "CREATE TABLE t (a)\nGO\nINSERT INTO t VALUES (1)",
     {"CREATE TABLE t (a)", "INSERT INTO t VALUES (1)"}},
    {"GO in any case, with blanks and CR LF", "SELECT 1\r\n  go \r\nSELECT 2\r\nGo\r\nSELECT 3",
     {"SELECT 1", "SELECT 2", "SELECT 3"}},
    {"words holding go stay whole", "SELECT Category, Good FROM Gorgan WHERE x = 'GO'",
     {"SELECT Category, Good FROM Gorgan WHERE x = 'GO'"}},
    {"e-mail address", "UPDATE Person SET Email='info@gogo.ir' WHERE PersonId = 1",
     {"UPDATE Person SET Email='info@gogo.ir' WHERE PersonId = 1"}},
    {"GO line inside a quoted text", "INSERT INTO t VALUES ('a\nGO\nb')", {"INSERT INTO t VALUES ('a\nGO\nb')"}},
    {"tilde cuts outside quotes", "SELECT 1~SELECT 2", {"SELECT 1", "SELECT 2"}},
    {"tilde inside quotes", "SELECT 'a~b', \"c~d\"", {"SELECT 'a~b', \"c~d\""}},
    {"doubled quote inside a text", "SELECT 'it''s ~ fine'~SELECT 2", {"SELECT 'it''s ~ fine'", "SELECT 2"}},
    {"comment ends at its line", "-- the customer's name\nSELECT 1\nGO\nSELECT 2",
     {"-- the customer's name\nSELECT 1", "SELECT 2"}},
    {"block comment", "/* ~ GO ' */ SELECT 1", {"/* ~ GO ' */ SELECT 1"}},
    {"empty items and comment-only items dropped", "~ ~\nGO\n-- nothing here\nGO\n  SELECT 1  ~", {"SELECT 1"}},
    {"several statements in one item", "SELECT 1; SELECT 2;", {"SELECT 1; SELECT 2;"}},
    {"empty script", "", {}},
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, CutsWhereItShould)
{
    EXPECT_EQ(SqlScript::split(QString::fromUtf8(GetParam().script)), GetParam().statements);
}

// Test names may hold only letters, digits and underscores, so every other character of the case
// name becomes _, e.g. GO alone on its line becomes GO_alone_on_its_line.
INSTANTIATE_TEST_SUITE_P(Scripts, SplitTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto &info) {
                             std::string n = info.param.name;
                             for (char &c : n)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

TEST(SqlScriptRun, CountsTheRowsEachStatementChanged)
{
    TestDatabase db;
    QList<qint64> counts;
    const QString script = QStringLiteral(
        "INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (1, 'a'), (2, 'b'), (3, 'c')\n"
        "GO\n"
        "-- a comment line between statements\n"
        "UPDATE KalaGroup SET KalaGroupName = 'x' WHERE KalaGroupId > 1; SELECT * FROM KalaGroup\n"
        "GO\n"
        "CREATE TABLE Scratch (a)\n"
        "GO\n"
        "DELETE FROM KalaGroup WHERE KalaGroupId = 99");
    // Each split part is run on its own, and the callback gets one count per statement, even when
    // a part holds two.
    for (const QString &s : SqlScript::split(script))
        SqlScript::run(Db::connection(), s, [&](qint64 n) { counts << n; });
    // 3 for the INSERT and 2 for the UPDATE of ids 2 and 3; the SELECT, the CREATE and the DELETE
    // of a missing id each report 0.
    EXPECT_EQ(counts, (QList<qint64>{3, 2, 0, 0, 0}));
}

TEST(SqlScriptRun, FailingStatementStopsAndEarlierOnesStay)
{
    TestDatabase db;
    const QStringList parts = SqlScript::split(QStringLiteral(
        "INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (1, 'a')\nGO\nINSERT INTO NoSuchTable VALUES (1)"));
    ASSERT_EQ(parts.size(), 2);
    // run can be called without a callback.
    SqlScript::run(Db::connection(), parts[0]);
    try {
        // run throws a DatabaseError whose text names the missing table, and the row inserted by
        // the first part stays.
        SqlScript::run(Db::connection(), parts[1]);
        FAIL() << "expected an error";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("NoSuchTable"))) << e.text().toStdString();
    }
    EXPECT_EQ(TLib::ScalarQuery(QStringLiteral("SELECT COUNT(*) FROM KalaGroup")).toInt(), 1);
}

} // namespace
