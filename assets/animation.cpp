/*
 * Turns a named archive entry into decoded frames, picking the decoder by extension and naming the
 * entry in a failure's reason. The size checks stand apart from loading: the CFA decoder runs them
 * on the header's numbers before it allocates. Creature loading repeats the single load for six
 * numbered files and joins the reasons of those that failed.
 */
#include "assets/animation.h"

#include "assets/dfa_cif.h"
#include "assets/bytes.h"
#include "assets/cfa.h"
#include "assets/load_problems.h"

#include <cstring>
#include <string>

namespace qm {

bool animationFits(uint64_t width, uint64_t height, uint64_t frameCount)
{
    if (width * height > kMaxFramePixels)
        return false;
    // Edges count here: a 320 x 200 frame takes 321 * 201 = 64521 bytes, so 260 such frames fit in
    // 16 MiB and 261 do not.
    return frameCount * (width + 1) * (height + 1) <= kMaxAnimationBytes;
}

Outcome checkAnimationSize(const AnimationSize& size)
{
    const std::string stated = std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels in "
        + std::to_string(size.frameCount) + (size.frameCount == 1 ? " frame" : " frames");
    if (size.width == 0 || size.height == 0 || size.frameCount == 0)
        return Outcome::failure("damaged: its header gives " + stated);
    if (!animationFits(size.width, size.height, size.frameCount))
        return Outcome::failure("damaged: its header gives " + stated + ", more than an animation may hold");
    return Outcome::success();
}

Outcome loadAnimation(const Archive& archive, AnimationSet& set, const char* name, DamageReports* reports)
{
    // Comes before the lookup, so a name that is not found leaves no frames of an earlier load.
    set.destroyFrames();
    const int32_t entry = name != nullptr ? archive.find(name) : -1;
    if (entry < 0)
        return Outcome::failure(entryProblem(name, "no such entry"));

    // The first dot counts: "A.B.CFA" is compared as ".B.CFA" and refused.
    const char* dot = std::strchr(name, '.');
    Outcome decoded = Outcome::failure("not an animation: only .CFA and .DFA entries are");
    if (dot != nullptr && std::strcmp(dot, ".CFA") == 0) {
        decoded = loadCfaFrames(set, entryBytes(archive, entry));
    } else if (dot != nullptr && std::strcmp(dot, ".DFA") == 0) {
        HeaderCheck check;
        decoded = loadDfaFrames(set, entryBytes(archive, entry), check);
        if (reports != nullptr) {
            const ArchiveEntry& found = archive.index[static_cast<size_t>(entry)];
            // The bounded length covers a name that fills its field without a terminator.
            reports->report(std::string_view(found.name, ::strnlen(found.name, sizeof found.name)), check);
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
        // A failure is noted and the loop goes on, so later files still load.
        if (Outcome loaded = loadAnimation(archive, sets[i - 1], name.c_str()); !loaded)
            reasons += (reasons.empty() ? "" : "\n") + loaded.reason;
    }
    return reasons.empty() ? Outcome::success() : Outcome::failure(std::move(reasons));
}

} // namespace qm
