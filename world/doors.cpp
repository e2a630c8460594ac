// Doors open when clicked, take 1.4 s to swing or rise, and close behind the
// player once they are more than three cells away.

#include "world/game_context.h"

#include "numerics/wrapping.h"

#include <algorithm>
#include <cstdlib>

namespace qm {

namespace {

constexpr uint32_t kDoorMillis = 1400;

// Whichever door it is, its sound: the swinging door's, or the portcullis'.
SoundId soundOf(const GameContext& world, const Door& door)
{
    return (world.cellAt(door.column, door.row).flags & Cell::SwingDoor) != 0 ? SoundId::OpenDoor : SoundId::Portcullis;
}

} // namespace

int32_t GameContext::doorOpenFraction(const Door& door) const
{
    const uint32_t elapsed = clock - door.startTime;
    int64_t fraction = 0;
    if (door.state & Door::Open)
        fraction = 32768;
    else if (door.state & Door::Opening)
        fraction = elapsed * 32768u / kDoorMillis;
    else if (door.state & Door::Closing)
        fraction = wrapMul(wrapSub(kDoorMillis, static_cast<int32_t>(elapsed)), 32768) / static_cast<int32_t>(kDoorMillis);
    return static_cast<int32_t>(std::clamp<int64_t>(fraction, 0, 32768));
}

void GameContext::openDoor(int32_t index)
{
    if (index < 0 || static_cast<uint32_t>(index) >= level.doorCount || index >= kMaxDoors)
        return;
    Door& door = level.doors[index];
    if ((door.state & Door::Stirring) != 0)
        return; // only a closed, resting door opens
    door.state |= Door::Opening;
    door.startTime = clock;
    emitSound(soundOf(*this, door), 1, 256);
}

void GameContext::updateDoors()
{
    const int32_t playerColumn = player.x >> 15;
    const int32_t playerRow = player.z >> 15;
    const uint32_t count = level.doorCount < static_cast<uint32_t>(kMaxDoors) ? level.doorCount : kMaxDoors;
    for (uint32_t i = 0; i < count; ++i) {
        Door& door = level.doors[i];
        if (door.state & Door::Opening) {
            if (clock - door.startTime > kDoorMillis)
                door.state = (door.state & ~Door::Opening) | Door::Open;
        } else if (door.state & Door::Closing) {
            if (clock - door.startTime > kDoorMillis)
                door.state &= ~(Door::Closing | Door::Open);
        } else if (door.state & Door::Open) {
            if (std::abs(int64_t { door.column } - playerColumn) > 3 || std::abs(int64_t { door.row } - playerRow) > 3) {
                // Solid again at once, with a quieter sound.
                door.state = (door.state & ~Door::Open) | Door::Closing;
                door.startTime = clock;
                emitSound(soundOf(*this, door), 1, 128);
            }
        }
    }
}

} // namespace qm
