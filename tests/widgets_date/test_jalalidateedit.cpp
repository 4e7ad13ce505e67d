/*
 * Drives JalaliDateEdit through setText, typing, clear, the today button and F2, the calendar
 * popup and Enter. The tests check its text, its validity, and its dateChanged and editingFinished
 * signals. The fixture pins the session's today to 1405/09/22 and restores the earlier value
 * afterwards, because Session::TodayShamsi is static and outlives each test. The assertions rely
 * on 1403 being a leap year with a 30-day Esfand, while 1404 has a 29-day Esfand.
 */
#include "core/calendar/solarcalendar.h"
#include "core/store/session.h"
#include "support/fixedclock.h"
#include "ui/widgets/jalalidateedit.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class JalaliDateEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedToday = Session::TodayShamsi;
        Session::TodayShamsi = QStringLiteral("1405/09/22");
        edit.show();
    }
    void TearDown() override { Session::TodayShamsi = savedToday; }

    QString savedToday;
    JalaliDateEdit edit;
};

} // namespace

TEST_F(JalaliDateEditTest, SetDateTypeAndEmptyState)
{
    QSignalSpy changed(&edit, &JalaliDateEdit::dateChanged);
    EXPECT_TRUE(edit.isEmpty());
    EXPECT_EQ(edit.text(), QString());
    EXPECT_FALSE(edit.hasValidDate());

    edit.setText(QStringLiteral("1403/12/30"));
    EXPECT_EQ(edit.text(), QStringLiteral("1403/12/30"));
    EXPECT_TRUE(edit.hasValidDate());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("1403/12/30"));

    edit.setText(QStringLiteral("1404/12/30")); // complete, but 1404 has a 29-day Esfand
    EXPECT_FALSE(edit.hasValidDate());

    edit.clear();
    EXPECT_TRUE(edit.isEmpty());
    // The invalid 1404/12/30 still emitted, so the count is 3: both setText calls plus the clear,
    // which sends an empty string.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.last().at(0).toString(), QString());

    // Typing fills the mask; a partial date is reported only once complete.
    changed.clear();
    edit.lineEdit()->setFocus();
    // The mask supplies the slashes. The two day digits are still missing, so no signal is sent
    // yet.
    QTest::keyClicks(edit.lineEdit(), QStringLiteral("140301"));
    EXPECT_EQ(edit.text(), QStringLiteral("1403/01/  "));
    EXPECT_EQ(changed.count(), 0);
    QTest::keyClicks(edit.lineEdit(), QStringLiteral("05"));
    EXPECT_EQ(edit.text(), QStringLiteral("1403/01/05"));
    ASSERT_EQ(changed.count(), 1);

    // Leaving the field pads a one-digit month or day.
    edit.setText(QStringLiteral("1403/5 /7 "));
    // Padding happens on editingFinished, which is emitted by hand here, so month 5 and day 7
    // become 05 and 07.
    emit edit.lineEdit()->editingFinished();
    EXPECT_EQ(edit.text(), QStringLiteral("1403/05/07"));
}

TEST_F(JalaliDateEditTest, TodayShortcut)
{
    QTest::mouseClick(edit.todayButton(), Qt::LeftButton);
    EXPECT_EQ(edit.text(), QStringLiteral("1405/09/22"));

    edit.clear();
    QTest::keyClick(edit.lineEdit(), Qt::Key_F2);
    EXPECT_EQ(edit.text(), QStringLiteral("1405/09/22"));

    // Without a session date, today comes from the program clock.
    Session::TodayShamsi.clear();
    // With no session date, 23:00 on 20 March 2025 must read as 1403/12/30, the last day of leap
    // 1403, and not as the next day.
    FixedClock clock(QDateTime(QDate(2025, 3, 20), QTime(23, 0)));
    EXPECT_EQ(JalaliDateEdit::today(), QStringLiteral("1403/12/30"));
    edit.setToday();
    EXPECT_EQ(edit.text(), QStringLiteral("1403/12/30"));

    // A read-only edit can still be cleared, but F2 no longer fills it.
    edit.setReadOnly(true);
    edit.clear();
    QTest::keyClick(edit.lineEdit(), Qt::Key_F2);
    EXPECT_TRUE(edit.isEmpty());
}

