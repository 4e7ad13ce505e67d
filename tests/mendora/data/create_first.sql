-- Factor.db creation script: tables, indexes and the delivered rows.
-- Statements end with a semicolon at the end of a line; no semicolon ends a line anywhere else.
-- Keys the program makes itself (largest key plus 1) are INTEGER PRIMARY KEY columns.
-- Foreign keys exist only where a delete must be refused while a row is still in use.

PRAGMA foreign_keys = ON;

-- ---------------------------------------------------------------- settings and lookups

CREATE TABLE Setting (
    SettingId    INTEGER PRIMARY KEY,
    SettingName  TEXT NOT NULL,
    SettingValue TEXT,
    PartName     TEXT,
    BINARYVALUE  BLOB
);
CREATE UNIQUE INDEX IX_Setting_SettingName ON Setting(SettingName);

CREATE TABLE Ostan (
    OstanId   INTEGER PRIMARY KEY,
    OstanName TEXT
);
CREATE INDEX IX_Ostan_OstanName ON Ostan(OstanName);

CREATE TABLE City (
    CityId   INTEGER PRIMARY KEY,
    CityName TEXT,
    OstanId  INTEGER
);
CREATE INDEX IX_City_OstanId ON City(OstanId, CityName);

CREATE TABLE PersonGroup (
    PersonGroupId   INTEGER PRIMARY KEY,
    PersonGroupName TEXT NOT NULL
);

CREATE TABLE Vahed (
    VahedId   INTEGER PRIMARY KEY,
    VahedName TEXT
);

CREATE TABLE KalaTaxType (
    KalaTaxTypeId   INTEGER PRIMARY KEY,
    KalaTaxTypeName TEXT
);

CREATE TABLE FactorPrintType (
    FactorPrintTypeId   INTEGER PRIMARY KEY,
    FactorPrintTypeName TEXT
);

CREATE TABLE MoadianType (
    MoadianTypeId   INTEGER PRIMARY KEY,
    MoadianTypeName TEXT
);

CREATE TABLE SMSSamaneh (
    SMSSamanehId   TEXT PRIMARY KEY NOT NULL,
    SMSSamanehName TEXT
);

-- ---------------------------------------------------------------- customers and catalogue

CREATE TABLE Person (
    PersonId       INTEGER PRIMARY KEY NOT NULL,
    PersonGroupId  INTEGER,
    PersonFullName TEXT NOT NULL,
    Address        TEXT,
    CityId         INTEGER,
    CodePosti      TEXT,
    Mobile         TEXT,
    Phone          TEXT,
    Email          TEXT,
    NationalCode   TEXT,
    CodeEghtesadi  TEXT,
    SabtNo         TEXT,
    Active         INTEGER,
    Cmnt           TEXT,
    Pic            TEXT,
    Sex            INTEGER,
    RasmiOrNot     INTEGER
);
CREATE INDEX IX_Person_PersonFullName ON Person(PersonFullName);
CREATE INDEX IX_Person_NationalCode ON Person(NationalCode);
CREATE INDEX IX_Person_Mobile ON Person(Mobile);

CREATE TABLE KalaGroup (
    KalaGroupId   INTEGER PRIMARY KEY NOT NULL,
    KalaGroupName TEXT NOT NULL
);

-- A group that still holds items cannot be deleted.
CREATE TABLE Kala (
    KalaId         INTEGER PRIMARY KEY NOT NULL,
    KalaGroupId    INTEGER NOT NULL REFERENCES KalaGroup(KalaGroupId),
    KalaName       TEXT NOT NULL,
    KalaCode       TEXT,
    KalaPrice      INTEGER,
    KalaDetails    TEXT,
    Number         INTEGER,
    BarCode        TEXT,
    TaxCode        TEXT,
    CreateInfo     TEXT,
    EditInfo       TEXT,
    Active         INTEGER NOT NULL DEFAULT 1,
    KalaOrKhadamat INTEGER NOT NULL DEFAULT 1,
    VahedId        INTEGER,
    KalaTaxTypeId  INTEGER
);
CREATE INDEX IX_Kala_KalaGroupId ON Kala(KalaGroupId);
CREATE INDEX IX_Kala_KalaName ON Kala(KalaName);
CREATE INDEX IX_Kala_KalaCode ON Kala(KalaCode);

-- ---------------------------------------------------------------- invoices

