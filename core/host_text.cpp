/*
 * Copies texts between the effect and host buffers, bounded and zero-terminated both ways. Outside
 * Windows, copyHostText widens each byte of 0x80 or above into two UTF-8 bytes (0xB0 becomes 0xC2
 * 0xB0) and stops before a pair would pass the limit.
 */
#include "core/host_text.h"

namespace orv {

namespace {
#if defined(_WIN32)
constexpr bool kHostWantsUtf8 = false;
#else
constexpr bool kHostWantsUtf8 = true;
#endif
}  // namespace

void copyHostText(char* dest, const char* text, std::size_t maxChars) {
    if (!dest) return;
    std::size_t out = 0;
    if (text) {
        for (const char* p = text; *p; ++p) {
            const auto byte = static_cast<unsigned char>(*p);
            if (kHostWantsUtf8 && byte >= 0x80) {
                // A Latin-1 byte as its two-byte UTF-8 sequence (0xB0, the degree sign, is the one we use).
                if (out + 2 > maxChars) break;
                dest[out++] = static_cast<char>(0xC0 | (byte >> 6));
                dest[out++] = static_cast<char>(0x80 | (byte & 0x3F));
                continue;
            }
            if (out + 1 > maxChars) break;
            dest[out++] = *p;
        }
    }
    // dest must hold maxChars + 1 bytes, since this zero lands at index out, which can equal
    // maxChars.
    dest[out] = '\0';
}

void readHostText(char* dest, std::size_t destSize, const char* hostText) {
    if (!dest || destSize == 0) return;
    std::size_t n = 0;
    if (hostText) {
        while (n + 1 < destSize && hostText[n]) {
            dest[n] = hostText[n];
            ++n;
        }
    }
    dest[n] = '\0';
}

}  // namespace orv
