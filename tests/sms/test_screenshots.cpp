// Pictures of the SMS screens for looking at the layout (right to left, shaped Persian, nothing
// clipped). Runs only when FACTOR_SCREENSHOTS names a folder to write them to.
#include "smsfixture.h"

#include "core/sms/smstexts.h"
#include "support/fixedclock.h"
#include "ui/sms/samanehform.h"
#include "ui/sms/smsautoform.h"
#include "ui/sms/smslineeditform.h"
#include "ui/sms/smslineform.h"
#include "ui/sms/smslineselectform.h"
#include "ui/sms/smsmessageform.h"
#include "ui/sms/smssecurityform.h"
#include "ui/sms/smssendform.h"
#include "ui/sms/smsshowform.h"
#include "ui/sms/smstestform.h"
#include "ui/app/mainwindow.h"
#include "ui/sms/smsscreens.h"
#include "ui/widgets/appstyle.h"
#include "ui/widgets/screenregistry.h"
#include "ui/widgets/datagrid.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>

// Saves PNG grabs of each SMS screen into the folder named by FACTOR_SCREENSHOTS and skips when it
// is unset. It applies the Persian look, pins the clock, logs in, and fills two lines, two people
// and thirty requests. Each screen is then resized when a size is given, shown, grabbed, saved and
// hidden. Every screen lives in its own block, so it is destroyed before the next one is built.
TEST_F(SmsFixture, Screenshots)
{
    const QString out = qEnvironmentVariable("FACTOR_SCREENSHOTS");
    if (out.isEmpty())
        GTEST_SKIP() << "set FACTOR_SCREENSHOTS to a folder to write the pictures";
    // mkpath also creates missing parent folders; if that fails, each save below fails its EXPECT
    // instead.
    QDir().mkpath(out);
    applyPersianLook(*qApp);
    // The fixed clock keeps dates shown in the pictures identical across runs.
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 30, 0))};
    db.loginAdmin();
    // processEvents lets layout and painting settle before grab(), and hiding afterwards keeps the
    // screens from stacking up on the desktop.
    auto save = [&](QWidget *w, const char *name, QSize size = {}) {
        if (size.isValid())
            w->resize(size);
        w->show();
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(QDir(out).filePath(QString::fromLatin1(name) + ".png")));
        w->hide();
    };

    addLine(3000123, "SMSMelli");
    // The third argument false sets this second line up differently from the first, and
    // allow(2000, false) also denies the user sending on it, so the pictures show both cases.
    addLine(2000, "PishgamRayan", false);
    allow(3000123, true);
    allow(2000, false);
    addPerson(1, QStringLiteral("علی رضایی"), "09121234567");
    addPerson(2, QStringLiteral("مریم احمدی"), "09351112233");
    for (int i = 1; i <= 30; ++i) {
        exec("INSERT INTO SMSSend (SMSId, PersonId, DateTime, Date, Time, Message, Mobile, RefId, State, PartName, "
             "ObjectName, ObjectId, SMSLine, RequestSendUser, AllowSendUser, Send, SendYear, SendMonth, SendDay, "
             "SendHour, SendMinutes) VALUES (?, ?, '2026/12/13 10:00:00', '1405/09/22', ?, ?, ?, ?, ?, ?, ?, ?, "
             "?, 'مدیر سیستم', ?, ?, 0, 0, 0, 0, 0)",
             {i, i % 2 + 1, QStringLiteral("10:%1:00").arg(i, 2, 10, QLatin1Char('0')),
              QStringLiteral("علی رضایی گرامی، فاکتور شماره %1 به مبلغ 1,250,000 ریال برای شما صادر شد.").arg(i),
              i % 2 ? "09121234567" : "09351112233", i > 15 ? QVariant(8800 + i) : QVariant(),
              i > 15 ? SmsText::StateHanded : SmsText::StateNone, i % 3 ? "Factor" : "Person",
              i % 3 ? "Factor" : "Person", i, i > 15 ? 3000123 : 0, i > 15 ? "مدیر سیستم" : "", i > 15 ? 1 : 0});
    }

    {
        TSMSSendForm f;
        // Three checked rows make the check marks visible in the list picture.
        f.grid(SmsSendList::Kind::Pending)->checkFirst(3);
        save(&f, "sms-01-message-list", {1340, 640});
    }
    {
        // The list in the main window on a 1366x768 screen.
        ScreenRegistry::clear();
        registerSmsScreens();
        QApplication::setQuitOnLastWindowClosed(false);
        MainWindow w;
        w.resize(1366, 738);
        w.show();
        QApplication::processEvents();
        // The list opens embedded in the window, so the grab shows it within the window's frame.
        w.command("aSMSSend")->trigger();
        save(&w, "sms-00-message-list-in-window");
        ScreenRegistry::clear();
    }
    {
        TSMSLineForm f;
        save(&f, "sms-02-lines", {1340, 640});
    }
    {
        TSMSAutoForm f;
        save(&f, "sms-03-templates", {1340, 640});
    }
    {
        // The composer opens in request mode for a Factor, with braced placeholders in the text to
        // show how they lay out.
        TSMSMessageForm f("Factor", "Factor", "", TSMSMessageForm::Mode::Request);
        f.textEdit()->setPlainText(QStringLiteral("{نام مشتری} گرامی، فاکتور {شماره فاکتور} صادر شد."));
        save(&f, "sms-04-composer");
    }
    {
        TSMSLineEditForm f(3000123);
        save(&f, "sms-05-line-editor");
    }
    {
        TSMSSecurityForm f(QPair<int, qint64>(1, 3000123));
        save(&f, "sms-06-line-permission");
    }
    {
        TSMSLineSelectForm f;
        save(&f, "sms-07-line-chooser");
    }
    {
        TsmsTestForm f;
        save(&f, "sms-08-single-send");
    }
    {
        TsmsShowForm f(QStringLiteral("علی رضایی گرامی، فاکتور شماره 12 به مبلغ 1,250,000 ریال برای شما صادر شد."));
        save(&f, "sms-09-viewer");
    }
    {
        TSamanehForm f;
        save(&f, "sms-10-gateway-sites");
    }
}
