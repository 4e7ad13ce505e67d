-- Update database (Update/DB.sqlite) of the maintenance tool: one row per schema update script.
CREATE TABLE "Update" (
    id      INTEGER PRIMARY KEY,
    DBVer   REAL,
    AppVer  TEXT,
    Date    TEXT,
    SqlText TEXT,
    Comment TEXT
);
