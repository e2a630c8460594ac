/*
 * Answers questions about paths and makes folders with plain POSIX calls, asking the file system
 * anew at each call and caching nothing. resolvePath builds its result one component at a time and
 * reads a folder's entries when the exact spelling is missing. makeFolders and writeAccessError
 * combine the smaller checks, and some of them leave their reason in errno, so it must be read
 * before another system call.
 */
#include "platform/files.h"

#include <cerrno>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace qm {

namespace {

bool exists(const std::string& path)
{
    // stat follows links, so a link whose target is gone counts as missing.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        // Bytes outside A-Z are compared as they are, so the result does not depend on the locale.
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string resolvePath(std::string_view folder, std::string_view relative)
{
    std::string result(folder);
    size_t start = 0;
    bool searching = true;
    // The bound includes the size so that a trailing '/' yields a last, empty component: "maps/"
    // gives "maps", then an empty one at 5, which ends the loop with the '/' kept.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos)
            end = relative.size();
        const std::string_view component = relative.substr(start, end - start);
        const bool last = end == relative.size();

        if (component.empty()) {
            if (!last)
                result += '/';
            start = end + 1;
            if (last)
                break;
            continue;
        }

        std::string candidate = result + std::string(component);
        // Once a component is missing nothing below it can exist, so later ones are no longer
        // looked up.
        if (searching && !exists(candidate) && component != "." && component != "..") {
            DIR* dir = ::opendir(result.empty() ? "." : result.c_str());
            bool found = false;
            if (dir != nullptr) {
                // readdir gives no sorted order: with both "DATA" and "Data" there, "data" may
                // become either.
                while (dirent* entry = ::readdir(dir)) {
                    if (equalsIgnoringCase(component, entry->d_name)) {
                        candidate = result + entry->d_name;
                        found = true;
                        break;
                    }
                }
                ::closedir(dir);
            }
            if (!found)
                searching = false;
        }
        result = std::move(candidate);
        if (last)
            break;
        result += '/';
        start = end + 1;
    }
    return result;
}

bool makeFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0755) == 0)
        return true;
    // EEXIST also comes when a file has that name; makeFolders checks for this afterwards.
    return errno == EEXIST;
}

bool makeFolders(const std::string& path)
{
    // Each prefix that ends before a separator, then the whole path.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        if (path[slash - 1] != '/')
            makeFolder(path.substr(0, slash));
    // Failures on the way down are ignored, since a prefix may exist where this process cannot
    // create; what counts is whether the whole path is a folder now.
    if (isFolder(path))
        return true;
    if (makeFolder(path)) {
        if (isFolder(path))
            return true;
        errno = ENOTDIR; // a file of that name is in the way
    }
    return false;
}

bool fileExists(const std::string& path) { return exists(path); }

std::string withTrailingSeparator(std::string path)
{
    // An empty path means the current folder; a '/' added to it would name the root.
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

bool isRegularFile(const std::string& path, uint64_t& size)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    size = static_cast<uint64_t>(info.st_size);
    return true;
}

bool isFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isWritable(const std::string& path)
{
    // Making or removing an entry in a folder takes search permission as well as write permission.
    const int mode = isFolder(path) ? W_OK | X_OK : W_OK;
    return ::access(path.c_str(), mode) == 0;
}

bool canWriteAt(const std::string& path, bool folder, const std::string& parent)
{
    return writeAccessError(path, folder, parent) == 0;
}

int writeAccessError(const std::string& path, bool folder, const std::string& parent)
{
    const std::string& place = fileExists(path) ? path : parent;
    // The addresses tell which one was picked: place refers to parent itself when path is missing.
    // For a missing "out/a.txt" with parent "out/", a folder is wanted although `folder` is false.
    const bool wantFolder = &place == &parent || folder;
    struct stat info {};
    if (::stat(place.c_str(), &info) != 0)
        return errno;
    if (S_ISDIR(info.st_mode) != wantFolder)
        return wantFolder ? ENOTDIR : EISDIR;
    if (::access(place.c_str(), wantFolder ? W_OK | X_OK : W_OK) != 0)
        return errno;
    return 0;
}

size_t fileNameStart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // "a/b.txt" gives 2; "a/" also gives 2, its size, so the name is empty.
    return slash == std::string::npos ? 0 : slash + 1;
}

std::string absolutePath(const std::string& path)
{
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
        return path;
    return resolved;
}

} // namespace qm
