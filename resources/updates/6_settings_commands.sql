-- DBVer: 6
-- AppVer: 1.0.0.0
-- Date: 1405/09/22
-- Comment: فرمان های تازه صفحه تنظیمات: نشانی سرورهای پیامک و کلید خصوصی
-- Commands of the settings screen for the SMS gateways' addresses and the private key, with the
-- administrators' permission to run them. A permission key already taken by an installation gives
-- way to the next free one.
INSERT OR IGNORE INTO Action (FormId, ActionId, ActionName, ActionCaption, Action, ParentId, Sort) VALUES
    (31, 800, 'aSaveSmsServers', 'ذخیره - نشانی سرورهای پیامک', 1, 0, 8),
    (31, 801, 'aReplacePrivateKey', 'جایگزینی کلید خصوصی', 1, 0, 9),
    (31, 802, 'aShowPrivateKey', 'نمایش کلید خصوصی ذخیره شده', 1, 0, 10),
    (31, 803, 'aCopyPublicKey', 'کپی کلید عمومی', 1, 0, 11);
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
    SELECT CASE WHEN EXISTS (SELECT 1 FROM SecurityAction WHERE SecurityActionId = 800)
                THEN (SELECT MAX(SecurityActionId) + 1 FROM SecurityAction) ELSE 800 END, 800, 1, 1
    WHERE EXISTS (SELECT 1 FROM Action WHERE ActionId = 800)
      AND EXISTS (SELECT 1 FROM GroupUser WHERE GroupUserId = 1)
      AND NOT EXISTS (SELECT 1 FROM SecurityAction WHERE ActionId = 800 AND GroupUserId = 1);
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
    SELECT CASE WHEN EXISTS (SELECT 1 FROM SecurityAction WHERE SecurityActionId = 801)
                THEN (SELECT MAX(SecurityActionId) + 1 FROM SecurityAction) ELSE 801 END, 801, 1, 1
    WHERE EXISTS (SELECT 1 FROM Action WHERE ActionId = 801)
      AND EXISTS (SELECT 1 FROM GroupUser WHERE GroupUserId = 1)
      AND NOT EXISTS (SELECT 1 FROM SecurityAction WHERE ActionId = 801 AND GroupUserId = 1);
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
    SELECT CASE WHEN EXISTS (SELECT 1 FROM SecurityAction WHERE SecurityActionId = 802)
                THEN (SELECT MAX(SecurityActionId) + 1 FROM SecurityAction) ELSE 802 END, 802, 1, 1
    WHERE EXISTS (SELECT 1 FROM Action WHERE ActionId = 802)
      AND EXISTS (SELECT 1 FROM GroupUser WHERE GroupUserId = 1)
      AND NOT EXISTS (SELECT 1 FROM SecurityAction WHERE ActionId = 802 AND GroupUserId = 1);
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
    SELECT CASE WHEN EXISTS (SELECT 1 FROM SecurityAction WHERE SecurityActionId = 803)
                THEN (SELECT MAX(SecurityActionId) + 1 FROM SecurityAction) ELSE 803 END, 803, 1, 1
    WHERE EXISTS (SELECT 1 FROM Action WHERE ActionId = 803)
      AND EXISTS (SELECT 1 FROM GroupUser WHERE GroupUserId = 1)
      AND NOT EXISTS (SELECT 1 FROM SecurityAction WHERE ActionId = 803 AND GroupUserId = 1);
