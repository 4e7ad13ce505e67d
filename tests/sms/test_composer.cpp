// The message composer and the group request of the list screens, driven through their widgets.
#include "smsfixture.h"

#include "core/sms/smscomposer.h"
#include "core/sms/smstexts.h"
#include "support/scriptedhost.h"
#include "ui/sms/smsgrouprequest.h"
#include "ui/sms/smsmessageform.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

// Logs the administrator in after the fixture's setup; the scripted host answers the composer
// dialogs that the code under test opens.
class SmsComposerTest : public SmsFixture {
protected:
    void SetUp() override
    {
        SmsFixture::SetUp();
        db.loginAdmin();
    }
    ScriptedScreenHost host;
};

// Writes the text into the composer the host opens next and presses "ارسال منتظر تایید".
void composeNext(ScriptedScreenHost &host, const QString &text)
{
    // The callback applies only to the next dialog the host opens and runs later inside that call,
    // so the text is captured by value; its ASSERT returns only from the callback.
    host.onNextDialog([text](QWidget *w) {
        auto *f = qobject_cast<TSMSMessageForm *>(w);
        ASSERT_NE(f, nullptr);
        f->textEdit()->setPlainText(text);
        f->requestAction()->trigger();
    });
}

} // namespace

// A message holds up to 70 characters and each further message adds 70 more: 71 characters make 2
// messages with 140 − 71 = 69 remaining, and 141 make 3 with 210 − 141 = 69 remaining. An empty
// text still counts as one message with 70 remaining.
TEST(SmsComposerRules, CounterLine)
{
    struct Case {
        int length, messages, remaining;
    };
    // Up to 70 characters is one message.
    for (const Case &c : QList<Case>{{0, 1, 70}, {1, 1, 69}, {69, 1, 1}, {70, 1, 0}, {71, 2, 69}, {140, 2, 0},
                                     {141, 3, 69}}) {
        const SmsComposer::Count n = SmsComposer::count(c.length);
        EXPECT_EQ(n.messages, c.messages) << c.length;
        EXPECT_EQ(n.remaining, c.remaining) << c.length;
    }
    // The counter line joins each label with its number and puts three spaces between the parts.
    EXPECT_EQ(SmsComposer::counterText(71),
              SmsText::CounterMessages + "2   " + SmsText::CounterLength + "71   " + SmsText::CounterRemaining + "69");
}

// A space is added only where the placeholder would touch a letter, and the caret ends after any
// space added after the placeholder: in "ab" at 1, "a " is 2 characters, the placeholder 5 and the
// added space 1, so the caret is at 8; before an existing space it stops at 7, right after the
// placeholder.
TEST(SmsComposerRules, PlaceholderInsertion)
{
    struct Case {
        const char *name;
        QString line;
        int caret;
        QString expected;
        int caretAfter;
    };
    const QString f = QStringLiteral("{نام}");
    const QList<Case> cases{
        {"empty line", "", 0, f, 5},
        {"between two letters", "ab", 1, "a " + f + " b", 8},
        {"at the start", "ab", 0, f + " ab", 6},
        {"at the end", "ab", 2, "ab " + f, 8},
        {"after a space", "a b", 2, "a " + f + " b", 8},
        {"before a space", "a b", 1, "a " + f + " b", 7},
    };
    for (const Case &c : cases) {
        const SmsComposer::Insertion in = SmsComposer::insertField(c.line, c.caret, f);
        EXPECT_EQ(in.line, c.expected) << c.name;
        EXPECT_EQ(in.caret, c.caretAfter) << c.name;
    }
}

TEST_F(SmsComposerTest, CounterFollowsTheText)
{
    TSMSMessageForm f("Person", "Person", "", TSMSMessageForm::Mode::Request);
    EXPECT_EQ(f.counterLabel()->text(), SmsText::CounterInitial);
    // 70 copies of one Persian letter count the same as 70 Latin letters: one message with 0
    // remaining.
    f.textEdit()->setPlainText(QString(70, QChar(0x0628)));
    EXPECT_EQ(f.counterLabel()->text(), SmsComposer::counterText(70));
    EXPECT_TRUE(f.counterLabel()->text().endsWith(SmsText::CounterRemaining + "0"));
    f.textEdit()->setPlainText(QString(71, QLatin1Char('a')));
    EXPECT_TRUE(f.counterLabel()->text().startsWith(SmsText::CounterMessages + "2   "));
}

TEST_F(SmsComposerTest, PlaceholdersOfTheObjectAndTheirInsertion)
{
    TSMSMessageForm person("Person", "Person", "", TSMSMessageForm::Mode::Request);
    QStringList names;
    for (int i = 0; i < person.chips()->count(); ++i)
        names << person.chips()->item(i)->text();
    // The placeholders depend on the first constructor argument: 8 for "Person", 14 for "Factor",
    // and none when it is empty.
    EXPECT_EQ(names.size(), 8);
    EXPECT_EQ(names.first(), QStringLiteral("{نام مشتری}"));
    EXPECT_FALSE(names.contains(QStringLiteral("{مبلغ فاکتور}")));

    TSMSMessageForm invoice("Factor", "Factor", "", TSMSMessageForm::Mode::Template);
    EXPECT_EQ(invoice.chips()->count(), 14);
    // The mode decides the command: Request shows the request action only and Template shows the
    // accept action only.
    EXPECT_FALSE(invoice.requestAction()->isVisible());
    EXPECT_TRUE(invoice.acceptAction()->isVisible());
    EXPECT_TRUE(person.requestAction()->isVisible());
    EXPECT_FALSE(person.acceptAction()->isVisible());

    TSMSMessageForm none("", "Person", "", TSMSMessageForm::Mode::Request);
    EXPECT_EQ(none.chips()->count(), 0);

    // A double click inserts into the current line at the caret, spaced from the letters.
    QPlainTextEdit *text = person.textEdit();
    text->setPlainText(QStringLiteral("سلام\nabcd"));
    QTextCursor c = text->textCursor();
    // The caret goes to position 2 of the second line, between "ab" and "cd".
    c.setPosition(text->document()->findBlockByNumber(1).position() + 2);
    text->setTextCursor(c);
    QListWidgetItem *chip = person.chips()->item(0);
    emit person.chips()->itemDoubleClicked(chip);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("سلام\nab {نام مشتری} cd"));
    // 3 for "ab ", 11 for the placeholder and 1 for the added space put the caret at 15 in its
    // line.
    EXPECT_EQ(text->textCursor().positionInBlock(), 15);
}

