// Presentation needs the window system; the frame buffer does not, so the
// renderer and the fuzz targets draw without it.

#include "app/frame_present.h"

#include "data/palette.h"
#include "platform/presentation.h"
#include "render/frame_buffer.h"

namespace qm {

void presentFrame(const FrameBuffer& frameBuffer, DeviceContext& deviceContext)
{
    const FrameBuffer& f = frameBuffer;
    if (!f.pixels || f.windowWidth == 0 || f.windowHeight == 0)
        return;
    const IndexedFrame frame { f.pixels.get(), f.renderWidth, f.renderHeight,
                               f.palette != nullptr ? f.palette : loadedPalettes.main.data() };
    presentIndexedFrame(deviceContext, frame, f.picture(), f.windowWidth, f.windowHeight, f.stretchMode);
}

} // namespace qm
