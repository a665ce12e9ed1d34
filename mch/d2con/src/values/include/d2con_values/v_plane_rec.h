#pragma once

// The value record of a plane object: the tree of its areas (see
// s_plane_parts.h) with its box and its fill: colour, style, and the
// distance and angle of the hatch lines as stored (the distance scaled by
// the world's x scale, the angle in radians with the world's angle).
//
// File form (version 1): the drawable part; in the full form the geometry
// part, the box, the colour word (32 bits), the fill style's hidden byte and
// hatch kind (32 bits; a kind outside 0 to 2 is not taken), the distance,
// the angle, the count of top-level areas and each area: its box, its
// orientation (16 bits), its element count and elements (as the contour's),
// its inner area count and inner areas. Counts are checked against the bytes
// left before anything is made; areas nest at most `max_depth` deep.
//
// Script form: {world, {min}, {max}, dist, alfa, {min, max, orientation,
// {{sorted, object, source}...}, inner area...}...}, with the distance and
// the angle in the user's terms (unscaled, in degrees, relative to the
// world), so that a written form reads back to the same record.

#include "d2con_values/s_drawable.h"
#include "d2con_values/s_plane_parts.h"
#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

class Kex_object_type;

class D2con_plane_rec : public D2con_value, public g2d_drawable, public g2d_geometry, public plane_rec {
public:
    BASIC_VALUE_CLASS(D2con_plane_rec);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    static constexpr int max_depth = 1000;

    // The plane data of the source in new areas and elements (the areas held
    // are kept), the source's world; fill colour, fill style and style stay.
    void assign_geometry(const D2con_plane_rec& source);
    // Takes the world of the first element's object, drops areas whose chain
    // does not close (message 85), refuses a plane without areas (message
    // 46), then nests the areas, orients them and recomputes the boxes. Areas
    // that cross each other (unless the setting permits them) are refused
    // with message 45, or only warned of with message 80 when refusing is
    // not asked for (a plane that exists already and is evaluated again).
    bool install_areas(bool refuse_selfintersection = true);
};

// The script type of one area (a value that owns its area frees it).
Kex_object_type* d2con_plane_part_type();
