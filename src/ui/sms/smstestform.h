#pragma once
#include "ui/widgets/validatededit.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class SmsLineState;

// The single send ("تست ارسال پیامک"): a mobile number, a text with the composer's counter line
// and a line; "ارسال" stores the message for the number and text exactly as typed and sends it at
// once when the line is usable. "ارسال" is enabled only while the user may send directly on the
// chosen line. Without any line the dialog says so and closes before the user can act.
class TsmsTestForm : public QDialog {
    Q_OBJECT
public:
    explicit TsmsTestForm(QWidget *parent = nullptr);

    int exec() override;
    bool hasLines() const;

    ValidatedEdit *mobileEdit() const { return m_mobile; }
    QPlainTextEdit *textEdit() const { return m_text; }
    QLabel *counterLabel() const { return m_counter; }
    QComboBox *lineBox() const { return m_lines; }
    QLabel *internetLabel() const;
    QLabel *creditLabel() const;
    QAction *sendAction() const { return m_aSend; }
    QAction *refreshAction() const { return m_aCheckInternet; }
    // The internet state and, when connected, the chosen line's credit.
    void refreshState();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void lineChanged();
    void send();

    FieldChecker m_checker;
    ValidatedEdit *m_mobile;
    QPlainTextEdit *m_text;
    QLabel *m_counter;
    QComboBox *m_lines;
    SmsLineState *m_state;
    QAction *m_aCheckInternet;
    QAction *m_aSend;
    QAction *m_aReturn;
    bool m_shownOnce = false;
};
