// orvfx: a command-line VST 2 host. It loads any VST 2 effect library and drives it
// only through the AEffect record, as a sequencer would.
#include <cstdio>
#include <cstring>

#include "tools/orvfx/commands.h"

namespace {

// One row of the command table; the usage text already ends with a newline, since usage() prints
// it unchanged after the name.
struct Command {
    const char* name;
    const char* usage;  // the arguments after the command word, then what it does
    int (*run)(int argc, char** argv);
};

// Table order is the order of the usage listing and the order in which main matches names.
const Command kCommands[] = {
    {"info", "PLUGIN\n    Prints identity, pins, flags, programs and parameters.\n", orvfx::runInfo},
    {"render",
     "PLUGIN IN OUT [--block N] [--set INDEX=VALUE]... [--program N] [--tempo BPM]\n"
     "    Renders a WAV, FLAC or AIFF file through the plug-in; OUT takes IN's format and rate.\n",
     orvfx::runRender},
    {"bench", "PLUGIN [--block N] [--seconds S]\n    Measures the processing time per frame.\n", orvfx::runBench},
    {"snapshot",
     "PLUGIN OUT.png [--program N] [--set INDEX=VALUE]... [--scale N]\n    Draws one of our panels to a PNG file, at 1, 2 or 3 times its size.\n",
     orvfx::runSnapshot},
    {"edit", "PLUGIN [--program N] [--set INDEX=VALUE]... [--scale N]\n    Opens the plug-in's editor in a window.\n",
     orvfx::runEdit},
};

const char kPluginNote[] =
    "PLUGIN is a path to a VST 2 library, or the name of one of ours (e.g. HelicorStereo).\n";

void usage(std::FILE* to) {
    std::fprintf(to, "usage:\n");
    for (const Command& c : kCommands) std::fprintf(to, "  orvfx %s %s", c.name, c.usage);
    std::fprintf(to, "  orvfx COMMAND --help\n  orvfx --version\n%s", kPluginNote);
}

bool isHelp(const char* arg) {
    return !std::strcmp(arg, "--help") || !std::strcmp(arg, "-h");
}

}  // namespace

// Exit codes: 0 for help and version, 2 for a missing or unknown command word, otherwise the
// command's own code.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "orvfx: no command given; 'orvfx --help' lists the commands\n");
        return 2;
    }
    const char* word = argv[1];
    if (isHelp(word)) {
        usage(stdout);
        return 0;
    }
    if (!std::strcmp(word, "--version") || !std::strcmp(word, "-V")) {
        std::printf("orvfx %s\n", ORV_VERSION);
        return 0;
    }
    for (const Command& c : kCommands) {
        if (std::strcmp(word, c.name) != 0) continue;
        // A --help or -h anywhere after the command word prints only that command's usage and
        // returns 0 before the command runs, so nothing is loaded.
        for (int i = 2; i < argc; ++i) {
            if (!isHelp(argv[i])) continue;
            std::printf("usage: orvfx %s %s%s", c.name, c.usage, kPluginNote);
            return 0;
        }
        // The command sees only the words after its own name.
        return c.run(argc - 2, argv + 2);
    }
    // A word beginning with '-' is reported as an unknown option, anything else as an unknown
    // command.
    std::fprintf(stderr, "orvfx: unknown %s '%s'; 'orvfx --help' lists the commands\n",
                 word[0] == '-' ? "option" : "command", word);
    return 2;
}
