-- DBVer: 1
-- AppVer: 1.0.0.0
-- Date: 1405/09/22
-- Comment: کاربران، خطوط پیامک و دسترسی ها با تغییر شماره گروه یا کاربر همراه می شوند
-- The links from users to their group, from SMS line permissions to their user and from the
-- permission rows to their group follow a renumbered key (ON UPDATE CASCADE). SQLite cannot change a
-- foreign key in place, so each table is rebuilt with its rows and indexes.

CREATE TABLE Users_new (
    UserId      INTEGER PRIMARY KEY NOT NULL,
    UserName    TEXT NOT NULL,
    Password    TEXT,
    GroupUserId INTEGER NOT NULL REFERENCES GroupUser(GroupUserId) ON UPDATE CASCADE,
    Name        TEXT NOT NULL,
    Family      TEXT NOT NULL,
    Pic         BLOB,
    ShiftId     INTEGER,
    PersonnelID INTEGER
);
INSERT INTO Users_new (UserId, UserName, Password, GroupUserId, Name, Family, Pic, ShiftId, PersonnelID)
    SELECT UserId, UserName, Password, GroupUserId, Name, Family, Pic, ShiftId, PersonnelID FROM Users;
DROP TABLE Users;
ALTER TABLE Users_new RENAME TO Users;
CREATE UNIQUE INDEX IX_Users_UserName ON Users(UserName);
CREATE INDEX IX_Users_GroupUserId ON Users(GroupUserId);

CREATE TABLE SMSSecurity_new (
    UserId    INTEGER NOT NULL REFERENCES Users(UserId) ON DELETE CASCADE ON UPDATE CASCADE,
    SMSLine   INTEGER NOT NULL,
    AllowSend INTEGER NOT NULL,
    PRIMARY KEY (UserId, SMSLine)
);
INSERT INTO SMSSecurity_new (UserId, SMSLine, AllowSend) SELECT UserId, SMSLine, AllowSend FROM SMSSecurity;
DROP TABLE SMSSecurity;
ALTER TABLE SMSSecurity_new RENAME TO SMSSecurity;

CREATE TABLE SecurityForm_new (
    SecurityFormId INTEGER PRIMARY KEY NOT NULL,
    FormId         INTEGER NOT NULL,
    GroupUserId    INTEGER NOT NULL REFERENCES GroupUser(GroupUserId) ON DELETE CASCADE ON UPDATE CASCADE,
    Security       INTEGER NOT NULL DEFAULT 0
);
INSERT INTO SecurityForm_new (SecurityFormId, FormId, GroupUserId, Security)
    SELECT SecurityFormId, FormId, GroupUserId, Security FROM SecurityForm;
DROP TABLE SecurityForm;
ALTER TABLE SecurityForm_new RENAME TO SecurityForm;
CREATE INDEX IX_SecurityForm_Group_Form ON SecurityForm(GroupUserId, FormId);

CREATE TABLE SecurityAction_new (
    SecurityActionId INTEGER PRIMARY KEY NOT NULL,
    ActionId         INTEGER NOT NULL,
    GroupUserId      INTEGER NOT NULL REFERENCES GroupUser(GroupUserId) ON DELETE CASCADE ON UPDATE CASCADE,
    Security         INTEGER NOT NULL DEFAULT 0
);
INSERT INTO SecurityAction_new (SecurityActionId, ActionId, GroupUserId, Security)
    SELECT SecurityActionId, ActionId, GroupUserId, Security FROM SecurityAction;
DROP TABLE SecurityAction;
ALTER TABLE SecurityAction_new RENAME TO SecurityAction;
CREATE INDEX IX_SecurityAction_Group_Action ON SecurityAction(GroupUserId, ActionId);
