// Build-time tool: turns the picture generator's 32-bit icon pictures (BMP files) into the
// .ico files that the resource compiler takes for ICON resources.
// Usage: orv_make_icons OUT_DIR IN.bmp...   (writes OUT_DIR/<name>.ico for each IN/<name>.bmp)
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win32/ResourceFormats.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: orv_make_icons OUT_DIR IN.bmp...\n");
        return 2;
    }
    const std::string outDir = argv[1];
    for (int a = 2; a < argc; ++a) {
        const std::string in = argv[a];
        std::ifstream file(in, std::ios::binary);
        const std::vector<unsigned char> bmp{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const auto ico = orv::platform::win32::icoFileFromBmpFile(bmp.data(), bmp.size());
        if (ico.empty()) {
            std::fprintf(stderr, "orv_make_icons: '%s' is no 32-bit BMP picture\n", in.c_str());
            return 1;
        }
        std::string name = in.substr(in.find_last_of('/') + 1);
        name = name.substr(0, name.rfind('.')) + ".ico";
        std::ofstream out(outDir + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
        if (!out) {
            std::fprintf(stderr, "orv_make_icons: cannot write '%s/%s'\n", outDir.c_str(), name.c_str());
            return 1;
        }
    }
    return 0;
}
