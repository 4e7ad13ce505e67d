/*
 * Fixed user-visible texts of the SMS screens and the message list, one inline QString per text,
 * grouped by screen under short headings. Several texts are pieces a caller joins with a number or
 * a line, so their leading and trailing spaces and colons are part of the result. Some screens
 * carry their own copy of a wording used elsewhere; the copies are separate constants, so changing
 * one leaves the other unchanged.
 */
#pragma once
#include <QString>

// The texts of the SMS screens and of the message list, as the user sees them.
namespace SmsText {
// ---- composer
inline const QString ComposerTitle = QStringLiteral("ارسال پیام کوتاه");
// The four leading spaces belong to the caption as displayed; trimming them moves the caption
// text.
inline const QString ComposerCaption = QStringLiteral("    متن پیامک");
// The three counter labels are joined with their numbers; CounterMessages ends at the colon with
// no space, while the other two end with a space after the colon.
inline const QString CounterMessages = QStringLiteral("تعداد پیامک :");
inline const QString CounterLength = QStringLiteral("تعداد کاراکتر: ");
inline const QString CounterRemaining = QStringLiteral("کاراکتر باقی مانده: ");
// The counter before any text is typed: 1 message, 0 characters, 70 remaining. Its spacing around
// the colons differs from the three labels above, so a counter rebuilt from those labels does not
// match this text character for character.
inline const QString CounterInitial = QStringLiteral("تعداد پیامک : 1    تعداد کاراکتر : 0  کاراکتر باقی مانده :70");
inline const QString RequestSend = QStringLiteral("ارسال منتظر تایید");
inline const QString Accept = QStringLiteral("تایید");
inline const QString Return = QStringLiteral("بازگشت");
// ---- group request
inline const QString NoLinePermission = QStringLiteral("امکان ارسال پیامک برای شما وجود ندارد");
// RequestsMade and RequestsFailed end with a space after the colon so the count can be appended
// directly.
inline const QString RequestsMade = QStringLiteral("تعداد پیامک های نیازمند تایید : ");
inline const QString RequestsFailed = QStringLiteral("تعداد پیامک های دارای اشکال : ");
inline const QString RequestsHint = QStringLiteral("برای ارسال پیامک های ساخته شده لازم است از منوی ارسال پیامک منوی پیامک های ارسالی اقدام نمایید");
// ---- lines
inline const QString LinesTitle = QStringLiteral("تنظیمات خطوط ");
inline const QString LinesGroup = QStringLiteral("اول : تعریف خطوط ارسال پیامک ");
// Contains two spaces after the colon.
inline const QString SecurityGroup = QStringLiteral("دوم :  تنظیم دسترسی کاربران به خطوط ارسال پیامک");
inline const QString LineColumn = QStringLiteral("خط پیامک");
inline const QString UserNameColumn = QStringLiteral("نام کاربری");
inline const QString StateColumn = QStringLiteral("وضعیت");
inline const QString UserColumn = QStringLiteral("کاربر");
inline const QString PermitColumn = QStringLiteral("مجوز");
inline const QString New = QStringLiteral("جدید");
inline const QString Edit = QStringLiteral("ویرایش");
inline const QString Delete = QStringLiteral("حذف");
inline const QString Deleted = QStringLiteral("اطلاعات با موفقیت حذف شد");
// AllowSendText and RequestOnlyText name the two permission levels: sending directly versus only
// requesting a send.
inline const QString AllowSendText = QStringLiteral("تایید درخواست و ارسال مستقیم پیامک");
inline const QString RequestOnlyText = QStringLiteral("درخواست ارسال پیامک");
// ---- line editor
inline const QString LineEditTitle = QStringLiteral("ثبت و ویرایش خطوط ارسال پیامک");
inline const QString LineNumberLabel = QStringLiteral("شماره ارسال : ");
inline const QString LineUserLabel = QStringLiteral("نام کاربری : ");
inline const QString LinePassLabel = QStringLiteral("کلمه عبور : ");
inline const QString LineProviderLabel = QStringLiteral("نوع درگاه : ");
inline const QString LineStateLabel = QStringLiteral("وضعیت :");
// Inactive is written as two words, while TemplateInactive is written as one, so the two cannot be
// compared as equal texts.
inline const QString Active = QStringLiteral("فعال");
inline const QString Inactive = QStringLiteral("غیر فعال");
inline const QString Save = QStringLiteral("ذخیره");
inline const QString Saved = QStringLiteral("تنظیمات با موفقیت ذخیره شد");
inline const QString Unknown = QStringLiteral("نامشخص");
inline const QString CheckInternet = QStringLiteral("چک وضعیت اینترنت");
inline const QString InternetOk = QStringLiteral("اتصال به اینترنت امکان پذیر است");
inline const QString InternetNo = QStringLiteral("اتصال به اینترنت امکان پذیر نیست");
inline const QString CheckWebService = QStringLiteral("چک وضعیت وب سرویس");
inline const QString WebServiceOk = QStringLiteral("وب سرویس فعال است");
inline const QString WebServiceNo = QStringLiteral("وب سرویس فعال نیست");
// Button text for the credit check; Rial is the currency word placed after an amount.
inline const QString CheckMojody = QStringLiteral("نمایش موجودی سامانه");
inline const QString Rial = QStringLiteral("ریال");
// A separate text from WebServiceNo, although both report the web service as unavailable.
inline const QString WebServiceDown = QStringLiteral("وب سرویس در دسترس نیست");
// ---- permission editor
inline const QString SecurityEditTitle = QStringLiteral("دسترسی کاربران به خطوط");
inline const QString SecurityUserLabel = QStringLiteral("کاربر :");
inline const QString SecurityLineLabel = QStringLiteral("خط :");
inline const QString SecurityPermitLabel = QStringLiteral("مجوز :");
inline const QString DirectSendChoice = QStringLiteral("ارسال مستقیم پیامک");
// ---- templates
inline const QString AutoTitle = QStringLiteral("پیامک های اتوماتیک");
// IdColumn and MessageColumn have the same wording as ColId and ColMessage in the message list.
inline const QString IdColumn = QStringLiteral("شماره");
inline const QString CmntColumn = QStringLiteral("زمان اجرا");
inline const QString MessageColumn = QStringLiteral("متن پیام");
inline const QString LineShortColumn = QStringLiteral("خط");
inline const QString TemplateActive = QStringLiteral("فعال");
inline const QString TemplateInactive = QStringLiteral("غیرفعال");
inline const QString StateChange = QStringLiteral("تغییر وضعیت");
inline const QString SmsText = QStringLiteral("اصلاح متن پیامک");
inline const QString LineChange = QStringLiteral("تغییر خط ارسال");
// ---- line chooser
inline const QString SelectTitle = QStringLiteral("انتخاب خط ارسال پیامک");
inline const QString NoSendPermission = QStringLiteral("شما برای ارسال پیامک دسترسی ندارید");
inline const QString Online = QStringLiteral("اتصال به اینترنت");
inline const QString Offline = QStringLiteral("عدم اتصال به اینترنت");
// The initial credit text has a space before the colon and already includes 0 and the currency.
// CreditPrefix has no such space, so a refreshed credit reads differently from this initial text.
inline const QString CreditInitial = QStringLiteral("موجودی : 0 ریال");
// Followed by the amount; the result has the form that SmsSetup::creditText documents.
inline const QString CreditPrefix = QStringLiteral("موجودی: ");
// RefreshUpper and RefreshLower differ only in capitalisation; each is a distinct button text.
inline const QString RefreshUpper = QStringLiteral("Refresh");
inline const QString Select = QStringLiteral("انتخاب");
// ---- single send
inline const QString TestTitle = QStringLiteral("تست ارسال پیامک");
inline const QString MobileLabel = QStringLiteral("ش موبایل :");
inline const QString SendLineLabel = QStringLiteral("خط ارسال :");
inline const QString RefreshLower = QStringLiteral("refresh");
inline const QString NoLineDefined = QStringLiteral("هنوز هیچ خطی تعریف نشده است");
inline const QString Send = QStringLiteral("ارسال");
inline const QString BadInput = QStringLiteral("اطلاعات ورودی اشکال دارد");
// SentPrefix is the start of a longer text. RequestStored is a separate text for a send that was
// only recorded as a request.
inline const QString SentPrefix = QStringLiteral("ارسال شد");
inline const QString RequestStored = QStringLiteral("درخواست ارسال ثبت شد");
// ---- viewer and sites
inline const QString ShowTitle = QStringLiteral("نمایش متن پیامک");
inline const QString HooshmandSite = QStringLiteral("پیامک هوشمند");
inline const QString BartarSite = QStringLiteral("پیامک برتر");
inline const QString SitesTitle = QStringLiteral("ورود به سامانه پیامک");
// ---- message list
inline const QString SendListTitle = QStringLiteral("پیامک های ارسالی");
// PartAll is the part shown for a row that belongs to no single part. PartAllChoice is the filter
// entry for all parts, and the two are different strings.
inline const QString PartAll = QStringLiteral("سراسری");
inline const QString Immediate = QStringLiteral("ارسال فوری");
// Followed by the scheduled send time of a message that does not go out immediately.
inline const QString FuturePrefix = QStringLiteral("آینده: ");
inline const QString PendingTab = QStringLiteral("پیام های منتظر ارسال");
inline const QString SentTab = QStringLiteral("پیام های ارسال شده");
inline const QString ColId = QStringLiteral("شماره");
inline const QString ColPersonName = QStringLiteral("نام شخص");
inline const QString ColDate = QStringLiteral("تاریخ");
inline const QString ColTime = QStringLiteral("زمان");
inline const QString ColMobile = QStringLiteral("تلفن همراه");
inline const QString ColPart = QStringLiteral("قسمت");
inline const QString ColObject = QStringLiteral("آبجکت");
inline const QString ColObjectId = QStringLiteral("شماره آبجکت");
inline const QString ColRequester = QStringLiteral("درخواست کننده");
inline const QString ColMessage = QStringLiteral("متن پیام");
inline const QString ColRefId = QStringLiteral("ش پیگیری");
inline const QString ColState = QStringLiteral("وضعیت");
inline const QString ColLine = QStringLiteral("خط");
inline const QString ColApprover = QStringLiteral("تایید کننده");
inline const QString ColSendTime = QStringLiteral("زمان ارسال");
// The one Latin column header in the list.
inline const QString ColMessageLatin = QStringLiteral("Message");
// Ends with a space after the colon; the row count follows.
inline const QString CountPrefix = QStringLiteral("تعداد : ");
inline const QString FilterDate = QStringLiteral("تاریخ ارسال :");
inline const QString FilterFromTime = QStringLiteral("از زمان ارسال :");
inline const QString FilterToTime = QStringLiteral("تا زمان ارسال :");
inline const QString FilterPart = QStringLiteral("قسمت :");
inline const QString FilterObject = QStringLiteral("آبجکت :");
inline const QString FilterRequester = QStringLiteral("درخواست کننده :");
inline const QString FilterApprover = QStringLiteral("تایید کننده :");
inline const QString FilterLine = QStringLiteral("خط ارسال :");
inline const QString FilterState = QStringLiteral("وضعیت ارسال :");
inline const QString PartAllChoice = QStringLiteral("همه قسمت ها");
// The eight state texts StateWaiting to StateBlackList are the values that can appear in the state
// column and in the state filter.
inline const QString StateWaiting = QStringLiteral("در انتظار تایید ارسال");
inline const QString StateNotFound = QStringLiteral("پیام یافت نشد");
inline const QString StateNone = QStringLiteral("بدون وضعیت");
inline const QString StateDelivered = QStringLiteral("رسیده به گوشی");
inline const QString StateNotDelivered = QStringLiteral("نرسیده به گوشی");
inline const QString StateNotHanded = QStringLiteral("ارسال نشده به مخابرات");
inline const QString StateHanded = QStringLiteral("ارسال شده به مخابرات");
inline const QString StateBlackList = QStringLiteral("لیست سیاه مخابرات");
inline const QString StatusPrefix = QStringLiteral("وضعیت : ");
inline const QString Filter = QStringLiteral("نمایش");
inline const QString Allow = QStringLiteral("تایید و ارسال تکی");
inline const QString AllowGroup = QStringLiteral("تایید و ارسال گروهی");
inline const QString Reject = QStringLiteral("رد و حذف پیامک ها");
inline const QString DuplicateDelete = QStringLiteral("حذف شماره های تکراری");
inline const QString CustomSelect = QStringLiteral("انتخاب دلخواه");
inline const QString SelectAll = QStringLiteral("انتخاب همه");
inline const QString UnSelect = QStringLiteral("عدم انتخاب");
inline const QString ShowSms = QStringLiteral("نمایش متن پیامک");
inline const QString Export = QStringLiteral("انتقال داده ها به اکسل");
inline const QString CheckState = QStringLiteral("بررسی وضعیت ارسال");
inline const QString Resend = QStringLiteral("ارسال مجدد");
inline const QString NothingSelected = QStringLiteral("هیچ پیامکی انتخاب نشده است");
// A confirmation is built as AskCountPrefix + count + AskCountSuffix; the prefix ends with a space
// and the suffix starts with one. With 12 rows selected, the count shows as "12" between the two
// pieces.
inline const QString AskCountPrefix = QStringLiteral("تعداد ");
inline const QString AskCountSuffix = QStringLiteral(" رکورد انتخاب شده اند از انجام عملیات اطمینان دارید؟");
// The prefix ends with two spaces before the line number. AskLineMiddle has a space on each side,
// and AskLineEnd starts with none, so it follows the middle piece directly.
inline const QString AskLinePrefix = QStringLiteral("تمامی پیامک های انتخابی با خط  ");
inline const QString AskLineMiddle = QStringLiteral(" ارسال می شود ");
inline const QString AskLineEnd = QStringLiteral("ارسال شود؟");
// Ends with a space after the colon so the number of messages sent can be appended.
inline const QString SentCount = QStringLiteral("تعداد پیامک های ارسال شده : ");
inline const QString Rejected = QStringLiteral("پیامک های انتخابی حذف شدند");
inline const QString DuplicatesDeleted = QStringLiteral("شماره های تکراری با موفقیت حذف شدند");
// CustomCaption asks how many rows to select; CustomPrompt asks for digits only.
inline const QString CustomCaption = QStringLiteral("تعداد ردیف های انتخابی را وارد نمایید");
inline const QString CustomPrompt = QStringLiteral("تعداد فقط به عدد");
inline const QString ExportDone = QStringLiteral("فایل اکسل با موفقیت ساخته شد");
inline const QString StatesChecked = QStringLiteral("وضعیت پیامک های انتخابی بررسی و بروز شد");

// ---- texts of this program's own
// The line break inside a message box text.
inline const QString LineBreak = QStringLiteral("\r");
// Customers and invoices, in the list's part and object columns and in its filters.
inline const QString PartPerson = QStringLiteral("مشتریان");
inline const QString PartFactor = QStringLiteral("فاکتورها");
inline const QString ObjectPerson = QStringLiteral("ش مشتری");
inline const QString ObjectFactor = QStringLiteral("ش فاکتور");
// Defines a duplicate as the same number with the same text, and limits the deletion to the
// pending list.
inline const QString DuplicateQuestion =
    QStringLiteral("پیامک های تکراری (یک شماره با متن یکسان) از فهرست پیام های منتظر ارسال حذف شوند؟");
inline const QString LineDeleteQuestion = QStringLiteral("آیا از حذف خط انتخاب شده اطمینان دارید؟");
// Shown when SmsSetup::deleteLine refuses to delete a line that an automatic template still sends
// on.
inline const QString LineInUse =
    QStringLiteral("این خط در پیامک های اتوماتیک به کار رفته است و حذف نمی شود؛ ابتدا خط آن پیامک ها را تغییر دهید.");
// Tells the user that the failed message stays in the pending list.
inline const QString SendFailed = QStringLiteral("پیامک ارسال نشد و در فهرست پیام های منتظر ارسال ماند.");
// The number of delivered messages that were not sent again follows this text.
inline const QString DeliveredSkipped = QStringLiteral("تعداد پیامک های رسیده به گوشی که دوباره ارسال نشد : ");
// Written in the "description (*.ext)" form that Qt file dialogs use; the pattern in parentheses
// decides which files are offered.
inline const QString ExportFilter = QStringLiteral("Excel file (*.xlsx)");
// Same wording as Filter, kept as a separate constant for the password toggle.
inline const QString ShowPassword = QStringLiteral("نمایش");
inline const QString SearchCaption = QStringLiteral("جستجو :");
} // namespace SmsText
