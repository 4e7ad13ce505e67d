/*
 * Draws the permission tree's icons at run time on a transparent 32-pixel pixmap. make() prepares
 * the pixmap, lets a per-kind painter draw a window or a key in the state's colour, then lays the
 * state's badge over it. Each call paints a fresh icon; nothing is cached.
 */
#include "permissionicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace PermissionIcons {

namespace {

constexpr int Side = 32;

// Grey covers NotControlled and any value outside the enum, because that case only breaks out of
// the switch.
QColor colourOf(State state)
{
    switch (state) {
    case State::Allowed: return QColor(0x1e, 0x9e, 0x3a);
    case State::Denied: return QColor(0xd3, 0x2f, 0x2f);
    case State::NotControlled: break;
    }
    return QColor(0x9a, 0xa5, 0xab);
}

// A round badge in the lower corner: a tick for allowed, a cross for denied.
void paintBadge(QPainter &p, State state)
{
    if (state == State::NotControlled)
        return;
    // The badge is a 16-pixel circle one pixel in from the lower-right edge. With Side 32 it spans
    // 15 to 31 on both axes, centred at 23, 23.
    const QRectF badge(Side - 17, Side - 17, 16, 16);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(colourOf(state));
    p.drawEllipse(badge);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c = badge.center();
    if (state == State::Allowed) {
        QPainterPath tick;
        tick.moveTo(c + QPointF(-4, 0));
        tick.lineTo(c + QPointF(-1, 3));
        tick.lineTo(c + QPointF(4, -3));
        p.drawPath(tick);
    } else {
        p.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
        p.drawLine(c + QPointF(-3.5, 3.5), c + QPointF(3.5, -3.5));
    }
}

// The shape is painted before the badge so the badge sits on top. The painter is ended before the
// pixmap is wrapped into the icon.
template <typename Paint>
QIcon make(State state, Paint paintShape)
{
    QPixmap pm(Side, Side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    paintShape(p, colourOf(state));
    paintBadge(p, state);
    p.end();
    return QIcon(pm);
}

} // namespace

QIcon screen(State state)
{
    return make(state, [](QPainter &p, const QColor &c) {
        const QRectF window(2, 4, 26, 22);
        p.setPen(QPen(c.darker(130), 1.5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(window, 2.5, 2.5);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(window.left(), window.top(), window.width(), 6), 2.5, 2.5);
        p.setBrush(c.lighter(150));
        p.drawRect(QRectF(6, 14, 12, 2.5));
        p.drawRect(QRectF(6, 19, 8, 2.5));
    });
}

QIcon command(State state)
{
    return make(state, [](QPainter &p, const QColor &c) {
        const QRectF key(3, 7, 24, 17);
        p.setPen(QPen(c.darker(130), 1.5));
        p.setBrush(c.lighter(165));
        p.drawRoundedRect(key, 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(key.adjusted(3, 3, -3, -5), 2.5, 2.5);
    });
}

} // namespace PermissionIcons
