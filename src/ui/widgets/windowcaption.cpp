/*
 * Keeps the program's title and sets window captions exactly as given. After the Qt title is set,
 * a top-level window also gets the caption written to the native window, through xcb under X11 or
 * the Windows API, so that Qt's additions to the caption do not show. The caption can also be read
 * back from the window system. On other platforms the native write does nothing and the read
 * returns the Qt title.
 */
#include "windowcaption.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef FACTOR_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

QString g_programTitle;

#ifdef FACTOR_HAVE_XCB
xcb_connection_t *x11Connection()
{
    // Only the xcb platform plugin has an X connection to use. Any other platform gives null,
    // which skips the native path.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    // With only_if_exists 0, a missing atom is created. xcb allocates the reply with malloc, so it
    // is freed here; a failed request gives XCB_ATOM_NONE.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}
#endif

// Writes the caption to the native window, past Qt's additions.
void writeNative(QWidget *window, const QString &caption)
{
#ifdef FACTOR_HAVE_XCB
    if (xcb_connection_t *c = x11Connection()) {
        const auto id = xcb_window_t(window->winId());
        const QByteArray utf8 = caption.toUtf8();
        // Both _NET_WM_NAME and the older WM_NAME are replaced with the same bytes, so window
        // managers that read either one see the caption.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 8,
                            uint32_t(utf8.size()), utf8.constData());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            uint32_t(utf8.size()), utf8.constData());
        // The flush sends the requests at once instead of waiting for Qt's next flush.
        xcb_flush(c);
    }
#elif defined(Q_OS_WIN)
    // QString's UTF-16 data is the wide-character text that SetWindowTextW takes.
    SetWindowTextW(reinterpret_cast<HWND>(window->winId()), reinterpret_cast<LPCWSTR>(caption.utf16()));
#else
    Q_UNUSED(window);
    Q_UNUSED(caption);
#endif
}

} // namespace

namespace WindowCaption {

void setProgramTitle(const QString &title) { g_programTitle = title; }
QString programTitle() { return g_programTitle; }

void setExact(QWidget *window, const QString &caption)
{
    window->setWindowTitle(caption);
    // Qt adds a display name when one is set, and replaces an empty caption with the program's name:
    // the caption is written to the window system past it.
    if (window->isWindow())
        writeNative(window, caption);
}

QString systemCaption(QWidget *window)
{
#ifdef FACTOR_HAVE_XCB
    if (xcb_connection_t *c = x11Connection()) {
        const auto id = xcb_window_t(window->winId());
        // The length is counted in 32-bit units, so up to 4096 × 4 = 16384 bytes are read. A
        // missing reply gives an empty string, not the Qt title.
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(c, 0, id, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 0, 4096);
        xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr);
        QString text;
        if (reply) {
            text = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply)),
                                     xcb_get_property_value_length(reply));
            std::free(reply);
        }
        return text;
    }
#elif defined(Q_OS_WIN)
    // GetWindowTextW copies at most 1023 characters plus the terminator, so longer captions are
    // cut; n is the number of characters copied.
    wchar_t buffer[1024] = {};
    const int n = GetWindowTextW(reinterpret_cast<HWND>(window->winId()), buffer, 1024);
    return QString::fromWCharArray(buffer, n);
#endif
    // Reached when no native path is compiled in, and under platforms other than xcb in a build
    // with xcb support.
    return window->windowTitle();
}

} // namespace WindowCaption
