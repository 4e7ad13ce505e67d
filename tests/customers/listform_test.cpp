// The customer list driven headless through its widgets.
#include "customersfixture.h"
#include "core/sms/smstexts.h"
#include "ui/catalogue/personlistform.h"
#include "ui/sms/smsmessageform.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>

// The three people cover the three Active states and both types, and their names test search
// normalisation and literal matching of quotes and percent signs.
TEST_F(CustomersTest, ListFiltersAndShowsTheStatusText)
{
    addPerson("علی", "0012345678", "09121111111", 1);
    // This name is stored with the Arabic letter forms, so the later search typed with the Persian
    // letters can only find it if both forms are treated as equal.
    addPerson(QString::fromUtf8("\u0643\u0627\u0645\u064A\u0627\u0631"), "1010", {}, 0, Persons::LegalEntity); // Arabic kaf, yeh
    // An invalid QVariant for active stores NULL, and the phone is given so the phone filter can
    // match a number that is not a mobile.
    addPerson("O'Neil 50%", {}, {}, QVariant(), Persons::NaturalPerson, "02155555555");

    TPersonListForm f;
    EXPECT_EQ(f.objectName(), "PersonListForm");
    EXPECT_EQ(f.windowTitle(), PersonText::ListTitle);
    DataGrid *g = f.grid();
    EXPECT_EQ(g->columnFields(),
              (QStringList{"PersonFullName", "NationalCode", "Address", "CodePosti", "Mobile", "Phone", "Active"}));
    EXPECT_EQ(g->columnCaption("PersonFullName"), PersonText::NameColumn);
    // Rows come sorted by name, which puts the Latin name first, and all Active states are listed.
    ASSERT_EQ(gridNames(g), (QStringList{"O'Neil 50%", "علی", QString::fromUtf8("\u0643\u0627\u0645\u064A\u0627\u0631")}));
    // A NULL Active shows as empty text, 1 as Active and 0 as Inactive.
    EXPECT_EQ(g->displayText(0, "Active"), "");
    EXPECT_EQ(g->displayText(1, "Active"), PersonText::Active);
    EXPECT_EQ(g->displayText(2, "Active"), PersonText::Inactive);

    typeText(f.nameFilter(), "کامی"); // Persian kaf and yeh
    f.searchAction()->trigger();
    EXPECT_EQ(g->rowCount(), 1);
    f.nameFilter()->clear();
    // The quote and percent are matched literally, and the filter starts from the second
    // character, so the search matches any part of the name.
    typeText(f.nameFilter(), "'Neil 50%");
    QTest::keyClick(f.nameFilter(), Qt::Key_Return); // Enter searches too
    EXPECT_EQ(gridNames(g), QStringList{"O'Neil 50%"});
    f.nameFilter()->clear();

    // The phone filter covers both columns: "5555" matches only the stored Phone, and "0912"
    // matches only the first person's Mobile.
    f.phoneFilter()->setText("5555");
    f.searchAction()->trigger();
    EXPECT_EQ(gridNames(g), QStringList{"O'Neil 50%"});
    f.phoneFilter()->setText("0912");
    f.searchAction()->trigger();
    EXPECT_EQ(gridNames(g), QStringList{"علی"});
    f.phoneFilter()->clear();

    f.typeFilter()->setCurrentIndex(f.typeFilter()->findData(Persons::LegalEntity));
    f.searchAction()->trigger();
    EXPECT_EQ(g->rowCount(), 1);
    f.typeFilter()->setCurrentIndex(0);
    f.activeFilter()->setCurrentIndex(f.activeFilter()->findData(1));
    // Active 1 combined with a padded code: the spaces are trimmed and "345" matches part of
    // 0012345678, leaving one row.
    f.nationalCodeFilter()->setText("  345 ");
    f.searchAction()->trigger();
    EXPECT_EQ(gridNames(g), QStringList{"علی"});
}

