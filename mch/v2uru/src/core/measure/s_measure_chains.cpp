// Chains and baselines (see v2uru_core/s_measure_chains.h).

#include "v2uru_core/s_measure_chains.h"

#include "v2uru_core/o_measure.h"
#include "v2uru_core/s_dimension_support.h"
#include "v2uru_core/s_measure_geometry.h"
#include "v2uru_core/s_measure_pairs.h"
#include "v2uru_core/s_measure_services_impl.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "d23bs_core/o_angle.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Builds a row of distance dimensions from the (point, displacement) pairs in an action's star.
// The pairs are collected as entries, converted into one world, sorted and thinned of coincident
// points; the chain builder then measures from neighbour to neighbour, the relative builder from
// the base point to the others. The first dimension is written into the caller's base record, the
// rest become effects of the action that follow its angle and position. The builders take the
// entries in the order given and already in the base's world, so conversion and sorting have to
// come first.
constexpr double coincident = 0.00001;

double along(const GDGVector& p, double direction) { return p.x * std::cos(direction) + p.y * std::sin(direction); }

// The foot of q on the line through p at the direction, and its distance from p.
double foot_distance(const GDGVector& p, double direction, const GDGVector& q)
{
    const double t = (q.x - p.x) * std::cos(direction) + (q.y - p.y) * std::sin(direction);
    // The sign is dropped, so points on opposite sides of p at equal distance compare as equal.
    return std::fabs(t);
}

// Every (point, displacement) pair of the star, in order; `evaluates` when
// both evaluate.
template <class Visit>
void walk_star(Zor_action* action, zor_node_rec* star_node, zor_node_rec* p_node, zor_node_rec* dm_node, Visit visit)
{
    auto* star = dynamic_cast<Zor_star*>(action != nullptr ? action->find_par(star_node) : nullptr);
    for (Zor_par* s = star != nullptr ? star->first() : nullptr; s != nullptr; s = s->get_next()) {
        auto* sequence = dynamic_cast<Zor_sequence*>(s);
        Zor_object* p = nullptr;
        Zor_object* dm = nullptr;
        for (Zor_par* m = sequence != nullptr ? sequence->first() : nullptr; m != nullptr; m = m->get_next()) {
            if (m->get_node() == p_node)
                p = m->get_object();
            else if (m->get_node() == dm_node)
                dm = m->get_object();
        }
        // Either half is null when the sequence lacks it, and both are when the star's member is
        // no sequence, so a visitor has to test them.
        visit(p, dm);
    }
}

bool made_by(Zor_object* object, const zor_node_rec& node)
{
    Zor_action* a = object != nullptr ? object->get_is_created_by() : nullptr;
    return a != nullptr && a->get_node() == &node;
}

// The single dimension between two points, found or made as an effect of
// the action; none when its build fails.
V2uru_measure* build_member(Zor_action* action, const V2uru_measure_rec& base, const world_2d_rec& world,
                            const V2uru_point_entry& e1, const V2uru_point_entry& e2, Zor_object* text_object,
                            const posmeas_rec& position)
{
    Zor_object* key[2] = {e1.point, e2.point};
    // Has to be asked before the next call, which creates the missing effect and would make the
    // answer true every time.
    const bool existed = action->find_effect_v(false, 0, 2, key) != nullptr;
    auto* member = dynamic_cast<V2uru_measure*>(action->find_or_create_result_v(&n_v2uru_measure, 0, 2, key));
    if (member == nullptr)
        return nullptr;
    const bool first = action->first_exec_on() != 0;
    // An existing member keeps its own texts, font and arrows on later runs; only its geometry,
    // kind and text displacement are set anew.
    if (first || !existed)
        v2uru_measure_inherit_properties(member, base);
    Zor_key k;
    V2uru_measure_rec* m = member->access_geo(k);
    m->control.kind = m->kind = base.kind;
    m->angle_mode = 'v';
    m->a = base.a;
    v2uru_measure_text_displacement(text_object, *m);
    m->copy_world(base);
    // Both entries are already in this world, so passing it for each point prevents a second
    // conversion.
    const bool built = v2uru_build_plc1plc2_measure(first, e1.at, e2.at, &world, &world, position, *m, world);
    if (built && m->kind != measure_kind::relative1)
        v2uru_measure_adjust_terminators(*m, world, first);
    // Runs after a failed build too; the failure shows only in the null result.
    member->update_geo(k, false);
    return built ? member : nullptr;
}

}  // namespace

