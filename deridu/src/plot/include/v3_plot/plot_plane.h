#pragma once

// The hatching of a plane drawn into the current device.

#include "v3_hatch/g2d_hatch.h"

#include <vector>

// contours[0] is the outer boundary, the others its holes (device
// coordinates). Draws the hatch lines of the angle (radians) and spacing,
// with `cross` also those turned by 90 degrees. A plane whose outer
// boundary encloses no area is reported and not hatched: false.
bool plot_hatch_plane(const std::vector<std::vector<g2d_hatch_element>>& contours, double angle, double spacing,
                      bool cross, int width);
