#pragma once
// A whole file seen through a memory mapping: either an existing file mapped
// read-only, or a new file created at a fixed size, mapped writable, and cut
// back to the number of bytes really written when it is closed.

#include <cstdint>
#include <string>

namespace qm {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile() { close(-1); }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Reading: open(path, false, -1). Writing: open(path, true, createSize)
    // creates or replaces the file at createSize zero bytes. Any file still
    // open is closed first (without truncation). Fails for a missing or empty
    // file, one of 2 GiB or more, and a path the system refuses; paths are
    // never shortened.
    bool open(const char* path, bool writable, int32_t createSize);
    // Unmaps, then cuts the file to truncateTo bytes when truncateTo > 0, and
    // closes it. Always true.
    bool close(int32_t truncateTo);
    // Writing only: enlarges the file and its writable view to newSize bytes
    // (the new bytes read as zero); data() may move. False, with the file and
    // view unchanged, when not open for writing, newSize is not larger, is
    // 2 GiB or more, or the system refuses.
    bool grow(uint32_t newSize);

    uint8_t* data() const { return opened ? view : nullptr; }
    uint32_t size() const { return mappedSize; }
    bool isOpen() const { return opened; }
    bool isWritable() const { return opened && writableMapping; }
    const std::string& path() const { return filePath; }

private:
    std::string filePath;
    int fileHandle = -1;
    uint32_t mappedSize = 0;
    uint8_t* view = nullptr;
    bool opened = false;
    bool writableMapping = false;
    int32_t createSize = -1;
};

} // namespace qm
