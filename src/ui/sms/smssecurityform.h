#pragma once
#include <QDialog>
#include <QPair>
#include <optional>

class QAction;
class QComboBox;

// The line permission editor ("دسترسی کاربران به خطوط"): a user, a line and what the user may do
// on it (send directly, or only request). "ذخیره" stores the row and closes.
class TSMSSecurityForm : public QDialog {
    Q_OBJECT
public:
    // Edits the row of (user, line), or a new row when empty.
    explicit TSMSSecurityForm(std::optional<QPair<int, qint64>> row, QWidget *parent = nullptr);

    QComboBox *userBox() const { return m_user; }
    QComboBox *lineBox() const { return m_line; }
    QComboBox *permitBox() const { return m_permit; }
    QAction *saveAction() const { return m_aSave; }

private:
    void save();

    std::optional<QPair<int, qint64>> m_row;
    QComboBox *m_user;
    QComboBox *m_line;
    QComboBox *m_permit;
    QAction *m_aSave;
};
