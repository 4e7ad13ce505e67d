/*
 * Holds the fixed Persian strings that the catalogue screens and rules show, as inline const
 * QStrings so that every file including the header shares one definition of each. The catalogue
 * code picks among some of them by a flag: kindLabels takes a group of captions for goods or for
 * services, and kindText and activeText take a word for a flag. Editing a string here changes
 * every screen that uses it.
 */
#pragma once
#include <QString>

// The catalogue screens' own texts: captions, labels, column titles and messages.
namespace KalaText {

inline const QString EditTitle = QStringLiteral("ثبت و ویرایش کالا/خدمات");
inline const QString KindLabel = QStringLiteral("نوع :");
// Catalogue::kindText returns Goods for a true KalaOrKhadamat flag and Services for false; lists
// and grids show these two words for the flag.
inline const QString Goods = QStringLiteral("کالا");
inline const QString Services = QStringLiteral("خدمات");
// Catalogue::kindLabels(true) returns the three Goods…Label captions as name, code and group. The
// ServiceNameLabel, ServiceCodeLabel and ServiceGroupLabel captions further down are its false
// case, so a caption added for one kind needs its counterpart for the other.
inline const QString GoodsNameLabel = QStringLiteral("نام کالا :");
inline const QString GoodsGroupLabel = QStringLiteral("گروه کالا :");
inline const QString GoodsCodeLabel = QStringLiteral("کد کالا :");
inline const QString DetailsLabel = QStringLiteral("جزئیات :");
inline const QString PriceLabel = QStringLiteral("قیمت :");
inline const QString Rial = QStringLiteral("ریال");
inline const QString UnitLabel = QStringLiteral("واحد:");
inline const QString StockLabel = QStringLiteral("موجودی :");
inline const QString ActiveLabel = QStringLiteral("وضعیت:");
// Catalogue::activeText returns Active for true and Inactive for false. Persons::activeText has
// its own pair in its own text header.
inline const QString Active = QStringLiteral("فعال");
inline const QString Inactive = QStringLiteral("غیر فعال");
inline const QString BarCodeLabel = QStringLiteral("بارکد :");
inline const QString TaxCodeLabel = QStringLiteral("کد مالیاتی :");
inline const QString TaxKindLabel = QStringLiteral("نوع مالیات :");
inline const QString Save = QStringLiteral("ذخیره");
inline const QString Return = QStringLiteral("بازگشت");
inline const QString ListTitle = QStringLiteral("کالا و خدمات");
inline const QString GroupIdColumn = QStringLiteral("کد گروه");
inline const QString GroupNameColumn = QStringLiteral("نام گروه");
inline const QString KindColumn = QStringLiteral("کالا/خدمات");
inline const QString CodeColumn = QStringLiteral("کد کالا/خدمات");
inline const QString NameColumn = QStringLiteral("نام کالا/خدمات");
inline const QString StockColumn = QStringLiteral("موجودی");
inline const QString PriceColumn = QStringLiteral("قیمت (ریال)");
inline const QString UnitColumn = QStringLiteral("واحد");
inline const QString BarCodeColumn = QStringLiteral("بارکد");
inline const QString TaxCodeColumn = QStringLiteral("کد مالیاتی");
inline const QString ActiveColumn = QStringLiteral("وضعیت");
inline const QString DetailsColumn = QStringLiteral("جزئیات");
inline const QString New = QStringLiteral("جدید");
inline const QString Edit = QStringLiteral("ویرایش");
inline const QString Delete = QStringLiteral("حذف");
inline const QString GroupTitle = QStringLiteral(" گروه کالا و خدمات");
inline const QString GroupFormIdColumn = QStringLiteral("کد");
inline const QString GroupFormNameColumn = QStringLiteral("گروه");
inline const QString Cancel = QStringLiteral("انصراف");
inline const QString SearchTitle = QStringLiteral("جستجوی کالا");
inline const QString SearchCodeColumn = QStringLiteral("کد کالا");
inline const QString SearchNameColumn = QStringLiteral("نام کالا");
inline const QString SearchGroupColumn = QStringLiteral("گروه کالا");
inline const QString Select = QStringLiteral("انتخاب");
inline const QString NewIns = QStringLiteral("جدید (Ins)");
// These captions replace the goods captions above when the editor switches the item to a service.
// They are returned in the same name, code, group order.
inline const QString ServiceNameLabel = QStringLiteral("نام خدمات :");
inline const QString ServiceCodeLabel = QStringLiteral("کد خدمات :");
inline const QString ServiceGroupLabel = QStringLiteral("گروه خدمات :");
inline const QString InvalidInput = QStringLiteral("اطلاعات ورودی دارای اشکال است");
inline const QString AskDelete = QStringLiteral("آیا از حذف مطمئن هستید؟");
inline const QString Deleted = QStringLiteral("یک ردیف حذف شد.");
inline const QString CannotDelete = QStringLiteral("امکان حذف وجود ندارد.");
inline const QString GroupNameMissing = QStringLiteral("نام گروه جدید را بنویسید");
inline const QString Saved = QStringLiteral("اطلاعات ذخیره شد.");
inline const QString NotSaved = QStringLiteral("اطلاعات ذخیره نشد");
inline const QString AskDeleteRow = QStringLiteral("آيا از حذف این ردیف مطمئن هستيد ؟");
inline const QString RowDeleted = QStringLiteral("ردیف مورد نظر حذف شد");
inline const QString CannotDeleteRow = QStringLiteral("امکان حذف ردیف مورد نظر وجود ندارد. شرح خطا:");
// What must go first when the database refuses a delete ("جهت حذف ابتدا باید ... را حذف کنید.").
inline const QString ItemInvoiceRows = QStringLiteral("ردیف های فاکتور این کالا");
// GroupItems fills the same sentence for a group delete that ItemInvoiceRows fills for an item
// delete.
inline const QString GroupItems = QStringLiteral("کالاهای این گروه");
inline const QString GroupWord = QStringLiteral("گروه");

} // namespace KalaText
