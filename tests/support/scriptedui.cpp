/*
 * Answers UiServices calls from queues the test fills beforehand. The constructor installs the
 * object and the destructor installs null, so it must outlive every call made through UiServices.
 * Each answering call takes one entry from its queue in FIFO order and falls back to a fixed
 * answer when the queue is empty. Message texts, input captions, URLs and program launches are
 * also appended to public lists for assertions.
 */
#include "scriptedui.h"

ScriptedUi::ScriptedUi() { UiServices::install(this); }
ScriptedUi::~ScriptedUi() { UiServices::install(nullptr); }

// A count of zero or less queues nothing.
void ScriptedUi::answerYes(int times) { for (int i = 0; i < times; ++i) m_answers.enqueue(true); }
void ScriptedUi::answerNo(int times) { for (int i = 0; i < times; ++i) m_answers.enqueue(false); }
void ScriptedUi::nextInput(const QString &text) { m_inputs.enqueue(text); }
void ScriptedUi::cancelNextInput() { m_inputs.enqueue(std::nullopt); }
void ScriptedUi::nextOpenFile(const QString &path) { m_openFiles.enqueue(path); }
void ScriptedUi::nextSaveFile(const QString &path) { m_saveFiles.enqueue(path); }
void ScriptedUi::nextDirectory(const QString &path) { m_dirs.enqueue(path); }

QStringList ScriptedUi::texts() const
{
    QStringList out;
    for (const auto &s : shown)
        out << s.text;
    return out;
}

bool ScriptedUi::message(const QString &text, ZvMsgType type, ZvMsgButton buttons)
{
    shown.append({text, type, buttons});
    // Only YesNo boxes use up an answer. Other boxes return false and leave the queue alone, so
    // queued answers wait for the next real question.
    if (buttons != ZvMsgButton::YesNo)
        return false;
    return m_answers.isEmpty() ? false : m_answers.dequeue();
}

ZvAnswer ScriptedUi::questionYesNoCancel(const QString &text)
{
    yesNoCancelAsked << text;
    return m_threeWay.isEmpty() ? ZvAnswer::Cancel : m_threeWay.dequeue();
}

QString ScriptedUi::inputBox(const QString &caption, const QString &, const QString &aDefault)
{
    inputCaptions << caption;
    // inputBox and inputBoxOrCancel share m_inputs, so the order matters across both. After
    // nextInput("a") and cancelNextInput(), inputBox gives "a" and then inputBoxOrCancel gives
    // nullopt, while inputBox would give the default.
    return m_inputs.isEmpty() ? aDefault : m_inputs.dequeue().value_or(aDefault);
}

std::optional<QString> ScriptedUi::inputBoxOrCancel(const QString &caption, const QString &, const QString &)
{
    inputCaptions << caption;
    return m_inputs.isEmpty() ? std::nullopt : m_inputs.dequeue();
}

QString ScriptedUi::openFileName(const QString &, const QString &, const QString &)
{
    // An empty string is what callers get for an unanswered file dialog.
    return m_openFiles.isEmpty() ? QString() : m_openFiles.dequeue();
}

QString ScriptedUi::saveFileName(const QString &, const QString &, const QString &)
{
    return m_saveFiles.isEmpty() ? QString() : m_saveFiles.dequeue();
}

QString ScriptedUi::directoryName(const QString &, const QString &)
{
    return m_dirs.isEmpty() ? QString() : m_dirs.dequeue();
}

bool ScriptedUi::openUrl(const QUrl &url)
{
    openedUrls << url.toString();
    return true;
}

bool ScriptedUi::startProgram(const QString &program, const QStringList &arguments)
{
    startedPrograms.append(QStringList{program} + arguments);
    return true;
}
