// What the maintenance tool works out: its version text, the main program's file version, the
// application name and the paths of Setting.ini joined with the program folder.
#include "core/mendora/toolinfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ToolInfo, VersionPartsAboveTenCarryOver)
{
    const struct {
        int a, b, c, d;
        const char *text;
    } cases[] = {
        {1, 2, 3, 15, "1.2.4.5"}, {1, 2, 3, 10, "1.2.3.10"}, {3, 3, 1, 13, "3.3.2.3"}, {1, 6, 2, 4, "1.6.2.4"},
        {1, 0, 9, 25, "1.1.1.5"}, // 9 + 2 = 11 carries on into the minor part
        {1, 0, 10, 0, "1.0.10.0"},
    };
    // A part of 11 or more keeps its last digit and carries its tens into the part on its left,
    // which is then checked the same way: for 1,0,9,25 the last part keeps 5 and carries 2, 9 + 2
    // = 11 keeps 1 and carries 1, giving 1.1.1.5. A part of exactly 10 stays as it is.
    for (const auto &c : cases)
        EXPECT_EQ(ToolInfo::normalisedVersion(c.a, c.b, c.c, c.d), QString::fromLatin1(c.text)) << c.text;
    // The text form applies the same rule to its dot-separated parts.
    EXPECT_EQ(ToolInfo::normalisedVersion(QStringLiteral("1.2.3.15")), QStringLiteral("1.2.4.5"));
    // A text with three parts gains a fourth part of 0.
    EXPECT_EQ(ToolInfo::normalisedVersion(QStringLiteral("1.0.0")), QStringLiteral("1.0.0.0"));
}

TEST(ToolInfo, PathsOfSettingIniFindTheDatabaseBesideThePrograms)
{
    const QString folder = QStringLiteral("/opt/factor");
    // Backslashes or slashes, a leading separator and surrounding spaces all resolve to the same
    // file below the folder.
    for (const char *written : {"DB\\Factor.db", "\\DB\\Factor.db", "/DB/Factor.db", "DB/Factor.db", " \\DB\\Factor.db "})
        EXPECT_EQ(ToolInfo::resolve(folder, QString::fromLatin1(written)), QStringLiteral("/opt/factor/DB/Factor.db")) << written;
    // The name is the last path part, without a .exe suffix if it has one.
    EXPECT_EQ(ToolInfo::applicationName(QStringLiteral("\\Factor.exe")), QStringLiteral("Factor"));
    EXPECT_EQ(ToolInfo::applicationName(QStringLiteral("bin\\Factor.exe")), QStringLiteral("Factor"));
    EXPECT_EQ(ToolInfo::applicationName(QStringLiteral("Factor")), QStringLiteral("Factor"));

    QTemporaryDir dir;
    // The result is the part below the folder, with a leading separator, in native separators.
    EXPECT_EQ(ToolInfo::relativeToFolder(dir.path(), QDir(dir.path()).filePath(QStringLiteral("DB/Factor.db"))),
              QDir::toNativeSeparators(QStringLiteral("/DB/Factor.db")));
    // A path outside the folder, one that climbs out with .., or an empty path all give an empty
    // string.
    EXPECT_TRUE(ToolInfo::relativeToFolder(dir.path(), QStringLiteral("/etc/passwd")).isEmpty());
    EXPECT_TRUE(ToolInfo::relativeToFolder(dir.path(), QDir(dir.path()).filePath(QStringLiteral("../x.db"))).isEmpty());
    EXPECT_TRUE(ToolInfo::relativeToFolder(dir.path(), QString()).isEmpty());
}

TEST(ToolInfo, ProgramFileVersionComesFromTheVersionBlock)
{
    QTemporaryDir dir;
    auto file = [&](const char *name, const QByteArray &content) {
        const QString path = QDir(dir.path()).filePath(QString::fromLatin1(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    };
    // The first marker has nothing before its NUL and is passed over; the text of the second
    // marker, up to its NUL, is the version.
    EXPECT_EQ(ToolInfo::programFileVersion(file("a", QByteArray("xx ZvFileVersion=") + '\0' + "ZvFileVersion=2.10.0.7" + '\0')),
              QStringLiteral("2.10.0.7"));
    // A file without the marker, like a missing file, gives an empty string.
    EXPECT_EQ(ToolInfo::programFileVersion(file("b", "no block here")), QString());
    EXPECT_EQ(ToolInfo::programFileVersion(QDir(dir.path()).filePath(QStringLiteral("missing"))), QString());
    // The main program built beside the tests carries its version.
    EXPECT_EQ(ToolInfo::programFileVersion(QStringLiteral(FACTOR_PROGRAM)), QStringLiteral("1.0.0.0"));
}

} // namespace
