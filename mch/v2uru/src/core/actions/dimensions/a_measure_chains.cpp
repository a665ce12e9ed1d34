// "measure_chain", "measure_wchain", "measure_relative" and
// "measure_wrelative": a row of points dimensioned along one direction, as
// a chain from point to point or as baselines from one base point. The
// result holds the first single dimension; the builders make the others.

#include "v2uru_core/s_measure_chains.h"

#include "v2uru_core/o_measure.h"
#include "v2uru_core/o_position_objects.h"
#include "v2uru_core/s_dimension_support.h"
#include "v2uru_core/s_measure_geometry.h"
#include "v2uru_core/s_measure_pairs.h"
#include "v2uru_core/s_dialog_state.h"
#include "v2uru_core/s_star_position.h"
#include "v2uru_core/v2uru_classes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "d23bs_core/o_length.h"
#include "d2con_core/s_pick_position.h"
#include "d2con_core/s_star_position.h"
#include "d2con_values/s_drawable.h"
#include "d2con_values/s_world_2d_rec.h"
#include "v2uru_core/s_measure_services_impl.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

namespace {

// Describes one command by its parameter nodes, so that one function can serve a pair of commands.
// Null entries carry meaning: bp tells baselines from a chain, and a null world means that the
// world comes from a point and that a free position is converted.
struct Row_nodes {
    zor_node_rec* a;
    zor_node_rec* world;  // none: the world of the first point or the base point
    zor_node_rec* len;    // baselines only
    zor_node_rec* bp;     // baselines only
    V2uru_row_nodes row;
    zor_node_rec* pos;
};

// The entries are positional: the three nulls are world, len and bp. The inner braces give the
// star, then the point and the displacement inside each of its entries.
const Row_nodes chain_nodes{&n_v2uru_measure_chain_a, nullptr, nullptr, nullptr,
                            {&n_v2uru_measure_chain_pks, &n_v2uru_measure_chain_pks_p_dm_p,
                             &n_v2uru_measure_chain_pks_p_dm_dm},
                            &n_v2uru_measure_chain_pos};
const Row_nodes wchain_nodes{&n_v2uru_measure_wchain_a, &n_v2uru_measure_wchain_world, nullptr, nullptr,
                             {&n_v2uru_measure_wchain_pks, &n_v2uru_measure_wchain_pks_p_dm_p,
                              &n_v2uru_measure_wchain_pks_p_dm_dm},
                             &n_v2uru_measure_wchain_pos};
// A base point and a length but no world node: the base point supplies the world.
const Row_nodes relative_nodes{&n_v2uru_measure_relative_a, nullptr, &n_v2uru_measure_relative_len,
                               &n_v2uru_measure_relative_bp,
                               {&n_v2uru_measure_relative_pks, &n_v2uru_measure_relative_pks_p_dm_p,
                                &n_v2uru_measure_relative_pks_p_dm_dm},
                               &n_v2uru_measure_relative_pos};
const Row_nodes wrelative_nodes{&n_v2uru_measure_wrelative_a, &n_v2uru_measure_wrelative_world,
                                &n_v2uru_measure_wrelative_len, &n_v2uru_measure_wrelative_bp,
                                {&n_v2uru_measure_wrelative_pks, &n_v2uru_measure_wrelative_pks_p_dm_p,
                                 &n_v2uru_measure_wrelative_pks_p_dm_dm},
                                &n_v2uru_measure_wrelative_pos};

void too_few(zor_boolean& ok) { v2uru_dimension_refuse(24, "At least two different points are needed", ok); }

// A null node means the command has no such parameter: the result is null and ok stays. A node
// that exists must yield an object that evaluates. An object that fails to evaluate is still
// returned, so test ok and not just the pointer.
Zor_object* evaluated(Zor_action* action, zor_node_rec* node, zor_boolean& ok)
{
    Zor_object* object = node != nullptr ? action->select_obj_par(node) : nullptr;
    if (node != nullptr && (object == nullptr || !object->eval()))
        ok = false;
    return object;
}

const world_2d_rec* world_of(Zor_object* element)
{
    const g2d_drawable* d = d2con_object_query_drawable(element);
    return d != nullptr ? d2con_world_record_of(d->world) : nullptr;
}

// An element without a drawable fails, as does a null object if it has none.
bool checked(Zor_object* element)
{
    g2d_drawable* d = d2con_object_query_drawable(element);
    return d != nullptr && d->check(true, element);
}

// The first two points of the star whose point and displacement evaluate.
void first_two(Zor_action* action, const V2uru_row_nodes& row, Zor_object** p1, Zor_object** p2)
{
    *p1 = *p2 = nullptr;
    // A missing star skips the loop and leaves both points null.
    auto* star = dynamic_cast<Zor_star*>(action->find_par(row.star));
    for (Zor_par* s = star != nullptr ? star->first() : nullptr; s != nullptr && *p2 == nullptr; s = s->get_next()) {
        auto* sequence = dynamic_cast<Zor_sequence*>(s);
        Zor_object* p = nullptr;
        Zor_object* dm = nullptr;
        for (Zor_par* m = sequence != nullptr ? sequence->first() : nullptr; m != nullptr; m = m->get_next()) {
            // Members are recognised by their node and not by their place in the sequence.
            if (m->get_node() == row.p)
                p = m->get_object();
            else if (m->get_node() == row.dm)
                dm = m->get_object();
        }
        // An incomplete entry is passed over and does not end the search: if the second of three
        // entries lacks its displacement, the first and third are returned.
        if (p == nullptr || dm == nullptr || !p->eval() || !dm->eval())
            continue;
        (*p1 == nullptr ? *p1 : *p2) = p;
    }
}

// A free position given as a point becomes a distance and an angle.
void convert_free_position(Zor_action* action, const Row_nodes& nodes, bool baseline, V2uru_posmeas* position,
                           Zor_object* angle, Zor_object* reference, Zor_object* second, zor_boolean* count_flag)
{
    // A position made by an action, or one that already holds a value, stays as it is.
    if (position->get_is_created_by() != nullptr || position->record() == nullptr || position->record()->is_value)
        return;
    // Returning here leaves count_flag alone. A chain with a single point relies on that: it gets
    // through to the message about too few points.
    const world_2d_rec* w = world_of(reference);
    if (w == nullptr || second == nullptr)
        return;
    const V2uru_measure_element r = v2uru_measure_element_of(reference), s = v2uru_measure_element_of(second);
    // The angle globals follow the reference's world and are set before the point is turned into a
    // distance and a direction.
    v2uru_set_angle_globals(w->a);
    GDGVector at = position->record()->vector;
    w->rotate_vector(at.x, at.y, &at.x, &at.y);
    double distance = 0.0, direction = 0.0;
    // The second point is brought into the reference's world first, so both are compared in one
    // frame. The 0.0 stands where v2uru_row_position_at passes its tolerance.
    const int kept = v2uru_row_position_from_point(action, nodes.row, baseline, angle, r.point,
                                                   v2uru_point_into_world(s.point, s.world, *w), w->a, at, 0.0,
                                                   &distance, &direction);
    // The chain passes its ok here, so a count of 0 makes it fail; baselines pass null and go on
    // regardless. The position is rewritten in either case.
    if (count_flag != nullptr)
        *count_flag = kept != 0;
    Zor_key key;
    V2uru_posmeas_rec* p = position->access_val(key);
    p->set_angle(direction);
    p->set_vector(0.0, 0.0, 0.0);
    p->set_distance(distance);
    position->update_val(key, false);
}

// Gathers and tests every parameter first and opens the record of the result only after that, so
// the early refusals leave the dimension as it was.
void execute_chain(Zor_action* action, const Row_nodes& nodes, zor_boolean& ok)
{
    Zor_object* angle = evaluated(action, nodes.a, ok);
    Zor_object* world_object = evaluated(action, nodes.world, ok);
    bool angle_given = angle != nullptr;
    Zor_object *p1 = nullptr, *p2 = nullptr;
    first_two(action, nodes.row, &p1, &p2);
    const int counted = v2uru_count_point_elements(action, nodes.row.star, nodes.row.p, nodes.row.dm);
    // A missing point does not fail the check. Otherwise a row with one point would end silently
    // instead of with a message.
    const bool check = (p1 == nullptr || checked(p1)) && (p2 == nullptr || checked(p2));
    auto* position = dynamic_cast<V2uru_posmeas*>(evaluated(action, nodes.pos, ok));
    bool position_given = position != nullptr;
    auto* result = dynamic_cast<V2uru_measure*>(action->select_result());
    // One counted point is enough here: with 0 the command fails without a message, with 1 it goes
    // on to the refusal below.
    ok = ok && check && counted >= 1 && position != nullptr && result != nullptr;
    // On the first execution the angle and the position count as given, which steers the choice in
    // v2uru_measure_angle_mode.
    if (action->first_exec_on())
        angle_given = position_given = true;
    // Done before the record is opened and before pos is read from the position. With a world
    // parameter the position is not converted.
    if (ok && nodes.world == nullptr)
        convert_free_position(action, nodes, false, position, angle, p1, p2, &ok);
    if (!ok)
        return;
    if (counted < 2) {
        too_few(ok);
        return;
    }
    const world_2d_rec* w = nodes.world != nullptr ? d2con_world_record_of(world_object) : world_of(p1);
    if (w == nullptr) {
        ok = false;
        return;
    }
    Zor_key key;
    V2uru_measure_rec* m = result->access_geo(key);
    m->control.kind = m->kind = measure_kind::chain;
    const bool position_free = position->get_is_created_by() == nullptr;
    // Needs the kind of position kept by PRE_ACTION, and clears the angle of the record before
    // choosing a new one.
    v2uru_measure_angle_mode(action, angle, position, *m, position_given, position_free, angle_given);
    if (nodes.world != nullptr)
        m->world = world_object;
    else
        m->copy_world(*d2con_object_query_drawable(p1));
    const posmeas_rec pos = v2uru_posmeas_from_object(position, w);
    const bool first = action->first_exec_on() != 0;
    v2uru_measure_prepare(*m, *w);
    const V2uru_measure_element e1 = v2uru_measure_element_of(p1), e2 = v2uru_measure_element_of(p2);
    // These are the first two points in entry order, not yet sorted. They serve to place the
    // dimension line and settle m->a, which the sorting below needs.
    m->p1 = v2uru_point_into_world(e1.point, e1.world, *w);
    m->p2 = v2uru_point_into_world(e2.point, e2.world, *w);
    GDGVector q;
    v2uru_measure_place(*m, *w, first, pos, &q);
    std::vector<V2uru_point_entry> entries =
        v2uru_collect_point_entries(action, nodes.row.star, nodes.row.p, nodes.row.dm);
    // All points must lie in one world before they are sorted and compared, since each may come
    // from a different one.
    v2uru_entries_into_world(entries, *w);
    // Sorting along the direction comes first, so that points at the same place along it are
    // neighbours. Points at 0, 40, 40 and 100 then leave three entries and two dimensions.
    v2uru_sort_along(entries, m->a);
    v2uru_drop_coincident_chain_points(entries, m->a);
    if (entries.size() <= 1) {
        // The record is not handed back changed.
        too_few(ok);
        result->update_geo(key, false);
        return;
    }
    // From here on the angle is relative to the world: 75 in a world turned by 30 becomes 45. The
    // sorting above used the angle before this step, so it must not move up.
    m->a -= w->a;
    ok = v2uru_build_chain_measures(action, entries, pos, *m);
    result->update_geo(key, false);
}

// A null object, another type or a missing record all give 0.0, which execute_relative takes as no
// spacing.
double length_value(Zor_object* length)
{
    const auto* l = dynamic_cast<D23bs_length*>(length);
    return l != nullptr && l->record() != nullptr ? l->record()->get_in_unit() : 0.0;
}

// Follows the same path as the chain, with the base point in the place of the first point: it
// supplies the world when none is given, and p1 of the record.
void execute_relative(Zor_action* action, const Row_nodes& nodes, zor_boolean& ok)
{
    Zor_object* angle = evaluated(action, nodes.a, ok);
    Zor_object* world_object = evaluated(action, nodes.world, ok);
    Zor_object* len = evaluated(action, nodes.len, ok);
    Zor_object* base_point = evaluated(action, nodes.bp, ok);
    bool angle_given = angle != nullptr;
    const int counted = v2uru_count_point_elements(action, nodes.row.star, nodes.row.p, nodes.row.dm);
    auto* position = dynamic_cast<V2uru_posmeas*>(evaluated(action, nodes.pos, ok));
    bool position_given = position != nullptr;
    auto* result = dynamic_cast<V2uru_measure*>(action->select_result());
    ok = ok && counted >= 1 && position != nullptr && result != nullptr;
    // The base point is tested only once ok holds, so it is known to exist and to have evaluated.
    if (ok)
        ok = checked(base_point);
    if (!ok) {
        // An empty row gets the message if the base point and the position are there. Other
        // failures end without one from here.
        if (counted == 0 && position != nullptr && base_point != nullptr)
            too_few(ok);
        return;
    }
    if (action->first_exec_on())
        angle_given = position_given = true;
    Zor_object *p1 = nullptr, *p2 = nullptr;
    first_two(action, nodes.row, &p1, &p2);
    // The base point is the reference and the first point of the row the second. No flag is
    // passed, so a count of 0 does not stop the command.
    if (nodes.world == nullptr)
        convert_free_position(action, nodes, true, position, angle, base_point, p1, nullptr);
    const world_2d_rec* w = nodes.world != nullptr ? d2con_world_record_of(world_object) : world_of(base_point);
    std::vector<V2uru_point_entry> entries =
        v2uru_collect_point_entries(action, nodes.row.star, nodes.row.p, nodes.row.dm);
    // Tested before the record is opened; entries.front() further down relies on it.
    if (entries.empty() || w == nullptr) {
        too_few(ok);
        return;
    }
    Zor_key key;
    V2uru_measure_rec* m = result->access_geo(key);
    const double spacing = length_value(len);
    // The exact comparison with 0.0 is meant for a length that is absent or zero; any other
    // spacing, however small, gives relative1.
    m->control.kind = m->kind = spacing == 0.0 ? measure_kind::relative0 : measure_kind::relative1;
    const bool position_free = position->get_is_created_by() == nullptr;
    v2uru_measure_angle_mode(action, angle, position, *m, position_given, position_free, angle_given);
    if (nodes.world != nullptr)
        m->world = world_object;
    else
        m->copy_world(*d2con_object_query_drawable(base_point));
    const posmeas_rec pos = v2uru_posmeas_from_object(position, w);
    const bool first = action->first_exec_on() != 0;
    v2uru_measure_prepare(*m, *w);
    const V2uru_measure_element b = v2uru_measure_element_of(base_point);
    v2uru_entries_into_world(entries, *w);
    m->p1 = v2uru_point_into_world(b.point, b.world, *w);
    // Read while the list is still unsorted and known to have an entry. After the coincident
    // points are dropped it may be empty.
    m->p2 = entries.front().at;
    GDGVector q;
    v2uru_measure_place(*m, *w, first, pos, &q);
    // Needs m->a as v2uru_measure_place left it and p1 in the same world as the entries.
    v2uru_sort_from_base(entries, m->a, m->p1);
    v2uru_drop_base_coincident_points(entries, m->a, m->p1);
    // With a world parameter an empty row is not refused here and goes on to the builder.
    if (entries.empty() && nodes.world == nullptr) {
        too_few(ok);
        result->update_geo(key, false);
        return;
    }
    m->a -= w->a;
    // Written after the line has been placed, so the spacing is the value the builder finds in
    // line_dist.
    m->line_dist = spacing;
    ok = v2uru_build_relative_measures(action, base_point, entries, pos, *m);
    result->update_geo(key, false);
}

// In an edit dialog, the point of the piece the user picked opens the
// repetition at its entry.
bool editing(const Dbm_reason* reason) { return reason == &dbm_pre_or_post_for_dialog && v2uru_dialog_state().editing(); }

// First of three steps: the entry is remembered before the action's dialog, restored when the
// dialog reaches the points, and forgotten after the action.
void remember_edited_entry(Zor_action* action, const Row_nodes& nodes, const Dbm_reason* reason)
{
    if (editing(reason))
        v2uru_remember_star_position(action, nodes.row.star, {nodes.row.p});
}

// Does not look at the reason, unlike the two steps before it; the dialog state alone decides.
void forget_edited_entry(Zor_action* action)
{
    if (v2uru_dialog_state().editing())
        d2con_star_position_forget(action);
}

void go_to_edited_entry(Zor_action* action, const Dbm_reason* reason)
{
    // The result is dropped on purpose: if nothing can be restored, the repetition simply opens as
    // usual.
    if (editing(reason))
        (void)d2con_star_position_restore(action);
}

}  // namespace

