#pragma once
#include "core/store/uiservices.h"

#include <QPointer>
#include <QWidget>

// The semi-transparent window laid over the main window while a modal window is open (once the
// first dialog of the session has been opened, Session::DimOnModal).
class DimWindow : public QWidget {
    Q_OBJECT
public:
    explicit DimWindow(QWidget *over);
    ~DimWindow() override;

    // The one dimming window of the program (null before the main window made it).
    static DimWindow *instance();

    // Covers the main window (same place and size) and shows itself, without taking the focus.
    void cover();
    int timesShown() const { return m_timesShown; }

private:
    QPointer<QWidget> m_over;
    int m_timesShown = 0;
};

// Dims the main window for the lifetime of a modal window when Session::DimOnModal is true.
// Nested modal windows keep the dimming until the outermost one ends.
class DimGuard {
public:
    DimGuard();
    ~DimGuard();
    DimGuard(const DimGuard &) = delete;
    DimGuard &operator=(const DimGuard &) = delete;

private:
    bool m_active = false;
};

// Message and input boxes (and file choosers) of the installed services, with the dimming
// around them.
class DimmingUiServices : public UiServices {
public:
    explicit DimmingUiServices(UiServices &inner) : m_inner(inner) {}
    bool message(const QString &text, ZvMsgType type, ZvMsgButton buttons) override;
    QString inputBox(const QString &caption, const QString &prompt, const QString &aDefault) override;
    std::optional<QString> inputBoxOrCancel(const QString &caption, const QString &prompt,
                                            const QString &aDefault) override;
    void showPleaseWait() override { m_inner.showPleaseWait(); }
    void hidePleaseWait() override { m_inner.hidePleaseWait(); }
    void pleaseWaitProgress(int percent) override { m_inner.pleaseWaitProgress(percent); }
    ZvAnswer questionYesNoCancel(const QString &text) override;
    QString openFileName(const QString &caption, const QString &filter, const QString &dir) override;
    QString saveFileName(const QString &caption, const QString &filter, const QString &dir) override;
    QString directoryName(const QString &caption, const QString &dir) override;
    bool openUrl(const QUrl &url) override { return m_inner.openUrl(url); }
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        return m_inner.startProgram(program, arguments);
    }
    bool internetAvailable() override { return m_inner.internetAvailable(); }

private:
    UiServices &m_inner;
};
