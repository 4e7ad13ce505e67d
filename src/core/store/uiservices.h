#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

enum class ZvMsgType { Error = 0, Warning = 1, Information = 2, Confirmation = 3 };
enum class ZvMsgButton { Ok = 0, YesNo = 1 };
// The answer of a question with the buttons Yes, No and Cancel (closing the box is Cancel).
enum class ZvAnswer { Yes, No, Cancel };

// Everything that needs a person or the desktop: message and input boxes, the wait window, file
// choosers, opening addresses and programs, the internet test. The UI library installs the real
// one at start; tests install a scripted one; without either, questions get "no" and nothing opens.
class UiServices {
public:
    virtual ~UiServices() = default;

    // Modal message box; true only when the user chose "بلي".
    virtual bool message(const QString &text, ZvMsgType type, ZvMsgButton buttons) = 0;
    // Modal input box; the typed text after "تاييد", otherwise aDefault.
    virtual QString inputBox(const QString &caption, const QString &prompt, const QString &aDefault) = 0;
    // The same box telling a cancelled box apart: the typed text after "تاييد", nothing after
    // "انصراف". Services that cannot tell the two apart give inputBox's answer.
    virtual std::optional<QString> inputBoxOrCancel(const QString &caption, const QString &prompt,
                                                    const QString &aDefault)
    {
        return inputBox(caption, prompt, aDefault);
    }
    virtual void showPleaseWait() = 0;
    virtual void hidePleaseWait() = 0;
    // How far the long action behind the wait window has come (0 to 100; -1 hides the figure). The
    // windows are painted meanwhile, so a long action does not look frozen.
    virtual void pleaseWaitProgress(int percent) { (void)percent; }
    // A standard warning box with the buttons Yes, No and Cancel.
    virtual ZvAnswer questionYesNoCancel(const QString &text) { (void)text; return ZvAnswer::No; }
    // File choosers; an empty text when the user cancelled.
    virtual QString openFileName(const QString &caption, const QString &filter, const QString &dir = {}) = 0;
    virtual QString saveFileName(const QString &caption, const QString &filter, const QString &dir = {}) = 0;
    virtual QString directoryName(const QString &caption, const QString &dir = {}) = 0;
    // Opens a web address in the default browser / starts a program; false when that failed.
    virtual bool openUrl(const QUrl &url) = 0;
    virtual bool startProgram(const QString &program, const QStringList &arguments = {}) = 0;
    // True when the operating system reports a connection to the internet.
    virtual bool internetAvailable() = 0;

    // The installed services (never null).
    static UiServices &instance();
    // Installs services (not owned); nullptr puts back the headless default.
    static void install(UiServices *services);
};

// The headless default: logs messages to stderr, answers every question "no", picks no file.
class HeadlessUiServices : public UiServices {
public:
    bool message(const QString &text, ZvMsgType type, ZvMsgButton buttons) override;
    QString inputBox(const QString &caption, const QString &prompt, const QString &aDefault) override;
    void showPleaseWait() override {}
    void hidePleaseWait() override {}
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString directoryName(const QString &, const QString &) override { return {}; }
    bool openUrl(const QUrl &) override { return false; }
    bool startProgram(const QString &, const QStringList &) override { return false; }
    bool internetAvailable() override;
};
