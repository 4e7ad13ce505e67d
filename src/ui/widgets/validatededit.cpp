#include "validatededit.h"

#include "core/store/lib.h"

namespace {
QString frameStyle(const char *type, FieldMark mark)
{
    switch (mark) {
    case FieldMark::Valid: return QStringLiteral("%1 { border: 1px solid #1e9e3a; }").arg(QLatin1String(type));
    case FieldMark::Invalid: return QStringLiteral("%1 { border: 1px solid #e0201b; }").arg(QLatin1String(type));
    case FieldMark::None: break;
    }
    return {};
}
} // namespace

ValidatedEdit::ValidatedEdit(ZvEditType kind, bool required, FieldChecker *checker, QWidget *parent)
    : QLineEdit(parent), m_kind(kind), m_required(required), m_checker(checker)
{
    if (kind == ZvEditType::Number || kind == ZvEditType::Price || kind == ZvEditType::Tel
        || kind == ZvEditType::Mobile || kind == ZvEditType::Codemeli) {
        setLayoutDirection(Qt::LeftToRight);
        setAlignment(Qt::AlignLeft);
    }
    if (kind == ZvEditType::TextEnglish || kind == ZvEditType::email)
        setLayoutDirection(Qt::LeftToRight);
    connect(this, &QLineEdit::textChanged, this, [this] { applyFilter(); });
}

void ValidatedEdit::applyFilter()
{
    if (m_filtering)
        return;
    const bool numeric = m_kind == ZvEditType::Number || m_kind == ZvEditType::Tel || m_kind == ZvEditType::Mobile;
    if (!numeric && m_kind != ZvEditType::Price)
        return;
    const Validation::Filtered f = m_kind == ZvEditType::Price
                                       ? Validation::priceFilter(text(), cursorPosition())
                                       : Validation::numberFilter(text(), cursorPosition(), m_allowMinus);
    if (f.text == text())
        return;
    m_filtering = true;
    setText(f.text);
    setCursorPosition(f.caret);
    m_filtering = false;
}

bool ValidatedEdit::check()
{
    const std::optional<bool> ok = Validation::isValid(m_kind, text(), m_required, m_min, m_max);
    if (!ok)
        return m_mark != FieldMark::Invalid; // this kind keeps its mark
    m_mark = m_checker ? m_checker->counter().mark(m_mark, *ok) : (*ok ? FieldMark::Valid : FieldMark::Invalid);
    paintMark();
    return *ok;
}

void ValidatedEdit::clearMark()
{
    if (m_mark == FieldMark::Invalid && m_checker)
        m_checker->counter().mark(m_mark, true);
    m_mark = FieldMark::None;
    paintMark();
}

qint64 ValidatedEdit::priceValue() const { return Validation::PriceToString(text()).toLongLong(); }

void ValidatedEdit::setPriceValue(qint64 value) { setText(Validation::formatPrice(value)); }

void ValidatedEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    try {
        check();
    } catch (const std::exception &ex) {
        TLib::ErrorRecorder(ex);
    }
}

void ValidatedEdit::paintMark() { setStyleSheet(frameStyle("QLineEdit", m_mark)); }

ValidatedCombo::ValidatedCombo(bool required, FieldChecker *checker, QWidget *parent)
    : QComboBox(parent), m_required(required), m_checker(checker)
{
}

bool ValidatedCombo::check()
{
    const bool ok = !m_required || (currentIndex() >= 0 && !currentData().toString().isEmpty());
    m_mark = m_checker ? m_checker->counter().mark(m_mark, ok) : (ok ? FieldMark::Valid : FieldMark::Invalid);
    paintMark();
    return ok;
}

void ValidatedCombo::setValue(const QVariant &value)
{
    setCurrentIndex(value.isNull() ? -1 : findData(value));
}

void ValidatedCombo::focusOutEvent(QFocusEvent *e)
{
    QComboBox::focusOutEvent(e);
    check();
}

void ValidatedCombo::paintMark() { setStyleSheet(frameStyle("QComboBox", m_mark)); }