namespace {

// Finds the table by the address of the action's node. A null action or any other command gives
// null, which callers take as "not a row".
const Row_nodes* nodes_of(Zor_action* action)
{
    const zor_node_rec* node = action != nullptr ? action->get_node() : nullptr;
    return node == &n_v2uru_measure_chain       ? &chain_nodes
           : node == &n_v2uru_measure_wchain    ? &wchain_nodes
           : node == &n_v2uru_measure_relative  ? &relative_nodes
           : node == &n_v2uru_measure_wrelative ? &wrelative_nodes
                                                : nullptr;
}

// The effect record of the action (not a hidden one) that the test accepts.
template <class Accept>
const V2uru_measure_rec* effect_member(Zor_action* action, Accept accept)
{
    // The first match in effect order wins.
    for (Zor_object* effect : action->get_effects()) {
        const auto* m = dynamic_cast<V2uru_measure*>(effect);
        if (m != nullptr && !effect->get_flag(flag_hidden_effect) && m->record() != nullptr && accept(*m->record()))
            return m->record();
    }
    return nullptr;
}

}  // namespace

// Finds the single dimension that belongs to a displacement parameter. It converts, sorts and
// drops points just as the execution does, so that neighbours in the list match the dimensions
// that were built. Null means the action is no row or has no result record; otherwise the result's
// own record is the fallback.
const V2uru_measure_rec* v2uru_row_member_of(Zor_action* action, Zor_object* dm)
{
    const Row_nodes* nodes = nodes_of(action);
    auto* result = action != nullptr ? dynamic_cast<V2uru_measure*>(action->select_result()) : nullptr;
    if (nodes == nullptr || result == nullptr || result->record() == nullptr)
        return nullptr;
    const V2uru_measure_rec& base = *result->record();
    const world_2d_rec& w = v2uru_measure_world(base);
    std::vector<V2uru_point_entry> entries =
        v2uru_collect_point_entries(action, nodes->row.star, nodes->row.p, nodes->row.dm);
    v2uru_entries_into_world(entries, w);
    // A base point node is what makes the command a baseline one.
    const bool baseline = nodes->bp != nullptr;
    if (baseline) {
        v2uru_sort_from_base(entries, base.a, base.p1);
        v2uru_drop_base_coincident_points(entries, base.a, base.p1);
    } else {
        v2uru_sort_along(entries, base.a);
        v2uru_drop_coincident_chain_points(entries, base.a);
    }
    // For sorted chain points A, B and C, the displacement of A leads to A-B and that of B to B-C.
    // C has no successor, so it falls back to the result. On baselines each entry is found by its
    // own point as p2.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].dm != dm)
            continue;
        const V2uru_measure_rec* member = nullptr;
        if (baseline)
            member = effect_member(action, [&](const V2uru_measure_rec& m) { return m.p2 == entries[i].at; });
        else if (i + 1 < entries.size())
            member = effect_member(action, [&](const V2uru_measure_rec& m) {
                const GDGVector &a = entries[i].at, &b = entries[i + 1].at;
                // The ends are compared both ways round, since a dimension may hold the pair in
                // either order.
                return (m.p1 == a && m.p2 == b) || (m.p1 == b && m.p2 == a);
            });
        return member != nullptr ? member : &base;
    }
    // The displacement belongs to no remaining entry, for example because its point was dropped as
    // coincident.
    return &base;
}

