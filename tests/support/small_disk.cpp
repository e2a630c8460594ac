/*
 * Gives a test a tmpfs of a chosen size on a fresh temporary folder and takes both away again. The
 * constructor leaves a trace of each step, folder once the directory exists and isMounted once the
 * mount succeeded, and the destructor undoes just the steps that were reached. leaveFree relies on
 * freeBytes to learn how much it has to use up.
 */
#include "tests/support/small_disk.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace qm::test {

SmallDisk::SmallDisk(uint64_t bytes)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quellmar-disk-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        reason = "cannot create a temporary folder";
        return;
    }
    folder = pattern + "/";
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount("tmpfs", pattern.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        reason = std::string("cannot mount a small tmpfs (") + std::strerror(errno) + "; the full-disk tests need root)";
        return;
    }
    isMounted = true;
}

SmallDisk::~SmallDisk()
{
    if (folder.empty())
        return;
    if (isMounted && ::umount2(folder.c_str(), MNT_DETACH) != 0)
        ADD_FAILURE() << "cannot unmount " << folder << ": " << std::strerror(errno);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

uint64_t SmallDisk::freeBytes() const
{
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0)
        return 0;
    return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
}

void SmallDisk::leaveFree(uint64_t bytes)
{
    const uint64_t available = freeBytes();
    if (available <= bytes)
        return;
    std::ofstream filler(file(".filler"), std::ios::binary | std::ios::app);
    // With 10000 bytes available and 4096 to be left, 5904 bytes are appended to the filler, so a
    // later call can shrink the space further.
    const std::vector<char> block(available - bytes, 'f');
    filler.write(block.data(), static_cast<std::streamsize>(block.size()));
}

} // namespace qm::test
