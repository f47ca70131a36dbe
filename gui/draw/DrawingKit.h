// Everything a control needs to draw: surfaces, bitmaps, transfers, shapes, icons, text
// and the panel font.
#pragma once

#include "gui/draw/Bitmap.h"
#include "gui/draw/Blit.h"
#include "gui/draw/BmpCodec.h"
#include "gui/draw/Colour.h"
#include "gui/draw/Icon.h"
#include "gui/draw/Rect.h"
#include "gui/draw/Shapes.h"
#include "gui/draw/Surface.h"
#include "gui/draw/Text.h"
#include "gui/font/PanelFont.h"
