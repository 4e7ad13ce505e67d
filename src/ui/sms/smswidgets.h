#pragma once
#include <QSet>
#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>
#include <optional>

class QAction;
class QLabel;

// Enables and disables a screen's commands for the screen's own flow (a state chosen, a check
// passed) without undoing the permission gates: a command the user's group is denied stays
// disabled whatever the flow says.
class CommandGate {
public:
    explicit CommandGate(const QString &formName);
    void setEnabled(QAction *command, bool on) const;

private:
    QSet<QString> m_denied;
};

// A check's outcome in a status text: green for success, red for failure.
void showOutcome(QLabel *label, const QString &text, bool ok);

// Draws a green or a red dot before the text of a state column (active / inactive), as the lists
// of lines and templates show their state. The row is active when the column `flagField` of the
// row (a DataGrid field) holds a true value.
class StateDotDelegate : public QStyledItemDelegate {
public:
    StateDotDelegate(class DataGrid *grid, QString flagField);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    class DataGrid *m_grid;
    QString m_flagField;
};

// Reports a failed database action of a screen: the error goes to the error log and the user sees
// the Persian explanation for it.
void reportDatabaseError(QWidget *screen, const std::exception &error, const QString &primaryText);

// The internet state (green "اتصال به اینترنت" or red "عدم اتصال به اینترنت") and a line's credit
// ("موجودی: ... ریال"), with the refresh command's button, as the line chooser and the single send
// show them.
class SmsLineState : public QWidget {
public:
    SmsLineState(QAction *refresh, QWidget *parent);
    QLabel *internetLabel() const { return m_internet; }
    QLabel *creditLabel() const { return m_credit; }
    // The internet state; when connected, also the credit of the line (none: the credit stays).
    void refresh(std::optional<qint64> line);
    // The credit of the line.
    void showCredit(qint64 line);

private:
    QLabel *m_internet;
    QLabel *m_credit;
};
