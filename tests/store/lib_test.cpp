// Statements, keys, the who/when stamp and the error recorder against a real database.
#include "core/store/database.h"
#include "core/store/lib.h"
#include "core/store/passwordhash.h"
#include "core/store/session.h"
#include "core/store/settings.h"
#include "support/fixedclock.h"
#include "support/scriptedui.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own database, a scripted UI that records the messages shown, and a clock
// frozen at 14:05:09, so stamps and log lines can be compared as exact text.
struct LibTest : ::testing::Test {
    TestDatabase db;
    ScriptedUi ui;
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(14, 5, 9))};
};

TEST_F(LibTest, NewMaxKeyStartsAtOneAndFollowsTheLargestKey)
{
    // With no rows the key starts at 1. After a row with key 41 it is the largest key plus one, so
    // 42, even though keys 1 to 40 are unused.
    EXPECT_EQ(TLib::NewMaxKey("KalaGroupId", "KalaGroup"), 1);
    TLib::ExecSql("INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (?, ?)", {41, "گروه"});
    EXPECT_EQ(TLib::NewMaxKey("KalaGroupId", "KalaGroup"), 42);
    // Deleting the largest key frees it again.
    TLib::ExecSql("INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (?, ?)", {42, "دوم"});
    TLib::ExecSql("DELETE FROM KalaGroup WHERE KalaGroupId = ?", {42});
    EXPECT_EQ(TLib::NewMaxKey("KalaGroupId", "KalaGroup"), 42);
}

TEST_F(LibTest, InvoiceNumbersCountPerPrintKind)
{
    TLib::ExecSql("INSERT INTO Factor (FactorId, FactorTypeId, FactorPrintTypeId, FactorNo) VALUES (1, 1, 1, 7)");
    // The where clause and its bound values narrow the maximum. Print kind 1 holds number 7 and
    // gets 8, while print kind 2 has no rows and starts at 1.
    EXPECT_EQ(TLib::NewMaxKey("FactorNo", "Factor", "FactorPrintTypeId = ?", {1}), 8);
    EXPECT_EQ(TLib::NewMaxKey("FactorNo", "Factor", "FactorPrintTypeId = ?", {2}), 1);
}

TEST_F(LibTest, CheckExistValueBindsTheValue)
{
    TLib::ExecSql("INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (?, ?)", {1, "O'Neil's"});
    EXPECT_TRUE(TLib::CheckExistValue("KalaGroupName", "KalaGroup", "O'Neil's"));
    // The lookup binds its value, so a text made of quotes and OR matches only a row holding
    // exactly that text, and none does.
    EXPECT_FALSE(TLib::CheckExistValue("KalaGroupName", "KalaGroup", "x' OR '1'='1"));
    // ExecSql reports success as the text True, not as a bool or a row count.
    EXPECT_EQ(TLib::ExecSql("UPDATE KalaGroup SET KalaGroupName = ? WHERE KalaGroupId = 1", {"a'b"}), "True");
    EXPECT_TRUE(TLib::CheckExistValue("KalaGroupName", "KalaGroup", "a'b"));
}

TEST_F(LibTest, FailingStatementsRaiseDatabaseErrors)
{
    // Failures are thrown, not returned: a missing table in ExecSql and a missing column in
    // RunQuery both surface as DatabaseError.
    EXPECT_THROW(TLib::ExecSql("UPDATE NoSuchTable SET x = 1"), DatabaseError);
    EXPECT_THROW(TLib::RunQuery("SELECT NoSuchColumn FROM Setting"), DatabaseError);
}

TEST_F(LibTest, UserInfoStamp)
{
    db.loginAdmin();
    // The stamp needs a logged-in user, here user 1. Its fields are joined by " | ": display name,
    // login name, UserId with its number, TESTPC, then the date and the frozen time.
    EXPECT_EQ(TLib::UserInfo(), "مدیر سیستم | admin | UserId:1 | TESTPC | 1405/09/22 | 14:05:09");
}

TEST_F(LibTest, SettingsUpdateOnlyExistingRows)
{
    // setValue only writes to a setting row that already exists; TaxValue is present in the test
    // database, so the new value reads back.
    SettingStore::setValue("TaxValue", "9");
    EXPECT_EQ(SettingStore::value("TaxValue"), "9");
    SettingStore::setValue("NoSuchSetting", "1"); // changes nothing, reports nothing
    // Since no row was made, value returns the default passed as its second argument.
    EXPECT_EQ(SettingStore::value("NoSuchSetting", "none"), "none");
}

// One recorder case: a label for failure messages, a callable that must throw, and the text
// ErrorRecorder must return for it.
struct RecorderCase {
    const char *name;
    std::function<void()> raise;
    QString userText;
};

