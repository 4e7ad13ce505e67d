// The catalogue screens inside the real main window: the way back to the home page, the gates on
// the item editor opened from the list, and the list following the group editor.
#include "cataloguefixture.h"
#include "ui/app/dimwindow.h"
#include "ui/app/homepage.h"
#include "ui/app/mainwindow.h"
#include "ui/catalogue/cataloguescreens.h"
#include "ui/catalogue/kalaeditform.h"
#include "ui/catalogue/kalagroupform.h"
#include "ui/catalogue/kalalistform.h"
#include "ui/widgets/commandbutton.h"
#include "ui/widgets/datagrid.h"
#include "ui/widgets/screenregistry.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

CommandButton *buttonOf(QWidget *screen, const char *command)
{
    for (CommandButton *b : screen->findChildren<CommandButton *>())
        if (b->action()->objectName() == QLatin1String(command))
            return b;
    return nullptr;
}

class ShellTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        UiServices::install(&dimUi);
        Session::DimOnModal = false;
        QApplication::setQuitOnLastWindowClosed(false);
        ScreenRegistry::clear();
        registerCatalogueScreens();
        group = KalaGroupRepository::create("لبنیات");
        item = addItem(group, "ماست", 48000);
    }
    void TearDown() override
    {
        w.reset();
        settle();
        ScreenRegistry::clear();
        UiServices::install(&ui);
    }
    void openWindow()
    {
        w = std::make_unique<MainWindow>();
        w->show();
        settle();
    }
    TKalaListForm *openList()
    {
        w->command("aKalaList")->trigger();
        return qobject_cast<TKalaListForm *>(w->embeddedScreen());
    }

    DimmingUiServices dimUi{ui};
    std::unique_ptr<MainWindow> w;
    qint64 group = 0;
    qint64 item = 0;
};

TEST_F(ShellTest, ReturnFromTheListBringsTheHomePageBack)
{
    openWindow();
    ASSERT_NE(qobject_cast<MainMenuForm *>(w->embeddedScreen()), nullptr);
    QPointer<TKalaListForm> list = openList();
    ASSERT_NE(list, nullptr);
    CommandButton *back = buttonOf(list, "aReturn");
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    settle();
    EXPECT_TRUE(list.isNull());
    EXPECT_NE(qobject_cast<MainMenuForm *>(w->embeddedScreen()), nullptr);

    // A screen that closes itself in any other way leaves the home page too.
    list = openList();
    ASSERT_NE(list, nullptr);
    list->close();
    settle();
    EXPECT_TRUE(list.isNull());
    EXPECT_NE(qobject_cast<MainMenuForm *>(w->embeddedScreen()), nullptr);
}

TEST_F(ShellTest, EditorOpenedFromTheListPassesTheGatesAndDims)
{
    // The administrators may no longer save in the item editor.
    TLib::ExecSql("UPDATE SecurityAction SET Security = 0 WHERE ActionId = 60 AND GroupUserId = 1");
    openWindow();
    TKalaListForm *list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->itemGrid()->selectRowWhere("KalaId", item));

    bool seen = false;
    bool dimmed = false;
    onNextModal([&](QWidget *modal) {
        auto *editor = qobject_cast<TKalaEditForm *>(modal);
        ASSERT_NE(editor, nullptr);
        seen = true;
        dimmed = w->dimWindow()->isVisible();
        EXPECT_FALSE(editor->saveAction()->isEnabled());
        CommandButton *save = buttonOf(editor, "aSave");
        ASSERT_NE(save, nullptr);
        EXPECT_FALSE(save->isEnabled());
        editor->priceEdit()->setText("99000");
        QTest::mouseClick(save, Qt::LeftButton);
        save->setFocus();
        QTest::keyClick(save, Qt::Key_Return);
        editor->saveAction()->trigger(); // a disabled command does not run
        if (editor->isVisible())
            QTest::mouseClick(buttonOf(editor, "aReturn"), Qt::LeftButton);
    });
    QTest::mouseClick(buttonOf(list, "aEdit"), Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(dimmed);
    EXPECT_FALSE(w->dimWindow()->isVisible());
    EXPECT_EQ(column(item, "KalaPrice").toLongLong(), 48000);
}

TEST_F(ShellTest, OpenListShowsGroupsChangedInTheGroupEditor)
{
    openWindow();
    TKalaListForm *list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->itemGrid()->selectRowWhere("KalaId", item));
    onNextModal([](QWidget *modal) {
        auto *groups = qobject_cast<TKalaGroupForm *>(modal);
        ASSERT_NE(groups, nullptr);
        groups->findChild<QAction *>("aEdit")->trigger();
        groups->nameBox()->setText("لبنیات تازه");
        groups->findChild<QAction *>("aSave")->trigger();
        groups->findChild<QAction *>("aNew")->trigger();
        groups->nameBox()->setText("نوشیدنی");
        groups->findChild<QAction *>("aSave")->trigger();
        groups->reject();
    });
    w->command("aKalaGroup")->trigger();
    ASSERT_EQ(w->embeddedScreen(), list);
    ASSERT_EQ(list->groupGrid()->rowCount(), 2);
    EXPECT_EQ(list->groupGrid()->currentValue("KalaGroupName").toString(), "لبنیات تازه");
    EXPECT_EQ(list->itemGrid()->currentValue("KalaId").toLongLong(), item);
}

} // namespace
