#pragma once
// A file that appears under its name whole or not at all. The bytes go to a
// hidden file beside the target (same folder, so the final rename cannot
// cross a disk); only when every byte is written and the file is closed does
// it take the target's name, replacing any older file in one step. On a
// failure (a full disk, a folder that cannot be written), or when the writer
// is dropped without commit, the hidden file is removed and an older file
// under the name stays as it was. Plain write(2): a full disk is an error
// code here, never a signal as it would be through a writable mapping.

#include <cstddef>
#include <string>

namespace qm {

class NewFile {
public:
    NewFile() = default;
    ~NewFile() { abandon(); }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Creates the hidden file for `path` (mode 0666 less the umask, as a
    // plain create would). 0, or the system's error number.
    int create(const std::string& path);
    // Appends `size` bytes. 0, or the error number of the first failure; once
    // one write failed every later one returns that number and writes nothing.
    int write(const void* data, size_t size);
    // Closes the file and gives it the target's name. 0, or the error number;
    // on failure nothing is left but an older file under the name.
    int commit();
    // Removes the hidden file; nothing happens when none is open.
    void abandon();

    bool isOpen() const { return handle >= 0; }
    const std::string& path() const { return target; }

private:
    std::string target;
    std::string hidden;
    int handle = -1;
    int error = 0;
};

// The whole of `size` bytes at `data` as the file `path` (see NewFile).
// 0, or the system's error number.
int writeNewFile(const std::string& path, const void* data, size_t size);

} // namespace qm
