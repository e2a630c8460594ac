// Decorations, creatures and projectiles in the 3D view: upright rectangles
// that face the eye, placed in the world, lit at their foot and settled
// against the walls and each other by the depth buffer alone.

#include "numerics/wrapping.h"
#include "render/frame_buffer.h"
#include "render/scene_lights.h"
#include "render/screens.h"
#include "render/view_pipeline.h"
#include "render/view_projection.h"
#include "world/frame_description.h"

namespace qm {

namespace {

constexpr int32_t kFullLight = 32767;

// The rectangle the sprite rasterizers take: top-left (which carries the
// depth and the brightness), top-right and bottom-left, in eye space.
struct Billboard {
    ViewVertex corners[3];

    Billboard(int32_t left, int32_t right, int32_t top, int32_t bottom, int32_t depth, int32_t brightness)
        : corners { { left, top, depth, 0, 0, brightness },
                    { right, top, depth, 0, 0, brightness },
                    { left, bottom, depth, 0, 0, brightness } }
    {
    }
};

void drawBillboard(const BillboardLook& look, const FrameView& frameView, FrameBuffer& frameBuffer)
{
    if (look.image == nullptr)
        return;
    const ViewVertex eye = toEye(frameView.eye, look.x, look.y, look.z);
    if (eye.z < kNearPlane)
        return;
    frameBuffer.setTexture(look.image);

    const int32_t brightness = look.fullLight ? kFullLight : brightnessAt(frameView.lights, look.x, look.z);
    Billboard rectangle(wrapAdd(eye.x, look.left), wrapAdd(eye.x, look.right), wrapAdd(eye.y, look.top),
                        wrapAdd(eye.y, look.bottom), eye.z, brightness);
    ViewVertex* v = rectangle.corners;
    if (!projectVertices(frameView.projection, v, 3))
        return;
    switch (look.fill) {
    case BillboardFill::Plain: frameBuffer.fillSprite(v[0], v[1], v[2], look.pickingId); break;
    case BillboardFill::Mirrored: frameBuffer.fillSpriteMirrored(v[0], v[1], v[2], look.pickingId); break;
    case BillboardFill::Shadow: frameBuffer.fillSpriteShadow(v[0], v[1], v[2], look.pickingId); break;
    case BillboardFill::ShadowMirrored: frameBuffer.fillSpriteShadowMirrored(v[0], v[1], v[2], look.pickingId); break;
    }
}

} // namespace

void drawSpriteObject(const FrameDescription& scene, const FrameView& view, FrameBuffer& frame, int32_t index)
{
    if (index >= 0 && index < kMaxSprites)
        drawBillboard(scene.decorations[index], view, frame);
}

void drawCreature(const FrameDescription& scene, const FrameView& view, FrameBuffer& frame, int32_t index)
{
    if (index >= 0 && index < kMaxCreatures)
        drawBillboard(scene.creatures[index], view, frame);
}

void drawProjectile(const FrameDescription& scene, const FrameView& view, FrameBuffer& frame, int32_t index)
{
    if (index >= 0 && index < kMaxProjectiles)
        drawBillboard(scene.projectiles[index], view, frame);
}

} // namespace qm
