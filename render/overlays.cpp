// The two pictures over the finished 3D view: the sword in the player's
// hand and the hands casting a spell.

#include "assets/screen_layout.h"
#include "render/frame_buffer.h"
#include "render/screens.h"
#include "world/frame_description.h"

namespace qm {

void drawWeapon(const FrameDescription& scene, FrameBuffer& frame, uint32_t scale)
{
    if (const Bitmap* image = scene.sword)
        frame.drawSprite(*image, static_cast<uint32_t>(image->offsetX) * scale,
                         static_cast<uint32_t>(image->offsetY) * scale);
}

void drawCastEffect(const FrameDescription& scene, FrameBuffer& frame, uint32_t scale)
{
    const CastLook& cast = scene.cast;
    if (cast.image == nullptr)
        return;
    // Two hands meeting in the middle of the view.
    const uint32_t y = (kStatusBarTop - cast.height) * scale;
    frame.drawSprite(*cast.image, (kViewCentreX + cast.inset - cast.width) * scale, y);
    frame.drawSpriteMirrored(*cast.image, (kViewCentreX - cast.inset) * scale, y);
}

} // namespace qm
