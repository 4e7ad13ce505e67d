-- DBVer: 5
-- AppVer: 1.0.0.0
-- Date: 1405/09/22
-- Comment: فهرست پیامک های ارسالی بر اساس وضعیت و نشانی وب سایت سامانه های پیامک
-- The message list counts and finds its rows by state through an index, and the gateway sites
-- dialog opens the providers' web sites from two settings.
CREATE INDEX IF NOT EXISTS IX_SMSSend_Send_State ON SMSSend(Send, State);
INSERT INTO Setting (SettingId, SettingName, SettingValue, PartName)
    SELECT COALESCE(MAX(SettingId), 0) + 1, 'SMSHooshmandSiteUrl', 'https://smshooshmand.com', 'All' FROM Setting
    WHERE NOT EXISTS (SELECT 1 FROM Setting WHERE SettingName = 'SMSHooshmandSiteUrl');
INSERT INTO Setting (SettingId, SettingName, SettingValue, PartName)
    SELECT COALESCE(MAX(SettingId), 0) + 1, 'SMSMelliSiteUrl', 'https://payamakbartar.ir', 'All' FROM Setting
    WHERE NOT EXISTS (SELECT 1 FROM Setting WHERE SettingName = 'SMSMelliSiteUrl');
