// The editor scale: the whole factor (1, 2 or 3) by which a window magnifies the panel.
// The panel is always drawn at its designed size; the window shows each pixel as an
// N x N block and divides mouse positions back by N.
// Threads: UI thread only.
#pragma once

#include <cstdint>

namespace orv::platform {

constexpr int kLargestEditorScale = 3;

// "1", "2" or "3" as that scale; anything else (null, empty, "4", "2x", " 2") as 0.
int parseEditorScale(const char* text);

// The scale a screen of `dotsPerInch` wants: 3 from 240, 2 from 144, else 1; 0 when
// the density is unknown (0 or less).
int scaleForDotsPerInch(double dotsPerInch);

// The density of the screen that shows `parentWindow` (or of the default screen when
// null): Xft.dpi of the X display's resources, or the window's DPI on Windows. 0 when
// the platform does not say.
double screenDotsPerInch(void* parentWindow);

// The scale an editor opening in `parentWindow` takes: ORV_UI_SCALE when it holds 1, 2
// or 3; else the user's saved choice; else what the screen's density wants; else 1.
int chooseEditorScale(void* parentWindow);

// The user's saved choice (0 when none) and saving a new one; saving answers false when
// the settings file could not be written.
int savedEditorScale();
bool saveEditorScale(int scale);

// Copies a w x h block of pixels (rows `stride` words apart) into `target`, each pixel as
// a scale x scale block; `target` holds (w * scale) x (h * scale) words, row by row.
void magnifyPixels(const std::uint32_t* source, int stride, int w, int h, int scale, std::uint32_t* target);

}  // namespace orv::platform