TEST_F(CustomersTest, ListTogglesTheStatus)
{
    const qint64 on = addPerson("الف", {}, {}, 1);
    const qint64 off = addPerson("ب", {}, {}, 0);
    const qint64 empty = addPerson("پ", {}, {}, QVariant());
    TPersonListForm f;
    f.show();
    // Each toggle turns 1 into 0 and 0 into 1, and a NULL Active is treated as inactive, so it
    // becomes 1.
    for (const auto &[id, after] : {std::pair{on, 0}, std::pair{off, 1}, std::pair{empty, 1}}) {
        ASSERT_TRUE(f.grid()->selectRowWhere("PersonId", id));
        f.stateChangeAction()->trigger();
        EXPECT_EQ(column(id, "Active").toInt(), after);
        // After the toggle the grid reloads, keeps the same row current, and shows the new value.
        EXPECT_EQ(f.grid()->currentValue("PersonId").toLongLong(), id); // the list keeps its place
        EXPECT_EQ(f.grid()->currentValue("Active").toInt(), after);
    }
    // With no row, nothing happens.
    f.nameFilter()->setText("هیچ");
    // The filter matches nobody, so the grid is empty; the toggle then does nothing and shows no
    // box.
    f.searchAction()->trigger();
    f.stateChangeAction()->trigger();
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(CustomersTest, ListDeletesAndSaysWhyACustomerOnAnInvoiceStays)
{
    const qint64 used = addPerson("مشتری فاکتور");
    const qint64 unused = addPerson("مشتری بی فاکتور");
    // A Factor row pointing at this person makes its delete fail on the foreign key.
    TLib::ExecSql("INSERT INTO Factor (FactorId, PersonId) VALUES (1, ?)", {used});
    TPersonListForm f;
    f.show();

    ASSERT_TRUE(f.grid()->selectRowWhere("PersonId", unused));
    ui.answerNo();
    f.deleteAction()->trigger();
    EXPECT_EQ(PersonRepository::count(), 2);

    ui.answerYes();
    f.deleteAction()->trigger();
    EXPECT_EQ(PersonRepository::count(), 1);
    EXPECT_EQ(f.grid()->rowCount(), 1);
    // There are three boxes in all: the declined question, the accepted question, and the
    // Information that the row is gone. The grid drops to one row.
    ASSERT_EQ(ui.shown.size(), 3);
    EXPECT_EQ(ui.shown.at(1).text, PersonText::AskDelete);
    EXPECT_EQ(ui.shown.at(1).type, ZvMsgType::Warning);
    EXPECT_EQ(ui.shown.at(2).text, PersonText::Deleted);
    EXPECT_EQ(ui.shown.at(2).type, ZvMsgType::Information);

    ui.shown.clear();
    ASSERT_TRUE(f.grid()->selectRowWhere("PersonId", used));
    ui.answerYes();
    f.deleteAction()->trigger();
    EXPECT_EQ(PersonRepository::count(), 1);
    ASSERT_EQ(ui.shown.size(), 2);
    EXPECT_EQ(ui.shown.at(1).type, ZvMsgType::Warning);
    // The refusal is a single Warning: CannotDelete, a newline, then the text ErrorUserText builds
    // for a foreign-key failure with InvoicesOfCustomer, without the raw database wording.
    EXPECT_EQ(ui.shown.at(1).text, PersonText::CannotDelete + "\n"
                                       + TLib::ErrorUserText(DatabaseError("FOREIGN KEY constraint failed"),
                                                             PersonText::InvoicesOfCustomer));
    EXPECT_FALSE(ui.shown.at(1).text.contains("FOREIGN"));
}

TEST_F(CustomersTest, ListNewAndEditGoThroughTheEditor)
{
    addPerson("بابک");
    TPersonListForm f;
    f.show();
    // The callback is armed before the trigger because the editor's exec() blocks; the zero-time
    // timer fires inside that dialog's event loop.
    saveNewPersonInNextEditor("آرش");
    f.newAction()->trigger();
    // Once the editor closes, the list reloads and makes the new person the current row.
    ASSERT_EQ(f.grid()->rowCount(), 2);
    EXPECT_EQ(f.grid()->currentValue("PersonFullName").toString(), "آرش");

    // The id is taken before editing, so the column check below reads the same row the edit
    // changed.
    const qint64 id = f.grid()->currentValue("PersonId").toLongLong();
    onNextModal([](QWidget *w) {
        auto *e = qobject_cast<TPersonEditForm *>(w);
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->isNew());
        e->fullNameEdit()->setText("آرش کمانگیر");
        e->saveAction()->trigger();
    });
    f.editAction()->trigger();
    EXPECT_EQ(column(id, "PersonFullName").toString(), "آرش کمانگیر");
    EXPECT_EQ(f.grid()->currentValue("PersonFullName").toString(), "آرش کمانگیر");
}

