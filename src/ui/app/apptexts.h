/*
 * Holds the fixed Persian texts of the program's frame as inline constants, so each text exists
 * once for every file that includes this header. The splash, main window, menus, login screen,
 * home page and about dialogs read their captions, labels, prefixes and messages from here. Some
 * prefixes and separators are meant to be joined with other values, such as a version, a date, a
 * user's name or an edition label. Leading, trailing and doubled spaces and the embedded line
 * break are part of the texts.
 */
#pragma once
#include <QString>

// The fixed texts of the program's frame: the main window, the start-up window, the login screen,
// the home page and the about dialogs.
namespace AppText {

// the application's title (caption of plain message boxes)
inline const QString AppTitle = QStringLiteral("نرم افزار یکپارچه مدیریت مددجویان");
// splash line before the first stage
inline const QString SplashInitial = QStringLiteral("در حال آماده سازی");
// The four stage lines follow SplashInitial on the start-up window: checking settings, connecting
// to the database, loading settings and final preparation.
inline const QString StageSettings = QStringLiteral("بررسي تنظیمات");
inline const QString StageConnect = QStringLiteral("اتصال به پايگاه داده");
inline const QString StageLoad = QStringLiteral("بارگذاری تنظیمات");
inline const QString StageFinal = QStringLiteral("آماده سازي نهايي");
// working area page before any screen
inline const QString TabDesignCaption = QStringLiteral("فرم اصلی");
// Some texts are spelled with the Arabic letters ي and ك and others with the Persian ی and ک, so
// texts that read alike do not compare equal; keep each spelling as it stands.
inline const QString UserInfoGroup = QStringLiteral("اطلاعات كاربر");
// name label before the first login
inline const QString NoUserName = QStringLiteral("كاربري وارد نشده است");
inline const QString UnknownGroup = QStringLiteral("نامشخص");
inline const QString LogoutButton = QStringLiteral("خروج كاربرفعال");
inline const QString PasswordButton = QStringLiteral("تغيير كلمه عبور");
inline const QString ReconnectButton = QStringLiteral("بازیابی کانکشن");
// The embedded line break splits the link over two lines.
inline const QString UpdateLink = QStringLiteral("برای بروزرسانی\n کلیک نمایید.");
// "hh:nn:ss" is hours, minutes, seconds
inline const QString ClockFormat = QStringLiteral("ساعت : hh:nn:ss");
// The spaces on both sides keep the date apart from whatever comes before and after it.
inline const QString TodayPrefix = QStringLiteral(" امروز : ");
inline const QString ActiveUserPrefix = QStringLiteral("کاربر فعال : ");
// user pane before the first login
inline const QString NoActiveUserDesign = QStringLiteral("کاربری وارد نشده است");
inline const QString MenuFactors = QStringLiteral("فاکتورها");
inline const QString MenuPersons = QStringLiteral("مشتریان");
inline const QString MenuKala = QStringLiteral("کالا و خدمات");
inline const QString MenuMoadian = QStringLiteral("سامانه مودیان");
inline const QString MenuSMS = QStringLiteral("ارسال پیامک");
inline const QString MenuTools = QStringLiteral("امکانات");
inline const QString MenuHelp = QStringLiteral("راهنما");
inline const QString SubmenuSMSBase = QStringLiteral("اطلاعات پایه");
inline const QString FactorNew = QStringLiteral("فاکتور جدید");
inline const QString FactorOutList = QStringLiteral("فاکتور ها");
inline const QString PersonNew = QStringLiteral("مشتری جدید");
// The leading space is part of the menu text.
inline const QString PersonList = QStringLiteral(" لیست مشتریان");
inline const QString KalaGroup = QStringLiteral("گروه کالا و خدمات");
inline const QString KalaList = QStringLiteral("لیست کالا و خدمات");
inline const QString MoadianList = QStringLiteral("سامانه مودیان");
inline const QString SMSLine = QStringLiteral("تنظیمات خطوط پیامک");
// The shorter wording of SMSLine, used as the menu item's text.
inline const QString SMSLineMenuText = QStringLiteral("تنظیمات خطوط");
inline const QString SMSTemplate = QStringLiteral("پیامک های اتوماتیک");
inline const QString SMSSend = QStringLiteral("پیامک های ارسالی");
inline const QString SMSTest = QStringLiteral("ارسال تکی پیامک");
inline const QString SMSSamaneh = QStringLiteral("ورود به سامانه پیامک");
inline const QString UsersCmd = QStringLiteral("امور كاربران");
inline const QString BackUpCmd = QStringLiteral("پشتيبان گيري");
inline const QString SettingCmd = QStringLiteral("تنظیمات");
inline const QString RemoteCmd = QStringLiteral("پشتیبانی از راه دور");
inline const QString AboutSoftwareCmd = QStringLiteral("درباره نرمافزار");
inline const QString AboutCmd = QStringLiteral("درباره زاروویند");
inline const QString WebSiteCmd = QStringLiteral("وب سایت زاروویند");
// Ends with the word for version and a space, so the version number follows it directly; the two
// spaces before the dash are part of the text.
inline const QString SoftwareLabelPrefix = QStringLiteral("نرم افزار مدیریت فاکتور زاروویند  - نسخه ");
// CaptionVer and CaptionSep join the parts of a window caption.
inline const QString CaptionVer = QStringLiteral(" - Ver.");
inline const QString CaptionSep = QStringLiteral(" - ");
inline const QString AccessDenied = QStringLiteral("دسترسي به اين فرم بسته شده است");
inline const QString DuplicateScreen = QStringLiteral("فرم تكراري ايجاد شده است");
inline const QString LoginCaption = QStringLiteral("ورود كاربر");
inline const QString LoginHeading = QStringLiteral("ورود كاربران");
inline const QString LoginHint = QStringLiteral("برای ورود به برنامه از نام كاربری و رمز عبور معتبر استفاده كنيد .");
inline const QString UserNameField = QStringLiteral("نام کاربری :");
inline const QString PasswordField = QStringLiteral("کلمه عبور :");
inline const QString LoginButton = QStringLiteral("ورود");
inline const QString LoginFailed = QStringLiteral("نام كاربري يا كلمه عبور درست وارد نشده است !!!");
// The same text, letter for letter, as NoUserName.
inline const QString LoggedOutName = QStringLiteral("كاربري وارد نشده است");
// differs from NoActiveUserDesign in its first letter
inline const QString LoggedOutStatus = QStringLiteral("كاربری وارد نشده است");
inline const QString HomeCaption = QStringLiteral("صفحه اصلي");
inline const QString HomeTitle = QStringLiteral("نرم افزار مدیریت فاکتور");
inline const QString HomeEditionPrefix = QStringLiteral("نسخه ");
// Latin text; the about dialog shows it with the version in a left-to-right label.
inline const QString AboutVersionPrefix = QStringLiteral("Version : ");
// Placed between the product name and the edition label in the about dialog.
inline const QString AboutEditionSep = QStringLiteral(" - نسخه : ");

} // namespace AppText
