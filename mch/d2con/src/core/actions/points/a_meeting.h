#pragma once

// The elements that meet in an intersection: lines, circles (or arcs),
// ellipses (or elliptic arcs), splines and contours. Their crossings in an
// order a selector can rely on, whether two of them are the same, the
// message for a pair that does not meet, whether a point lies on an
// element, and the signed selectors of a pair with a contour.
//
// A contour meets the other element piece by piece; the points then run
// along the other element from its start (a spline keeps the contour's
// order), and a selector counts from that element's start when positive,
// from its end when negative, so that it names the same crossing when the
// contour gains or loses crossings elsewhere.

#include "actions/circles/a_circle.h"
#include "actions/common/a_element.h"

#include "d2con_core/o_contour.h"
#include "d2con_core/o_spline.h"

#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_object.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <span>
#include <vector>

enum class D2con_meeting_kind { line, circle, ellipse, spline, contour };

struct D2con_meeting_element {
    Zor_object* object = nullptr;
    D2con_meeting_kind kind = D2con_meeting_kind::line;
    const D2con_line_rec* line = nullptr;
    const D2con_cir_rec* circle = nullptr;
    const D2con_ellips_rec* ellipse = nullptr;
    const D2con_spline_rec* spline = nullptr;
    const D2con_contour_rec* contour = nullptr;
};

// The element as an object of one of the five kinds; no object for another
// kind.
D2con_meeting_element d2con_meeting_element(Zor_object* object);

// The element of an alternative's chosen branch, checked as a drawable; no
// object, and the action failed, when no branch holds one or it is of none
// of the five kinds (message 40).
D2con_meeting_element d2con_meeting_element_of(Zor_action* action, std::initializer_list<zor_node_rec*> branches,
                                               zor_boolean& ok);

// The points where elements meet. Two elements other than splines and
// contours meet in at most four points: those lie in the list itself, and
// only more of them take room from the heap.
class D2con_crossings {
public:
    D2con_crossings() = default;
    D2con_crossings(const D2con_crossings&) = delete;
    D2con_crossings& operator=(const D2con_crossings&) = delete;

    void clear()
    {
        count_ = 0;
        more_.clear();
    }
    void push_back(const GDGVector& p);
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    GDGVector* begin() { return data(); }
    GDGVector* end() { return data() + count_; }
    const GDGVector* begin() const { return data(); }
    const GDGVector* end() const { return data() + count_; }
    GDGVector& operator[](std::size_t i) { return data()[i]; }
    const GDGVector& operator[](std::size_t i) const { return data()[i]; }
    const GDGVector& back() const { return data()[count_ - 1]; }

private:
    static constexpr std::size_t inline_count = 4;
    // The points live in `inline_` until there are more than fit there;
    // then all of them live in `more_`.
    GDGVector* data() { return more_.empty() ? inline_.data() : more_.data(); }
    const GDGVector* data() const { return more_.empty() ? inline_.data() : more_.data(); }

    std::array<GDGVector, inline_count> inline_{};
    std::vector<GDGVector> more_;
    std::size_t count_ = 0;
};

// The points where the two elements meet, each once: without a contour the
// carriers meet (lines endless, circles and ellipses full) in the library's
// order, except that two circles meeting twice give their points the other
// way round; two contours in the library's order along the first; one
// contour against the other element's carrier, ordered along that element.
// -1 when the library finds no intersection (parallel lines, lines on each
// other, an element without geometry, a contour that meets nothing).
int32_t d2con_meeting_points(const D2con_meeting_element& a, const D2con_meeting_element& b,
                             D2con_crossings& points);

// Room for the crossings of two lines: the library writes at most as many
// points as there is room for, and a count that fills the room may mean
// more (which the general d2con_meeting_points then collects).
inline constexpr std::size_t d2con_lines_room = 5;

// A room for two lines' crossings left unset: the library writes each point
// it counts and only those are read, so the common road need not clear it.
class D2con_lines_room_unset {
public:
    std::array<GDGVector, d2con_lines_room>& points()
    {
        return *std::launder(reinterpret_cast<std::array<GDGVector, d2con_lines_room>*>(bytes_));
    }

private:
    alignas(std::array<GDGVector, d2con_lines_room>) std::byte bytes_[sizeof(std::array<GDGVector, d2con_lines_room>)];
};

// Where two carriers meet, written to the room: their count (a count
// that fills the room may mean more), or -1 when they do not meet.
inline int32_t d2con_carriers_meet_in_room(const GDGObject& a, const GDGObject& b,
                                           std::array<GDGVector, d2con_lines_room>& room)
{
    int count = 0;
    if (!GDGObject::intersect_points(a, b, true, count, std::span<GDGVector>(room), true))
        return -1;
    return count;
}