// Converts through the world of the dimension found, which need not be the result's own record.
bool v2uru_row_text_at(Zor_action* action, Zor_object* dm, const GDGVector& view, GDGVector* local)
{
    const V2uru_measure_rec* member = v2uru_row_member_of(action, dm);
    if (member == nullptr)
        return false;
    const GDGVector at = d2con_view_to_world(view, member->world);
    return v2uru_measure_world_to_local(*member, v2uru_measure_world(*member), at.x, at.y, local);
}

// Works out the same distance and angle as convert_free_position, but for a cursor and without
// changing the position. False means that distance and angle were not filled in.
bool v2uru_row_position_at(Zor_action* action, const GDGVector& view, double tolerance, double* distance,
                           double* angle)
{
    const Row_nodes* nodes = nodes_of(action);
    if (nodes == nullptr)
        return false;
    const bool baseline = nodes->bp != nullptr;
    Zor_object *p1 = nullptr, *p2 = nullptr;
    first_two(action, nodes->row, &p1, &p2);
    Zor_object* reference = baseline ? action->select_obj_par(nodes->bp) : p1;
    Zor_object* second = baseline ? p1 : p2;
    // The second point comes from first_two and has evaluated there; a base point has not, so the
    // reference is evaluated here.
    if (reference == nullptr || second == nullptr || !reference->eval())
        return false;
    const g2d_drawable* drawable = d2con_object_query_drawable(reference);
    const world_2d_rec* w = world_of(reference);
    if (drawable == nullptr || w == nullptr)
        return false;
    // Two worlds are in play: w of the reference holds the points, frame supplies the angle. They
    // differ only when the command has a world parameter, and a given world that does not evaluate
    // ends the call.
    const world_2d_rec* frame = w;
    if (nodes->world != nullptr) {
        Zor_object* given = action->select_obj_par(nodes->world);
        frame = given != nullptr && given->eval() ? d2con_world_record_of(given) : nullptr;
        if (frame == nullptr)
            return false;
    }
    GDGVector at = d2con_view_to_world(view, drawable->world);
    // If the result is being manipulated, its displacement is taken out so that the cursor fits
    // the points as they are stored.
    at = v2uru_unmanipulated_cursor(action, reference, at);
    v2uru_set_angle_globals(frame->a);
    const V2uru_measure_element r = v2uru_measure_element_of(reference), s = v2uru_measure_element_of(second);
    // The tolerance arrives in view units and is scaled into the reference's world. The count
    // returned is not used, so true means only that the call was made.
    v2uru_row_position_from_point(action, nodes->row, baseline, action->select_obj_par(nodes->a), r.point,
                                  v2uru_point_into_world(s.point, s.world, *w), frame->a, at,
                                  w->unview_scale(tolerance), distance, angle);
    return true;
}

