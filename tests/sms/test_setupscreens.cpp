// The SMS set-up screens and dialogs: lines and permissions, templates, the line chooser, the single
// send and the gateway sites, driven through their widgets.
#include "smsfixture.h"

#include "core/sms/smssetup.h"
#include "core/sms/smstexts.h"
#include "support/scriptedhost.h"
#include "ui/sms/samanehform.h"
#include "ui/sms/smsautoform.h"
#include "ui/sms/smslineeditform.h"
#include "ui/sms/smslineform.h"
#include "ui/sms/smslineselectform.h"
#include "ui/sms/smsmessageform.h"
#include "ui/sms/smsscreens.h"
#include "ui/sms/smssecurityform.h"
#include "ui/sms/smstestform.h"
#include "ui/widgets/datagrid.h"
#include "ui/widgets/screenregistry.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QPlainTextEdit>

namespace {

// Line number of the main test line; the editor gets it as text and SmsSetup looks the stored line
// up by it.
constexpr qint64 kLine = 3000123;

// Finds a screen's QAction by object name; findChild gives nullptr for a misspelled name, so the
// following trigger() would crash the test instead of failing it.
QAction *command(QWidget *screen, const char *name) { return screen->findChild<QAction *>(QLatin1String(name)); }

// Every test starts from SmsFixture's set-up plus an admin login. Dialogs that the screens open go
// through the scripted host.
class SmsSetupScreens : public SmsFixture {
protected:
    void SetUp() override
    {
        SmsFixture::SetUp();
        // Later checks expect the logged-in admin's display name in the security grid and in the
        // AllowSendUser column.
        db.loginAdmin();
    }
    // onNextDialog scripts the next dialog a screen opens, and dialogsOpened records the object
    // names of the dialogs opened.
    ScriptedScreenHost host;
};

} // namespace

TEST_F(SmsSetupScreens, CommandsOpenTheirScreens)
{
    // Clearing first leaves only what registerSmsScreens adds. Clearing again at the end keeps
    // these entries away from other tests.
    ScreenRegistry::clear();
    registerSmsScreens();
    // Each command name maps to its expected screen mode and to the object name of the widget it
    // creates: three embedded screens and two plain dialogs.
    const QList<QPair<QString, QPair<ScreenMode, QString>>> expected{
        {"aSMSLine", {ScreenMode::Embedded, "SMSLineForm"}},
        {"aSMSTemplate", {ScreenMode::Embedded, "SMSAutoForm"}},
        {"aSMSSend", {ScreenMode::Embedded, "SMSSendForm"}},
        {"aSMSTest", {ScreenMode::PlainDialog, "smsTestForm"}},
        {"aSMSSamaneh", {ScreenMode::PlainDialog, "SamanehForm"}}};
    for (const auto &e : expected) {
        const ScreenEntry *entry = ScreenRegistry::find(e.first);
        ASSERT_NE(entry, nullptr) << e.first.toStdString();
        EXPECT_EQ(entry->mode, e.second.first);
        // create(nullptr) gives a widget with no parent, so the unique_ptr deletes it at the end
        // of each iteration.
        std::unique_ptr<QWidget> w(entry->create(nullptr));
        EXPECT_EQ(w->objectName(), e.second.second);
    }
    ScreenRegistry::clear();
}

