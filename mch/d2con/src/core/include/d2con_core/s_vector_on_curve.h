#pragma once

// Vectors that move a shape from one position on a curve to another: the
// vector of any copy number, the data of the copy being computed, and the
// answer to a group copy that asks for the vector of its current copy.

#include "d2con_core/s_copy_context.h"
#include "d2con_values/v_copy_rec.h"
#include "gdglib/gdg_vector.h"

#include <cstdint>

class D2con_line_rec;
class Zor_action;
class Zor_object;


// What the vector along a line is made of: the line, the curve lengths of
// the two positions from its start, the reference point that replaces the
// first position's point, the fixed turn (radians), the offsets along the
// tangent and the left normal, and the scale.
struct D2con_along_line {
    const D2con_line_rec* line = nullptr;
    double s1 = 0.0;
    double s2 = 0.0;
    bool has_refpoint = false;
    GDGVector refpoint;
    double wz = 0.0;
    double dx = 0.0;
    double dy = 0.0;
    double scale = 1.0;
    // The turn and each offset count once for every step (times the copy
    // number) unless they follow the data of the copy being computed, which
    // gives each copy its own value.
    bool wz_follows_copy = false;
    bool dx_follows_copy = false;
    bool dy_follows_copy = false;
};
// The vector of copy n into r: moved from the first position n steps
// towards the second, turned by n times wz about its end, scaled about the
// model origin by (n - 1)(|scale| - 1) + |scale| kept within [0.001, 1000],
// offset by n times (dx, dy) (once for what follows the copy data); the
// current copy data set. False (r cleared)
// for a position before the line's start or a line without length.
bool d2con_vector_along_line(const D2con_along_line& in, int32_t n, D2con_copy_rec& r);

// The two places on a curve between which copy n moves: the first position
// and the n-th step, their points and unit tangents, the curve length
// between them and the curve's world; `turn`: the copy turns with the
// tangent.
struct D2con_along_curve {
    GDGVector h1;
    GDGVector t1;
    GDGVector h2;
    GDGVector t2;
    double length = 0.0;
    Zor_object* world = nullptr;
    bool turn = false;
};
// The vector of copy n into r (cleared by the caller) from those places,
// with the reference point, the fixed turn, the offsets along the second
// tangent and its left normal and the scale of `in` (its line and
// positions are not read); the current copy data set.
void d2con_vector_between_places(const D2con_along_line& in, const D2con_along_curve& places, int32_t n,
                                 D2con_copy_rec& r);


// The vector of copy number n of a "vector_on_curve_2D" action, in a new
// record the caller owns; none, with a text on the output, for a wrong
// call (no action, n below 1, an action in its first execution or of
// another node). A failed computation still answers its record.
D2con_copy_rec* d2con_vector_create_nth_vector(Zor_action* action, int32_t n);
// The group copy's request: the vector of the context's copy into the
// context's record. A vector that cannot be computed clears the context's
// success flag, so that no copy is placed on its source. Answers 1.
int d2con_vector_on_curve_copy(Zor_action* action, D2con_copy_context* context);
