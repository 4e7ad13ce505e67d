/*
 * Holds the fixed Persian texts of the customer screens as inline const QString values built with
 * QStringLiteral, so every file that includes the header shares one definition of each. Screens
 * read them directly when building captions, labels, grid headers and message boxes. Being const,
 * none of them changes at run time, and the header needs nothing but QString.
 */
#pragma once
#include <QString>

// The customer screens' own texts: captions, labels, column titles and messages.
namespace PersonText {

inline const QString ListTitle = QStringLiteral("مشتریان");
inline const QString EditTitle = QStringLiteral("اطلاعات مشتریان");
// Each field label carries its own trailing space and colon, so a layout places it as it stands
// without adding punctuation.
inline const QString FullNameLabel = QStringLiteral("نام کامل :");
inline const QString TypeLabel = QStringLiteral("نوع :");
inline const QString Natural = QStringLiteral("حقیقی");
inline const QString Legal = QStringLiteral("حقوقی");
// NationalCodeLabel and NationalIdLabel are the same two texts that Persons::identityLabel is
// declared to choose between for the identity field, by customer type.
inline const QString NationalCodeLabel = QStringLiteral("کد ملی :");
inline const QString NationalIdLabel = QStringLiteral("شناسه ملی :");
inline const QString SabtNoLabel = QStringLiteral("شماره ثبت :");
inline const QString CodeEghtesadiLabel = QStringLiteral("کد اقتصادی :");
inline const QString MobileLabel = QStringLiteral("تلفن همراه :");
inline const QString PhoneLabel = QStringLiteral("تلفن ثابت :");
inline const QString SexLabel = QStringLiteral("جنسیت :");
inline const QString Male = QStringLiteral("مذکر");
inline const QString Female = QStringLiteral("موئث");
inline const QString AddressLabel = QStringLiteral("آدرس :");
inline const QString ProvinceLabel = QStringLiteral("استان :");
inline const QString CityLabel = QStringLiteral("شهر :");
inline const QString CodePostiLabel = QStringLiteral("کد پستی :");
inline const QString EmailLabel = QStringLiteral("ایمیل :");
inline const QString InvoiceTypeLabel = QStringLiteral("نوع فاکتور :");
inline const QString Rasmi = QStringLiteral("رسمی");
inline const QString GheyrRasmi = QStringLiteral("غیر رسمی");
inline const QString CmntLabel = QStringLiteral("توضیحات :");
inline const QString Save = QStringLiteral("ذخیره");
inline const QString Return = QStringLiteral("بازگشت");
// The filter's national code label is written without the space that NationalCodeLabel has, so the
// two are kept as separate constants rather than one shared text.
inline const QString FilterNationalCodeLabel = QStringLiteral("کدملی :");
inline const QString FilterPhoneLabel = QStringLiteral("تلفن :");
inline const QString FilterActiveLabel = QStringLiteral("وضعیت :");
// These two status words are the texts the list shows for the active flag and the filter offers as
// choices.
inline const QString Active = QStringLiteral("فعال");
inline const QString Inactive = QStringLiteral("غیر فعال");
inline const QString Search = QStringLiteral("جستجو");
inline const QString NameColumn = QStringLiteral("نام شخص");
inline const QString NationalCodeColumn = QStringLiteral("کد ملی");
inline const QString AddressColumn = QStringLiteral("آدرس");
inline const QString CodePostiColumn = QStringLiteral("کد پستی");
inline const QString MobileColumn = QStringLiteral("تلفن همراه");
inline const QString PhoneColumn = QStringLiteral("تلفن ثابت");
inline const QString ActiveColumn = QStringLiteral("وضعیت");
inline const QString New = QStringLiteral("جدید");
inline const QString Edit = QStringLiteral("ویرایش");
inline const QString Delete = QStringLiteral("حذف");
inline const QString StateChange = QStringLiteral("تغییر وضعیت");
inline const QString SendSms = QStringLiteral("ارسال پیامک");
inline const QString PickerIdColumn = QStringLiteral("کد شخص");
inline const QString PickerNameColumn = QStringLiteral("نام کامل");
inline const QString PickerGroupColumn = QStringLiteral("گروه");
inline const QString Select = QStringLiteral("انتخاب");
// The caption names the Ins key in Latin letters beside the word, so the shortcut is shown on the
// button itself.
inline const QString NewIns = QStringLiteral("جدید (Ins)");
// The messages from here down are shown in message boxes: invalid input, a duplicate national
// code, the delete question and its two outcomes.
inline const QString InvalidInput = QStringLiteral("اطلاعات ورودي اشكال دارد!");
inline const QString DuplicateNationalCode = QStringLiteral("کد ملی تکراری است!");
inline const QString AskDelete = QStringLiteral("آيا از حذف این ردیف مطمئن هستيد ؟");
inline const QString Deleted = QStringLiteral("ردیف مورد نظر حذف شد");
inline const QString CannotDelete = QStringLiteral("امکان حذف ردیف مورد نظر وجود ندارد.");

// The picker's caption (its name in the permission tree).
inline const QString PickerTitle = QStringLiteral("جستجوی مشتری");
// What the customer list calls the records that keep a customer from being deleted.
inline const QString InvoicesOfCustomer = QStringLiteral("فاکتورهای این مشتری");
// The hint in the picker's empty search box.
inline const QString PickerHint = QStringLiteral("نام کامل یا کد ملی");

} // namespace PersonText
