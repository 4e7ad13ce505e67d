// The program's own message and input boxes, driven through real widgets.
#include "ui/widgets/dialogs.h"
#include "ui/widgets/statuslabel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the action on the next modal dialog once it is shown.
void onNextDialog(std::function<void(QWidget *)> action)
{
    // A zero-delay single shot only runs once an event loop turns again. Here that is the modal
    // dialog's own loop, started by the call that follows each onNextDialog, so activeModalWidget
    // is then the dialog under test.
    QTimer::singleShot(0, [action] {
        QWidget *w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        action(w);
    });
}

TEST(MessageBoxTest, YesNoAnswers)
{
    WidgetUiServices ui;
    onNextDialog([](QWidget *w) { QTest::keyClick(w, Qt::Key_Return); });
    // Return presses the default button, so a YesNo confirmation answered with Return gives true,
    // and one closed with Escape gives false.
    EXPECT_TRUE(ui.message("ادامه؟", ZvMsgType::Confirmation, ZvMsgButton::YesNo));
    onNextDialog([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_FALSE(ui.message("ادامه؟", ZvMsgType::Confirmation, ZvMsgButton::YesNo));
    // The buttons are found by objectName ("no", "ok", later "edit" and "icon"), so renaming those
    // objects in the dialogs breaks these lookups.
    onNextDialog([](QWidget *w) { w->findChild<QPushButton *>("no")->click(); });
    EXPECT_FALSE(ui.message("ادامه؟", ZvMsgType::Warning, ZvMsgButton::YesNo));
    onNextDialog([](QWidget *w) {
        EXPECT_EQ(w->findChild<QPushButton *>("ok")->text(), "تاييد");
        QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_FALSE(ui.message("انجام شد", ZvMsgType::Information, ZvMsgButton::Ok)); // Ok is always false
}

TEST(MessageBoxTest, ButtonsAndIcons)
{
    ZvMessageBox yesNo("?", ZvMsgType::Confirmation, ZvMsgButton::YesNo);
    EXPECT_EQ(yesNo.yesButton()->text(), "بلي");
    EXPECT_EQ(yesNo.noButton()->text(), "خیر");
    EXPECT_EQ(yesNo.findChild<QLabel *>("icon"), nullptr); // confirmation has no icon
    // An Error box does get an icon label. Its right-to-left direction may come from the
    // application-wide direction set in the test main.
    ZvMessageBox error("!", ZvMsgType::Error, ZvMsgButton::Ok);
    EXPECT_NE(error.findChild<QLabel *>("icon"), nullptr);
    EXPECT_EQ(error.layoutDirection(), Qt::RightToLeft);
}

TEST(InputBoxTest, EscapeKeepsTheDefault)
{
    WidgetUiServices ui;
    onNextDialog([](QWidget *w) {
        auto *edit = w->findChild<QLineEdit *>("edit");
        // The default text arrives selected, so typing replaces it. Escape then throws away the
        // edited text, and inputBox hands back the default.
        EXPECT_EQ(edit->selectedText(), "پیش");
        edit->setText("تازه");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_EQ(ui.inputBox("عنوان", "متن", "پیش"), "پیش");
    onNextDialog([](QWidget *w) {
        w->findChild<QLineEdit *>("edit")->setText("تازه");
        QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_EQ(ui.inputBox("عنوان", "متن", "پیش"), "تازه");
}

TEST(StatusLabelTest, TimedTextHidesItself)
{
    QLabel label;
    label.show();
    // The text is timed for 50 ms, and QTRY_VERIFY_WITH_TIMEOUT polls up to 2000 ms for the label
    // to hide.
    InformationLabel::showFor(&label, "حذف شد", 50, InformationLabel::Green);
    EXPECT_TRUE(label.isVisible());
    EXPECT_EQ(label.text(), "حذف شد");
    QTRY_VERIFY_WITH_TIMEOUT(!label.isVisible(), 2000);
    // A newer text is not hidden by an older timer.
    InformationLabel::showFor(&label, "اول", 30, InformationLabel::Red);
    InformationLabel::show(&label, "دوم", false, InformationLabel::Green);
    // Waiting 80 ms outlasts the 30 ms timer of the older text, so a still-visible label shows
    // that the untimed newer text was not hidden by it.
    QTest::qWait(80);
    EXPECT_TRUE(label.isVisible());
}

} // namespace
