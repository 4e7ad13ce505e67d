// The settings screen through its real widgets, and once from the main window's command.
#include "core/settings/privatekey.h"
#include "core/settings/settingstexts.h"
#include "core/store/passwordhash.h"
#include "core/store/pictures.h"
#include "settingsfixture.h"
#include "support/fixedclock.h"
#include "testkeys.h"
#include "ui/app/appscreens.h"
#include "ui/app/dimwindow.h"
#include "ui/app/loginform.h"
#include "ui/app/mainwindow.h"
#include "ui/settings/pictureview.h"
#include "ui/settings/settingform.h"
#include "ui/settings/settingsscreens.h"
#include "ui/widgets/screenregistry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Delivers the pending deferred-delete events, so that objects queued with deleteLater are
// destroyed now instead of whenever an event loop next runs.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The button that stands for a command on the page shown.
QPushButton *buttonOf(QWidget *screen, QAction *action)
{
    // Matches on the caption instead of the object. Requiring both the button and its parent to be
    // visible within the screen limits the match to the tab page currently shown when the same
    // command has buttons on several pages; if nothing matches, the result is null.
    for (QPushButton *b : screen->findChildren<QPushButton *>())
        if (b->text() == action->text() && b->isVisibleTo(screen) && b->parentWidget()->isVisibleTo(screen)) {
            return b;
        }
    return nullptr;
}

// Adds helpers that open a settings form and reach its edits and commands by name, on top of the
// database and scripted message boxes of SettingsTest.
class SettingScreenTest : public SettingsTest {
protected:
    // Shown rather than exec'd, so the form is not modal and the test keeps control; the
    // visibility checks and buttonOf depend on the form being shown. Assigning a new form to the
    // same pointer destroys the old one, which is how the tests reopen the screen against the
    // stored values.
    std::unique_ptr<TSettingForm> open()
    {
        auto f = std::make_unique<TSettingForm>();
        f->show();
        return f;
    }
    // Takes the setting name the edit is bound to, the same name that stored() reads back.
    static ValidatedEdit *field(TSettingForm &f, const char *name) { return f.edit(QLatin1String(name)); }
    // Triggers the command's action directly, so it works whichever page is showing.
    static void run(TSettingForm &f, const char *command) { f.command(command)->trigger(); }
};

} // namespace

// Opening from the main window runs the form as a modal dialog, whose call does not return until
// the dialog closes, so the checks run from a timer inside the dialog's event loop.
TEST_F(SettingScreenTest, OpensFromTheMainWindowCommandAsAPlainDialog)
{
    // The main window is given a dimming wrapper around the scripted ui; the end of the test
    // reinstalls the plain ui for the other tests.
    DimmingUiServices dimUi{ui};
    UiServices::install(&dimUi);
    // Keeps Qt from quitting the application when the dialog or the main window, as the last
    // visible window, closes.
    QApplication::setQuitOnLastWindowClosed(false);
    // Registers the real screens from scratch so that the main window's command finds the settings
    // screen; the registry is cleared again at the end so the other tests do not see these
    // registrations.
    ScreenRegistry::clear();
    registerAppScreens();
    registerSettingsScreens();
    // A known password for user 1 and an empty session make the main window start at its login
    // form, so logging in as admin goes through the real widgets.
    TLib::ExecSql("UPDATE Users SET Password = ? WHERE UserId = 1", {PasswordHash::make("Secret1")});
    Session::clearUser();
    auto w = std::make_unique<MainWindow>();
    w->show();
    auto *login = qobject_cast<LoginForm *>(w->embeddedScreen());
    ASSERT_NE(login, nullptr);
    login->userNameEdit()->setText("admin");
    login->passwordEdit()->setText("Secret1");
    QTest::mouseClick(login->loginButton(), Qt::LeftButton);
    // Lets the screens the login replaced be destroyed before the settings command is triggered.
    flushDeletes();

    // ASSERT inside the lambda only returns from the lambda, so this flag lets the outer test
    // detect a dialog that never opened.
    bool opened = false;
    // A zero-delay timer fires once the dialog's own event loop is running; the callback inspects
    // and drives the form, then clicks return so that the trigger below can come back.
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<TSettingForm *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        opened = true;
        EXPECT_EQ(f->objectName(), "SettingForm");
        // A plain dialog: no title text and no close button in its frame.
        EXPECT_EQ(f->windowTitle(), "");
        EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(f->pages()->currentIndex(), 0);
        QStringList tabs;
        for (int i = 0; i < f->pages()->count(); ++i)
            tabs << f->pages()->tabText(i);
        EXPECT_EQ(tabs, QStringList({"اطلاعات فردی", "لوگوی کسب و کار", "تنظیمات عمومی", "تنظیمات مودیان"}));
        // The single quotes must reach the database unchanged, which is checked after the dialog
        // closes.
        field(*f, "cFullName")->setText("فروشگاه 'نمونه'");
        QTest::mouseClick(buttonOf(f, f->command("aSaveCompany")), Qt::LeftButton);
        EXPECT_EQ(ui.lastText(), "اطلاعات ذخیره شد");
        EXPECT_EQ(ui.shown.last().type, ZvMsgType::Information);
        // Clicking return closes the dialog and ends its event loop.
        QTest::mouseClick(buttonOf(f, f->command("aReturn")), Qt::LeftButton);
    });
    w->command("aSetting")->trigger();
    EXPECT_TRUE(opened);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(stored("cFullName"), "فروشگاه 'نمونه'");
    // Tears down in order: the window, then its pending deletes, then the registry, then the plain
    // scripted ui.
    w.reset();
    flushDeletes();
    ScreenRegistry::clear();
    UiServices::install(&ui);
}

