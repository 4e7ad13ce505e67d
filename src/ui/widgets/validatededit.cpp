/*
 * Implements the validated line edit and drop-down list, their shared key helpers and the checker
 * that tracks them. Each field registers with its FieldChecker when it is made. When checked (on
 * leaving the field or on demand), it reports its validity through the checker's counter and
 * repaints its frame from the resulting mark. A refused save then walks the window's focus chain
 * to reach the first field marked invalid. Typed keys are filtered first, and every textChanged
 * then passes the text through the digit or price filter while keeping the caret.
 */
#include "validatededit.h"

#include "core/store/lib.h"
#include "core/store/money.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QMetaMethod>
#include <QStyle>
#include <QToolTip>

namespace {

// The frame of a marked field; with the focus it is drawn thicker on a tinted ground, so that the
// field with the focus stands out whatever its mark.
QString frameStyle(const char *type, FieldMark mark)
{
    QString colour;
    QString tint;
    switch (mark) {
    case FieldMark::Valid:
        colour = QStringLiteral("#1e9e3a");
        tint = QStringLiteral("#eefaf1");
        break;
    case FieldMark::Invalid:
        colour = QStringLiteral("#e0201b");
        tint = QStringLiteral("#fdeeee");
        break;
    // An empty style sheet removes the frame set by an earlier mark.
    case FieldMark::None: return {};
    }
    // With the focus the border grows from 1px to 2px while the padding shrinks from 2px to 1px,
    // so border plus padding stays 3px and the text does not shift when the focus arrives.
    return QStringLiteral("%1 { border: 1px solid %2; border-radius: 2px; padding: 2px; }"
                          " %1:focus { border: 2px solid %2; padding: 1px; background: %3; }")
        .arg(QLatin1String(type), colour, tint);
}

bool isField(const QWidget *w)
{
    return qobject_cast<const ValidatedEdit *>(w) || qobject_cast<const ValidatedCombo *>(w);
}

FieldMark markOf(const QWidget *w)
{
    if (const auto *e = qobject_cast<const ValidatedEdit *>(w))
        return e->mark();
    if (const auto *c = qobject_cast<const ValidatedCombo *>(w))
        return c->mark();
    return FieldMark::None;
}

QString reasonOf(const QWidget *w)
{
    if (const auto *e = qobject_cast<const ValidatedEdit *>(w))
        return e->reason();
    if (const auto *c = qobject_cast<const ValidatedCombo *>(w))
        return c->reason();
    return {};
}

} // namespace

// ------------------------------------------------------------------------------------------------

namespace EditKeys {

bool isPlainEnter(const QKeyEvent *e)
{
    // Plain means no modifier other than the keypad one, so keypad Enter counts and Shift+Enter
    // does not.
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier);
}

std::unique_ptr<QKeyEvent> withLatinDigit(const QKeyEvent *e)
{
    const QString t = e->text();
    // Only single-character presses are rebuilt. The key code comes from the Latin digit: a digit
    // whose Latin form is 5 gets Qt::Key_0 + 5, which is Qt::Key_5.
    if (t.size() != 1)
        return nullptr;
    const QChar latin = Validation::latinDigit(t.at(0));
    // Latin digits, and any character that latinDigit leaves unchanged, need no new event.
    if (latin == t.at(0))
        return nullptr;
    return std::make_unique<QKeyEvent>(e->type(), Qt::Key_0 + (latin.unicode() - u'0'), e->modifiers(),
                                       QString(latin), e->isAutoRepeat(), e->count());
}

void showReason(QWidget *field, const QString &reason)
{
    if (!field || reason.isEmpty())
        return;
    // The bubble is anchored at the field's bottom edge, at the left end for right-to-left fields
    // and at the middle otherwise. It stays up to 6000 ms.
    const QPoint at = field->mapToGlobal(QPoint(field->isRightToLeft() ? 0 : field->width() / 2, field->height()));
    QToolTip::showText(at, reason, field, QRect(), 6000);
}

} // namespace EditKeys

// ------------------------------------------------------------------------------------------------

void FieldChecker::addField(QWidget *field) { m_fields.append(field); }

