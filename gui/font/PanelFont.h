// The one face of every panel text: 12 pixels high, narrow serif-like glyphs for
// printable ASCII and the degree sign (byte 0xB0). Carried in the library as data.
#pragma once

#include "gui/font/Font.h"

namespace orv {

// The panel font. It lives as long as the library; callers never delete it.
const Font* makePanelFont();

}  // namespace orv
