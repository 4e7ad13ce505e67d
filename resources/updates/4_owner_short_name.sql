-- DBVer: 4
-- AppVer: 1.0.0.0
-- Date: 1405/09/22
-- Comment: نام کوتاه مالک نرم افزار برای نام فایل های پشتیبان
-- The owner's short name goes into the names of the database archives
-- ("DatabaseBackup_" + short name + "_Factor_yyyy_mm_dd.zip").
INSERT INTO Setting (SettingId, SettingName, SettingValue, PartName)
    SELECT COALESCE(MAX(SettingId), 0) + 1, 'OwnerShortName', 'Zarovind', 'All' FROM Setting
    WHERE NOT EXISTS (SELECT 1 FROM Setting WHERE SettingName = 'OwnerShortName');