// A point that occurs twice is kept once, with the first displacement that evaluates. Positions
// stay in each point's own world until v2uru_entries_into_world converts them.
std::vector<V2uru_point_entry> v2uru_collect_point_entries(Zor_action* action, zor_node_rec* star,
                                                           zor_node_rec* p_node, zor_node_rec* dm_node)
{
    std::vector<V2uru_point_entry> entries;
    walk_star(action, star, p_node, dm_node, [&](Zor_object* p, Zor_object* dm) {
        if (p == nullptr || !p->eval())
            return;
        for (const V2uru_point_entry& e : entries)
            if (e.point == p)
                return;
        if (dm == nullptr || !dm->eval())
            return;
        const V2uru_measure_element el = v2uru_measure_element_of(p);
        if (el.kind != V2uru_measure_element::type::point)
            return;
        entries.push_back({p, dm, el.point, el.world});
    });
    return entries;
}

// Repeated points and elements that are no points count here but not in the collected entries, so
// this number can be the larger one.
int v2uru_count_point_elements(Zor_action* action, zor_node_rec* star, zor_node_rec* p_node, zor_node_rec* dm_node)
{
    int count = 0;
    walk_star(action, star, p_node, dm_node, [&](Zor_object* p, Zor_object* dm) {
        if (p != nullptr && dm != nullptr && p->eval() && dm->eval())
            ++count;
    });
    return count;
}

// Call it once per list: `world` keeps the old value, so a second call would convert the positions
// again.
void v2uru_entries_into_world(std::vector<V2uru_point_entry>& entries, const world_2d_rec& world)
{
    for (V2uru_point_entry& e : entries)
        e.at = v2uru_point_into_world(e.at, e.world, world);
}

// Being stable, the sort leaves points with equal coordinates in the star's order, which decides
// the one that v2uru_drop_coincident_chain_points keeps.
void v2uru_sort_along(std::vector<V2uru_point_entry>& entries, double direction)
{
    std::stable_sort(entries.begin(), entries.end(), [&](const V2uru_point_entry& l, const V2uru_point_entry& r) {
        return along(l.at, direction) < along(r.at, direction);
    });
}

// Both sides of the base mix: offsets -3, 5 and 2 come out as 2, -3, 5.
void v2uru_sort_from_base(std::vector<V2uru_point_entry>& entries, double direction, const GDGVector& base)
{
    std::stable_sort(entries.begin(), entries.end(), [&](const V2uru_point_entry& l, const V2uru_point_entry& r) {
        return foot_distance(base, direction, l.at) < foot_distance(base, direction, r.at);
    });
}

// Needs a sorted list, since only neighbours are compared. The last of a coincident run stays, and
// a list that is not empty never becomes empty. The offset across the direction does not count: at
// direction 0, (0,0) and (0,7) coincide and (0,7) is kept.
void v2uru_drop_coincident_chain_points(std::vector<V2uru_point_entry>& entries, double direction)
{
    std::vector<V2uru_point_entry> kept;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (i + 1 == entries.size() || foot_distance(entries[i].at, direction, entries[i + 1].at) >= coincident)
            kept.push_back(entries[i]);
    entries = std::move(kept);
}

