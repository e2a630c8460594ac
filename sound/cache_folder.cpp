/*
 * Picks where converted sounds are cached when the data folder cannot hold them. The loader first
 * asks canWriteDataCache, and only on false takes userSoundCacheFolder, which joins a per-user
 * root to a name derived from the absolute data path. An empty result means no fallback exists.
 */
#include "sound/cache_folder.h"

#include "numerics/fnv1a.h"
#include "platform/files.h"

#include <cstdio>
#include <cstdlib>

namespace qm {

namespace {

constexpr size_t kReadableLength = 96; // of the path, before the hash

bool isPlain(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

} // namespace

std::string userCacheRoot(const char* xdgCacheHome, const char* home)
{
    const auto below = [](std::string folder, const char* name) {
        // A bare "/" shrinks to nothing here, and the slash that starts `name` restores it.
        while (!folder.empty() && folder.back() == '/')
            folder.pop_back();
        return folder + name;
    };
    // The XDG rules ignore a relative XDG_CACHE_HOME.
    if (xdgCacheHome != nullptr && xdgCacheHome[0] == '/')
        return below(xdgCacheHome, "/quellmar/");
    if (home != nullptr && home[0] == '/')
        return below(home, "/.cache/quellmar/");
    return {};
}

std::string cacheFolderName(std::string_view absolutePath)
{
    std::string readable;
    for (const char c : absolutePath) {
        const char kept = isPlain(c) ? c : '_';
        // "/opt//my game/" becomes "opt_my_game_", and the loop below drops the last underscore.
        if (kept == '_' && (readable.empty() || readable.back() == '_'))
            continue; // no leading or doubled underscores
        readable += kept;
    }
    while (!readable.empty() && readable.back() == '_')
        readable.pop_back();
    // With the dash and 16 hash digits, a name has at most 113 characters.
    if (readable.size() > kReadableLength)
        readable.erase(0, readable.size() - kReadableLength); // the end names the folder best
    Fnv1a fingerprint;
    fingerprint.add(absolutePath);
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fingerprint.value));
    // The path "/" leaves nothing readable, so the hash stands alone.
    return readable.empty() ? std::string(hash) : readable + "-" + hash;
}

std::string userSoundCacheFolder(const std::string& dataFolder)
{
    const std::string root = userCacheRoot(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    if (root.empty())
        return {};
    return root + cacheFolderName(absolutePath(dataFolder)) + "/";
}

bool canWriteDataCache(const std::string& dataFolder)
{
    return canWriteAt(resolvePath(dataFolder, "Cache"), true, dataFolder);
}

} // namespace qm
