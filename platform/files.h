#pragma once
// Files and folders on POSIX: data files are found whatever their letter case
// (the game ships upper-case names, the program asks in mixed case).

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// Joins `folder` (empty, or ending in '/') and `relative` (components
// separated by '/'). Each component that exists with exactly that spelling is
// taken as it is; otherwise the first directory entry that equals it ignoring
// ASCII letter case is taken; a component found neither way, and all after
// it, are kept as given (so the result also names files yet to be created).
std::string resolvePath(std::string_view folder, std::string_view relative);

// Equal but for the letter case of A-Z: how data file names are compared.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// The path with a '/' at its end (an empty path stays empty): the form
// folders take wherever file names are appended to them.
std::string withTrailingSeparator(std::string path);

// Creates one folder (not its parents). An existing folder is fine. On
// false errno says why.
bool makeFolder(const std::string& path);
// Creates a folder and every missing folder above it. On false errno says why.
bool makeFolders(const std::string& path);

bool fileExists(const std::string& path);
bool isFolder(const std::string& path);
// A regular file (not a folder or a device); its size in `size`.
bool isRegularFile(const std::string& path, uint64_t& size);
// The process may write the file, or create and remove files in the folder
// (false on a read-only file system whatever the permissions say).
bool isWritable(const std::string& path);
// A file or, with `folder`, a folder can be written at `path`: it is there,
// of that kind and writable, or it is missing and `parent` is a writable
// folder to make it in.
bool canWriteAt(const std::string& path, bool folder, const std::string& parent);
// Why not, as a system error number (ENOTDIR for a file where a folder is
// wanted, EISDIR the other way round); 0 when it can.
int writeAccessError(const std::string& path, bool folder, const std::string& parent);
// The absolute form of an existing path, links and ".." resolved; the path
// as given when it cannot be resolved.
std::string absolutePath(const std::string& path);
// Where the last part of `path` (the file's name) starts: past its last
// '/', or 0.
size_t fileNameStart(const std::string& path);

} // namespace qm
