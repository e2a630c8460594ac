#include "platform/presentation.h"

#include <QImage>
#include <QPainter>

namespace qm {

void stretchIndexedFrame(DeviceContext& target, const uint8_t* pixels, uint32_t width, uint32_t height,
                         const uint32_t* palette, uint32_t destWidth, uint32_t destHeight, int32_t stretchMode)
{
    if (target.painter == nullptr || pixels == nullptr || palette == nullptr || width == 0 || height == 0
        || destWidth == 0 || destHeight == 0)
        return;

    // The image only wraps the frame; nothing is copied until Qt converts it.
    const QImage frame(pixels, static_cast<int>(width), static_cast<int>(height), static_cast<qsizetype>(width),
                       QImage::Format_Indexed8);
    QList<QRgb> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[i] = palette[i] | 0xFF000000u; // the palette's top byte is not an alpha
    QImage indexed = frame;
    indexed.setColorTable(colours);

    QPainter& painter = *target.painter;
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect destination(0, 0, static_cast<int>(destWidth), static_cast<int>(destHeight));
    if (stretchMode == StretchHalftone) {
        // QImage's smooth scaling averages every source pixel that falls on a
        // destination pixel when shrinking, and filters when enlarging.
        const QImage scaled = indexed.convertToFormat(QImage::Format_RGB32)
                                  .scaled(destination.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(QPoint(0, 0), scaled);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // RGB32 to RGB32 is the painter's fast scaling path.
        painter.drawImage(destination, indexed.convertToFormat(QImage::Format_RGB32));
    }
    target.drawn = true;
}

} // namespace qm
