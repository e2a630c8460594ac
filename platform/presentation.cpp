#include "platform/presentation.h"

#include "platform/smooth_scale.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <cstring>

namespace qm {

namespace {

bool drawable(const PaintTarget& target, const IndexedFrame& frame, const PictureRect& picture)
{
    return target.painter != nullptr && frame.pixels != nullptr && frame.palette != nullptr && frame.width != 0
        && frame.height != 0 && !picture.empty();
}

QRect rectOf(const PictureRect& picture)
{
    return QRect(picture.x, picture.y, static_cast<int>(picture.width), static_cast<int>(picture.height));
}

// The frame as Qt's indexed image. It only wraps the pixels; nothing is
// copied until Qt converts it.
QImage indexedImage(const IndexedFrame& frame)
{
    QImage image(frame.pixels, static_cast<int>(frame.width), static_cast<int>(frame.height),
                 static_cast<qsizetype>(frame.width), QImage::Format_Indexed8);
    QList<QRgb> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[i] = frame.palette[i] | 0xFF000000u; // the palette's top byte is not an alpha
    image.setColorTable(colours);
    return image;
}

// The palette for the loops below: each colour opaque, and twice over in 64
// bits, so that two output pixels are one store.
struct Colours {
    uint32_t single[256];
    uint64_t twice[256];

    explicit Colours(const uint32_t* palette)
    {
        for (int i = 0; i < 256; ++i) {
            single[i] = palette[i] | 0xFF000000u; // the palette's top byte is not an alpha
            twice[i] = single[i] | (uint64_t { single[i] } << 32);
        }
    }
};

// One row at its own size: eight source pixels are read at once and looked
// up one by one, so that loads, lookups and stores do not wait on each other.
void copyRow(const uint8_t* row, uint32_t count, const Colours& colours, uint32_t* out)
{
    uint32_t x = 0;
    for (; x + 8 <= count; x += 8) {
        uint64_t eight;
        std::memcpy(&eight, row + x, 8);
        for (uint32_t i = 0; i < 8; ++i)
            out[x + i] = colours.single[(eight >> (8 * i)) & 0xFF];
    }
    for (; x < count; ++x)
        out[x] = colours.single[row[x]];
}

// One row with every pixel `zoom` (2 or more) times: pairs of output pixels
// as one 64-bit store, the odd one last.
template <uint32_t Zoom>
void widenRow(const uint8_t* row, uint32_t count, const Colours& colours, uint32_t zoom, uint32_t* out)
{
    const uint32_t times = Zoom != 0 ? Zoom : zoom;
    for (uint32_t x = 0; x < count; ++x) {
        const uint64_t two = colours.twice[row[x]];
        for (uint32_t k = 0; k + 2 <= times; k += 2)
            std::memcpy(out + k, &two, 8);
        if (times % 2 != 0)
            out[times - 1] = static_cast<uint32_t>(two);
        out += times;
    }
}

void widenRow(const uint8_t* row, uint32_t count, const Colours& colours, uint32_t zoom, uint32_t* out)
{
    // The usual zooms get loops of their own, which the compiler unrolls.
    switch (zoom) {
    case 1: copyRow(row, count, colours, out); return;
    case 2: widenRow<2>(row, count, colours, zoom, out); return;
    case 3: widenRow<3>(row, count, colours, zoom, out); return;
    case 4: widenRow<4>(row, count, colours, zoom, out); return;
    default: widenRow<0>(row, count, colours, zoom, out); return;
    }
}

void fillBars(QPainter& painter, const PictureRect& picture, uint32_t areaWidth, uint32_t areaHeight)
{
    const int width = static_cast<int>(areaWidth);
    const int height = static_cast<int>(areaHeight);
    const QRect inside = rectOf(picture);
    if (inside.contains(QRect(0, 0, width, height)))
        return; // the usual stretch: no bars at all
    const QRect bars[] = {
        QRect(0, 0, width, inside.top()),
        QRect(0, inside.bottom() + 1, width, height - inside.bottom() - 1),
        QRect(0, inside.top(), inside.left(), inside.height()),
        QRect(inside.right() + 1, inside.top(), width - inside.right() - 1, inside.height()),
    };
    for (const QRect& bar : bars)
        if (bar.isValid())
            painter.fillRect(bar, Qt::black);
}

// The image the painter draws into, when the picture can be written straight
// into it: a raster engine on an unshared 32-bit image at one device pixel
// per pixel, moved but not scaled or turned, the picture inside it and not
// clipped away. A window's paint event gives exactly that (its backing
// store), and so do images; anything else takes the copy through the cache.
QImage* writableDevice(QPainter& painter, const PictureRect& picture, QPoint& origin)
{
    QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
         && format != QImage::Format_ARGB32_Premultiplied)
        || !image->isDetached() || image->devicePixelRatio() != 1.0)
        return nullptr;
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate)
        return nullptr;
    const QRect logical = rectOf(picture);
    const QRect placed = transform.mapRect(logical);
    if (!image->rect().contains(placed))
        return nullptr;
    if (painter.hasClipping() && !painter.clipRegion().contains(logical))
        return nullptr;
    origin = placed.topLeft();
    return image;
}

