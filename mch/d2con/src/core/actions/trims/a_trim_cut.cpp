// An element cut between its intersection with a second element and the
// next one with a third (`trim_cutelement`): `cut` removes the part between
// the two points, `keep` keeps only that part. The pieces replace the
// element, which is hidden on the first execution; the two cut points are
// kept as result points 1 and 2.

#include "actions/common/a_action.h"
#include "actions/common/a_element.h"
#include "actions/trims/a_trim.h"

#include "basic_records/v_int.h"
#include "dbm/zor_object.h"
#include "gdglib/gdg_tolerance.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
#include "d2con_core/d2con_classes_actions_multi.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double parameter_tolerance = 0.00001;

// Result numbers by kind of element: the single piece, then the two
// pieces that `cut` leaves.
struct Result_numbers {
    int16_t single;
    int16_t first;
    int16_t second;
};
constexpr Result_numbers line_results{3, 4, 5};
constexpr Result_numbers circle_results{6, 7, 8};
constexpr Result_numbers ellipse_results{9, 10, 11};

void not_performed(int number, const char* reason, zor_boolean& ok)
{
    const std::string text = std::string("Trimming not performed:\n") + reason;
    d2con_report(number, text.c_str(), ok);
}

bool is_full(const D2con_trim_element& e)
{
    return e.circle != nullptr ? !e.circle->is_arc() : e.ellipse != nullptr && !e.ellipse->is_arc();
}

// The sweep of the arc from q to r on the element's curve.
double sweep_of(const D2con_trim_element& e, const D2con_trim_piece& piece)
{
    if (e.circle != nullptr) {
        GDGArc arc = *e.circle;
        arc.set_ends(*e.circle, piece.q, piece.r);
        return arc.arc_angle;
    }
    GDGElliptic arc = *e.ellipse;
    int16_t status = 0;
    arc.set_ends(*e.ellipse, piece.q, piece.r, status);
    return status == 0 ? arc.arc_angle : 0.0;
}

bool degenerate(const D2con_trim_element& e, const D2con_trim_piece& piece)
{
    if (e.line != nullptr)
        return !gdg_points_differ(piece.q, piece.r);
    return !(std::fabs(sweep_of(e, piece)) > parameter_tolerance);
}

struct Numbered_piece {
    D2con_trim_piece piece;
    int16_t number;
};

struct Cut_plan {
    std::vector<Numbered_piece> pieces;
    bool first_point = true;
    bool second_point = true;
};

// The pieces between or around A and B; none, after message 119, when B
// does not follow A along an element that has ends.
std::optional<Cut_plan> plan_cut(const D2con_trim_element& e, const GDGVector& a, const GDGVector& b, bool cut,
                                 bool forward, zor_boolean& ok)
{
    const Result_numbers numbers = e.line != nullptr     ? line_results
                                   : e.circle != nullptr ? circle_results
                                                         : ellipse_results;
    Cut_plan plan;
    if (is_full(e)) {
        plan.pieces.push_back({cut ? D2con_trim_piece{b, a} : D2con_trim_piece{a, b}, numbers.single});
        return plan;
    }
    if (!forward) {
        not_performed(119, "The part to be trimmed of the 1st object\nmust be intersected by two objects", ok);
        return std::nullopt;
    }
    if (!cut) {
        plan.pieces.push_back({{a, b}, numbers.single});
        return plan;
    }
    GDGVector start, end;
    bool reversed = false;
    if (e.line != nullptr) {
        start = e.line->start;
        end = e.line->start + e.line->s_vec;
    } else {
        reversed = e.circle != nullptr ? e.circle->is_reversed() : e.ellipse->is_reversed();
        start = e.circle != nullptr ? e.circle->start_point() : e.ellipse->start_point();
        end = e.circle != nullptr ? e.circle->end_point() : e.ellipse->end_point();
    }
    const D2con_trim_piece before = reversed ? D2con_trim_piece{end, a} : D2con_trim_piece{start, a};
    const D2con_trim_piece after = reversed ? D2con_trim_piece{b, start} : D2con_trim_piece{b, end};
    // A cut point at an end of the element leaves no piece on that side.
    plan.first_point = gdg_points_differ(a, before.q);
    plan.second_point = gdg_points_differ(b, after.r);
    if (plan.first_point)
        plan.pieces.push_back({before, numbers.first});
    if (plan.second_point)
        plan.pieces.push_back({after, numbers.second});
    return plan;
}

