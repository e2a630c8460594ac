#include "world/game_context.h"

#include "render/frame_buffer.h"

namespace qm {

void GameContext::drawScreen()
{
    if (frameBuffer == nullptr)
        return;
    frameBuffer->clear(0);
    frameBuffer->setLightTable(fogActive ? lightTableFog.data() : lightTableNormal.data());
}

} // namespace qm
