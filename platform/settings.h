// The user's settings file: a few "name=value" lines that outlive the plug-in instance
// (today only the editor scale). A missing, unreadable or garbled file means "nothing
// saved"; writing replaces the file whole, so a reader never sees half of it.
// Threads: UI thread only; never called from the audio thread.
#pragma once

#include <string>

namespace orv::platform {

// $XDG_CONFIG_HOME/orv/settings, else ~/.config/orv/settings; on Windows
// %APPDATA%\orv\settings. Empty when no such folder can be named.
std::string settingsFilePath();

// The value saved under `name`, or the empty text when there is none.
std::string readSetting(const std::string& path, const std::string& name);

// Saves `value` under `name`, keeping the file's other lines; creates the folders it
// needs. Answers false when the file could not be written (the old one then stays).
bool writeSetting(const std::string& path, const std::string& name, const std::string& value);

}  // namespace orv::platform
