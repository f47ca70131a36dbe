// Reads what a host and the Windows loader see of a Windows library without loading it:
// machine, exported names, imported libraries and the resource tree. Used to check the
// x86 libraries where no 32-bit Windows can run them, and the x86-64 ones alike.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orvtest {

struct PeExport {
    std::string name;
    std::uint32_t address;  // relative virtual address
};

// One resource: type and number (named ones are skipped), and its bytes.
struct PeResourceKey {
    int type;
    int id;
    bool operator<(const PeResourceKey& o) const { return type != o.type ? type < o.type : id < o.id; }
};

struct PeImage {
    std::uint16_t machine = 0;  // 0x8664 x86-64, 0x014C x86
    bool isLibrary = false;
    std::vector<PeExport> exports;
    std::vector<std::string> imports;  // library names as stored
    std::map<PeResourceKey, std::vector<unsigned char>> resources;
};

// Parses a PE file; false (with `error` saying where) when it is damaged.
bool readPeImage(const std::vector<unsigned char>& file, PeImage& image, std::string& error);

std::vector<unsigned char> readWholeFile(const std::string& path);

}  // namespace orvtest
