#include "writers/whole_file.h"

#include "data/printable_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace qm {

namespace {

Outcome fileFailure(const char* what, const char* path, int error)
{
    return Outcome::failure(std::string(what) + " '" + printablePath(path) + "': " + std::strerror(error));
}

} // namespace

Outcome writeWholeFile(const char* path, const uint8_t* head, size_t headSize, const void* body, size_t bodySize)
{
    if (path == nullptr || path[0] == '\0')
        return Outcome::failure("no file name");
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return fileFailure("cannot create", path, errno);
    errno = 0;
    int error = 0;
    if (std::fwrite(head, 1, headSize, file) != headSize)
        error = errno != 0 ? errno : EIO;
    else if (bodySize > 0 && std::fwrite(body, 1, bodySize, file) != bodySize)
        error = errno != 0 ? errno : EIO;
    if (std::fclose(file) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    if (error != 0)
        return fileFailure("cannot write", path, error);
    return Outcome::success();
}

} // namespace qm
