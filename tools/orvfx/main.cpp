// orvfx: a command-line VST 2 host. It loads any VST 2 effect library and drives it
// only through the AEffect record, as a sequencer would.
#include <cstdio>
#include <cstring>

#include "tools/orvfx/commands.h"

namespace {

void usage(std::FILE* to) {
    std::fprintf(to,
                 "usage:\n"
                 "  orvfx info PLUGIN\n"
                 "  orvfx render PLUGIN IN OUT [--block N] [--set INDEX=VALUE]... [--program N] [--tempo BPM]\n"
                 "  orvfx bench PLUGIN [--block N] [--seconds S]\n"
                 "  orvfx snapshot PLUGIN OUT.png [--program N] [--set INDEX=VALUE]... [--scale N]\n"
                 "  orvfx edit PLUGIN [--scale N]\n"
                 "PLUGIN is a path to a VST 2 library, or the name of one of ours (e.g. HelicorStereo).\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        usage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const char* command = argv[1];
    if (!std::strcmp(command, "info")) return orvfx::runInfo(argc - 2, argv + 2);
    if (!std::strcmp(command, "render")) return orvfx::runRender(argc - 2, argv + 2);
    if (!std::strcmp(command, "bench")) return orvfx::runBench(argc - 2, argv + 2);
    if (!std::strcmp(command, "snapshot")) return orvfx::runSnapshot(argc - 2, argv + 2);
    if (!std::strcmp(command, "edit")) return orvfx::runEdit(argc - 2, argv + 2);
    std::fprintf(stderr, "orvfx: unknown command '%s'\n", command);
    usage(stderr);
    return 2;
}
