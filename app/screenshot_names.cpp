/*
 * Picks the next screenshot name by listing the folder and going one past the largest number in
 * it. No counter is kept between calls, and gaps left by deleted files are not filled.
 */
#include "app/screenshot_names.h"

#include <dirent.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace qm {

namespace {
constexpr std::string_view kPrefix = "quellmar-";
constexpr std::string_view kSuffix = ".gif";
}

std::string screenshotName(uint32_t number)
{
    // The longest name, quellmar-4294967295.gif, takes 23 characters and the terminator, so it
    // fits.
    char name[32];
    std::snprintf(name, sizeof name, "quellmar-%04u.gif", number);
    return name;
}

uint32_t highestScreenshotNumber(const std::string& folder)
{
    DIR* directory = ::opendir(folder.empty() ? "." : folder.c_str());
    // A folder that cannot be opened counts as empty, which makes the next number 1.
    if (directory == nullptr)
        return 0;
    uint32_t highest = 0;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name = entry->d_name;
        // The size test also keeps the length of the digits below from wrapping: `quellmar-.gif`
        // has 13 characters, just prefix and suffix, and is skipped.
        if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
            continue;
        const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
        uint32_t number = 0;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The whole middle part must be a number that fits: `12a` stops early and 4294967296 is
        // out of range, so both are ignored.
        if (result.ec == std::errc() && result.ptr == digits.data() + digits.size() && number > highest)
            highest = number;
    }
    ::closedir(directory);
    return highest;
}

std::string nextScreenshotPath(const std::string& folder)
{
    const uint32_t highest = highestScreenshotNumber(folder);
    // At the very top the last name is taken again rather than wrapping to 0.
    return folder + screenshotName(highest < UINT32_MAX ? highest + 1 : highest);
}

} // namespace qm
