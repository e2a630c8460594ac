// The frame buffer's drawing operations: drawn at once, or, between
// beginFrame and finishFrame on several threads, recorded with the drawing
// state they read and then drawn band by band, one band per thread at a
// time. Each band runs every operation in order, so every pixel sees the
// same writes in the same order as on one thread.

#include "render/frame_buffer.h"
#include "render/frame_threads.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace qm {

namespace {

void blit(FrameBuffer& frame, BlitKind kind, const Bitmap& bitmap, const BlitArea& area)
{
    if (frame.recordingFrame)
        frame.recording.addBlit(kind, bitmap, area);
    else
        blitBand(frame.band(), kind, bitmap, area);
}

void fillSprite(FrameBuffer& frame, SpriteFill mode, const ViewVertex& topLeft, const ViewVertex& topRight,
                const ViewVertex& bottomLeft, int32_t id)
{
    const FillState state { frame.texture, frame.lightTable };
    if (frame.recordingFrame)
        frame.recording.addSprite(mode, state, topLeft, topRight, bottomLeft, id);
    else
        fillSpriteBand(frame.band(), mode, state, topLeft, topRight, bottomLeft, id);
}

} // namespace

void clearBand(const BandTarget& frame, uint8_t colour)
{
    if (frame.pixelCount == 0 || frame.width == 0)
        return;
    const size_t width = frame.width;
    const size_t first = static_cast<size_t>(std::max(frame.band.first, 0));
    const size_t end = std::min<size_t>(static_cast<size_t>(std::max(frame.band.end, 0)), frame.pixelCount / width);
    if (first >= end)
        return;
    const size_t start = first * width;
    const size_t count = (end - first) * width;
    std::memset(frame.pixels + start, colour, count);
    std::memset(frame.ids + start, 0, count * sizeof(int32_t));
    std::memset(frame.depths + start, 0, count * sizeof(int32_t));
}

BandTarget FrameBuffer::band(RowBand rows)
{
    return { pixels.get(), idBuffer.get(), depthBuffer.get(), renderWidth, renderHeight, viewWidth, viewHeight,
             pixelCount, scale(), rows };
}

void FrameBuffer::setDrawThreads(uint32_t count)
{
    if (count == 0)
        count = std::max(1u, std::thread::hardware_concurrency());
    if (count == drawThreads())
        return;
    // A frame being recorded is dropped with the threads it was meant for.
    recordingFrame = false;
    recording.clear();
    drawingThreads.reset();
    if (count > 1) {
        drawingThreads = std::make_unique<FrameThreads>(count);
        recording.prepare();
    }
}

uint32_t FrameBuffer::drawThreads() const { return drawingThreads ? drawingThreads->count() : 1; }

void FrameBuffer::beginFrame()
{
    recording.clear();
    // Bands of rows split the frame's memory only where every operation
    // addresses a row alike: the 3D view and the text use viewWidth as the
    // row length, the blits the frame's width.
    recordingFrame = drawingThreads != nullptr && pixels && viewWidth == static_cast<int32_t>(renderWidth);
    if (drawingThreads)
        drawingThreads->beginFrame();
}

void FrameBuffer::finishFrame()
{
    if (!recordingFrame)
        return;
    recordingFrame = false;
    drawingThreads->drawFrame(*this);
    recording.clear();
}

void FrameBuffer::recordInParts(uint32_t count, PartJob job, const void* context)
{
    if (recordingFrame) {
        if (const DrawList* lists = drawingThreads->recordParts(count, job, context)) {
            recording.addLists(lists, count);
            return;
        }
    }
    PartQueue inOrder(count);
    job(context, inOrder);
}

const uint32_t* FrameBuffer::shownPalette() const
{
    static constexpr uint32_t kBlack[256] {};
    if (palette != nullptr)
        return palette;
    return mainPalette != nullptr ? mainPalette : kBlack;
}

