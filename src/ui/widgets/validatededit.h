#pragma once
#include "core/store/validation.h"

#include <QComboBox>
#include <QLineEdit>
#include <limits>

// Counts a screen's invalid fields; the validated fields report their marks to it.
class FieldChecker {
public:
    int errorCounter() const { return m_counter.count(); }
    ErrorCounter &counter() { return m_counter; }

private:
    ErrorCounter m_counter;
};

// A line edit with an edit kind: leaving it runs the kind's check and marks the frame green or red;
// Number and Price fields filter what is typed (digits only; a space in a price adds "000").
class ValidatedEdit : public QLineEdit {
    Q_OBJECT
public:
    ValidatedEdit(ZvEditType kind, bool required, FieldChecker *checker, QWidget *parent = nullptr);

    ZvEditType kind() const { return m_kind; }
    bool required() const { return m_required; }
    void setRequired(bool r) { m_required = r; }
    void setRange(qint64 min, qint64 max) { m_min = min; m_max = max; }
    // Keeps "-" in a Number field (fields not bound to a table column).
    void setAllowMinus(bool allow) { m_allowMinus = allow; }
    FieldMark mark() const { return m_mark; }
    // Runs the check (as on leaving the field); returns whether the field is valid now.
    bool check();
    // Clears the mark (and its share of the count) without checking, e.g. when a field is disabled.
    void clearMark();
    // A Price field's value (digits of the text), 0 when empty.
    qint64 priceValue() const;
    void setPriceValue(qint64 value);

protected:
    void focusOutEvent(QFocusEvent *e) override;

private:
    void applyFilter();
    void paintMark();

    ZvEditType m_kind;
    bool m_required;
    FieldChecker *m_checker;
    FieldMark m_mark = FieldMark::None;
    qint64 m_min = std::numeric_limits<qint64>::min();
    qint64 m_max = std::numeric_limits<qint64>::max();
    bool m_allowMinus = false;
    bool m_filtering = false;
};

// A drop-down list whose entries carry a value (item data); required lists are invalid while the
// selected entry's value is empty.
class ValidatedCombo : public QComboBox {
    Q_OBJECT
public:
    ValidatedCombo(bool required, FieldChecker *checker, QWidget *parent = nullptr);
    FieldMark mark() const { return m_mark; }
    bool check();
    QVariant value() const { return currentData(); }
    // Selects the entry with that value (none when absent).
    void setValue(const QVariant &value);

protected:
    void focusOutEvent(QFocusEvent *e) override;

private:
    void paintMark();
    bool m_required;
    FieldChecker *m_checker;
    FieldMark m_mark = FieldMark::None;
};
