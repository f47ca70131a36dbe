/*
 * Reads and rewrites a small text file of "name=value" lines. readLines loads the whole file and
 * splits it into lines, and isLineOf picks out the lines that belong to one name. writeSetting
 * rebuilds the whole text, writes it to a scratch file beside the target and then moves that file
 * over the old one. settingsFilePath only names the file, and nothing here keeps state between
 * calls.
 */
#include "platform/settings.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace orv::platform {

namespace {

// Anything longer is not a file we wrote.
constexpr long kLargestSettingsFile = 64 * 1024;

#ifdef _WIN32
constexpr char kSeparator = '\\';
bool makeFolder(const std::string& path) {
    return CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}
bool replaceFile(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}
#else
constexpr char kSeparator = '/';
bool makeFolder(const std::string& path) {
    struct stat st {};
    return mkdir(path.c_str(), 0755) == 0 || (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}
bool replaceFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}
#endif

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The file's lines; none when it is missing, unreadable or too large to be ours.
std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    // An empty path, meaning no settings folder could be named, reads the same as a missing file.
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!file) return lines;
    std::string text;
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) {
        text.append(block, n);
        // The size is checked after each block, so reading stops within 4096 bytes past the limit
        // instead of loading an oversized file whole.
        if (static_cast<long>(text.size()) > kLargestSettingsFile) {
            std::fclose(file);
            return {};
        }
    }
    std::fclose(file);
    std::size_t start = 0;
    // Splits on '\n' and drops a trailing '\r': "a=1\r\n\nb=2" gives "a=1", "" and "b=2". A final
    // newline adds no empty line, because the loop ends once start reaches the end.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool isLineOf(const std::string& line, const std::string& name) {
    // The name must be followed directly by '=': for the name "scale", "scale=2" and "scale="
    // match, but "scaler=2" and "scale" do not.
    return line.size() > name.size() && line.compare(0, name.size(), name) == 0 && line[name.size()] == '=';
}

}  // namespace

std::string settingsFilePath() {
#ifdef _WIN32
    std::string base = environment("APPDATA");
    if (base.empty()) return "";
#else
    std::string base = environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    if (base.empty() || base[0] != '/') {
        const std::string home = environment("HOME");
        if (home.empty()) return "";
        base = home + "/.config";
    }
#endif
    return base + kSeparator + "orv" + kSeparator + "settings";
}

std::string readSetting(const std::string& path, const std::string& name) {
    for (const std::string& line : readLines(path))
        if (isLineOf(line, name)) return line.substr(name.size() + 1);
    return "";
}

bool writeSetting(const std::string& path, const std::string& name, const std::string& value) {
    if (path.empty() || name.empty()) return false;
    // Create the folders on the way, each one that is missing.
    for (std::size_t at = path.find(kSeparator, 1); at != std::string::npos; at = path.find(kSeparator, at + 1))
        makeFolder(path.substr(0, at));
    std::string text;
    bool replaced = false;
    for (const std::string& line : readLines(path)) {
        if (isLineOf(line, name)) {
            // Only the first line of this name is replaced, in its place; later lines with the
            // same name are dropped.
            if (replaced) continue;
            text += name + "=" + value + "\n";
            replaced = true;
        } else if (!line.empty()) {
            text += line + "\n";
        }
    }
    if (!replaced) text += name + "=" + value + "\n";
    const std::string scratch = path + ".new";
    std::FILE* file = std::fopen(scratch.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    // On any failure the scratch file is removed and the old file is left as it was.
    if (!written || !closed || !replaceFile(scratch, path)) {
        std::remove(scratch.c_str());
        return false;
    }
    return true;
}

}  // namespace orv::platform
