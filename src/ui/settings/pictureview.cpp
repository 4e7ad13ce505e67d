/*
 * Draws a white panel with a grey border and, when a picture is set, the picture smoothly scaled
 * into it.
 */
#include "pictureview.h"

#include <QPainter>

PictureView::PictureView(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(320, 220);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PictureView::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

QRect PictureView::pictureRect() const
{
    if (m_picture.isNull())
        return {};
    // Example: a 332×232 widget gives a 320×220 area. A 640×480 picture scales to 293×220 and is
    // centred about 13 px from the area's left edge.
    const QRect area = rect().adjusted(6, 6, -6, -6);
    QSize size = m_picture.size();
    size.scale(area.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), size);
    target.moveCenter(area.center());
    return target;
}

void PictureView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(0xc8, 0xcc, 0xd4));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_picture.isNull())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(pictureRect(), m_picture);
}
