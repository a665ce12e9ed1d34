#pragma once

// The elements that meet in an intersection: lines and circles (or arcs).
// Their crossings, whether two of them are the same, the message for a pair
// that does not meet, and whether a point lies on an element.

#include "actions/a_circle.h"
#include "actions/a_element.h"

#include <array>
#include <initializer_list>

struct D2con_meeting_element {
    Zor_object* object = nullptr;
    const D2con_line_rec* line = nullptr;
    const D2con_cir_rec* circle = nullptr;
};

// The element of an alternative's chosen branch, checked as a drawable; no
// object, and the action failed, when no branch holds one or it is neither
// a line nor a circle (message 40).
D2con_meeting_element d2con_meeting_element_of(Zor_action* action, std::initializer_list<zor_node_rec*> branches,
                                               zor_boolean& ok);

using D2con_crossings = std::array<GDGVector, 4>;

// The points where the carriers of the two elements meet (lines endless,
// circles full), in the library's order except that two circles meeting
// twice give their points the other way round; -1 when the library finds
// no intersection (parallel lines, lines on each other).
int32_t d2con_meeting_points(const D2con_meeting_element& a, const D2con_meeting_element& b,
                             D2con_crossings& points);

// False, after the message, when the two are the same element: one object
// twice (5 for lines, 31 for circles) or two circles of one centre and
// radius (32 when both are arcs with the same ends, 31 otherwise).
bool d2con_meeting_elements_differ(const D2con_meeting_element& a, const D2con_meeting_element& b,
                                   zor_boolean& ok);

// The message of a pair that does not meet: 2 for two lines, 3 for a line
// and a circle, 4 for two circles; the action fails.
void d2con_report_no_meeting(const D2con_meeting_element& a, const D2con_meeting_element& b, zor_boolean& ok);

// Whether the point lies on the element: every point of an endless line's
// carrier, the points of a segment or of the circle or arc otherwise.
bool d2con_meeting_element_holds(const D2con_meeting_element& e, const GDGVector& p);

// The world the intersection point takes (that of the element).
const g2d_drawable& d2con_meeting_world(const D2con_meeting_element& e);
