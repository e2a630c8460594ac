#include "data/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

bool MappedFile::open(const char* path, bool writable, int32_t newCreateSize)
{
    close(-1);
    if (path == nullptr || path[0] == '\0')
        return false;

    filePath = path;
    writableMapping = writable;
    createSize = newCreateSize;

    const bool create = writable && newCreateSize > 0;
    const int flags = writable ? (O_RDWR | (create ? (O_CREAT | O_TRUNC) : 0)) : O_RDONLY;
    fileHandle = ::open(path, flags | O_CLOEXEC, 0644);
    if (fileHandle < 0) {
        fileHandle = -1;
        return false;
    }

    uint64_t size64 = 0;
    if (create) {
        size64 = static_cast<uint64_t>(newCreateSize);
        // The new bytes read as zero, as a mapping that grows a file gives
        // them. They are reserved on the disk first: a page of the mapping
        // that the disk could not hold would kill the process when written.
        if (::posix_fallocate(fileHandle, 0, static_cast<off_t>(size64)) != 0
            || ::ftruncate(fileHandle, static_cast<off_t>(size64)) != 0) {
            close(-1);
            return false;
        }
    } else {
        struct stat info {};
        if (::fstat(fileHandle, &info) != 0 || !S_ISREG(info.st_mode)) {
            close(-1);
            return false;
        }
        size64 = static_cast<uint64_t>(info.st_size);
    }
    if (size64 == 0 || size64 >= 0x80000000ull) {
        close(-1);
        return false;
    }

    const int protection = writable ? (PROT_READ | PROT_WRITE) : PROT_READ;
    void* mapped = ::mmap(nullptr, static_cast<size_t>(size64), protection, MAP_SHARED, fileHandle, 0);
    if (mapped == MAP_FAILED) {
        close(-1);
        return false;
    }
    view = static_cast<uint8_t*>(mapped);
    mappedSize = static_cast<uint32_t>(size64);
    opened = true;
    return true;
}

bool MappedFile::grow(uint32_t newSize)
{
    if (!opened || !writableMapping || newSize <= mappedSize || newSize >= 0x80000000u)
        return false;
    if (::posix_fallocate(fileHandle, 0, static_cast<off_t>(newSize)) != 0) {
        (void)::ftruncate(fileHandle, static_cast<off_t>(mappedSize));
        return false;
    }
    void* moved = ::mremap(view, mappedSize, newSize, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) {
        (void)::ftruncate(fileHandle, static_cast<off_t>(mappedSize));
        return false;
    }
    view = static_cast<uint8_t*>(moved);
    mappedSize = newSize;
    return true;
}

bool MappedFile::close(int32_t truncateTo)
{
    writableMapping = false;
    // A file cannot be cut while a view of it is mapped, so unmap first.
    if (view != nullptr) {
        ::munmap(view, mappedSize);
        view = nullptr;
    }
    if (fileHandle >= 0) {
        if (truncateTo > 0)
            (void)::ftruncate(fileHandle, truncateTo);
        ::close(fileHandle);
        fileHandle = -1;
    }
    mappedSize = 0;
    opened = false;
    return true;
}

} // namespace qm
