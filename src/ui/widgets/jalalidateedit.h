#pragma once
#include <QFrame>
#include <QString>
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QToolButton;

// A month of the solar calendar in Persian, shown as a popup under a date edit: month name and year,
// buttons for the previous/next month and year, a Saturday-first weekday header and one button per
// day; clicking a day picks it.
class JalaliCalendarPopup : public QFrame {
    Q_OBJECT
public:
    explicit JalaliCalendarPopup(QWidget *parent = nullptr);

    // Shows the given solar month (the year is kept within 1..9999, the month within 1..12).
    void showMonth(int year, int month);
    int shownYear() const { return m_year; }
    int shownMonth() const { return m_month; }
    // Marks the picked date ("yyyy/mm/dd", or empty for none) and today's date in the grid.
    void setMarkedDates(const QString &selected, const QString &today);
    // Month name and year of the shown month.
    QString title() const;
    // The button of that day of the shown month; nullptr when the month has no such day.
    QToolButton *dayButton(int day) const;
    QToolButton *todayButton() const { return m_todayButton; }

public slots:
    void nextMonth();
    void previousMonth();
    void nextYear();
    void previousYear();

signals:
    // A day was clicked: its solar date "yyyy/mm/dd".
    void datePicked(const QString &date);
    void todayRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();

    int m_year = 1403;
    int m_month = 1;
    QString m_selected;
    QString m_today;
    QLabel *m_title = nullptr;
    QToolButton *m_todayButton = nullptr;
    std::array<QToolButton *, 42> m_cells{};
};

// Entry of a solar date "yyyy/mm/dd" (right to left): a masked line edit, a button that opens the
// month popup and a "today" button (also the F2 key; Alt+Down or F4 opens the popup). The field may
// be left empty. Today is the session's TodayShamsi when it is set, otherwise the program clock's date.
// Persian and Arabic-Indic digits are taken as typed and held as Latin digits. Enter finishes the
// editing (editingFinished) and, unless a handler moved the focus elsewhere or the screen turned it
// off with setEnterMovesFocus(false), moves on to the next field in tab order.
class JalaliDateEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY dateChanged USER true)
public:
    explicit JalaliDateEdit(QWidget *parent = nullptr);

    // The date typed so far: empty when nothing is typed, otherwise ten characters with a blank for
    // each position not typed yet ("1403/01/05" when complete).
    QString text() const;
    // Sets the date ("yyyy/mm/dd"; an empty text empties the field).
    void setText(const QString &date);
    bool isEmpty() const;
    // A complete date that exists in the solar calendar.
    bool hasValidDate() const;
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    void setEnterMovesFocus(bool on) { m_enterMovesFocus = on; }

    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *todayButton() const { return m_todayButton; }
    QToolButton *calendarButton() const { return m_calendarButton; }
    JalaliCalendarPopup *popup() const { return m_popup; }

    // Today's solar date as the date edits offer it.
    static QString today();

public slots:
    void clear();
    void setToday();
    void showPopup();
    void hidePopup();

signals:
    // The field became empty or holds a new complete date.
    void dateChanged(const QString &date);
    // The user left the field or pressed Enter in it.
    void editingFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void onTextEdited();
    void normalize();
    void pick(const QString &date);

    QLineEdit *m_edit = nullptr;
    QToolButton *m_calendarButton = nullptr;
    QToolButton *m_todayButton = nullptr;
    JalaliCalendarPopup *m_popup = nullptr;
    QString m_lastReported;
    bool m_enterMovesFocus = true;
};
