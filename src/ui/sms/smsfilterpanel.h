#pragma once
#include "core/sms/smssendlist.h"

#include <QGroupBox>

class JalaliDateEdit;
class QCheckBox;
class QComboBox;
class QTimeEdit;

// The filter panel of the message list. Each filter has a check box: ticking it enables its field
// and preselects the first entry (the date field gets today's solar date), unticking disables and
// clears it. Only ticked filters take part.
class SmsFilterPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit SmsFilterPanel(QWidget *parent = nullptr);

    SmsSendList::Filter filter() const;

    // The check boxes and fields, for tests and for the screen's layout.
    enum Row { Date, FromTime, ToTime, Part, Object, Requester, Approver, Line, State, RowCount };
    QCheckBox *check(Row row) const { return m_checks[row]; }
    JalaliDateEdit *dateEdit() const { return m_date; }
    QTimeEdit *fromTimeEdit() const { return m_from; }
    QTimeEdit *toTimeEdit() const { return m_to; }
    QComboBox *combo(Row row) const; // Part, Object, Requester, Approver, Line, State

private:
    void ticked(Row row, bool on);
    void rebuildObjects();

    QCheckBox *m_checks[RowCount] = {};
    QWidget *m_fields[RowCount] = {};
    JalaliDateEdit *m_date;
    QTimeEdit *m_from;
    QTimeEdit *m_to;
    QComboBox *m_part;
    QComboBox *m_object;
    QComboBox *m_requester;
    QComboBox *m_approver;
    QComboBox *m_line;
    QComboBox *m_state;
};
