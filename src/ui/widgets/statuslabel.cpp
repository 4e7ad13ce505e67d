/*
 * Shows status texts on a QLabel, either until the next text or for a set time. Blinking uses a
 * named child timer that rewrites the label's style sheet. A generation number, kept as a dynamic
 * property on the label, lets each new text cancel the effect of the timers started for older
 * texts.
 */
#include "statuslabel.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace InformationLabel {

namespace {
const char *GenerationProperty = "_statusGeneration";
const char *BlinkTimerName = "_statusBlinkTimer";

// Each new text bumps the label's generation so that older timers leave it alone.
int nextGeneration(QLabel *label)
{
    // For example, a label at generation 3 moves to 4; a pending showFor hide that captured 3 then
    // finds 4 and leaves the label visible. Deleting the named timer stops the earlier blink.
    const int g = label->property(GenerationProperty).toInt() + 1;
    label->setProperty(GenerationProperty, g);
    if (auto *old = label->findChild<QTimer *>(QLatin1String(BlinkTimerName)))
        old->deleteLater();
    return g;
}

void paint(QLabel *label, const QString &text, const QColor &color)
{
    label->setText(text);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    // The blink timer rewrites only this style sheet, switching it between transparent and the
    // colour every 500 ms.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    label->setVisible(true);
}
} // namespace

void show(QLabel *label, const QString &text, bool blink, const QColor &color)
{
    if (!label)
        return;
    nextGeneration(label);
    paint(label, text, color);
    if (blink) {
        auto *timer = new QTimer(label);
        timer->setObjectName(QLatin1String(BlinkTimerName));
        QPointer<QLabel> guard(label);
        QObject::connect(timer, &QTimer::timeout, label, [guard, color] {
            if (!guard)
                return;
            // _blinkOn flips on each tick. When it was true the text turns transparent, otherwise
            // the colour comes back.
            const bool shown = guard->property("_blinkOn").toBool();
            guard->setProperty("_blinkOn", !shown);
            guard->setStyleSheet(QStringLiteral("color: %1;").arg(shown ? QStringLiteral("transparent") : color.name()));
        });
        timer->start(500);
    }
}

void showFor(QLabel *label, const QString &text, int showTime, const QColor &colour)
{
    if (!label)
        return;
    const int generation = nextGeneration(label);
    paint(label, text, colour);
    QPointer<QLabel> guard(label);
    // The hide happens only if no newer text has been shown since. The guard and the label as
    // context object keep the call away from a destroyed label.
    QTimer::singleShot(showTime, label, [guard, generation] {
        if (guard && guard->property(GenerationProperty).toInt() == generation)
            guard->setVisible(false);
    });
}

} // namespace InformationLabel