TEST_F(SmsComposerTest, AskGivesTheTextOrNothing)
{
    composeNext(host, QStringLiteral("متن"));
    // ask returns the text when the request command is pressed.
    EXPECT_EQ(TSMSMessageForm::ask("Person", "Person", "", TSMSMessageForm::Mode::Request), QStringLiteral("متن"));
    // An empty text sent with the request command gives no result.
    composeNext(host, "");
    EXPECT_FALSE(TSMSMessageForm::ask("Person", "Person", "old", TSMSMessageForm::Mode::Request));
    host.onNextDialog([](QWidget *w) { qobject_cast<TSMSMessageForm *>(w)->returnAction()->trigger(); });
    EXPECT_FALSE(TSMSMessageForm::ask("Person", "Person", "old", TSMSMessageForm::Mode::Template));
    // Template mode starts from the text given and gives the edited text back.
    host.onNextDialog([](QWidget *w) {
        auto *f = qobject_cast<TSMSMessageForm *>(w);
        EXPECT_EQ(f->textEdit()->toPlainText(), "old");
        f->textEdit()->appendPlainText("new");
        f->acceptAction()->trigger();
    });
    EXPECT_EQ(TSMSMessageForm::ask("Person", "Person", "old", TSMSMessageForm::Mode::Template), "old\nnew");
    // One composer opened for each of the four calls, including those that gave nothing.
    EXPECT_EQ(host.dialogsOpened, QStringList(4, "SMSMessageForm"));
}

TEST_F(SmsComposerTest, GroupRequestFromAFilteredList)
{
    addLine(3000, "SMSMelli");
    // A permission with AllowSend 0 is still enough to make requests.
    allow(3000, false); // a request permission is enough
    addPerson(1, QStringLiteral("علی"), "09121234567");
    addPerson(2, QStringLiteral("بی شماره"), "");
    addPerson(3, QStringLiteral("مریم"), "9351112233");
    addPerson(4, QStringLiteral("بیرون از فیلتر"), "09120000000");

    composeNext(host, QStringLiteral("{نام مشتری} عزیز"));
    // The filter keeps persons 1 to 3; person 2 has no mobile and fails, while the other two get
    // requests, including a mobile without its leading zero.
    const auto out = SmsGroupRequest::run("Person", "Person", "SELECT * FROM Person WHERE PersonId < ?", {4},
                                          "PersonId");
    EXPECT_TRUE(out.requested);
    EXPECT_EQ(out.made, 2);
    EXPECT_EQ(out.failed, 1);
    EXPECT_EQ(ui.texts(), (QStringList{SmsText::RequestsMade + "2" + SmsText::LineBreak + SmsText::RequestsFailed + "1",
                                      SmsText::RequestsHint}));
    EXPECT_EQ(ui.shown.at(0).type, ZvMsgType::Information);
    // The placeholder is replaced with each person's name in the stored message.
    EXPECT_EQ(scalar("SELECT group_concat(Message, '|') FROM SMSSend ORDER BY SMSId").toString(),
              QStringLiteral("علی عزیز|مریم عزیز"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SMSSend WHERE Send = 0 AND SMSLine = 0 AND ObjectName = 'Person'").toInt(),
              2);
    EXPECT_EQ(restful.requests.size(), 0); // nothing is sent

    // Every row failing: no message at all.
    ui.shown.clear();
    composeNext(host, "x");
    // When every row fails, failed is counted but no summary message is shown.
    EXPECT_EQ(SmsGroupRequest::run("Person", "Person", "SELECT PersonId FROM Person WHERE PersonId = 2", {}, "PersonId")
                  .failed,
              1);
    EXPECT_TRUE(ui.shown.isEmpty());

    // Going back from the composer makes nothing.
    host.onNextDialog([](QWidget *) {});
    EXPECT_FALSE(SmsGroupRequest::run("Person", "Person", QList<qint64>{1}).requested);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SMSSend").toInt(), 2);
}

TEST_F(SmsComposerTest, GroupRequestNeedsALinePermission)
{
    addLine(3000, "SMSMelli", false);
    // The only permission is for an inactive line, so the warning is shown before any composer
    // opens.
    allow(3000, true); // only on an inactive line
    addPerson(1, QStringLiteral("علی"), "09121234567");
    EXPECT_FALSE(SmsGroupRequest::run("Person", "Person", QList<qint64>{1}).requested);
    EXPECT_EQ(ui.texts(), QStringList{SmsText::NoLinePermission});
    EXPECT_EQ(ui.shown.first().type, ZvMsgType::Warning);
    EXPECT_TRUE(host.dialogsOpened.isEmpty());
}