TEST_F(SmsSetupScreens, LineEditorLocksAnActiveLineAndStoresWhatIsOnScreen)
{
    // std::nullopt opens the editor for a new line. Its defaults are a hidden password, a hidden
    // gateway code box, the Active state, an editable number and an Unknown internet label.
    TSMSLineEditForm editor(std::nullopt);
    EXPECT_EQ(editor.passwordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(editor.gatewayCodeBox()->isVisibleTo(&editor));
    EXPECT_EQ(editor.stateBox()->currentText(), SmsText::Active);
    EXPECT_TRUE(editor.numberEdit()->isEnabled()); // a new line is typed in
    EXPECT_EQ(editor.internetLabel()->text(), SmsText::Unknown);
    editor.numberEdit()->setText(QString::number(kLine));
    editor.userEdit()->setText("user");
    editor.passwordEdit()->setText("secret");
    // The provider is picked by item data. The gateway code box stays hidden, yet the saved line
    // still gets dargah "1000".
    editor.providerBox()->setCurrentIndex(editor.providerBox()->findData("SMSMelli"));
    // The save shows exactly one message, Saved, and the line is stored active with the typed
    // password and is not a GSM line.
    command(&editor, "aSave")->trigger();
    EXPECT_EQ(ui.texts(), QStringList{SmsText::Saved});
    const auto stored = SmsSetup::line(kLine);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->dargah, "1000");
    EXPECT_TRUE(stored->active);
    EXPECT_EQ(stored->password, "secret");
    EXPECT_FALSE(SmsSetup::isGsmLine(kLine));

    // Stored and active: locked, checks off. Inactive: unlocked, the internet check on.
    for (QWidget *w : {static_cast<QWidget *>(editor.numberEdit()), static_cast<QWidget *>(editor.userEdit()),
                       static_cast<QWidget *>(editor.passwordEdit())})
        EXPECT_FALSE(w->isEnabled());
    // Once the line is saved and active, the internet check is disabled together with the number,
    // user and password fields.
    EXPECT_FALSE(editor.checkInternetAction()->isEnabled());
    // Index 1 of the state box is the inactive state. Choosing it unlocks the fields and enables
    // the internet check, while the web-service check waits for a successful internet check.
    editor.stateBox()->setCurrentIndex(1);
    EXPECT_TRUE(editor.numberEdit()->isEnabled());
    EXPECT_TRUE(editor.checkInternetAction()->isEnabled());
    EXPECT_FALSE(editor.checkWebServiceAction()->isEnabled());

    // With the scripted host offline, the internet check shows InternetNo and the web-service
    // check stays disabled. Online, it shows InternetOk and enables that check.
    ui.setInternet(false);
    editor.checkInternetAction()->trigger();
    EXPECT_EQ(editor.internetLabel()->text(), SmsText::InternetNo);
    EXPECT_FALSE(editor.checkWebServiceAction()->isEnabled());
    ui.setInternet(true);
    editor.checkInternetAction()->trigger();
    EXPECT_EQ(editor.internetLabel()->text(), SmsText::InternetOk);
    ASSERT_TRUE(editor.checkWebServiceAction()->isEnabled());
    // restfulAnswer scripts the gateway's next reply; errCode "0" with a result object counts as
    // success and enables the credit check.
    restfulAnswer(R"({"errCode":"0","result":{"fullname":"x","credit":"52000"}})");
    editor.checkWebServiceAction()->trigger();
    EXPECT_EQ(editor.webServiceLabel()->text(), SmsText::WebServiceOk);
    ASSERT_TRUE(editor.checkCreditAction()->isEnabled());

    // The credit check stores the user name on screen first.
    editor.userEdit()->setText("other");
    // The credit label shows the returned credit followed by Rial. The stored line takes the typed
    // user and the inactive state, and the request sends that user as uname.
    editor.checkCreditAction()->trigger();
    EXPECT_EQ(editor.creditLabel()->text(), "52000" + SmsText::Rial);
    EXPECT_EQ(SmsSetup::line(kLine)->user, "other");
    EXPECT_EQ(body(restful.last())["uname"], "other");
    EXPECT_FALSE(SmsSetup::line(kLine)->active);

    // A non-zero errCode puts WebServiceDown in the credit label and disables the credit check
    // again.
    restfulAnswer(R"({"errCode":"1","result":"bad user"})");
    editor.checkCreditAction()->trigger();
    EXPECT_EQ(editor.creditLabel()->text(), SmsText::WebServiceDown);
    EXPECT_FALSE(editor.checkCreditAction()->isEnabled());
}

