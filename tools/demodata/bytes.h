#pragma once
// Byte buffers, little-endian field writers and the one error type of the
// demo data writers. The writers build files in memory and fail loudly (by
// throwing DemoDataError with a message that names what did not fit): they
// are tools for tests and for the generator, never part of the program.

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm::demo {

using Bytes = std::vector<uint8_t>;

struct DemoDataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws DemoDataError(what) when the condition is false.
void require(bool condition, const std::string& what);

void put8(Bytes& out, uint32_t value);
// Throws when the value does not fit 16 bits; `field` names it in the message.
void put16(Bytes& out, uint32_t value, const char* field = "16-bit field");
void put32(Bytes& out, uint32_t value);
void append(Bytes& out, const Bytes& tail);
void append(Bytes& out, const uint8_t* data, size_t length);

// Little-endian reads, for the tests and for patching built files.
uint16_t get16(const Bytes& bytes, size_t offset);
uint32_t get32(const Bytes& bytes, size_t offset);

Bytes concat(std::initializer_list<Bytes> parts);

// Writes the bytes to `path` (created or truncated); throws naming the path
// when that fails. The folder must exist.
void writeBytes(const std::string& path, const Bytes& bytes);

} // namespace qm::demo
