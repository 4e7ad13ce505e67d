/*
 * Draws the program's emblem with QPainter: a rounded square in a diagonal gradient from light to
 * deep teal, holding a white invoice sheet with a folded corner, four ruled lines and a gold dot.
 * Every measure is a fraction of the target rectangle, so any size works. emblem() paints it into
 * a transparent square pixmap; banner() fills a pale gradient and centres the emblem in it at
 * three quarters of the banner's height.
 */
#include "artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace AppArt {

namespace {
const QColor Deep(22, 78, 99);
const QColor Light(39, 138, 160);
const QColor Accent(240, 180, 60);

void drawEmblem(QPainter &p, const QRectF &r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, Light);
    g.setColorAt(1, Deep);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // Corner radius is 18% of each side.
    p.drawRoundedRect(r, r.width() * 0.18, r.height() * 0.18);

    // The sheet with a folded corner.
    const qreal w = r.width() * 0.5;
    const qreal h = r.height() * 0.62;
    const QRectF sheet(r.center().x() - w / 2, r.center().y() - h / 2, w, h);
    // For emblem(120) the rect is 118 wide, the sheet 59 wide and the fold about 16.5.
    const qreal fold = w * 0.28;
    QPainterPath path;
    path.moveTo(sheet.topLeft());
    path.lineTo(sheet.right() - fold, sheet.top());
    path.lineTo(sheet.right(), sheet.top() + fold);
    path.lineTo(sheet.bottomRight());
    path.lineTo(sheet.bottomLeft());
    path.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(path);
    QPainterPath corner;
    corner.moveTo(sheet.right() - fold, sheet.top());
    corner.lineTo(sheet.right() - fold, sheet.top() + fold);
    corner.lineTo(sheet.right(), sheet.top() + fold);
    corner.closeSubpath();
    p.setBrush(QColor(200, 220, 228));
    p.drawPath(corner);

    // Lines of the invoice, right-aligned as Persian text is.
    p.setBrush(QColor(150, 175, 185));
    const qreal lineH = h * 0.05;
    for (int i = 0; i < 4; ++i) {
        // Lines alternate between 70% and 50% of the sheet width; their right ends line up 12% in
        // from the sheet's right edge, and their tops start at 30% of the sheet height and step
        // down 13% each.
        const qreal len = w * (i % 2 ? 0.5 : 0.7);
        p.drawRoundedRect(QRectF(sheet.right() - w * 0.12 - len, sheet.top() + h * (0.3 + i * 0.13), len, lineH),
                          lineH / 2, lineH / 2);
    }
    // The total.
    p.setBrush(Accent);
    p.drawEllipse(QPointF(sheet.left() + w * 0.28, sheet.bottom() - h * 0.16), w * 0.13, w * 0.13);
    // Restoring leaves the caller's painter with its own pen, brush and hints.
    p.restore();
}
} // namespace

QPixmap emblem(int size)
{
    QPixmap pix(size, size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    // The one-pixel inset keeps the antialiased edges inside the pixmap.
    drawEmblem(p, QRectF(1, 1, size - 2, size - 2));
    return pix;
}

QPixmap banner(const QSize &size)
{
    QPixmap pix(size);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(232, 242, 245));
    g.setColorAt(1, QColor(196, 222, 230));
    p.fillRect(pix.rect(), g);
    // For the 200×88 banner, e is 66 and the emblem's top-left corner is at (67, 11).
    const int e = size.height() * 3 / 4;
    drawEmblem(p, QRectF((size.width() - e) / 2.0, (size.height() - e) / 2.0, e, e));
    return pix;
}

} // namespace AppArt
