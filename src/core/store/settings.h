#pragma once
#include <QString>

// Rows of the Setting table, read at the moment of use.
class SettingStore {
public:
    // The row's SettingValue; fallback when the row is missing.
    static QString value(const QString &settingName, const QString &fallback = {});
    // Updates an existing row; a missing row changes nothing and reports nothing.
    static void setValue(const QString &settingName, const QString &value);
};

// Names of the rows that hold the addresses of outside servers.
namespace ServerSetting {
inline constexpr const char *TaxSystem = "TaxSystemUrl";       // taxpayers' e-invoice system
inline constexpr const char *SmsMelli = "SMSMelliUrl";         // Payamak Bartar gateway
inline constexpr const char *SmsHooshmand = "SMSHooshmandUrl"; // SMS Hooshmand gateway
inline constexpr const char *PishgamRayan = "PishgamRayanUrl"; // Pishgaman Rayan gateway
inline constexpr const char *Update = "UpdateUrl";             // the maker's version file
inline constexpr const char *ConnectivityCheck = "InternetCheckUrl";
} // namespace ServerSetting
