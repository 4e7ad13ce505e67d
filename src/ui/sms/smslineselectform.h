#pragma once
#include <QDialog>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class SmsLineState;

// The line chooser ("انتخاب خط ارسال پیامک"): the active lines on which the current user may send
// directly, the internet state and the chosen line's credit. "انتخاب" gives back the line,
// "بازگشت" gives back 0.
class TSMSLineSelectForm : public QDialog {
    Q_OBJECT
public:
    explicit TSMSLineSelectForm(QWidget *parent = nullptr);

    // Opens the chooser through the screen host and gives back the line chosen, or 0. A user
    // without any direct-send permission row is told so and the chooser does not open.
    static qint64 ask();

    void setResultSink(qint64 *sink) { m_sink = sink; }
    QComboBox *lineBox() const { return m_lines; }
    QLabel *internetLabel() const;
    QLabel *creditLabel() const;
    QAction *refreshAction() const { return m_aCheckInternet; }
    QAction *selectAction() const { return m_aSelect; }
    QAction *returnAction() const { return m_aReturn; }
    // The internet state and, when connected, the chosen line's credit (as on opening).
    void refreshState();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::optional<qint64> chosenLine() const;

    QComboBox *m_lines;
    SmsLineState *m_state;
    QAction *m_aCheckInternet;
    QAction *m_aSelect;
    QAction *m_aReturn;
    qint64 *m_sink = nullptr;
    bool m_shownOnce = false;
};
