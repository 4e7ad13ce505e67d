#pragma once
#include "core/store/uiservices.h"

#include <QPointer>
#include <QWidget>

// The dimming laid over the main window while a modal window is open (once the first dialog of the
// session has been opened, Session::DimOnModal): a translucent layer of colour RGB (217, 217, 225) at
// opacity 200 of 255, painted inside the main window over all of it (menus, panels, status bar).
// Being part of the window rather than a window of its own, it looks the same on every desktop, with
// or without a compositor, and follows the window when it is moved or resized.
class DimWindow : public QWidget {
    Q_OBJECT
public:
    explicit DimWindow(QWidget *over);
    ~DimWindow() override;

    // The one dimming layer of the program (null before the main window made it).
    static DimWindow *instance();
    static QColor colour() { return QColor(217, 217, 225, 200); }

    // Covers the main window and shows itself above everything in it, without taking the focus.
    void cover();
    int timesShown() const { return m_timesShown; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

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
