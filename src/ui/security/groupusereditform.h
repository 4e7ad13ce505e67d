#pragma once
#include "core/security/useradmin.h"
#include "ui/widgets/validatededit.h"

#include <QDialog>

#include <optional>

class QAction;

// The group editor ("گروه كاربري"), a dialog: key, name and duties of a new group or of an existing
// one. Leaving the key with a value another group has warns (not a failure). A new group's key is
// left in HandOver::NewId.
class TGroupUserEditForm : public QDialog {
    Q_OBJECT
public:
    TGroupUserEditForm(QWidget *parent, std::optional<qint64> groupId);

    bool isNew() const { return m_isNew; }
    int errorCounter() const { return m_checker.errorCounter(); }
    ValidatedEdit *idEdit() const { return m_id; }
    ValidatedEdit *nameEdit() const { return m_name; }
    ValidatedEdit *commentEdit() const { return m_comment; }
    QAction *saveAction() const { return m_aSave; }
    QAction *returnAction() const { return m_aReturn; }

    // The warning given on leaving the key; true when it was shown.
    bool warnDuplicateId();

private:
    void showRecord();
    void save();

    FieldChecker m_checker;
    GroupRecord m_record;
    bool m_isNew = true;
    qint64 m_originalId = 0;

    ValidatedEdit *m_id;
    ValidatedEdit *m_name;
    ValidatedEdit *m_comment;
    QAction *m_aSave;
    QAction *m_aReturn;
};
