// The panels as they must come out: every row of each build's layout (control number,
// rectangle, kind, bound parameters), written down apart from the code that builds them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "gui/draw/Rect.h"

namespace panels_test {

// The kind of control a row stands for; for Save, Load and About rows the layout test expects no
// widget at all, since these are places on the editor itself.
enum class Kind {
    VFader, HFader, Display, Preset, SuperPreset, Pad, Switch,
    Save, Load, About, Button, Band, Fragment, Meter,
};

// Parameters: one per bound parameter (a pad: x then y; a band view: low, high,
// pass/reject; a fragment view: its voice pair); -1 for none.
struct Row {
    // Numbers start at 2, and a table may skip one (Helicor has no 44), so the highest number, not
    // the count of rows, is what PanelTable::entries records.
    int number;
    // Left, top, right and bottom in panel pixels; the tests read right and bottom as one past the
    // last pixel, and an edge may lie left of column 0, as in StratelStereo's rows 5 and 6.
    orv::Rect rect;
    // Chooses which pointer of the built control the layout test checks and what the click test
    // does at the rectangle's centre.
    Kind kind;
    // Unused slots are -1; Preset rows hold 0, the parameter the click test expects a preset click
    // to report; a Band row's order is low, high, mode, e.g. {6, 5, 9}; a Fragment row holds its
    // voice pair, 0 or 1, not a parameter index.
    int params[3];
};

// Shared by both Helicor builds: 45 rows numbered 2 to 47 without 44, with 19 fader rows (VFader 2
// and 18 HFaders) and 18 Display rows, the counts the Helicor entries of panelTables() carry; row
// 45 is the button on parameter 20 that the Helicor test clicks.
inline const std::vector<Row> kHelicorRows = {
    {2, {519, 6, 532, 225}, Kind::VFader, {2, -1, -1}},
    {3, {478, 230, 509, 242}, Kind::Display, {2, -1, -1}},
    {4, {472, 6, 517, 226}, Kind::Preset, {0, -1, -1}},
    {5, {2, 262, 528, 275}, Kind::HFader, {1, -1, -1}},
    {6, {2, 250, 528, 263}, Kind::SuperPreset, {-1, -1, -1}},
    {7, {12, 13, 232, 116}, Kind::Pad, {21, 22, -1}},
    {8, {74, 128, 173, 143}, Kind::HFader, {3, -1, -1}},
    {9, {74, 146, 173, 161}, Kind::HFader, {4, -1, -1}},
    {10, {74, 164, 173, 179}, Kind::HFader, {5, -1, -1}},
    {11, {74, 191, 174, 206}, Kind::HFader, {6, -1, -1}},
    {12, {74, 208, 174, 223}, Kind::HFader, {7, -1, -1}},
    {13, {74, 226, 174, 241}, Kind::HFader, {8, -1, -1}},
    {14, {324, 21, 406, 36}, Kind::HFader, {9, -1, -1}},
    {15, {324, 37, 406, 52}, Kind::HFader, {10, -1, -1}},
    {16, {324, 53, 406, 68}, Kind::HFader, {11, -1, -1}},
    {17, {324, 83, 406, 98}, Kind::HFader, {12, -1, -1}},
    {18, {324, 100, 406, 115}, Kind::HFader, {13, -1, -1}},
    {19, {324, 117, 406, 132}, Kind::HFader, {14, -1, -1}},
    {20, {324, 140, 406, 155}, Kind::HFader, {15, -1, -1}},
    {21, {324, 155, 406, 170}, Kind::HFader, {16, -1, -1}},
    {22, {324, 172, 406, 187}, Kind::HFader, {17, -1, -1}},
    {23, {324, 194, 406, 209}, Kind::HFader, {18, -1, -1}},
    {24, {324, 212, 406, 227}, Kind::HFader, {19, -1, -1}},
    {25, {187, 127, 230, 140}, Kind::Display, {3, -1, -1}},
    {26, {187, 145, 230, 158}, Kind::Display, {4, -1, -1}},
    {27, {186, 164, 229, 177}, Kind::Display, {5, -1, -1}},
    {28, {187, 188, 230, 201}, Kind::Display, {6, -1, -1}},
    {29, {187, 207, 230, 220}, Kind::Display, {7, -1, -1}},
    {30, {186, 226, 229, 239}, Kind::Display, {8, -1, -1}},
    {31, {414, 21, 459, 33}, Kind::Display, {9, -1, -1}},
    {32, {414, 37, 458, 49}, Kind::Display, {10, -1, -1}},
    {33, {414, 53, 458, 65}, Kind::Display, {11, -1, -1}},
    {34, {414, 83, 458, 95}, Kind::Display, {12, -1, -1}},
    {35, {414, 101, 459, 113}, Kind::Display, {13, -1, -1}},
    {36, {414, 118, 458, 130}, Kind::Display, {14, -1, -1}},
    {37, {414, 140, 458, 152}, Kind::Display, {15, -1, -1}},
    {38, {414, 157, 458, 169}, Kind::Display, {16, -1, -1}},
    {39, {414, 174, 458, 186}, Kind::Display, {17, -1, -1}},
    {40, {414, 197, 458, 209}, Kind::Display, {18, -1, -1}},
    {41, {414, 214, 459, 227}, Kind::Display, {19, -1, -1}},
    {42, {411, 288, 471, 302}, Kind::Save, {-1, -1, -1}},
    {43, {411, 302, 471, 316}, Kind::Load, {-1, -1, -1}},
    {45, {353, 228, 406, 242}, Kind::Button, {20, -1, -1}},
    {46, {520, 231, 533, 244}, Kind::Switch, {23, -1, -1}},
    {47, {488, 283, 530, 323}, Kind::About, {-1, -1, -1}},
};

// Used by the stereo Stratel build only: 37 rows numbered 2 to 38, 9 fader rows (4 vertical, 5
// horizontal) and 12 displays, with two pads (parameters 7, 8 and 13, 14), two band views and six
// Button rows.
inline const std::vector<Row> kStratelStereoRows = {
    {2, {445, 7, 458, 149}, Kind::VFader, {2, -1, -1}},
    {3, {399, 151, 435, 164}, Kind::Display, {2, -1, -1}},
    {4, {393, 7, 440, 149}, Kind::Preset, {0, -1, -1}},
    {5, {-1, 345, 462, 358}, Kind::HFader, {1, -1, -1}},
    {6, {-3, 335, 460, 346}, Kind::SuperPreset, {-1, -1, -1}},
    {7, {28, 29, 319, 113}, Kind::Pad, {7, 8, -1}},
    {8, {27, 134, 323, 146}, Kind::HFader, {5, -1, -1}},
    {9, {26, 149, 323, 163}, Kind::HFader, {6, -1, -1}},
    {10, {333, 134, 382, 147}, Kind::Display, {5, -1, -1}},
    {11, {333, 149, 381, 162}, Kind::Display, {6, -1, -1}},
    {12, {334, 115, 383, 128}, Kind::Display, {4, -1, -1}},
    {13, {343, 20, 356, 104}, Kind::VFader, {4, -1, -1}},
    {14, {28, 120, 321, 133}, Kind::Band, {6, 5, 9}},
    {15, {338, 368, 398, 383}, Kind::Save, {-1, -1, -1}},
    {16, {338, 388, 398, 403}, Kind::Load, {-1, -1, -1}},
    {17, {89, 7, 138, 20}, Kind::Display, {7, -1, -1}},
    {18, {211, 7, 260, 20}, Kind::Display, {8, -1, -1}},
    {19, {273, 6, 318, 20}, Kind::Button, {9, -1, -1}},
    {20, {89, 174, 138, 187}, Kind::Display, {13, -1, -1}},
    {21, {211, 174, 260, 187}, Kind::Display, {14, -1, -1}},
    {22, {273, 173, 318, 187}, Kind::Button, {15, -1, -1}},
    {23, {343, 187, 356, 271}, Kind::VFader, {10, -1, -1}},
    {24, {28, 196, 319, 280}, Kind::Pad, {13, 14, -1}},
    {25, {28, 287, 321, 300}, Kind::Band, {12, 11, 15}},
    {26, {27, 301, 323, 314}, Kind::HFader, {11, -1, -1}},
    {27, {26, 316, 323, 330}, Kind::HFader, {12, -1, -1}},
    {28, {334, 282, 383, 295}, Kind::Display, {10, -1, -1}},
    {29, {333, 301, 382, 314}, Kind::Display, {11, -1, -1}},
    {30, {333, 316, 381, 329}, Kind::Display, {12, -1, -1}},
    {31, {399, 204, 440, 219}, Kind::Button, {17, -1, -1}},
    {32, {399, 227, 440, 242}, Kind::Button, {18, -1, -1}},
    {33, {399, 250, 440, 265}, Kind::Button, {16, -1, -1}},
    {34, {399, 273, 440, 288}, Kind::Button, {19, -1, -1}},
    {35, {446, 152, 459, 166}, Kind::Switch, {20, -1, -1}},
    {36, {443, 185, 457, 327}, Kind::VFader, {3, -1, -1}},
    {37, {399, 316, 435, 329}, Kind::Display, {3, -1, -1}},
    {38, {420, 361, 463, 405}, Kind::About, {-1, -1, -1}},
};

// 22 rows numbered 2 to 23, 6 fader rows and 7 displays; its pad and band view bind the same
// parameters as the stereo table's first pair (7, 8 and 6, 5, 9) but at other rectangles, so the
// mono build keeps its own table and height.
inline const std::vector<Row> kStratelMonoRows = {
    {2, {445, 7, 457, 169}, Kind::VFader, {2, -1, -1}},
    {3, {400, 179, 436, 192}, Kind::Display, {2, -1, -1}},
    {4, {397, 7, 443, 170}, Kind::Preset, {0, -1, -1}},
    {5, {3, 210, 466, 223}, Kind::HFader, {1, -1, -1}},
    {6, {3, 199, 466, 210}, Kind::SuperPreset, {-1, -1, -1}},
    {7, {29, 34, 319, 139}, Kind::Pad, {7, 8, -1}},
    {8, {26, 165, 323, 179}, Kind::HFader, {5, -1, -1}},
    {9, {26, 180, 323, 194}, Kind::HFader, {6, -1, -1}},
    {10, {330, 164, 379, 177}, Kind::Display, {5, -1, -1}},
    {11, {331, 180, 379, 193}, Kind::Display, {6, -1, -1}},
    {12, {324, 147, 352, 160}, Kind::Display, {4, -1, -1}},
    {13, {330, 29, 344, 140}, Kind::VFader, {4, -1, -1}},
    {14, {27, 149, 319, 160}, Kind::Band, {6, 5, 9}},
    {15, {351, 229, 411, 244}, Kind::Save, {-1, -1, -1}},
    {16, {350, 248, 410, 263}, Kind::Load, {-1, -1, -1}},
    {17, {89, 11, 138, 24}, Kind::Display, {7, -1, -1}},
    {18, {212, 11, 261, 24}, Kind::Display, {8, -1, -1}},
    {19, {269, 8, 313, 25}, Kind::Button, {9, -1, -1}},
    {20, {445, 177, 460, 192}, Kind::Switch, {10, -1, -1}},
    {21, {366, 29, 380, 140}, Kind::VFader, {3, -1, -1}},
    {22, {360, 147, 388, 160}, Kind::Display, {3, -1, -1}},
    {23, {418, 226, 461, 267}, Kind::About, {-1, -1, -1}},
};

// Shared by both Scatra builds: 34 rows numbered 2 to 35, 13 fader rows and 12 displays; the pad
// binds 7 on x and 5 on y, and rows 28 and 29 are the Fragment views for voice pairs 0 and 1.
// Numbers need not follow position: Save is 30 and Load 32, with the Switch 31 between them.
inline const std::vector<Row> kScatraRows = {
    {2, {494, 6, 507, 169}, Kind::VFader, {2, -1, -1}},
    {3, {454, 173, 491, 186}, Kind::Display, {2, -1, -1}},
    {4, {451, 6, 493, 169}, Kind::Preset, {0, -1, -1}},
    {5, {3, 210, 509, 223}, Kind::HFader, {1, -1, -1}},
    {6, {3, 199, 508, 210}, Kind::SuperPreset, {-1, -1, -1}},
    {7, {14, 42, 229, 188}, Kind::Pad, {7, 5, -1}},
    {8, {307, 44, 389, 59}, Kind::HFader, {5, -1, -1}},
    {9, {307, 60, 389, 75}, Kind::HFader, {6, -1, -1}},
    {10, {307, 76, 389, 91}, Kind::HFader, {7, -1, -1}},
    {11, {307, 92, 389, 107}, Kind::HFader, {8, -1, -1}},
    {12, {307, 107, 389, 122}, Kind::HFader, {9, -1, -1}},
    {13, {307, 122, 389, 137}, Kind::HFader, {10, -1, -1}},
    {14, {307, 138, 389, 153}, Kind::HFader, {11, -1, -1}},
    {15, {307, 154, 389, 169}, Kind::HFader, {12, -1, -1}},
    {16, {307, 170, 389, 185}, Kind::HFader, {13, -1, -1}},
    {17, {397, 45, 440, 58}, Kind::Display, {5, -1, -1}},
    {18, {396, 61, 440, 74}, Kind::Display, {6, -1, -1}},
    {19, {396, 77, 440, 90}, Kind::Display, {7, -1, -1}},
    {20, {396, 93, 440, 106}, Kind::Display, {8, -1, -1}},
    {21, {396, 109, 440, 122}, Kind::Display, {9, -1, -1}},
    {22, {396, 125, 440, 138}, Kind::Display, {10, -1, -1}},
    {23, {395, 140, 439, 153}, Kind::Display, {11, -1, -1}},
    {24, {395, 156, 439, 169}, Kind::Display, {12, -1, -1}},
    {25, {395, 171, 440, 185}, Kind::Display, {13, -1, -1}},
    {26, {181, 7, 225, 19}, Kind::Display, {4, -1, -1}},
    {27, {49, 6, 170, 21}, Kind::HFader, {4, -1, -1}},
    {28, {252, 7, 434, 21}, Kind::Fragment, {0, -1, -1}},
    {29, {252, 22, 434, 36}, Kind::Fragment, {1, -1, -1}},
    {30, {388, 230, 448, 247}, Kind::Save, {-1, -1, -1}},
    {31, {495, 173, 507, 186}, Kind::Switch, {14, -1, -1}},
    {32, {388, 247, 448, 264}, Kind::Load, {-1, -1, -1}},
    {33, {49, 21, 170, 36}, Kind::HFader, {3, -1, -1}},
    {34, {181, 22, 225, 34}, Kind::Display, {3, -1, -1}},
    {35, {467, 225, 511, 267}, Kind::About, {-1, -1, -1}},
};

// Shared by both Kamora builds: 50 rows numbered 2 to 51, 22 fader rows (only row 4 vertical), 21
// displays, and the single Meter row, number 8, 130 pixels wide, that the Kamora test looks up.
inline const std::vector<Row> kKamoraRows = {
    {2, {41, 14, 121, 27}, Kind::HFader, {4, -1, -1}},
    {3, {1, 167, 567, 182}, Kind::HFader, {1, -1, -1}},
    {4, {555, 9, 566, 130}, Kind::VFader, {2, -1, -1}},
    {5, {511, 133, 544, 146}, Kind::Display, {2, -1, -1}},
    {6, {507, 6, 552, 132}, Kind::Preset, {0, -1, -1}},
    {7, {127, 16, 165, 27}, Kind::Display, {4, -1, -1}},
    {8, {364, 15, 494, 27}, Kind::Meter, {-1, -1, -1}},
    {9, {1, 157, 566, 168}, Kind::SuperPreset, {-1, -1, -1}},
    {10, {40, 44, 123, 58}, Kind::HFader, {5, -1, -1}},
    {11, {40, 68, 123, 82}, Kind::HFader, {6, -1, -1}},
    {12, {40, 85, 123, 99}, Kind::HFader, {7, -1, -1}},
    {13, {40, 101, 123, 115}, Kind::HFader, {8, -1, -1}},
    {14, {40, 116, 123, 130}, Kind::HFader, {9, -1, -1}},
    {15, {40, 132, 123, 146}, Kind::HFader, {10, -1, -1}},
    {16, {206, 43, 288, 57}, Kind::HFader, {11, -1, -1}},
    {17, {206, 67, 288, 81}, Kind::HFader, {12, -1, -1}},
    {18, {206, 83, 288, 97}, Kind::HFader, {13, -1, -1}},
    {19, {206, 99, 288, 113}, Kind::HFader, {14, -1, -1}},
    {20, {206, 115, 288, 129}, Kind::HFader, {15, -1, -1}},
    {21, {206, 131, 288, 145}, Kind::HFader, {16, -1, -1}},
    {22, {371, 43, 452, 57}, Kind::HFader, {17, -1, -1}},
    {23, {370, 67, 451, 81}, Kind::HFader, {18, -1, -1}},
    {24, {370, 83, 451, 97}, Kind::HFader, {19, -1, -1}},
    {25, {370, 99, 451, 113}, Kind::HFader, {20, -1, -1}},
    {26, {370, 115, 451, 129}, Kind::HFader, {21, -1, -1}},
    {27, {370, 131, 451, 145}, Kind::HFader, {22, -1, -1}},
    {28, {126, 45, 164, 58}, Kind::Display, {5, -1, -1}},
    {29, {126, 69, 164, 80}, Kind::Display, {6, -1, -1}},
    {30, {126, 85, 164, 97}, Kind::Display, {7, -1, -1}},
    {31, {126, 101, 164, 113}, Kind::Display, {8, -1, -1}},
    {32, {126, 117, 164, 129}, Kind::Display, {9, -1, -1}},
    {33, {126, 133, 164, 145}, Kind::Display, {10, -1, -1}},
    {34, {291, 45, 330, 57}, Kind::Display, {11, -1, -1}},
    {35, {291, 68, 331, 80}, Kind::Display, {12, -1, -1}},
    {36, {291, 85, 331, 97}, Kind::Display, {13, -1, -1}},
    {37, {292, 101, 331, 113}, Kind::Display, {14, -1, -1}},
    {38, {291, 118, 330, 129}, Kind::Display, {15, -1, -1}},
    {39, {291, 133, 330, 145}, Kind::Display, {16, -1, -1}},
    {40, {455, 44, 495, 56}, Kind::Display, {17, -1, -1}},
    {41, {455, 69, 496, 80}, Kind::Display, {18, -1, -1}},
    {42, {456, 84, 495, 97}, Kind::Display, {19, -1, -1}},
    {43, {456, 101, 495, 114}, Kind::Display, {20, -1, -1}},
    {44, {455, 117, 496, 129}, Kind::Display, {21, -1, -1}},
    {45, {455, 133, 496, 145}, Kind::Display, {22, -1, -1}},
    {46, {456, 189, 516, 204}, Kind::Save, {-1, -1, -1}},
    {47, {456, 205, 516, 220}, Kind::Load, {-1, -1, -1}},
    {48, {556, 132, 569, 146}, Kind::Switch, {23, -1, -1}},
    {49, {291, 16, 329, 27}, Kind::Display, {3, -1, -1}},
    {50, {207, 14, 287, 27}, Kind::HFader, {3, -1, -1}},
    {51, {527, 186, 569, 226}, Kind::About, {-1, -1, -1}},
};

// What the panel table says of each build: size, number of entries, fader and value
// display slots, and its rows.
struct PanelTable {
    // Compared with the panel's window class and with the build cases' library names; the label
    // tests use the same string to pick the panel design.
    const char* library;
    // Panel size in pixels; the label test keeps all ink inside this size less a one-pixel border.
    int width;
    // Differs between the two Stratel builds (412 against 271), while the other pairs share every
    // value.
    int height;
    // The highest control number, compared with the largest number among the built entries.
    int entries;
    // Count of VFader and HFader rows, compared with the built controls that have a fader.
    int faders;
    // Count of Display rows, compared with the built controls that have a value display.
    int displays;
    // Points at one of the row tables above; builds with matching panels share the same pointer.
    const std::vector<Row>* rows;
};

// Lets GoogleTest print a table by its library name in failure messages.
inline void PrintTo(const PanelTable& t, std::ostream* os) { *os << t.library; }

// Eight tables, a stereo and a mono build for each of four effects; the function-local static is
// built on first call and lives until the program ends.
inline const std::vector<PanelTable>& panelTables() {
    static const std::vector<PanelTable> tables = {
        {"HelicorStereo", 534, 326, 47, 19, 18, &kHelicorRows},      {"Helicor", 534, 326, 47, 19, 18, &kHelicorRows},
        {"StratelStereo", 467, 412, 38, 9, 12, &kStratelStereoRows}, {"Stratel", 467, 271, 23, 6, 7, &kStratelMonoRows},
        {"ScatraStereo", 512, 271, 35, 13, 12, &kScatraRows},        {"Scatra", 512, 271, 35, 13, 12, &kScatraRows},
        {"KamoraStereo", 573, 231, 51, 22, 21, &kKamoraRows},        {"Kamora", 573, 231, 51, 22, 21, &kKamoraRows},
    };
    return tables;
}

// Finds a build's table by comparing the text of the names, so any pointer to equal text matches.
inline const PanelTable& panelTable(const char* library) {
    for (const PanelTable& t : panelTables())
        if (std::string(t.library) == library) return t;
    // An unknown name falls back to the first table, HelicorStereo, instead of failing, so it is
    // then checked against Helicor's rows.
    return panelTables().front();
}

}  // namespace panels_test