// setStored updates existing rows, so the identity here is laid out exactly as the screen will
// load it.
TEST_F(SettingScreenTest, CompanyPageShowsTheStoredIdentityAndTheKindRule)
{
    setStored("cFullName", "شرکت نمونه");
    setStored("cPersonGroup", "حقوقی");
    setStored("cNationalCode", "10320028640");
    setStored("cSabtNo", "4321");
    setStored("cCodeEghtesadi", "10320028640");
    setStored("cCodePosti", "1234567890");
    setStored("cOstan", "1");
    // The city id is read from the City table, as the smallest id in province 1, so the city box
    // can show it.
    const QString cityOfOstan1 = TLib::ScalarQuery("SELECT MIN(CityId) FROM City WHERE OstanId = 1").toString();
    setStored("cCity", cityOfOstan1);

    auto f = open();
    EXPECT_EQ(field(*f, "cFullName")->text(), "شرکت نمونه");
    EXPECT_EQ(f->kindBox()->currentText(), "حقوقی");
    EXPECT_EQ(f->nationalCodeLabel()->text(), "شناسه ملی:");
    EXPECT_EQ(field(*f, "cSabtNo")->text(), "4321");
    EXPECT_TRUE(field(*f, "cSabtNo")->isEnabled());
    EXPECT_EQ(field(*f, "cCodePosti")->text(), "1234567890");
    EXPECT_EQ(f->provinceBox()->value().toString(), "1");
    EXPECT_EQ(f->cityBox()->value().toString(), cityOfOstan1);

    // "حقیقی": the two company fields are disabled and keep what they show; saving leaves them.
    f->kindBox()->setValue(QString("حقیقی"));
    EXPECT_EQ(f->nationalCodeLabel()->text(), "کد ملی:");
    EXPECT_FALSE(field(*f, "cSabtNo")->isEnabled());
    EXPECT_FALSE(field(*f, "cCodeEghtesadi")->isEnabled());
    EXPECT_EQ(field(*f, "cSabtNo")->text(), "4321");
    // Text typed into the disabled field must still not reach storage, as the check of "4321"
    // after the save shows.
    field(*f, "cSabtNo")->setText("9999");
    field(*f, "cNationalCode")->setText("0076229645");
    run(*f, "aSaveCompany");
    EXPECT_EQ(ui.lastText(), "اطلاعات ذخیره شد");
    EXPECT_EQ(stored("cPersonGroup"), "حقیقی");
    EXPECT_EQ(stored("cNationalCode"), "0076229645");
    EXPECT_EQ(stored("cSabtNo"), "4321");

    // Reopened as a person: the company fields are not filled.
    f = open();
    EXPECT_EQ(f->kindBox()->currentText(), "حقیقی");
    // The stored "4321" is still in the table, but a person's form leaves the company field empty.
    EXPECT_EQ(field(*f, "cSabtNo")->text(), "");
    EXPECT_EQ(field(*f, "cNationalCode")->text(), "0076229645");
}

