// Presentation needs the window system; the frame buffer does not, so the
// renderer and the fuzz targets draw without it.

#include "app/frame_present.h"

#include "platform/presentation.h"
#include "render/frame_buffer.h"

namespace qm {

PictureRect pictureIn(const FrameBuffer& frame, ScaleMode scale, uint32_t areaWidth, uint32_t areaHeight)
{
    return fitPicture(scale, frame.width(), frame.height(), areaWidth, areaHeight);
}

void presentFrame(const FrameBuffer& frameBuffer, const PictureSettings& settings, uint32_t areaWidth,
                  uint32_t areaHeight, PaintTarget& target)
{
    const FrameBuffer& f = frameBuffer;
    if (!f.pixels || areaWidth == 0 || areaHeight == 0)
        return;
    const IndexedFrame frame { f.pixels.get(), f.renderWidth, f.renderHeight,
                               f.shownPalette() };
    presentIndexedFrame(target, frame, pictureIn(f, settings.scale, areaWidth, areaHeight), areaWidth, areaHeight,
                        settings.stretch);
}

} // namespace qm
