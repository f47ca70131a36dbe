// The panel design of each effect: its sections, labels and title place.
#pragma once

#include "resources/pictures/PanelArt.h"

namespace orv::pictures {

const PanelDesign& helicorDesign();
const PanelDesign& stratelStereoDesign();
const PanelDesign& stratelMonoDesign();
const PanelDesign& scatraDesign();
const PanelDesign& kamoraDesign();

}  // namespace orv::pictures
