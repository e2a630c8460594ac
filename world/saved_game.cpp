/*
 * Turns a SavedGame into one checksummed run of bytes and back. saveGameBytes writes the header,
 * has writeState append the state and ends with the checksum; readSavedGame checks everything
 * around the state before readState parses it. writeState and readState must keep the same fields
 * in the same order and widths, since nothing in the bytes marks where a field begins.
 */
#include "world/saved_game.h"

#include "numerics/fnv1a.h"

#include <algorithm>
#include <string>

namespace qm {

namespace {

// Magic, version, fingerprint and the state's length.
constexpr size_t kHeaderBytes = sizeof kSaveMagic + 4 + 8 + 4;
constexpr size_t kChecksumBytes = 8;

uint64_t checksumOf(std::span<const uint8_t> bytes)
{
    Fnv1a hash;
    for (const uint8_t b : bytes)
        hash.add(b);
    return hash.value;
}

void writeState(const SavedGame& game, ByteWriter& out)
{
    writeWorldRecord(*game.world, out);
    out.u32(game.pace.sinceLastFrame);
    out.u32(game.pace.sinceCountStart);
    out.u32(game.pace.framesCounted);
    out.u32(game.pace.framesPerSecond);
    out.u32(game.pace.sinceSoundClock);
    for (const VoiceRecord& voice : game.sound.voices) {
        out.i32(voice.sampleId);
        out.u32(voice.repeats);
        out.u32(voice.gain);
        out.u32(voice.position);
    }
    out.u64(game.sound.clockElapsed);
    out.u64(game.sound.clockRefills);
    out.u16(game.heldInput);
}

bool readState(ByteReader& in, SavedGame& game, std::string& reason)
{
    if (!readWorldRecord(in, *game.world, reason))
        return false;
    game.pace.sinceLastFrame = in.u32();
    game.pace.sinceCountStart = in.u32();
    game.pace.framesCounted = in.u32();
    game.pace.framesPerSecond = in.u32();
    game.pace.sinceSoundClock = in.u32();
    for (VoiceRecord& voice : game.sound.voices) {
        voice.sampleId = in.i32();
        voice.repeats = in.u32();
        voice.gain = in.u32();
        voice.position = in.u32();
        // -1 is accepted besides the sample numbers 0 to kMaxSamples - 1.
        if (voice.sampleId < -1 || voice.sampleId >= static_cast<int32_t>(kMaxSamples)) {
            reason = "damaged: its sounds are out of range";
            return false;
        }
    }
    game.sound.clockElapsed = in.u64();
    game.sound.clockRefills = in.u64();
    game.heldInput = in.u16();
    // Only the low 10 of the 16 bits may be set, so 1024 and above is refused. A short read skips
    // this test and is reported as cut short below.
    if (!in.cutShort && game.heldInput >= (1u << kHeldInputBits)) {
        reason = "damaged: its held keys are out of range";
        return false;
    }
    if (in.cutShort) {
        reason = "cut short";
        return false;
    }
    // The header's length can agree with the file's size and still exceed what the fields take up.
    if (in.left() != 0) {
        reason = "damaged: its state runs on past its end";
        return false;
    }
    return true;
}

} // namespace

std::vector<uint8_t> saveGameBytes(const SavedGame& game, uint64_t fingerprint)
{
    ByteWriter out;
    out.raw(kSaveMagic, sizeof kSaveMagic);
    out.u32(kSaveVersion);
    out.u64(fingerprint);
    // The length is known only once the state is written, so a zero holds its place at offset 20
    // (8 + 4 + 8).
    const size_t lengthAt = out.bytes.size();
    out.u32(0);
    writeState(game, out);
    // This has to precede the checksum, which covers the header as well as the state.
    out.patchU32(lengthAt, static_cast<uint32_t>(out.bytes.size() - kHeaderBytes));
    out.u64(checksumOf(out.bytes));
    return std::move(out.bytes);
}

OutcomeOf<SavedGame> readSavedGame(std::span<const uint8_t> bytes, uint64_t fingerprint)
{
    using Result = OutcomeOf<SavedGame>;
    const size_t magicLength = sizeof kSaveMagic;
    // A file that starts as a save and stops inside its magic word was one.
    const size_t compared = std::min(bytes.size(), magicLength);
    if (compared == 0 || !std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(compared), kSaveMagic)
        || bytes.size() > kLargestSave)
        return Result::failure("not a Quellmar save");
    ByteReader header(bytes);
    header.take(magicLength);
    const uint32_t version = header.u32();
    const uint64_t madeFrom = header.u64();
    const uint32_t length = header.u32();
    if (header.cutShort)
        return Result::failure("cut short");
    // Asked before the size and the checksum, so a newer save is named as such even if its bytes
    // after the header follow other rules.
    if (version > kSaveVersion)
        return Result::failure("made by a newer Quellmar (version " + std::to_string(version) + ")");
    if (version == 0)
        return Result::failure("not a Quellmar save");
    // Summed in 64 bits, so a length near the top of 32 bits cannot wrap to a small total. A state
    // of 100 bytes makes 24 + 100 + 8 = 132.
    const uint64_t whole = uint64_t {kHeaderBytes} + length + kChecksumBytes;
    if (bytes.size() < whole)
        return Result::failure("cut short");
    if (bytes.size() > whole)
        return Result::failure("damaged: it runs on past its end");
    const std::span<const uint8_t> checked = bytes.first(bytes.size() - kChecksumBytes);
    ByteReader tail(bytes.subspan(checked.size()));
    if (tail.u64() != checksumOf(checked))
        return Result::failure("damaged: its checksum does not match");
    // Compared after the checksum, so a fingerprint garbled in the file is reported as damage, not
    // as other data.
    if (madeFrom != fingerprint)
        return Result::failure("made from other data");

    SavedGame game;
    ByteReader state(checked.subspan(kHeaderBytes));
    std::string reason;
    if (!readState(state, game, reason))
        return Result::failure(std::move(reason));
    return Result::success(std::move(game));
}

} // namespace qm
