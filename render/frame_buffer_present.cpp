// Presentation needs the window system; the rest of the frame buffer does
// not, so the fuzz targets can draw without it.

#include "data/palette.h"
#include "platform/presentation.h"
#include "render/frame_buffer.h"

namespace qm {

void FrameBuffer::present(DeviceContext& deviceContext) const
{
    if (!pixels || windowWidth == 0 || windowHeight == 0)
        return;
    const IndexedFrame frame { pixels.get(), renderWidth, renderHeight,
                               palette != nullptr ? palette : mainPalette.data() };
    presentIndexedFrame(deviceContext, frame, picture(), windowWidth, windowHeight, stretchMode);
}

} // namespace qm