TEST_F(LibTest, ErrorRecorderTextsAndLogLines)
{
    // ErrorRecorder appends to Error.log in the current directory, so the test moves into a fresh
    // temporary directory to read back only its own lines.
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // One group with one product referring to it, so inserting group 1 again breaks uniqueness and
    // deleting it breaks the foreign key.
    TLib::ExecSql("INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (1, 'g')");
    TLib::ExecSql("INSERT INTO Kala (KalaId, KalaGroupId, KalaName, Active, KalaOrKhadamat) VALUES (1, 1, 'k', 1, 1)");
    // The first three cases get real database errors. The last two throw directly: one has a
    // duplicate-key message in capitals, and one has a class name that is not a database error.
    const std::vector<RecorderCase> cases = {
        {"unique", [] { TLib::ExecSql("INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (1, 'x')"); },
         "گروه وارد شده تکراری است."},
        {"foreign key", [] { TLib::ExecSql("DELETE FROM KalaGroup WHERE KalaGroupId = 1"); },
         "جهت حذف ابتدا باید گروه را حذف کنید."},
        {"other database error", [] { TLib::ExecSql("SELECT * FROM Nothing"); }, "ذخیره اطلاعات امکان پذیر نیست."},
        {"duplicate key in capitals", [] { throw DatabaseError("Violation of PRIMARY KEY: DUPLICATE KEY"); },
         "گروه وارد شده تکراری است."},
        {"not a database error", [] { throw AppError("boom", "EConvertError"); },
         "امكان ذخيره درست اطلاعات وجود ندارد."},
    };
    for (const auto &c : cases) {
        try {
            c.raise();
            ADD_FAILURE() << c.name << " did not fail";
        } catch (const std::exception &e) {
            // The last argument, the group word, appears inside both refusal texts; the generic
            // texts leave it out.
            EXPECT_EQ(TLib::ErrorRecorder(e, "KalaListForm", "لیست کالا", "گروه"), c.userText) << c.name;
            // A duplicate or a row in use is said in Persian; other errors show their own text.
            const bool refusal = QString(c.name) == "unique" || QString(c.name) == "foreign key"
                                 || QString(c.name) == "duplicate key in capitals";
            // errorText is the exception's own text, shown unchanged for anything that is not a
            // recognised refusal.
            EXPECT_EQ(ui.lastText(), refusal ? c.userText : errorText(e)) << c.name;
        }
    }
    // Called with no form details, the recorder shows a fixed prefix, a newline and the message.
    TLib::ErrorRecorder(AppError("lost", "EAccessViolation"));
    EXPECT_EQ(ui.lastText(), "خطا رخ داد :\nlost");

    QFile log(QDir(dir.path()).filePath("Error.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    // Six lines: one for each of the five cases plus the bare call, so each call writes exactly
    // one line.
    ASSERT_EQ(lines.size(), 6);
    // Each log line holds class---message, then form and caption after slashes, then the time
    // directly followed by the date.
    EXPECT_EQ(lines[4], "EConvertError---boom/KalaListForm/لیست کالا/14:05:091405/09/22");
    // Without form details, both slash-separated fields are left out.
    EXPECT_EQ(lines[5], "EAccessViolation---lost/14:05:091405/09/22");
    // A real database failure is logged under EDatabaseError followed by the driver's own message.
    EXPECT_TRUE(lines[0].startsWith("EDatabaseError---UNIQUE constraint failed")) << lines[0].toStdString();
    QDir::setCurrent(old);
}

TEST(PasswordHashTest, SaltedHashesVerify)
{
    // Passwords with quotes and Persian letters hash like any text; because a and b differ, verify
    // must use the salt kept inside the hash.
    const QString a = PasswordHash::make("رمز'1");
    const QString b = PasswordHash::make("رمز'1");
    EXPECT_NE(a, b); // salted
    EXPECT_TRUE(PasswordHash::isHash(a));
    EXPECT_TRUE(PasswordHash::verify("رمز'1", a));
    EXPECT_FALSE(PasswordHash::verify("رمز'2", a));
    // A stored value that is not in hash form never verifies, even when it equals the password.
    EXPECT_FALSE(PasswordHash::verify("plain", "plain"));
}

TEST(DatabaseTest, OpenRefusesMissingAndForeignFiles)
{
    QTemporaryDir dir;
    // Opening never creates a file, so a missing path throws.
    EXPECT_THROW(Db::open(QDir(dir.path()).filePath("missing.db")), DatabaseError);
    QFile junk(QDir(dir.path()).filePath("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' make a file that exists but is not a database, and open refuses it as
    // well.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_THROW(Db::open(junk.fileName()), DatabaseError);
    EXPECT_FALSE(Db::isOpen());
    // Creating never overwrites.
    EXPECT_THROW(Db::createDatabase(junk.fileName()), AppError);
}

TEST_F(LibTest, TransactionRollsBackUnlessCommitted)
{
    {
        // Leaving the scope without commit discards the insert, so key 5 is absent afterwards.
        Db::Transaction t;
        TLib::ExecSql("INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (5, 'a')");
    }
    EXPECT_FALSE(TLib::CheckExistValue("KalaGroupId", "KalaGroup", 5));
    {
        Db::Transaction t;
        TLib::ExecSql("INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (5, 'a')");
        // After commit, the end of the scope keeps the row.
        t.commit();
    }
    EXPECT_TRUE(TLib::CheckExistValue("KalaGroupId", "KalaGroup", 5));
}

} // namespace
