#pragma once
// Numbered screenshots: quellmar-0001.gif, quellmar-0002.gif, ... each past
// the highest number already in the folder, so none is ever overwritten and
// the numbers keep the order they were taken in.

#include <cstdint>
#include <string>

namespace qm {

// "quellmar-0001.gif"; more digits past 9999.
std::string screenshotName(uint32_t number);

// The highest number among the folder's quellmar-N.gif files (0 when none).
// `folder` is empty for the current folder, else ends in '/'.
uint32_t highestScreenshotNumber(const std::string& folder);

// The folder followed by the name of the next number.
std::string nextScreenshotPath(const std::string& folder);

} // namespace qm
