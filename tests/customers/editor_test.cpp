// The customer editor driven through its real fields: new natural persons and legal entities, the
// type rule, province and city, the checks, the duplicate national code, the automatic message and
// failed writes.
#include "customersfixture.h"
#include "ui/catalogue/personeditform.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlQuery>

namespace {

// Tests built on this fixture reach the editor through two helpers that set the static HandOver
// fields before constructing the form; isNew() and the loaded fields then follow those values, as
// the tests below check.
class EditorTest : public CustomersTest {
protected:
    // An editor for a new customer (as the main window's "مشتری جدید" opens it), shown.
    std::unique_ptr<TPersonEditForm> newEditor()
    {
        // The fields must be set before make_unique, since the form reads its mode while being
        // built. SetUp's HandOver::clear() keeps values from leaking between tests.
        HandOver::IsNew = true;
        HandOver::EditId = 0;
        auto f = std::make_unique<TPersonEditForm>();
        // The form is shown so that isVisible() after a save tells whether the dialog closed: a
        // refused or failed save leaves it visible, and an accepted one does not.
        f->show();
        return f;
    }
    // This builds the same way as newEditor but in edit mode, so the form loads its fields from
    // the row with this id.
    std::unique_ptr<TPersonEditForm> editEditor(qint64 id)
    {
        HandOver::IsNew = false;
        HandOver::EditId = id;
        auto f = std::make_unique<TPersonEditForm>();
        f->show();
        return f;
    }
};

} // namespace

// Every field a natural person uses is filled, mostly by typed keys so per-key filters run. The
// stored record is then read back through PersonRepository.
TEST_F(EditorTest, NewNaturalPersonThroughTheFields)
{
    auto f = newEditor();
    EXPECT_EQ(f->objectName(), "PersonEditForm");
    EXPECT_EQ(f->windowTitle(), PersonText::EditTitle);
    // A new editor starts with no type chosen, so the type-dependent fields get their state only
    // from the first selection.
    EXPECT_EQ(f->typeBox()->currentIndex(), -1);

    // Choosing natural person sets the identity label to the national-code text, disables the
    // registration and economic-code edits, and leaves sex enabled.
    f->typeBox()->setCurrentIndex(f->typeBox()->findData(Persons::NaturalPerson));
    EXPECT_EQ(f->identityLabel()->text(), PersonText::NationalCodeLabel);
    EXPECT_FALSE(f->sabtNoEdit()->isEnabled());
    EXPECT_FALSE(f->codeEghtesadiEdit()->isEnabled());
    EXPECT_TRUE(f->sexBox()->isEnabled());

    typeText(f->fullNameEdit(), "مریم کاظمی");
    // The text is typed rather than set so the edit's filter sees each key: of the eleven keys the
    // 'a' is dropped, leaving ten digits.
    typeText(f->nationalCodeEdit(), "00a12345678"); // the filter keeps digits only
    EXPECT_EQ(f->nationalCodeEdit()->text(), "0012345678");
    f->sexBox()->setCurrentIndex(f->sexBox()->findData(false));
    typeText(f->phoneEdit(), "03531234567");
    typeText(f->addressEdit(), "یزد، خیابان امام، پلاک ۱۲");
    // The city list is filled from the chosen province, so the province must be picked first. The
    // count check stops the test here if no cities were loaded.
    f->provinceBox()->setCurrentIndex(f->provinceBox()->findData(31));
    ASSERT_GT(f->cityBox()->count(), 1);
    f->cityBox()->setCurrentIndex(f->cityBox()->findData(341));
    typeText(f->codePostiEdit(), "8915678901");
    typeText(f->emailEdit(), "maryam.k@mail.ir");
    f->invoiceTypeBox()->setCurrentIndex(f->invoiceTypeBox()->findData(false));
    f->cmntEdit()->setPlainText("مشتری قدیمی");

    // The save publishes the new key in HandOver::NewId (1 in an empty table) and the saved code
    // in PersonHandOver::LastNationalCode.
    f->saveAction()->trigger();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_TRUE(ui.shown.isEmpty()); // no mobile, no message
    EXPECT_EQ(smsRows(), 0);
    ASSERT_EQ(HandOver::NewId, 1);
    EXPECT_EQ(PersonHandOver::LastNationalCode, "0012345678");

    // The repository is used rather than raw SQL so typed values are compared: Sex and RasmiOrNot
    // as bools, CityId as a number, and Active as true for a new record.
    const std::optional<PersonRecord> p = PersonRepository::load(1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->PersonFullName, "مریم کاظمی");
    EXPECT_EQ(p->PersonGroupId, Persons::NaturalPerson);
    EXPECT_EQ(p->NationalCode, "0012345678");
    EXPECT_EQ(p->Sex, false);
    EXPECT_EQ(p->Phone, "03531234567");
    EXPECT_EQ(p->Address, "یزد، خیابان امام، پلاک ۱۲");
    EXPECT_EQ(p->CityId, 341);
    EXPECT_EQ(p->CodePosti, "8915678901");
    EXPECT_EQ(p->Email, "maryam.k@mail.ir");
    EXPECT_EQ(p->RasmiOrNot, false);
    EXPECT_EQ(p->Cmnt, "مشتری قدیمی");
    EXPECT_EQ(p->Active, true);
    EXPECT_TRUE(p->Mobile.isEmpty() && p->SabtNo.isEmpty());
}