TEST_F(SmsSetupScreens, LinesScreenDeletesAskingAndNotWhileATemplateUsesTheLine)
{
    addLine(kLine, "SMSMelli");
    addLine(2000, "PishgamRayan");
    allow(2000, true);
    // Pointing the PersonNew template at kLine makes a delete of kLine refused.
    exec("UPDATE SMSAuto SET SMSLine = ? WHERE Name = 'PersonNew'", {kLine});
    TSMSLineForm f;
    DataGrid *lines = f.lineGrid();
    ASSERT_EQ(lines->rowCount(), 2);
    EXPECT_EQ(lines->displayText(0, "SMSActive"), SmsText::Active);
    EXPECT_EQ(f.securityGrid()->displayText(0, "PermitText"), SmsText::AllowSendText);
    // The permission row shows its permit text and the display name of the logged-in admin as its
    // user.
    EXPECT_EQ(f.securityGrid()->displayText(0, "UserDisplay"), QStringLiteral("مدیر سیستم"));

    ASSERT_TRUE(lines->selectRowWhere("SMSLine", kLine));
    // The Yes answer is scripted before the trigger. The delete still asks first, then reports
    // LineInUse and keeps the line.
    ui.answerYes();
    command(&f, "aLineDelete")->trigger();
    EXPECT_EQ(ui.texts(), (QStringList{SmsText::LineDeleteQuestion, SmsText::LineInUse}));
    EXPECT_TRUE(SmsSetup::line(kLine));

    // Clearing the recorded messages lets the later lastText checks see only the messages that
    // follow.
    ui.shown.clear();
    ASSERT_TRUE(lines->selectRowWhere("SMSLine", 2000));
    ui.answerNo();
    command(&f, "aLineDelete")->trigger();
    EXPECT_TRUE(SmsSetup::line(2000));
    ui.answerYes();
    command(&f, "aLineDelete")->trigger();
    EXPECT_EQ(ui.lastText(), SmsText::Deleted);
    EXPECT_FALSE(SmsSetup::line(2000));
    EXPECT_EQ(lines->rowCount(), 1);
    EXPECT_EQ(f.securityGrid()->rowCount(), 1); // its permission rows stay

    // The editor opens for the current line through the host.
    host.onNextDialog([](QWidget *w) {
        // After the delete, the current line grid row is kLine, so the editor opened through the
        // host shows that number.
        auto *e = qobject_cast<TSMSLineEditForm *>(w);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->numberEdit()->text(), QString::number(kLine));
    });
    command(&f, "aLineEdit")->trigger();
    EXPECT_EQ(host.dialogsOpened, QStringList{"SMSLineEditForm"});

    // A permission row: new through the editor, deleted at once.
    host.onNextDialog([](QWidget *w) {
        auto *e = qobject_cast<TSMSSecurityForm *>(w);
        ASSERT_NE(e, nullptr);
        // The permit box defaults to DirectSendChoice. Index 1 saves a permission for kLine under
        // which allowSendOf for user 1 reads false.
        EXPECT_EQ(e->permitBox()->currentText(), SmsText::DirectSendChoice);
        e->lineBox()->setCurrentIndex(e->lineBox()->findData(kLine));
        e->permitBox()->setCurrentIndex(1);
        e->saveAction()->trigger();
    });
    command(&f, "aSecurityNew")->trigger();
    // allowSendOf is false both for that row and for no row at all, so the grid count going from 1
    // to 2 is what shows the row was added.
    EXPECT_EQ(SmsSetup::allowSendOf(1, kLine), false);
    EXPECT_EQ(f.securityGrid()->rowCount(), 2);
    ASSERT_TRUE(f.securityGrid()->selectRowWhere("SMSLine", kLine));
    command(&f, "aSecurityDelete")->trigger();
    EXPECT_FALSE(SmsSetup::allowSendOf(1, kLine));
}