-- PersonId is 0 or NULL until the invoice is saved with a customer, so the link to Person is
-- kept by the delete guard below rather than by a foreign key.
CREATE TABLE Factor (
    FactorId          INTEGER PRIMARY KEY NOT NULL,
    FactorTypeId      INTEGER,
    FactorPrintTypeId INTEGER,
    FactorDate        TEXT,
    PersonId          INTEGER,
    PersonFullName    TEXT,
    SabtNo            TEXT,
    CodeEghtesadi     TEXT,
    Address           TEXT,
    CityId            TEXT,
    CodePosty         TEXT,
    NationalCode      TEXT,
    Mobile            TEXT,
    Phone             TEXT,
    NaghdPay          INTEGER,
    SumPrice          INTEGER,
    Cmnt              TEXT,
    SumTakhfif        INTEGER,
    SumTax            INTEGER,
    RowNumber         INTEGER,
    TotalPrice        INTEGER,
    PayDate           TEXT,
    RelationNo        TEXT,
    Pay               INTEGER,
    FactorNo          INTEGER,
    InMoadian         INTEGER
);
CREATE INDEX IX_Factor_FactorDate ON Factor(FactorDate);
CREATE INDEX IX_Factor_FactorPrintTypeId_FactorNo ON Factor(FactorPrintTypeId, FactorNo);
CREATE INDEX IX_Factor_PersonId ON Factor(PersonId);

-- The rows of an invoice go with it when the invoice is deleted.
CREATE TABLE FactorDetails (
    FactorDetailsId INTEGER PRIMARY KEY NOT NULL,
    FactorId        INTEGER NOT NULL REFERENCES Factor(FactorId) ON DELETE CASCADE,
    Row             INTEGER,
    KalaId          INTEGER,
    KalaCode        TEXT,
    KalaName        TEXT,
    Number          INTEGER,
    VahedId         INTEGER,
    Price           INTEGER,
    Takhfif         INTEGER,
    Tax             INTEGER,
    SumPrice        INTEGER,
    Details         TEXT,
    TotalPrice      INTEGER
);
CREATE INDEX IX_FactorDetails_FactorId ON FactorDetails(FactorId, Row);
CREATE INDEX IX_FactorDetails_KalaId ON FactorDetails(KalaId);

-- ---------------------------------------------------------------- tax-system queue

-- An invoice that waits in (or went through) the queue cannot be deleted.
CREATE TABLE Moadian (
    MoadianId         INTEGER PRIMARY KEY NOT NULL,
    FactorId          INTEGER NOT NULL REFERENCES Factor(FactorId),
    MoadianTypeId     INTEGER,
    BillType          INTEGER,
    BillSubject       INTEGER,
    UniqueNo          TEXT,
    ReferenceUniqueNo TEXT,
    SendDate          TEXT,
    Error             TEXT,
    ReferenceNumber   TEXT,
    Uid               TEXT,
    inno              TEXT,
    fac_unix          TEXT
);
CREATE INDEX IX_Moadian_MoadianTypeId ON Moadian(MoadianTypeId);
CREATE INDEX IX_Moadian_FactorId ON Moadian(FactorId);

-- ---------------------------------------------------------------- text messages

CREATE TABLE SMSLine (
    SMSLine      INTEGER PRIMARY KEY NOT NULL,
    SMSActive    INTEGER NOT NULL,
    SMSUser      TEXT,
    SMSPass      TEXT NOT NULL,
    SMSDargah    TEXT NOT NULL,
    gsm          INTEGER NOT NULL DEFAULT 0,
    SMSSamanehId TEXT
);

CREATE TABLE SMSSecurity (
    UserId    INTEGER NOT NULL REFERENCES Users(UserId) ON DELETE CASCADE,
    SMSLine   INTEGER NOT NULL,
    AllowSend INTEGER NOT NULL,
    PRIMARY KEY (UserId, SMSLine)
);

CREATE TABLE SMSSend (
    SMSId           INTEGER PRIMARY KEY,
    PersonId        INTEGER,
    DateTime        TEXT NOT NULL,
    Date            TEXT,
    Time            TEXT,
    Message         TEXT NOT NULL,
    Mobile          TEXT NOT NULL,
    RefId           INTEGER,
    State           TEXT NOT NULL,
    PartName        TEXT,
    ObjectName      TEXT,
    ObjectId        INTEGER,
    SMSLine         INTEGER,
    RequestSendUser TEXT,
    AllowSendUser   TEXT,
    Send            INTEGER,
    SendYear        INTEGER,
    SendMonth       INTEGER,
    SendDay         INTEGER,
    SendHour        INTEGER,
    SendMinutes     INTEGER
);
CREATE INDEX IX_SMSSend_Send_Date ON SMSSend(Send, Date);
CREATE INDEX IX_SMSSend_RefId ON SMSSend(RefId);
CREATE INDEX IX_SMSSend_Mobile ON SMSSend(Mobile);

