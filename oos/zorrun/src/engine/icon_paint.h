#pragma once

// Paints the steps of an icon into a 48 x 48 grid of colour indices (0 the
// background). The steps, x to the right and y down from the top left:
//   width N               pen width (1 to 4) of the outlines that follow
//   line C x1 y1 x2 y2    a straight line
//   poly C x y x y ...    an open polyline
//   rect C x y w h        a rectangle's outline
//   box C x y w h         a filled rectangle
//   circle C cx cy r      a circle's outline
//   disc C cx cy r        a filled circle
//   fill C x y x y x y .. a filled polygon
//   text C x y h TEXT     TEXT in the fixed-pitch stroke font, centred on
//                         x, its base line at y, capitals h pixels high

#include "icon_source.h"

#include <cstdint>
#include <vector>

constexpr int icon_grid = 48;

// The grid row by row; false with a message when a step cannot be painted
// (a character the stroke font lacks).
bool icon_paint(const Icon_picture& picture, std::vector<uint8_t>* grid, std::string* error);
