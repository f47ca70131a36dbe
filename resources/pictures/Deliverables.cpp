/*
 * Defines the table of builds that the per-build pictures are drawn for, one entry per library,
 * each with its texts, accent colour and panel size.
 */
#include "resources/pictures/Deliverables.h"

namespace orv::pictures {

namespace {
constexpr Colour kHelicorAccent = rgb(0xF2, 0xB0, 0x4C);
constexpr Colour kStratelAccent = rgb(0x62, 0xCC, 0xCC);
constexpr Colour kScatraAccent = rgb(0xB8, 0x94, 0xEC);
constexpr Colour kKamoraAccent = rgb(0x86, 0xD4, 0x78);
}  // namespace

// The stereo and mono builds of one effect share title, description and accent. Only Stratel
// differs in panel height, 412 against 271.
const Deliverable kDeliverables[] = {
    {"HelicorStereo", "Helicor", "Stereo", "feedback transposer", kHelicorAccent, 534, 326},
    {"Helicor", "Helicor", "Mono", "feedback transposer", kHelicorAccent, 534, 326},
    {"StratelStereo", "Stratel", "Stereo", "band-pass and band-reject filter", kStratelAccent, 467, 412},
    {"Stratel", "Stratel", "Mono", "band-pass and band-reject filter", kStratelAccent, 467, 271},
    {"ScatraStereo", "Scatra", "Stereo", "fragment scatterer", kScatraAccent, 512, 271},
    {"Scatra", "Scatra", "Mono", "fragment scatterer", kScatraAccent, 512, 271},
    {"KamoraStereo", "Kamora Filter", "Stereo", "five feedback resonators", kKamoraAccent, 573, 231},
    {"Kamora", "Kamora Filter", "Mono", "five feedback resonators", kKamoraAccent, 573, 231},
};

// The count is derived from the array itself, because users of the header see an array without a
// bound.
const std::size_t kDeliverableCount = sizeof kDeliverables / sizeof kDeliverables[0];

}  // namespace orv::pictures
