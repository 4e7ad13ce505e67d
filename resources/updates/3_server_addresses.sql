-- DBVer: 3
-- AppVer: 1.0.0.0
-- Date: 1405/09/22
-- Comment: نشانی سامانه مودیان و سرور به روزرسانی
-- The tax system address is the base under which the /req/api/self-tsp/ calls live, and the update
-- server address is delivered empty (the version check stays off until an installation names its
-- server). Only the first delivered values change; an address an installation chose stays.
UPDATE Setting SET SettingValue = 'https://tp.tax.gov.ir'
    WHERE SettingName = 'TaxSystemUrl' AND SettingValue = 'https://tp.tax.gov.ir/requestsmanager';
UPDATE Setting SET SettingValue = ''
    WHERE SettingName = 'UpdateUrl' AND SettingValue = 'https://update.zarovind.ir/factor/version.txt';
