#pragma once
#include "core/catalogue/catalogue.h"
#include "core/catalogue/cataloguetexts.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "support/scriptedui.h"
#include "support/testdb.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// A fresh database with the administrator logged in and scripted message boxes.
class CatalogueTest : public ::testing::Test {
public:
    // Runs f on the modal dialog that the next exec() opens, once its event loop runs.
    static void onNextModal(std::function<void(QWidget *)> f)
    {
        QTimer::singleShot(0, [f] { f(QApplication::activeModalWidget()); });
    }

protected:
    void SetUp() override
    {
        db.loginAdmin();
        HandOver::clear();
    }

    // An item written straight into the table (unit 1, goods, active).
    static qint64 addItem(qint64 groupId, const QString &name, qint64 price = 1000, bool goods = true)
    {
        KalaRecord k;
        k.KalaGroupId = groupId;
        k.KalaName = name;
        k.KalaPrice = price;
        k.Number = goods ? std::optional<qint64>(5) : std::nullopt;
        k.TaxCode = QStringLiteral("1234");
        k.KalaOrKhadamat = goods;
        k.VahedId = 1;
        return KalaRepository::save(k, true);
    }

    static QVariant column(qint64 kalaId, const QString &field)
    {
        return TLib::ScalarQuery(QStringLiteral("SELECT %1 FROM Kala WHERE KalaId = ?").arg(field), {kalaId});
    }

    TestDatabase db;
    ScriptedUi ui;
};
