// A top-level X11 window that hosts a plug-in's editor, as a sequencer would.
#pragma once

#include <string>

#include "tools/host/PluginHost.h"

namespace orvfx {

// Opens the plug-in's editor in a window of its own, calls its idle about 60 times a
// second and processes silence, until the window is closed. Answers the exit code.
int runEditorWindow(orvhost::HostedPlugin& plugin, const std::string& title);

}  // namespace orvfx
