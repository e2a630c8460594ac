#include "assets/animation.h"

#include "assets/dfa_cif.h"
#include "assets/bytes.h"
#include "assets/cfa.h"

#include <cstring>
#include <string>

namespace qm {

bool animationFits(uint64_t width, uint64_t height, uint64_t frameCount)
{
    if (width * height > kMaxFramePixels)
        return false;
    return frameCount * (width + 1) * (height + 1) <= kMaxAnimationBytes;
}

bool loadAnimation(const Archive& archive, AnimationSet& set, const char* name, DamageReports* reports)
{
    set.destroyFrames();
    if (name == nullptr)
        return false;
    const int32_t entry = archive.find(name);
    if (entry < 0)
        return false;

    const char* dot = std::strchr(name, '.');
    if (dot == nullptr)
        return true;
    if (std::strcmp(dot, ".CFA") == 0)
        return loadCfaFrames(set, entryBytes(archive, entry));
    if (std::strcmp(dot, ".DFA") == 0) {
        HeaderCheck check;
        const bool loaded = loadDfaFrames(set, entryBytes(archive, entry), check);
        if (reports != nullptr) {
            const ArchiveEntry& found = archive.index[static_cast<size_t>(entry)];
            reports->report(std::string_view(found.name, ::strnlen(found.name, sizeof found.name)), check);
        }
        return loaded;
    }
    return true; // not an animation: nothing to load
}

void loadCreatureAnimations(const Archive& archive, AnimationSet sets[6], const char* prefix)
{
    for (int i = 1; i <= 6; ++i) {
        const std::string name = std::string(prefix != nullptr ? prefix : "") + std::to_string(i) + ".CFA";
        (void)loadAnimation(archive, sets[i - 1], name.c_str());
    }
}

} // namespace qm
