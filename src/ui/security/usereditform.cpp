/*
 * Edits one user in a modal dialog, either a new user or the stored row named by userId. Every
 * field reports to the shared checker, which save() reads; leaving the key or user-name field runs
 * the duplicate warnings. save() hands the row and the typed password to UserAdmin. A newly saved
 * user can stay open as an existing one, because the picture commands act only on a stored key.
 * m_pictureCommandsAllowed keeps what the permission gates set at the first show, so
 * becomeExisting can restore it.
 */
#include "usereditform.h"

#include "groupchoice.h"
#include "securityui.h"

#include "core/security/securitytexts.h"
#include "core/store/lib.h"
#include "core/store/pictures.h"
#include "core/store/session.h"
#include "ui/widgets/commandbutton.h"
#include "ui/widgets/statuslabel.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Keys are held as 32-bit values by the session.
constexpr qint64 MaxKey = 2147483647;
// A stored picture is kept small enough for the side panel and the editor.
constexpr int PictureSide = 480;
constexpr int PictureFrame = 150;
} // namespace

// presetGroup preselects a new user's group when it is not negative; an existing user shows its
// own group instead.
TUserEditForm::TUserEditForm(QWidget *parent, std::optional<qint64> userId, qint64 presetGroup)
    : QDialog(parent), m_presetGroup(presetGroup)
{
    setObjectName(QStringLiteral("UserEditForm"));
    setWindowTitle(SecurityText::UserEditTitle);
    setModal(true);

    // Each field registers with m_checker, whose error counter decides in checkFields whether the
    // form is valid.
    m_id = new ValidatedEdit(ZvEditType::Number, true, &m_checker, this);
    m_name = new ValidatedEdit(ZvEditType::TextFarsi, true, &m_checker, this);
    m_family = new ValidatedEdit(ZvEditType::TextFarsi, true, &m_checker, this);
    m_userName = new ValidatedEdit(ZvEditType::TextEnglish, true, &m_checker, this);
    m_password = new ValidatedEdit(ZvEditType::TextEnglish, true, &m_checker, this);
    m_group = new ValidatedCombo(true, &m_checker, this);
    m_id->setObjectName(QStringLiteral("UserId"));
    m_name->setObjectName(QStringLiteral("Name"));
    m_family->setObjectName(QStringLiteral("Family"));
    m_userName->setObjectName(QStringLiteral("UserName"));
    m_password->setObjectName(QStringLiteral("Password"));
    m_group->setObjectName(QStringLiteral("GroupUserId"));
    // The key is limited to the 32-bit range; ten digits are enough for its largest value,
    // 2147483647.
    m_id->setRange(0, MaxKey);
    m_id->setMaxLength(10);
    m_id->setToolTip(SecurityText::InsertKeyHint);
    m_id->setPlaceholderText(SecurityText::InsertKeyHint);
    m_family->setMaxLength(UserAdmin::FamilyLength);
    m_userName->setLayoutDirection(Qt::LeftToRight);
    SecurityUi::makePasswordField(m_password);
    // Insert on the key fills in the next free UserId of Users. The user name has no key lookup,
    // only the duplicate check on leaving.
    SecurityUi::watchField(m_id, QStringLiteral("UserId"), QStringLiteral("Users"), [this] { warnDuplicateId(); });
    SecurityUi::watchField(m_userName, {}, {}, [this] { warnDuplicateUserName(); });

    m_aLoad = makeCommand(this, "aLoad", SecurityText::LoadPicture);
    m_aClear = makeCommand(this, "aClear", SecurityText::Delete);
    m_aSave = makeCommand(this, "aSave", SecurityText::Save);
    m_aReturn = makeCommand(this, "aReturn", SecurityText::Return);
    connect(m_aLoad, &QAction::triggered, this, &TUserEditForm::loadPicture);
    connect(m_aClear, &QAction::triggered, this, &TUserEditForm::clearPicture);
    connect(m_aSave, &QAction::triggered, this, &TUserEditForm::save);
    connect(m_aReturn, &QAction::triggered, this, &QDialog::reject);

    buildLayout();
    // If the load throws, m_isNew stays true and m_record keeps its default, so the error is
    // recorded and the editor opens as a new, empty user.
    try {
        CreateUserGroupList(m_group);
        // Index -1 leaves the group unchosen until showRecord sets it.
        m_group->setCurrentIndex(-1);
        if (userId) {
            const std::optional<UserRecord> loaded = UserAdmin::load(*userId);
            if (!loaded)
                throw DatabaseError(QStringLiteral("User %1 not found").arg(*userId));
            m_record = *loaded;
            m_isNew = false;
            m_originalId = *userId;
        }
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }
    showRecord();
    m_id->setFocus();
}

