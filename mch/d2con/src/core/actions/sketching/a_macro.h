#pragma once

// What the macros share that build a whole construction graph as the
// numbered effects of one action: the z object, the programmed steps with
// the properties of outline lines and arcs, the outline contour filled
// element by element, and the line style of centre lines.

#include "dbm/dbm_defs.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

class D23bs_styletype_rec;

// A new length object of value 0 as effect 0: the z level of the pieces.
Zor_object* d2con_macro_z_object(Zor_action* macro);

// The programmed step of a node as effect `nr` with its (node, value)
// pairs; none when it cannot be evaluated.
Zor_object* d2con_macro_step(Zor_action* macro, zor_node_rec* node, int16_t nr,
                             std::initializer_list<std::pair<zor_node_rec*, void*>> pairs);

// A bounded line (`line_pointpoint`) from a to b as effect `nr` with the
// properties z, style and end (`is_limited` when none is given).
Zor_object* d2con_macro_line(Zor_action* macro, int16_t nr, Zor_object* a, Zor_object* b, Zor_object* z,
                             Zor_value* style, zor_node_rec* end = nullptr);

// A new line style record of a style number and 0.25 thickness (the
// caller owns it).
D23bs_styletype_rec* d2con_macro_thin_style(int32_t style);

// The outline: a programmed `contour_ofelements` as effect `nr` whose
// elements are appended one by one and which is closed at the end.
class D2con_macro_outline {
public:
    D2con_macro_outline(Zor_action* macro, int16_t nr, Zor_object* z);
    // A line or circle element (ignored when none).
    void append(Zor_object* element);
    // Closes the contour action; its result, none when it does not close.
    Zor_object* close();

private:
    Zor_action* contour_ = nullptr;
};

// A step that cannot be evaluated (message 1) and an outline that does not
// close (message 84): the macro fails; what was made before stays.
void d2con_macro_step_failed(zor_boolean& ok);
void d2con_macro_outline_failed(zor_boolean& ok);

// The rectangle of steps 0 to 9 that the angled rectangle and the pocket
// share: z (0), the quarter turn of the node given (1), corner B at l1
// from p1 in direction a (2), side p1-B (3), the direction across it (4),
// corners C (5) and D (6) at l2 across, sides B-C (7), C-D (8) and D-p1
// (9); with `against` sides 8 and 9 run D-C and p1-D instead. False, and
// the macro failed, when a side cannot be made.
struct D2con_macro_rectangle_sides {
    Zor_object* z = nullptr;
    Zor_object* side[4] = {};
};
bool d2con_macro_angled_rectangle(Zor_action* macro, Zor_object* p1, Zor_object* a, Zor_object* l1, Zor_object* l2,
                                  zor_node_rec* quarter_node, Zor_value* style, bool against,
                                  D2con_macro_rectangle_sides& made, zor_boolean& ok);
