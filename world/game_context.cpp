#include "world/game_context.h"

#include "world/render_scale.h"

#include "data/archive.h"
#include "world/screen_layout.h"

namespace qm {

GameContext::~GameContext() { shutDown(); }

void GameContext::setViewSize(uint32_t, uint32_t height)
{
    const int32_t s = static_cast<int32_t>(renderScaleFor(height));
    viewHalfWidth = kViewCentreX * s;
    viewHalfHeight = kViewCentreY * s;
    // 2.2 scaled by the view's aspect: the same 32890 at every render size.
    projectionX = static_cast<int32_t>(viewHalfHeight * 72089.6 / viewHalfWidth);
    projectionY = 72089;
}

void GameContext::shutDown() { freeGlobalData(); }

} // namespace qm
