/*
 * Fixed texts of the maintenance tool's window, dialogs, file filters and restore report. Each is
 * a ready QString or a small builder function, shared by the tool's screens and by ToolBackups.
 */
#pragma once
#include <QString>

// Texts of the maintenance tool (partly Persian, partly English, as the tool shows them).
namespace ToolText {

inline const QString TitlePrefix = QStringLiteral("Mendora - Ver.");
inline const QString Exit = QStringLiteral("خروج");
inline const QString ConnectTab = QStringLiteral("Connect");
inline const QString ToolsTab = QStringLiteral("Tools");
inline const QString UpdateTab = QStringLiteral("DB Update");
inline const QString SqlTab = QStringLiteral("Run SQL Query");
inline const QString AboutTab = QStringLiteral("About");
inline const QString DbPath = QStringLiteral("DB Path");
inline const QString ApplicationPath = QStringLiteral("Application Path");
inline const QString ApplicationName = QStringLiteral("Application Name :");
inline const QString Connect = QStringLiteral("اتصال به پایگاه داده");
inline const QString ConnectionLog = QStringLiteral("Connection Log");
inline const QString Connected = QStringLiteral("اتصال به پایگاه داده با موفقیت انجام شد");
inline const QString GetBackupDb = QStringLiteral("Get Backup DB");
inline const QString RestoreBackup = QStringLiteral("Restore Backup");
inline const QString GetBackupFiles = QStringLiteral("Get Backup Files");
inline const QString GetFullBackup = QStringLiteral("Get Full Backup");
inline const QString ProgramVersion = QStringLiteral("ورژن نرم افزار :");
inline const QString DatabaseVersion = QStringLiteral("ورژن پایگاه داده :");
inline const QString RunUpdate = QStringLiteral("Run UpdateString");
inline const QString RunAllUpdates = QStringLiteral("Run All UpdateString");
inline const QString OnlyNeeded = QStringLiteral("نمایش گزینه های مورد نیاز برای آپدیت");
inline const QString IgnoreProgramVersion = QStringLiteral("عدم تطابق با ورژن نرم افزار");
inline const QString RunSql = QStringLiteral("Run SQL Query");
inline const QString ClearSql = QStringLiteral("Clear SQL Text");
inline const QString LoadSql = QStringLiteral("Load SQL Text");
inline const QString Unicode = QStringLiteral("Unicode");
// Followed by the error's text on the next line.
inline const QString ScriptFailed = QStringLiteral("اسکریپت اجرا نشد\n");
// "تعداد " n " رکورد تغییر کردند"
inline QString changedRows(qint64 n) { return QStringLiteral("تعداد ") + QString::number(n) + QStringLiteral(" رکورد تغییر کردند"); }
inline const QString DbFilter = QStringLiteral("SQL Text files (*.db)");
inline const QString AppFilter = QStringLiteral("application files (*.exe)");
inline const QString SqlFilter = QStringLiteral("SQL Text files (*.sql)");

// The restore's report and the tool's own refusals.
inline const QString FilesCopyFailed = QStringLiteral("Incorrect source path or destination path");
// filesItems puts a newline and the missing folder's shown path after this text.
inline const QString FilesFolderMissing = QStringLiteral("پوشه فایل ها پیدا نشد:");
// One line of the restore report. The report lines are joined by newlines after RestoreDone.
inline const QString RestoredDatabase = QStringLiteral("پایگاه داده (Factor.db) برگردانده شد.");
// Added to the report only when the copy of the Files folder succeeded.
inline const QString RestoredFiles = QStringLiteral("فایل های پیوست (پوشه Files) برگردانده شدند.");
// Added after RestoredFiles when the archive held attached files but no database.
inline const QString NoDatabaseInFullBackup =
    QStringLiteral("این فایل پشتیبان پایگاه داده ندارد؛ پایگاه داده را از فایل DatabaseBackup_ همان روز برگردانید.");
// Followed by a newline and the skipped program names, one per line. It is used both in the report
// and with NothingRestored.
inline const QString ProgramsSkipped =
    QStringLiteral("فایل های برنامه داخل پشتیبان برگردانده نشدند (برنامه ها فقط با به روزرسانی نصب می شوند):");
// Shown as an error when the archive holds neither a database nor files. No extraction has
// happened at that point.
inline const QString NothingRestored =
    QStringLiteral("در این فایل پشتیبان نه پایگاه داده (Factor.db) هست و نه پوشه فایل ها (Files)؛ چیزی برگردانده نشد.");

} // namespace ToolText
