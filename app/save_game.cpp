#include "app/save_game.h"

#include "app/program.h"
#include "data/data_set.h"
#include "data/printable_text.h"
#include "platform/files.h"
#include "world/game_context.h"
#include "world/saved_game.h"
#include "writers/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace qm {

namespace {

// The keys and buttons a save holds, in the order of their bits.
constexpr bool PlayerInput::* kHeldBits[kHeldInputBits] = {
    &PlayerInput::keyLeft,    &PlayerInput::keyRight,   &PlayerInput::keyUp,       &PlayerInput::keyDown,
    &PlayerInput::letterUp,   &PlayerInput::letterLeft, &PlayerInput::letterDown,  &PlayerInput::letterRight,
    &PlayerInput::leftButtonDown, &PlayerInput::rightButtonDown,
};

// A gamepad's directions count as the arrows they stand for (the first
// four bits), as a recording writes them: a save that a recording loads holds
// what its replay holds. A person's own load keeps what they hold anyway.
constexpr bool PlayerInput::* kPadBits[] = { &PlayerInput::padLeft, &PlayerInput::padRight, &PlayerInput::padUp,
                                             &PlayerInput::padDown };

uint16_t heldBitsOf(const PlayerInput& input)
{
    uint16_t bits = 0;
    for (uint32_t b = 0; b < kHeldInputBits; ++b)
        if (input.*kHeldBits[b] || (b < std::size(kPadBits) && input.*kPadBits[b]))
            bits = static_cast<uint16_t>(bits | (1u << b));
    return bits;
}

// Writes both the set and the clear bits, so a key held before the load is let go unless the save
// holds it.
void holdBits(PlayerInput& input, uint16_t bits)
{
    for (uint32_t b = 0; b < kHeldInputBits; ++b)
        input.*kHeldBits[b] = (bits & (1u << b)) != 0;
}

Outcome cannotLoad(const std::string& path, const std::string& reason)
{
    return Outcome::failure("cannot load '" + printablePath(path) + "': " + reason);
}

// The file's bytes, at most one more than the largest save, so that a huge
// file is not read whole to be refused.
bool readSaveFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& reason)
{
    if (isFolder(path)) {
        reason = "it is a folder";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        reason = std::strerror(errno); // the system's reason: no such file, no permission, ...
        return false;
    }
    bytes.resize(kLargestSave + 1);
    const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) {
        reason = std::string("it cannot be read: ") + std::strerror(error);
        return false;
    }
    bytes.resize(read);
    return true;
}

} // namespace

Outcome saveGameFile(Program& program, const std::string& path)
{
    if (!program.world || !program.data)
        return Outcome::failure("cannot write '" + printablePath(path) + "': no game is running");
    SavedGame game;
    captureWorld(*program.world, *game.world);
    // Times are kept from the last pass, not from the clock now: what the
    // window handles between passes happens, for the world, at the pass
    // before, so a load in a recorded run replays at the same world time.
    const MainLoop& loop = program.loop;
    const uint32_t now = loop.passTime;
    game.pace = { now - loop.last, now - loop.fpsStart, loop.frames, program.shell.framesPerSecond,
                  now - loop.soundClockTime };
    game.sound = program.sound.capture();
    game.heldInput = heldBitsOf(program.shell.input);
    const std::vector<uint8_t> bytes = saveGameBytes(game, indexFingerprint(program.data->archive));
    return writeWholeFile(path.c_str(), bytes.data(), bytes.size(), nullptr, 0);
}

Outcome loadGameFile(Program& program, const std::string& path, HeldAfterLoad held)
{
    if (!program.world || !program.data)
        return cannotLoad(path, "no game is running");
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!readSaveFile(path, bytes, reason))
        return cannotLoad(path, reason);
    OutcomeOf<SavedGame> game = readSavedGame(bytes, indexFingerprint(program.data->archive));
    if (!game)
        return cannotLoad(path, game.reason);

    // Read whole and checked: from here nothing can fail.
    restoreWorld(*program.world, *game->world);
    MainLoop& loop = program.loop;
    const uint32_t now = loop.passTime;
    const FramePace& pace = game->pace;
    loop.last = now - pace.sinceLastFrame;
    loop.fpsStart = now - pace.sinceCountStart;
    loop.frames = pace.framesCounted;
    loop.soundClockTime = now - pace.sinceSoundClock;
    program.shell.framesPerSecond = pace.framesPerSecond;
    program.sound.restore(game->sound);
    // What the player did in the world before is gone with it.
    program.shell.input.events.clear();
    if (held == HeldAfterLoad::AsSaved)
        holdBits(program.shell.input, game->heldInput);
    // Shown at once: a click before the next pass meets the loaded game, in
    // a replay as in the run it recorded.
    loop.drawFrame();
    program.recordLoadedGame();
    return Outcome::success();
}

} // namespace qm
