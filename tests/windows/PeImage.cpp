/*
 * Parses a PE file held in memory into a PeImage: machine, library flag, exported names with their
 * addresses, imported library names and numbered resources. Reader bounds-checks each
 * little-endian read and gives 0, or a short text, past the end, so damage shows up as zeros that
 * the checks then reject. offsetOf turns relative virtual addresses into file offsets through the
 * section table, and 0 means no section holds the address. readPeImage reads the headers, then the
 * sections, then the export, import and resource directories in that order. Any failure returns
 * false with error naming the damaged part.
 */
#include "tests/windows/PeImage.h"

#include <fstream>
#include <iterator>

namespace orvtest {

namespace {

struct Section {
    std::uint32_t virtualAddress, virtualSize, rawOffset, rawSize;
};

class Reader {
public:
    explicit Reader(const std::vector<unsigned char>& bytes) : b_(bytes) {}
    // The test is written as a subtraction so that offset + n cannot overflow; has(size, 0) is
    // true.
    bool has(std::size_t offset, std::size_t n) const { return offset <= b_.size() && b_.size() - offset >= n; }
    std::uint16_t u16(std::size_t o) const { return has(o, 2) ? std::uint16_t(b_[o] | b_[o + 1] << 8) : 0; }
    std::uint32_t u32(std::size_t o) const {
        return has(o, 4) ? std::uint32_t(b_[o]) | std::uint32_t(b_[o + 1]) << 8 | std::uint32_t(b_[o + 2]) << 16 |
                               std::uint32_t(b_[o + 3]) << 24
                         : 0;
    }
    std::string text(std::size_t o) const {
        std::string s;
        while (o < b_.size() && b_[o] && s.size() < 256) s += static_cast<char>(b_[o++]);
        return s;
    }
    const std::vector<unsigned char>& bytes() const { return b_; }

private:
    const std::vector<unsigned char>& b_;
};

// File offset of a relative virtual address, or 0 when no section holds it.
std::size_t offsetOf(const std::vector<Section>& sections, std::uint32_t rva) {
    for (const Section& s : sections) {
        // The address must fall inside the section's raw bytes. With virtualAddress 0x1000,
        // rawOffset 0x400 and rawSize 0x200, RVA 0x1010 maps to offset 0x410, but 0x1200 is not
        // found even when virtualSize is larger.
        const std::uint32_t span = s.virtualSize > s.rawSize ? s.virtualSize : s.rawSize;
        if (rva >= s.virtualAddress && rva - s.virtualAddress < span && rva - s.virtualAddress < s.rawSize)
            return s.rawOffset + (rva - s.virtualAddress);
    }
    return 0;
}

bool readResources(const Reader& r, const std::vector<Section>& sections, std::uint32_t rootRva, PeImage& image,
                   std::string& error) {
    // A root at file offset 0 counts as missing, as every zero result of offsetOf does.
    const std::size_t root = offsetOf(sections, rootRva);
    if (!root) return error = "resource directory outside every section", false;
    // Entries of a directory at `dir` (an offset from the root): (id, offset-or-subdirectory).
    auto entries = [&](std::size_t dir, std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) {
        const std::size_t at = root + dir;
        if (!r.has(at, 16)) return false;
        const std::size_t named = r.u16(at + 12), numbered = r.u16(at + 14);
        for (std::size_t i = 0; i < named + numbered; ++i) {
            const std::size_t e = at + 16 + 8 * i;
            if (!r.has(e, 8)) return false;
            if (i >= named) out.emplace_back(r.u32(e), r.u32(e + 4));
        }
        return true;
    };
    std::vector<std::pair<std::uint32_t, std::uint32_t>> types;
    if (!entries(0, types)) return error = "damaged resource root", false;
    // There are three levels: type, id, then language. A set high bit marks an offset to a
    // subdirectory, and the low 31 bits are relative to the root.
    for (const auto& [type, typeDir] : types) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> ids;
        if (!(typeDir & 0x80000000u) || !entries(typeDir & 0x7FFFFFFFu, ids)) return error = "damaged type", false;
        for (const auto& [id, idDir] : ids) {
            std::vector<std::pair<std::uint32_t, std::uint32_t>> languages;
            if (!(idDir & 0x80000000u) || !entries(idDir & 0x7FFFFFFFu, languages) || languages.empty())
                return error = "damaged resource entry", false;
            // Only the first language of each resource is taken. Its data entry holds the data RVA
            // at +0 and the size at +4.
            const std::size_t data = root + (languages.front().second & 0x7FFFFFFFu);
            const std::size_t at = offsetOf(sections, r.u32(data));
            const std::uint32_t size = r.u32(data + 4);
            // Reader gives 0 past the end, so a data entry cut short is caught here, after its
            // fields were read.
            if (!r.has(data, 16) || !at || !r.has(at, size)) return error = "resource data out of the file", false;
            // A repeated type and id pair would replace the earlier bytes.
            image.resources[{static_cast<int>(type), static_cast<int>(id)}] =
                std::vector<unsigned char>(r.bytes().begin() + static_cast<std::ptrdiff_t>(at),
                                           r.bytes().begin() + static_cast<std::ptrdiff_t>(at + size));
        }
    }
    return true;
}

}  // namespace

