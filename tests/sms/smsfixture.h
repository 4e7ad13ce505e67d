/*
 * Sets up the SMS tests: each test gets a new TestDatabase, a ScriptedUi and two FakeHttpServer
 * instances, and SetUp writes their base addresses into the three gateway address settings and
 * gives both servers a successful default answer. The SmsTestData helpers insert lines, send
 * permissions, persons and invoices with plain SQL, so a test arranges its data without the code
 * under test. SetUp shortens the SMS timings and TearDown resets them, so every test runs with the
 * short values.
 */
#pragma once
#include "core/sms/smstypes.h"
#include "core/store/lib.h"
#include "core/store/settings.h"
#include "support/fakehttpserver.h"
#include "support/scriptedui.h"
#include "support/testdb.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using OJson = nlohmann::ordered_json;

// Rows written straight into the tables.
namespace SmsTestData {
inline void exec(const QString &sql, const QVariantList &params = {}) { TLib::ExecSql(sql, params); }
inline QVariant scalar(const QString &sql, const QVariantList &params = {}) { return TLib::ScalarQuery(sql, params); }

// The provider name goes into SMSSamanehId, the password is always 'secret', and the two flags are
// stored as 0 or 1.
inline void addLine(qint64 line, const QString &provider, bool active = true, bool gsm = false,
             const QString &dargah = "1000", const QString &user = "user")
{
    exec("INSERT INTO SMSLine (SMSLine, SMSActive, SMSUser, SMSPass, SMSDargah, gsm, SMSSamanehId) "
         "VALUES (?, ?, ?, 'secret', ?, ?, ?)",
         {line, active ? 1 : 0, user, dargah, gsm ? 1 : 0, provider});
}
// INSERT OR REPLACE, so calling it again for the same user and line overwrites the earlier
// permission.
inline void allow(qint64 line, bool allowSend, int userId = 1)
{
    exec("INSERT OR REPLACE INTO SMSSecurity (UserId, SMSLine, AllowSend) VALUES (?, ?, ?)",
         {userId, line, allowSend ? 1 : 0});
}
inline void addPerson(qint64 id, const QString &name, const QString &mobile)
{
    exec("INSERT INTO Person (PersonId, PersonFullName, Mobile, PersonGroupId, Sex) VALUES (?, ?, ?, 1, 1)",
         {id, name, mobile});
}
// The dates and the row number are fixed; personId is a QVariant so that a test can pass a null
// person.
inline void addFactor(qint64 id, const QVariant &personId, qint64 factorNo, qint64 total)
{
    exec("INSERT INTO Factor (FactorId, FactorTypeId, FactorPrintTypeId, FactorDate, PersonId, FactorNo, TotalPrice, "
         "RowNumber, PayDate) VALUES (?, 1, 1, '1405/09/20', ?, ?, ?, 3, '1405/09/21')",
         {id, personId, factorNo, total});
}
} // namespace SmsTestData
using namespace SmsTestData;

// A fresh database whose three gateway addresses point at two loopback servers: one speaking the
// Payamak Bartar / SMS Hooshmand protocol, one the Pishgaman Rayan protocol.
class SmsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SettingStore::setValue(QString::fromLatin1(ServerSetting::SmsMelli), restful.baseUrl());
        // Points at the same server as the line above but with a trailing slash, so both forms of
        // a base address are in use.
        SettingStore::setValue(QString::fromLatin1(ServerSetting::SmsHooshmand), restful.baseUrl() + "/");
        SettingStore::setValue(QString::fromLatin1(ServerSetting::PishgamRayan), pishgam.baseUrl());
        // A 3000 ms timeout bounds a request the fake server never answers, and a wait of 0 keeps
        // the tests from pausing.
        SmsTiming::setRequestTimeoutMs(3000);
        SmsTiming::setHooshmandWaitMs(0);
        // These defaults are set before the test body runs, so a test that needs an error answer
        // overrides them after SetUp.
        restfulAnswer(R"({"errCode":"0","result":["101"]})");
        pishgamAnswer(R"({"statusCode":0,"messageId":"555"})");
    }
    void TearDown() override { SmsTiming::reset(); }

    void restfulAnswer(const QByteArray &body) { restful.setResponse(200, body); }
    void pishgamAnswer(const QByteArray &body) { pishgam.setResponse(200, body); }
    // Parses the body a fake server received as ordered JSON, keeping the key order; nlohmann
    // throws on a body that is not JSON.
    static OJson body(const FakeHttpServer::Request &r) { return OJson::parse(r.body.toStdString()); }

    TestDatabase db;
    ScriptedUi ui;
    FakeHttpServer restful;
    FakeHttpServer pishgam;
};
