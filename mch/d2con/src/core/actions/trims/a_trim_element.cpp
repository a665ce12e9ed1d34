// An element (line, circular or elliptic arc) trimmed at one of its
// intersections with another element (`trim_elemonelem`): the trimmed copy
// replaces the element, which is hidden on the first execution and comes
// back when the trim is deleted. The cut point is kept as result point 1.

#include "actions/common/a_action.h"
#include "actions/circles/a_circle.h"
#include "actions/common/a_element.h"
#include "actions/points/a_meeting.h"
#include "actions/trims/a_trim.h"

#include "d2con_core/s_absolute.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_curve_length.h"
#include "d2con_values/s_world_2d_rec.h"

#include "basic_core/s_display.h"
#include "basic_records/v_int.h"
#include "d23bs_values/v_styletype_rec.h"
#include "dbm/zor_object.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_tolerance.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
#include "d2con_core/d2con_classes_actions_multi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

namespace {

// Carries out the trim of one element at a selected crossing with another, and supplies the steps
// that the cut between two crossings uses as well. Control runs from the parameters to a
// D2con_trim_element, then to crossings sorted along the first element, to a piece given by two
// end points, and last to a result curve found or made under a fixed number. The element itself is
// hidden only after its piece exists. Deleting the trim goes the other way: the creator's
// parameters lead back to the hidden element, which is undeleted and drawn.
constexpr int16_t cut_point_nr = 1;
constexpr int16_t line_result_nr = 2;
constexpr int16_t circle_result_nr = 3;
constexpr int16_t ellipse_result_nr = 4;
// The action flag that keeps the trimmed element visible.
constexpr uint32_t keep_element_flag = 0x10000;


}  // namespace

// Only ever clears ok and never sets it, so a command can fetch several elements in a row and test
// ok once afterwards. With no object the result has null records and contour false.
D2con_trim_element d2con_trim_element_of(Zor_action* action, std::initializer_list<zor_node_rec*> branches, zor_boolean& ok)
{
    Zor_object* object = d2con_branch_object(action, branches);
    if (object == nullptr)
        ok = false;
    return d2con_trim_element_of_object(object);
}

D2con_trim_element d2con_trim_element_of_object(Zor_object* object)
{
    D2con_trim_element e;
    e.object = object;
    if (object == nullptr)
        return e;
    e.line = zor_record_of<D2con_line>(object);
    e.circle = zor_record_of<D2con_circle>(object);
    e.ellipse = zor_record_of<D2con_ellips>(object);
    // A contour is recognised by exclusion: whatever object is none of the three curve kinds
    // counts as one. Its record is looked up separately in the next step.
    e.contour = e.line == nullptr && e.circle == nullptr && e.ellipse == nullptr;
    e.outline = zor_record_of<D2con_contour>(object);
    return e;
}

namespace {

// The element's geometry as the library's object, over copies kept alive
// by the caller.
struct Geometry {
    GDGLine line;
    GDGArc arc;
    GDGElliptic ellipse;
    // Built from the address of one of the members above, so a filled Geometry has to stay where
    // it is for as long as this object is used.
    GDGObject object;
};

// The last branch takes the ellipse for granted, so a contour must not come here. Both trim
// commands refuse a contour as el1, and d2con_trim_intersections handles a contour el2 on its own
// path.
void geometry_of(const D2con_trim_element& e, Geometry& g)
{
    if (e.line != nullptr) {
        g.line = *e.line;
        g.object = gdg_object_of_line(&g.line);
    } else if (e.circle != nullptr) {
        g.arc = *e.circle;
        g.object = gdg_object_of_arc(&g.arc);
    } else {
        g.ellipse = *e.ellipse;
        g.object = gdg_object_of_elliptic(&g.ellipse);
    }
}

double wrapped_turn(double a)
{
    // fmod keeps the sign of its argument, so a negative turn needs one full turn added: -pi/2
    // becomes 3 pi/2, while 5 pi/2 becomes pi/2.
    double r = std::fmod(a, GDG_2PI);
    return r < 0.0 ? r + GDG_2PI : r;
}

}  // namespace

