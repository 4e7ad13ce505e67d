/*
 * Keeps a single dimming layer, a child of the main window recorded in g_dim, and one nesting
 * count, g_depth, shared by all DimGuard objects. A guard covers the window when the count goes
 * from 0 to 1 and hides the layer when it falls back to 0. DimmingUiServices wraps each modal call
 * of another UiServices in such a guard. The event filter keeps the layer the size of the window
 * while it shows.
 */
#include "dimwindow.h"

#include "core/store/session.h"

#include <QApplication>
#include <QPainter>

namespace {
DimWindow *g_dim = nullptr;
int g_depth = 0;
} // namespace

DimWindow::DimWindow(QWidget *over) : QWidget(over), m_over(over)
{
    setObjectName(QStringLiteral("DimForm"));
    setFocusPolicy(Qt::NoFocus);
    hide();
    if (over)
        over->installEventFilter(this);
    // The most recently made layer becomes the instance; the destructor clears it only if it is
    // still this one.
    g_dim = this;
}

DimWindow::~DimWindow()
{
    if (g_dim == this)
        g_dim = nullptr;
}

DimWindow *DimWindow::instance() { return g_dim; }

void DimWindow::cover()
{
    if (m_over)
        setGeometry(m_over->rect());
    ++m_timesShown;
    raise();
    show();
}

void DimWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), colour());
}

bool DimWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A hidden layer is not resized here; cover() sets its geometry when it is next shown.
    if (watched == m_over && event->type() == QEvent::Resize && isVisible())
        setGeometry(m_over->rect());
    return QWidget::eventFilter(watched, event);
}

DimGuard::DimGuard()
{
    // An inactive guard leaves g_depth alone in its destructor as well, so the count stays
    // balanced.
    if (!Session::DimOnModal || !g_dim)
        return;
    m_active = true;
    // A message box opened from a dialog raises the depth from 1 to 2 without covering again;
    // closing it brings the depth back to 1 and the dimming stays.
    if (g_depth++ == 0)
        g_dim->cover();
}

DimGuard::~DimGuard()
{
    if (!m_active)
        return;
    // g_dim is checked again because the layer may be destroyed while a guard still lives.
    if (--g_depth == 0 && g_dim)
        g_dim->hide();
}

bool DimmingUiServices::message(const QString &text, ZvMsgType type, ZvMsgButton buttons)
{
    DimGuard dim;
    return m_inner.message(text, type, buttons);
}

ZvAnswer DimmingUiServices::questionYesNoCancel(const QString &text)
{
    DimGuard dim;
    return m_inner.questionYesNoCancel(text);
}

QString DimmingUiServices::inputBox(const QString &caption, const QString &prompt, const QString &aDefault)
{
    DimGuard dim;
    return m_inner.inputBox(caption, prompt, aDefault);
}

std::optional<QString> DimmingUiServices::inputBoxOrCancel(const QString &caption, const QString &prompt,
                                                           const QString &aDefault)
{
    DimGuard dim;
    return m_inner.inputBoxOrCancel(caption, prompt, aDefault);
}

QString DimmingUiServices::openFileName(const QString &caption, const QString &filter, const QString &dir)
{
    DimGuard dim;
    return m_inner.openFileName(caption, filter, dir);
}

QString DimmingUiServices::saveFileName(const QString &caption, const QString &filter, const QString &dir)
{
    DimGuard dim;
    return m_inner.saveFileName(caption, filter, dir);
}

QString DimmingUiServices::directoryName(const QString &caption, const QString &dir)
{
    DimGuard dim;
    return m_inner.directoryName(caption, dir);
}
