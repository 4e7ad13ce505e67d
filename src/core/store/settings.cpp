/*
 * Reads and writes SettingValue by SettingName, always through bound parameters.
 */
#include "settings.h"

#include "lib.h"

QString SettingStore::value(const QString &settingName, const QString &fallback)
{
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT SettingValue FROM Setting WHERE SettingName = ?"),
                                 {settingName});
    // A missing row gives fallback; a row whose value is NULL gives an empty string.
    if (!q.next())
        return fallback;
    return q.value(0).toString();
}

void SettingStore::setValue(const QString &settingName, const QString &value)
{
    TLib::ExecSql(QStringLiteral("UPDATE Setting SET SettingValue = ? WHERE SettingName = ?"), {value, settingName});
}
