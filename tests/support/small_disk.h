#pragma once
// A disk that fills up: a tmpfs of a few bytes mounted on a new temporary
// folder, for the tests of what the program does when a write cannot be
// finished. Mounting needs root; elsewhere mounted() is false and why() says
// so, for GTEST_SKIP.

#include <cstdint>
#include <string>

namespace qm::test {

class SmallDisk {
public:
    explicit SmallDisk(uint64_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return isMounted; }
    const std::string& why() const { return reason; }
    // The mounted folder, ending in '/'.
    const std::string& path() const { return folder; }
    std::string file(const std::string& name) const { return folder + name; }

    // Fills the disk with a file of its own until only about `bytes` are free.
    void leaveFree(uint64_t bytes);
    uint64_t freeBytes() const;

private:
    std::string folder;
    std::string reason;
    bool isMounted = false;
};

} // namespace qm::test
