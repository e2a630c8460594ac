/*
 * Paints four overlapping shapes with Qt on a 32-unit grid scaled to the requested size.
 */
#include "platform/app_icon.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace qm {

// A stone archway with a torch flame.
QImage drawAppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // One grid unit in pixels: size 16 gives 0.5, so the 30-unit slab is 15 pixels wide.
    const qreal s = size / 32.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(72, 64, 58));
    painter.drawRoundedRect(QRectF(1 * s, 1 * s, 30 * s, 30 * s), 4 * s, 4 * s);
    QPainterPath arch;
    arch.moveTo(9 * s, 29 * s);
    arch.lineTo(9 * s, 14 * s);
    // Half an ellipse, clockwise over the top from (9, 14) to (23, 14) in grid units.
    arch.arcTo(QRectF(9 * s, 5 * s, 14 * s, 18 * s), 180, -180);
    arch.lineTo(23 * s, 29 * s);
    arch.closeSubpath();
    painter.setBrush(QColor(16, 12, 24));
    painter.drawPath(arch);
    painter.setBrush(QColor(240, 170, 40));
    painter.drawEllipse(QRectF(13.5 * s, 15 * s, 5 * s, 8 * s));
    painter.setBrush(QColor(255, 236, 150));
    painter.drawEllipse(QRectF(15 * s, 18 * s, 2 * s, 4 * s));
    return image;
}

} // namespace qm