TEST_F(SettingScreenTest, AnotherProvinceEmptiesTheCityChoice)
{
    // No province is stored yet, so the province box has no selection and the city box has no
    // entries until a province is chosen.
    auto f = open();
    EXPECT_EQ(f->provinceBox()->currentIndex(), -1);
    EXPECT_EQ(f->cityBox()->count(), 0);
    f->provinceBox()->setValue(QString("8"));
    ASSERT_GT(f->cityBox()->count(), 0);
    EXPECT_EQ(f->cityBox()->currentIndex(), -1);
    f->cityBox()->setCurrentIndex(0);
    // Another province reloads the cities for that province and clears the chosen city, as the
    // count query confirms.
    f->provinceBox()->setValue(QString("4"));
    EXPECT_EQ(f->cityBox()->currentIndex(), -1);
    EXPECT_EQ(f->cityBox()->count(), TLib::ScalarQuery("SELECT COUNT(*) FROM City WHERE OstanId = 4").toInt());
    field(*f, "cFullName")->setText("فروشگاه");
    // A city is stored just before the save, so the empty value read back afterwards shows that
    // the save wrote the cleared choice.
    setStored("cCity", "3");
    run(*f, "aSaveCompany");
    EXPECT_EQ(stored("cOstan"), "4");
    EXPECT_EQ(stored("cCity"), "");
}

// This national code differs from the valid person code used elsewhere in its last digit only.
TEST_F(SettingScreenTest, AnInvalidNationalCodeRefusesTheSave)
{
    auto f = open();
    field(*f, "cFullName")->setText("فروشگاه");
    field(*f, "cMobile")->setText("09121234567");
    field(*f, "cNationalCode")->setText("0076229646");
    run(*f, "aSaveCompany");
    // Exactly one message, the warning, and no success message after it.
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown[0].type, ZvMsgType::Warning);
    EXPECT_TRUE(ui.lastText().startsWith(SettingText::FieldsInvalid));
    EXPECT_TRUE(ui.lastText().contains("کد ملی: " + SettingText::NationalCodeForm));
    EXPECT_EQ(field(*f, "cNationalCode")->mark(), FieldMark::Invalid);
    EXPECT_EQ(field(*f, "cNationalCode")->reason(), SettingText::NationalCodeForm);
    // Even the valid name and mobile are not stored, so a refused page writes none of its fields.
    EXPECT_EQ(stored("cFullName"), "");
    EXPECT_EQ(stored("cMobile"), "");

    // The same digits are a company's id only when valid as one.
    f->kindBox()->setValue(QString("حقوقی"));
    // Still Invalid after the kind changes to "حقوقی".
    EXPECT_EQ(field(*f, "cNationalCode")->mark(), FieldMark::Invalid);
    field(*f, "cNationalCode")->setText("10320028640");
    run(*f, "aSaveCompany");
    EXPECT_EQ(ui.lastText(), "اطلاعات ذخیره شد");
    EXPECT_EQ(field(*f, "cNationalCode")->mark(), FieldMark::Valid);
    EXPECT_EQ(stored("cNationalCode"), "10320028640");
}