QWidget *FieldChecker::firstInvalidField() const
{
    QList<QWidget *> invalid;
    // Fields destroyed since they registered are skipped through their QPointer.
    for (const QPointer<QWidget> &f : m_fields)
        if (f && markOf(f) == FieldMark::Invalid)
            invalid.append(f);
    if (invalid.isEmpty())
        return nullptr;
    // The tab order of the window the fields stand in.
    QWidget *start = invalid.first()->window();
    // Goes once around the focus chain starting at the window and returns the first invalid field
    // it meets. If none of them is in the chain, the first registered invalid field is used.
    QWidget *w = start;
    do {
        if (invalid.contains(w))
            return w;
        w = w->nextInFocusChain();
    } while (w && w != start);
    return invalid.first();
}

bool FieldChecker::focusFirstInvalid()
{
    QWidget *field = firstInvalidField();
    if (!field)
        return false;
    field->setFocus(Qt::OtherFocusReason);
    EditKeys::showReason(field, reasonOf(field));
    return true;
}

void FieldChecker::refuseSave(const QString &message)
{
    TLib::Message(message, ZvMsgType::Information, ZvMsgButton::Ok);
    focusFirstInvalid();
}

// ------------------------------------------------------------------------------------------------

ValidatedEdit::ValidatedEdit(ZvEditType kind, bool required, FieldChecker *checker, QWidget *parent)
    : QLineEdit(parent), m_kind(kind), m_required(required), m_checker(checker),
      m_latinDigits(Validation::usesLatinDigits(kind))
{
    if (kind == ZvEditType::Number || kind == ZvEditType::Price || kind == ZvEditType::Tel
        || kind == ZvEditType::Mobile || kind == ZvEditType::Codemeli) {
        setLayoutDirection(Qt::LeftToRight);
        setAlignment(Qt::AlignLeft);
    }
    if (kind == ZvEditType::TextEnglish || kind == ZvEditType::email)
        setLayoutDirection(Qt::LeftToRight);
    // Price fields start with the range 0..Money::MaxAmount; setRange replaces it.
    if (kind == ZvEditType::Price) {
        m_min = 0;
        m_max = Money::MaxAmount;
    }
    if (m_checker)
        m_checker->addField(this);
    // Every text change, whether typed, pasted or set in code, goes through the filter.
    connect(this, &QLineEdit::textChanged, this, [this] { applyFilter(); });
}

void ValidatedEdit::setLatinDigits(bool on)
{
    m_latinDigits = on;
    applyFilter();
}

void ValidatedEdit::applyFilter()
{
    // setText below emits textChanged again. The flag stops that nested call from filtering a
    // second time.
    if (m_filtering)
        return;
    Validation::Filtered f{text(), cursorPosition()};
    if (m_kind == ZvEditType::Price)
        f = Validation::priceFilter(f.text, f.caret);
    else if (m_latinDigits)
        f = Validation::numberFilter(f.text, f.caret, m_allowMinus);
    // When the filter changes nothing, the text is left alone, so no further textChanged is
    // emitted and the caret stays put.
    if (f.text == text())
        return;
    m_filtering = true;
    setText(f.text);
    setCursorPosition(f.caret);
    m_filtering = false;
}