void V2uru_measure_chain::EXECUTE(zor_boolean& ok) { execute_chain(this, chain_nodes, ok); }
void V2uru_measure_chain::PRE_ACTION(const Dbm_reason* reason)
{
    // The kind of position has to be kept before EXECUTE, because v2uru_measure_angle_mode
    // compares it with the position found then.
    v2uru_keep_position_byte(this, chain_nodes.pos);
    remember_edited_entry(this, chain_nodes, reason);
}
void V2uru_measure_chain::POST_ACTION(const Dbm_reason*)
{
    v2uru_drop_position_byte(this);
    forget_edited_entry(this);
}
// Runs for the repetition parameter and moves to the entry that the action's own PRE_ACTION
// remembered.
void V2uru_measure_chain_pks::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    go_to_edited_entry(action, reason);
}
void V2uru_measure_chain_pos::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    // Stores the old position's angle and distance in the result before a new position is picked.
    v2uru_measure_take_position_angle(action->select_obj_par(chain_nodes.pos), action);
}

void V2uru_measure_wchain::EXECUTE(zor_boolean& ok) { execute_chain(this, wchain_nodes, ok); }
// Unlike the chain without a world, no edited entry is remembered here, so POST_ACTION has just
// the byte to drop.
void V2uru_measure_wchain::PRE_ACTION(const Dbm_reason*) { v2uru_keep_position_byte(this, wchain_nodes.pos); }
void V2uru_measure_wchain::POST_ACTION(const Dbm_reason*) { v2uru_drop_position_byte(this); }
void V2uru_measure_wchain_pos::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    v2uru_measure_take_position_angle(action->select_obj_par(wchain_nodes.pos), action);
}