void TUserEditForm::buildLayout()
{
    QLabel *title = SecurityUi::titleLabel(SecurityText::UserEditTitle, this);
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("InfoLabel"));
    m_info->setVisible(false);

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(6);
    int row = 0;
    // Each caption's buddy is its field, so the caption's mnemonic moves focus there; rows fill
    // from the top in call order.
    const auto addRow = [&](const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        form->addWidget(label, row, 0);
        form->addWidget(field, row, 1);
        ++row;
    };
    addRow(SecurityText::KeyLabel, m_id);
    addRow(SecurityText::FirstNameLabel, m_name);
    addRow(SecurityText::FamilyLabel, m_family);
    addRow(SecurityText::UserNameLabel, m_userName);
    addRow(SecurityText::PasswordLabel, m_password);
    addRow(SecurityText::UserGroupLabel, m_group);
    form->setColumnStretch(1, 1);
    form->setColumnMinimumWidth(1, 260);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Pic"));
    m_picture->setFixedSize(PictureFrame, PictureFrame);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setStyleSheet(QStringLiteral("#Pic { border: 1px solid #b9cfd6; background: white; }"));
    auto *pictureButtons = new QHBoxLayout;
    pictureButtons->addWidget(new CommandButton(m_aLoad, this));
    pictureButtons->addWidget(new CommandButton(m_aClear, this));
    auto *pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(m_picture, 0, Qt::AlignHCenter);
    pictureColumn->addLayout(pictureButtons);
    pictureColumn->addStretch(1);

    auto *body = new QHBoxLayout;
    body->addLayout(form, 1);
    body->addSpacing(12);
    body->addLayout(pictureColumn);

    auto *top = new QVBoxLayout(this);
    top->addWidget(title);
    top->addWidget(m_info);
    top->addSpacing(4);
    top->addLayout(body);
    top->addSpacing(8);
    top->addLayout(SecurityUi::commandRow(this, {m_aSave, m_aReturn}));

    // Tab order follows the rows: key, name, family, user name, password, group.
    setTabOrder(m_id, m_name);
    setTabOrder(m_name, m_family);
    setTabOrder(m_family, m_userName);
    setTabOrder(m_userName, m_password);
    setTabOrder(m_password, m_group);
}

void TUserEditForm::showRecord()
{
    // Marks left by an earlier check are removed before the fields are refilled.
    clearMarks();
    m_password->clear();
    // An existing user's password field stays empty: it keeps the stored password unless typed.
    m_password->setRequired(m_isNew);
    m_password->setPlaceholderText(m_isNew ? QString() : SecurityText::KeepPasswordHint);
    if (m_isNew) {
        for (QLineEdit *e : {m_id, m_name, m_family, m_userName})
            e->clear();
        // For example, presetGroup 3 preselects group 3, while -1 leaves the combo empty.
        m_group->setValue(m_presetGroup >= 0 ? QVariant(m_presetGroup) : QVariant());
        showPicture(QImage());
        return;
    }
    m_id->setText(QString::number(m_record.UserId));
    m_name->setText(m_record.Name);
    m_family->setText(m_record.Family);
    m_userName->setText(m_record.UserName);
    m_group->setValue(m_record.GroupUserId);
    // The picture is read by m_originalId, the stored key, not by whatever key is typed.
    showPicture(Pictures::LoadPic(QStringLiteral("Users"), QStringLiteral("Pic"), m_originalId, QStringLiteral("UserId")));
}

void TUserEditForm::clearMarks()
{
    for (ValidatedEdit *e : {m_id, m_name, m_family, m_userName, m_password})
        e->clearMark();
}

void TUserEditForm::showPicture(const QImage &image)
{
    m_image = image;
    // A null image shows the built-in placeholder, but m_image itself stays null.
    const QImage shown = image.isNull() ? Pictures::builtIn(QStringLiteral("NOImage")) : image;
    // The image is scaled to 146 by 146, four pixels under the 150-pixel frame, keeping its aspect
    // ratio so the border stays visible.
    m_picture->setPixmap(QPixmap::fromImage(shown).scaled(QSize(PictureFrame - 4, PictureFrame - 4), Qt::KeepAspectRatio,
                                                          Qt::SmoothTransformation));
}

void TUserEditForm::info(const QString &text, bool failure)
{
    InformationLabel::showFor(m_info, text, 3000, failure ? InformationLabel::Red : InformationLabel::Green);
}

bool TUserEditForm::warnDuplicateId()
{
    const QString text = m_id->text().trimmed();
    if (text.isEmpty())
        return false;
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    // There is no warning for a text that is not a number, or for a key no other user holds. An
    // existing user's own key is excluded through m_originalId.
    if (!ok || !UserAdmin::userIdTaken(id, m_isNew ? std::nullopt : std::optional<qint64>(m_originalId)))
        return false;
    // Remembering the warned key lets save() skip a second message for the same key.
    m_warnedId = text;
    TLib::Message(SecurityText::DuplicateUserId, ZvMsgType::Error, ZvMsgButton::Ok);
    m_id->setFocus();
    return true;
}

bool TUserEditForm::warnDuplicateUserName()
{
    const QString name = m_userName->text();
    if (name.isEmpty() || !UserAdmin::userNameTaken(name, m_isNew ? std::nullopt : std::optional<qint64>(m_originalId)))
        return false;
    TLib::Message(SecurityText::DuplicateUserName, ZvMsgType::Error, ZvMsgButton::Ok);
    m_userName->setFocus();
    return true;
}

void TUserEditForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The permission gates have set the commands by now; the picture commands wait for a stored user.
    m_pictureCommandsAllowed[0] = m_aLoad->isEnabled();
    m_pictureCommandsAllowed[1] = m_aClear->isEnabled();
    if (m_isNew) {
        m_aLoad->setEnabled(false);
        m_aClear->setEnabled(false);
    }
}

// Turns the editor into the just-saved user. It reloads the row and refills the fields, which
// empties the password and makes it optional. It then restores the picture commands to what the
// gates allowed. If the reload finds nothing, m_record keeps its previous contents.
void TUserEditForm::becomeExisting(qint64 userId)
{
    m_isNew = false;
    m_originalId = userId;
    if (const std::optional<UserRecord> stored = UserAdmin::load(userId))
        m_record = *stored;
    showRecord();
    m_aLoad->setEnabled(m_pictureCommandsAllowed[0]);
    m_aClear->setEnabled(m_pictureCommandsAllowed[1]);
}

bool TUserEditForm::checkFields()
{
    // Every field is checked without stopping at the first failure, so all invalid fields are
    // marked at once.
    m_id->check();
    m_name->check();
    m_family->check();
    m_userName->check();
    m_password->check();
    m_group->check();
    return m_checker.errorCounter() == 0;
}

void TUserEditForm::save()
{
    bool valid = false;
    try {
        valid = checkFields();
        // The key warning, unless it was just given for this very key on leaving the field.
        if (m_id->text().trimmed() != m_warnedId)
            warnDuplicateId();
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
        return;
    }
    // An invalid form shows a hint, moves focus to the first invalid field and saves nothing.
    if (!valid) {
        info(SecurityText::FixRedFields);
        m_checker.focusFirstInvalid();
        return;
    }

    // Starting from m_record keeps whatever else the stored row holds beyond the fields shown.
    UserRecord row = m_record;
    row.UserId = m_id->text().trimmed().toLongLong();
    row.Name = m_name->text();
    row.Family = m_family->text();
    row.UserName = m_userName->text();
    row.GroupUserId = m_group->value().toLongLong();
    try {
        // The typed password travels apart from the row; it is empty when nothing was typed.
        UserAdmin::save(row, m_originalId, m_isNew, m_password->text());
    } catch (const SecurityRefusal &refusal) {
        // Nothing was stored; what was typed stays for correcting.
        TLib::Message(refusal.text(), ZvMsgType::Error, ZvMsgButton::Ok);
        if (refusal.text() == SecurityText::DuplicateUserName)
            m_userName->setFocus();
        return;
    } catch (const std::exception &e) {
        // The unsaved changes are discarded: the editor shows the stored row (or an empty new one).
        showRecord();
        SecurityUi::recordError(this, m_info, e, SecurityText::UserSaveSubject);
        return;
    }
    // An edited user closes the dialog at once; only a new user is offered the picture step.
    if (!m_isNew) {
        accept();
        return;
    }
    // The new key is handed over before the question, so it is set whichever answer is given.
    HandOver::NewId = row.UserId;
    // Yes keeps the dialog open as the stored user so a picture can be loaded; No closes it
    // accepted.
    if (TLib::Message(SecurityText::AskPicture, ZvMsgType::Information, ZvMsgButton::YesNo)) {
        becomeExisting(row.UserId);
        return;
    }
    accept();
}

void TUserEditForm::loadPicture()
{
    // Pictures are stored against a saved user's key, so a new user gets a hint instead.
    if (m_isNew) {
        info(SecurityText::SaveUserFirst);
        return;
    }
    const QString path = UiServices::instance().openFileName(SecurityText::LoadPicture,
                                                            SecurityUi::fileFilter(SecurityText::PictureFilter));
    if (path.isEmpty())
        return;
    QImage image(path);
    // Larger images are shrunk to fit within 480 by 480 with the aspect ratio kept, e.g. 1920 by
    // 1080 becomes 480 by 270. Smaller images are stored as they are.
    if (!image.isNull() && (image.width() > PictureSide || image.height() > PictureSide))
        image = image.scaled(PictureSide, PictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // An unreadable file or a failed save clears the shown picture and reports the failure.
    if (!image.isNull()
        && Pictures::SavePic(image, QStringLiteral("Users"), QStringLiteral("Pic"), QStringLiteral("UserId"), m_originalId, true)) {
        showPicture(image);
        info(SecurityText::PictureSaved, false);
    } else {
        showPicture(QImage());
        info(SecurityText::PictureNotSaved);
    }
}

void TUserEditForm::clearPicture()
{
    if (m_isNew) {
        info(SecurityText::SaveUserFirst);
        return;
    }
    // The picture is cleared on screen before the store is written, so after a failed write the
    // editor still shows no picture, with a hint.
    showPicture(QImage());
    if (!Pictures::SavePic(QImage(), QStringLiteral("Users"), QStringLiteral("Pic"), QStringLiteral("UserId"), m_originalId, true))
        info(SecurityText::PictureNotSaved);
}
