#pragma once
#include <QColor>
#include <QString>

class QLabel;

// Status texts on a screen's label.
namespace InformationLabel {
// Shows the text in the colour, blinking when asked; it stays until changed.
void show(QLabel *label, const QString &text, bool blink, const QColor &color);
// Shows the text in the colour for showTime milliseconds, then hides the label; returns at once.
void showFor(QLabel *label, const QString &text, int showTime, const QColor &colour);

inline const QColor Green(0, 128, 0);
inline const QColor Red(255, 0, 0);
} // namespace InformationLabel
