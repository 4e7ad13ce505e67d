/*
 * Provides a solar-calendar date field. JalaliDateEdit pairs a masked line edit with a calendar
 * button and a today button, and JalaliCalendarPopup shows one month as a grid of day buttons. The
 * field keeps its text in Latin digits as yyyy/mm/dd, reports dateChanged only for complete or
 * empty text, and pads one-digit parts when editing finishes. Opening the popup sets its month and
 * marked dates from the field. A picked day, or the popup's today button, comes back through pick,
 * which hides the popup and writes the text. An event filter takes keys before the edit sees them.
 */
#include "ui/widgets/jalalidateedit.h"

#include "ui/widgets/validatededit.h"
#include "core/store/validation.h"

#include "core/calendar/solarcalendar.h"
#include "core/store/clock.h"
#include "core/store/session.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTodayCaption = QStringLiteral("امروز");
// This is the input mask's blank character. text() turns each one into a space, so a space in
// text() marks a place not yet filled.
const QChar kBlank = QLatin1Char('_');

// Digits shown in the month grid: Persian digits.
QString persianDigits(int value)
{
    QString text = QString::number(value);
    for (QChar &c : text)
        if (c.isDigit())
            c = QChar(0x06F0 + c.digitValue());
    return text;
}

// Year, month and day of a complete solar date text; false otherwise.
bool splitDate(const QString &date, int &year, int &month, int &day)
{
    // Only the full shape yyyy/mm/dd is accepted; for example, "1403/05/07" gives 1403, 5 and 7.
    // The final space check rejects text with unfilled places such as "1403/5 /07", whatever toInt
    // makes of them.
    if (date.length() != 10 || date.at(4) != QLatin1Char('/') || date.at(7) != QLatin1Char('/'))
        return false;
    bool okY = false, okM = false, okD = false;
    year = date.mid(0, 4).toInt(&okY);
    month = date.mid(5, 2).toInt(&okM);
    day = date.mid(8, 2).toInt(&okD);
    return okY && okM && okD && !date.contains(QLatin1Char(' '));
}

// Column of a Gregorian date in a Saturday-first week (Saturday = 0 .. Friday = 6).
int weekColumn(const QDate &date) { return (date.dayOfWeek() + 1) % 7; }

