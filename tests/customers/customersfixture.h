#pragma once
#include "core/catalogue/person.h"
#include "core/catalogue/persontexts.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "support/scriptedui.h"
#include "support/testdb.h"
#include "ui/catalogue/personeditform.h"
#include "ui/widgets/datagrid.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// A fresh database with the administrator logged in and scripted message boxes.
class CustomersTest : public ::testing::Test {
public:
    // Runs f on the modal dialog that the next exec() opens, once its event loop runs.
    static void onNextModal(std::function<void(QWidget *)> f)
    {
        QTimer::singleShot(0, [f] { f(QApplication::activeModalWidget()); });
    }

    // Types text one character at a time, as a person would (Persian included).
    static void typeText(QWidget *w, const QString &text)
    {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    // The names a grid lists, in order.
    static QStringList gridNames(DataGrid *grid)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->value(r, "PersonFullName").toString();
        return out;
    }

    // Fills the editor that the next modal loop shows with a natural person and saves it.
    static void saveNewPersonInNextEditor(const QString &name)
    {
        onNextModal([name](QWidget *w) {
            auto *f = qobject_cast<TPersonEditForm *>(w);
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(f->isNew());
            f->typeBox()->setCurrentIndex(0);
            f->fullNameEdit()->setText(name);
            f->saveAction()->trigger();
            if (f->isVisible())
                f->reject();
        });
    }

protected:
    void SetUp() override
    {
        db.loginAdmin();
        HandOver::clear();
        PersonHandOver::LastNationalCode.clear();
    }

    // A customer written straight into the table; active may be 1, 0 or NULL (an invalid QVariant).
    static qint64 addPerson(const QString &name, const QString &nationalCode = {}, const QString &mobile = {},
                            const QVariant &active = 1, qint64 group = Persons::NaturalPerson,
                            const QString &phone = {})
    {
        const qint64 id = TLib::NewMaxKey("PersonId", "Person");
        TLib::ExecSql("INSERT INTO Person (PersonId, PersonFullName, NationalCode, Mobile, Phone, Active, PersonGroupId)"
                      " VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {id, name, nationalCode.isEmpty() ? QVariant() : QVariant(nationalCode),
                       mobile.isEmpty() ? QVariant() : QVariant(mobile), phone.isEmpty() ? QVariant() : QVariant(phone),
                       active.isValid() ? active : QVariant(QMetaType(QMetaType::Int)), group});
        return id;
    }

    static QVariant column(qint64 personId, const QString &field)
    {
        return TLib::ScalarQuery(QStringLiteral("SELECT %1 FROM Person WHERE PersonId = ?").arg(field), {personId});
    }

    static int smsRows() { return TLib::ScalarQuery("SELECT COUNT(*) FROM SMSSend").toInt(); }

    TestDatabase db;
    ScriptedUi ui;
};
