// The customer screens reached from their commands in the real main window: the list embedded and
// back to the home page, the editor opened for a new customer, and the permission gates on the
// picker and the editor it opens.
#include "customersfixture.h"
#include "core/app/appinfo.h"
#include "core/store/passwordhash.h"
#include "support/fixedclock.h"
#include "ui/app/appscreens.h"
#include "ui/app/dimwindow.h"
#include "ui/app/homepage.h"
#include "ui/app/loginform.h"
#include "ui/app/mainwindow.h"
#include "ui/catalogue/cataloguescreens.h"
#include "ui/catalogue/personeditform.h"
#include "ui/catalogue/personlistform.h"
#include "ui/catalogue/personsearchform.h"
#include "ui/widgets/datagrid.h"
#include "ui/widgets/screenhost.h"
#include "ui/widgets/screenregistry.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Replaced screens are removed with deferred deletion, so DeferredDelete events are posted by hand
// before checking which screen is embedded.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A button is found by its caption; null is returned when no child button has that text.
QPushButton *buttonOf(QWidget *screen, const QString &text)
{
    for (auto *b : screen->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

class MainWindowCustomersTest : public CustomersTest {
protected:
    // Setup runs the real login: it clears the session user, routes message boxes through the
    // dimming wrapper around the scripted ui, registers the screens, sets user 1's password, and
    // logs in as admin, ending on the main menu.
    void SetUp() override
    {
        CustomersTest::SetUp();
        Session::clearUser();
        UiServices::install(&dimUi);
        // Otherwise closing the last dialog during a test could quit the application's event loop.
        QApplication::setQuitOnLastWindowClosed(false);
        AppInfo::setBuildInfo("1.0.0.0", QDate(2026, 12, 13));
        // The registry is static, so it is cleared here and in TearDown; otherwise screens from
        // one test would stay registered for the next.
        ScreenRegistry::clear();
        registerAppScreens();
        registerCatalogueScreens();
        // The password is stored as a hash, so the login form's check passes with the plain
        // Secret1 typed below.
        TLib::ExecSql("UPDATE Users SET Password = ? WHERE UserId = 1", {PasswordHash::make("Secret1")});
        w = std::make_unique<MainWindow>();
        w->show();
        auto *login = qobject_cast<LoginForm *>(w->embeddedScreen());
        ASSERT_NE(login, nullptr);
        login->userNameEdit()->setText("admin");
        login->passwordEdit()->setText("Secret1");
        QTest::mouseClick(login->loginButton(), Qt::LeftButton);
        flushDeletes();
        ASSERT_NE(qobject_cast<MainMenuForm *>(w->embeddedScreen()), nullptr);
    }
    // The window goes first and its deferred deletions are flushed; then the plain scripted ui is
    // reinstalled before dimUi is destroyed with the fixture.
    void TearDown() override
    {
        w.reset();
        flushDeletes();
        ScreenRegistry::clear();
        UiServices::install(&ui);
    }

    DimmingUiServices dimUi{ui};
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0, 0))};
    std::unique_ptr<MainWindow> w;
};

} // namespace

TEST_F(MainWindowCustomersTest, ListOpensFromItsCommandAndReturnBringsTheHomePage)
{
    addPerson("سیما");
    // Commands are looked up by name on the main window, and the list replaces the home page as
    // the embedded screen.
    w->command("aPersonList")->trigger();
    flushDeletes();
    // A QPointer lets the test see the list deleted after Return.
    QPointer<TPersonListForm> list = qobject_cast<TPersonListForm *>(w->embeddedScreen());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->grid()->rowCount(), 1);
    EXPECT_TRUE(list->isVisible());

    // A customer made from the menu shows in the open list.
    onNextModal([](QWidget *modal) {
        auto *f = qobject_cast<TPersonEditForm *>(modal);
        ASSERT_NE(f, nullptr);
        f->typeBox()->setCurrentIndex(0);
        f->fullNameEdit()->setText("آرمان");
        f->saveAction()->trigger();
    });
    // The command opens the editor modally, and the embedded list shows the saved row without a
    // new search.
    w->command("aPersonNew")->trigger();
    EXPECT_EQ(list->grid()->rowCount(), 2);

    QPushButton *back = buttonOf(list, PersonText::Return);
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    flushDeletes();
    EXPECT_TRUE(list.isNull());
    EXPECT_NE(qobject_cast<MainMenuForm *>(w->embeddedScreen()), nullptr);
}

TEST_F(MainWindowCustomersTest, NewCustomerCommandOpensTheEditorForANewRecord)
{
    // Edit-mode values are planted first, so the test shows that the command itself puts the
    // editor into new mode.
    HandOver::IsNew = false;
    HandOver::EditId = 7;
    bool sawEditor = false;
    onNextModal([&](QWidget *modal) {
        auto *f = qobject_cast<TPersonEditForm *>(modal);
        ASSERT_NE(f, nullptr);
        sawEditor = true;
        EXPECT_TRUE(f->isNew());
        EXPECT_EQ(f->windowTitle(), PersonText::EditTitle); // a dialog, not a plain one
        f->typeBox()->setCurrentIndex(0);
        f->fullNameEdit()->setText("نگار");
        f->saveAction()->trigger();
    });
    w->command("aPersonNew")->trigger();
    EXPECT_TRUE(sawEditor);
    EXPECT_EQ(PersonRepository::count(), 1);
    EXPECT_EQ(HandOver::NewId, 1);
}

TEST_F(MainWindowCustomersTest, PickerAndItsEditorPassThePermissionGates)
{
    addPerson("سیما");
    // The administrators' group may not use the editor's save (Action 48 of PersonEditForm).
    TLib::ExecSql("UPDATE SecurityAction SET Security = 0 WHERE ActionId = 48 AND GroupUserId = 1");
    bool sawPicker = false;
    bool saveEnabled = true;
    // Inside the picker's modal loop a second callback is armed for the editor that newAction
    // opens, so the two modal levels are driven in order.
    onNextModal([&](QWidget *modal) {
        auto *picker = qobject_cast<TPersonSearchForm *>(modal);
        ASSERT_NE(picker, nullptr);
        sawPicker = true;
        onNextModal([&](QWidget *inner) {
            auto *f = qobject_cast<TPersonEditForm *>(inner);
            ASSERT_NE(f, nullptr);
            // Both the action and the Save button must be disabled for the test to pass; if the
            // permission disabled only one of them, the test would fail.
            saveEnabled = f->saveAction()->isEnabled() || buttonOf(f, PersonText::Save)->isEnabled();
            f->reject();
        });
        picker->newAction()->trigger();
        // Once the editor is rejected, selectAction picks the only stored person, accepting the
        // picker and placing the name in HandOver::PickedName.
        picker->selectAction()->trigger();
    });
    const int result =
        ScreenHost::instance().showDialog([](QWidget *parent) { return new TPersonSearchForm(parent); }, false);
    EXPECT_TRUE(sawPicker);
    EXPECT_FALSE(saveEnabled);
    EXPECT_EQ(PersonRepository::count(), 1);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(HandOver::PickedName, "سیما");
}
