#pragma once
// Where the sound cache goes when the data folder's own "Cache" cannot be
// made or written (a copy on a read-only disk, a system-wide install): the
// user's cache folder, with one folder for each data folder.

#include <string>
#include <string_view>

namespace qm {

// "$XDG_CACHE_HOME/quellmar/" when that is an absolute path, else
// "$HOME/.cache/quellmar/"; empty when neither is known.
std::string userCacheRoot(const char* xdgCacheHome, const char* home);

// A folder name for a data folder's absolute path: the path's letters,
// digits, '-' and '_' (the rest as '_', the tail kept when long), then '-'
// and a hash of the whole path, so that paths differing only in what was
// replaced get folders of their own. It holds no separator and no '.', so it
// can only ever name a folder directly inside the cache root.
std::string cacheFolderName(std::string_view absolutePath);

// The user's sound cache for the data folder `dataFolder`, ending in '/';
// empty when no cache root is known.
std::string userSoundCacheFolder(const std::string& dataFolder);

// The "Cache" of the data folder `dataFolder` can take new files: it is a
// writable folder, or it is missing and the data folder is writable.
bool canWriteDataCache(const std::string& dataFolder);

} // namespace qm