TEST_F(EditorTest, NewLegalEntityWithMobileAsksAndLeavesAPendingMessage)
{
    auto f = newEditor();
    // A natural person with a sex is chosen first and then switched to legal entity. This shows
    // that the switch clears the sex choice to -1 as well as disabling the box.
    f->typeBox()->setCurrentIndex(f->typeBox()->findData(Persons::NaturalPerson));
    f->sexBox()->setCurrentIndex(0);
    f->typeBox()->setCurrentIndex(f->typeBox()->findData(Persons::LegalEntity));
    EXPECT_EQ(f->identityLabel()->text(), PersonText::NationalIdLabel);
    EXPECT_TRUE(f->sabtNoEdit()->isEnabled());
    EXPECT_TRUE(f->codeEghtesadiEdit()->isEnabled());
    EXPECT_FALSE(f->sexBox()->isEnabled());
    EXPECT_EQ(f->sexBox()->currentIndex(), -1);

    // The quote and the percent sign must reach the database unchanged, as the column read below
    // checks.
    typeText(f->fullNameEdit(), "شرکت 'آوا' 100%");
    typeText(f->nationalCodeEdit(), "10101234567");
    typeText(f->sabtNoEdit(), "45678");
    typeText(f->codeEghtesadiEdit(), "411111111111");
    typeText(f->mobileEdit(), "09121234567");
    f->invoiceTypeBox()->setCurrentIndex(f->invoiceTypeBox()->findData(true));

    // The reply is scripted for the single YesNo question that the save asks when a mobile is
    // present; answering yes queues a message.
    ui.answerYes();
    f->saveAction()->trigger();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.first().buttons, ZvMsgButton::YesNo);
    const qint64 id = HandOver::NewId;
    ASSERT_EQ(id, 1);
    EXPECT_EQ(column(id, "PersonFullName").toString(), "شرکت 'آوا' 100%");
    EXPECT_EQ(column(id, "SabtNo").toString(), "45678");
    EXPECT_EQ(column(id, "CodeEghtesadi").toString(), "411111111111");
    EXPECT_TRUE(column(id, "Sex").isNull());
    EXPECT_EQ(column(id, "RasmiOrNot").toInt(), 1);

    // Exactly one SMSSend row is written. It is tied to the new person by ObjectId and the
    // "Person" part and object names, and its Send is left at 0.
    QSqlQuery q = TLib::RunQuery("SELECT ObjectId, PartName, ObjectName, Mobile, Send, State FROM SMSSend");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), id);
    EXPECT_EQ(q.value(1).toString(), "Person");
    EXPECT_EQ(q.value(2).toString(), "Person");
    EXPECT_EQ(q.value(3).toString(), "09121234567");
    EXPECT_EQ(q.value(4).toInt(), 0);
    EXPECT_FALSE(q.next());
}

