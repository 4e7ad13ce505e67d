// The settings' descriptions, form checks and storage, and what is said about a private key.
#include "core/settings/privatekey.h"
#include "core/settings/settingstexts.h"
#include "core/store/settings.h"
#include "settingsfixture.h"
#include "testkeys.h"

using namespace SettingForms;

namespace {
SettingValues companyValues(const QString &kind)
{
    return {{"cFullName", "فروشگاه نمونه"}, {"cPersonGroup", kind}, {"cNationalCode", ""}, {"cSabtNo", "555"},
            {"cCodeEghtesadi", "411111111111"}, {"cMobile", "09121234567"}, {"cPhone", "02188776655"},
            {"CartNo", "6037-9911-2233-4455"}, {"cAddress", "تهران، خیابان 'آزادی'"}, {"cCodePosti", "1234567890"},
            {"cOstan", "8"}, {"cCity", ""}};
}
} // namespace

TEST(SettingFormsTest, IdentifiersOfTheTaxSystem)
{
    struct Case { bool (*check)(const QString &); const char *text; bool valid; };
    const Case cases[] = {
        {isNationalCode, "0076229645", true},
        {isNationalCode, "۰۰۷۶۲۲۹۶۴۵", true}, // Persian digits
        {isNationalCode, "0076229646", false}, // wrong check digit
        {isNationalCode, "76229645", false},   // leading zeros left out
        {isNationalCode, "1111111111", false},
        {isNationalCode, "0000000000", false},
        {isLegalNationalId, "14100123454", true},
        {isLegalNationalId, "10320028640", true},
        {isLegalNationalId, "10320028641", false},
        {isLegalNationalId, "1032002864", false},
        {isLegalNationalId, "00000000000", false},
        {isEconomicCode, "10320028640", true},
        {isEconomicCode, "411111111111", true},
        {isEconomicCode, "12345678901234", true},
        {isEconomicCode, "1234567890", false},
        {isEconomicCode, "1234567890123", false},
        {isEconomicCode, "4111-1111111", false},
        {isMemoryId, "A1B2C3", true},
        {isMemoryId, "a1b2c3", true},
        {isMemoryId, "A1B2C", false},
        {isMemoryId, "A1B2C3D", false},
        {isMemoryId, "A1-2C3", false},
        {isMemoryId, "الف۱۲۳۴۵", false},
        {isServerAddress, "https://tp.tax.gov.ir", true},
        {isServerAddress, "http://127.0.0.1:8080/api", true},
        {isServerAddress, "tp.tax.gov.ir", false},
        {isServerAddress, "ftp://tp.tax.gov.ir", false},
        {isServerAddress, "https://", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.check(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(SettingFormsTest, TaxRateIsAPercentageStoredInLatinDigits)
{
    const std::pair<const char *, const char *> cases[] = {
        {"9", "9"},       {"10", "10"},   {"9.5", "9.5"},  {"۹٫۵", "9.5"}, {"۹/۵", "9.5"}, {" 010 ", "10"},
        {"9.50", "9.5"},  {"0", "0"},     {"100", "100"},  {"100.00", "100"},
        {"100.5", ""},    {"101", ""},    {"-1", ""},      {"abc", ""},    {".5", ""},     {"9.", ""},
        {"1e2", ""},      {"9,5", ""},    {"", ""},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(taxRate(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
}

TEST_F(SettingsTest, EverySettingOfTheScreenIsADeliveredRowOrTheLogo)
{
    for (const SettingDef &d : AppSettings::definitions())
        EXPECT_TRUE(rowExists(d.name)) << d.name.toStdString();
    EXPECT_EQ(AppSettings::pageSettings(SettingsPage::Company),
              QStringList({"cFullName", "cPersonGroup", "cNationalCode", "cSabtNo", "cCodeEghtesadi", "cMobile", "cPhone",
                           "CartNo", "cAddress", "cCodePosti", "cOstan", "cCity"}));
    EXPECT_EQ(AppSettings::pageSettings(SettingsPage::TaxSystem), QStringList({"ShenaseYekta", "PrivateKey", "TaxSystemUrl"}));
}

TEST_F(SettingsTest, CompanySaveStoresAsTypedAndKeepsLegalFieldsOfAPerson)
{
    setStored("cSabtNo", "777");
    setStored("cCodeEghtesadi", "10320028640");
    SettingValues values = companyValues(SettingText::RealPerson);
    values["cNationalCode"] = "۰۰۷۶۲۲۹۶۴۵";
    AppSettings::save(SettingsPage::Company, values);
    EXPECT_EQ(stored("cAddress"), "تهران، خیابان 'آزادی'");
    EXPECT_EQ(stored("cNationalCode"), "0076229645");
    EXPECT_EQ(stored("cPersonGroup"), "حقیقی");
    EXPECT_EQ(stored("cSabtNo"), "777");
    EXPECT_EQ(stored("cCodeEghtesadi"), "10320028640");
    EXPECT_EQ(stored("cOstan"), "8");
    EXPECT_EQ(stored("cCity"), "");

    values = companyValues(SettingText::LegalPerson);
    values["cNationalCode"] = "14100123454";
    AppSettings::save(SettingsPage::Company, values);
    EXPECT_EQ(stored("cSabtNo"), "555");
    EXPECT_EQ(stored("cCodeEghtesadi"), "411111111111");
}

TEST_F(SettingsTest, InvalidFieldsStopTheWholePage)
{
    SettingValues values = companyValues(SettingText::LegalPerson);
    values["cNationalCode"] = "0076229645"; // a person's code where a company's id belongs
    values["cCodeEghtesadi"] = "123";
    values["cFullName"] = "Shop";
    const QList<SettingProblem> problems = AppSettings::check(SettingsPage::Company, values);
    ASSERT_EQ(problems.size(), 3);
    EXPECT_EQ(problems[0].name, "cFullName");
    EXPECT_EQ(problems[0].reason, Validation::invalidReason(ZvEditType::TextFarsi, "Shop", true));
    EXPECT_FALSE(problems[0].reason.isEmpty());
    EXPECT_EQ(problems[1].reason, SettingText::NationalIdForm);
    EXPECT_EQ(problems[2].reason, SettingText::EconomicCodeForm);
    EXPECT_THROW(AppSettings::save(SettingsPage::Company, values), AppError);
    EXPECT_EQ(stored("cFullName"), "");
    EXPECT_EQ(stored("cPersonGroup"), "حقیقی");

    values["cPersonGroup"] = "";
    EXPECT_EQ(AppSettings::check(SettingsPage::Company, values).at(1).reason, SettingText::KindForm);
}

TEST_F(SettingsTest, APageIsStoredInOneTransaction)
{
    TLib::ExecSql("CREATE TRIGGER refuse_city BEFORE UPDATE ON Setting WHEN NEW.SettingName = 'cCity' "
                  "BEGIN SELECT RAISE(ABORT, 'city refused'); END");
    EXPECT_THROW(AppSettings::save(SettingsPage::Company, companyValues(SettingText::RealPerson)), DatabaseError);
    EXPECT_EQ(stored("cFullName"), "");
    EXPECT_EQ(stored("cAddress"), "");
}

TEST_F(SettingsTest, AMissingRowIsCreated)
{
    TLib::ExecSql("DELETE FROM Setting WHERE SettingName IN ('cCodePosti', 'TaxValue')");
    AppSettings::save(SettingsPage::Company, companyValues(SettingText::RealPerson));
    AppSettings::save(SettingsPage::TaxRate, {{"TaxValue", "9"}});
    EXPECT_EQ(stored("cCodePosti"), "1234567890");
    EXPECT_EQ(stored("TaxValue"), "9");
    EXPECT_EQ(TLib::ScalarQuery("SELECT PartName FROM Setting WHERE SettingName = 'TaxValue'").toString(), "All");
}

TEST_F(SettingsTest, EmptyTaxRateKeepsTheStoredRateAndAnInvalidOneIsRefused)
{
    AppSettings::save(SettingsPage::TaxRate, {{"TaxValue", ""}});
    EXPECT_EQ(stored("TaxValue"), "10");
    EXPECT_THROW(AppSettings::save(SettingsPage::TaxRate, {{"TaxValue", "150"}}), AppError);
    EXPECT_EQ(stored("TaxValue"), "10");
    AppSettings::save(SettingsPage::TaxRate, {{"TaxValue", "۹٫۵"}});
    EXPECT_EQ(stored("TaxValue"), "9.5");
}

TEST_F(SettingsTest, TaxSystemPageStoresTheKeyOnlyWhenHandedOver)
{
    setStored("PrivateKey", "old key");
    AppSettings::save(SettingsPage::TaxSystem, {{"ShenaseYekta", " a1b2c3 "}, {"TaxSystemUrl", "http://127.0.0.1:9/ "}});
    EXPECT_EQ(stored("ShenaseYekta"), "A1B2C3");
    EXPECT_EQ(stored("TaxSystemUrl"), "http://127.0.0.1:9/");
    EXPECT_EQ(stored("PrivateKey"), "old key");
    const QString key = "-----BEGIN PRIVATE KEY-----\r\nAAAA\r\nBBBB\n-----END PRIVATE KEY-----\n";
    AppSettings::save(SettingsPage::TaxSystem, {{"ShenaseYekta", ""}, {"PrivateKey", key}, {"TaxSystemUrl", "https://tp.tax.gov.ir"}});
    EXPECT_EQ(stored("PrivateKey"), key);
    EXPECT_THROW(AppSettings::save(SettingsPage::TaxSystem, {{"TaxSystemUrl", "tp.tax.gov.ir"}}), AppError);
}

TEST_F(SettingsTest, BackupQuestionIsStoredAsZeroForDoNotAsk)
{
    EXPECT_EQ(AppSettings::backupQuestionValue(true), "0");
    EXPECT_EQ(AppSettings::backupQuestionValue(false), "1");
    EXPECT_TRUE(AppSettings::dontAskBackup("0"));
    for (const char *other : {"1", "", "00", "false"})
        EXPECT_FALSE(AppSettings::dontAskBackup(other)) << other;
}

TEST_F(SettingsTest, ProvincesAndCitiesFollowThePersianAlphabet)
{
    QStringList names;
    for (const SettingChoice &p : AppSettings::provinces())
        names << p.name;
    ASSERT_EQ(names.size(), TLib::ScalarQuery("SELECT COUNT(*) FROM Ostan").toInt());
    // چ between ج and ح, not after ی as code points would put it.
    EXPECT_LT(names.indexOf("چهارمحال و بختیاری"), names.indexOf("خوزستان"));
    EXPECT_GT(names.indexOf("چهارمحال و بختیاری"), names.indexOf("تهران"));
    const QList<SettingChoice> cities = AppSettings::cities("1");
    ASSERT_FALSE(cities.isEmpty());
    for (const SettingChoice &c : cities)
        EXPECT_EQ(TLib::ScalarQuery("SELECT OstanId FROM City WHERE CityId = ?", {c.id}).toInt(), 1);
    EXPECT_TRUE(AppSettings::cities("").isEmpty());
    EXPECT_TRUE(AppSettings::cities("1 OR 1=1").isEmpty());
}

TEST(PrivateKeyTest, UsableKeysGiveTheirPublicHalfAndFingerprint)
{
    const TestKeys &k = testKeys();
    QString withCrLf = k.pkcs1;
    withCrLf.replace("\n", "\r\n");
    for (const QString &pem : {k.pkcs1, k.pkcs8, withCrLf, QString("  \n" + k.pkcs8 + "\n\n")}) {
        const PrivateKeyInfo info = inspectPrivateKey(pem);
        ASSERT_TRUE(info.usable()) << pem.left(40).toStdString();
        EXPECT_EQ(info.bits, 2048);
        EXPECT_EQ(info.publicKeyPem, k.publicPem);
        EXPECT_TRUE(publicKeyVerifies(info.publicKeyPem, "packet"));
        EXPECT_EQ(info.fingerprint, pemFingerprint(k.publicPem));
        EXPECT_EQ(info.fingerprint.size(), 7 + 43);
    }
}

TEST(PrivateKeyTest, WhatIsWrongWithAKeyIsNamedWithoutTheKey)
{
    const TestKeys &k = testKeys();
    const QStringList lines = k.pkcs8.split('\n');
    QString damaged = k.pkcs8;
    damaged[damaged.indexOf('\n') + 200] = damaged[damaged.indexOf('\n') + 200] == 'A' ? 'B' : 'A';
    using S = PrivateKeyInfo::State;
    const std::pair<QString, S> cases[] = {
        {"", S::Empty},
        {"  \n ", S::Empty},
        {"MIIEvQIBADANBgkqhkiG9w0BAQEFAASC", S::NotPem},
        {k.publicPem, S::PublicOnly},
        {k.encryptedPkcs8, S::Encrypted},
        {lines.mid(0, 10).join('\n'), S::Unreadable},          // pasted only in part
        {lines.mid(0, 10).join('\n') + "\n-----END PRIVATE KEY-----\n", S::Unreadable},
        {k.ecKey, S::NotRsa},
    };
    for (const auto &[pem, state] : cases) {
        const PrivateKeyInfo info = inspectPrivateKey(pem);
        EXPECT_EQ(info.state, state) << pem.left(40).toStdString();
        EXPECT_TRUE(info.publicKeyPem.isEmpty());
        EXPECT_TRUE(info.fingerprint.isEmpty());
        const QString reason = privateKeyProblem(state);
        EXPECT_EQ(reason.isEmpty(), state == S::Empty);
        EXPECT_FALSE(reason.contains("MII"));
    }
    // A changed character inside the key either spoils its encoding or its parts' agreement.
    const S damagedState = inspectPrivateKey(damaged).state;
    EXPECT_TRUE(damagedState == S::Unreadable || damagedState == S::Invalid) << int(damagedState);
}
