#pragma once

// The pieces of a shape macro whose result is its own contour: absolute
// points, lines and arcs made as numbered effects of the action and
// rewritten on every execution, in the frame of a reference point turned
// by an angle. A piece that exists keeps the z level and style the user
// gave it; the outline pieces become the elements of the result contour.

#include "d2con_values/v_point_rec.h"

#include "d23bs_values/v_styletype_rec.h"
#include "dbm/dbm_defs.h"
#include "gdglib/gdg_records.h"

#include <cstdint>
#include <vector>

class D2con_shape_pieces {
public:
    // The reference point, the turn of the shape's frame (the angle with
    // the world's rotation added) and the outline style.
    D2con_shape_pieces(Zor_action* action, const D2con_point_rec& p, double angle, const Zor_value* spec);

    // The point (x, y) of the shape's frame in the model.
    GDGVector at(double x, double y) const;

    void point(int16_t nr, const GDGVector& at, bool hide);
    // A bounded outline line, or with `style` a line of that style which is
    // not part of the outline (its end kind given).
    void line(int16_t nr, const GDGVector& a, const GDGVector& b);
    void centre_line(int16_t nr, const GDGVector& a, const GDGVector& b, const D23bs_styletype_rec& style);
    // An outline arc; its arc flag is taken from its geometry.
    void arc(int16_t nr, const GDGArc& arc);
    // Effects of an earlier execution that the shape no longer has.
    void drop(int16_t nr);

    // The outline as the action's result contour; false when the contour
    // cannot be made (message 84).
    bool make_contour(zor_boolean& ok);

    const D2con_point_rec& reference() const { return *p_; }

private:
    Zor_action* action_;
    const D2con_point_rec* p_;
    double c_, s_;
    D23bs_styletype_rec spec_;
    Zor_object* z_ = nullptr;
    std::vector<Zor_object*> outline_;
};