TEST_F(EditorTest, SwitchingToNaturalPersonKeepsTypedValuesButSavesNone)
{
    auto f = newEditor();
    f->typeBox()->setCurrentIndex(f->typeBox()->findData(Persons::LegalEntity));
    typeText(f->fullNameEdit(), "نیما");
    typeText(f->sabtNoEdit(), "777");
    typeText(f->codeEghtesadiEdit(), "888");
    // Switching type disables the legal-entity edits but keeps their text. The save still writes
    // NULL to both columns, so disabled fields are not stored.
    f->typeBox()->setCurrentIndex(f->typeBox()->findData(Persons::NaturalPerson));
    EXPECT_EQ(f->sabtNoEdit()->text(), "777");
    EXPECT_EQ(f->codeEghtesadiEdit()->text(), "888");
    EXPECT_FALSE(f->sabtNoEdit()->isEnabled());
    f->saveAction()->trigger();
    ASSERT_EQ(f->result(), QDialog::Accepted);
    EXPECT_TRUE(column(1, "SabtNo").isNull());
    EXPECT_TRUE(column(1, "CodeEghtesadi").isNull());
}

TEST_F(EditorTest, InvalidFieldsBlockTheSave)
{
    // Each case holds a label for failure output, a change that spoils one field, and a getter for
    // the widget that should receive focus.
    struct Case {
        const char *what;
        std::function<void(TPersonEditForm &)> spoil;
        QWidget *(*focused)(TPersonEditForm &);
    };
    // Each case spoils one field of an otherwise valid natural person. The mobile and phone are
    // one digit short of eleven, the address has Latin letters, and the e-mail has capitals.
    const QList<Case> cases{
        {"no name", [](TPersonEditForm &f) { f.fullNameEdit()->setText("   "); },
         [](TPersonEditForm &f) -> QWidget * { return f.fullNameEdit(); }},
        {"no type", [](TPersonEditForm &f) { f.typeBox()->setCurrentIndex(-1); },
         [](TPersonEditForm &f) -> QWidget * { return f.typeBox(); }},
        {"ten-digit mobile", [](TPersonEditForm &f) { f.mobileEdit()->setText("0912123456"); },
         [](TPersonEditForm &f) -> QWidget * { return f.mobileEdit(); }},
        {"nine-digit phone", [](TPersonEditForm &f) { f.phoneEdit()->setText("035312345"); },
         [](TPersonEditForm &f) -> QWidget * { return f.phoneEdit(); }},
        {"Latin letters in the address", [](TPersonEditForm &f) { f.addressEdit()->setText("Yazd"); },
         [](TPersonEditForm &f) -> QWidget * { return f.addressEdit(); }},
        {"invalid e-mail", [](TPersonEditForm &f) { f.emailEdit()->setText("Ali@Mail.ir"); },
         [](TPersonEditForm &f) -> QWidget * { return f.emailEdit(); }},
    };
    // A fresh editor per case means the error counter and status label start clean, and no case
    // leaves focus behind for the next.
    for (const Case &c : cases) {
        auto f = newEditor();
        // Focus moves only inside an active window, so the editor is made active before the save
        // is expected to focus the bad field.
        QApplication::setActiveWindow(f.get());
        f->typeBox()->setCurrentIndex(f->typeBox()->findData(Persons::NaturalPerson));
        f->fullNameEdit()->setText("رضا");
        c.spoil(*f);
        // A refused save keeps the dialog open, writes the red InvalidInput status, counts one
        // error, focuses the offending widget and stores no row.
        f->saveAction()->trigger();
        EXPECT_TRUE(f->isVisible()) << c.what;
        EXPECT_EQ(f->statusLabel()->text(), PersonText::InvalidInput) << c.what;
        EXPECT_TRUE(f->statusLabel()->styleSheet().contains("#ff0000")) << c.what;
        EXPECT_EQ(f->errorCounter(), 1) << c.what;
        EXPECT_EQ(QApplication::focusWidget(), c.focused(*f)) << c.what;
        EXPECT_EQ(PersonRepository::count(), 0) << c.what;
    }
    // The checks report only through the status label; no message box is shown for any case.
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(EditorTest, DuplicateNationalCodeIsRefusedOnCreateOnly)
{
    addPerson("الف", "0012345678");
    // The second person is kept for the edit part below, where it is given the first person's
    // code.
    const qint64 other = addPerson("ب", "0499370899");

    auto f = newEditor();
    f->typeBox()->setCurrentIndex(f->typeBox()->findData(Persons::NaturalPerson));
    typeText(f->fullNameEdit(), "پ");
    typeText(f->nationalCodeEdit(), "0012345678");
    // Creating a person with a national code already stored is refused with the
    // DuplicateNationalCode status. The dialog stays open, so the same editor can be corrected and
    // saved.
    f->saveAction()->trigger();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->statusLabel()->text(), PersonText::DuplicateNationalCode);
    EXPECT_EQ(PersonRepository::count(), 2);

    // Customers without a national code are not duplicates of each other.
    f->nationalCodeEdit()->clear();
    // After the code is cleared, the same dialog saves. A second editor with no code saves too,
    // giving four rows, so empty codes never collide.
    f->saveAction()->trigger();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    auto g = newEditor();
    g->typeBox()->setCurrentIndex(0);
    typeText(g->fullNameEdit(), "ت");
    g->saveAction()->trigger();
    EXPECT_EQ(g->result(), QDialog::Accepted);
    EXPECT_EQ(PersonRepository::count(), 4);

    // Editing may give a customer a code another one has.
    auto e = editEditor(other);
    // In edit mode no duplicate check applies: the other person takes the first person's code, and
    // LastNationalCode follows the edit.
    e->nationalCodeEdit()->setText("0012345678");
    e->saveAction()->trigger();
    EXPECT_EQ(e->result(), QDialog::Accepted);
    EXPECT_EQ(column(other, "NationalCode").toString(), "0012345678");
    EXPECT_EQ(PersonHandOver::LastNationalCode, "0012345678");
}

