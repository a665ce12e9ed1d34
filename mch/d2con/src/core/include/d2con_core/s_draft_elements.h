#pragma once

// Drafts of positions on elements: lengths, proportions and angles that
// place a point on a line, circle, ellipse, spline or contour at the foot of
// the cursor. The element length also measures the reference point's place
// for the command that puts a point at a length from it.
//
// Measuring data of an action: where a length was measured on a curve
// whose geometry the command cannot measure the same way again (a spline
// measured on its approximation, an ellipse by its arc), the drafted place
// is kept as the action's stored length with its use-stored flag, in the
// action and in every action along the chain of actions it repeats.

#include "runtime/zor_types.h"

#include "gdglib/gdg_vector.h"

#include <cstdint>

class D23bs_len_rec;
class Zor_action;
class Zor_object;

struct D2con_action_measure {
    double stored_length = 0.0;
    int32_t use_stored = 0;
    // The action this one repeats (none).
    Zor_action* repeats = nullptr;
};

// The measuring data of the action (made empty on the first ask); the
// entry is only looked up by the action's address, never followed.
D2con_action_measure& d2con_action_measure(Zor_action* action);
// Whether the action has measuring data.
bool d2con_has_action_measure(Zor_action* action);
// The action's data goes (when the action goes).
void d2con_forget_action_measure(Zor_action* action);
// The stored length and the use-stored flag in the action and along its
// chain (a chain that runs round stops where it began).
void d2con_store_measure_chain(Zor_action* action, double length);

// The element length: the position along the element of the foot of the
// reference point into `position`; with a cursor point also the drafted
// length (the cursor's position less the reference's) into `length` when
// one is given; along an ellipse both are lengths of its curve. `ok` false
// when the element or the point does not evaluate or the element cannot be
// measured (a contour whose curve cannot be built), and then nothing is
// written.
void d2con_draft_element_length(Zor_action* action, D23bs_len_rec* length, Zor_object* element,
                                Zor_object* reference, const GDGVector* cursor, double* position, zor_boolean* ok);

// The point `length` further along the element than the foot of the
// reference point, both measured as the element length measures them (an
// ellipse along its curve, a spline or contour along its curve); false,
// and nothing written, when the element length fails or the element has no
// length to go along.
bool d2con_point_at_element_length(Zor_object* element, Zor_object* reference, double length, GDGVector* out);

// The members of the draft table for the parameters placing points on
// elements and lines; each answers whether it stored its value.
bool d2con_draft_point_of_line(Zor_action* action, const GDGVector& point);
bool d2con_draft_length_on_line_par(Zor_action* action, const GDGVector& point);
bool d2con_draft_point_between(Zor_action* action, const GDGVector& point);
bool d2con_draft_point_of_circle_par(Zor_action* action, const GDGVector& point);
bool d2con_draft_length_on_element_par(Zor_action* action, const GDGVector& point);
// The angle of the cursor's place on the ellipse from its main axis, and the
// proportion of the cursor's foot on it.
bool d2con_draft_point_on_ellipse(Zor_action* action, const GDGVector& point);
bool d2con_draft_point_of_ellipse(Zor_action* action, const GDGVector& point);
// The angle, proportion or length on the element of point_pointonelement.
bool d2con_draft_on_element_par(Zor_action* action, const struct zor_node_rec* node, const GDGVector& point);