// Where a presentation writes the picture: straight into the painter's
// image when it allows, else into the picture kept between frames (when
// there is a cache) and copied over by finish(). bits is null when no image
// could be had.
struct PictureImage {
    QImage local;
    QImage* image = nullptr;
    bool direct = false;
    uchar* bits = nullptr;
    qsizetype stride = 0;

    PictureImage(PaintTarget& target, const PictureRect& picture)
    {
        QPoint origin(picture.x, picture.y);
        image = writableDevice(*target.painter, picture, origin);
        direct = image != nullptr;
        if (!direct) {
            origin = QPoint(0, 0);
            image = &local;
            if (target.cache != nullptr) {
                std::unique_ptr<QImage>& kept = target.cache->picture;
                if (!kept)
                    kept = std::make_unique<QImage>();
                image = kept.get();
            }
            const QSize size(static_cast<int>(picture.width), static_cast<int>(picture.height));
            if (image->size() != size || image->format() != QImage::Format_RGB32)
                *image = QImage(size, QImage::Format_RGB32);
            if (image->isNull())
                return;
        }
        stride = image->bytesPerLine();
        bits = image->bits() + origin.y() * stride + origin.x() * 4;
    }

    void finish(PaintTarget& target, const PictureRect& picture)
    {
        if (!direct) {
            target.painter->setCompositionMode(QPainter::CompositionMode_Source);
            target.painter->drawImage(QPoint(picture.x, picture.y), *image);
        }
        target.drawn = true;
    }
};

} // namespace

PresentationCache::PresentationCache() = default;
PresentationCache::~PresentationCache() = default;

void nearestWholeZoom(PaintTarget& target, const IndexedFrame& frame, const PictureRect& picture)
{
    if (!drawable(target, frame, picture) || picture.width % frame.width != 0 || picture.height % frame.height != 0)
        return;
    const uint32_t zoomX = picture.width / frame.width;
    const uint32_t zoomY = picture.height / frame.height;
    PictureImage image(target, picture);
    if (image.bits == nullptr)
        return;

    const Colours colours(frame.palette);

    // Each source row is converted once, and the copies below it are taken
    // from that first output row.
    const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
    for (uint32_t y = 0; y < frame.height; ++y) {
        uchar* first = image.bits + static_cast<qsizetype>(y * zoomY) * image.stride;
        widenRow(frame.pixels + static_cast<size_t>(y) * frame.width, frame.width, colours, zoomX,
                 reinterpret_cast<uint32_t*>(first));
        for (uint32_t k = 1; k < zoomY; ++k)
            std::memcpy(first + static_cast<qsizetype>(k) * image.stride, first, rowBytes);
    }
    image.finish(target, picture);
}

void smoothZoom(PaintTarget& target, const IndexedFrame& frame, const PictureRect& picture)
{
    if (!drawable(target, frame, picture))
        return;
    PictureImage image(target, picture);
    if (image.bits == nullptr)
        return;
    SmoothScaler local;
    SmoothScaler* scaler = &local;
    if (target.cache != nullptr) {
        std::unique_ptr<SmoothScaler>& kept = target.cache->smooth;
        if (!kept)
            kept = std::make_unique<SmoothScaler>();
        scaler = kept.get();
    }
    scaler->scale(frame, picture.width, picture.height, reinterpret_cast<uint32_t*>(image.bits),
                  static_cast<size_t>(image.stride) / 4);
    image.finish(target, picture);
}

void nearestAnyZoom(PaintTarget& target, const IndexedFrame& frame, const PictureRect& picture)
{
    if (!drawable(target, frame, picture))
        return;
    target.painter->setCompositionMode(QPainter::CompositionMode_Source);
    target.painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // RGB32 to RGB32 is the painter's fast scaling path.
    target.painter->drawImage(rectOf(picture), indexedImage(frame).convertToFormat(QImage::Format_RGB32));
    target.drawn = true;
}

void presentIndexedFrame(PaintTarget& target, const IndexedFrame& frame, const PictureRect& picture,
                         uint32_t areaWidth, uint32_t areaHeight, StretchMode stretchMode)
{
    if (!drawable(target, frame, picture))
        return;
    QPainter& painter = *target.painter;
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    fillBars(painter, picture, areaWidth, areaHeight);
    if (stretchMode == StretchMode::Smooth) {
        smoothZoom(target, frame, picture);
    } else if (picture.width % frame.width == 0 && picture.height % frame.height == 0) {
        nearestWholeZoom(target, frame, picture);
    } else {
        nearestAnyZoom(target, frame, picture);
    }
}

} // namespace qm