TEST_F(CustomersTest, ListSendsAGroupRequestForTheCustomersItHolds)
{
    const qint64 reza = addPerson("رضا احمدی", {}, "09121111111");
    addPerson("رضا بی موبایل");
    // The stored value lacks the leading 0, and the queued row below must carry the full eleven
    // digits.
    const qint64 rezvan = addPerson("رضوان", {}, "9122222222"); // ten digits: the workflow adds the 0
    addPerson("کامران", {}, "09123333333");                      // not in the filtered list
    TPersonListForm f;
    f.show();
    f.nameFilter()->setText("رض");
    f.searchAction()->trigger();
    // The filter leaves three rows, one of them without a mobile.
    ASSERT_EQ(f.grid()->rowCount(), 3);

    // Without a permission on an active line the user is told so and nothing opens.
    f.sendSmsAction()->trigger();
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.lastText(), SmsText::NoLinePermission);

    ui.shown.clear();
    // An active line and an SMSSecurity row for user 1 are enough to open the composer, even with
    // AllowSend 0.
    TLib::ExecSql("INSERT INTO SMSLine (SMSLine, SMSActive, SMSUser, SMSPass, SMSDargah, SMSSamanehId)"
                  " VALUES (3000123, 1, 'u', 'p', '1000', 'SMSMelli')");
    TLib::ExecSql("INSERT INTO SMSSecurity (UserId, SMSLine, AllowSend) VALUES (1, 3000123, 0)");
    onNextModal([](QWidget *w) {
        auto *composer = qobject_cast<TSMSMessageForm *>(w);
        ASSERT_NE(composer, nullptr);
        // The braced placeholder is replaced by each customer's full name, as the stored text for
        // the first person shows.
        composer->textEdit()->setPlainText("{نام مشتری} عزیز، حراج آغاز شد");
        composer->requestAction()->trigger();
    });
    f.sendSmsAction()->trigger();
    ASSERT_EQ(ui.shown.size(), 2);
    // Two requests were made and one failed, the customer without a mobile. The ten-digit mobile
    // counts as made.
    EXPECT_EQ(ui.shown.at(0).text, SmsText::RequestsMade + "2" + SmsText::LineBreak + SmsText::RequestsFailed + "1");
    EXPECT_EQ(ui.shown.at(1).text, SmsText::RequestsHint);

    QSqlQuery q = TLib::RunQuery("SELECT ObjectId, Mobile, Message, PartName, ObjectName, Send FROM SMSSend ORDER BY SMSId");
    QList<qint64> ids;
    while (q.next()) {
        ids << q.value(0).toLongLong();
        EXPECT_EQ(q.value(3).toString(), "Person");
        EXPECT_EQ(q.value(4).toString(), "Person");
        EXPECT_EQ(q.value(5).toInt(), 0);
        if (ids.last() == rezvan)
            EXPECT_EQ(q.value(1).toString(), "09122222222");
        if (ids.last() == reza)
            EXPECT_EQ(q.value(2).toString(), "رضا احمدی عزیز، حراج آغاز شد");
    }
    // Rows in SMSId order follow the list's name order, with the customer without a mobile
    // skipped.
    EXPECT_EQ(ids, (QList<qint64>{reza, rezvan})); // in list order, by name
}
