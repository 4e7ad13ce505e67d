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
-- The item picker lists the items by group and name straight from this index.
CREATE INDEX IX_Kala_KalaGroupId_KalaName ON Kala(KalaGroupId, KalaName);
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

-- A user's line permissions follow the user.
CREATE TABLE SMSSecurity (
    UserId    INTEGER NOT NULL REFERENCES Users(UserId) ON DELETE CASCADE ON UPDATE CASCADE,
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
CREATE INDEX IX_SMSSend_Send_State ON SMSSend(Send, State);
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

-- A group that still has users cannot be deleted; a group whose key is changed keeps its users.
CREATE TABLE Users (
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

-- Permission rows follow their group (deleted with it, renumbered with it).
CREATE TABLE SecurityForm (
    SecurityFormId INTEGER PRIMARY KEY NOT NULL,
    FormId         INTEGER NOT NULL,
    GroupUserId    INTEGER NOT NULL REFERENCES GroupUser(GroupUserId) ON DELETE CASCADE ON UPDATE CASCADE,
    Security       INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IX_SecurityForm_Group_Form ON SecurityForm(GroupUserId, FormId);

CREATE TABLE SecurityAction (
    SecurityActionId INTEGER PRIMARY KEY NOT NULL,
    ActionId         INTEGER NOT NULL,
    GroupUserId      INTEGER NOT NULL REFERENCES GroupUser(GroupUserId) ON DELETE CASCADE ON UPDATE CASCADE,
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

-- -------------------------------------------------- provinces and cities

INSERT INTO Ostan (OstanId, OstanName) VALUES
    (1, 'آذربایجان شرقی'),
    (2, 'آذربایجان غربی'),
    (3, 'اردبیل'),
    (4, 'اصفهان'),
    (5, 'البرز'),
    (6, 'ایلام'),
    (7, 'بوشهر'),
    (8, 'تهران'),
    (9, 'چهارمحال و بختیاری'),
    (10, 'خراسان جنوبی'),
    (11, 'خراسان رضوی'),
    (12, 'خراسان شمالی'),
    (13, 'خوزستان'),
    (14, 'زنجان'),
    (15, 'سمنان'),
    (16, 'سیستان و بلوچستان'),
    (17, 'فارس'),
    (18, 'قزوین'),
    (19, 'قم'),
    (20, 'کردستان'),
    (21, 'کرمان'),
    (22, 'کرمانشاه'),
    (23, 'کهگیلویه و بویراحمد'),
    (24, 'گلستان'),
    (25, 'گیلان'),
    (26, 'لرستان'),
    (27, 'مازندران'),
    (28, 'مرکزی'),
    (29, 'هرمزگان'),
    (30, 'همدان'),
    (31, 'یزد');

INSERT INTO City (CityId, CityName, OstanId) VALUES
    (1, 'تبریز', 1),
    (2, 'مراغه', 1),
    (3, 'مرند', 1),
    (4, 'میانه', 1),
    (5, 'اهر', 1),
    (6, 'بناب', 1),
    (7, 'سراب', 1),
    (8, 'شبستر', 1),
    (9, 'عجب‌شیر', 1),
    (10, 'آذرشهر', 1),
    (11, 'هشترود', 1),
    (12, 'ملکان', 1),
    (13, 'جلفا', 1),
    (14, 'بستان‌آباد', 1),
    (15, 'کلیبر', 1),
    (16, 'ارومیه', 2),
    (17, 'خوی', 2),
    (18, 'مهاباد', 2),
    (19, 'بوکان', 2),
    (20, 'میاندوآب', 2),
    (21, 'سلماس', 2),
    (22, 'نقده', 2),
    (23, 'پیرانشهر', 2),
    (24, 'سردشت', 2),
    (25, 'ماکو', 2),
    (26, 'تکاب', 2),
    (27, 'شاهین‌دژ', 2),
    (28, 'اشنویه', 2),
    (29, 'اردبیل', 3),
    (30, 'پارس‌آباد', 3),
    (31, 'مشگین‌شهر', 3),
    (32, 'خلخال', 3),
    (33, 'گرمی', 3),
    (34, 'بیله‌سوار', 3),
    (35, 'نمین', 3),
    (36, 'نیر', 3),
    (37, 'کوثر', 3),
    (38, 'سرعین', 3),
    (39, 'اصفهان', 4),
    (40, 'کاشان', 4),
    (41, 'خمینی‌شهر', 4),
    (42, 'نجف‌آباد', 4),
    (43, 'شاهین‌شهر', 4),
    (44, 'شهرضا', 4),
    (45, 'فولادشهر', 4),
    (46, 'مبارکه', 4),
    (47, 'گلپایگان', 4),
    (48, 'نطنز', 4),
    (49, 'اردستان', 4),
    (50, 'نائین', 4),
    (51, 'خوانسار', 4),
    (52, 'فلاورجان', 4),
    (53, 'زرین‌شهر', 4),
    (54, 'کرج', 5),
    (55, 'فردیس', 5),
    (56, 'نظرآباد', 5),
    (57, 'هشتگرد', 5),
    (58, 'محمدشهر', 5),
    (59, 'ماهدشت', 5),
    (60, 'اشتهارد', 5),
    (61, 'طالقان', 5),
    (62, 'کمال‌شهر', 5),
    (63, 'ایلام', 6),
    (64, 'دهلران', 6),
    (65, 'ایوان', 6),
    (66, 'آبدانان', 6),
    (67, 'دره‌شهر', 6),
    (68, 'مهران', 6),
    (69, 'سرابله', 6),
    (70, 'ملکشاهی', 6),
    (71, 'بوشهر', 7),
    (72, 'برازجان', 7),
    (73, 'گناوه', 7),
    (74, 'کنگان', 7),
    (75, 'خورموج', 7),
    (76, 'جم', 7),
    (77, 'دیلم', 7),
    (78, 'عسلویه', 7),
    (79, 'اهرم', 7),
    (80, 'دیر', 7),
    (81, 'تهران', 8),
    (82, 'اسلامشهر', 8),
    (83, 'شهریار', 8),
    (84, 'ورامین', 8),
    (85, 'قدس', 8),
    (86, 'ملارد', 8),
    (87, 'پاکدشت', 8),
    (88, 'رباط‌کریم', 8),
    (89, 'قرچک', 8),
    (90, 'دماوند', 8),
    (91, 'پردیس', 8),
    (92, 'بهارستان', 8),
    (93, 'فیروزکوه', 8),
    (94, 'لواسان', 8),
    (95, 'شهرکرد', 9),
    (96, 'بروجن', 9),
    (97, 'فارسان', 9),
    (98, 'لردگان', 9),
    (99, 'فرخ‌شهر', 9),
    (100, 'هفشجان', 9),
    (101, 'اردل', 9),
    (102, 'چلگرد', 9),
    (103, 'سامان', 9),
    (104, 'بن', 9),
    (105, 'بیرجند', 10),
    (106, 'قائن', 10),
    (107, 'فردوس', 10),
    (108, 'طبس', 10),
    (109, 'نهبندان', 10),
    (110, 'سربیشه', 10),
    (111, 'بشرویه', 10),
    (112, 'سرایان', 10),
    (113, 'اسدیه', 10),
    (114, 'مشهد', 11),
    (115, 'نیشابور', 11),
    (116, 'سبزوار', 11),
    (117, 'تربت حیدریه', 11),
    (118, 'قوچان', 11),
    (119, 'کاشمر', 11),
    (120, 'تربت جام', 11),
    (121, 'گناباد', 11),
    (122, 'چناران', 11),
    (123, 'تایباد', 11),
    (124, 'سرخس', 11),
    (125, 'فریمان', 11),
    (126, 'درگز', 11),
    (127, 'خواف', 11),
    (128, 'بجنورد', 12),
    (129, 'شیروان', 12),
    (130, 'اسفراین', 12),
    (131, 'جاجرم', 12),
    (132, 'آشخانه', 12),
    (133, 'فاروج', 12),
    (134, 'گرمه', 12),
    (135, 'راز', 12),
    (136, 'اهواز', 13),
    (137, 'دزفول', 13),
    (138, 'آبادان', 13),
    (139, 'ماهشهر', 13),
    (140, 'خرمشهر', 13),
    (141, 'اندیمشک', 13),
    (142, 'ایذه', 13),
    (143, 'شوشتر', 13),
    (144, 'بهبهان', 13),
    (145, 'مسجد سلیمان', 13),
    (146, 'شوش', 13),
    (147, 'رامهرمز', 13),
    (148, 'هندیجان', 13),
    (149, 'باغملک', 13),
    (150, 'زنجان', 14),
    (151, 'ابهر', 14),
    (152, 'خرمدره', 14),
    (153, 'قیدار', 14),
    (154, 'هیدج', 14),
    (155, 'صائین‌قلعه', 14),
    (156, 'ماهنشان', 14),
    (157, 'آب‌بر', 14),
    (158, 'سلطانیه', 14),
    (159, 'سمنان', 15),
    (160, 'شاهرود', 15),
    (161, 'دامغان', 15),
    (162, 'گرمسار', 15),
    (163, 'مهدی‌شهر', 15),
    (164, 'سرخه', 15),
    (165, 'ایوانکی', 15),
    (166, 'بسطام', 15),
    (167, 'میامی', 15),
    (168, 'زاهدان', 16),
    (169, 'زابل', 16),
    (170, 'چابهار', 16),
    (171, 'ایرانشهر', 16),
    (172, 'خاش', 16),
    (173, 'سراوان', 16),
    (174, 'کنارک', 16),
    (175, 'نیکشهر', 16),
    (176, 'سرباز', 16),
    (177, 'راسک', 16),
    (178, 'میرجاوه', 16),
    (179, 'شیراز', 17),
    (180, 'مرودشت', 17),
    (181, 'جهرم', 17),
    (182, 'فسا', 17),
    (183, 'کازرون', 17),
    (184, 'لار', 17),
    (185, 'داراب', 17),
    (186, 'فیروزآباد', 17),
    (187, 'آباده', 17),
    (188, 'نی‌ریز', 17),
    (189, 'اقلید', 17),
    (190, 'استهبان', 17),
    (191, 'لامرد', 17),
    (192, 'سپیدان', 17),
    (193, 'صدرا', 17),
    (194, 'قزوین', 18),
    (195, 'تاکستان', 18),
    (196, 'الوند', 18),
    (197, 'آبیک', 18),
    (198, 'بوئین‌زهرا', 18),
    (199, 'محمدیه', 18),
    (200, 'اقبالیه', 18),
    (201, 'آوج', 18),
    (202, 'قم', 19),
    (203, 'جعفریه', 19),
    (204, 'کهک', 19),
    (205, 'دستجرد', 19),
    (206, 'سلفچگان', 19),
    (207, 'قنوات', 19),
    (208, 'سنندج', 20),
    (209, 'سقز', 20),
    (210, 'مریوان', 20),
    (211, 'بانه', 20),
    (212, 'بیجار', 20),
    (213, 'قروه', 20),
    (214, 'کامیاران', 20),
    (215, 'دیواندره', 20),
    (216, 'دهگلان', 20),
    (217, 'سروآباد', 20),
    (218, 'کرمان', 21),
    (219, 'سیرجان', 21),
    (220, 'رفسنجان', 21),
    (221, 'جیرفت', 21),
    (222, 'بم', 21),
    (223, 'زرند', 21),
    (224, 'کهنوج', 21),
    (225, 'شهربابک', 21),
    (226, 'بافت', 21),
    (227, 'بردسیر', 21),
    (228, 'راور', 21),
    (229, 'انار', 21),
    (230, 'کوهبنان', 21),
    (231, 'منوجان', 21),
    (232, 'کرمانشاه', 22),
    (233, 'اسلام‌آباد غرب', 22),
    (234, 'هرسین', 22),
    (235, 'کنگاور', 22),
    (236, 'سنقر', 22),
    (237, 'صحنه', 22),
    (238, 'جوانرود', 22),
    (239, 'پاوه', 22),
    (240, 'قصر شیرین', 22),
    (241, 'سرپل ذهاب', 22),
    (242, 'گیلانغرب', 22),
    (243, 'روانسر', 22),
    (244, 'یاسوج', 23),
    (245, 'دوگنبدان', 23),
    (246, 'دهدشت', 23),
    (247, 'سی‌سخت', 23),
    (248, 'لیکک', 23),
    (249, 'لنده', 23),
    (250, 'باشت', 23),
    (251, 'چرام', 23),
    (252, 'گرگان', 24),
    (253, 'گنبد کاووس', 24),
    (254, 'علی‌آباد کتول', 24),
    (255, 'آق‌قلا', 24),
    (256, 'بندر ترکمن', 24),
    (257, 'کردکوی', 24),
    (258, 'آزادشهر', 24),
    (259, 'مینودشت', 24),
    (260, 'کلاله', 24),
    (261, 'بندر گز', 24),
    (262, 'رامیان', 24),
    (263, 'گالیکش', 24),
    (264, 'رشت', 25),
    (265, 'بندر انزلی', 25),
    (266, 'لاهیجان', 25),
    (267, 'لنگرود', 25),
    (268, 'هشتپر', 25),
    (269, 'آستارا', 25),
    (270, 'صومعه‌سرا', 25),
    (271, 'رودسر', 25),
    (272, 'آستانه اشرفیه', 25),
    (273, 'فومن', 25),
    (274, 'رودبار', 25),
    (275, 'منجیل', 25),
    (276, 'ماسال', 25),
    (277, 'سیاهکل', 25),
    (278, 'خرم‌آباد', 26),
    (279, 'بروجرد', 26),
    (280, 'دورود', 26),
    (281, 'الیگودرز', 26),
    (282, 'کوهدشت', 26),
    (283, 'ازنا', 26),
    (284, 'نورآباد', 26),
    (285, 'الشتر', 26),
    (286, 'پلدختر', 26),
    (287, 'معمولان', 26),
    (288, 'ساری', 27),
    (289, 'بابل', 27),
    (290, 'آمل', 27),
    (291, 'قائم‌شهر', 27),
    (292, 'بهشهر', 27),
    (293, 'چالوس', 27),
    (294, 'تنکابن', 27),
    (295, 'نوشهر', 27),
    (296, 'بابلسر', 27),
    (297, 'رامسر', 27),
    (298, 'نکا', 27),
    (299, 'جویبار', 27),
    (300, 'محمودآباد', 27),
    (301, 'فریدونکنار', 27),
    (302, 'نور', 27),
    (303, 'اراک', 28),
    (304, 'ساوه', 28),
    (305, 'خمین', 28),
    (306, 'محلات', 28),
    (307, 'دلیجان', 28),
    (308, 'شازند', 28),
    (309, 'تفرش', 28),
    (310, 'آشتیان', 28),
    (311, 'کمیجان', 28),
    (312, 'مامونیه', 28),
    (313, 'فرمهین', 28),
    (314, 'بندرعباس', 29),
    (315, 'میناب', 29),
    (316, 'قشم', 29),
    (317, 'بندر لنگه', 29),
    (318, 'کیش', 29),
    (319, 'جاسک', 29),
    (320, 'حاجی‌آباد', 29),
    (321, 'بستک', 29),
    (322, 'دهبارز', 29),
    (323, 'پارسیان', 29),
    (324, 'بندر خمیر', 29),
    (325, 'همدان', 30),
    (326, 'ملایر', 30),
    (327, 'نهاوند', 30),
    (328, 'تویسرکان', 30),
    (329, 'اسدآباد', 30),
    (330, 'کبودرآهنگ', 30),
    (331, 'رزن', 30),
    (332, 'بهار', 30),
    (333, 'لالجین', 30),
    (334, 'فامنین', 30),
    (335, 'یزد', 31),
    (336, 'میبد', 31),
    (337, 'اردکان', 31),
    (338, 'بافق', 31),
    (339, 'مهریز', 31),
    (340, 'ابرکوه', 31),
    (341, 'تفت', 31),
    (342, 'اشکذر', 31),
    (343, 'زارچ', 31),
    (344, 'هرات', 31),
    (345, 'بهاباد', 31);

-- --------------------------------------------------------- fixed lookups

INSERT INTO PersonGroup (PersonGroupId, PersonGroupName) VALUES
    (1, 'حقیقی'),
    (2, 'حقوقی');

INSERT INTO Vahed (VahedId, VahedName) VALUES
    (1, 'عدد'),
    (2, 'کیلوگرم'),
    (3, 'گرم'),
    (4, 'تن'),
    (5, 'متر'),
    (6, 'سانتی‌متر'),
    (7, 'متر مربع'),
    (8, 'متر مکعب'),
    (9, 'لیتر'),
    (10, 'بسته'),
    (11, 'کارتن'),
    (12, 'جعبه'),
    (13, 'دستگاه'),
    (14, 'جفت'),
    (15, 'دست'),
    (16, 'رول'),
    (17, 'شاخه'),
    (18, 'ورق'),
    (19, 'نفر'),
    (20, 'ساعت');

INSERT INTO KalaTaxType (KalaTaxTypeId, KalaTaxTypeName) VALUES
    (1, 'مشمول مالیات بر ارزش افزوده'),
    (2, 'معاف از مالیات بر ارزش افزوده');

INSERT INTO FactorPrintType (FactorPrintTypeId, FactorPrintTypeName) VALUES
    (1, 'رسمی'),
    (2, 'غیر رسمی');

INSERT INTO MoadianType (MoadianTypeId, MoadianTypeName) VALUES
    (1, 'ارسال نشده'),
    (2, 'ارسال شده'),
    (3, 'خطا'),
    (4, 'تایید شده');

-- -------------------------------------------------------------- settings

-- Company identity starts empty; TaxValue is the VAT percentage; addresses of outside servers are
-- settings so that a deployment (or a test) can point them elsewhere. DBVersion is the number of the
-- last update file in resources/updates (a new database needs none of them); OwnerShortName goes
-- into the names of the database archives.
INSERT INTO Setting (SettingId, SettingName, SettingValue, PartName) VALUES
    (1, 'cFullName', '', 'All'),
    (2, 'cPersonGroup', 'حقیقی', 'All'),
    (3, 'cNationalCode', '', 'All'),
    (4, 'cSabtNo', '', 'All'),
    (5, 'cCodeEghtesadi', '', 'All'),
    (6, 'cMobile', '', 'All'),
    (7, 'cPhone', '', 'All'),
    (8, 'CartNo', '', 'All'),
    (9, 'cAddress', '', 'All'),
    (10, 'cCodePosti', '', 'All'),
    (11, 'cOstan', '', 'All'),
    (12, 'cCity', '', 'All'),
    (13, 'TaxValue', '10', 'All'),
    (14, 'ShenaseYekta', '', 'All'),
    (15, 'PrivateKey', '', 'All'),
    (16, 'ShowGetBackupDialog', '1', 'All'),
    (17, 'DBVersion', '6', 'All'),
    (18, 'TaxSystemUrl', 'https://tp.tax.gov.ir', 'All'),
    (19, 'SMSMelliUrl', 'http://payamakbartar.ir', 'All'),
    (20, 'SMSHooshmandUrl', 'http://smshooshmand.com', 'All'),
    (21, 'PishgamRayanUrl', 'http://sms.pishgamrayan.com:10680', 'All'),
    (22, 'UpdateUrl', '', 'All'),
    (23, 'InternetCheckUrl', '', 'All'),
    (24, 'OwnerShortName', 'Zarovind', 'All'),
    (25, 'SMSHooshmandSiteUrl', 'https://smshooshmand.com', 'All'),
    (26, 'SMSMelliSiteUrl', 'https://payamakbartar.ir', 'All');

-- --------------------------------------------------------- text messages

-- The provider id is the provider name that a line stores in SMSLine.SMSSamanehId.
INSERT INTO SMSSamaneh (SMSSamanehId, SMSSamanehName) VALUES
    ('SMSMelli', 'پیامک برتر'),
    ('SMSHooshmand', 'پیامک هوشمند'),
    ('ArdinData', 'آردین دیتا'),
    ('PishgamRayan', 'پیشگامان رایان');

-- Placeholders: the first column of the first row is the value; @ is replaced by the customer key
-- (ObjectName 'Person') or by the invoice key (ObjectName 'Factor').
INSERT INTO SMSField (SMSFieldId, FieldName, FieldSql, PartName, ObjectName) VALUES
    (1, '{نام مشتری}', 'SELECT IFNULL(PersonFullName, '''') FROM Person WHERE PersonId = @', 'All', 'Person'),
    (2, '{عنوان مشتری}', 'SELECT CASE WHEN PersonGroupId = 1 AND Sex = 1 THEN ''آقای'' WHEN PersonGroupId = 1 AND Sex = 0 THEN ''خانم'' ELSE '''' END FROM Person WHERE PersonId = @', 'All', 'Person'),
    (3, '{کد ملی}', 'SELECT IFNULL(NationalCode, '''') FROM Person WHERE PersonId = @', 'All', 'Person'),
    (4, '{موبایل}', 'SELECT IFNULL(Mobile, '''') FROM Person WHERE PersonId = @', 'All', 'Person'),
    (5, '{تلفن}', 'SELECT IFNULL(Phone, '''') FROM Person WHERE PersonId = @', 'All', 'Person'),
    (6, '{آدرس}', 'SELECT IFNULL(Address, '''') FROM Person WHERE PersonId = @', 'All', 'Person'),
    (7, '{کد پستی}', 'SELECT IFNULL(CodePosti, '''') FROM Person WHERE PersonId = @', 'All', 'Person'),
    (8, '{نام فروشنده}', 'SELECT IFNULL(SettingValue, '''') FROM Setting WHERE SettingName = ''cFullName''', 'All', 'Person'),
    (9, '{شماره فاکتور}', 'SELECT IFNULL(FactorNo, '''') FROM Factor WHERE FactorId = @', 'Factor', 'Factor'),
    (10, '{تاریخ فاکتور}', 'SELECT IFNULL(FactorDate, '''') FROM Factor WHERE FactorId = @', 'Factor', 'Factor'),
    (11, '{مبلغ فاکتور}', 'SELECT IFNULL(TotalPrice, 0) FROM Factor WHERE FactorId = @', 'Factor', 'Factor'),
    (12, '{تعداد اقلام}', 'SELECT IFNULL(RowNumber, '''') FROM Factor WHERE FactorId = @', 'Factor', 'Factor'),
    (13, '{تاریخ پرداخت}', 'SELECT IFNULL(PayDate, '''') FROM Factor WHERE FactorId = @', 'Factor', 'Factor'),
    (14, '{نوع فاکتور}', 'SELECT IFNULL((SELECT FactorPrintTypeName FROM FactorPrintType WHERE FactorPrintType.FactorPrintTypeId = Factor.FactorPrintTypeId), '''') FROM Factor WHERE FactorId = @', 'Factor', 'Factor');

-- Automatic templates, one per event, delivered inactive and without a line.
INSERT INTO SMSAuto (SMSAutoId, Name, Cmnt, SMSLine, PartName, ObjectName, Message, Active) VALUES
    (1, 'PersonNew', 'ثبت مشتری جدید', 0, 'Person', 'Person', '{نام مشتری} گرامی، اطلاعات شما در {نام فروشنده} ثبت شد. از اعتماد شما سپاسگزاریم.', 0),
    (2, 'PersonEdit', 'ویرایش اطلاعات مشتری', 0, 'Person', 'Person', '{نام مشتری} گرامی، اطلاعات شما در {نام فروشنده} به روز شد.', 0),
    (3, 'FactorNew', 'ثبت فاکتور جدید', 0, 'Factor', 'Factor', '{نام مشتری} گرامی، فاکتور شماره {شماره فاکتور} به تاریخ {تاریخ فاکتور} به مبلغ {مبلغ فاکتور} ریال برای شما صادر شد. {نام فروشنده}', 0),
    (4, 'FactorEdit', 'ویرایش فاکتور', 0, 'Factor', 'Factor', '{نام مشتری} گرامی، فاکتور شماره {شماره فاکتور} به مبلغ {مبلغ فاکتور} ریال اصلاح شد. {نام فروشنده}', 0),
    (5, 'FactorPaid', 'پرداخت فاکتور', 0, 'Factor', 'Factor', '{نام مشتری} گرامی، پرداخت فاکتور شماره {شماره فاکتور} به مبلغ {مبلغ فاکتور} ریال دریافت شد. با سپاس، {نام فروشنده}', 0);

INSERT INTO SMSSetting (SettingName, SettingValue) VALUES
    ('BirthdayActive', '0'),
    ('BirthdayText', '{نام مشتری} عزیز، زادروزتان خجسته باد. {نام فروشنده}'),
    ('BirthdaySMSLine', '0');

-- ------------------------------------------------- users and permissions

-- Group 0 governs the main window while nobody is logged in. The administrator has no password
-- here: the installer stores a salted hash of the password chosen at installation.
INSERT INTO GroupUser (GroupUserId, GroupName, Comment) VALUES
    (0, 'کاربران وارد نشده', 'پیش از ورود کاربر و پس از خروج او'),
    (1, 'مدیران', 'دسترسی کامل به همه بخش های نرم افزار');

INSERT INTO Users (UserId, UserName, Password, GroupUserId, Name, Family) VALUES
    (1, 'admin', NULL, 1, 'مدیر', 'سیستم');

-- Screens (FormName is the screen object name) as a tree under MainForm; ParentId 0 is the top.
-- Form = 0 marks screens that are not under permission control.
INSERT INTO Form (FormId, FormName, FormCaption, Form, ParentId, Sort) VALUES
    (1, 'MainForm', 'فرم اصلی', 1, 0, 1),
    (2, 'LoginForm', 'ورود كاربر', 0, 1, 1),
    (3, 'MainMenuForm', 'صفحه اصلي', 0, 1, 2),
    (4, 'FactorOutListForm', 'فاکتورها', 1, 1, 3),
    (5, 'FactorOutEditForm', 'فاکتور فروش', 1, 4, 1),
    (6, 'PersonSearchForm', 'جستجوی مشتری', 1, 5, 1),
    (7, 'KalaSearchForm', 'جستجوی کالا', 1, 5, 2),
    (8, 'PersonListForm', 'مشتریان', 1, 1, 4),
    (9, 'PersonEditForm', 'اطلاعات مشتریان', 1, 8, 1),
    (10, 'KalaGroupForm', 'گروه کالا و خدمات', 1, 1, 5),
    (11, 'KalaListForm', 'کالا و خدمات', 1, 1, 6),
    (12, 'KalaEditForm', 'ثبت و ویرایش کالا/خدمات', 1, 11, 1),
    (13, 'MoadianListForm', 'مودیان', 1, 1, 7),
    (14, 'SMSLineForm', 'تنظیمات خطوط پیامک', 1, 1, 8),
    (15, 'SMSLineEditForm', 'ثبت و ویرایش خطوط ارسال پیامک', 1, 14, 1),
    (16, 'SMSSecurityForm', 'دسترسی کاربران به خطوط', 1, 14, 2),
    (17, 'SMSAutoForm', 'پیامک های اتوماتیک', 1, 1, 9),
    (18, 'SMSMessageForm', 'ارسال پیام کوتاه', 1, 17, 1),
    (19, 'SMSSendForm', 'پیامک های ارسالی', 1, 1, 10),
    (20, 'SMSLineSelectForm', 'انتخاب خط ارسال پیامک', 1, 19, 1),
    (21, 'smsShowForm', 'نمایش متن پیامک', 1, 19, 2),
    (22, 'smsTestForm', 'تست ارسال پیامک', 1, 1, 11),
    (23, 'SamanehForm', 'ورود به سامانه پیامک', 1, 1, 12),
    (24, 'SecurityMenuForm', 'امور کاربران', 1, 1, 13),
    (25, 'UserForm', 'لیست کاربران', 1, 24, 1),
    (26, 'UserEditForm', 'مشخصات کاربر', 1, 25, 1),
    (27, 'GroupUserForm', 'لیست گروه هاي كاربري', 1, 24, 2),
    (28, 'GroupUserEditForm', 'گروه کاربری', 1, 27, 1),
    (29, 'PermissionForm', 'تنظيم دسترسي كاربران', 1, 24, 3),
    (30, 'BackUpRestoreForm', 'پشتيبان گيری', 1, 1, 14),
    (31, 'SettingForm', 'تنظیمات', 1, 1, 15),
    (32, 'PasswordForm', 'تغییر کلمه عبور', 1, 1, 16),
    (33, 'AboutSoftwareForm', 'درباره نرمافزار', 0, 1, 17),
    (34, 'AboutForm', 'درباره زاروویند', 0, 1, 18);

-- Commands of each screen; MainForm's rows are the guarded commands of the main window.
INSERT INTO Action (FormId, ActionId, ActionName, ActionCaption, Action, ParentId, Sort) VALUES
    (1, 1, 'aFactorNew', 'فاکتور جدید', 1, 0, 1),
    (1, 2, 'aFactorOutList', 'فاکتور ها', 1, 0, 2),
    (1, 3, 'aPersonNew', 'مشتری جدید', 1, 0, 3),
    (1, 4, 'aPersonList', ' لیست مشتریان', 1, 0, 4),
    (1, 5, 'aKalaGroup', 'گروه کالا و خدمات', 1, 0, 5),
    (1, 6, 'aKalaList', 'لیست کالا و خدمات', 1, 0, 6),
    (1, 7, 'aMoadianList', 'سامانه مودیان', 1, 0, 7),
    (1, 8, 'aSMSLine', 'تنظیمات خطوط پیامک', 1, 0, 8),
    (1, 9, 'aSMSTemplate', 'پیامک های اتوماتیک', 1, 0, 9),
    (1, 10, 'aSMSSend', 'پیامک های ارسالی', 1, 0, 10),
    (1, 11, 'aSMSTest', 'ارسال تکی پیامک', 1, 0, 11),
    (1, 12, 'aSMSSamaneh', 'ورود به سامانه پیامک', 1, 0, 12),
    (1, 13, 'Users', 'امور كاربران', 1, 0, 13),
    (1, 14, 'BackUp', 'پشتيبان گيري', 1, 0, 14),
    (1, 15, 'aSetting', 'تنظیمات', 1, 0, 15),
    (4, 16, 'aFilter', 'نمایش', 1, 0, 1),
    (4, 17, 'aNew', 'فاکتور جديد', 1, 0, 2),
    (4, 18, 'aView', 'نمایش فاکتور', 1, 0, 3),
    (4, 19, 'aEdit', 'ویرایش فاکتور', 1, 0, 4),
    (4, 20, 'aStateChange', 'تغییر وضعیت', 1, 0, 5),
    (4, 21, 'aDelete', 'حذف فاکتور', 1, 0, 6),
    (4, 22, 'aSendSMS', 'ارسال پیامک گروهی', 1, 0, 7),
    (4, 23, 'aMoadian', 'ارسال به سامانه مودیان', 1, 0, 8),
    (4, 24, 'aReturn', 'بازگشت', 1, 0, 9),
    (5, 25, 'aAddRow', 'افزودن - Ctrl+Enter', 1, 0, 1),
    (5, 26, 'aRowEdit', 'ویرایش', 1, 0, 2),
    (5, 27, 'aRowDelete', 'حذف کالا', 1, 0, 3),
    (5, 28, 'aRowUp', 'بالا', 1, 0, 4),
    (5, 29, 'aRowDown', 'پایین', 1, 0, 5),
    (5, 30, 'aSave', 'ذخیره کردن ', 1, 0, 6),
    (5, 31, 'aPrint', 'چاپ فاکتور', 1, 0, 7),
    (5, 32, 'aDesign', 'ویرایش قالب چاپ فاکتور', 1, 0, 8),
    (5, 33, 'aSendSMS', 'ارسال پیامک', 1, 0, 9),
    (5, 34, 'aReturn', 'بازگشت', 1, 0, 10),
    (6, 35, 'aSelect', 'انتخاب', 1, 0, 1),
    (6, 36, 'aNew', 'جدید (Ins)', 1, 0, 2),
    (6, 37, 'aReturn', 'بازگشت', 1, 0, 3),
    (7, 38, 'aSelect', 'انتخاب', 1, 0, 1),
    (7, 39, 'aNew', 'جدید (Ins)', 1, 0, 2),
    (7, 40, 'aReturn', 'بازگشت', 1, 0, 3),
    (8, 41, 'aSearch', 'جستجو', 1, 0, 1),
    (8, 42, 'aNew', 'جدید', 1, 0, 2),
    (8, 43, 'aEdit', 'ویرایش', 1, 0, 3),
    (8, 44, 'aDelete', 'حذف', 1, 0, 4),
    (8, 45, 'aStateChange', 'تغییر وضعیت', 1, 0, 5),
    (8, 46, 'aSendSMS', 'ارسال پیامک', 1, 0, 6),
    (8, 47, 'aReturn', 'بازگشت', 1, 0, 7),
    (9, 48, 'aSave', 'ذخیره', 1, 0, 1),
    (9, 49, 'aReturn', 'بازگشت', 1, 0, 2),
    (10, 50, 'aNew', 'جدید', 1, 0, 1),
    (10, 51, 'aEdit', 'ویرایش', 1, 0, 2),
    (10, 52, 'aDelete', 'حذف', 1, 0, 3),
    (10, 53, 'aSave', 'ذخیره', 1, 0, 4),
    (10, 54, 'aCancel', 'انصراف', 1, 0, 5),
    (10, 55, 'aReturn', 'بازگشت', 1, 0, 6),
    (11, 56, 'aNew', 'جدید', 1, 0, 1),
    (11, 57, 'aEdit', 'ویرایش', 1, 0, 2),
    (11, 58, 'aDelete', 'حذف', 1, 0, 3),
    (11, 59, 'aReturn', 'بازگشت', 1, 0, 4),
    (12, 60, 'aSave', 'ذخیره', 1, 0, 1),
    (12, 61, 'aReturn', 'بازگشت', 1, 0, 2),
    (13, 62, 'aSend', 'ارسال', 1, 0, 1),
    (13, 63, 'aDelete', 'حذف', 1, 0, 2),
    (13, 64, 'aReferenceChange', 'تغییر شماره منحصر به فرد صورتحساب مرجع', 1, 0, 3),
    (13, 65, 'aStateChange', 'تغییر وضعیت', 1, 0, 4),
    (13, 66, 'aBillTypeChange', 'تغییر نوع صورتحساب', 1, 0, 5),
    (13, 67, 'aBillSubjectChange', 'تغییر موضوع صورتحساب', 1, 0, 6),
    (13, 68, 'aInquiry', 'بررسی وضعیت صورتحساب', 1, 0, 7),
    (13, 69, 'aReturn', 'بازگشت', 1, 0, 8),
    (14, 70, 'aLineNew', 'جدید', 1, 0, 1),
    (14, 71, 'aLineEdit', 'ویرایش', 1, 0, 2),
    (14, 72, 'aLineDelete', 'حذف', 1, 0, 3),
    (14, 73, 'aSecurityNew', 'جدید', 1, 0, 4),
    (14, 74, 'aSecurityEdit', 'ویرایش', 1, 0, 5),
    (14, 75, 'aSecurityDelete', 'حذف', 1, 0, 6),
    (14, 76, 'aReturn', 'بازگشت', 1, 0, 7),
    (15, 77, 'aSave', 'ذخیره', 1, 0, 1),
    (15, 78, 'aCheckInternet', 'چک وضعیت اینترنت', 1, 0, 2),
    (15, 79, 'aCheckWebService', 'چک وضعیت وب سرویس', 1, 0, 3),
    (15, 80, 'aCheckMojody', 'نمایش موجودی سامانه', 1, 0, 4),
    (15, 81, 'aReturn', 'بازگشت', 1, 0, 5),
    (16, 82, 'aSave', 'ذخیره', 1, 0, 1),
    (16, 83, 'aReturn', 'بازگشت', 1, 0, 2),
    (17, 84, 'aStateChange', 'تغییر وضعیت', 1, 0, 1),
    (17, 85, 'aSMSText', 'اصلاح متن پیامک', 1, 0, 2),
    (17, 86, 'aLineChange', 'تغییر خط ارسال', 1, 0, 3),
    (17, 87, 'aReturn', 'بازگشت', 1, 0, 4),
    (18, 88, 'aRequestSend', 'ارسال منتظر تایید', 1, 0, 1),
    (18, 89, 'aAccept', 'تایید', 1, 0, 2),
    (18, 90, 'aReturn', 'بازگشت', 1, 0, 3),
    (19, 91, 'aFilter', 'نمایش', 1, 0, 1),
    (19, 92, 'aAllow', 'تایید و ارسال تکی', 1, 0, 2),
    (19, 93, 'aAllowGroup', 'تایید و ارسال گروهی', 1, 0, 3),
    (19, 94, 'aDelete', 'رد و حذف پیامک ها', 1, 0, 4),
    (19, 95, 'aDuplicateNumberDelete', 'حذف شماره های تکراری', 1, 0, 5),
    (19, 96, 'aCustomSelect', 'انتخاب دلخواه', 1, 0, 6),
    (19, 97, 'aSelectAll2', 'انتخاب همه - پیام های منتظر ارسال', 1, 0, 7),
    (19, 98, 'aUnSelect2', 'عدم انتخاب - پیام های منتظر ارسال', 1, 0, 8),
    (19, 99, 'aShowSMS2', 'نمایش متن پیامک - پیام های منتظر ارسال', 1, 0, 9),
    (19, 100, 'aExport2', 'انتقال داده ها به اکسل - پیام های منتظر ارسال', 1, 0, 10),
    (19, 101, 'aCHeckState', 'بررسی وضعیت ارسال', 1, 0, 11),
    (19, 102, 'aResend', 'ارسال مجدد', 1, 0, 12),
    (19, 103, 'aSelectAll1', 'انتخاب همه - پیام های ارسال شده', 1, 0, 13),
    (19, 104, 'aUnSelect1', 'عدم انتخاب - پیام های ارسال شده', 1, 0, 14),
    (19, 105, 'aShowSMS1', 'نمایش متن پیامک - پیام های ارسال شده', 1, 0, 15),
    (19, 106, 'aExport1', 'انتقال داده ها به اکسل - پیام های ارسال شده', 1, 0, 16),
    (19, 107, 'aReturn', 'بازگشت', 1, 0, 17),
    (20, 108, 'aCheckInternet', 'Refresh', 1, 0, 1),
    (20, 109, 'aSelect', 'انتخاب', 1, 0, 2),
    (20, 110, 'aReturn', 'بازگشت', 1, 0, 3),
    (21, 111, 'aReturn', 'بازگشت', 1, 0, 1),
    (22, 112, 'aCheckInternet', 'refresh', 1, 0, 1),
    (22, 113, 'aSend', 'ارسال', 1, 0, 2),
    (22, 114, 'aReturn', 'بازگشت', 1, 0, 3),
    (23, 115, 'aHooshmandSite', 'پیامک هوشمند', 1, 0, 1),
    (23, 116, 'aBartarSite', 'پیامک برتر', 1, 0, 2),
    (23, 117, 'aReturn', 'بازگشت', 1, 0, 3),
    (24, 118, 'aUserList', 'کاربران برنامه', 1, 0, 1),
    (24, 119, 'aUserGroupList', 'گروههای کاربری', 1, 0, 2),
    (24, 120, 'aUserPermission', 'دسترسی کاربران', 1, 0, 3),
    (24, 121, 'aReturn', 'بازگشت', 1, 0, 4),
    (25, 122, 'aNew', 'جدید', 1, 0, 1),
    (25, 123, 'aEdit', 'ویرایش', 1, 0, 2),
    (25, 124, 'aDelete', 'حذف', 1, 0, 3),
    (25, 125, 'aReturn', 'بازگشت', 1, 0, 4),
    (26, 126, 'aLoad', 'بارگزاری', 1, 0, 1),
    (26, 127, 'aClear', 'حذف', 1, 0, 2),
    (26, 128, 'aSave', 'ذخیره', 1, 0, 3),
    (26, 129, 'aReturn', 'بازگشت', 1, 0, 4),
    (27, 130, 'aNew', 'جدید', 1, 0, 1),
    (27, 131, 'aEdit', 'ویرایش', 1, 0, 2),
    (27, 132, 'aDelete', 'حذف', 1, 0, 3),
    (27, 133, 'aReturn', 'بازگشت', 1, 0, 4),
    (28, 134, 'aSave', 'ذخیره', 1, 0, 1),
    (28, 135, 'aReturn', 'بازگشت', 1, 0, 2),
    (29, 136, 'aReturn', 'بازگشت', 1, 0, 1),
    (30, 137, 'aBackUp', 'گرفتن پشتيبان', 1, 0, 1),
    (30, 138, 'aRestore', 'برگرداندن پشتيبان', 1, 0, 2),
    (30, 139, 'aReturn', 'بازگشت', 1, 0, 3),
    (31, 140, 'aSaveCompany', 'ذخیره - اطلاعات فردی', 1, 0, 1),
    (31, 141, 'aLoadLogo', 'بارگذاری', 1, 0, 2),
    (31, 142, 'aDeleteLogo', 'حذف', 1, 0, 3),
    (31, 143, 'aSaveBackupOption', 'ذخیره - عدم نمایش گرفتن بکاپ هنگام بستن نرم افزار', 1, 0, 4),
    (31, 144, 'aSaveTaxValue', 'ذخیره - درصد مالیات', 1, 0, 5),
    (31, 145, 'aSaveMoadian', 'ذخیره - تنظیمات مودیان', 1, 0, 6),
    (31, 146, 'aReturn', 'بازگشت', 1, 0, 7),
    (32, 147, 'aSave', 'ذخيره', 1, 0, 1),
    (32, 148, 'aReturn', 'بازگشت', 1, 0, 2);

-- Further commands of the settings screen: the SMS gateways' addresses and the private key.
INSERT INTO Action (FormId, ActionId, ActionName, ActionCaption, Action, ParentId, Sort) VALUES
    (31, 800, 'aSaveSmsServers', 'ذخیره - نشانی سرورهای پیامک', 1, 0, 8),
    (31, 801, 'aReplacePrivateKey', 'جایگزینی کلید خصوصی', 1, 0, 9),
    (31, 802, 'aShowPrivateKey', 'نمایش کلید خصوصی ذخیره شده', 1, 0, 10),
    (31, 803, 'aCopyPublicKey', 'کپی کلید عمومی', 1, 0, 11);

-- Administrators may open every screen and run every command; nobody logged in (group 0) may run
-- no command of the main window.
INSERT INTO SecurityForm (SecurityFormId, FormId, GroupUserId, Security) VALUES
    (1, 1, 1, 1),
    (2, 2, 1, 1),
    (3, 3, 1, 1),
    (4, 4, 1, 1),
    (5, 5, 1, 1),
    (6, 6, 1, 1),
    (7, 7, 1, 1),
    (8, 8, 1, 1),
    (9, 9, 1, 1),
    (10, 10, 1, 1),
    (11, 11, 1, 1),
    (12, 12, 1, 1),
    (13, 13, 1, 1),
    (14, 14, 1, 1),
    (15, 15, 1, 1),
    (16, 16, 1, 1),
    (17, 17, 1, 1),
    (18, 18, 1, 1),
    (19, 19, 1, 1),
    (20, 20, 1, 1),
    (21, 21, 1, 1),
    (22, 22, 1, 1),
    (23, 23, 1, 1),
    (24, 24, 1, 1),
    (25, 25, 1, 1),
    (26, 26, 1, 1),
    (27, 27, 1, 1),
    (28, 28, 1, 1),
    (29, 29, 1, 1),
    (30, 30, 1, 1),
    (31, 31, 1, 1),
    (32, 32, 1, 1),
    (33, 33, 1, 1),
    (34, 34, 1, 1);

INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security) VALUES
    (1, 1, 1, 1),
    (2, 2, 1, 1),
    (3, 3, 1, 1),
    (4, 4, 1, 1),
    (5, 5, 1, 1),
    (6, 6, 1, 1),
    (7, 7, 1, 1),
    (8, 8, 1, 1),
    (9, 9, 1, 1),
    (10, 10, 1, 1),
    (11, 11, 1, 1),
    (12, 12, 1, 1),
    (13, 13, 1, 1),
    (14, 14, 1, 1),
    (15, 15, 1, 1),
    (16, 16, 1, 1),
    (17, 17, 1, 1),
    (18, 18, 1, 1),
    (19, 19, 1, 1),
    (20, 20, 1, 1),
    (21, 21, 1, 1),
    (22, 22, 1, 1),
    (23, 23, 1, 1),
    (24, 24, 1, 1),
    (25, 25, 1, 1),
    (26, 26, 1, 1),
    (27, 27, 1, 1),
    (28, 28, 1, 1),
    (29, 29, 1, 1),
    (30, 30, 1, 1),
    (31, 31, 1, 1),
    (32, 32, 1, 1),
    (33, 33, 1, 1),
    (34, 34, 1, 1),
    (35, 35, 1, 1),
    (36, 36, 1, 1),
    (37, 37, 1, 1),
    (38, 38, 1, 1),
    (39, 39, 1, 1),
    (40, 40, 1, 1),
    (41, 41, 1, 1),
    (42, 42, 1, 1),
    (43, 43, 1, 1),
    (44, 44, 1, 1),
    (45, 45, 1, 1),
    (46, 46, 1, 1),
    (47, 47, 1, 1),
    (48, 48, 1, 1),
    (49, 49, 1, 1),
    (50, 50, 1, 1),
    (51, 51, 1, 1),
    (52, 52, 1, 1),
    (53, 53, 1, 1),
    (54, 54, 1, 1),
    (55, 55, 1, 1),
    (56, 56, 1, 1),
    (57, 57, 1, 1),
    (58, 58, 1, 1),
    (59, 59, 1, 1),
    (60, 60, 1, 1),
    (61, 61, 1, 1),
    (62, 62, 1, 1),
    (63, 63, 1, 1),
    (64, 64, 1, 1),
    (65, 65, 1, 1),
    (66, 66, 1, 1),
    (67, 67, 1, 1),
    (68, 68, 1, 1),
    (69, 69, 1, 1),
    (70, 70, 1, 1),
    (71, 71, 1, 1),
    (72, 72, 1, 1),
    (73, 73, 1, 1),
    (74, 74, 1, 1),
    (75, 75, 1, 1),
    (76, 76, 1, 1),
    (77, 77, 1, 1),
    (78, 78, 1, 1),
    (79, 79, 1, 1),
    (80, 80, 1, 1),
    (81, 81, 1, 1),
    (82, 82, 1, 1),
    (83, 83, 1, 1),
    (84, 84, 1, 1),
    (85, 85, 1, 1),
    (86, 86, 1, 1),
    (87, 87, 1, 1),
    (88, 88, 1, 1),
    (89, 89, 1, 1),
    (90, 90, 1, 1),
    (91, 91, 1, 1),
    (92, 92, 1, 1),
    (93, 93, 1, 1),
    (94, 94, 1, 1),
    (95, 95, 1, 1),
    (96, 96, 1, 1),
    (97, 97, 1, 1),
    (98, 98, 1, 1),
    (99, 99, 1, 1),
    (100, 100, 1, 1),
    (101, 101, 1, 1),
    (102, 102, 1, 1),
    (103, 103, 1, 1),
    (104, 104, 1, 1),
    (105, 105, 1, 1),
    (106, 106, 1, 1),
    (107, 107, 1, 1),
    (108, 108, 1, 1),
    (109, 109, 1, 1),
    (110, 110, 1, 1),
    (111, 111, 1, 1),
    (112, 112, 1, 1),
    (113, 113, 1, 1),
    (114, 114, 1, 1),
    (115, 115, 1, 1),
    (116, 116, 1, 1),
    (117, 117, 1, 1),
    (118, 118, 1, 1),
    (119, 119, 1, 1),
    (120, 120, 1, 1),
    (121, 121, 1, 1),
    (122, 122, 1, 1),
    (123, 123, 1, 1),
    (124, 124, 1, 1),
    (125, 125, 1, 1),
    (126, 126, 1, 1),
    (127, 127, 1, 1),
    (128, 128, 1, 1),
    (129, 129, 1, 1),
    (130, 130, 1, 1),
    (131, 131, 1, 1),
    (132, 132, 1, 1),
    (133, 133, 1, 1),
    (134, 134, 1, 1),
    (135, 135, 1, 1),
    (136, 136, 1, 1),
    (137, 137, 1, 1),
    (138, 138, 1, 1),
    (139, 139, 1, 1),
    (140, 140, 1, 1),
    (141, 141, 1, 1),
    (142, 142, 1, 1),
    (143, 143, 1, 1),
    (144, 144, 1, 1),
    (145, 145, 1, 1),
    (146, 146, 1, 1),
    (147, 147, 1, 1),
    (148, 148, 1, 1),
    (149, 1, 0, 0),
    (150, 2, 0, 0),
    (151, 3, 0, 0),
    (152, 4, 0, 0),
    (153, 5, 0, 0),
    (154, 6, 0, 0),
    (155, 7, 0, 0),
    (156, 8, 0, 0),
    (157, 9, 0, 0),
    (158, 10, 0, 0),
    (159, 11, 0, 0),
    (160, 12, 0, 0),
    (161, 13, 0, 0),
    (162, 14, 0, 0),
    (163, 15, 0, 0);

INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security) VALUES
    (800, 800, 1, 1),
    (801, 801, 1, 1),
    (802, 802, 1, 1),
    (803, 803, 1, 1);

