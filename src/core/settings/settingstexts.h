#pragma once
#include <QString>

// The settings screen's own texts: captions, labels, commands, messages and the reasons a field
// is refused.
namespace SettingText {

inline const QString Title = QStringLiteral("تنظیمات");
inline const QString Return = QStringLiteral("بازگشت");
inline const QString Save = QStringLiteral("ذخیره");
inline const QString Saved = QStringLiteral("اطلاعات ذخیره شد");
inline const QString SaveFailed = QStringLiteral("خطا در ذخیره اطلاعات");

// Page "اطلاعات فردی".
inline const QString CompanyPage = QStringLiteral("اطلاعات فردی");
inline const QString FullNameLabel = QStringLiteral("نام کامل :");
inline const QString KindLabel = QStringLiteral("گروه :");
inline const QString RealPerson = QStringLiteral("حقیقی");
inline const QString LegalPerson = QStringLiteral("حقوقی");
inline const QString NationalCodeLabel = QStringLiteral("کد ملی:");
inline const QString NationalIdLabel = QStringLiteral("شناسه ملی:");
inline const QString SabtNoLabel = QStringLiteral("شماره ثبت :");
inline const QString EconomicCodeLabel = QStringLiteral("کد اقتصادی :");
inline const QString MobileLabel = QStringLiteral("تلفن همراه :");
inline const QString PhoneLabel = QStringLiteral("تلفن ثابت :");
inline const QString CardNoLabel = QStringLiteral("شماره کارت :");
inline const QString AddressLabel = QStringLiteral("آدرس :");
inline const QString PostalCodeLabel = QStringLiteral("کد پستی :");
inline const QString ProvinceLabel = QStringLiteral("استان :");
inline const QString CityLabel = QStringLiteral("شهر :");

// Page "لوگوی کسب و کار".
inline const QString LogoPage = QStringLiteral("لوگوی کسب و کار");
inline const QString LoadLogo = QStringLiteral("بارگذاری");
inline const QString DeleteLogo = QStringLiteral("حذف");
// The file chooser's filter (JPEG files only).
inline const QString LogoFilter = QStringLiteral("JPEG Image File (*.jpg *.jpeg)");
inline const QString LogoSaved = QStringLiteral("تصویر ذخيره شد.");
inline const QString LogoNotSaved = QStringLiteral("تصویر ذخيره نشد.");
inline const QString LogoNotDeleted = QStringLiteral("تصویر حدف نشد.");
inline const QString LogoNotJpeg = QStringLiteral("فایل انتخاب شده یک تصویر JPEG خوانا نیست و ذخیره نشد.");

// Page "تنظیمات عمومی".
inline const QString GeneralPage = QStringLiteral("تنظیمات عمومی");
inline const QString NoBackupQuestion = QStringLiteral("عدم نمایش گرفتن بکاپ هنگام بستن نرم افزار");
inline const QString TaxRateLabel = QStringLiteral("درصد مالیات :");
inline const QString SmsServersGroup = QStringLiteral("نشانی سرورهای پیامک");
inline const QString SmsMelliUrlLabel = QStringLiteral("پیامک برتر :");
inline const QString SmsHooshmandUrlLabel = QStringLiteral("پیامک هوشمند :");
inline const QString PishgamRayanUrlLabel = QStringLiteral("پیشگامان رایان :");

// Page "تنظیمات مودیان".
inline const QString TaxSystemPage = QStringLiteral("تنظیمات مودیان");
inline const QString MemoryIdLabel = QStringLiteral("شناسه یکتای مالیاتی :");
inline const QString MemoryIdHint = QStringLiteral("شش نویسه از حروف بزرگ لاتین و رقم، مانند A1B2C3");
inline const QString TaxSystemUrlLabel = QStringLiteral("نشانی سامانه مودیان :");
inline const QString PrivateKeyLabel = QStringLiteral("کلید خصوصی :");
inline const QString KeyStored = QStringLiteral("کلید خصوصی ذخیره شده است و برای امنیت نمایش داده نمی‌شود.");
inline const QString KeyNotStored = QStringLiteral("کلید خصوصی ذخیره نشده است؛ کلید را در کادر زیر وارد کنید.");
inline const QString KeyStoredUnusable = QStringLiteral("کلید ذخیره شده قابل استفاده نیست: ");
inline const QString FingerprintLabel = QStringLiteral("اثر انگشت کلید عمومی :");
inline const QString ReplaceKey = QStringLiteral("جایگزینی کلید");
inline const QString ShowKey = QStringLiteral("نمایش کلید ذخیره شده");
inline const QString KeyBoxHint = QStringLiteral("کلید خصوصی (PEM) را اینجا بچسبانید");
inline const QString PublicKeyLabel = QStringLiteral("کلید عمومی برای ثبت در سامانه مودیان :");
inline const QString CopyPublicKey = QStringLiteral("کپی کلید عمومی");
inline const QString PublicKeyCopied = QStringLiteral("کلید عمومی در حافظه کپی شد.");
inline const QString AskClearKey = QStringLiteral("کادر کلید خالی است؛ کلید خصوصی ذخیره شده پاک شود؟");
inline const QString KeyWarning = QStringLiteral("کلید خصوصی ذخیره شد، اما یک کلید خصوصی RSA قابل استفاده نیست:");
inline const QString KeyWarningEnd = QStringLiteral("تا کلید درست وارد نشود، ارسال به سامانه مودیان ممکن نیست.");

// Why a key text is not a usable RSA private key.
inline const QString KeyNotPem = QStringLiteral("متن وارد شده کلید PEM نیست (سطر -----BEGIN PRIVATE KEY----- یا -----BEGIN RSA PRIVATE KEY----- را ندارد).");
inline const QString KeyIsPublic = QStringLiteral("متن وارد شده کلید عمومی یا گواهی است، نه کلید خصوصی.");
inline const QString KeyEncrypted = QStringLiteral("کلید با گذرواژه رمز شده است؛ کلید بدون گذرواژه لازم است.");
inline const QString KeyUnreadable = QStringLiteral("کلید ناقص یا خراب است و خوانده نشد.");
inline const QString KeyNotRsa = QStringLiteral("کلید از نوع RSA نیست.");
inline const QString KeyInvalid = QStringLiteral("اجزای کلید RSA با هم سازگار نیستند (کلید خراب است).");

// A refused save: the fields that stop it.
inline const QString FieldsInvalid = QStringLiteral("اطلاعات ذخیره نشد؛ این موارد را اصلاح کنید:");
inline const QString NationalCodeForm = QStringLiteral("کد ملی باید ۱۰ رقم با رقم کنترل درست باشد.");
inline const QString NationalIdForm = QStringLiteral("شناسه ملی باید ۱۱ رقم با رقم کنترل درست باشد.");
inline const QString EconomicCodeForm = QStringLiteral("کد اقتصادی باید ۱۱، ۱۲ یا ۱۴ رقم باشد.");
inline const QString KindForm = QStringLiteral("گروه را انتخاب کنید.");
inline const QString TaxRateForm = QStringLiteral("درصد مالیات باید عددی از ۰ تا ۱۰۰ باشد (مانند ۹ یا ۹.۵).");
inline const QString MemoryIdForm = QStringLiteral("شناسه یکتای مالیاتی باید شش نویسه از حروف لاتین و رقم باشد.");
inline const QString UrlForm = QStringLiteral("نشانی باید کامل و با http:// یا https:// آغاز شود.");

} // namespace SettingText
