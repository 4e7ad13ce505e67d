/*
 * Holds the fixed Persian captions, labels, column titles, prompts and refusal messages of the
 * invoice screens as inline QString constants, so every file that includes the header shares one
 * definition of each. Several refusals are thrown as InvoiceError texts by InvoiceMath:
 * QuantityTooLarge, PercentAbove100 and DiscountAboveAmount from computeRow, and TaxValueInvalid
 * from currentTaxRate with the stored setting appended. InMoadianNotice is built from its two
 * parts, so it needs both of them defined above it.
 */
#pragma once
#include <QString>

// The invoice screens' texts: captions, labels, column titles and messages.
namespace FactorText {

inline const QString Title = QStringLiteral("فاکتور فروش");
inline const QString NumberLabel = QStringLiteral("ش فاکتور :");
inline const QString DateLabel = QStringLiteral("تاریخ :");
inline const QString CustomerLabel = QStringLiteral("مشتری :");
inline const QString Pick = QStringLiteral("؟");
inline const QString TypeLabel = QStringLiteral("نوع :");
inline const QString Rasmi = QStringLiteral("رسمی");
inline const QString GheyrRasmi = QStringLiteral("غیر رسمی");
inline const QString CmntLabel = QStringLiteral("توضیحات :");
inline const QString NaghdLabel = QStringLiteral("نقدی :");
inline const QString KalaNameLabel = QStringLiteral("نام کالا :");
inline const QString DetailsLabel = QStringLiteral("شرح کالا :");
inline const QString QuantityLabel = QStringLiteral("تعداد :");
inline const QString StockLabel = QStringLiteral("موجودي :");
inline const QString PriceLabel = QStringLiteral("قیمت :");
inline const QString DiscountLabel = QStringLiteral("تخفیف :");
inline const QString Rial = QStringLiteral("ریال");
inline const QString Percent = QStringLiteral("%");
// The caption carries its keyboard shortcut, Ctrl+Enter, inside the text itself.
inline const QString AddRow = QStringLiteral("افزودن - Ctrl+Enter");
inline const QString RowColumn = QStringLiteral("ردیف");
inline const QString CodeColumn = QStringLiteral("کد کالا/خدمات");
inline const QString NameColumn = QStringLiteral("نام کالا/خدمات");
inline const QString NumberColumn = QStringLiteral("تعداد");
inline const QString PriceColumn = QStringLiteral("قیمت واحد");
inline const QString TakhfifColumn = QStringLiteral("تخفیف");
inline const QString TaxColumn = QStringLiteral("مالیات");
inline const QString SumPriceColumn = QStringLiteral("مجموع قیمت");
inline const QString RowUp = QStringLiteral("بالا");
inline const QString RowDelete = QStringLiteral("حذف کالا");
inline const QString RowEdit = QStringLiteral("ویرایش");
inline const QString RowDown = QStringLiteral("پایین");
inline const QString Return = QStringLiteral("بازگشت");
inline const QString Print = QStringLiteral("چاپ فاکتور");
inline const QString Design = QStringLiteral("...");
inline const QString Save = QStringLiteral("ذخیره کردن ");
inline const QString SendSms = QStringLiteral("ارسال پیامک");
inline const QString DuplicateNumber = QStringLiteral("شماره فاکتور تکراری است!");
inline const QString NotEnoughStock = QStringLiteral("موجودی کافی برای این محصول وجود ندارد");
inline const QString CannotDeleteRow = QStringLiteral("امکان حذف ردیف مورد نظر وجود ندارد. شرح خطا:");
inline const QString InMoadianNotice1 = QStringLiteral("این فاکتور قبلا به سامانه مودیان ارسال شده");
inline const QString InMoadianNotice2 = QStringLiteral("در صورت نیاز اقدام به ارسال مجدد فرمایید.");
inline const QString AskReturn = QStringLiteral("در صورت بازگشت فاکتور حذف خواهد شد از حذف  فاکتور اطمینان دارید؟");
inline const QString AskDeleteRow = QStringLiteral("آيا از حذف این ردیف مطمئن هستيد ؟");
// TemplateNew and TemplateEdit are plain ASCII identifiers rather than text shown to the user.
inline const QString TemplateNew = QStringLiteral("FactorNew");
inline const QString TemplateEdit = QStringLiteral("FactorEdit");
// The notice after saving an invoice that waits in (or went through) the tax-system queue.
inline const QString InMoadianNotice = InMoadianNotice1 + QStringLiteral("\r\n") + InMoadianNotice2;
inline const QString DesignHint = QStringLiteral("ویرایش قالب چاپ فاکتور");
inline const QString PrintNotAvailable = QStringLiteral("چاپ فاکتور هنوز در دسترس نیست.");
inline const QString TotalLabel = QStringLiteral("مبلغ قابل پرداخت :");
inline const QString PickedItemPrefix = QStringLiteral("کالای ردیف : ");
inline const QString CodePrefix = QStringLiteral("کد ");

// Refusals of the invoice rules.
inline const QString QuantityEmpty = QStringLiteral("تعداد را وارد کنید.");
inline const QString QuantityInvalid = QStringLiteral("تعداد وارد شده معتبر نیست.");
// computeRow throws this when the quantity's magnitude is above MaxQuantity.
inline const QString QuantityTooLarge = QStringLiteral("تعداد بیش از حد مجاز است.");
inline const QString PriceEmpty = QStringLiteral("قیمت را وارد کنید.");
inline const QString PriceInvalid = QStringLiteral("قیمت وارد شده معتبر نیست.");
inline const QString DiscountInvalid = QStringLiteral("تخفیف وارد شده معتبر نیست.");
// computeRow throws this when a rial discount is negative or above the magnitude of the row's
// SumPrice.
inline const QString DiscountAboveAmount = QStringLiteral("تخفیف نمی‌تواند بیشتر از مبلغ ردیف باشد.");
// computeRow throws this when a percentage discount is outside 0 to 100.
inline const QString PercentAbove100 = QStringLiteral("درصد تخفیف نمی‌تواند بیشتر از 100 باشد.");
inline const QString ItemNotPicked = QStringLiteral("ابتدا کالا را با دکمه «؟» انتخاب کنید.");
inline const QString ItemMissing = QStringLiteral("کالای این ردیف در فهرست کالاها پیدا نشد.");
inline const QString NumberEmpty = QStringLiteral("شماره فاکتور را وارد کنید.");
inline const QString NumberInvalid = QStringLiteral("شماره فاکتور معتبر نیست.");
inline const QString TypeEmpty = QStringLiteral("نوع فاکتور را انتخاب کنید.");
inline const QString DateInvalid = QStringLiteral("تاریخ فاکتور معتبر نیست.");
// It ends with a colon and a space because currentTaxRate appends the stored TaxValue text
// directly after it.
inline const QString TaxValueInvalid = QStringLiteral("درصد مالیات ثبت شده در تنظیمات معتبر نیست: ");
inline const QString InvoiceMissing = QStringLiteral("فاکتور مورد نظر پیدا نشد.");
inline const QString RowMissing = QStringLiteral("ردیف مورد نظر پیدا نشد.");
inline const QString AskTypeChange =
    QStringLiteral("با تغییر نوع فاکتور، مالیات همه ردیف‌ها دوباره محاسبه می‌شود. ادامه می‌دهید؟");

} // namespace FactorText
