// Every picture resource of the family: its number, its file and how it is drawn.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/draw/Bitmap.h"
#include "resources/pictures/Deliverables.h"

namespace orv::pictures {

enum class PictureKind { Bitmap, Icon };

struct Picture {
    int id;
    PictureKind kind;
    std::string file;  // file name in the output folder
    std::function<Bitmap()> draw;
};

// The pictures every build carries: knobs, icons, button faces and cell pictures.
std::vector<Picture> sharedPictures();

// The pictures that differ per build: the about picture and the panel background.
std::vector<Picture> buildPictures(const Deliverable& d);

// The file bytes of a picture: 24-bit BMP for bitmaps; 32-bit BMP with alpha for icons,
// the same pixel block an icon file carries.
std::vector<unsigned char> encodePicture(const Picture& p);

}  // namespace orv::pictures
