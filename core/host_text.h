// Texts handed to a host: always bounded and zero-terminated, in the platform's
// encoding. Our own texts are single-byte with 0xB0 as the degree sign; Linux hosts
// expect UTF-8, so there the degree sign becomes two bytes (never split in half).
#pragma once

#include <cstddef>

namespace orv {

// Copies `text` into `dest`, writing at most `maxChars` bytes before the closing zero.
// Does nothing when dest is null; a null text yields the empty string.
void copyHostText(char* dest, const char* text, std::size_t maxChars);

// Reads a text from a host buffer into `dest` (capacity `destSize`), stopping at the first
// zero or after `destSize - 1` bytes, so that an unterminated host buffer is never overrun.
void readHostText(char* dest, std::size_t destSize, const char* hostText);

}  // namespace orv
