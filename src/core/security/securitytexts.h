#pragma once
#include <QString>

// The texts of the users, groups, password and permission screens.
namespace SecurityText {

// the user affairs hub
inline const QString HubTitle = QStringLiteral("امور کاربران");
// the main window command that opens the hub
inline const QString UsersCommand = QStringLiteral("امور كاربران");
inline const QString UserListTitle = QStringLiteral("لیست کاربران");
inline const QString UserEditTitle = QStringLiteral("مشخصات کاربر");
inline const QString GroupListTitle = QStringLiteral("لیست گروه هاي كاربري");
inline const QString PasswordTitle = QStringLiteral("تغییر کلمه عبور");
// the side panel button
inline const QString PasswordCommand = QStringLiteral("تغيير كلمه عبور");
inline const QString Return = QStringLiteral("بازگشت");
inline const QString HubUsers = QStringLiteral("کاربران برنامه");
inline const QString HubUsersHint = QStringLiteral("در این قسمت کاربران نرم افزار تعریف می شوند.");
inline const QString HubGroups = QStringLiteral("گروههای کاربری");
inline const QString HubGroupsHint = QStringLiteral("در این قسمت نقش و نوع کاربران تعریف می شوند.");
inline const QString HubPermissions = QStringLiteral("دسترسی کاربران");
inline const QString HubPermissionsHint = QStringLiteral("در این قسمت دستری گروه های کاربری به فرم ها و کلید های هر فرم تنظیم می گردد .");
inline const QString EscHint = QStringLiteral("کلید میانبر Esc");
inline const QString GroupFilterLabel = QStringLiteral("گروه کاربری :");
inline const QString IdColumn = QStringLiteral("شماره");
inline const QString NameColumn = QStringLiteral("نام");
inline const QString FamilyColumn = QStringLiteral("نام خانوادگی");
inline const QString GroupColumn = QStringLiteral("گروه کاربری");
inline const QString UserNameColumn = QStringLiteral("نام کاربری");
// count line of both lists
inline const QString UserCountPrefix = QStringLiteral("تعداد کاربران : ");
inline const QString New = QStringLiteral("جدید");
inline const QString Edit = QStringLiteral("ویرایش");
inline const QString Delete = QStringLiteral("حذف");
inline const QString AskDelete = QStringLiteral("از حذف اطلاعات مطمئن هستيد ؟");
// what the error recorder calls a user on delete
inline const QString UserDeleteSubject = QStringLiteral("شماره کاربری");
inline const QString KeyLabel = QStringLiteral("كد :");
inline const QString InsertKeyHint = QStringLiteral("با کلید Insert شماره خودکار داده می شود");
inline const QString FirstNameLabel = QStringLiteral("نام :");
inline const QString FamilyLabel = QStringLiteral("نام خانوادگي :");
inline const QString UserNameLabel = QStringLiteral("نام كاربري :");
inline const QString PasswordLabel = QStringLiteral("كلمه عبور :");
inline const QString UserGroupLabel = QStringLiteral("گروه كاربري :");
inline const QString LoadPicture = QStringLiteral("بارگزاری");
inline const QString Save = QStringLiteral("ذخیره");
inline const QString DuplicateUserId = QStringLiteral("کد کاربری وارد شده تکراری است.");
inline const QString DuplicateUserName = QStringLiteral("نام کاربری وارد شده تکراری است.");
inline const QString FixRedFields = QStringLiteral("مواردی که با رنگ قرمز مشخص شده را اصلاح کنید.");
inline const QString AskPicture = QStringLiteral("آیا تصویر را می خواهید وارد کنید؟");
// what the error recorder calls a user on save
inline const QString UserSaveSubject = QStringLiteral("کد کاربری ");
// file chooser filter, in the original's "caption|pattern" pairs
inline const QString PictureFilter = QStringLiteral("JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg");
inline const QString PictureSaved = QStringLiteral("تصویر ذخيره شد.");
inline const QString PictureNotSaved = QStringLiteral("تصویر ذخيره نشد.");
inline const QString CommentColumn = QStringLiteral("شرح مسئولیت");
// what the error recorder calls a group
inline const QString GroupSubject = QStringLiteral("گروه کاربری ");
inline const QString GroupEditTitle = QStringLiteral("گروه كاربري");
inline const QString GroupNameLabel = QStringLiteral("گروه كاربري :");
inline const QString CommentLabel = QStringLiteral("وظايف و مسئوليت ها :");
inline const QString DuplicateGroupId = QStringLiteral("کد وارد شده تکراری است.");
inline const QString ShortcutHint = QStringLiteral("کلید میانبر");
inline const QString CannotSave = QStringLiteral("!!!امكان ذخيره درست اطلاعات وجود ندارد");
inline const QString OldPasswordLabel = QStringLiteral("كلمه عبور قبلي :");
inline const QString NewPasswordLabel = QStringLiteral("كلمه عبور جديد :");
inline const QString RepeatPasswordLabel = QStringLiteral("تكرار كلمه عبور :");
// "ذخيره" as the password screen writes it
inline const QString PasswordSave = QStringLiteral("ذخيره");
inline const QString WrongOldPassword = QStringLiteral("!!!كلمه عبور وارد شده صحيح نمي باشد");
inline const QString PasswordMismatch = QStringLiteral("!!!كلمه عبور جديد با تكرارش مطابقت ندارد");
inline const QString PasswordChanged = QStringLiteral("!!!كلمه عبور جديد ذخيره شد");
inline const QString PermissionTitle = QStringLiteral("تنظيم دسترسي كاربران");
inline const QString PermissionExplanation = QStringLiteral("نمایش دسترسی گروه کاربری انتخابی بر فرم ها ، منوها و کلیدهای نرم افزار");
inline const QString PermissionInstruction = QStringLiteral("برای تغییر در  دسترسی گروه کاربری انتخابی به فرم ، منو  و یا کلید انتخابی  فقط کافی است بر روی آن کلید Enter را بزنید !");
inline const QString TreeRoot = QStringLiteral("فرم ها");

// ---- texts of this program beyond the screens' own
// the user list's filter entry that lists every group
inline const QString AllGroups = QStringLiteral("همه گروه ها");
// the password field of an existing user, while it is empty
inline const QString KeepPasswordHint = QStringLiteral("خالی بماند تا کلمه عبور فعلی تغییر نکند");
// the picture commands of a user that is not stored yet
inline const QString SaveUserFirst = QStringLiteral("ابتدا مشخصات کاربر را ذخیره کنید.");
inline const QString OwnAccount = QStringLiteral("حساب کاربری که با آن وارد شده اید قابل حذف نیست.");
inline const QString LockOut = QStringLiteral(
    "این تغییر انجام نشد: پس از آن هیچ کاربری نمی تواند صفحه تنظيم دسترسي كاربران را باز کند و دسترسی همه بسته می ماند.");
// %1: how many commands below the screen change
inline const QString AskCascade = QStringLiteral(
    "با این تغییر، دسترسی %1 کلید زیر این فرم نیز تغییر می کند. ادامه می دهید؟");
// a group that still has users
inline const QString GroupHasUsers = QStringLiteral(
    "این گروه کاربر دارد؛ ابتدا کاربران آن را حذف کنید یا به گروه دیگری ببرید.");

} // namespace SecurityText
