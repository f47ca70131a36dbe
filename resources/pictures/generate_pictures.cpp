// Build-time tool: draws every picture resource and writes it as a BMP file.
// Usage: orv_picture_gen OUTDIR
#include <cstdio>
#include <string>

#include "resources/pictures/Catalogue.h"

namespace {

// Answers false if the file cannot be opened, if fewer bytes were written than given, or if
// closing fails; once opened, the file is always closed.
bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
}

}  // namespace

// Exits 2 on wrong usage and 1 at the first file it cannot write, leaving later pictures
// unwritten; otherwise 0. The shared pictures come first, then each deliverable's.
int main(int argc, char** argv) {
    using namespace orv::pictures;
    if (argc != 2) {
        std::fprintf(stderr, "usage: orv_picture_gen OUTDIR\n");
        return 2;
    }
    std::vector<Picture> all = sharedPictures();
    for (std::size_t i = 0; i < kDeliverableCount; ++i)
        for (Picture& p : buildPictures(kDeliverables[i])) all.push_back(std::move(p));
    for (const Picture& p : all) {
        // Joined with "/", with the file name as the picture gives it.
        const std::string path = std::string(argv[1]) + "/" + p.file;
        if (!writeFile(path, encodePicture(p))) {
            std::fprintf(stderr, "orv_picture_gen: cannot write '%s'\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
