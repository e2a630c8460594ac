#pragma once
// Showing a drawn frame in the window.

namespace qm {

struct DeviceContext;
struct FrameBuffer;

// Draws the frame into its picture() rectangle of the window and the rest of
// the window black (nothing when the window has no area). Before the first
// clear the main palette is used.
void presentFrame(const FrameBuffer& frame, DeviceContext& deviceContext);

} // namespace qm
