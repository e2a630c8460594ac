/*
 * Writes a file through a NewFile in a fixed order: create, head, body if there is one, commit.
 * The first non-zero error number stops the sequence and becomes a message with the system's
 * reason. The text overload passes its characters as the head, with no body.
 */
#include "writers/whole_file.h"

#include "data/printable_text.h"
#include "platform/new_file.h"

#include <cstring>

namespace qm {

Outcome fileWriteFailure(const std::string& path, int error)
{
    return Outcome::failure("cannot write '" + printablePath(path) + "': " + std::strerror(error));
}

Outcome fileCreateFailure(const std::string& path, int error)
{
    return Outcome::failure("cannot create '" + printablePath(path) + "': " + std::strerror(error));
}

Outcome writeWholeFile(const char* path, const uint8_t* head, size_t headSize, const void* body, size_t bodySize)
{
    if (path == nullptr || path[0] == '\0')
        return Outcome::failure("no file name");
    NewFile file;
    if (const int error = file.create(path))
        return fileCreateFailure(path, error);
    int error = file.write(head, headSize);
    if (error == 0 && bodySize > 0)
        error = file.write(body, bodySize);
    // Reached with 0 only when every write succeeded; after a failed write the NewFile goes out of
    // scope uncommitted.
    if (error == 0)
        error = file.commit();
    return error == 0 ? Outcome::success() : fileWriteFailure(path, error);
}

Outcome writeWholeFile(const std::string& path, std::string_view text)
{
    if (path.empty())
        return Outcome::failure("no file name");
    return writeWholeFile(path.c_str(), reinterpret_cast<const uint8_t*>(text.data()), text.size(), nullptr, 0);
}

} // namespace qm