QToolButton *navButton(const QString &text, const QString &tip, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    // Navigation buttons take no focus, so keys stay with the popup, whose keyPressEvent pages
    // through months and years.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// ---------------------------------------------------------------------------------------------------

JalaliCalendarPopup::JalaliCalendarPopup(QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("JalaliCalendarPopup"));
    setLayoutDirection(Qt::RightToLeft);
    setFrameShape(QFrame::StyledPanel);
    // WA_WindowPropagation lets this separate popup window take its font and palette from the
    // parent field.
    setAttribute(Qt::WA_WindowPropagation);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(2);

    // In a right-to-left row the first widget stands at the right: going back is to the right.
    auto *header = new QHBoxLayout;
    auto *prevYear = navButton(QStringLiteral("»"), QStringLiteral("سال قبل"), this);
    auto *prevMonth = navButton(QStringLiteral("›"), QStringLiteral("ماه قبل"), this);
    auto *nextMonthButton = navButton(QStringLiteral("‹"), QStringLiteral("ماه بعد"), this);
    auto *nextYearButton = navButton(QStringLiteral("«"), QStringLiteral("سال بعد"), this);
    prevYear->setObjectName(QStringLiteral("previousYear"));
    prevMonth->setObjectName(QStringLiteral("previousMonth"));
    nextMonthButton->setObjectName(QStringLiteral("nextMonth"));
    nextYearButton->setObjectName(QStringLiteral("nextYear"));
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    header->addWidget(prevYear);
    header->addWidget(prevMonth);
    header->addWidget(m_title, 1);
    header->addWidget(nextMonthButton);
    header->addWidget(nextYearButton);
    outer->addLayout(header);
    connect(prevYear, &QToolButton::clicked, this, &JalaliCalendarPopup::previousYear);
    connect(prevMonth, &QToolButton::clicked, this, &JalaliCalendarPopup::previousMonth);
    connect(nextMonthButton, &QToolButton::clicked, this, &JalaliCalendarPopup::nextMonth);
    connect(nextYearButton, &QToolButton::clicked, this, &JalaliCalendarPopup::nextYear);

    auto *grid = new QGridLayout;
    grid->setSpacing(1);
    // Weekday header, Saturday first: the first letter of each weekday name (Sunday = 1 .. Saturday = 7).
    const int weekdayOfColumn[7] = {7, 1, 2, 3, 4, 5, 6};
    // Column 0 is Saturday, so it maps to weekday 7. Column 6 is Friday and is drawn red, as its
    // day cells are in refresh.
    for (int col = 0; col < 7; ++col) {
        auto *label = new QLabel(SolarUtl::WeekdayName(weekdayOfColumn[col]).left(1), this);
        label->setAlignment(Qt::AlignCenter);
        if (col == 6)
            label->setStyleSheet(QStringLiteral("color: #c0392b;"));
        grid->addWidget(label, 0, col);
    }
    // Six rows of seven cells are enough for a month of up to 31 days starting in any column,
    // since 31 + 6 is 37.
    for (int i = 0; i < 42; ++i) {
        auto *cell = new QToolButton(this);
        cell->setAutoRaise(true);
        cell->setCheckable(true);
        cell->setFocusPolicy(Qt::NoFocus);
        cell->setMinimumSize(30, 26);
        grid->addWidget(cell, 1 + i / 7, i % 7);
        // The day is read from the cell's property at click time, and the year and month from the
        // members, so the handler stays correct after refresh relabels the cells. The click's own
        // toggle is undone so the checked mark comes only from refresh. Cells holding 0 emit
        // nothing.
        connect(cell, &QToolButton::clicked, this, [this, cell] {
            const int day = cell->property("day").toInt();
            cell->setChecked(false);
            if (day > 0)
                emit datePicked(SolarUtl::FormatSolarDate(SolarUtl::ckSolar, m_year, m_month, day));
        });
        m_cells[i] = cell;
    }
    outer->addLayout(grid);

    m_todayButton = new QToolButton(this);
    m_todayButton->setObjectName(QStringLiteral("popupToday"));
    m_todayButton->setText(kTodayCaption);
    m_todayButton->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(m_todayButton, 0, Qt::AlignHCenter);
    connect(m_todayButton, &QToolButton::clicked, this, &JalaliCalendarPopup::todayRequested);

    refresh();
}

void JalaliCalendarPopup::showMonth(int year, int month)
{
    // Carry months outside 1..12 into the year.
    year += (month - 1 >= 0 ? (month - 1) / 12 : (month - 12) / 12);
    month = ((month - 1) % 12 + 12) % 12 + 1;
    // Years stay within 1..9999. Stepping past either end stops on the first month of year 1 or
    // the last month of year 9999.
    if (year < 1) {
        year = 1;
        month = 1;
    } else if (year > 9999) {
        year = 9999;
        month = 12;
    }
    m_year = year;
    m_month = month;
    refresh();
}

void JalaliCalendarPopup::setMarkedDates(const QString &selected, const QString &today)
{
    m_selected = selected;
    m_today = today;
    refresh();
}

QString JalaliCalendarPopup::title() const
{
    return SolarUtl::SolarMonthName(m_month) + QLatin1Char(' ') + persianDigits(m_year);
}

QToolButton *JalaliCalendarPopup::dayButton(int day) const
{
    // The day > 0 test keeps blank cells, whose property is 0, from matching a request for day 0
    // or below. The result is null when the day is not in the shown month.
    for (QToolButton *cell : m_cells)
        if (cell->property("day").toInt() == day && day > 0)
            return cell;
    return nullptr;
}

