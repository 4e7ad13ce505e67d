#pragma once
#include "core/security/useradmin.h"
#include "ui/widgets/validatededit.h"

#include <QDialog>
#include <QImage>

#include <optional>

class QAction;
class QLabel;

// The user editor ("مشخصات کاربر"), a dialog: key, first and family name, user name, password,
// group and picture. A new user starts empty in the preset group (none for -1); an existing user
// is loaded by key, with an empty password field that keeps the stored password unless something
// is typed. Leaving the key or the user name with a value another user has warns (not a failure);
// saving refuses a user name another user has. After a new user is stored its key is left in
// HandOver::NewId, and the editor offers to stay open for the picture.
class TUserEditForm : public QDialog {
    Q_OBJECT
public:
    TUserEditForm(QWidget *parent, std::optional<qint64> userId, qint64 presetGroup);

    bool isNew() const { return m_isNew; }
    int errorCounter() const { return m_checker.errorCounter(); }

    ValidatedEdit *idEdit() const { return m_id; }
    ValidatedEdit *nameEdit() const { return m_name; }
    ValidatedEdit *familyEdit() const { return m_family; }
    ValidatedEdit *userNameEdit() const { return m_userName; }
    ValidatedEdit *passwordEdit() const { return m_password; }
    ValidatedCombo *groupBox() const { return m_group; }
    QLabel *pictureLabel() const { return m_picture; }
    QLabel *infoLabel() const { return m_info; }
    const QImage &picture() const { return m_image; }

    QAction *loadAction() const { return m_aLoad; }
    QAction *clearAction() const { return m_aClear; }
    QAction *saveAction() const { return m_aSave; }
    QAction *returnAction() const { return m_aReturn; }

    // The warnings given on leaving the key and the user name; true when one was shown.
    bool warnDuplicateId();
    bool warnDuplicateUserName();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void showRecord();
    void clearMarks();
    bool checkFields();
    void save();
    void loadPicture();
    void clearPicture();
    void showPicture(const QImage &image);
    void becomeExisting(qint64 userId);
    void info(const QString &text, bool failure = true);

    FieldChecker m_checker;
    UserRecord m_record;
    bool m_isNew = true;
    qint64 m_originalId = 0;
    qint64 m_presetGroup = -1;
    QString m_warnedId;
    bool m_pictureCommandsAllowed[2] = {true, true};
    bool m_shownOnce = false;
    QImage m_image;

    ValidatedEdit *m_id;
    ValidatedEdit *m_name;
    ValidatedEdit *m_family;
    ValidatedEdit *m_userName;
    ValidatedEdit *m_password;
    ValidatedCombo *m_group;
    QLabel *m_picture;
    QLabel *m_info;
    QAction *m_aLoad;
    QAction *m_aClear;
    QAction *m_aSave;
    QAction *m_aReturn;
};
