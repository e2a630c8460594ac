/*
 * Copies text byte by byte, replacing what a given test rejects with a four-character escape; the
 * two public forms differ only in that test.
 */
#include "data/printable_text.h"

#include <cstdio>

namespace qm {

namespace {

template <typename Keep>
std::string escapeUnless(std::string_view bytes, Keep keep)
{
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const unsigned char c = static_cast<unsigned char>(byte);
        if (keep(c)) {
            text += byte;
        } else {
            // Room for the backslash, the x, two digits and the ending zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        }
    }
    return text;
}

} // namespace

std::string printableName(std::string_view bytes)
{
    // The backslash is escaped too, so a name that really contains the characters \x1B cannot be
    // mistaken for an escaped byte.
    return escapeUnless(bytes, [](unsigned char c) { return c >= 0x20 && c < 0x7F && c != '\\'; });
}

std::string printablePath(std::string_view bytes)
{
    return escapeUnless(bytes, [](unsigned char c) { return c >= 0x20 && c != 0x7F; });
}

} // namespace qm
