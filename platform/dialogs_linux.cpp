// File dialogs on Linux: the desktop's own dialog, shown by an external helper program
// (zenity, else kdialog) that prints the chosen path. The helper runs as a child process
// without a shell, so no file name or title is ever interpreted as a command.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dialogs.h"

extern char** environ;

namespace orv::platform {

namespace {

// Longest helper output we accept; a path longer than this is no path of ours.
constexpr std::size_t kMaxHelperOutput = 8192;

enum class Helper { None, Zenity, KDialog };

// The helper's full path from the PATH variable, or the empty text.
std::string findOnPath(const char* program) {
    const char* pathVariable = std::getenv("PATH");
    if (!pathVariable) return {};
    std::string paths(pathVariable);
    std::size_t start = 0;
    while (start <= paths.size()) {
        std::size_t end = paths.find(':', start);
        if (end == std::string::npos) end = paths.size();
        std::string dir = paths.substr(start, end - start);
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + program;
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

struct HelperRun {
    bool started = false;
    int exitCode = -1;
    std::string output;
};

// Runs the program with its arguments, stdin and stderr on /dev/null, and collects what
// it prints until it ends.
HelperRun runHelper(const std::string& program, const std::vector<std::string>& args) {
    HelperRun run;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return run;
    }
    run.started = true;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (run.output.size() < kMaxHelperOutput) run.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string trimmed(const char* text) {
    while (*text == ' ') ++text;
    std::string s(text);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::vector<std::string> zenityFileArgs(const FileDialogRequest& r) {
    std::vector<std::string> args{"--file-selection"};
    if (r.save) {
        args.push_back("--save");
        if (r.promptOverwrite) args.push_back("--confirm-overwrite");
    }
    if (r.title) args.push_back(std::string("--title=") + r.title);
    if (r.initialName) args.push_back(std::string("--filename=") + r.initialName);
    // zenity shows its filters in the order given: the selected one goes first.
    std::vector<std::string> filters;
    forEachFilterPair(r.filter, [&](const char* description, const char* patterns) {
        filters.push_back("--file-filter=" + trimmed(description) + " | " + trimmed(patterns));
    });
    const std::size_t first = r.filterIndex >= 1 ? static_cast<std::size_t>(r.filterIndex - 1) : 0;
    if (first < filters.size()) args.push_back(filters[first]);
    for (std::size_t i = 0; i < filters.size(); ++i)
        if (i != first) args.push_back(filters[i]);
    return args;
}

std::vector<std::string> kdialogFileArgs(const FileDialogRequest& r) {
    std::vector<std::string> args;
    if (r.title) args.insert(args.end(), {"--title", r.title});
    args.push_back(r.save ? "--getsavefilename" : "--getopenfilename");
    args.push_back(r.initialName ? r.initialName : ".");
    // kdialog's filter: one "patterns|description" line per pair.
    std::string filter;
    forEachFilterPair(r.filter, [&](const char* description, const char* patterns) {
        if (!filter.empty()) filter += '\n';
        filter += trimmed(patterns) + "|" + trimmed(description);
    });
    if (!filter.empty()) args.push_back(filter);
    return args;
}

bool hasExtension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// Asks whether an existing file may be replaced; true for yes.
bool confirmReplace(Helper helper, const std::string& program, const FileDialogRequest& r,
                    const std::string& path) {
    const std::string question = path + " already exists.\nDo you want to replace it?";
    std::vector<std::string> args;
    if (helper == Helper::Zenity) {
        args = {"--question", "--text=" + question};
        if (r.title) args.push_back(std::string("--title=") + r.title);
    } else {
        if (r.title) args = {"--title", r.title};
        args.insert(args.end(), {"--warningyesno", question});
    }
    const HelperRun run = runHelper(program, args);
    return run.started && run.exitCode == 0;
}

}  // namespace

bool systemFileChooser(FileDialogRequest& request, char* path, std::size_t capacity) {
    if (!path || capacity == 0) return false;
    path[0] = '\0';
    // The first helper that starts shows the dialog.
    Helper helper = Helper::None;
    std::string program;
    HelperRun run;
    for (const Helper candidate : {Helper::Zenity, Helper::KDialog}) {
        program = findOnPath(candidate == Helper::Zenity ? "zenity" : "kdialog");
        if (program.empty()) continue;
        run = runHelper(program, candidate == Helper::Zenity ? zenityFileArgs(request) : kdialogFileArgs(request));
        if (run.started) {
            helper = candidate;
            break;
        }
    }
    if (helper == Helper::None) {
        // The host's log is the one place besides the panel where a plug-in can say why.
        std::fprintf(stderr, "orv: no file dialog can be shown: install zenity or kdialog\n");
        reportFileDialogUnavailable();
        return false;
    }
    if (run.exitCode != 0) return false;
    std::string chosen = run.output;
    while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r')) chosen.pop_back();
    // More than one line is not one file name.
    if (chosen.empty() || chosen.find('\n') != std::string::npos || chosen.find('\0') != std::string::npos)
        return false;
    if (request.save && request.defaultExtension && *request.defaultExtension && !hasExtension(chosen)) {
        chosen += ".";
        chosen += request.defaultExtension;
        // The helper asked about the name it showed; the completed name is asked about here.
        if (request.promptOverwrite && fileExists(chosen) && !confirmReplace(helper, program, request, chosen))
            return false;
    }
    if (chosen.size() >= capacity) return false;
    std::memcpy(path, chosen.c_str(), chosen.size() + 1);
    return true;
}

}  // namespace orv::platform
