#pragma once
// A file written a whole line at a time as things happen, so that whoever
// reads it at any moment (or after the writer was killed) finds only whole
// lines. Each line goes out in one write(2); a line the disk took only part
// of is cut off again, and from then on nothing more is written.

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

class LineFile {
public:
    LineFile() = default;
    ~LineFile() { close(); }
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Creates `path` (or empties it). 0, or the system's error number.
    int create(const std::string& path);
    // Appends `line` and a newline. 0, or the error number of the first
    // failure; once one failed every later one returns it and writes nothing.
    int writeLine(std::string_view line);
    void close();

    bool isOpen() const { return handle >= 0; }
    int failure() const { return error; }
    const std::string& path() const { return name; }

private:
    std::string name;
    std::string buffer; // the line and its newline, for the one write
    uint64_t size = 0;  // bytes of whole lines in the file
    int handle = -1;
    int error = 0;
};

} // namespace qm
