-- DBVer: 2
-- AppVer: 1.0.0.0
-- Date: 1405/09/22
-- Comment: نمایه گروه و نام کالا برای جستجوی سریع در انتخاب کالا
-- The item picker lists the items by group and name straight from this index.
CREATE INDEX IF NOT EXISTS IX_Kala_KalaGroupId_KalaName ON Kala(KalaGroupId, KalaName);
