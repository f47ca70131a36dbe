// Pictures from the library's resources.
#pragma once

#include <memory>

#include "gui/draw/Bitmap.h"

namespace orv {

// The bitmap resource `id`, decoded; null when the library has none or it is damaged.
std::unique_ptr<Bitmap> loadPicture(int id);

// The icon resource `id` (16 x 16 with transparency); null when missing or damaged.
std::unique_ptr<Bitmap> loadIcon(int id);

}  // namespace orv