TEST_F(SmsSetupScreens, TemplatesFlipTheirStateAndTakeTextAndLine)
{
    addLine(kLine, "SMSMelli");
    allow(kLine, true);
    // The delivered templates fill the grid with five rows; template 3 starts inactive.
    TSMSAutoForm f;
    DataGrid *g = f.grid();
    ASSERT_EQ(g->rowCount(), 5);
    ASSERT_TRUE(g->selectRowWhere("SMSAutoId", 3));
    EXPECT_EQ(g->displayText(g->currentRow(), "StateText"), SmsText::TemplateInactive);
    // The state change flips template 3 to active in storage and in the grid, and the grid stays
    // on the same row.
    command(&f, "aStateChange")->trigger();
    EXPECT_EQ(g->displayText(g->currentRow(), "StateText"), SmsText::TemplateActive);
    EXPECT_EQ(SmsSetup::autoTemplate(3)->active, true);

    // A text cleared in the composer keeps the old one; a new text replaces it.
    const QString old = SmsSetup::autoTemplate(3)->message;
    // The composer shows its accept action and 14 placeholder chips. Accepting an emptied text
    // leaves the stored message unchanged.
    host.onNextDialog([](QWidget *w) {
        auto *c = qobject_cast<TSMSMessageForm *>(w);
        EXPECT_TRUE(c->acceptAction()->isVisible());
        EXPECT_EQ(c->chips()->count(), 14);
        c->textEdit()->clear();
        c->acceptAction()->trigger();
    });
    command(&f, "aSMSText")->trigger();
    EXPECT_EQ(SmsSetup::autoTemplate(3)->message, old);
    host.onNextDialog([](QWidget *w) {
        auto *c = qobject_cast<TSMSMessageForm *>(w);
        // The text is stored verbatim, placeholder included; nothing is filled in at this point.
        c->textEdit()->setPlainText(QStringLiteral("{شماره فاکتور} ثبت شد"));
        c->acceptAction()->trigger();
    });
    command(&f, "aSMSText")->trigger();
    EXPECT_EQ(SmsSetup::autoTemplate(3)->message, QStringLiteral("{شماره فاکتور} ثبت شد"));

    // The chooser's default choice is kLine, the only active line with direct send, so the
    // template takes it and the grid stays on template 3.
    host.onNextDialog([](QWidget *w) { qobject_cast<TSMSLineSelectForm *>(w)->selectAction()->trigger(); });
    command(&f, "aLineChange")->trigger();
    EXPECT_EQ(SmsSetup::autoTemplate(3)->line, kLine);
    EXPECT_EQ(g->currentValue("SMSAutoId").toLongLong(), 3);
}

TEST_F(SmsSetupScreens, LineChooserOffersActiveDirectSendLines)
{
    // Only request permissions: told so, the chooser does not open.
    addLine(kLine, "SMSMelli");
    // A request-only permission makes ask() return 0 with a single NoSendPermission message, and
    // no dialog opens.
    allow(kLine, false);
    EXPECT_EQ(TSMSLineSelectForm::ask(), 0);
    EXPECT_EQ(ui.texts(), QStringList{SmsText::NoSendPermission});
    EXPECT_TRUE(host.dialogsOpened.isEmpty());

    // Direct-send permission on inactive lines only: an empty chooser, no message.
    ui.shown.clear();
    addLine(2000, "PishgamRayan", false);
    allow(2000, true);
    host.onNextDialog([](QWidget *w) {
        auto *c = qobject_cast<TSMSLineSelectForm *>(w);
        EXPECT_EQ(c->lineBox()->count(), 0);
        EXPECT_EQ(c->creditLabel()->text(), SmsText::CreditInitial);
        c->selectAction()->trigger();
    });
    EXPECT_EQ(TSMSLineSelectForm::ask(), 0);
    EXPECT_TRUE(ui.shown.isEmpty());

    // kLine now has direct send and is active, so it becomes the one entry in the chooser.
    allow(kLine, true);
    restfulAnswer(R"({"errCode":"0","result":{"fullname":"x","credit":"1200"}})");
    host.onNextDialog([this](QWidget *w) {
        auto *c = qobject_cast<TSMSLineSelectForm *>(w);
        ASSERT_EQ(c->lineBox()->count(), 1);
        // refreshState fills both labels: Online, and the credit written as prefix, number, space,
        // Rial.
        c->refreshState();
        EXPECT_EQ(c->internetLabel()->text(), SmsText::Online);
        EXPECT_EQ(c->creditLabel()->text(), SmsText::CreditPrefix + "1200 " + SmsText::Rial);
        // After going offline and refreshing, only the internet label changes; the credit label
        // keeps the last credit it read.
        ui.setInternet(false);
        c->refreshAction()->trigger();
        EXPECT_EQ(c->internetLabel()->text(), SmsText::Offline);
        EXPECT_EQ(c->creditLabel()->text(), SmsText::CreditPrefix + "1200 " + SmsText::Rial);
        c->selectAction()->trigger();
    });
    // Select returns the chosen line number, and the return action gives 0.
    EXPECT_EQ(TSMSLineSelectForm::ask(), kLine);
    host.onNextDialog([](QWidget *w) { qobject_cast<TSMSLineSelectForm *>(w)->returnAction()->trigger(); });
    EXPECT_EQ(TSMSLineSelectForm::ask(), 0);
}

