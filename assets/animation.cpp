/*
 * Turns a named archive entry into a filled AnimationSet, choosing the decoder by the name's
 * extension. The old frames go first, so a failed lookup leaves the set empty. Decoder failures
 * get the entry's name added here, while damage in a DFA header travels separately in a
 * DamageFound and does not fail the load.
 */
#include "assets/animation.h"

#include "assets/dfa_cif.h"
#include "assets/bytes.h"
#include "assets/cfa.h"
#include "assets/damage_reports.h"
#include "assets/load_problems.h"

#include <cstring>
#include <string>

namespace qm {

bool animationFits(uint64_t width, uint64_t height, uint64_t frameCount)
{
    // Bounding the area first also keeps the product below from overflowing for nonzero 32-bit
    // sizes. With the normal limits, 1024 x 1024 just passes here; with edges that is 1050625
    // bytes a frame, so 15 frames fit and 16 do not.
    if (width * height > kMaxFramePixels)
        return false;
    return frameCount * (width + 1) * (height + 1) <= kMaxAnimationBytes;
}

Outcome checkAnimationSize(const AnimationSize& size)
{
    const std::string stated = std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels in "
        + std::to_string(size.frameCount) + (size.frameCount == 1 ? " frame" : " frames");
    // Zero sizes need their own test, since their product of 0 would pass the limits.
    if (size.width == 0 || size.height == 0 || size.frameCount == 0)
        return Outcome::failure("damaged: its header gives " + stated);
    if (!animationFits(size.width, size.height, size.frameCount))
        return Outcome::failure("damaged: its header gives " + stated + ", more than an animation may hold");
    return Outcome::success();
}

Outcome loadAnimation(const Archive& archive, AnimationSet& set, const char* name, DamageReports* reports)
{
    DamageFound found;
    Outcome loaded = loadAnimation(archive, set, name, found);
    if (reports != nullptr)
        reports->report(found);
    return loaded;
}

Outcome loadAnimation(const Archive& archive, AnimationSet& set, const char* name, DamageFound& found)
{
    found = DamageFound {};
    set.destroyFrames();
    const int32_t entry = name != nullptr ? archive.find(name) : -1;
    if (entry < 0)
        return Outcome::failure(entryProblem(name, "no such entry"));

    // The first dot counts, so "A.B.CFA" yields ".B.CFA" and is refused.
    const char* dot = std::strchr(name, '.');
    Outcome decoded = Outcome::failure("not an animation: only .CFA and .DFA entries are");
    if (dot != nullptr && std::strcmp(dot, ".CFA") == 0) {
        decoded = loadCfaFrames(set, entryBytes(archive, entry));
    } else if (dot != nullptr && std::strcmp(dot, ".DFA") == 0) {
        decoded = loadDfaFrames(set, entryBytes(archive, entry), found.check);
        if (!found.check.held()) {
            const ArchiveEntry& stored = archive.index[static_cast<size_t>(entry)];
            // The length is bounded by the array, so a stored name without a terminating zero is
            // not read past.
            found.entryName.assign(stored.name, ::strnlen(stored.name, sizeof stored.name));
        }
    }
    if (!decoded)
        return Outcome::failure(entryProblem(name, decoded.reason));
    return decoded;
}

Outcome loadCreatureAnimations(const Archive& archive, AnimationSet sets[6], const char* prefix)
{
    std::string reasons;
    for (int i = 1; i <= 6; ++i) {
        const std::string name = std::string(prefix != nullptr ? prefix : "") + std::to_string(i) + ".CFA";
        // A failure does not end the loop; later files still load.
        if (Outcome loaded = loadAnimation(archive, sets[i - 1], name.c_str()); !loaded)
            reasons += (reasons.empty() ? "" : "\n") + loaded.reason;
    }
    return reasons.empty() ? Outcome::success() : Outcome::failure(std::move(reasons));
}

} // namespace qm
