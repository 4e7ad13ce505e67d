#pragma once
#include "core/store/uiservices.h"

#include <QList>
#include <QQueue>
#include <QString>

// Stands in for the person at the screen: records every box shown and answers from a script.
// Install it for a test with ScriptedUi ui; (it installs itself and uninstalls on destruction).
class ScriptedUi : public UiServices {
public:
    struct Shown {
        QString text;
        ZvMsgType type;
        ZvMsgButton buttons;
    };

    ScriptedUi();
    ~ScriptedUi() override;

    // Answers for the next questions (YesNo boxes), in order; with none left the answer is "no".
    void answerYes(int times = 1);
    void answerNo(int times = 1);
    // Answers for the next Yes/No/Cancel questions, in order; with none left the answer is Cancel.
    void answerYesNoCancel(ZvAnswer answer) { m_threeWay.enqueue(answer); }
    // Texts for the next input boxes; an empty queue, or a cancelled box, answers like "انصراف"
    // (inputBox gives the default, inputBoxOrCancel nothing).
    void nextInput(const QString &text);
    void cancelNextInput();
    void nextOpenFile(const QString &path);
    void nextSaveFile(const QString &path);
    void nextDirectory(const QString &path);
    void setInternet(bool available) { m_internet = available; }

    QList<Shown> shown;            // every message box, in order
    QStringList inputCaptions;     // the caption of every input box, in order
    QStringList openedUrls;
    QList<QStringList> startedPrograms; // program followed by its arguments
    int waitShown = 0;
    int waitHidden = 0;
    QList<int> progress;          // every figure the wait window was given, in order
    QStringList yesNoCancelAsked; // the texts of the Yes/No/Cancel questions, in order
    // The texts of all boxes shown, for quick assertions.
    QStringList texts() const;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }

    bool message(const QString &text, ZvMsgType type, ZvMsgButton buttons) override;
    QString inputBox(const QString &caption, const QString &prompt, const QString &aDefault) override;
    std::optional<QString> inputBoxOrCancel(const QString &caption, const QString &prompt,
                                            const QString &aDefault) override;
    void showPleaseWait() override { ++waitShown; }
    void hidePleaseWait() override { ++waitHidden; }
    void pleaseWaitProgress(int percent) override { progress << percent; }
    ZvAnswer questionYesNoCancel(const QString &text) override;
    QString openFileName(const QString &caption, const QString &filter, const QString &dir) override;
    QString saveFileName(const QString &caption, const QString &filter, const QString &dir) override;
    QString directoryName(const QString &caption, const QString &dir) override;
    bool openUrl(const QUrl &url) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool internetAvailable() override { return m_internet; }

private:
    QQueue<bool> m_answers;
    QQueue<ZvAnswer> m_threeWay;
    QQueue<std::optional<QString>> m_inputs;
    QQueue<QString> m_openFiles;
    QQueue<QString> m_saveFiles;
    QQueue<QString> m_dirs;
    bool m_internet = true;
};
