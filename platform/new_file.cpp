/*
 * Builds a file under a hidden name through a raw descriptor and renames it into place at the end.
 * The calls run create, write as often as needed, then commit; abandon can step in at any point.
 * Three fields carry the state between them: an open handle, a hidden name that still has to be
 * unlinked, and the first error, which stops later writes and turns commit into a cleanup.
 */
#include "platform/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qm {

namespace {

// ".name.<pid>-<n>.part" beside `path`.
std::string hiddenName(const std::string& path, unsigned attempt)
{
    // With process 42 and attempt 0, "out/a.png" becomes "out/.a.png.42-0.part"; a path without a
    // slash starts its name at 0.
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, nameStart) + "." + path.substr(nameStart) + "." + std::to_string(::getpid()) + "-"
        + std::to_string(attempt) + ".part";
}

} // namespace

int NewFile::create(const std::string& path)
{
    // An object may be used again: a file still unfinished from an earlier create is dropped
    // first.
    abandon();
    target = path;
    error = 0;
    if (path.empty() || path.back() == '/')
        return error = EINVAL;
    // A name taken by another writer (another thread or a file left by a run
    // that was killed) is passed over for the next one.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        hidden = hiddenName(path, attempt);
        handle = ::open(hidden.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle >= 0)
            return 0;
        // Another name helps only against EEXIST. If all 100 names are taken, that is the error
        // returned.
        if (errno != EEXIST)
            break;
    }
    error = errno;
    // The last name tried was not created here, so it must be forgotten or abandon() would unlink
    // another writer's file.
    hidden.clear();
    return error;
}

int NewFile::write(const void* data, size_t size)
{
    if (handle < 0)
        return error != 0 ? error : EBADF;
    if (error != 0)
        return error;
    const char* bytes = static_cast<const char*>(data);
    // A write may take only part: if 4 of 10 bytes go out, the next round starts 4 further on with
    // 6 left.
    while (size > 0) {
        const ssize_t written = ::write(handle, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return error = errno;
        }
        if (written == 0)
            return error = ENOSPC; // the system took nothing and gave no reason
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return 0;
}

int NewFile::commit()
{
    if (handle < 0)
        return error != 0 ? error : EBADF;
    // Closing can report a write error that came late, so it is checked before the rename. After
    // an earlier error its result is ignored, which keeps the first cause.
    if (error == 0 && ::close(handle) != 0)
        error = errno;
    else if (error != 0)
        ::close(handle);
    handle = -1;
    if (error == 0 && std::rename(hidden.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(hidden.c_str());
        hidden.clear();
        return error;
    }
    hidden.clear();
    return 0;
}

void NewFile::abandon()
{
    if (handle >= 0) {
        ::close(handle);
        handle = -1;
    }
    if (!hidden.empty()) {
        ::unlink(hidden.c_str());
        hidden.clear();
    }
}

int writeNewFile(const std::string& path, const void* data, size_t size)
{
    // The early returns below rely on the destructor to remove the hidden file.
    NewFile file;
    if (const int error = file.create(path))
        return error;
    if (const int error = file.write(data, size))
        return error;
    return file.commit();
}

} // namespace qm
