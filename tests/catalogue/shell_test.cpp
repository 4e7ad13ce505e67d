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
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// Runs posted events and deferred deletes three times, because handling one round can post more
// events or deletions.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Keys as a person presses them, to whatever has the focus (Persian characters one by one).
QWidget *focused() { return QApplication::focusWidget(); }
// Keys go to whatever has focus, which is why the Enter-driven test checks focus before each
// press.
void press(Qt::Key key) { QTest::keyClick(focused(), key); }
void type(const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Finds the button whose action has this objectName; returns null when there is none.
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
        // The dimming services wrap the plain test ui, and the tests still read the messages
        // recorded in ui.shown.
        UiServices::install(&dimUi);
        Session::DimOnModal = false;
        // Keeps the application running when the test's windows close.
        QApplication::setQuitOnLastWindowClosed(false);
        // Rebuilt so the main window's commands find the catalogue screens.
        ScreenRegistry::clear();
        registerCatalogueScreens();
        group = KalaGroupRepository::create("لبنیات");
        item = addItem(group, "ماست", 48000);
    }
    void TearDown() override
    {
        // The window goes first, settle flushes the deletions that causes, and only then are the
        // registry cleared and the plain ui restored for the next test.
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
        // Null if the embedded screen is not the list; callers assert on it.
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
    // QPointer so the list's deletion can be observed.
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
    // Closed directly instead of through aReturn.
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
    // The checks run inside the editor's modal loop; dimmed is read there because the dim window
    // is hidden again once the editor closes.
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
        // A click, Enter on the focused button and a direct trigger all try to save; none may
        // change the price.
        QTest::mouseClick(save, Qt::LeftButton);
        save->setFocus();
        QTest::keyClick(save, Qt::Key_Return);
        editor->saveAction()->trigger(); // a disabled command does not run
        // Leaving through aReturn ends the modal loop.
        if (editor->isVisible())
            QTest::mouseClick(buttonOf(editor, "aReturn"), Qt::LeftButton);
    });
    QTest::mouseClick(buttonOf(list, "aEdit"), Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(dimmed);
    EXPECT_FALSE(w->dimWindow()->isVisible());
    // The typed 99000 was never saved.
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
        // reject ends the modal loop; the rename and the new group were saved before it.
        groups->reject();
    });
    w->command("aKalaGroup")->trigger();
    // The group editor runs modally, leaving the list embedded.
    ASSERT_EQ(w->embeddedScreen(), list);
    // Both groups are listed, the selection stays on the renamed group, and the same item stays
    // current.
    ASSERT_EQ(list->groupGrid()->rowCount(), 2);
    EXPECT_EQ(list->groupGrid()->currentValue("KalaGroupName").toString(), "لبنیات تازه");
    EXPECT_EQ(list->itemGrid()->currentValue("KalaId").toLongLong(), item);
}

