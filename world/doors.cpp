// Doors open when clicked, take 1.4 s to swing or rise, and close behind the
// player once they are more than three cells away.

#include "world/game_context.h"

#include <cstdlib>

namespace qm {

namespace {

constexpr uint32_t kDoorMillis = 1400;
constexpr uint32_t kSoundOpenDoor = 49;
constexpr uint32_t kSoundPortcullis = 51;

} // namespace

void GameContext::openDoor(int32_t index)
{
    if (index < 0 || static_cast<uint32_t>(index) >= doorCount || index >= kMaxDoors)
        return;
    Door& door = doors[index];
    if ((door.state & 0xF) != 0)
        return; // only a closed, resting door opens
    door.state |= Door::Opening;
    door.startTime = clock;
    const bool swinging = (cellAt(door.column, door.row).flags & Cell::SwingDoor) != 0;
    play(swinging ? kSoundOpenDoor : kSoundPortcullis, 1, 256);
}

void GameContext::updateDoors()
{
    const int32_t playerColumn = playerX >> 15;
    const int32_t playerRow = playerZ >> 15;
    const uint32_t count = doorCount < static_cast<uint32_t>(kMaxDoors) ? doorCount : kMaxDoors;
    for (uint32_t i = 0; i < count; ++i) {
        Door& door = doors[i];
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
                const bool swinging = (cellAt(door.column, door.row).flags & Cell::SwingDoor) != 0;
                play(swinging ? kSoundOpenDoor : kSoundPortcullis, 1, 128);
            }
        }
    }
}

} // namespace qm
