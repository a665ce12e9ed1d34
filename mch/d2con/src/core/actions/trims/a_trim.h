#pragma once

// What the trims and cuts share: the points an action keeps at the places
// where it cut an element.

#include "d2con_core/o_circle.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_values/s_drawable.h"

#include "gdglib/gdg_records.h"

#include <initializer_list>
#include <vector>

// The action's point of that number, keyed by `key` when one is given,
// found again or made, set to p in the world of `placed_in`, with the
// drawable flag 16 (not drawn) set to `hidden`.
Zor_object* d2con_store_cut_point(Zor_action* action, int16_t number, Zor_object* key, const g2d_drawable& placed_in,
                                  const GDGVector& p, bool hidden);

// An element parameter chosen again while its action is edited (not in
// its first execution): the newly chosen element is hidden, since the
// action's copy stands for it, and `replaced` comes back. Nothing when the
// parameter is unset or holds `replaced` still.
// True when it exchanged the two.
bool d2con_give_back_replaced(Zor_par* par, Zor_action* action, Zor_object* replaced);

// An edited flute or trim whose element was chosen anew remembers the
// element it cut before: when the edit's undo gives it that element back,
// the next execution hides it again and brings back the one chosen
// meanwhile. `element` is the command's element as it executes. The flute
// forgets at the end of its edit; a trim, which has no such hook, when its
// result goes or its element is chosen otherwise.
void d2con_settle_undone_choice(Zor_action* action, Zor_object* element);
void d2con_forget_choice(const Zor_action* action);

// Before the trim that made `result` is deleted: the element that trim
// replaced is undeleted and drawn again. Nothing for another creator.
void d2con_bring_back_trimmed_element(Zor_object* result);

// The element of an alternative's chosen branch: a line, a circle or an
// ellipse, or a contour (none of the three records; `outline` is its
// record). No object, and the action failed, when no branch holds one.
struct D2con_trim_element {
    Zor_object* object = nullptr;
    const D2con_line_rec* line = nullptr;
    const D2con_cir_rec* circle = nullptr;
    const D2con_ellips_rec* ellipse = nullptr;
    bool contour = false;
    const D2con_contour_rec* outline = nullptr;
};
D2con_trim_element d2con_trim_element_of(Zor_action* action, std::initializer_list<zor_node_rec*> branches,
                                         zor_boolean& ok);
// The same for an object of one of the four kinds.
D2con_trim_element d2con_trim_element_of_object(Zor_object* object);

// The record whose world the element's results take.
const g2d_drawable& d2con_trim_world(const D2con_trim_element& e);

// Message 120 (a notice only) when the world scale of el1 and of another
// element differ by more than 0.00001.
void d2con_trim_check_scales(const D2con_trim_element& el1, std::initializer_list<const D2con_trim_element*> others);

// How far along the element the point lies from its start: for a line the
// parameter along its vector (0 at the start, 1 at the end), for an arc
// the angle swept from its start in its direction, in [0, 2 pi).
double d2con_trim_position(const D2con_trim_element& e, const GDGVector& p);

// The points where el1 (a line taken endless, an arc as its full curve)
// meets el2 as it is (a contour piece by piece), ordered along el1; false
// when they do not meet.
bool d2con_trim_intersections(const D2con_trim_element& el1, const D2con_trim_element& el2,
                              std::vector<GDGVector>& points);
// The message of two elements that do not meet (2, 3 or 4, 7 or 8 with a
// contour); the action fails.
void d2con_trim_report_no_intersection(const D2con_trim_element& a, const D2con_trim_element& b, zor_boolean& ok);

// A piece of the element, from q to r (in the element's direction).
struct D2con_trim_piece {
    GDGVector q;
    GDGVector r;
};
// The piece as the action's curve of that number, made or found again: a
// new one takes the element's "z", "spec" and "end" or "axes". False when
// it was not made.
bool d2con_trim_make_piece(Zor_action* action, const D2con_trim_element& e, const D2con_trim_piece& piece,
                           int16_t number, zor_boolean& ok);
// On the action's first execution the element trimmed leaves the drawing
// and is marked deleted.
void d2con_trim_hide_element(Zor_action* action, Zor_object* element);