// How far along el1 the point lies, from its start in its direction: along
// the line's vector, or as the angle swept from the arc's start.
double d2con_trim_position(const D2con_trim_element& e, const GDGVector& p)
{
    // The point is projected on the line's vector and divided by the squared length. With start
    // (0,0), vector (4,0) and point (1,3) this gives 4 / 16 = 0.25. Points before the start give
    // negative values, points past the end values above 1. The vector must not have zero length.
    if (e.line != nullptr)
        return GDGVectorDot(GDGVectorSub(p, e.line->start), e.line->s_vec) /
               GDGVectorDot(e.line->s_vec, e.line->s_vec);
    const bool circle = e.circle != nullptr;
    const GDGVector c = circle ? e.circle->center : e.ellipse->center;
    const GDGVector* frame = circle ? e.circle->frame : e.ellipse->frame;
    const GDGVector d = GDGVectorSub(p, c);
    // For an ellipse both coordinates are divided by their radii first, which gives the ellipse's
    // parameter and not the angle seen from the centre. With radii 4 and 2, the point at (2.83,
    // 1.41) in the frame has parameter 45 degrees, though it is seen at about 26.6 degrees.
    const double a = circle ? std::atan2(GDGVectorDot(d, frame[1]), GDGVectorDot(d, frame[0]))
                            : std::atan2(GDGVectorDot(d, frame[1]) / e.ellipse->min_radius,
                                         GDGVectorDot(d, frame[0]) / e.ellipse->maj_radius);
    const double start = circle ? e.circle->start_angle : e.ellipse->start_angle;
    const bool forward = circle ? e.circle->signum : e.ellipse->signum;
    // The sweep follows the arc's own direction: from start pi/2 to a = 0 it is 3 pi/2 forward and
    // pi/2 backward. A point a hair before the start comes out near 2 pi, not near 0, which is why
    // the cut command folds such values back to 0.
    return wrapped_turn(forward ? a - start : start - a);
}

// The points where el1 (taken endless, or as its full curve) meets el2 as
// it is, ordered along el1; false when they do not meet.
bool d2con_trim_intersections(const D2con_trim_element& el1, const D2con_trim_element& el2, std::vector<GDGVector>& points)
{
    Geometry g1;
    geometry_of(el1, g1);
    points.clear();
    if (el2.contour) {
        // The contour piece by piece; el1 is lengthened to reach it.
        D2con_owned_curve outline;
        if (el2.outline != nullptr)
            outline.curve = el2.outline->make_GDGCurve();
        // A failed call and an empty list both count as not meeting, so a caller that gets true
        // can rely on at least one point.
        if (!d2con_curve_crossings(outline.curve, g1.object, true, points) || points.empty())
            return false;
    } else {
        Geometry g2;
        geometry_of(el2, g2);
        std::array<GDGVector, 16> found;
        int count = 0;
        if (!GDGObject::intersect_bounded(g1.object, g2.object, true, false, count, std::span<GDGVector>(found), true) ||
            count <= 0)
            return false;
        // The buffer has room for 16 points. The count is capped to that size so that the copy
        // cannot run past the array.
        points.assign(found.begin(), found.begin() + std::min<int>(count, static_cast<int>(found.size())));
    }
    // The selectors of the trim commands are positions in this sorted list. Another order would
    // make a stored selector pick a different crossing when the action executes again.
    d2con_sort_along_element(d2con_meeting_element(el1.object), points);
    return true;
}

void d2con_trim_report_no_intersection(const D2con_trim_element& a, const D2con_trim_element& b, zor_boolean& ok)
{
    d2con_report_no_meeting(d2con_meeting_element(a.object), d2con_meeting_element(b.object), ok);
}