// The box means "do not show", so its stored value is inverted: checked stores "0" and unchecked
// stores "1".
TEST_F(SettingScreenTest, BackupCheckBoxStoresZeroWhenChecked)
{
    setStored("ShowGetBackupDialog", "0");
    auto f = open();
    EXPECT_TRUE(f->backupBox()->isChecked());
    EXPECT_EQ(f->backupBox()->text(), "عدم نمایش گرفتن بکاپ هنگام بستن نرم افزار");
    f->backupBox()->setChecked(false);
    run(*f, "aSaveBackupOption");
    EXPECT_EQ(stored("ShowGetBackupDialog"), "1");
    EXPECT_EQ(ui.lastText(), "اطلاعات ذخیره شد");
    f->backupBox()->setChecked(true);
    run(*f, "aSaveBackupOption");
    EXPECT_EQ(stored("ShowGetBackupDialog"), "0");
    setStored("ShowGetBackupDialog", "yes");
    // A stored value other than "0", here "yes", opens the box unchecked.
    EXPECT_FALSE(open()->backupBox()->isChecked());
}

TEST_F(SettingScreenTest, TaxRateEmptyKeepsTheRateAndOutOfRangeIsRefused)
{
    auto f = open();
    ValidatedEdit *rate = field(*f, "TaxValue");
    // A fresh database shows a rate of 10.
    EXPECT_EQ(rate->text(), "10");
    // An empty rate is not stored as empty: the save reports success and the old rate stays.
    rate->clear();
    run(*f, "aSaveTaxValue");
    EXPECT_EQ(ui.lastText(), "اطلاعات ذخیره شد");
    EXPECT_EQ(stored("TaxValue"), "10");

    // 150 is refused with the rate message and an Invalid mark, and the stored rate is unchanged.
    rate->setText("150");
    run(*f, "aSaveTaxValue");
    EXPECT_TRUE(ui.lastText().contains(SettingText::TaxRateForm));
    EXPECT_EQ(rate->mark(), FieldMark::Invalid);
    EXPECT_EQ(stored("TaxValue"), "10");

    // Persian digits with the Persian decimal separator are stored and shown again as "9.5".
    rate->setText("۹٫۵");
    run(*f, "aSaveTaxValue");
    EXPECT_EQ(ui.lastText(), "اطلاعات ذخیره شد");
    EXPECT_EQ(stored("TaxValue"), "9.5");
    EXPECT_EQ(rate->text(), "9.5");
    EXPECT_EQ(open()->edit("TaxValue")->text(), "9.5");
}

TEST_F(SettingScreenTest, LogoIsLoadedStoredDeletedAndTakesEffectOnReturn)
{
    QTemporaryDir dir;
    const QString jpeg = QDir(dir.path()).filePath("logo.jpg");
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(QColor(20, 120, 200));
    ASSERT_TRUE(picture.save(jpeg, "JPG"));
    // PNG data under a .jpg name, so the file extension alone cannot make it pass as JPEG.
    const QString png = QDir(dir.path()).filePath("other.jpg");
    ASSERT_TRUE(picture.save(png, "PNG"));
    // The session logo starts as the built-in placeholder, so the later checks can tell a reload
    // from no change.
    const QImage placeholder = Pictures::builtIn("NOImage");
    Session::CompanyLogoImage = placeholder;

    auto f = open();
    EXPECT_EQ(f->logoView()->picture().size(), placeholder.size());
    // nextOpenFile scripts the answer to the next file dialog only; the second load below has no
    // scripted answer and acts as a cancelled dialog.
    ui.nextOpenFile(png);
    run(*f, "aLoadLogo");
    EXPECT_EQ(ui.lastText(), SettingText::LogoNotJpeg);
    EXPECT_EQ(TLib::ScalarQuery("SELECT LENGTH(BINARYVALUE) FROM Setting WHERE SettingName = 'CompanyLogo'").toInt(), 0);

    run(*f, "aLoadLogo"); // no file chosen: nothing happens
    EXPECT_EQ(ui.shown.size(), 1);

    ui.nextOpenFile(jpeg);
    run(*f, "aLoadLogo");
    EXPECT_EQ(ui.lastText(), "تصویر ذخيره شد.");
    EXPECT_EQ(f->logoView()->picture().size(), QSize(200, 100));
    // Centred and scaled to fit with its proportions.
    const QRect shown = f->logoView()->pictureRect();
    EXPECT_NEAR(double(shown.width()) / shown.height(), 2.0, 0.02);
    EXPECT_NEAR(shown.center().x(), f->logoView()->rect().center().x(), 1);
    QImage storedLogo;
    ASSERT_TRUE(storedLogo.loadFromData(
        TLib::ScalarQuery("SELECT BINARYVALUE FROM Setting WHERE SettingName = 'CompanyLogo'").toByteArray(), "JPG"));
    EXPECT_EQ(storedLogo.size(), QSize(200, 100));
    // Returning copies the stored logo into Session::CompanyLogoImage.
    run(*f, "aReturn");
    EXPECT_EQ(Session::CompanyLogoImage.size(), QSize(200, 100));

    f = open();
    EXPECT_EQ(f->logoView()->picture().size(), QSize(200, 100));
    const int shownBefore = ui.shown.size();
    // Deleting reports success by showing nothing: the message count stays the same.
    run(*f, "aDeleteLogo");
    EXPECT_EQ(ui.shown.size(), shownBefore); // success says nothing
    EXPECT_TRUE(f->logoView()->picture().isNull());
    EXPECT_EQ(TLib::ScalarQuery("SELECT LENGTH(BINARYVALUE) FROM Setting WHERE SettingName = 'CompanyLogo'").toInt(), 0);
    f->reject(); // Escape or closing reloads it too
    // With no logo stored any more, the session logo comes back as the placeholder.
    EXPECT_EQ(Session::CompanyLogoImage, placeholder);
}

