/*
 * A group box of nine filters, each a check box beside its field, laid out three pairs to a row.
 * Fields start disabled and empty. ticked() enables or disables a field and resets its value, and
 * filter() builds an SmsSendList::Filter from only the ticked filters that have a usable value.
 * The object list depends on the part: rebuildObjects() refills it for the ticked part and keeps
 * the chosen object when it is still offered. User names and line numbers are read once, at
 * construction; if that fails the lists stay empty and the failure is recorded.
 */
#include "smsfilterpanel.h"

#include "core/sms/smssetup.h"
#include "core/sms/smstexts.h"
#include "core/store/lib.h"
#include "core/store/session.h"
#include "ui/widgets/jalalidateedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QTimeEdit>

namespace {
// One format serves both the display and the filter's strings, so the filter gets times such as
// 08:30:00.
const QString kTimeFormat = QStringLiteral("HH:mm:ss");
}

SmsFilterPanel::SmsFilterPanel(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("FilterPanel"));
    setLayoutDirection(Qt::RightToLeft);

    m_date = new JalaliDateEdit(this);
    m_date->setText(Session::TodayShamsi);
    // Times read left to right; a time edit takes its direction when it is made, so it is made
    // without the right-to-left parent and placed by the layout below.
    m_from = new QTimeEdit;
    m_to = new QTimeEdit;
    for (QTimeEdit *t : {m_from, m_to}) {
        t->setLayoutDirection(Qt::LeftToRight);
        t->setDisplayFormat(kTimeFormat);
    }
    // The upper bound starts at the last second of the day.
    m_to->setTime(QTime(23, 59, 59));
    m_part = new QComboBox(this);
    m_object = new QComboBox(this);
    m_requester = new QComboBox(this);
    m_approver = new QComboBox(this);
    m_line = new QComboBox(this);
    m_state = new QComboBox(this);

    for (const SmsSendList::Choice &c : SmsSendList::partChoices())
        m_part->addItem(c.caption, c.value);
    for (const QString &s : SmsSendList::stateChoices())
        m_state->addItem(s, s);
    try {
        for (const QString &name : SmsSetup::userNamesByName()) {
            m_requester->addItem(name, name);
            m_approver->addItem(name, name);
        }
        for (qint64 line : SmsSetup::lineNumbers())
            m_line->addItem(QString::number(line), line);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
    }

    // Labels are indexed by Row, not by the display order below.
    const QString labels[RowCount] = {SmsText::FilterDate,      SmsText::FilterFromTime, SmsText::FilterToTime,
                                      SmsText::FilterPart,      SmsText::FilterObject,   SmsText::FilterRequester,
                                      SmsText::FilterApprover,  SmsText::FilterLine,     SmsText::FilterState};
    m_fields[Date] = m_date;
    m_fields[FromTime] = m_from;
    m_fields[ToTime] = m_to;
    m_fields[Part] = m_part;
    m_fields[Object] = m_object;
    m_fields[Requester] = m_requester;
    m_fields[Approver] = m_approver;
    m_fields[Line] = m_line;
    m_fields[State] = m_state;

    // Three filters a row: date and times, part and object with the line, the users and the state.
    const Row order[RowCount] = {Date, FromTime, ToTime, Part, Object, Line, Requester, Approver, State};
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);
    for (int i = 0; i < RowCount; ++i) {
        const Row r = order[i];
        m_checks[r] = new QCheckBox(labels[r], this);
        m_fields[r]->setEnabled(false);
        m_fields[r]->setMinimumWidth(130);
        // Position i goes to grid row i / 3, with its check box in column (i % 3) * 2 and its
        // field just after. For example i = 5 (Line) lands in row 1, columns 4 and 5.
        grid->addWidget(m_checks[r], i / 3, (i % 3) * 2);
        grid->addWidget(m_fields[r], i / 3, (i % 3) * 2 + 1);
        connect(m_checks[r], &QCheckBox::toggled, this, [this, r](bool on) { ticked(r, on); });
    }
    // Only the field columns 1, 3 and 5 stretch; the check box columns keep their natural width.
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c * 2 + 1, 1);

    // No combo starts with a selection, so an unticked or untouched combo gives no value.
    for (QComboBox *c : {m_part, m_object, m_requester, m_approver, m_line, m_state})
        c->setCurrentIndex(-1);
    // The date is blanked so that the disabled field starts empty, matching its unticked box.
    m_date->setText(QString());
    // The object list is filled for no part before the part's signal is connected.
    rebuildObjects();
    connect(m_part, &QComboBox::currentIndexChanged, this, &SmsFilterPanel::rebuildObjects);
}

