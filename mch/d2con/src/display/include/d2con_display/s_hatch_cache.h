#pragma once

// The hatch lines of planes kept between drawings. Hatching an area asks
// every hatch line for its crossings with every boundary: on a plot of many
// planes that is a large part of the time, and the lines come out the same
// while the plane, the view and the hatch settings stay.
//
// An area's lines are kept under a key of everything they are made from:
// the plane's record and area, its hatch kind, distance and angle, the
// view's transformation and size, the placement of a graphical instance,
// and the driver's hatch spacing, angle and origin. They hold as long as
// nothing but graphic-state words was written in the plane's model since
// they were made (Zor_basket_rec::only_graphic_states_changed_since): any
// other change of the model forgets every area kept for it. Screens and
// plots keep their own lines, so that a plot between two redraws of the
// same view leaves both in place.

#include "gdglib/gdg_vector.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class Zor_object;

struct D2con_hatch_key {
    const void* record = nullptr;
    uint32_t area = 0;
    bool plot = false;
    int32_t kind = 0;
    double dist = 0, alfa = 0;
    std::array<double, 16> view{};
    double width = 0, height = 0;
    bool placed = false;
    std::array<double, 16> placement{};
    double spacing = 0, angle = 0, origin_x = 0, origin_y = 0;
    bool operator==(const D2con_hatch_key&) const = default;
};

struct D2con_kept_hatch {
    // Whether the area had an outline in the window (without one nothing
    // is hatched), and the ends of its hatch lines in pairs.
    bool outlined = false;
    std::vector<GDGVector> ends;
};

// The lines kept for the plane object's area under this key; none when
// they were not kept, the key differs or the model changed since.
const D2con_kept_hatch* d2con_kept_hatch(Zor_object* plane, const D2con_hatch_key& key);
// Keeps the lines of an area, made after d2con_kept_hatch found none for
// the same key (what the model held then).
void d2con_keep_hatch(Zor_object* plane, const D2con_hatch_key& key, D2con_kept_hatch hatch);

// Off: nothing is kept or found (for comparisons); either way what was
// kept is forgotten.
void d2con_use_hatch_cache(bool on);
bool d2con_hatch_cache_on();
// How many areas are kept, and how many were drawn from kept lines since
// the cache was last switched, for the tests.
std::size_t d2con_kept_hatch_count();
std::size_t d2con_kept_hatch_uses();