// Removes the base point itself too when it is listed, and may leave the list empty.
void v2uru_drop_base_coincident_points(std::vector<V2uru_point_entry>& entries, double direction,
                                       const GDGVector& base)
{
    std::erase_if(entries,
                  [&](const V2uru_point_entry& e) { return foot_distance(base, direction, e.at) < coincident; });
}

// Answers the number of entries left after thinning, with the row's signed distance and its angle
// relative to the world.
int v2uru_row_position_from_point(Zor_action* action, const V2uru_row_nodes& nodes, bool baseline,
                                  Zor_object* angle_object, const GDGVector& reference, const GDGVector& second,
                                  double world_angle, const GDGVector& at, double tolerance, double* distance,
                                  double* angle)
{
    const bool automatic = made_by(angle_object, n_v2uru_angle_measauto);
    const bool parallel = made_by(angle_object, n_v2uru_angle_measparallel);
    const double aligned = GDGVectorAngleXY(second - reference);
    double a = aligned;
    if (automatic) {
        const GDGVector mid((reference.x + second.x) / 2.0, (reference.y + second.y) / 2.0, 0.0);
        // Close to the middle the cursor gives no usable direction, so the aligned one stays.
        if (std::hypot(at.x - mid.x, at.y - mid.y) >= tolerance)
            v2uru_measure_preview_direction(at, reference, second, &a, false);
    } else if (!parallel) {
        const auto* value = dynamic_cast<D23bs_angle*>(angle_object);
        a = v2uru_reduce_angle(value != nullptr && value->record() != nullptr ? value->record()->get_value() : 0.0) +
            world_angle;
    }
    const int counted = v2uru_count_point_elements(action, nodes.star, nodes.p, nodes.dm);
    // Captures `a` by reference, so the second call below sorts and thins along the changed
    // direction.
    auto collect = [&] {
        std::vector<V2uru_point_entry> entries = v2uru_collect_point_entries(action, nodes.star, nodes.p, nodes.dm);
        v2uru_sort_along(entries, a);
        v2uru_drop_coincident_chain_points(entries, a);
        return entries;
    };
    std::vector<V2uru_point_entry> entries = collect();
    // For example, reference (0,0) and second (0,8) with an automatic direction of 0 collapse to
    // one entry; along the aligned 90 degrees both remain.
    if (counted > 1 && entries.size() <= 1) {
        // All on one perpendicular: along the first two points, snapped to an axis.
        a = automatic || parallel ? aligned : 0.0;
        v2uru_normalize_axis_direction(&a);
        entries = collect();
    }
    // A chain is measured from its first sorted point, a baseline from the reference. At angle 0
    // through (0,0), a cursor at (3,-4) gives distance 4.
    const GDGVector through = baseline || entries.empty() ? reference : entries.front().at;
    // Positive to the right of the direction, as for a distance.
    *distance = (at.x - through.x) * std::sin(a) - (at.y - through.y) * std::cos(a);
    *angle = a - world_angle;
    return static_cast<int>(entries.size());
}

bool v2uru_build_chain_measures(Zor_action* action, const std::vector<V2uru_point_entry>& entries,
                                const posmeas_rec& position, V2uru_measure_rec& base)
{
    if (entries.size() <= 1)
        return false;
    const world_2d_rec& world = v2uru_measure_world(base);
    const bool first = action->first_exec_on() != 0;
    v2uru_measure_text_displacement(entries[0].dm, base);
    const bool built =
        v2uru_build_plc1plc2_measure(first, entries[0].at, entries[1].at, &world, &world, position, base, world);
    const double a = base.a;
    posmeas_rec at = position;
    // Members are placed through the first dimension's p4, which puts their dimension lines in one
    // row with it.
    at.set_vector(base.p4.x, base.p4.y, 0.0);
    // Entries A, B and C give the base A to B and one member B to C. A dimension takes the
    // displacement of its starting entry, so the last entry's is not used.
    if (built)
        for (std::size_t i = 1; i + 1 < entries.size(); ++i) {
            // Lent to the members as an angle relative to the world; the absolute value is put
            // back after the loop.
            base.a = a - world.a;
            // A failed member ends the row, but the result still reports only the first dimension.
            if (build_member(action, base, world, entries[i], entries[i + 1], entries[i].dm, at) == nullptr)
                break;
        }
    base.a = a;
    // Follows the loop so that members copy the control values before they are fitted to the first
    // dimension's length; each member is fitted to its own.
    v2uru_measure_adjust_terminators(base, world, first);
    return built;
}