// The points where the carriers of two lines meet, in the library's order,
// written to `room`: their count (as d2con_meeting_points gives it for two
// lines while it is below the room's size), or -1 when they do not meet.
int32_t d2con_lines_meet(const D2con_line_rec& a, const D2con_line_rec& b,
                         std::array<GDGVector, d2con_lines_room>& room);
// The same inline, for the crossing's common road, which would otherwise
// save its registers twice (in a loop of other work a call is cheaper).
[[gnu::always_inline]] inline int32_t d2con_lines_meet_inline(const D2con_line_rec& a, const D2con_line_rec& b,
                                                              std::array<GDGVector, d2con_lines_room>& room)
{
    // Read only: the library borrows its own records the same way.
    const GDGObject la = gdg_object_of_line(const_cast<D2con_line_rec*>(&a));
    const GDGObject lb = gdg_object_of_line(const_cast<D2con_line_rec*>(&b));
    if (la.geometry == nullptr || lb.geometry == nullptr)
        return -1;
    return d2con_carriers_meet_in_room(la, lb, room);
}

// The points of the object (its carrier when `carrier` is set) on the
// pieces of the curve, each once, in the curve's order; false when the
// curve has no pieces.
// Made for D2con_crossings and std::vector<GDGVector>.
template <class Points>
bool d2con_curve_crossings(const GDGCurve& curve, const GDGObject& object, bool carrier, Points& points);

// Sorts the points along the element from its start: along a line's
// direction, along a circle or ellipse from the start of its arc in its
// direction (on a full one the point on its seam first); a spline or
// contour keeps the order.
// Made for D2con_crossings and std::vector<GDGVector>.
template <class Points>
void d2con_sort_along_element(const D2con_meeting_element& e, Points& points);

// The 0-based index of the crossing a selector names among n > 0 points:
// 0 counts as 1, a magnitude beyond n as n. With a contour partner
// (`counted_from_ends`) a negative selector counts from the last point;
// otherwise its magnitude counts.
// Inline: every crossing asks it.
inline int32_t d2con_selected_crossing(int32_t selector, int32_t n, bool counted_from_ends)
{
    int64_t k = selector == 0 ? 1 : selector;
    if (std::llabs(k) > n)
        k = k < 0 ? -static_cast<int64_t>(n) : n;
    if (k > 0)
        return static_cast<int32_t>(k - 1);
    return static_cast<int32_t>(counted_from_ends ? n + k : -k - 1);
}

// The signed selector that names crossing number `index` (from 1) of n on
// the element that meets a contour, by the end of that element the pick
// lies nearer to: on a line a pick nearer its start (or as near) counts
// from the end, one nearer its end from the start; on an arc of a circle or
// an ellipse a pick nearer its end (or as near) counts from the end; a full
// curve or a spline keeps the index.
int32_t d2con_contour_selector_from_pick(const D2con_meeting_element& e, int32_t n, int32_t index,
                                         const GDGVector& pick);

// False, after the message, when the two are the same element: one object
// twice (5 for lines, 31 for circles, 33 for ellipses, 34 for contours,
// none for splines), two circles of one centre and radius (32 when both
// are arcs with the same ends, 31 otherwise) or two ellipses of one centre,
// frame and radii (with the same ends when both are arcs; 33).
bool d2con_meeting_elements_differ(const D2con_meeting_element& a, const D2con_meeting_element& b,
                                   zor_boolean& ok);

// The message of a pair that does not meet: 2 for two lines, 3 for a line
// and a circle, 4 for two circles, 7 for a line and a contour, 8 for the
// other pairs of lines, circles, ellipses and contours; none for a pair
// with a spline. The action fails.
void d2con_report_no_meeting(const D2con_meeting_element& a, const D2con_meeting_element& b, zor_boolean& ok);

// Whether the point lies on the element: every point of an endless line's
// carrier, the points of a segment, an arc, a spline or a contour otherwise.
bool d2con_meeting_element_holds(const D2con_meeting_element& e, const GDGVector& p);

// The world the intersection point takes (that of the element).
const g2d_drawable& d2con_meeting_world(const D2con_meeting_element& e);

// The pick's nearest point on the element (the pick itself where there is
// none, as at a circle's centre).
GDGVector d2con_onto_meeting_element(const D2con_meeting_element& e, const GDGVector& pick);
