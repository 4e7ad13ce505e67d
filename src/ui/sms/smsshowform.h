#pragma once
#include <QDialog>

class QAction;
class QLabel;
class QPlainTextEdit;

// The message viewer ("نمایش متن پیامک"): the text, read only, with the composer's counter line.
class TsmsShowForm : public QDialog {
    Q_OBJECT
public:
    explicit TsmsShowForm(const QString &text, QWidget *parent = nullptr);
    // Opens the viewer through the screen host.
    static void showText(const QString &text);

    QPlainTextEdit *textView() const { return m_text; }
    QLabel *counterLabel() const { return m_counter; }

private:
    QPlainTextEdit *m_text;
    QLabel *m_counter;
};