void V2uru_measure_relative::EXECUTE(zor_boolean& ok) { execute_relative(this, relative_nodes, ok); }
void V2uru_measure_relative::PRE_ACTION(const Dbm_reason* reason)
{
    v2uru_keep_position_byte(this, relative_nodes.pos);
    remember_edited_entry(this, relative_nodes, reason);
}
// Undoes both steps of PRE_ACTION; the byte and the remembered entry must not outlive the action.
void V2uru_measure_relative::POST_ACTION(const Dbm_reason*)
{
    v2uru_drop_position_byte(this);
    forget_edited_entry(this);
}
void V2uru_measure_relative_pks::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    go_to_edited_entry(action, reason);
}
void V2uru_measure_relative_pos::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    v2uru_measure_take_position_angle(action->select_obj_par(relative_nodes.pos), action);
}

// Shares execute_relative; its table has a world node, so the given world is used and a free
// position is not converted.
void V2uru_measure_wrelative::EXECUTE(zor_boolean& ok) { execute_relative(this, wrelative_nodes, ok); }
void V2uru_measure_wrelative::PRE_ACTION(const Dbm_reason*) { v2uru_keep_position_byte(this, wrelative_nodes.pos); }
void V2uru_measure_wrelative::POST_ACTION(const Dbm_reason*) { v2uru_drop_position_byte(this); }
void V2uru_measure_wrelative_pos::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    v2uru_measure_take_position_angle(action->select_obj_par(wrelative_nodes.pos), action);
}