bool v2uru_build_relative_measures(Zor_action* action, Zor_object* base_point,
                                   const std::vector<V2uru_point_entry>& entries, const posmeas_rec& position,
                                   V2uru_measure_rec& base)
{
    if (entries.empty())
        return false;
    const world_2d_rec& world = v2uru_measure_world(base);
    const bool first = action->first_exec_on() != 0;
    // A nonzero line_dist stacks the dimension lines, zero puts them on one line. The kind is
    // written even when the function then answers false.
    base.control.kind = base.kind = base.line_dist != 0.0 ? measure_kind::relative1 : measure_kind::relative0;
    // line_dist is divided by the scale to get a step in world units: 10 at scale 50 is 0.2.
    const double step = base.line_dist / (world.scale > 0.0 ? world.scale : 1.0);
    // The base point would give a dimension of length zero, so it is skipped when it leads the
    // list; if it is the only entry there is nothing to build.
    const std::size_t from = entries[0].point == base_point ? 1 : 0;
    if (from >= entries.size())
        return false;
    const V2uru_measure_element b = v2uru_measure_element_of(base_point);
    V2uru_point_entry origin{base_point, nullptr, v2uru_point_into_world(b.point, b.world, world), b.world};
    v2uru_measure_text_displacement(entries[from].dm, base);
    const bool built =
        v2uru_build_plc1plc2_measure(first, origin.at, entries[from].at, &world, &world, position, base, world);
    const double a = base.a;
    // Points from the base point to the first dimension line; reduced to unit length it is the
    // direction in which the others stack.
    GDGVector offset = base.p4 - base.p1;
    const double length = std::hypot(offset.x, offset.y);
    // A dimension line through the base point stacks across the direction.
    const double across = a - std::numbers::pi / 2.0;
    offset = length > coincident ? GDGVector(offset.x / length, offset.y / length, 0.0)
                                 : GDGVector(std::cos(across), std::sin(across), 0.0);
    GDGVector previous = base.p4;
    if (built)
        for (std::size_t j = from + 1; j < entries.size(); ++j) {
            base.a = a - world.a;
            posmeas_rec at = position;
            // One step beyond the line before: with step 0.2 and the first line at 1.0, the
            // members lie at 1.2 and 1.4.
            at.set_vector(previous.x + step * offset.x, previous.y + step * offset.y, 0.0);
            V2uru_measure* member = build_member(action, base, world, origin, entries[j], entries[j].dm, at);
            if (member == nullptr)
                break;
            previous = member->record()->p4;
        }
    base.a = a;
    // Stacked dimensions keep their terminators, as build_member does for theirs.
    if (base.kind == measure_kind::relative0)
        v2uru_measure_adjust_terminators(base, world, first);
    return built;
}

// Copies appearance and texts but no points, so the member's geometry is untouched. A member of
// another type or without a record is left alone.
void v2uru_measure_inherit_properties(Zor_object* member, const V2uru_measure_rec& base)
{
    auto* m = dynamic_cast<V2uru_measure*>(member);
    if (m == nullptr || m->record() == nullptr)
        return;
    V2uru_measure_rec& r = *m->record();
    r.control = base.control;
    r.pre = base.pre;
    r.post = base.post;
    r.comment = base.comment;
    r.h = base.h;
    r.set_font(base.get_font());
    r.italic = base.italic;
    r.mode = base.mode;
}
