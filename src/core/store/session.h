#pragma once
#include <QImage>
#include <QString>

// Program-wide session values, set at start-up and at login, read by every screen.
struct Session {
    // The logged-in user; 0 and empty while nobody is logged in.
    static inline int CurrentUserId = 0;
    static inline QString CurrentUserName;
    static inline QString CurrentName;
    static inline QString CurrentFamily;
    static inline int CurrentGroupId = 0;
    static inline QString CurrentGroupName;
    static inline QString CurrentDisplayName;

    static inline QString AppFolder;
    static inline QString AppVersion;
    static inline QString BuildDate;
    static inline QString LocalComputerName;
    static inline QString CompanyFullName;
    static inline QImage CompanyLogoImage;
    static inline QString TodayShamsi;
    static inline QString TodayText;
    static inline bool AskBackupOnClose = true;
    static inline bool DimOnModal = false;

    // Clears the user values (nobody logged in).
    static void clearUser();
};

// Values handed to a modal screen before it opens and read back after it closes.
struct HandOver {
    static inline qint64 EditId = 0;     // record to edit
    static inline bool IsNew = true;     // the editor opens a new record
    static inline qint64 PickedId = 0;   // what a picker chose (0: nothing)
    static inline QString PickedName;
    static inline qint64 NewId = 0;      // the record an editor has just created
    static void clear();
};