void ValidatedEdit::keyPressEvent(QKeyEvent *e)
{
    if (EditKeys::isPlainEnter(e)) {
        // The screen's own meaning of Enter, then (when it has none) on to the next field.
        const bool ownMeaning = isSignalConnected(QMetaMethod::fromSignal(&QLineEdit::returnPressed))
                                || (completer() && completer()->popup() && completer()->popup()->isVisible());
        QLineEdit::keyPressEvent(e);
        // hasFocus covers editingFinished handlers that already moved the focus; Enter then does
        // not move it a second time.
        if (m_enterMovesFocus && !ownMeaning && hasFocus()) {
            focusNextPrevChild(true);
            e->accept();
        }
        return;
    }
    const QString typed = e->text();
    const bool printable = typed.size() == 1 && typed.at(0).isPrint()
                           && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable && !isReadOnly()) {
        // A refused printable character is accepted and dropped, so it is neither typed in nor
        // passed on to the parent.
        if (!Validation::acceptsTyped(m_kind, typed.at(0), m_allowMinus)) {
            e->accept(); // not typed in, as the number filters always did
            return;
        }
        if (m_latinDigits) {
            if (const auto latin = EditKeys::withLatinDigit(e)) {
                QLineEdit::keyPressEvent(latin.get());
                // The rewritten event carries the Latin digit, and its acceptance is copied back
                // so the parent sees the same outcome.
                e->setAccepted(latin->isAccepted());
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(e);
}

bool ValidatedEdit::check()
{
    // For kinds that isValid does not judge, the mark stays as it is, and the result is whether
    // that mark is not Invalid.
    std::optional<bool> ok = Validation::isValid(m_kind, text(), m_required, m_min, m_max);
    if (!ok)
        return m_mark != FieldMark::Invalid; // this kind keeps its mark
    QString ruleReason;
    if (*ok && m_rule) {
        ruleReason = m_rule(text());
        ok = ruleReason.isEmpty();
    }
    // With a checker, the counter receives the old mark and the new result and returns the new
    // mark, keeping its count in step. Without one, the mark follows ok directly.
    m_mark = m_checker ? m_checker->counter().mark(m_mark, *ok) : (*ok ? FieldMark::Valid : FieldMark::Invalid);
    // The rule runs only after the kind's check passed, and its reason takes precedence over the
    // kind's own reason.
    m_reason = *ok                    ? QString()
               : !ruleReason.isEmpty() ? ruleReason
                                       : Validation::invalidReason(m_kind, text(), m_required, m_min, m_max);
    paintMark();
    return *ok;
}

void ValidatedEdit::clearMark()
{
    // An invalid mark is first reported to the counter as valid, so its share of the error count
    // is removed.
    if (m_mark == FieldMark::Invalid && m_checker)
        m_checker->counter().mark(m_mark, true);
    m_mark = FieldMark::None;
    m_reason.clear();
    paintMark();
}

// An empty text gives 0, because toLongLong returns 0 when it cannot convert.
qint64 ValidatedEdit::priceValue() const { return Validation::PriceToString(text()).toLongLong(); }

void ValidatedEdit::setPriceValue(qint64 value) { setText(Validation::formatPrice(value)); }

void ValidatedEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // An exception from the check or the rule is recorded instead of leaving the focus event
    // handler.
    try {
        check();
    } catch (const std::exception &ex) {
        TLib::ErrorRecorder(ex);
    }
}

void ValidatedEdit::paintMark()
{
    setStyleSheet(frameStyle("QLineEdit", m_mark));
    setToolTip(m_reason);
    // The warning sign is made on the first invalid mark and afterwards only shown or hidden.
    // Clicking it shows the reason bubble again.
    if (m_mark == FieldMark::Invalid && !m_reasonSign) {
        m_reasonSign = addAction(style()->standardIcon(QStyle::SP_MessageBoxWarning), QLineEdit::TrailingPosition);
        m_reasonSign->setObjectName(QStringLiteral("reasonSign"));
        connect(m_reasonSign, &QAction::triggered, this, [this] { EditKeys::showReason(this, m_reason); });
    }
    if (m_reasonSign) {
        m_reasonSign->setToolTip(m_reason);
        m_reasonSign->setVisible(m_mark == FieldMark::Invalid);
    }
}

// ------------------------------------------------------------------------------------------------

ValidatedCombo::ValidatedCombo(bool required, FieldChecker *checker, QWidget *parent)
    : QComboBox(parent), m_required(required), m_checker(checker)
{
    if (m_checker)
        m_checker->addField(this);
}

bool ValidatedCombo::check()
{
    // A required list needs a current entry with non-empty item data. An entry whose data is empty
    // counts as invalid, just like no selection at index -1.
    const bool ok = !m_required || (currentIndex() >= 0 && !currentData().toString().isEmpty());
    m_mark = m_checker ? m_checker->counter().mark(m_mark, ok) : (ok ? FieldMark::Valid : FieldMark::Invalid);
    m_reason = ok ? QString() : Validation::comboReason();
    paintMark();
    return ok;
}

void ValidatedCombo::setValue(const QVariant &value)
{
    // A null value selects nothing (index -1). findData also gives -1 when the value is absent.
    setCurrentIndex(value.isNull() ? -1 : findData(value));
}

void ValidatedCombo::focusOutEvent(QFocusEvent *e)
{
    QComboBox::focusOutEvent(e);
    check();
}

void ValidatedCombo::keyPressEvent(QKeyEvent *e)
{
    // The event is accepted even when the focus did not move, so this Enter never reaches a parent
    // such as a dialog.
    if (EditKeys::isPlainEnter(e) && m_enterMovesFocus) {
        QComboBox::keyPressEvent(e);
        // If a handler reacting to the base key press already moved the focus, it is not moved
        // again.
        if (hasFocus())
            focusNextPrevChild(true);
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void ValidatedCombo::paintMark()
{
    setStyleSheet(frameStyle("QComboBox", m_mark));
    setToolTip(m_reason);
}
