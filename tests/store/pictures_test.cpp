// Pictures in table fields and the spreadsheet export.
#include "core/store/lib.h"
#include "core/store/pictures.h"
#include "support/scriptedui.h"
#include "support/testdb.h"
#include "support/zipmember.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A 40 by 30 solid red image, so that both size and colour can be checked after a save and load.
QImage redSquare()
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    return img;
}

// Counting CompanyLogo rows tells whether SavePic inserted a new row or changed the existing one.
int countLogoRows()
{
    return TLib::ScalarQuery("SELECT COUNT(*) FROM Setting WHERE SettingName = 'CompanyLogo'").toInt();
}

TEST(PicturesTest, CompanyLogoIsAddedThenChanged)
{
    TestDatabase db;
    ScriptedUi ui;
    ASSERT_EQ(countLogoRows(), 0);
    // With the last argument false, SavePic returns false and writes nothing.
    EXPECT_FALSE(Pictures::SavePic(redSquare(), "SETTING", "BINARYVALUE", "SettingName", "CompanyLogo", false));
    EXPECT_EQ(countLogoRows(), 0); // toDb false stores nothing
    // With the default, the missing row is inserted, so the count goes from 0 to 1.
    EXPECT_TRUE(Pictures::SavePic(redSquare(), "SETTING", "BINARYVALUE", "SettingName", "CompanyLogo"));
    EXPECT_EQ(countLogoRows(), 1);
    QImage logo = Pictures::LoadCompanyLogo();
    EXPECT_EQ(logo.size(), QSize(40, 30));
    // The centre pixel only has to be mostly red, which leaves room for changes made by the stored
    // format.
    EXPECT_GT(qRed(logo.pixel(20, 15)), 200);
    // Deleting the logo stores zero bytes; the placeholder comes back.
    EXPECT_TRUE(Pictures::SavePic(QImage(), "SETTING", "BINARYVALUE", "SettingName", "CompanyLogo"));
    // Saving the empty image changes the existing row instead of adding a second one.
    EXPECT_EQ(countLogoRows(), 1);
    EXPECT_EQ(Pictures::LoadCompanyLogo(), Pictures::builtIn("noimage"));
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST(PicturesTest, LoadPicPlaceholdersAndErrors)
{
    TestDatabase db;
    ScriptedUi ui;
    EXPECT_FALSE(Pictures::builtIn("NoUser").isNull());
    // A missing row gives the placeholder quietly, with no message.
    EXPECT_EQ(Pictures::LoadPic("Users", "Pic", 999, "UserId"), Pictures::builtIn("NOImage"));
    EXPECT_TRUE(ui.shown.isEmpty()); // no row: placeholder and no message
    // Bytes that cannot be read as an image also give the placeholder, but LoadPic then shows
    // exactly one message starting with Error: .
    TLib::ExecSql("UPDATE Users SET Pic = ? WHERE UserId = 1", {QByteArray("not a picture")});
    EXPECT_EQ(Pictures::LoadPic("Users", "Pic", 1, "UserId"), Pictures::builtIn("NOImage"));
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_TRUE(ui.lastText().startsWith("Error: "));
    // LoadCompanyLogo handles unreadable stored bytes differently from LoadPic: it throws AppError
    // instead of falling back to the placeholder.
    EXPECT_THROW(
        {
            TLib::ExecSql("INSERT INTO Setting (SettingName, BINARYVALUE) VALUES ('CompanyLogo', ?)", {QByteArray("xx")});
            Pictures::LoadCompanyLogo();
        },
        AppError);
}


TEST(ExportTest, HeaderThenRows)
{
    TestDatabase db;
    QTemporaryDir dir;
    const QString empty = QDir(dir.path()).filePath("empty.xlsx");
    QSqlQuery none = TLib::RunQuery("SELECT SMSId, Mobile, Message FROM SMSSend");
    // An empty result still writes the header row, so the sheet has row 1 and no row 2.
    exportexcel(empty, none);
    const QByteArray emptySheet = zipMember(empty, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(emptySheet.contains("r=\"1\""));
    EXPECT_FALSE(emptySheet.contains("r=\"2\""));

    const QString full = QDir(dir.path()).filePath("full.xlsx");
    // Three rows after the header fill rows 1 to 4, and the column names go to the shared strings
    // part.
    QSqlQuery q = TLib::RunQuery("SELECT OstanId, OstanName FROM Ostan ORDER BY OstanId LIMIT 3");
    exportexcel(full, q);
    const QByteArray strings = zipMember(full, "xl/sharedStrings.xml");
    EXPECT_TRUE(strings.contains("OstanName"));
    const QByteArray sheet = zipMember(full, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(sheet.contains("r=\"4\""));
    EXPECT_FALSE(sheet.contains("r=\"5\""));

    QSqlQuery again = TLib::RunQuery("SELECT OstanId FROM Ostan");
    // A target folder that does not exist makes exportexcel throw AppError.
    EXPECT_THROW(exportexcel(QDir(dir.path()).filePath("no/such/folder/x.xlsx"), again), AppError);
}

} // namespace
