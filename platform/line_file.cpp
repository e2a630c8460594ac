#include "platform/line_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace qm {

int LineFile::create(const std::string& path)
{
    close();
    name = path;
    error = 0;
    size = 0;
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (handle < 0)
        error = errno;
    return error;
}

int LineFile::writeLine(std::string_view line)
{
    if (handle < 0)
        return error != 0 ? error : EBADF;
    if (error != 0)
        return error;
    buffer.assign(line);
    buffer += '\n';
    ssize_t written = -1;
    do
        written = ::write(handle, buffer.data(), buffer.size());
    while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(buffer.size())) {
        size += buffer.size();
        return 0;
    }
    // A part of the line (a full disk takes what fits): the file goes back
    // to its whole lines.
    error = written < 0 ? errno : ENOSPC;
    if (written > 0 && ::ftruncate(handle, static_cast<off_t>(size)) != 0) {
        // Left cut mid-line: a reader of the file drops that line.
    }
    return error;
}

void LineFile::close()
{
    if (handle >= 0)
        ::close(handle);
    handle = -1;
}

} // namespace qm