QComboBox *SmsFilterPanel::combo(Row row) const
{
    switch (row) {
    case Part: return m_part;
    case Object: return m_object;
    case Requester: return m_requester;
    case Approver: return m_approver;
    case Line: return m_line;
    case State: return m_state;
    // Date, FromTime and ToTime have no combo and give nullptr.
    default: return nullptr;
    }
}

void SmsFilterPanel::ticked(Row row, bool on)
{
    m_fields[row]->setEnabled(on);
    if (row == Date) {
        // Ticking fills in today's solar date; unticking empties the field.
        m_date->setText(on ? Session::TodayShamsi : QString());
    } else if (row == FromTime || row == ToTime) {
        QTimeEdit *t = row == FromTime ? m_from : m_to;
        // Both ticking and unticking reset the time to its bound, 00:00:00 or 23:59:59, so a
        // re-ticked time filter covers the whole day.
        t->setTime(row == FromTime ? QTime(0, 0, 0) : QTime(23, 59, 59));
    } else if (QComboBox *c = combo(row)) {
        // When ticked, the first entry is chosen if there is one. When unticked, or when the list
        // is empty, there is no selection.
        c->setCurrentIndex(on && c->count() > 0 ? 0 : -1);
    }
    // The part's tick changes which objects are offered, so the object list is rebuilt.
    if (row == Part)
        rebuildObjects();
}

void SmsFilterPanel::rebuildObjects()
{
    std::optional<QString> part;
    // The part narrows the objects only while it is ticked and has a selection; otherwise
    // objectChoices gets no part.
    if (m_checks[Part] && m_checks[Part]->isChecked() && m_part->currentIndex() >= 0)
        part = m_part->currentData().toString();
    // Taken before clear(), which drops the selection.
    const QString kept = m_object->currentData().toString();
    m_object->clear();
    for (const SmsSendList::Choice &c : SmsSendList::objectChoices(part))
        m_object->addItem(c.caption, c.value);
    const bool ticked = m_checks[Object] && m_checks[Object]->isChecked();
    const int again = m_object->findData(kept);
    // An unticked object box gets no selection. A ticked one goes back to the kept object if it is
    // still offered, else to the first entry, else to none.
    m_object->setCurrentIndex(!ticked ? -1 : (again >= 0 ? again : (m_object->count() > 0 ? 0 : -1)));
}

SmsSendList::Filter SmsFilterPanel::filter() const
{
    SmsSendList::Filter f;
    auto on = [this](Row r) { return m_checks[r]->isChecked(); };
    // A combo without a selection gives nullopt, so a ticked but empty combo leaves its filter
    // field unset.
    auto value = [](QComboBox *c) -> std::optional<QString> {
        if (c->currentIndex() < 0)
            return std::nullopt;
        return c->currentData().toString();
    };
    // A ticked date that is not a valid date is left out, as if it were unticked.
    if (on(Date) && m_date->hasValidDate())
        f.date = m_date->text();
    if (on(FromTime))
        f.fromTime = m_from->time().toString(kTimeFormat);
    if (on(ToTime))
        f.toTime = m_to->time().toString(kTimeFormat);
    if (on(Part))
        f.partName = value(m_part);
    if (on(Object))
        f.objectName = value(m_object);
    if (on(Requester))
        f.requester = value(m_requester);
    if (on(Approver))
        f.approver = value(m_approver);
    // The line is filtered as a number rather than as its caption, and only when one is selected.
    if (on(Line) && m_line->currentIndex() >= 0)
        f.line = m_line->currentData().toLongLong();
    if (on(State))
        f.state = value(m_state);
    return f;
}
