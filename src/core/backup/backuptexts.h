/*
 * Holds the user-facing texts of the backup screen, the close-time question and the restore as
 * C++17 inline constants. Every translation unit that includes the header shares one QString of
 * each name, built once from its QStringLiteral. Some texts are joined with a further line by the
 * code that shows them. For example, RestoreArchive puts the reader's error on a second line under
 * NotAnArchive, and the offending entry name under UnsafeEntries.
 */
#pragma once
#include <QString>

// Texts of the backup screen, the close-time question and the restore (the Arabic yeh and kaf of
// some texts are theirs).
namespace BackupText {

inline const QString ScreenTitle = QStringLiteral("پشتيبان گيری");
inline const QString ScreenHeading = QStringLiteral("پشتيبان گيري");
inline const QString BackupSection = QStringLiteral("گرفتن پشتيبان");
inline const QString BackupText1 = QStringLiteral("اين نوع پشتيبان گيري از  تمام قسمت هاي پايگاه داده پشتيبان مي گيرد.");
// Ends with a space, so a text placed after it stays apart from its last word.
inline const QString BackupText2 = QStringLiteral("مسير ذخيره پشتيبان را در سيستم خود مشخص كرده و يك نام براي پشتيبان انتخاب كنيد البته توجه كنيد كه ");
inline const QString BackupText3 = QStringLiteral("تاريخ شمسي پشتيبان گيري به صورت اتوماتيك به اسم آن اضافه مي شود .");
inline const QString RestoreSection = QStringLiteral("برگرداندن پشتيبان");
// Like BackupText2, this ends with a space before the text that follows it.
inline const QString RestoreText2 = QStringLiteral("اين كار تمامي اطلاعات قبلي پايگاه داده ها را جايگزين مي كند پس دقت كنيد .پس از اتمام كار برنامه بسته ");
inline const QString RestoreText3 = QStringLiteral("خواهد شد .");
inline const QString Return = QStringLiteral("بازگشت");
inline const QString BackupDone = QStringLiteral("پشتيبان گيري با موفقيت انجام شد !!!");
inline const QString BackupFailed = QStringLiteral("پشتيبان گيري انجام نشد !!!");
inline const QString CloseQuestion = QStringLiteral("آیا مایلید هنگام بستن نرم افزار از اطلاعات پشتیبان گیری شود؟");
inline const QString LongWorkQuestion = QStringLiteral("این عملیات بسته به حجم اطلاعات ممکن است بسیار زمانبر باشد. به عملیات ادامه می دهید؟");
inline const QString RestoreDone = QStringLiteral("عملیات برگرداندن پشتیبان با موفقیت به پایان رسید.");
// The text ends by asking the user to choose a location, so the code that shows it needs a folder
// choice to follow.
inline const QString NoSpace = QStringLiteral("فضای کافی برای برگرداندن پشتیبان وجود ندارد، محلی را برای ادامه عملیات مشخص کنید.");
inline const QString DbBackupDone = QStringLiteral("پشتیبان گیری از پایگاه داده با موفقیت انجام شد");
inline const QString FilesBackupDone = QStringLiteral("پشتیبان گیری از پوشه فایل ها با موفقیت انجام شد");
inline const QString FullBackupDone = QStringLiteral("پشتیبان گیری کامل با موفقیت انجام شد");
// The zero-width non-joiner before " !!!" is part of the text.
inline const QString RestoreText1 = QStringLiteral("قبل از برگرداندن پشتيبان از خروج  تمامي كاربران از برنامه مطمئن شويد\u200c !!!");
// Followed by the error's text on the next line.
inline const QString RestoreFailed = QStringLiteral("!!! اطلاعات بدرستي برگردانده نشده است\n");

// Refusals and reports of this system's own.
inline const QString NotAnArchive = QStringLiteral("فایل انتخاب شده یک فایل پشتیبان سالم (ZIP) نیست.");
inline const QString NoDatabase = QStringLiteral("در این فایل پشتیبان پایگاه داده (Factor.db) وجود ندارد.");
// RestoreArchive appends a newline and the first unsafe entry's name, wrapped in left-to-right
// isolate marks so the path keeps its order inside the right-to-left text.
inline const QString UnsafeEntries =
    QStringLiteral("این فایل پشتیبان مسیرهایی دارد که به بیرون از پوشه برگرداندن می رسند؛ چیزی از آن برگردانده نمی شود:");
inline const QString NotOurDatabase =
    QStringLiteral("فایل Factor.db این پشتیبان، پایگاه داده سالمی از این نرم افزار نیست و برگردانده نشد.");
inline const QString KeptCopy = QStringLiteral("پایگاه داده قبلی در این فایل نگه داشته شد:");
inline const QString FileChooserCaption = QStringLiteral("انتخاب فایل پشتیبان");
inline const QString FolderChooserCaption = QStringLiteral("انتخاب محل برگرداندن پشتیبان");
// Qt file-dialog filter syntax: a description followed by the name patterns in parentheses.
inline const QString ZipFilter = QStringLiteral("Zip files (*.zip)");

} // namespace BackupText