TEST_F(JalaliDateEditTest, PickADayFromThePopup)
{
    QSignalSpy changed(&edit, &JalaliDateEdit::dateChanged);
    edit.setText(QStringLiteral("1403/12/05"));
    // The popup opens on the month of the date in the field and checks that date's day.
    QTest::mouseClick(edit.calendarButton(), Qt::LeftButton);
    JalaliCalendarPopup *popup = edit.popup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->shownYear(), 1403);
    EXPECT_EQ(popup->shownMonth(), 12);
    EXPECT_TRUE(popup->title().startsWith(SolarUtl::SolarMonthName(12)));
    ASSERT_NE(popup->dayButton(5), nullptr);
    EXPECT_TRUE(popup->dayButton(5)->isChecked());
    EXPECT_NE(popup->dayButton(30), nullptr); // 1403 is a leap year
    EXPECT_EQ(popup->dayButton(31), nullptr);

    popup->nextMonth();
    EXPECT_EQ(popup->shownYear(), 1404);
    EXPECT_EQ(popup->shownMonth(), 1);
    // 1404/01/01 is a Friday: the last column of a Saturday-first week.
    auto *grid = popup->findChild<QGridLayout *>();
    ASSERT_NE(grid, nullptr);
    int row = -1, col = -1, rowSpan = 0, colSpan = 0;
    grid->getItemPosition(grid->indexOf(popup->dayButton(1)), &row, &col, &rowSpan, &colSpan);
    EXPECT_EQ(col, 6);
    EXPECT_EQ(row, 1);

    // Going back two months from 1404/01 gives 1403/11. The year step keeps the month, giving
    // 1404/11 with 30 days, and one month on reaches the 29-day Esfand of 1404.
    popup->previousMonth();
    popup->previousMonth();
    popup->nextYear();
    EXPECT_EQ(popup->shownYear(), 1404);
    EXPECT_EQ(popup->shownMonth(), 11);
    EXPECT_NE(popup->dayButton(30), nullptr);
    popup->nextMonth();
    EXPECT_EQ(popup->dayButton(30), nullptr); // Esfand 1404 has 29 days

    changed.clear();
    // Picking a day closes the popup and emits dateChanged once with the new date.
    QTest::mouseClick(popup->dayButton(29), Qt::LeftButton);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(edit.text(), QStringLiteral("1404/12/29"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("1404/12/29"));

    // From an empty field the popup opens on today's month, and its today button picks today.
    edit.clear();
    edit.showPopup();
    EXPECT_EQ(popup->shownYear(), 1405);
    EXPECT_EQ(popup->shownMonth(), 9);
    EXPECT_TRUE(popup->dayButton(22)->font().bold());
    QTest::mouseClick(popup->todayButton(), Qt::LeftButton);
    EXPECT_EQ(edit.text(), QStringLiteral("1405/09/22"));
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(JalaliDateEditTest, PersianDigitsAndEnterMovesOn)
{
    QWidget form;
    // The form owns both children. Qt's default tab order follows creation order, so moving focus
    // on Enter lands on next.
    auto *date = new JalaliDateEdit(&form);
    auto *next = new QLineEdit(&form);
    QSignalSpy finished(date, &JalaliDateEdit::editingFinished);
    form.show();
    // Focus is only given inside an active window, so the form is made active before focus is set
    // and later checked.
    QApplication::setActiveWindow(&form);
    date->setFocus();
    for (const QChar ch : QStringLiteral("۱۴۰۳٠٥۰۷")) // Persian and Arabic-Indic digits
        QTest::sendKeyEvent(QTest::Click, date->lineEdit(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    EXPECT_EQ(date->text(), QStringLiteral("1403/05/07"));
    EXPECT_TRUE(date->hasValidDate());
    QTest::keyClick(date->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(next->hasFocus());

    // Pasted in Persian digits, held in Latin ones.
    date->setText(QStringLiteral("۱۴۰۴/۰۱/۰۲"));
    EXPECT_EQ(date->text(), QStringLiteral("1404/01/02"));

    // A screen that gives Enter its own meaning turns the move off.
    date->setEnterMovesFocus(false);
    date->setFocus();
    QTest::keyClick(date->lineEdit(), Qt::Key_Return);
    // With the move turned off, Enter leaves focus in the edit's own line edit.
    EXPECT_TRUE(date->lineEdit()->hasFocus());
}