CREATE TABLE SMSAuto (
    SMSAutoId  INTEGER PRIMARY KEY NOT NULL,
    Name       TEXT NOT NULL,
    Cmnt       TEXT NOT NULL,
    SMSLine    INTEGER,
    PartName   TEXT NOT NULL,
    ObjectName TEXT NOT NULL,
    Message    TEXT NOT NULL,
    Active     INTEGER NOT NULL
);
CREATE UNIQUE INDEX IX_SMSAuto_Name ON SMSAuto(Name);

CREATE TABLE SMSField (
    SMSFieldId INTEGER PRIMARY KEY,
    FieldName  TEXT NOT NULL,
    FieldSql   TEXT NOT NULL,
    PartName   TEXT,
    ObjectName TEXT
);
CREATE INDEX IX_SMSField_Part_Object ON SMSField(PartName, ObjectName);

CREATE TABLE SMSSetting (
    SettingName  TEXT PRIMARY KEY NOT NULL,
    SettingValue TEXT
);

-- ---------------------------------------------------------------- users and permissions

CREATE TABLE GroupUser (
    GroupUserId INTEGER PRIMARY KEY NOT NULL,
    GroupName   TEXT NOT NULL,
    Comment     TEXT
);

-- A group that still has users cannot be deleted.
CREATE TABLE Users (
    UserId      INTEGER PRIMARY KEY NOT NULL,
    UserName    TEXT NOT NULL,
    Password    TEXT,
    GroupUserId INTEGER NOT NULL REFERENCES GroupUser(GroupUserId),
    Name        TEXT NOT NULL,
    Family      TEXT NOT NULL,
    Pic         BLOB,
    ShiftId     INTEGER,
    PersonnelID INTEGER
);
CREATE UNIQUE INDEX IX_Users_UserName ON Users(UserName);
CREATE INDEX IX_Users_GroupUserId ON Users(GroupUserId);

CREATE TABLE Form (
    FormId      INTEGER PRIMARY KEY NOT NULL,
    FormName    TEXT NOT NULL,
    FormCaption TEXT,
    Form        INTEGER NOT NULL DEFAULT 0,
    ParentId    INTEGER,
    Sort        INTEGER
);
CREATE UNIQUE INDEX IX_Form_FormName ON Form(FormName);

CREATE TABLE Action (
    FormId        INTEGER NOT NULL,
    ActionId      INTEGER PRIMARY KEY NOT NULL,
    ActionName    TEXT NOT NULL,
    ActionCaption TEXT,
    Action        INTEGER NOT NULL DEFAULT 1,
    ParentId      INTEGER,
    Sort          INTEGER
);
CREATE UNIQUE INDEX IX_Action_FormId_ActionName ON Action(FormId, ActionName);

-- Permission rows go with their group.
CREATE TABLE SecurityForm (
    SecurityFormId INTEGER PRIMARY KEY NOT NULL,
    FormId         INTEGER NOT NULL,
    GroupUserId    INTEGER NOT NULL REFERENCES GroupUser(GroupUserId) ON DELETE CASCADE,
    Security       INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IX_SecurityForm_Group_Form ON SecurityForm(GroupUserId, FormId);

CREATE TABLE SecurityAction (
    SecurityActionId INTEGER PRIMARY KEY NOT NULL,
    ActionId         INTEGER NOT NULL,
    GroupUserId      INTEGER NOT NULL REFERENCES GroupUser(GroupUserId) ON DELETE CASCADE,
    Security         INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IX_SecurityAction_Group_Action ON SecurityAction(GroupUserId, ActionId);

-- ---------------------------------------------------------------- session register

CREATE TABLE Login (
    LoginID   INTEGER PRIMARY KEY,
    UserID    INTEGER,
    Host      TEXT,
    IP        TEXT,
    LoginDate TEXT,
    LoginTime TEXT,
    SqlTime   TEXT,
    Valid     INTEGER
);
CREATE INDEX IX_Login_UserID ON Login(UserID);

-- ---------------------------------------------------------------- delete guards
-- A customer named on an invoice and an item used on an invoice row cannot be deleted. These
-- columns hold 0 while nothing is chosen, which a foreign key would refuse, so the guard is a
-- trigger that fails with the same text as a foreign key.

CREATE TRIGGER TR_Person_InUse BEFORE DELETE ON Person FOR EACH ROW WHEN EXISTS (SELECT 1 FROM Factor WHERE PersonId = OLD.PersonId) BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed'); END;
CREATE TRIGGER TR_Kala_InUse BEFORE DELETE ON Kala FOR EACH ROW WHEN EXISTS (SELECT 1 FROM FactorDetails WHERE KalaId = OLD.KalaId) BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed'); END;