TEST_F(ShellTest, NewItemTypedWithPersianDigitsAndEnterFromFieldToField)
{
    openWindow();
    TKalaListForm *list = openList();
    ASSERT_NE(list, nullptr);
    QStringList path;
    onNextModal([&](QWidget *modal) {
        auto *f = qobject_cast<TKalaEditForm *>(modal);
        ASSERT_NE(f, nullptr);
        QApplication::setActiveWindow(f);
        const auto step = [&](QWidget *expected) {
            // Each focus name is recorded so a failure shows where every Enter went.
            path << (focused() ? focused()->objectName() : QString("none"));
            EXPECT_EQ(focused(), expected) << path.join(' ').toStdString();
            press(Qt::Key_Return);
        };
        // The editor opens with focus on the kind box.
        ASSERT_EQ(focused(), f->kindBox());
        press(Qt::Key_Down); // "کالا"
        step(f->kindBox());
        type("پنیر لیقوان");
        step(f->nameEdit());
        press(Qt::Key_Down);
        step(f->groupBox());
        // Persian digits in a text code are stored as ASCII, as the saved "ک-12" shows.
        type("ک-۱۲");
        step(f->codeEdit());
        // Enter on the empty details field just moves on.
        step(f->detailsEdit());
        type("۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹"); // the largest price, typed with the Persian layout
        EXPECT_EQ(f->priceEdit()->text(), "999,999,999,999,999");
        step(f->priceEdit());
        press(Qt::Key_Down);
        step(f->unitBox());
        type("۱۲۳");
        step(f->stockEdit());
        press(Qt::Key_Down);
        step(f->activeBox());
        type("۱۲a۳"); // a letter is not typed into a number
        step(f->barCodeEdit());
        type("٤٥٦"); // Arabic-Indic digits
        step(f->taxCodeEdit());
        step(f->taxKindBox());
        // The last field hands over to "ذخیره", and Enter presses it.
        EXPECT_EQ(focused(), buttonOf(f, "aSave"));
        press(Qt::Key_Return);
        EXPECT_FALSE(f->isVisible()) << ui.texts().join('|').toStdString();
        if (f->isVisible())
            f->reject();
    });
    QTest::mouseClick(buttonOf(list, "aNew"), Qt::LeftButton);
    const qint64 id = HandOver::NewId;
    // The new id must exceed that of the item made in SetUp.
    ASSERT_GT(id, item);
    EXPECT_EQ(column(id, "KalaName").toString(), "پنیر لیقوان");
    EXPECT_EQ(column(id, "KalaCode").toString(), "ک-12");
    EXPECT_EQ(column(id, "KalaPrice").toLongLong(), Q_INT64_C(999999999999999));
    EXPECT_EQ(column(id, "Number").toLongLong(), 123);
    // The letter was dropped and the digits converted, giving "123".
    EXPECT_EQ(column(id, "BarCode").toString(), "123");
    EXPECT_EQ(column(id, "TaxCode").toString(), "456");
    ASSERT_EQ(list->itemGrid()->currentValue("KalaId").toLongLong(), id);
    EXPECT_EQ(list->itemGrid()->displayText(list->itemGrid()->currentRow(), "KalaPrice"), "999,999,999,999,999");
}

TEST_F(ShellTest, RefusedSaveTakesTheUserToTheFirstWrongFieldAndSaysWhy)
{
    openWindow();
    TKalaListForm *list = openList();
    ASSERT_TRUE(list->itemGrid()->selectRowWhere("KalaId", item));
    QStringList reasons;
    QStringList focusAfterRefusal; // names: the editor is gone when they are compared
    onNextModal([&](QWidget *modal) {
        auto *f = qobject_cast<TKalaEditForm *>(modal);
        ASSERT_NE(f, nullptr);
        QApplication::setActiveWindow(f);
        f->priceEdit()->setFocus();
        f->priceEdit()->selectAll();
        type("۱۰۰۰۰۰۰۰۰۰۰۰۰۰۰۰"); // one rial beyond the largest price
        // A stock pasted with a decimal point stays as pasted, not 125.
        QApplication::clipboard()->setText("12.5");
        f->stockEdit()->setFocus();
        f->stockEdit()->selectAll();
        QTest::keyClick(f->stockEdit(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f->stockEdit()->text(), "12.5");
        // Two saves: the first is refused at the price, the second, after the price is mended, at
        // the stock; each refusal moves focus to the first wrong field.
        for (int round = 0; round < 2; ++round) {
            QTest::mouseClick(buttonOf(f, "aSave"), Qt::LeftButton);
            focusAfterRefusal << (focused() ? focused()->objectName() : QString());
            // The reason is read from the focused field, a ValidatedEdit.
            if (auto *e = qobject_cast<ValidatedEdit *>(focused()))
                reasons << e->reason();
            if (round == 0) { // mend the price (it has the focus); the stock is next
                f->priceEdit()->clear();
                type("۴۵۰۰۰");
            }
        }
        f->reject();
    });
    QTest::mouseClick(buttonOf(list, "aEdit"), Qt::LeftButton);
    // One message for each refused save.
    ASSERT_EQ(ui.shown.size(), 2);
    EXPECT_EQ(ui.shown.at(0).text, KalaText::InvalidInput); // the screen's own words stay
    ASSERT_EQ(focusAfterRefusal.size(), 2);
    EXPECT_EQ(focusAfterRefusal.at(0), "KalaPrice");
    EXPECT_EQ(focusAfterRefusal.at(1), "Number");
    EXPECT_EQ(reasons, QStringList({"مبلغ نباید بیشتر از 999,999,999,999,999 ریال باشد.", "فقط رقم وارد کنید."}));
    EXPECT_EQ(column(item, "KalaPrice").toLongLong(), 48000);
}

} // namespace
