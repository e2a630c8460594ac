#include "numerics/fixed_math.h"
#include "numerics/wrapping.h"
#include "world/game_context.h"

namespace qm {

void GameContext::setHeading(int32_t angle)
{
    player.heading = angle;
    // The angle is formed in single precision with 3.14159 for pi, as the
    // game's turning always was; its sine and cosine in double.
    const float radians = static_cast<float>(wrapAdd(angle, angle)) * 3.14159f / 32768.0f;
    player.headingSin = static_cast<int32_t>(qm::sinf(radians) * 32768);
    player.headingCos = static_cast<int32_t>(qm::cosf(radians) * 32768);
}

void GameContext::turnBy(int32_t delta) { setHeading(wrapAdd(player.heading, delta) & 0x7FFF); }

} // namespace qm
