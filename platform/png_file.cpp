/*
 * Encodes a picture of palette indices to PNG in memory and hands the finished bytes to
 * writeNewFile, so a failed encoding leaves the disk untouched.
 */
#include "platform/png_file.h"

#include "platform/new_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <cerrno>
#include <cstring>
#include <limits>

namespace qm {

int writeIndexedPng(const std::string& path, uint32_t width, uint32_t height, const uint8_t* pixels, const uint8_t* rgb)
{
    constexpr uint32_t kLargestSide = static_cast<uint32_t>(std::numeric_limits<int>::max());
    // QImage takes its sides as int, so larger values are refused before the casts below.
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide || pixels == nullptr || rgb == nullptr)
        return EINVAL;
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_Indexed8);
    if (image.isNull())
        return EINVAL;
    // A full table of 256 gives every possible index byte a colour; `rgb` must therefore hold 768
    // bytes, and qRgb makes each entry opaque.
    QList<QRgb> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[i] = qRgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    image.setColorTable(colours);
    // Qt's rows are padded to four bytes: copied one by one.
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(image.scanLine(static_cast<int>(y)), pixels + static_cast<size_t>(y) * width, width);

    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // The image writer reports no system error number, so its failure is returned as EINVAL.
    if (!writer.write(image))
        return EINVAL;
    return writeNewFile(path, encoded.constData(), static_cast<size_t>(encoded.size()));
}

} // namespace qm
