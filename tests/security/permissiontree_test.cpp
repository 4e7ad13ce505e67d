// The permission tree of a group and what Enter on its nodes stores.
#include "securityfixture.h"

#include "core/security/permissiontree.h"
#include "core/security/securitytexts.h"

namespace {

using Kind = PermissionNode::Kind;

struct TreeTest : SecurityFixture {
    void SetUp() override
    {
        addGroup(2);
        addTestScreens();
    }
    // The node of a screen or command in a freshly built tree of the group.
    static PermissionNode node(int groupId, Kind kind, qint64 id)
    {
        const PermissionNode root = PermissionTree::build(groupId, SecurityText::TreeRoot);
        const PermissionNode *found = find(root, kind, id);
        EXPECT_NE(found, nullptr) << id;
        return found ? *found : PermissionNode{};
    }
    static const PermissionNode *find(const PermissionNode &n, Kind kind, qint64 id)
    {
        if (n.kind == kind && n.id == id)
            return &n;
        for (const PermissionNode &c : n.children)
            if (const PermissionNode *f = find(c, kind, id))
                return f;
        return nullptr;
    }
    static QStringList captions(const PermissionNode &n)
    {
        QStringList out;
        for (const PermissionNode &c : n.children)
            out << c.caption;
        return out;
    }
};

TEST_F(TreeTest, TreeFollowsTheTablesScreensAfterCommandsBySort)
{
    const PermissionNode root = PermissionTree::build(1, SecurityText::TreeRoot);
    EXPECT_EQ(root.caption, "فرم ها");
    EXPECT_FALSE(root.controlled);
    ASSERT_EQ(captions(root), QStringList({"فرم اصلی", "فرم آزمایشی"}));
    const PermissionNode &main = root.children[0];
    EXPECT_TRUE(main.controlled);
    // The main window's fifteen commands, then its screens.
    ASSERT_GT(main.children.size(), 15);
    for (int i = 0; i < main.children.size(); ++i)
        EXPECT_EQ(main.children[i].kind, i < 15 ? Kind::Command : Kind::Screen) << i;
    EXPECT_EQ(main.children[0].caption, "فاکتور جدید");
    EXPECT_EQ(main.children[15].kind, Kind::Screen);
    EXPECT_EQ(main.children[15].caption, "ورود كاربر");
    EXPECT_FALSE(main.children[15].controlled); // LoginForm is not under control

    const PermissionNode test = node(2, Kind::Screen, 900);
    EXPECT_EQ(captions(test), QStringList({"ساده", "دارای زیرکلید", "فرم زیرین"}));
    EXPECT_EQ(captions(test.children[1]), QStringList({"زیرکلید"}));
    EXPECT_TRUE(test.children[0].isLeafCommand());
    EXPECT_FALSE(test.children[1].isLeafCommand());

    // Rows that hang a screen under itself do not loop.
    TLib::ExecSql("UPDATE Form SET ParentId = 910 WHERE FormId = 900");
    TLib::ExecSql("UPDATE Form SET ParentId = 0 WHERE FormId = 910");
    EXPECT_NO_THROW(PermissionTree::build(2, SecurityText::TreeRoot));
}

TEST_F(TreeTest, MissingRowsShowAllowedButTheMainWindowsCommandsDenied)
{
    const PermissionNode kalaList = node(2, Kind::Screen, 11);
    EXPECT_TRUE(kalaList.controlled && kalaList.allowed);
    EXPECT_TRUE(node(2, Kind::Command, 58).allowed);
    // The main window enables a command only by a row saying true: without one it is shown denied.
    EXPECT_FALSE(node(2, Kind::Command, 6).allowed);
    allowAction(6, 2, true);
    EXPECT_TRUE(node(2, Kind::Command, 6).allowed);
    allowForm(11, 2, false);
    EXPECT_FALSE(node(2, Kind::Screen, 11).allowed);
}

TEST_F(TreeTest, FirstEnterDeniesAScreenButAllowsACommand)
{
    // A screen without a row: denied, and its commands with it.
    const QList<PermissionTree::Change> screen = PermissionTree::toggle(node(2, Kind::Screen, 11), 2);
    EXPECT_EQ(formRow(11, 2), 0);
    EXPECT_EQ(screen.size(), 1 + 4 + 2); // its four commands and the two of the item editor below
    EXPECT_EQ(actionRow(60, 2), 0);
    EXPECT_EQ(actionRow(58, 2), 0);
    // Again: allowed, commands too.
    PermissionTree::toggle(node(2, Kind::Screen, 11), 2);
    EXPECT_EQ(formRow(11, 2), 1);
    EXPECT_EQ(actionRow(58, 2), 1);

    // A command without a row: a row saying allowed; then it flips.
    const PermissionNode cmd = node(2, Kind::Command, 901);
    EXPECT_TRUE(PermissionTree::valueAfterToggle(cmd, 2));
    const QList<PermissionTree::Change> first = PermissionTree::toggle(cmd, 2);
    ASSERT_EQ(first.size(), 1);
    EXPECT_TRUE(first[0].allowed);
    EXPECT_EQ(actionRow(901, 2), 1);
    PermissionTree::toggle(cmd, 2);
    EXPECT_EQ(actionRow(901, 2), 0);
    // A main-window command: its first Enter allows it.
    PermissionTree::toggle(node(2, Kind::Command, 6), 2);
    EXPECT_TRUE(node(2, Kind::Command, 6).allowed);
}

TEST_F(TreeTest, DenyingAScreenDeniesTheCommandsWithoutSubCommandsAtAnyDepth)
{
    const PermissionNode test = node(2, Kind::Screen, 900);
    EXPECT_FALSE(PermissionTree::valueAfterToggle(test, 2));
    EXPECT_EQ(PermissionTree::cascadeCount(test, 2, false), 3); // 901, 903, 911
    PermissionTree::toggle(test, 2);
    EXPECT_EQ(formRow(900, 2), 0);
    EXPECT_EQ(actionRow(901, 2), 0);
    EXPECT_EQ(actionRow(903, 2), 0);
    EXPECT_EQ(actionRow(911, 2), 0);
    // The command with a sub-command and the screen below keep their own permission.
    EXPECT_EQ(actionRow(902, 2), -1);
    EXPECT_EQ(formRow(910, 2), -1);
    const PermissionNode after = node(2, Kind::Screen, 900);
    EXPECT_TRUE(after.children[1].allowed);
    EXPECT_FALSE(after.children[1].children[0].allowed);
    // Commands that already have the new value are not counted as changed.
    EXPECT_EQ(PermissionTree::cascadeCount(node(2, Kind::Screen, 900), 2, true), 3);
    PermissionTree::toggle(node(2, Kind::Command, 903), 2); // allowed again
    EXPECT_EQ(PermissionTree::cascadeCount(node(2, Kind::Screen, 900), 2, true), 2);
}

TEST_F(TreeTest, NodesNotUnderControlChangeNothing)
{
    TLib::ExecSql("UPDATE Action SET Action = 0 WHERE ActionId = 901");
    for (const PermissionNode &n : {node(2, Kind::Screen, 2), node(2, Kind::Command, 901),
                                    PermissionTree::build(2, SecurityText::TreeRoot)})
        EXPECT_TRUE(PermissionTree::toggle(n, 2).isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SecurityForm WHERE GroupUserId = 2"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SecurityAction WHERE GroupUserId = 2"), 0);
}

TEST_F(TreeTest, AFailureStoresNothing)
{
    TLib::ExecSql("CREATE TRIGGER NoMoreRows BEFORE INSERT ON SecurityAction BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(PermissionTree::toggle(node(2, Kind::Screen, 900), 2), DatabaseError);
    EXPECT_EQ(formRow(900, 2), -1);
}

TEST_F(TreeTest, TogglesThatWouldLockEveryoneOutAreRefused)
{
    addClerks(4);
    EXPECT_THROW(PermissionTree::toggle(node(1, Kind::Screen, 29), 1), SecurityRefusal); // PermissionForm
    EXPECT_THROW(PermissionTree::toggle(node(1, Kind::Command, 13), 1), SecurityRefusal); // the menu command
    EXPECT_THROW(PermissionTree::toggle(node(1, Kind::Screen, 1), 1), SecurityRefusal);   // MainForm, cascading
    EXPECT_EQ(formRow(29, 1), 1);
    EXPECT_EQ(actionRow(13, 1), 1);
    EXPECT_EQ(formRow(1, 1), 1);
    // Another group's permissions are free to change.
    PermissionTree::toggle(node(4, Kind::Command, 13), 4);
    EXPECT_EQ(actionRow(13, 4), 0);
}

} // namespace
