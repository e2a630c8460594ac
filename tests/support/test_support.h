#pragma once
// Small helpers shared by the tests: a temporary folder that cleans up after
// itself, and whole-file reads and writes.

#include <cstdint>
#include <string>
#include <vector>

namespace qm::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path, ending in '/'.
    const std::string& path() const { return folder; }
    std::string file(const std::string& name) const { return folder + name; }

private:
    std::string folder;
};

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
void writeFile(const std::string& path, const std::string& text);
std::vector<uint8_t> readFile(const std::string& path);
bool exists(const std::string& path);
// The text's lines, without their line ends.
std::vector<std::string> lines(const std::string& text);
uint64_t fileSize(const std::string& path);

} // namespace qm::test
