/*
 * Gives each invoice test a fresh TestDatabase with the administrator logged in, a ScriptedUi for
 * message boxes, one item group and a stored TaxValue, all prepared in SetUp before the test body
 * runs. Items are saved through KalaRepository, while customers are inserted into Person with raw
 * SQL so a test can choose which of their columns stay NULL. The static query helpers read Kala,
 * Factor and FactorDetails back, so tests can check stock and compare an invoice's stored totals
 * with its rows.
 */
#pragma once
#include "core/catalogue/catalogue.h"
#include "core/invoices/factordocument.h"
#include "core/invoices/invoicetexts.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "core/store/settings.h"
#include "support/scriptedui.h"
#include "support/testdb.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// A fresh database with the administrator logged in, scripted message boxes, one item group and
// helpers that write customers and items straight into their tables.
class InvoiceTest : public ::testing::Test {
public:
    // Runs f on the modal dialog that the next exec() opens, once its event loop runs.
    static void onNextModal(std::function<void(QWidget *)> f)
    {
        // A zero-delay singleShot only fires once control reaches an event loop, so call this just
        // before the exec() that opens the dialog; the lambda holds its own copy of f and looks up
        // the active modal widget at the moment it fires.
        QTimer::singleShot(0, [f] { f(QApplication::activeModalWidget()); });
    }

protected:
    void SetUp() override
    {
        db.loginAdmin();
        HandOver::clear();
        // Every item that addItem writes belongs to this group, whose id is kept in group.
        group = KalaGroupRepository::create(QStringLiteral("عمومی"));
        SettingStore::setValue(QStringLiteral("TaxValue"), QStringLiteral("10"));
    }

    // An item; goods carry the given stock, services none.
    qint64 addItem(const QString &name, qint64 price, std::optional<qint64> stock = 10, bool goods = true)
    {
        KalaRecord k;
        k.KalaGroupId = group;
        k.KalaName = name;
        // The code is K followed by the current item count plus one, e.g. K3 when two items
        // already exist.
        k.KalaCode = QStringLiteral("K%1").arg(KalaRepository::count() + 1);
        k.KalaPrice = price;
        // For goods=false, Number becomes an empty optional whatever stock was passed, so services
        // hold no stock.
        k.Number = goods ? stock : std::optional<qint64>();
        k.TaxCode = QStringLiteral("2330000000001");
        k.KalaOrKhadamat = goods;
        k.VahedId = 1;
        return KalaRepository::save(k, true);
    }

    // A customer; rasmi empty leaves RasmiOrNot NULL.
    static qint64 addPerson(const QString &name, int groupId = 1, const QString &nationalCode = {},
                            std::optional<bool> rasmi = std::nullopt, const QString &mobile = {})
    {
        // The key comes from TLib::NewMaxKey on PersonId; the literal columns in the insert give
        // every customer the same address, city, postal code and phone.
        const qint64 id = TLib::NewMaxKey(QStringLiteral("PersonId"), QStringLiteral("Person"));
        // An empty nationalCode or mobile binds a null QVariant, so those columns stay NULL rather
        // than holding an empty string; rasmi binds 1 for true, 0 for false and NULL for nullopt.
        TLib::ExecSql(QStringLiteral("INSERT INTO Person (PersonId, PersonFullName, PersonGroupId, NationalCode, "
                                     "RasmiOrNot, Mobile, Active, Address, CityId, CodePosti, SabtNo, CodeEghtesadi, "
                                     "Phone) VALUES (?, ?, ?, ?, ?, ?, 1, 'تهران، خیابان آزادی', 1, '1234567890', "
                                     "'123', '4567', '02112345678')"),
                      {id, name, groupId, nationalCode.isEmpty() ? QVariant() : QVariant(nationalCode),
                       rasmi ? QVariant(*rasmi ? 1 : 0) : QVariant(), mobile.isEmpty() ? QVariant() : QVariant(mobile)});
        return id;
    }

    static qint64 stock(qint64 kalaId)
    {
        return TLib::ScalarQuery(QStringLiteral("SELECT Number FROM Kala WHERE KalaId = ?"), {kalaId}).toLongLong();
    }
    static QVariant factorColumn(qint64 factorId, const QString &field)
    {
        return TLib::ScalarQuery(QStringLiteral("SELECT %1 FROM Factor WHERE FactorId = ?").arg(field), {factorId});
    }
    static int rowCount(qint64 factorId)
    {
        return TLib::ScalarQuery(QStringLiteral("SELECT COUNT(*) FROM FactorDetails WHERE FactorId = ?"), {factorId})
            .toInt();
    }
    // The invoice's stored totals equal the sums of its rows.
    static void expectTotalsMatchRows(qint64 factorId)
    {
        const auto sum = [&](const char *col) {
            // IFNULL turns the NULL SUM of an invoice with no rows into 0, so an empty invoice
            // matches stored zero totals.
            return TLib::ScalarQuery(QStringLiteral("SELECT IFNULL(SUM(%1),0) FROM FactorDetails WHERE FactorId = ?")
                                         .arg(QLatin1String(col)),
                                     {factorId})
                .toLongLong();
        };
        EXPECT_EQ(factorColumn(factorId, "SumPrice").toLongLong(), sum("SumPrice"));
        // The row column compared here is Takhfif, not SumTakhfif, and RowNumber is checked
        // against the row count rather than a sum.
        EXPECT_EQ(factorColumn(factorId, "SumTakhfif").toLongLong(), sum("Takhfif"));
        EXPECT_EQ(factorColumn(factorId, "SumTax").toLongLong(), sum("Tax"));
        EXPECT_EQ(factorColumn(factorId, "TotalPrice").toLongLong(), sum("TotalPrice"));
        EXPECT_EQ(factorColumn(factorId, "RowNumber").toInt(), rowCount(factorId));
    }

    static RowInput row(qint64 kalaId, const QString &quantity, const QString &price, const QString &discount = {},
                        DiscountKind kind = DiscountKind::Rial)
    {
        RowInput in;
        in.KalaId = kalaId;
        in.KalaName = QStringLiteral("کالا %1").arg(kalaId);
        in.Details = QStringLiteral("شرح");
        in.Quantity = quantity;
        in.Price = price;
        in.Discount = discount;
        in.discountKind = kind;
        return in;
    }

    TestDatabase db;
    ScriptedUi ui;
    qint64 group = 0;
};
