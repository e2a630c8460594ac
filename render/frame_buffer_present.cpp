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
    const uint32_t* colours = palette != nullptr ? palette : mainPalette.data();
    stretchIndexedFrame(deviceContext, pixels.get(), renderWidth, renderHeight, colours, windowWidth, windowHeight,
                        stretchMode);
}

} // namespace qm
