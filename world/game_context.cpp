#include "world/game_context.h"

#include "data/archive.h"

namespace qm {

GameContext::~GameContext() { shutDown(); }

void GameContext::setViewSize(uint32_t, uint32_t height)
{
    if (height >= 600) {
        viewHalfWidth = 480;
        viewHalfHeight = 219;
    } else if (height >= 400) {
        viewHalfWidth = 320;
        viewHalfHeight = 146;
    } else {
        viewHalfWidth = 160;
        viewHalfHeight = 73;
    }
    // 2.2 scaled by the view's aspect: the same 32890 at every render size.
    projectionX = static_cast<int32_t>(viewHalfHeight * 72089.6 / viewHalfWidth);
    projectionY = 72089;
}

void GameContext::shutDown()
{
    mixer.close(); // waits for a refill in progress; the samples stay until destruction
    freeGlobalData();
}

} // namespace qm