TEST_F(EditorTest, EditLoadsListsAndProvinceAndAsksForTheEditMessage)
{
    const qint64 id = addPerson("زهرا", "0499370899", "09131112233");
    // CityId, Sex and RasmiOrNot are not addPerson parameters, so they are set with a direct
    // UPDATE before the editor loads the row.
    TLib::ExecSql("UPDATE Person SET CityId = 341, Sex = 0, RasmiOrNot = 0 WHERE PersonId = ?", {id});

    auto f = editEditor(id);
    EXPECT_FALSE(f->isNew());
    EXPECT_EQ(f->typeBox()->currentData().toLongLong(), Persons::NaturalPerson);
    // Only CityId is stored, yet province 31 is selected, so the editor derives the province from
    // the city it loads.
    EXPECT_EQ(f->provinceBox()->currentData().toLongLong(), 31);
    EXPECT_EQ(f->cityBox()->currentData().toLongLong(), 341);
    // Sex 0 is shown as Female and RasmiOrNot 0 as GheyrRasmi.
    EXPECT_EQ(f->sexBox()->currentText(), PersonText::Female);
    EXPECT_EQ(f->invoiceTypeBox()->currentText(), PersonText::GheyrRasmi);
    EXPECT_EQ(f->mobileEdit()->text(), "09131112233");

    // Another province empties the city.
    f->provinceBox()->setCurrentIndex(f->provinceBox()->findData(8));
    // Changing province reloads the cities and selects none, so a city from the previous province
    // cannot be saved with the new one.
    EXPECT_EQ(f->cityBox()->currentIndex(), -1);
    f->provinceBox()->setCurrentIndex(0); // no province: no cities
    EXPECT_EQ(f->cityBox()->count(), 0);

    f->fullNameEdit()->setText("زهرا احمدی");
    // With a mobile on file the edit save asks one question. Answering no still saves the row but
    // queues no message.
    ui.answerNo();
    f->saveAction()->trigger();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    ASSERT_EQ(ui.shown.size(), 1); // the question, answered no
    EXPECT_EQ(smsRows(), 0);
    EXPECT_EQ(column(id, "PersonFullName").toString(), "زهرا احمدی");
    // With no province there is no city, so the save writes CityId as NULL.
    EXPECT_TRUE(column(id, "CityId").isNull());
    // An edit leaves HandOver::NewId at the 0 that SetUp cleared it to.
    EXPECT_EQ(HandOver::NewId, 0);
}

TEST_F(EditorTest, FailedWriteShowsTheErrorAndStaysOpen)
{
    const qint64 id = addPerson("کاوه");
    auto f = editEditor(id);
    // The row is deleted after the editor has loaded it, so the save finds nothing to update and
    // reports that as an error.
    TLib::ExecSql("DELETE FROM Person WHERE PersonId = ?", {id});
    f->fullNameEdit()->setText("کاوه نو");
    f->saveAction()->trigger();
    // The failure is one Error box. The dialog stays open with the typed name kept, and no row is
    // recreated.
    EXPECT_TRUE(f->isVisible());
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown.first().type, ZvMsgType::Error);
    EXPECT_EQ(f->fullNameEdit()->text(), "کاوه نو");
    EXPECT_EQ(PersonRepository::count(), 0);
}
