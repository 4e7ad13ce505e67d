#pragma once
#include "core/store/uiservices.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QLabel;

// The program's own message box: right to left, white, word-wrapped text beside the kind's icon.
// YesNo: "بلي" (default, Enter) and "خیر" (cancel, Escape); Ok: one "تاييد" button (cancel).
class ZvMessageBox : public QDialog {
    Q_OBJECT
public:
    ZvMessageBox(const QString &text, ZvMsgType type, ZvMsgButton buttons, QWidget *parent = nullptr);
    bool yesChosen() const { return m_yes; }
    QPushButton *yesButton() const { return m_yesButton; }
    QPushButton *noButton() const { return m_noButton; }
    QPushButton *okButton() const { return m_okButton; }

private:
    bool m_yes = false;
    QPushButton *m_yesButton = nullptr;
    QPushButton *m_noButton = nullptr;
    QPushButton *m_okButton = nullptr;
};

// The program's input box: prompt above one field that starts with the default, all selected;
// "تاييد" (default, Enter) and "انصراف" (cancel, Escape).
class ZvInputBox : public QDialog {
    Q_OBJECT
public:
    ZvInputBox(const QString &caption, const QString &prompt, const QString &aDefault, QWidget *parent = nullptr);
    QLineEdit *edit() const { return m_edit; }

private:
    QLineEdit *m_edit;
};

// The borderless "please wait" panel centred over the main window; a long action shows how far it
// has come in its progress bar.
class WaitWindow : public QWidget {
    Q_OBJECT
public:
    explicit WaitWindow(QWidget *parent = nullptr);
    void showNow(QWidget *over);
    // 0 to 100 shows the bar at that figure; -1 hides it.
    void setProgress(int percent);
    class QProgressBar *progressBar() const { return m_bar; }

private:
    class QProgressBar *m_bar;
};

// UiServices on real widgets: installed by the programs at start.
class WidgetUiServices : public UiServices {
public:
    // Boxes are centred on the screen; the wait window over this window (may be null).
    void setMainWindow(QWidget *w) { m_main = w; }
    bool message(const QString &text, ZvMsgType type, ZvMsgButton buttons) override;
    QString inputBox(const QString &caption, const QString &prompt, const QString &aDefault) override;
    std::optional<QString> inputBoxOrCancel(const QString &caption, const QString &prompt,
                                            const QString &aDefault) override;
    void showPleaseWait() override;
    void hidePleaseWait() override;
    void pleaseWaitProgress(int percent) override;
    ZvAnswer questionYesNoCancel(const QString &text) override;
    QString openFileName(const QString &caption, const QString &filter, const QString &dir) override;
    QString saveFileName(const QString &caption, const QString &filter, const QString &dir) override;
    QString directoryName(const QString &caption, const QString &dir) override;
    bool openUrl(const QUrl &url) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool internetAvailable() override { return m_headless.internetAvailable(); }

private:
    QPointer<QWidget> m_main;
    QPointer<WaitWindow> m_wait;
    HeadlessUiServices m_headless;
};