namespace {

// Gives 0 when the parameter has no integer value. The trim then takes the first crossing for a
// line, refuses the selector for an arc, and for the choice of side keeps the part towards the
// end.
int selector_value(Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    const auto* v = dynamic_cast<const Basic_int*>(action->select_value_par(node, found));
    return v != nullptr ? static_cast<int>(v->data) : 0;
}

// Writes into the action's own parameter value, so the change is there for its next execution.
// Without an integer value nothing happens.
void set_selector(Zor_action* action, zor_node_rec* node, int value)
{
    zor_boolean found = false;
    auto* v = dynamic_cast<Basic_int*>(action->select_value_par(node, found));
    if (v != nullptr)
        v->data = value;
}


// Returns the part between the element's start or end and the cut point s. For a reversed arc the
// two points change places: the part at the start is s to start, and the part at the end is end to
// s. plan_cut orders its pieces by the same convention, so both must change together.
D2con_trim_piece kept_piece(const D2con_trim_element& e, const GDGVector& s, bool from_start)
{
    if (e.line != nullptr) {
        const GDGVector start = e.line->start, end = e.line->start + e.line->s_vec;
        return from_start ? D2con_trim_piece{start, s} : D2con_trim_piece{s, end};
    }
    const bool reversed = e.circle != nullptr ? e.circle->is_reversed() : e.ellipse->is_reversed();
    const GDGVector start = e.circle != nullptr ? e.circle->start_point() : e.ellipse->start_point();
    const GDGVector end = e.circle != nullptr ? e.circle->end_point() : e.ellipse->end_point();
    if (from_start)
        return reversed ? D2con_trim_piece{s, start} : D2con_trim_piece{start, s};
    return reversed ? D2con_trim_piece{end, s} : D2con_trim_piece{s, end};
}

// The action's curve of that number made or found again; a new one takes
// el1's "z", "spec" and `extra` ("axes"), a found one keeps its own.
template <class Object>
Object* result_curve(Zor_action* action, Zor_object* el1, zor_node_rec* type, int16_t number, zor_node_rec* z_node,
                     zor_node_rec* spec_node, zor_node_rec* extra_node)
{
    // Has to be asked before create_effect, because afterwards a curve of this number exists in
    // either case and a new one could no longer be told from a found one.
    const bool store = action->find_effect_v(false, number, 0, nullptr) == nullptr;
    auto* made = dynamic_cast<Object*>(action->create_effect(action->get_basket(), type, number, 0, nullptr));
    if (made == nullptr || !store)
        return made;
    // The results of the three reads are ignored: a property that el1 does not supply leaves the
    // initial value here, null for z and extra, and that is what gets stored.
    D23bs_styletype_rec style;
    Zor_object* z = nullptr;
    zor_node_rec* extra = nullptr;
    (void)el1->GET_PROPERTY(extra_node, extra);
    (void)el1->GET_PROPERTY(z_node, z);
    (void)el1->GET_PROPERTY(spec_node, &style);
    // The properties are stored between access_geo and update_geo, which are tied together by this
    // key. The record itself is not needed here.
    Zor_key key;
    (void)made->access_geo(key);
    d2con_object_store_property(made, z, z_node);
    d2con_object_store_property(made, &style, spec_node);
    d2con_object_store_property(made, extra, extra_node);
    made->update_geo(key, false);
    return made;
}

}  // namespace

bool d2con_trim_make_piece(Zor_action* action, const D2con_trim_element& e, const D2con_trim_piece& piece, int16_t number,
                           zor_boolean& ok)
{
    // Runs on every execution, so a curve found again also gets the new end points, while its
    // properties stay as they are.
    if (e.line != nullptr)
        return d2con_replace_line_points(action, e.object, number, false, piece.q, piece.r);
    if (e.circle != nullptr) {
        auto* circle = result_curve<D2con_circle>(action, e.object, &n_d2con_circle, number,
                                                  &n_d2con_circle_z, &n_d2con_circle_spec, &n_d2con_circle_axes);
        if (circle == nullptr)
            return false;
        Zor_key key;
        D2con_cir_rec* rec = circle->access_geo(key);
        // The whole geometry of the source circle is copied first and then narrowed to the piece.
        // The arc flag is brought up to date last, since it depends on the new ends.
        rec->assign_geometry(*e.circle);
        rec->set_ends(*e.circle, piece.q, piece.r);
        rec->update_arc_flag();
        circle->update_geo(key, false);
        return true;
    }
    // The ends are tried on a local copy, because set_ends can fail for an ellipse. Testing the
    // status before result_curve means that a failure creates no curve.
    GDGElliptic arc = *e.ellipse;
    int16_t status = 0;
    arc.set_ends(*e.ellipse, piece.q, piece.r, status);
    if (status != 0) {
        d2con_report(114, "Trimming not performed:\nResult with length zero !", ok);
        return false;
    }
    auto* ellipse = result_curve<D2con_ellips>(action, e.object, &n_d2con_ellips, number,
                                               &n_d2con_ellips_z, &n_d2con_ellips_spec, &n_d2con_ellips_axes);
    if (ellipse == nullptr)
        return false;
    Zor_key key;
    D2con_ellips_rec* rec = ellipse->access_geo(key);
    rec->assign_geometry(*e.ellipse);
    // Assigns only the GDGElliptic part of the record, so the rest keeps what assign_geometry gave
    // it. The arc flag lies outside that part and is set separately.
    static_cast<GDGElliptic&>(*rec) = arc;
    rec->arc = arc.is_arc();
    ellipse->update_geo(key, false);
    return true;
}