// An unreadable path gives an empty vector, which readPeImage rejects as having no MZ header.
std::vector<unsigned char> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool readPeImage(const std::vector<unsigned char>& file, PeImage& image, std::string& error) {
    const Reader r(file);
    if (!r.has(0, 64) || file[0] != 'M' || file[1] != 'Z') return error = "no MZ header", false;
    // The 32-bit value at 0x3C is the offset of the PE header, whose signature is checked next.
    const std::size_t pe = r.u32(0x3C);
    if (!r.has(pe, 24) || r.u32(pe) != 0x00004550u) return error = "no PE signature", false;
    // The 24-byte file header holds the machine at +4, the section count at +6, the optional
    // header size at +20 and the characteristics at +22; bit 0x2000 of the characteristics sets
    // isLibrary.
    image.machine = r.u16(pe + 4);
    const std::size_t sectionCount = r.u16(pe + 6);
    const std::size_t optionalSize = r.u16(pe + 20);
    image.isLibrary = (r.u16(pe + 22) & 0x2000) != 0;
    const std::size_t optional = pe + 24;
    const std::uint16_t magic = r.u16(optional);
    if (magic != 0x10B && magic != 0x20B) return error = "unknown optional header", false;
    // The 0x20B header has its directory count at 108 and the table at 112, against 92 and 96 for
    // 0x10B.
    const std::size_t directories = optional + (magic == 0x20B ? 112 : 96);
    const std::size_t directoryCount = r.u32(optional + (magic == 0x20B ? 108 : 92));
    std::vector<Section> sections;
    for (std::size_t i = 0; i < sectionCount; ++i) {
        // Section headers follow the optional header, 40 bytes each: virtual size at +8, virtual
        // address at +12, raw size at +16, raw offset at +20.
        const std::size_t s = optional + optionalSize + 40 * i;
        if (!r.has(s, 40)) return error = "section table out of the file", false;
        sections.push_back({r.u32(s + 12), r.u32(s + 8), r.u32(s + 20), r.u32(s + 16)});
    }
    // Each directory entry is 8 bytes with the RVA first; an index at or past the declared count
    // reads as absent.
    auto directory = [&](std::size_t index) { return index < directoryCount ? r.u32(directories + 8 * index) : 0u; };

    if (const std::uint32_t exportRva = directory(0)) {
        const std::size_t dir = offsetOf(sections, exportRva);
        if (!dir || !r.has(dir, 40)) return error = "damaged export directory", false;
        // The export directory holds the name count at +24, and the RVAs of the address, name and
        // 16-bit ordinal tables at +28, +32 and +36. Each name's address is the address table
        // entry that its ordinal selects.
        const std::size_t names = offsetOf(sections, r.u32(dir + 32));
        const std::size_t ordinals = offsetOf(sections, r.u32(dir + 36));
        const std::size_t functions = offsetOf(sections, r.u32(dir + 28));
        for (std::size_t i = 0; i < r.u32(dir + 24); ++i) {
            const std::size_t name = offsetOf(sections, r.u32(names + 4 * i));
            if (!names || !ordinals || !functions || !name) return error = "damaged export names", false;
            image.exports.push_back({r.text(name), r.u32(functions + 4 * r.u16(ordinals + 2 * i))});
        }
    }
    if (const std::uint32_t importRva = directory(1)) {
        const std::size_t dir = offsetOf(sections, importRva);
        if (!dir) return error = "damaged import directory", false;
        // Descriptors are 20 bytes with the library name RVA at +12. The first descriptor with a
        // zero name, or the end of the file, ends the list.
        for (std::size_t d = dir; r.has(d, 20) && r.u32(d + 12) != 0; d += 20) {
            const std::size_t name = offsetOf(sections, r.u32(d + 12));
            if (!name) return error = "damaged import name", false;
            image.imports.push_back(r.text(name));
        }
    }
    // Resources come last, and readResources fills in error itself.
    if (const std::uint32_t resourceRva = directory(2))
        if (!readResources(r, sections, resourceRva, image, error)) return false;
    return true;
}

}  // namespace orvtest
