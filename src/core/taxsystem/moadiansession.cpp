/*
 * Reads the session's four settings from the setting store; current() returns one function-local
 * static session, built on its first call and kept for the run.
 */
#include "core/taxsystem/moadiansession.h"

#include "core/store/settings.h"

void MoadianSession::loadSettings()
{
    fiscalId = SettingStore::value(QStringLiteral("ShenaseYekta"));
    privateKey = SettingStore::value(QStringLiteral("PrivateKey"));
    sellerNationalCode = SettingStore::value(QStringLiteral("cNationalCode"));
    taxValue = SettingStore::value(QStringLiteral("TaxValue"));
}

MoadianSession &MoadianSession::current()
{
    static MoadianSession session;
    return session;
}