void JalaliCalendarPopup::nextMonth() { showMonth(m_year, m_month + 1); }
void JalaliCalendarPopup::previousMonth() { showMonth(m_year, m_month - 1); }
void JalaliCalendarPopup::nextYear() { showMonth(m_year + 1, m_month); }
void JalaliCalendarPopup::previousYear() { showMonth(m_year - 1, m_month); }

void JalaliCalendarPopup::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        hide();
        return;
    // Page Up and Page Down move one month, or one year with Ctrl held.
    case Qt::Key_PageUp:
        (event->modifiers() & Qt::ControlModifier) ? previousYear() : previousMonth();
        return;
    case Qt::Key_PageDown:
        (event->modifiers() & Qt::ControlModifier) ? nextYear() : nextMonth();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void JalaliCalendarPopup::refresh()
{
    m_title->setText(title());
    // The 1st of the shown month is converted to Gregorian in place to find its weekday column. If
    // the conversion fails, every cell stays blank and disabled.
    int gy = m_year, gm = m_month, gd = 1;
    const bool known = SolarUtl::SolarToGregorianDate(gy, gm, gd);
    const int first = known ? weekColumn(QDate(gy, gm, gd)) : 0;
    const int days = SolarUtl::DaysInMonth(SolarUtl::ckSolar, m_year, m_month);
    for (int i = 0; i < 42; ++i) {
        QToolButton *cell = m_cells[i];
        // Cells before the first day's column get day 0 or less. With first = 3, cells 0 to 2 are
        // blank and cell 3 is day 1.
        const int day = i - first + 1;
        const bool inMonth = known && day >= 1 && day <= days;
        // The "day" property is what the click handler and dayButton read. The name dayN lets a
        // cell be found by name.
        cell->setProperty("day", inMonth ? day : 0);
        cell->setObjectName(inMonth ? QStringLiteral("day%1").arg(day) : QString());
        cell->setText(inMonth ? persianDigits(day) : QString());
        cell->setEnabled(inMonth);
        const QString date = inMonth ? SolarUtl::FormatSolarDate(SolarUtl::ckSolar, m_year, m_month, day) : QString();
        // The selected and today marks are compared as formatted text, so m_selected and m_today
        // match only when they have FormatSolarDate's exact shape.
        cell->setChecked(inMonth && date == m_selected);
        QFont f = font();
        f.setBold(inMonth && date == m_today);
        f.setUnderline(inMonth && date == m_today);
        cell->setFont(f);
        cell->setStyleSheet(inMonth && i % 7 == 6 ? QStringLiteral("color: #c0392b;") : QString());
    }
}

// ---------------------------------------------------------------------------------------------------