const g2d_drawable& d2con_trim_world(const D2con_trim_element& e)
{
    if (e.line != nullptr)
        return *e.line;
    if (e.circle != nullptr)
        return *e.circle;
    if (e.ellipse != nullptr)
        return *e.ellipse;
    return *e.outline;
}

void d2con_trim_check_scales(const D2con_trim_element& el1, std::initializer_list<const D2con_trim_element*> others)
{
    const auto scale_of = [](const D2con_trim_element& e) {
        const world_2d_rec* w = d2con_world_record_of(d2con_trim_world(e).world);
        // An element without a world record counts as scale 1. Against a scale of 1, 1.00002
        // brings the notice and 1.000005 does not.
        return w != nullptr ? w->scale : 1.0;
    };
    const double scale = scale_of(el1);
    for (const D2con_trim_element* e : others)
        if (std::fabs(scale_of(*e) - scale) > 0.00001) {
            // Only a notice: the trim goes on.
            zor_boolean notice = true;
            d2con_report(120, "The scale of the coordinate systems is different", notice);
            // One notice is enough, however many of the other elements differ.
            return;
        }
}

// On the first execution the trimmed element leaves the drawing.
void d2con_trim_hide_element(Zor_action* action, Zor_object* element)
{
    // An element left visible here is not marked deleted either, and
    // d2con_bring_back_trimmed_element relies on that mark to know whether there is anything to
    // restore.
    if (!action->first_exec_on() || action->get_flag(keep_element_flag) || action->get_flag(flag_temporary))
        return;
    basic_display().remove_graphics(element);
    element->set_deleted();
}

