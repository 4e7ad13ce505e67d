#pragma once
#include "core/store/validation.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <functional>
#include <limits>
#include <memory>

// Counts a screen's invalid fields; the validated fields report their marks to it and register
// themselves, so that a refused save can take the user to the first field in error.
//
//   if (!checkFields()) {                       // runs check() on every field
//       m_checker.refuseSave(KalaText::InvalidInput);
//       return;
//   }
class FieldChecker {
public:
    int errorCounter() const { return m_counter.count(); }
    ErrorCounter &counter() { return m_counter; }

    // Called by the validated fields when they are made.
    void addField(QWidget *field);
    // The first field marked invalid, in the tab order of its window; nullptr when none is.
    QWidget *firstInvalidField() const;
    // Puts the focus on the first invalid field and shows beside it why it is invalid; false when
    // no field is marked invalid.
    bool focusFirstInvalid();
    // A save refused for invalid fields: shows the message (information, OK), then takes the user to
    // the first invalid field with its reason.
    void refuseSave(const QString &message);

private:
    ErrorCounter m_counter;
    QList<QPointer<QWidget>> m_fields;
};

// A line edit with an edit kind: leaving it runs the kind's check and marks the frame green or red
// (the reason of a red mark shows in the field's tooltip and as a sign inside it). The focus frame
// shows on a marked field too.
//
// Keys: number, price, code, date and time fields take Persian and Arabic-Indic digits as typed and
// hold them as Latin digits; characters such a field does not take are not typed in (digits only; a
// space in a price adds "000"); a pasted text with other characters stays as it is and is marked
// invalid. Enter moves to the next field in tab order, unless the screen gave Enter a meaning of its
// own (connected returnPressed) or turned it off with setEnterMovesFocus(false).
class ValidatedEdit : public QLineEdit {
    Q_OBJECT
public:
    ValidatedEdit(ZvEditType kind, bool required, FieldChecker *checker, QWidget *parent = nullptr);

    ZvEditType kind() const { return m_kind; }
    bool required() const { return m_required; }
    void setRequired(bool r) { m_required = r; }
    // Price fields take 0 to 999,999,999,999,999 unless given another range.
    void setRange(qint64 min, qint64 max) { m_min = min; m_max = max; }
    qint64 minimum() const { return m_min; }
    qint64 maximum() const { return m_max; }
    // Keeps "-" in a Number field (fields not bound to a table column).
    void setAllowMinus(bool allow) { m_allowMinus = allow; }
    // Digits typed or pasted become Latin digits (on by default for every kind but AllText and
    // TextFarsi; turn it on for a code kept as free text).
    void setLatinDigits(bool on);
    bool latinDigits() const { return m_latinDigits; }
    void setEnterMovesFocus(bool on) { m_enterMovesFocus = on; }
    // A further rule the text must meet once its kind's check passes (an identifier's form, a
    // range): it gives the reason the text is refused, empty when the text meets it.
    void setRule(std::function<QString(const QString &text)> rule) { m_rule = std::move(rule); }
    FieldMark mark() const { return m_mark; }
    // Why the field is marked invalid (empty otherwise).
    QString reason() const { return m_reason; }
    // Runs the check (as on leaving the field); returns whether the field is valid now.
    bool check();
    // Clears the mark (and its share of the count) without checking, e.g. when a field is disabled.
    void clearMark();
    // A Price field's value (digits of the text), 0 when empty.
    qint64 priceValue() const;
    void setPriceValue(qint64 value);

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void applyFilter();
    void paintMark();

    ZvEditType m_kind;
    bool m_required;
    FieldChecker *m_checker;
    FieldMark m_mark = FieldMark::None;
    QString m_reason;
    QAction *m_reasonSign = nullptr;
    qint64 m_min = std::numeric_limits<qint64>::min();
    qint64 m_max = std::numeric_limits<qint64>::max();
    bool m_allowMinus = false;
    bool m_latinDigits = false;
    bool m_enterMovesFocus = true;
    bool m_filtering = false;
    std::function<QString(const QString &)> m_rule;
};

// A drop-down list whose entries carry a value (item data); required lists are invalid while the
// selected entry's value is empty. Enter (with the list closed) moves to the next field.
class ValidatedCombo : public QComboBox {
    Q_OBJECT
public:
    ValidatedCombo(bool required, FieldChecker *checker, QWidget *parent = nullptr);
    FieldMark mark() const { return m_mark; }
    QString reason() const { return m_reason; }
    bool check();
    QVariant value() const { return currentData(); }
    // Selects the entry with that value (none when absent).
    void setValue(const QVariant &value);
    void setEnterMovesFocus(bool on) { m_enterMovesFocus = on; }

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void paintMark();
    bool m_required;
    FieldChecker *m_checker;
    FieldMark m_mark = FieldMark::None;
    QString m_reason;
    bool m_enterMovesFocus = true;
};

// Shared by the edit widgets: whether a key press is a plain Enter or Return, and the key event of
// a Persian or Arabic-Indic digit as its Latin digit (nullptr for any other event).
namespace EditKeys {
bool isPlainEnter(const QKeyEvent *e);
std::unique_ptr<QKeyEvent> withLatinDigit(const QKeyEvent *e);
// Shows the text in a bubble beside the widget (right-to-left: under its left end).
void showReason(QWidget *field, const QString &reason);
} // namespace EditKeys
