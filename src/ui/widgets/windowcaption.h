#pragma once
#include <QString>

class QWidget;

// Window captions exactly as the screens give them. Qt adds the application's display name to every
// caption it hands to the window system, and puts the program's name on a window whose caption is
// empty; the program therefore sets no display name, and the host writes the captions of the main
// window and of its dialogs to the window system directly.
namespace WindowCaption {

// The program's title, the caption of the message boxes ("نرم افزار یکپارچه مدیریت مددجویان" in
// Factor); set once at start.
void setProgramTitle(const QString &title);
QString programTitle();

// Gives the top-level window the caption and makes the window system show exactly that, an empty
// caption included (the native window is made if it does not exist yet).
void setExact(QWidget *window, const QString &caption);

// The caption the window system holds for the window (X11: _NET_WM_NAME; Windows: the window text);
// on platforms without captions (offscreen) the widget's own title.
QString systemCaption(QWidget *window);

} // namespace WindowCaption
