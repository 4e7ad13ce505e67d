#pragma once
#include <QDialog>
#include <optional>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;

// The message composer ("ارسال پیام کوتاه"): a text box with its counter line and a panel of the
// placeholders of the object, laid out right to left; double-clicking a placeholder inserts it at
// the caret. In request mode it offers "ارسال منتظر تایید", in template mode "تایید"; both give
// the text back, "بازگشت" gives nothing. An empty text counts as nothing.
class TSMSMessageForm : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Request, Template };

    TSMSMessageForm(const QString &partName, const QString &objectName, const QString &text, Mode mode,
                    QWidget *parent = nullptr);

    // Opens the composer through the screen host (permission gates, dimming) and gives back the
    // text, or nothing when the user went back, left the text empty or may not open it.
    static std::optional<QString> ask(const QString &partName, const QString &objectName, const QString &text,
                                      Mode mode);

    // Where the text goes when the user accepts it (set before the dialog runs).
    void setResultSink(std::optional<QString> *sink) { m_sink = sink; }

    QPlainTextEdit *textEdit() const { return m_text; }
    QLabel *counterLabel() const { return m_counter; }
    QListWidget *chips() const { return m_chips; }
    QAction *requestAction() const { return m_aRequestSend; }
    QAction *acceptAction() const { return m_aAccept; }
    QAction *returnAction() const { return m_aReturn; }
    // Inserts the placeholder at the caret of the text, as a double click on its chip does.
    void insertPlaceholder(const QString &fieldName);

private:
    void giveBack();
    void updateCounter();

    QPlainTextEdit *m_text;
    QLabel *m_counter;
    QListWidget *m_chips;
    QAction *m_aRequestSend;
    QAction *m_aAccept;
    QAction *m_aReturn;
    std::optional<QString> *m_sink = nullptr;
};