JalaliDateEdit::JalaliDateEdit(QWidget *parent) : QWidget(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("dateText"));
    // Digits fill from the left whatever the screen's direction.
    m_edit->setLayoutDirection(Qt::LeftToRight);
    m_edit->setAlignment(Qt::AlignCenter);
    // Each '9' place takes one digit and '_' shows the blanks. While typing, displayText therefore
    // reads like "1403/__/__".
    m_edit->setInputMask(QStringLiteral("9999/99/99;") + kBlank);
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00")) + 24);
    // The filter sees keys before the edit: digit substitution, Enter, F2, F4 and Alt+Down (see
    // eventFilter).
    m_edit->installEventFilter(this);
    // Focusing this widget focuses the edit, so the whole row acts as one field in the tab chain.
    setFocusProxy(m_edit);
    row->addWidget(m_edit, 1);

    m_calendarButton = new QToolButton(this);
    m_calendarButton->setObjectName(QStringLiteral("calendarButton"));
    m_calendarButton->setArrowType(Qt::DownArrow);
    m_calendarButton->setFocusPolicy(Qt::NoFocus);
    m_calendarButton->setToolTip(QStringLiteral("Alt+Down"));
    row->addWidget(m_calendarButton);

    m_todayButton = new QToolButton(this);
    m_todayButton->setObjectName(QStringLiteral("todayButton"));
    m_todayButton->setText(kTodayCaption);
    m_todayButton->setToolTip(kTodayCaption + QStringLiteral(" (F2)"));
    m_todayButton->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_todayButton);

    m_popup = new JalaliCalendarPopup(this);
    m_popup->hide();

    // textChanged also fires on setText, so typed, pasted, picked and programmatic changes all
    // pass through onTextEdited.
    connect(m_edit, &QLineEdit::textChanged, this, &JalaliDateEdit::onTextEdited);
    // Padding runs before editingFinished is passed on, so listeners see the normalized text.
    connect(m_edit, &QLineEdit::editingFinished, this, [this] {
        normalize();
        emit editingFinished();
    });
    connect(m_calendarButton, &QToolButton::clicked, this, &JalaliDateEdit::showPopup);
    connect(m_todayButton, &QToolButton::clicked, this, &JalaliDateEdit::setToday);
    connect(m_popup, &JalaliCalendarPopup::datePicked, this, &JalaliDateEdit::pick);
    connect(m_popup, &JalaliCalendarPopup::todayRequested, this, [this] { pick(today()); });
}

QString JalaliDateEdit::text() const
{
    // displayText includes the blank characters. With no digit at all, the field counts as empty;
    // otherwise "1403/5_/__" becomes "1403/5 /  ".
    const QString shown = m_edit->displayText();
    bool anyDigit = false;
    for (const QChar c : shown)
        anyDigit = anyDigit || c.isDigit();
    if (!anyDigit)
        return QString();
    QString t = shown;
    t.replace(kBlank, QLatin1Char(' '));
    return t;
}

void JalaliDateEdit::setText(const QString &date)
{
    // Blank or all-space input clears the field. Other text goes in trimmed, and the input mask
    // decides which characters it keeps.
    if (date.trimmed().isEmpty())
        m_edit->clear();
    else
        m_edit->setText(date.trimmed());
}

bool JalaliDateEdit::isEmpty() const { return text().isEmpty(); }

bool JalaliDateEdit::hasValidDate() const
{
    int y = 0, m = 0, d = 0;
    // splitDate checks only the shape, so whether the numbers form a real date is left to
    // IsValidDate.
    return splitDate(text(), y, m, d) && SolarUtl::IsValidDate(SolarUtl::ckSolar, y, m, d);
}

void JalaliDateEdit::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    m_calendarButton->setEnabled(!readOnly);
    m_todayButton->setEnabled(!readOnly);
    // The popup is hidden when the field becomes read-only, so a calendar already open cannot
    // still pick a date.
    if (readOnly)
        hidePopup();
}

bool JalaliDateEdit::isReadOnly() const { return m_edit->isReadOnly(); }

QString JalaliDateEdit::today()
{
    // The session's date, when set, takes precedence over the clock.
    if (!Session::TodayShamsi.isEmpty())
        return Session::TodayShamsi;
    return SolarUtl::DateTimeToSolarStr(Clock::now());
}

void JalaliDateEdit::clear() { m_edit->clear(); }

void JalaliDateEdit::setToday()
{
    if (!isReadOnly())
        pick(today());
}