TEST_F(SettingScreenTest, PrivateKeyIsStoredWithItsLineBreaksAndShownOnlyOnRequest)
{
    const TestKeys &k = testKeys();
    auto f = open();
    // Index 3 is the fourth tab, the last of the four tab titles checked in the first test.
    f->pages()->setCurrentIndex(3);
    EXPECT_EQ(f->keyStatusLabel()->text(), SettingText::KeyNotStored);
    EXPECT_TRUE(f->keyBox()->isVisible());
    EXPECT_FALSE(f->publicKeyBox()->isVisible());
    field(*f, "ShenaseYekta")->setText("a1b2c3");
    f->keyBox()->setPlainText(k.pkcs1);
    run(*f, "aSaveMoadian");
    ASSERT_EQ(ui.texts(), QStringList({"اطلاعات ذخیره شد"}));
    EXPECT_EQ(stored("PrivateKey"), k.pkcs1);
    // The key has many line breaks, so the equality above shows that they were all kept.
    EXPECT_GT(k.pkcs1.count('\n'), 20);
    // The unique id is stored and shown in upper case.
    EXPECT_EQ(stored("ShenaseYekta"), "A1B2C3");
    EXPECT_EQ(field(*f, "ShenaseYekta")->text(), "A1B2C3");
    // After the save the key leaves the box; what is known of it stays.
    EXPECT_TRUE(f->keyBox()->toPlainText().isEmpty());
    EXPECT_FALSE(f->keyBox()->isVisible());

    f = open();
    f->pages()->setCurrentIndex(3);
    EXPECT_EQ(f->keyStatusLabel()->text(), SettingText::KeyStored);
    EXPECT_FALSE(f->keyBox()->isVisible());
    EXPECT_TRUE(f->keyBox()->toPlainText().isEmpty());
    // Checks every plain-text box in the form, so the private key cannot be held in any of them,
    // hidden or not.
    for (QPlainTextEdit *box : f->findChildren<QPlainTextEdit *>())
        EXPECT_FALSE(box->toPlainText().contains("PRIVATE")) << box->objectName().toStdString();
    // The fingerprint and the public key are compared with values computed from the test key
    // itself, not by the code under test.
    EXPECT_EQ(f->fingerprintLabel()->text(), pemFingerprint(k.publicPem));
    EXPECT_EQ(f->publicKeyBox()->toPlainText(), k.publicPem);
    EXPECT_TRUE(f->publicKeyBox()->isReadOnly());
    run(*f, "aCopyPublicKey");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), k.publicPem);

    // Saving the page without touching the key leaves it; showing it is a command of its own.
    field(*f, "ShenaseYekta")->setText("Z9Z9Z9");
    run(*f, "aSaveMoadian");
    EXPECT_EQ(stored("PrivateKey"), k.pkcs1);
    run(*f, "aShowPrivateKey");
    EXPECT_TRUE(f->keyBox()->isVisible());
    EXPECT_EQ(f->keyBox()->toPlainText(), k.pkcs1);
    // Saving again with the shown text unchanged keeps the same stored key.
    run(*f, "aSaveMoadian");
    EXPECT_EQ(stored("PrivateKey"), k.pkcs1);
}

