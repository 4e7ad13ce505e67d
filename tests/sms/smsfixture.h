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

// A fresh database whose three gateway addresses point at two loopback servers: one speaking the
// Payamak Bartar / SMS Hooshmand protocol, one the Pishgaman Rayan protocol.
class SmsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SettingStore::setValue(QString::fromLatin1(ServerSetting::SmsMelli), restful.baseUrl());
        SettingStore::setValue(QString::fromLatin1(ServerSetting::SmsHooshmand), restful.baseUrl() + "/");
        SettingStore::setValue(QString::fromLatin1(ServerSetting::PishgamRayan), pishgam.baseUrl());
        SmsTiming::setRequestTimeoutMs(3000);
        SmsTiming::setHooshmandWaitMs(0);
        restfulAnswer(R"({"errCode":"0","result":["101"]})");
        pishgamAnswer(R"({"statusCode":0,"messageId":"555"})");
    }
    void TearDown() override { SmsTiming::reset(); }

    void restfulAnswer(const QByteArray &body) { restful.setResponse(200, body); }
    void pishgamAnswer(const QByteArray &body) { pishgam.setResponse(200, body); }
    static OJson body(const FakeHttpServer::Request &r) { return OJson::parse(r.body.toStdString()); }

    TestDatabase db;
    ScriptedUi ui;
    FakeHttpServer restful;
    FakeHttpServer pishgam;
};