void JalaliDateEdit::showPopup()
{
    if (isReadOnly() || !isEnabled())
        return;
    const QString todayText = today();
    int y = 0, m = 0, d = 0;
    // The month shown is the field's valid date, or else today's. If even today's text fails
    // splitDate, it is the first month of 1403.
    if (!(hasValidDate() && splitDate(text(), y, m, d)) && !splitDate(todayText, y, m, d)) {
        y = 1403;
        m = 1;
    }
    m_popup->showMonth(y, m);
    // Only a valid field date is marked as selected; today is always passed for marking.
    m_popup->setMarkedDates(hasValidDate() ? text() : QString(), todayText);
    m_popup->adjustSize();

    // Under the field, its right edge on the field's right edge, kept on the screen.
    QPoint at = mapToGlobal(QPoint(width() - m_popup->width(), height()));
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        if (at.y() + m_popup->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - m_popup->width())));
    }
    m_popup->move(at);
    m_popup->show();
    // Focus moves to the popup so its keyPressEvent receives Escape and the paging keys.
    m_popup->setFocus();
}

void JalaliDateEdit::hidePopup() { m_popup->hide(); }

bool JalaliDateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // When EditKeys::withLatinDigit gives a substitute event, that event goes to the edit in
        // place of this one. Calling event() directly skips this filter, so the substitute is not
        // handled twice.
        if (const auto latin = EditKeys::withLatinDigit(key)) {
            static_cast<QObject *>(m_edit)->event(latin.get());
            return true;
        }
        // Enter is taken over only when m_enterMovesFocus is set and the field is editable.
        // Otherwise it falls through to the edit as usual.
        if (EditKeys::isPlainEnter(key) && m_enterMovesFocus && !m_edit->isReadOnly()) {
            // The field's own handling first (editingFinished), then on to the next field.
            static_cast<QObject *>(m_edit)->event(key);
            // Focus moves on only if the edit still has it, since a handler of editingFinished may
            // already have moved focus elsewhere.
            if (m_edit->hasFocus())
                focusNextPrevChild(true);
            return true;
        }
        if (key->key() == Qt::Key_F2) {
            setToday();
            return true;
        }
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))) {
            showPopup();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void JalaliDateEdit::changeEvent(QEvent *event)
{
    // A disabled field hides its popup, as a read-only one does.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        hidePopup();
    QWidget::changeEvent(event);
}

void JalaliDateEdit::onTextEdited()
{
    // A pasted date in Persian digits is held in Latin digits.
    const QString shown = m_edit->text();
    const QString latin = Validation::latinDigits(shown);
    if (latin != shown) {
        // Replacing the text re-enters this slot through textChanged, and that call does the
        // reporting. The caret is put back because setText moves it to the end.
        const int caret = m_edit->cursorPosition();
        m_edit->setText(latin);
        m_edit->setCursorPosition(caret);
        return; // the change reports itself
    }
    const QString t = text();
    // Empty text counts as complete; otherwise any space holds the report back, and m_lastReported
    // drops repeats. "1403/05/07" typed digit by digit is therefore reported once, on its last
    // digit.
    const bool complete = t.isEmpty() || !t.contains(QLatin1Char(' '));
    if (complete && t != m_lastReported) {
        m_lastReported = t;
        emit dateChanged(t);
    }
}

// On leaving the field a month or day typed with one digit ("1403/5 /7 ") gets its leading zero.
void JalaliDateEdit::normalize()
{
    const QString t = text();
    // Empty or fully filled text needs no padding.
    if (t.isEmpty() || !t.contains(QLatin1Char(' ')))
        return;
    const QString year = t.mid(0, 4).trimmed();
    const QString month = t.mid(5, 2).trimmed();
    const QString day = t.mid(8, 2).trimmed();
    // Padding happens only with a four-digit year and something in both month and day; "1403/5 /
    // " is left as it is.
    if (year.length() != 4 || month.isEmpty() || day.isEmpty())
        return;
    m_edit->setText(year + QLatin1Char('/') + month.rightJustified(2, QLatin1Char('0')) + QLatin1Char('/')
                    + day.rightJustified(2, QLatin1Char('0')));
}

void JalaliDateEdit::pick(const QString &date)
{
    // The popup is hidden first, then the text is written. Focus returns to the edit, which the
    // popup had taken.
    hidePopup();
    setText(date);
    m_edit->setFocus();
}