TEST_F(SettingScreenTest, ABrokenKeyIsStoredWithAWarningAndClearingAsksFirst)
{
    const TestKeys &k = testKeys();
    setStored("PrivateKey", k.pkcs8);
    auto f = open();
    f->pages()->setCurrentIndex(3);
    run(*f, "aReplacePrivateKey");
    EXPECT_TRUE(f->keyBox()->isVisible());
    // Half of a PKCS#8 key cannot be read as a key, but it is still stored.
    const QString half = k.pkcs8.left(k.pkcs8.size() / 2);
    f->keyBox()->setPlainText(half);
    run(*f, "aSaveMoadian");
    // Two messages: the save succeeds first, then a warning built from three texts joined by line
    // breaks.
    ASSERT_EQ(ui.shown.size(), 2);
    EXPECT_EQ(ui.shown[0].text, "اطلاعات ذخیره شد");
    EXPECT_EQ(ui.shown[1].type, ZvMsgType::Warning);
    EXPECT_EQ(ui.shown[1].text,
              SettingText::KeyWarning + "\n" + SettingText::KeyUnreadable + "\n" + SettingText::KeyWarningEnd);
    EXPECT_EQ(stored("PrivateKey"), half);
    EXPECT_EQ(f->keyStatusLabel()->text(), SettingText::KeyStoredUnusable + SettingText::KeyUnreadable);
    // No public key can be derived from the stored text, so its box is hidden.
    EXPECT_FALSE(f->publicKeyBox()->isVisibleTo(f.get()));

    // An emptied box would clear the stored key: the user is asked, and "no" stores nothing.
    run(*f, "aReplacePrivateKey");
    field(*f, "ShenaseYekta")->setText("A1B2C3");
    run(*f, "aSaveMoadian");
    EXPECT_EQ(ui.shown.last().text, SettingText::AskClearKey);
    EXPECT_EQ(stored("PrivateKey"), half);
    // The default scripted answer is "no", and that refuses the whole page: the unique id is not
    // stored either.
    EXPECT_EQ(stored("ShenaseYekta"), "");
    // Scripts "yes" as the answer to the next question, so the same save now clears the key and
    // stores the id.
    ui.answerYes();
    run(*f, "aSaveMoadian");
    EXPECT_EQ(stored("PrivateKey"), "");
    EXPECT_EQ(stored("ShenaseYekta"), "A1B2C3");
    EXPECT_EQ(f->keyStatusLabel()->text(), SettingText::KeyNotStored);
}

