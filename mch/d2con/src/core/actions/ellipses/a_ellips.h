#pragma once

// What the ellipse constructions share: the centre point with the scale
// and rotation of its world, and the result's ellipse set on a copy.

#include "actions/common/a_action.h"

#include "d2con_core/o_ellips.h"

#include <functional>

struct D2con_ellips_centre {
    const D2con_point_rec* point = nullptr;
    const world_2d_rec* world = nullptr;

    // A length object's value in the x scale of the world.
    double scaled(Zor_object* length) const;
    double rotation() const { return world != nullptr ? world->a : 0.0; }
};

// A point parameter read only while the action is still sound, so that a
// failed action reports once.
inline const D2con_point_rec* d2con_ellips_point_par(Zor_action* action, zor_node_rec* node, zor_boolean& ok)
{
    return ok ? d2con_point_par(action, node, ok) : nullptr;
}

// The centre point, checked as a drawable; with `equal_scales` the axes of
// its world must be scaled alike (message 29).
D2con_ellips_centre d2con_ellips_centre_par(Zor_action* action, zor_node_rec* node, bool equal_scales,
                                            zor_boolean& ok);

// The setter runs on a copy of the result's ellipse: one that the geometry
// refuses (its status reported) keeps the result's old ellipse. Otherwise
// the result takes it, its arc flag and the world of `placed_in`. False
// when nothing was set.
bool d2con_make_ellipse(Zor_action* action, const g2d_drawable* placed_in, zor_boolean& ok,
                        const std::function<void(GDGElliptic&, int16_t&)>& set);
