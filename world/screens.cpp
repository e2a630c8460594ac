/*
 * Clears the frame buffer, sets the light table for fog or none, and draws the dungeon view when
 * screen is 3; the other draw methods do nothing.
 */
#include "world/game_context.h"

#include "render/frame_buffer.h"

namespace qm {

void GameContext::drawScreen()
{
    if (frameBuffer == nullptr)
        return;
    frameBuffer->clear(0);
    frameBuffer->setLightTable(fogActive ? lightTableFog.data() : lightTableNormal.data());
    // The scale is a whole number: 400 rows give 2, fewer than 200 give 0.
    if (screen == 3)
        drawDungeonView(frameBuffer->height() / 200);
}

void GameContext::drawSheet(uint32_t) { }
void GameContext::drawEquipment(uint32_t) { }
void GameContext::drawSpellbook(uint32_t) { }
void GameContext::drawArmourValues(uint32_t) { }

} // namespace qm