TEST_F(SettingScreenTest, AFailedSaveNeverLogsOrShowsTheKey)
{
    QTemporaryDir logDir;
    const QString oldCurrent = QDir::currentPath();
    // The test reads Error.log from the current directory, so it moves into a temporary folder and
    // moves back at the end.
    QDir::setCurrent(logDir.path());
    const TestKeys &k = testKeys();
    // The trigger makes any update of the PrivateKey row abort with the text 'refused'.
    TLib::ExecSql("CREATE TRIGGER refuse_key BEFORE UPDATE ON Setting WHEN NEW.SettingName = 'PrivateKey' "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto f = open();
    field(*f, "ShenaseYekta")->setText("A1B2C3");
    f->keyBox()->setPlainText(k.pkcs8);
    run(*f, "aSaveMoadian");
    EXPECT_EQ(stored("ShenaseYekta"), ""); // the page is one transaction
    QFile log(QDir(logDir.path()).filePath("Error.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logged.contains("refused"));
    // The second line of the PEM is the first line of key material after the BEGIN header.
    const QString keyLine = k.pkcs8.split('\n').at(1);
    EXPECT_FALSE(logged.contains(keyLine));
    // No message shown to the user may contain that key line either.
    for (const QString &t : ui.texts())
        EXPECT_FALSE(t.contains(keyLine));
    QDir::setCurrent(oldCurrent);
}

TEST_F(SettingScreenTest, ServerAddressesAreOnTheirPages)
{
    auto f = open();
    EXPECT_EQ(field(*f, "TaxSystemUrl")->text(), "https://tp.tax.gov.ir");
    EXPECT_EQ(field(*f, "SMSMelliUrl")->text(), "http://payamakbartar.ir");
    field(*f, "SMSHooshmandUrl")->setText("smshooshmand.com");
    run(*f, "aSaveSmsServers");
    EXPECT_TRUE(ui.lastText().contains(SettingText::UrlForm));
    EXPECT_EQ(stored("SMSHooshmandUrl"), "http://smshooshmand.com");
    field(*f, "SMSHooshmandUrl")->setText("http://127.0.0.1:8081");
    // An empty address is accepted and stored empty.
    field(*f, "PishgamRayanUrl")->setText("");
    run(*f, "aSaveSmsServers");
    EXPECT_EQ(ui.lastText(), "اطلاعات ذخیره شد");
    EXPECT_EQ(stored("SMSHooshmandUrl"), "http://127.0.0.1:8081");
    EXPECT_EQ(stored("PishgamRayanUrl"), "");
    // The tax system address belongs to the same page as the private key and is saved with it.
    field(*f, "TaxSystemUrl")->setText("http://127.0.0.1:9000");
    run(*f, "aSaveMoadian");
    EXPECT_EQ(stored("TaxSystemUrl"), "http://127.0.0.1:9000");
}

TEST_F(SettingScreenTest, Screenshots)
{
    // Runs only when the environment variable names a folder; it writes one picture per tab and
    // two more states.
    const QString out = qEnvironmentVariable("FACTOR_SCREENSHOTS");
    if (out.isEmpty())
        GTEST_SKIP() << "set FACTOR_SCREENSHOTS to a folder to write the pictures";
    QDir().mkpath(out);
    setStored("cFullName", "فروشگاه لوازم خانگی نمونه");
    setStored("cPersonGroup", "حقوقی");
    setStored("cNationalCode", "10320028640");
    setStored("cOstan", "8");
    setStored("PrivateKey", testKeys().pkcs8);
    setStored("ShenaseYekta", "A1B2C3");
    auto f = open();
    f->resize(640, 640);
    for (int i = 0; i < f->pages()->count(); ++i) {
        f->pages()->setCurrentIndex(i);
        // Lets the layout and painting catch up before the form is grabbed.
        QApplication::processEvents();
        EXPECT_TRUE(f->grab().save(QDir(out).filePath(QString("settings-%1.png").arg(i + 1))));
    }
    // A key being replaced, and a refused company page with its marks.
    run(*f, "aReplacePrivateKey");
    f->keyBox()->setPlainText(testKeys().pkcs1.left(300));
    QApplication::processEvents();
    EXPECT_TRUE(f->grab().save(QDir(out).filePath("settings-4-replace.png")));
    f->pages()->setCurrentIndex(0);
    // A shortened company id and a short mobile number get the company page refused with its field
    // marks.
    field(*f, "cNationalCode")->setText("1032002864");
    field(*f, "cMobile")->setText("0912");
    run(*f, "aSaveCompany");
    QApplication::processEvents();
    EXPECT_TRUE(f->grab().save(QDir(out).filePath("settings-1-refused.png")));
}