void FrameBuffer::clear(uint8_t colour)
{
    palette = mainPalette;
    if (recordingFrame)
        recording.addClear(colour);
    else
        clearBand(band(), colour);
}

void FrameBuffer::drawImage(const Bitmap& bitmap, uint32_t x, uint32_t y)
{
    if (bitmap.palette)
        palette = bitmap.palette.get(); // in force until the next clear
    blit(*this, BlitKind::Opaque, bitmap, wholeBitmapArea(band(), bitmap, x, y));
}

void FrameBuffer::drawImageRegion(const Bitmap& bitmap, uint32_t x, uint32_t y, uint32_t sourceX,
                                  uint32_t sourceY, uint32_t width, uint32_t height)
{
    blit(*this, BlitKind::Opaque, bitmap, imageRegionArea(band(), bitmap, x, y, sourceX, sourceY, width, height));
}

void FrameBuffer::drawSprite(const Bitmap& bitmap, uint32_t x, uint32_t y)
{
    blit(*this, BlitKind::Transparent, bitmap, wholeBitmapArea(band(), bitmap, x, y));
}

void FrameBuffer::drawSpriteMirrored(const Bitmap& bitmap, uint32_t x, uint32_t y)
{
    blit(*this, BlitKind::Mirrored, bitmap, wholeBitmapArea(band(), bitmap, x, y));
}

void FrameBuffer::drawRectOutline(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour)
{
    if (recordingFrame)
        recording.addRectOutline(x, y, width, height, colour);
    else
        drawRectOutlineBand(band(), x, y, width, height, colour);
}

void FrameBuffer::drawText(const Font& font, int32_t x, int32_t y, const char* text, uint8_t colour)
{
    const size_t length = std::strlen(text);
    if (recordingFrame)
        recording.addText(font, x, y, text, length, colour, scale());
    else
        drawTextBand(band(), font, x, y, text, length, colour);
}

void FrameBuffer::fillTriangle(TriangleFill mode, FillState state, const ViewVertex& a, const ViewVertex& b,
                               const ViewVertex& c, int32_t id)
{
    if (recordingFrame)
        recording.addTriangle(mode, state, a, b, c, id);
    else
        fillTriangleBand(band(), mode, state, a, b, c, id);
}

void FrameBuffer::fillTrianglePerspective(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, int32_t id)
{
    fillTriangle(TriangleFill::Perspective, { texture, lightTable }, a, b, c, id);
}

void FrameBuffer::fillTriangleKeyed(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, int32_t id)
{
    fillTriangle(TriangleFill::Keyed, { texture, lightTable }, a, b, c, id);
}

void FrameBuffer::fillTriangleAffine(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, int32_t id)
{
    fillTriangle(TriangleFill::Affine, { texture, lightTable }, a, b, c, id);
}

void FrameBuffer::fillSprite(const ViewVertex& topLeft, const ViewVertex& topRight, const ViewVertex& bottomLeft,
                             int32_t id)
{
    qm::fillSprite(*this, SpriteFill::Lit, topLeft, topRight, bottomLeft, id);
}

void FrameBuffer::fillSpriteMirrored(const ViewVertex& topLeft, const ViewVertex& topRight,
                                     const ViewVertex& bottomLeft, int32_t id)
{
    qm::fillSprite(*this, SpriteFill::LitMirrored, topLeft, topRight, bottomLeft, id);
}

void FrameBuffer::fillSpriteShadow(const ViewVertex& topLeft, const ViewVertex& topRight,
                                   const ViewVertex& bottomLeft, int32_t id)
{
    qm::fillSprite(*this, SpriteFill::Shadow, topLeft, topRight, bottomLeft, id);
}

void FrameBuffer::fillSpriteShadowMirrored(const ViewVertex& topLeft, const ViewVertex& topRight,
                                           const ViewVertex& bottomLeft, int32_t id)
{
    qm::fillSprite(*this, SpriteFill::ShadowMirrored, topLeft, topRight, bottomLeft, id);
}

} // namespace qm
