/*
 * Holds the user-facing texts of the taxpayers' system as inline QString constants. Each is built
 * from a literal by QStringLiteral and, being an inline variable, exists once however many files
 * include the header. Some are templates filled with QString::arg: TaxJson::parse and compactText
 * fill NotJson with the parser's message, and TaxJson::at fills ValueNotFound with the path it
 * could not follow. Others are pieces meant for joining, marked by a leading or trailing space.
 * The wording, the spaces and the exact letter forms, Persian or Arabic yeh, all reach the screen
 * as written.
 */
#pragma once
#include <QString>

// Texts of the taxpayers' system queue: the screen, its questions and messages, and the errors of the
// tax-system core that reach the user.
namespace MoadianText {

// The screen caption and its tabs
inline const QString Title = QStringLiteral("مودیان");
// The tab texts match the state texts below letter for letter but are separate constants, so
// changing one set leaves the other as it is.
inline const QString TabUnsent = QStringLiteral("ارسال نشده");
inline const QString TabSent = QStringLiteral("ارسال شده");
inline const QString TabError = QStringLiteral("خطا");
inline const QString TabAccepted = QStringLiteral("تایید شده");
// The only tab with no counterpart among the states.
inline const QString TabAll = QStringLiteral("همه");

// The states as the menus offer them
inline const QString StateUnsent = QStringLiteral("ارسال نشده");
inline const QString StateSent = QStringLiteral("ارسال شده");
inline const QString StateError = QStringLiteral("خطا");
inline const QString StateAccepted = QStringLiteral("تایید شده");

// Invoice types as the menus offer them (the list shows the number)
inline const QString BillType1 = QStringLiteral("نوع 1 (عادی خریدار مشخص)");
inline const QString BillType2 = QStringLiteral("نوع 2 (خریدار نامشخص و نقدی)");
inline const QString BillType3 = QStringLiteral("نوع 3 (پوز یا درگاه بانکی)");

// Invoice subjects as the menus offer them
inline const QString Subject1 = QStringLiteral("اصلی");
inline const QString Subject2 = QStringLiteral("اصلاحی");
inline const QString Subject3 = QStringLiteral("ابطالی");
inline const QString Subject4 = QStringLiteral("برگشت از فروش");

// Commands
inline const QString Delete = QStringLiteral("حذف");
inline const QString ReferenceChange = QStringLiteral("تغییر شماره منحصر به فرد صورتحساب مرجع");
inline const QString Send = QStringLiteral("ارسال");
inline const QString StateChange = QStringLiteral("تغییر وضعیت");
inline const QString BillTypeChange = QStringLiteral("تغییر نوع صورتحساب");
inline const QString BillSubjectChange = QStringLiteral("تغییر موضوع صورتحساب");
// This text is quoted inside AskSendAgainSuffix and StillWaitingSuffix, so a change here needs the
// same change there.
inline const QString Inquiry = QStringLiteral("بررسی وضعیت صورتحساب");
inline const QString Return = QStringLiteral("بازگشت");

// List columns
inline const QString ColFactorNo = QStringLiteral("ش فاکتور");
inline const QString ColFactorDate = QStringLiteral("تاریخ");
inline const QString ColTotalPrice = QStringLiteral("مبلغ کل");
inline const QString ColPerson = QStringLiteral("شخص");
inline const QString ColBillType = QStringLiteral("نوع صورتحساب");
inline const QString ColSubject = QStringLiteral("موضوع صورتحساب");
inline const QString ColUniqueNo = QStringLiteral("ش منحصر به فرد صورتحساب");
inline const QString ColReferenceUniqueNo = QStringLiteral("ش منحصر به فرد صورتحساب مرجع");
inline const QString ColSettlement = QStringLiteral("روش تسویه");
inline const QString ColState = QStringLiteral("وضعیت");
inline const QString ColSendDate = QStringLiteral("تاریخ ارسال");
// Same text as TabError and StateError.
inline const QString ColError = QStringLiteral("خطا");

// Computed texts of the list, written with the Arabic yeh
inline const QString SubjectText1 = QStringLiteral("اصلي");
inline const QString SubjectText2 = QStringLiteral("اصلاحي");
inline const QString SubjectText3 = QStringLiteral("ابطالي");
// It has no yeh, so it equals Subject4 letter for letter.
inline const QString SubjectText4 = QStringLiteral("برگشت از فروش");
inline const QString Cash = QStringLiteral("نقدي");
inline const QString Credit = QStringLiteral("نسيه");

// Messages
inline const QString InvoicePrefix = QStringLiteral("فاکتور ");
inline const QString NothingSelected = QStringLiteral("رکوردی انتخاب نشده.");
// AskStateChange, AskBillTypeChange, AskBillSubjectChange, AskDelete and AskSend end with a space,
// and AskRowsSuffix starts with one, so text placed between them stays separated.
inline const QString AskStateChange = QStringLiteral("آيا از تغییر وضعیت ");
inline const QString AskRowsSuffix = QStringLiteral(" ردیف مطمئن هستيد ؟");
inline const QString CannotChangeState = QStringLiteral("امکان تغییر وضعیت وجود ندارد.");
inline const QString AskBillTypeChange = QStringLiteral("آيا از تغییر نوع صورتحساب ");
inline const QString CannotChangeBillType = QStringLiteral("امکان تغییر نوع صورتحساب وجود ندارد.");
inline const QString AskBillSubjectChange = QStringLiteral("آيا از تغییر موضوع صورتحساب ");
inline const QString CannotChangeBillSubject = QStringLiteral("امکان تغییر موضوع صورتحساب وجود ندارد.");
inline const QString AskDelete = QStringLiteral("آيا از حذف ");
inline const QString CannotDelete = QStringLiteral("امکان حذف وجود ندارد.");
inline const QString AskSend = QStringLiteral("آيا از ارسال ");
inline const QString CheckInternet = QStringLiteral("اتصال اینترنت را بررسی کنید!");
// Ends with a space, and ReferenceMissingSuffix starts with one, leaving room for the invoice
// number between them.
inline const QString ReferenceMissingPrefix = QStringLiteral("شماره منحصر به فرد صورتحساب مرجع فاکتور ");
inline const QString ReferenceMissingSuffix = QStringLiteral(" خالی میباشد");
inline const QString CannotSend = QStringLiteral("امکان ارسال وجود ندارد.");
inline const QString SentOk = QStringLiteral("با موفقیت به سامانه ارسال شد");
inline const QString SendFailed = QStringLiteral("خطا در ارسال به سامانه");

// A queue row whose send got a reference number but no final answer yet; the question before
// sending it again and the note after a run.
inline const QString Waiting = QStringLiteral("در انتظار پاسخ سامانه");
// Starts with a space, has a line break before the closing question, and quotes Inquiry's text in
// guillemets.
inline const QString AskSendAgainSuffix = QStringLiteral(" پیش‌تر به سامانه ارسال شده و در انتظار پاسخ سامانه است. ارسال دوباره، صورتحساب را بار دیگر به سامانه می‌فرستد؛ برای گرفتن پاسخ سامانه «بررسی وضعیت صورتحساب» را بزنید.\nآیا دوباره ارسال شود؟");
inline const QString StillWaitingPrefix = QStringLiteral("در انتظار پاسخ سامانه: فاکتور ");
inline const QString StillWaitingSuffix = QStringLiteral("\nپاسخ سامانه هنوز نهایی نشده است؛ وضعیت را بعدا با «بررسی وضعیت صورتحساب» بگیرید.");
// An Arabic comma followed by a space.
inline const QString ListSeparator = QStringLiteral("، ");
// Ends with a colon and a space, ready for a list to follow.
inline const QString NoReferencePrefix = QStringLiteral("این فاکتورها هنوز شماره پیگیری از سامانه ندارند و بررسی وضعیت آنها ممکن نیست: ");
inline const QString CannotInquire = QStringLiteral("امکان بررسی وضعیت وجود ندارد.");

// The progress window of a send or an inquiry.
inline const QString ProgressSendTitle = QStringLiteral("ارسال به سامانه مودیان");
inline const QString ProgressInquiryTitle = QStringLiteral("بررسی وضعیت در سامانه مودیان");
// Three placeholders: %1 and %2 are the row and the total, and %3 is the invoice.
inline const QString ProgressRow = QStringLiteral("ردیف %1 از %2 - فاکتور %3");
inline const QString StepToken = QStringLiteral("دریافت کلید و توکن از سامانه");
inline const QString StepDocument = QStringLiteral("ساخت و امضای صورتحساب");
inline const QString StepSend = QStringLiteral("ارسال صورتحساب");
inline const QString StepInquiry = QStringLiteral("استعلام وضعیت صورتحساب");
inline const QString StepDone = QStringLiteral("پایان ردیف");
inline const QString Cancel = QStringLiteral("انصراف");
inline const QString Cancelling = QStringLiteral("پس از پایان این ردیف متوقف می‌شود...");
// %1 and %2 as in ProgressRow: the row reached and the total.
inline const QString Stopped = QStringLiteral("کار پس از ردیف %1 از %2 متوقف شد.");

// Errors of the tax-system core.
inline const QString ValueNotFound = QStringLiteral("مقدار '%1' در پاسخ سامانه مودیان پیدا نشد");
// TaxJson::parse and compactText fill it with the library's exception text and throw it with code
// EJSONParseException.
inline const QString NotJson = QStringLiteral("متن JSON معتبر نیست: %1");
inline const QString NotNumbers = QStringLiteral("صورتحساب مقادیری دارد که عدد نیستند: %1");
inline const QString QueueRowNotFound = QStringLiteral("ردیف %1 در صف سامانه مودیان پیدا نشد");
inline const QString NotAnInteger = QStringLiteral("'%1' عدد صحیح معتبری نیست");
inline const QString BadAddress = QStringLiteral("نشانی سامانه مودیان «%1» معتبر نیست");
inline const QString TooManyRedirects = QStringLiteral("سامانه مودیان بیش از اندازه به نشانی دیگری هدایت کرد");
inline const QString InsecureRedirect = QStringLiteral("هدایت از نشانی امن به نشانی ناامن پذیرفته نشد: %1");
inline const QString TimedOut = QStringLiteral("پاسخ سامانه مودیان در زمان مقرر نرسید.");
inline const QString NetworkError = QStringLiteral("ارتباط با سامانه مودیان برقرار نشد: %1");
inline const QString ServerErrorPrefix = QStringLiteral("خطا:");
// PrivateKeyUnusable, RandomFailed, AesFailed, ServerKeyUnusable and OaepFailed end with a colon
// and a space and have no placeholder, so any detail has to be appended, not filled in with arg().
inline const QString PrivateKeyUnusable = QStringLiteral("[RSA] کلید خصوصی بارگذاری نشد: ");
inline const QString NotAnRsaKey = QStringLiteral("کلید از نوع RSA نیست");
inline const QString SignFailed = QStringLiteral("[RSA] امضای RSA ساخته نشد");
inline const QString RandomFailed = QStringLiteral("ساخت عدد تصادفی انجام نشد: ");
inline const QString AesKeyLength = QStringLiteral("AES-GCM: کلید باید 32 نویسه باشد");
inline const QString AesIvLength = QStringLiteral("AES-GCM: بردار آغازین باید 16 نویسه باشد");
inline const QString AesFailed = QStringLiteral("AES-GCM: رمزگذاری انجام نشد: ");
inline const QString ServerKeyNotRsa = QStringLiteral("کلید عمومی سامانه مودیان از نوع RSA نیست.");
inline const QString ServerKeyUnusable = QStringLiteral("کلید عمومی سامانه مودیان بارگذاری نشد: ");
inline const QString OaepFailed = QStringLiteral("رمزگذاری کلید با کلید عمومی سامانه مودیان انجام نشد: ");

} // namespace MoadianText
