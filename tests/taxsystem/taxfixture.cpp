/*
 * Writes the settings that point the program at a FakeTaxServer and inserts a buyer and an item
 * whose national code, tax code, name and unit match Sample::row() and Sample::line().
 */
#include "taxfixture.h"

#include "core/store/lib.h"
#include "core/store/settings.h"
#include "faketaxserver.h"
#include "sampleinvoice.h"
#include "taxtestkit.h"

void UseFakeTaxSystem(FakeTaxServer &server)
{
    SettingStore::setValue(QStringLiteral("ShenaseYekta"), QStringLiteral(" A1B2C3 "));
    SettingStore::setValue(QStringLiteral("PrivateKey"), taxpayerKey().privatePem);
    SettingStore::setValue(QStringLiteral("cNationalCode"), QStringLiteral("1234567890"));
    SettingStore::setValue(QStringLiteral("TaxValue"), QStringLiteral("10"));
    SettingStore::setValue(QLatin1String(ServerSetting::TaxSystem), server.http.baseUrl());
    // The server gets the same untrimmed fiscal id as the setting, and Sample::NowMillis as its
    // send time.
    server.fiscalId = QStringLiteral(" A1B2C3 ");
    server.sendTimestamp = Sample::NowMillis;
}

void AddSampleBuyerAndItem()
{
    TLib::ExecSql(QStringLiteral("INSERT INTO Person (PersonId, PersonGroupId, PersonFullName, NationalCode) "
                                 "VALUES (1, 1, ?, '0012345678')"),
                  {QStringLiteral("خریدار")});
    TLib::ExecSql(QStringLiteral("INSERT INTO KalaGroup (KalaGroupId, KalaGroupName) VALUES (1, 'g')"));
    TLib::ExecSql(QStringLiteral("INSERT INTO Kala (KalaId, KalaGroupId, KalaName, TaxCode, VahedId) "
                                 "VALUES (1, 1, ?, '2720000114542', 164)"),
                  {QStringLiteral("کالا A/B")});
}
