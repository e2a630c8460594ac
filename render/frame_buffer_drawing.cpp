// The frame buffer's drawing operations: drawn at once, or, between
// beginFrame and finishFrame on several threads, recorded with the drawing
// state they read and then drawn band by band, one band per thread at a
// time. Each band runs every operation in order, so every pixel sees the
// same writes in the same order as on one thread.

#include "render/frame_buffer.h"
#include "render/frame_change.h"
#include "render/frame_threads.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace qm {

namespace {

// The planes for drawing at once, outside a recording: from here on they
// no longer show the frame drawn last.
BandTarget drawnAtOnce(FrameBuffer& frame)
{
    frame.drawnStands = false;
    return frame.band();
}

void blit(FrameBuffer& frame, BlitKind kind, const Bitmap& bitmap, const BlitArea& area)
{
    if (frame.recordingFrame)
        frame.recording.addBlit(kind, bitmap, area);
    else
        blitBand(drawnAtOnce(frame), kind, bitmap, area);
}

void fillSprite(FrameBuffer& frame, SpriteFill mode, const ViewVertex& topLeft, const ViewVertex& topRight,
                const ViewVertex& bottomLeft, int32_t id)
{
    const FillState state { frame.texture, frame.lightTable };
    if (frame.recordingFrame)
        frame.recording.addSprite(mode, state, topLeft, topRight, bottomLeft, id);
    else
        fillSpriteBand(drawnAtOnce(frame), mode, state, topLeft, topRight, bottomLeft, id);
}

} // namespace

// Resets colour, id and depth together for the band's rows. A row here is the frame's width long,
// not viewWidth.
void clearBand(const BandTarget& frame, uint8_t colour)
{
    // Also keeps the division by the width below from dividing by zero.
    if (frame.pixelCount == 0 || frame.width == 0)
        return;
    const size_t width = frame.width;
    const size_t first = static_cast<size_t>(std::max(frame.band.first, 0));
    // The row end is held to the rows the pixel memory really has, so the three fills stay inside
    // their arrays.
    const size_t end = std::min<size_t>(static_cast<size_t>(std::max(frame.band.end, 0)), frame.pixelCount / width);
    if (first >= end)
        return;
    const size_t start = first * width;
    const size_t count = (end - first) * width;
    std::memset(frame.pixels + start, colour, count);
    std::memset(frame.ids + start, 0, count * sizeof(int32_t));
    // Depth 0 is the farthest: the sprite fill writes only where its key is greater than the
    // stored depth.
    std::memset(frame.depths + start, 0, count * sizeof(int32_t));
}

// Gathers raw pointers and sizes for the band functions. Nothing is owned or copied, so the target
// is good only while the buffers stay allocated. The values are positional and must follow
// BandTarget's field order.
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
    // The frame kept names lists of the threads that go.
    drawnStands = false;
    drawn.clear();
    if (count > 1)
        drawingThreads = std::make_unique<FrameThreads>(count);
    prepareRecording();
}

uint32_t FrameBuffer::drawThreads() const { return drawingThreads ? drawingThreads->count() : 1; }

void FrameBuffer::prepareRecording()
{
    if (recording.commands.capacity() == 0) {
        recording.prepare();
        drawn.prepare();
    }
    const size_t words = passedWords(DrawList::kReservedCommands);
    drawnPassed.reserve(words);
    bandPassed.reserve(size_t { drawingThreads ? drawingThreads->mostBands() : 0 } * words);
}

void FrameBuffer::beginFrame()
{
    recording.clear();
    // Bands of rows split the frame's memory only where every operation
    // addresses a row alike: the 3D view and the text use viewWidth as the
    // row length, the blits the frame's width. On one thread the frame is
    // recorded too, to be held against the next.
    recordingFrame = pixels && viewWidth == static_cast<int32_t>(renderWidth);
    if (drawingThreads)
        drawingThreads->beginFrame();
}

bool FrameBuffer::finishFrame()
{
    if (!recordingFrame)
        return true;
    recordingFrame = false;
    const size_t words = passedWords(recording.flatSize());
    if (keepsUnchangedFrames && drawnStands && palette == drawnPalette
        && drawsTheSame({ drawn, drawnPassed, depthBuffer.get(), renderWidth, renderHeight }, recording)) {
        // Kept to hold the next frame against: its commands write what the
        // drawn ones wrote, and every bit still holds.
        if (drawingThreads)
            drawingThreads->abandonFrame();
        std::swap(drawn, recording);
        recording.clear();
        return false;
    }
    drawnPassed.assign(words, 0);
    if (drawingThreads) {
        // Each band its own bits, joined once all are drawn.
        bandPassed.assign(size_t { drawingThreads->bandsFor(renderHeight) } * words, 0);
        drawingThreads->drawFrame(*this, words);
        for (size_t at = 0; at < bandPassed.size(); ++at)
            drawnPassed[at % words] |= bandPassed[at];
    } else {
        recording.drawBand(band(), drawnPassed.data());
    }
    std::swap(drawn, recording);
    recording.clear();
    drawnPalette = palette;
    drawnStands = true;
    return true;
}

void FrameBuffer::recordInParts(uint32_t count, PartJob job, const void* context)
{
    if (recordingFrame && drawingThreads) {
        if (const DrawList* lists = drawingThreads->recordParts(count, job, context)) {
            recording.addLists(lists, count);
            return;
        }
    }
    // In order on this thread: into the recording while there is one.
    PartQueue inOrder(count);
    job(context, inOrder);
}

// The palette in force, else the main one, else all black, so the result is never null.
const uint32_t* FrameBuffer::shownPalette() const
{
    // Static because the caller keeps the pointer after the return.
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
        clearBand(drawnAtOnce(*this), colour);
}

void FrameBuffer::drawImage(const Bitmap& bitmap, uint32_t x, uint32_t y)
{
    // The pointer is borrowed from the bitmap, which must outlive every showing or saving of the
    // frame with this palette.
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
        drawRectOutlineBand(drawnAtOnce(*this), x, y, width, height, colour);
}

void FrameBuffer::drawText(const Font& font, int32_t x, int32_t y, const char* text, uint8_t colour)
{
    const size_t length = std::strlen(text);
    if (recordingFrame)
        recording.addText(font, x, y, text, length, colour, scale());
    else
        drawTextBand(drawnAtOnce(*this), font, x, y, text, length, colour);
}

void FrameBuffer::fillTriangle(TriangleFill mode, FillState state, const ViewVertex& a, const ViewVertex& b,
                               const ViewVertex& c, int32_t id)
{
    if (recordingFrame)
        recording.addTriangle(mode, state, a, b, c, id);
    else
        fillTriangleBand(drawnAtOnce(*this), mode, state, a, b, c, id);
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
    // The qualifier is needed: inside this class the plain name finds the member function, which
    // hides the helper of the same name.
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