int int_value(Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    const auto* v = dynamic_cast<const Basic_int*>(action->select_value_par(node, found));
    return v != nullptr ? static_cast<int>(v->data) : 0;
}


}  // namespace

void D2con_trim_cutelement::EXECUTE(zor_boolean& ok)
{
    const bool cut = select_enum_par(&n_d2con_trim_cutelement_cutorkeep) != &n_d2con_cut_or_keep_keep;
    const D2con_trim_element el1 = d2con_trim_element_of(
        this,
        {&n_d2con_trim_cutelement_el1_li, &n_d2con_trim_cutelement_el1_ci, &n_d2con_trim_cutelement_el1_el,
         &n_d2con_trim_cutelement_el1_co},
        ok);
    if (!first_exec_on())
        d2con_settle_undone_choice(this, el1.object);
    const D2con_trim_element el2 = d2con_trim_element_of(
        this,
        {&n_d2con_trim_cutelement_el2_li, &n_d2con_trim_cutelement_el2_ci, &n_d2con_trim_cutelement_el2_el,
         &n_d2con_trim_cutelement_el2_co},
        ok);
    const D2con_trim_element el3 = d2con_trim_element_of(
        this,
        {&n_d2con_trim_cutelement_el3_li, &n_d2con_trim_cutelement_el3_ci, &n_d2con_trim_cutelement_el3_el,
         &n_d2con_trim_cutelement_el3_co},
        ok);
    if (!ok)
        return;
    // Contours cut, but are not cut themselves.
    if (el1.contour) {
        d2con_report(9, "Not implemented in this version", ok);
        return;
    }
    d2con_trim_check_scales(el1, {&el2, &el3});
    std::vector<GDGVector> first, second;
    if (!d2con_trim_intersections(el1, el2, first)) {
        not_performed(115, "No intersection between 1st and 2nd object", ok);
        return;
    }
    if (!d2con_trim_intersections(el1, el3, second)) {
        not_performed(116, "No intersection between 1st and 3rd object", ok);
        return;
    }
    const int n1 = static_cast<int>(first.size());
    int x = int_value(this, &n_d2con_trim_cutelement_sel);
    // Against a contour a negative selector counts from el1's end.
    if (el2.contour && x < 0 && -x <= n1)
        x = n1 + 1 + x;
    if (x < 1 || x > n1) {
        d2con_report(74, "Invalid selector", ok);
        return;
    }
    const GDGVector a = first[static_cast<std::size_t>(x - 1)];
    const double range = el1.line != nullptr ? 1.0 : GDG_2PI;
    double s = d2con_trim_position(el1, a);
    if (std::fabs(range - s) < parameter_tolerance)
        s = 0.0;
    // B: the next intersection with el3 after A along el1, round the
    // curve (or the line's parameter range) when it lies before A.
    const GDGVector* b = nullptr;
    double best = 0.0, t_of_b = 0.0;
    for (const GDGVector& p : second) {
        const double t = d2con_trim_position(el1, p);
        double d = t - s;
        if (d < 0.0)
            d += range;
        if (d > parameter_tolerance && (b == nullptr || d < best)) {
            b = &p;
            best = d;
            t_of_b = t;
        }
    }
    if (b == nullptr) {
        not_performed(118, "1st object must have two intersection points", ok);
        return;
    }
    std::optional<Cut_plan> plan = plan_cut(el1, a, *b, cut, !(t_of_b < s), ok);
    if (!plan)
        return;
    std::erase_if(plan->pieces, [&](const Numbered_piece& p) { return degenerate(el1, p.piece); });
    if (plan->pieces.empty()) {
        not_performed(114, "Result with length zero !", ok);
        return;
    }
    if (plan->first_point)
        d2con_store_cut_point(this, 1, nullptr, d2con_trim_world(el1), a, false);
    if (plan->second_point)
        d2con_store_cut_point(this, 2, nullptr, d2con_trim_world(el1), *b, false);
    for (const Numbered_piece& p : plan->pieces)
        if (!d2con_trim_make_piece(this, el1, p.piece, p.number, ok)) {
            ok = false;
            return;
        }
    d2con_trim_hide_element(this, el1.object);
}
