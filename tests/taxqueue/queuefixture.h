/*
 * Provides QueueTest, whose members are made in declaration order: database, scripted boxes, a
 * clock fixed at Sample::NowMillis in UTC, then the fake server. Only after that does the
 * constructor body point the tax system at the server and install the transport factory and the
 * progress hook. addQueued writes one Factor, one FactorDetails row and one Moadian row per spec
 * with SQL. column and stateOf read a Moadian row back. The destructor clears both static hooks
 * before the members are destroyed, so later tests cannot reach a dead fixture.
 */
#pragma once
// A database with a few queued invoices, the fake taxpayers' system on loopback and scripted boxes,
// for the queue screen's tests. Invoices, their rows and queue rows are written directly.
#include "core/store/lib.h"
#include "core/store/settings.h"
#include "core/taxsystem/moadiansend.h"
#include "faketaxserver.h"
#include "sampleinvoice.h"
#include "support/fixedclock.h"
#include "support/scriptedui.h"
#include "support/testdb.h"
#include "taxfixture.h"
#include "taxtestkit.h"
#include "ui/taxsystem/taxprogressdialog.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTimeZone>
#include <gtest/gtest.h>

struct QueueRowSpec {
    qint64 moadianId;
    qint64 factorNo;
    // Written to MoadianTypeId, which stateOf reads back.
    int state = 1;
    int subject = 1;
    QString referenceUniqueNo;    // empty: NULL
    QString referenceNumber;      // empty: NULL
    QString error;                // empty: NULL
    QString kalaName = QStringLiteral("کالا A/B");
    bool cash = true;
};

class QueueTest : public ::testing::Test {
protected:
    QueueTest()
    {
        UseFakeTaxSystem(server);
        AddSampleBuyerAndItem();
        TaxQueueTransport::setFactory([](MoadianSession &session) -> std::unique_ptr<TaxQueueTransport> {
            // Every session gets a MoadianClientTransport with these fixed timings in place of any
            // factory set before.
            return std::make_unique<MoadianClientTransport>(session, TaxClientTimings{3000, 3000, 3000, 3000, 0});
        });
        // Tests that set their own hook replace this one, and then progressTitles stays empty.
        TaxProgressDialog::setOnStart([this](TaxProgressDialog *d) { progressTitles << d->windowTitle(); });
    }
    ~QueueTest() override
    {
        TaxQueueTransport::setFactory({});
        TaxProgressDialog::setOnStart({});
    }

    // An invoice of one row (2 x 1000, discount 100, tax 190) queued as the spec says.
    void addQueued(const QueueRowSpec &r)
    {
        // The same id is used as FactorId and FactorDetailsId: moadianId 3 gives 103. Specs in one
        // test therefore need distinct moadianIds.
        const qint64 factorId = r.moadianId + 100;
        TLib::ExecSql(QStringLiteral(
                          "INSERT INTO Factor (FactorId, FactorTypeId, FactorPrintTypeId, FactorDate, PersonId, "
                          "PersonFullName, NaghdPay, SumPrice, SumTakhfif, SumTax, TotalPrice, FactorNo, InMoadian) "
                          "VALUES (?, 1, 1, '1405/09/20', 1, ?, ?, 2000, 100, 190, 2090, ?, 1)"),
                      {factorId, QStringLiteral("خریدار نمونه"), r.cash ? 1 : 0, r.factorNo});
        TLib::ExecSql(QStringLiteral(
                          "INSERT INTO FactorDetails (FactorDetailsId, FactorId, Row, KalaId, KalaName, Number, "
                          "VahedId, Price, Takhfif, Tax, SumPrice, TotalPrice) "
                          "VALUES (?, ?, 1, 1, ?, 2, 164, 1000, 100, 190, 2000, 2090)"),
                      {factorId, factorId, r.kalaName});
        // Empty strings become a null QVariant, so those columns are stored as NULL.
        const auto orNull = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        // UniqueNo ends with moadianId % 100 as two zero-padded digits: 5 gives "05" and 123 gives
        // "23". Ids that differ by 100 therefore share a UniqueNo.
        TLib::ExecSql(QStringLiteral(
                          "INSERT INTO Moadian (MoadianId, FactorId, MoadianTypeId, BillType, BillSubject, UniqueNo, "
                          "ReferenceUniqueNo, ReferenceNumber, Error, inno, fac_unix) "
                          "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, '1000000000', '1700000000000')"),
                      {r.moadianId, factorId, r.state, r.subject,
                       QStringLiteral("A1B2C304CDB003B9ACA0%1").arg(r.moadianId % 100, 2, 10, QLatin1Char('0')),
                       orNull(r.referenceUniqueNo), orNull(r.referenceNumber), orNull(r.error)});
    }

    QVariant column(qint64 moadianId, const char *name)
    {
        // The column name is put into the SQL text, not bound, so only literal column names belong
        // here.
        return TLib::ScalarQuery(QStringLiteral("SELECT %1 FROM Moadian WHERE MoadianId = ?").arg(QLatin1String(name)),
                                 {moadianId});
    }
    int stateOf(qint64 moadianId) { return column(moadianId, "MoadianTypeId").toInt(); }

    TestDatabase db;
    ScriptedUi ui;
    // Being a member, the clock goes back to normal when the fixture is destroyed.
    FixedClock clock{QDateTime::fromMSecsSinceEpoch(Sample::NowMillis, QTimeZone::utc())};
    FakeTaxServer server;
    QStringList progressTitles; // of every progress window opened
};
