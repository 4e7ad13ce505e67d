#pragma once
#include <QPixmap>
#include <QSize>

// The program's own pictures, drawn at the size asked for: the emblem (an invoice sheet) of the
// start-up window, the login screen, the home page and the about dialogs.
namespace AppArt {
QPixmap emblem(int size);
// A wide banner with the emblem for the start-up window.
QPixmap banner(const QSize &size);
} // namespace AppArt