void D2con_trim_elemonelem::EXECUTE(zor_boolean& ok)
{
    const D2con_trim_element el1 = d2con_trim_element_of(this,
                                        {&n_d2con_trim_elemonelem_el1_li, &n_d2con_trim_elemonelem_el1_ci,
                                         &n_d2con_trim_elemonelem_el1_el, &n_d2con_trim_elemonelem_el1_co},
                                        ok);
    if (!first_exec_on())
        d2con_settle_undone_choice(this, el1.object);
    const D2con_trim_element el2 = d2con_trim_element_of(this,
                                        {&n_d2con_trim_elemonelem_el2_li, &n_d2con_trim_elemonelem_el2_ci,
                                         &n_d2con_trim_elemonelem_el2_el, &n_d2con_trim_elemonelem_el2_co},
                                        ok);
    // One test covers both elements, since neither fetch sets ok back to true.
    if (!ok)
        return;
    // A contour cuts, but is not trimmed itself.
    if (el1.contour) {
        d2con_report(9, "Not implemented in this version", ok);
        return;
    }
    d2con_trim_check_scales(el1, {&el2});
    // The kept piece runs from the cut to one of the element's own ends. An endless line and,
    // below, a closed circle or ellipse have no such end, so they are refused before any crossing
    // is computed.
    if (el1.line != nullptr && el1.line->constr_type == line_rec::not_limited) {
        d2con_report(22, "Not valid for an endless line", ok);
        return;
    }
    if ((el1.circle != nullptr && !el1.circle->arc) || (el1.ellipse != nullptr && !el1.ellipse->arc)) {
        d2con_report(117, "Trimming not performed:\n1st object must not be closed", ok);
        return;
    }
    std::vector<GDGVector> points;
    if (!d2con_trim_intersections(el1, el2, points)) {
        d2con_trim_report_no_intersection(el1, el2, ok);
        return;
    }
    const int n = static_cast<int>(points.size());
    const bool from_start = selector_value(this, &n_d2con_trim_elemonelem_sel2) == 1;
    int s = selector_value(this, &n_d2con_trim_elemonelem_sel1);
    D2con_trim_piece piece;
    GDGVector cut;
    // Runs at most twice: the second pass is marked as flipped and cannot ask for another.
    for (bool flipped = false;; flipped = true) {
        if (el1.line != nullptr && s == 0)
            s = 1;
        if (s == 0 || n < std::abs(s)) {
            d2con_report(74, "Invalid selector", ok);
            return;
        }
        // Positive selectors count from the start of the element, negative ones from its end. With
        // three points, 1 gives index 0, -1 gives index 2 and -3 gives index 0. The range test
        // above keeps the index inside the list.
        cut = points[static_cast<std::size_t>(s > 0 ? s - 1 : n + s)];
        piece = kept_piece(el1, cut, from_start);
        // An elliptic arc cut at its own end takes the other of two points.
        if (!flipped && el1.ellipse != nullptr && !gdg_points_differ(piece.q, piece.r) && n == 2 && s > 0) {
            // With selector 1 and a first point on the arc's kept end, the piece would have no
            // length, so selector 2 is tried and stored in the parameter. If that piece is empty
            // too, the length test after the loop reports it.
            s = s == 1 ? 2 : 1;
            set_selector(this, &n_d2con_trim_elemonelem_sel1, s);
            continue;
        }
        break;
    }
    if (!gdg_points_differ(piece.q, piece.r)) {
        d2con_report(114, "Trimming not performed:\nResult with length zero !", ok);
        return;
    }
    d2con_store_cut_point(this, cut_point_nr, nullptr, d2con_trim_world(el1), cut, false);
    // Each kind of curve has its own result number, so executing again with an element of the same
    // kind finds the same curve and updates it.
    const int16_t number = el1.line != nullptr ? line_result_nr : el1.circle != nullptr ? circle_result_nr : ellipse_result_nr;
    if (!d2con_trim_make_piece(this, el1, piece, number, ok)) {
        // d2con_trim_make_piece can return false without touching ok, for instance when no curve
        // was made, so the failure is recorded here. Returning now also leaves the element in the
        // drawing.
        ok = false;
        return;
    }
    d2con_trim_hide_element(this, el1.object);
}

void d2con_bring_back_trimmed_element(Zor_object* result)
{
    Zor_action* creator = result != nullptr ? result->get_is_created_by() : nullptr;
    if (creator == nullptr)
        return;
    // Done for whatever action created the result, before its kind is looked at.
    d2con_forget_choice(creator);
    Zor_object* element = nullptr;
    // The branch lists must be the ones the commands use for their first element in EXECUTE, or
    // the wrong object would be restored. Another command that hides its element through
    // d2con_trim_hide_element needs a case here.
    if (creator->get_node() == &n_d2con_trim_elemonelem)
        element = d2con_branch_object(creator, {&n_d2con_trim_elemonelem_el1_li, &n_d2con_trim_elemonelem_el1_ci,
                                                &n_d2con_trim_elemonelem_el1_el, &n_d2con_trim_elemonelem_el1_co});
    else if (creator->get_node() == &n_d2con_trim_cutelement)
        element = d2con_branch_object(creator, {&n_d2con_trim_cutelement_el1_li, &n_d2con_trim_cutelement_el1_ci,
                                                &n_d2con_trim_cutelement_el1_el, &n_d2con_trim_cutelement_el1_co});
    // An element that is not marked deleted was never hidden or is already back, so it is not
    // drawn a second time.
    if (element == nullptr || !element->deleted_on())
        return;
    element->set_undeleted();
    basic_display().reeval_or_draw_first_time(element);
}