TEST_F(SmsSetupScreens, SingleSend)
{
    {
        // With no lines, exec() rejects at once with an Error message. The scope destroys that
        // form before lines are added.
        TsmsTestForm none;
        EXPECT_EQ(none.exec(), QDialog::Rejected);
        EXPECT_EQ(ui.texts(), QStringList{SmsText::NoLineDefined});
        EXPECT_EQ(ui.shown.first().type, ZvMsgType::Error);
    }
    ui.shown.clear();
    addLine(kLine, "SMSMelli");
    addLine(2000, "PishgamRayan");
    allow(kLine, true);
    TsmsTestForm f;
    f.lineBox()->setCurrentIndex(f.lineBox()->findData(2000));
    EXPECT_FALSE(f.sendAction()->isEnabled());
    f.lineBox()->setCurrentIndex(f.lineBox()->findData(kLine));
    EXPECT_TRUE(f.sendAction()->isEnabled());

    // A twelve-digit mobile is refused as BadInput and no SMSSend row is written.
    f.mobileEdit()->setText("091212345678");
    f.textEdit()->setPlainText("x");
    f.sendAction()->trigger();
    EXPECT_EQ(ui.lastText(), SmsText::BadInput);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SMSSend").toInt(), 0);

    restfulAnswer(R"({"errCode":"0","result":["4321"]})");
    // A ten-digit mobile is accepted, and the counter reports one message for this short text.
    f.mobileEdit()->setText("9121234567");
    f.textEdit()->setPlainText(QStringLiteral("آزمایش {نام مشتری}"));
    EXPECT_TRUE(f.counterLabel()->text().startsWith(SmsText::CounterMessages + "1"));
    f.sendAction()->trigger();
    // The success message is SentPrefix, a line break and the new SMSId, here 1 for the first row.
    EXPECT_EQ(ui.lastText(), SmsText::SentPrefix + SmsText::LineBreak + "1");
    // Columns 0 to 6 are read by position. RequestSendUser at index 5 is selected but not checked.
    QSqlQuery q = TLib::RunQuery("SELECT Mobile, Message, PersonId, RefId, Send, RequestSendUser, AllowSendUser "
                                 "FROM SMSSend WHERE SMSId = 1");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "9121234567"); // as typed
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("آزمایش {نام مشتری}"));
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_EQ(q.value(3).toLongLong(), 4321);
    EXPECT_TRUE(q.value(4).toBool());
    // The mobile stays without a leading 0 and the placeholder stays unfilled. The row has no
    // PersonId, takes RefId 4321 from the gateway, and AllowSendUser is the admin's display name.
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("مدیر سیستم"));

    // A refused send says so; the row waits in the pending list.
    restfulAnswer(R"({"errCode":"3","result":"no credit"})");
    // errCode "3" shows SendFailed, yet a second row, SMSId 2, is stored with Send 0.
    f.sendAction()->trigger();
    EXPECT_EQ(ui.lastText(), SmsText::SendFailed);
    EXPECT_EQ(scalar("SELECT Send FROM SMSSend WHERE SMSId = 2").toInt(), 0);
}

TEST_F(SmsSetupScreens, GatewaySitesOpenTheirSettings)
{
    TSamanehForm f;
    // The two default sites open in order. A stored BartarSiteSetting then replaces the address
    // the bartar action opens.
    f.hooshmandAction()->trigger();
    f.bartarAction()->trigger();
    EXPECT_EQ(ui.openedUrls, (QStringList{"https://smshooshmand.com", "https://payamakbartar.ir"}));
    SettingStore::setValue(SmsSetup::BartarSiteSetting, "http://127.0.0.1:9/site");
    f.bartarAction()->trigger();
    EXPECT_EQ(ui.openedUrls.last(), "http://127.0.0.1:9/site");
}
