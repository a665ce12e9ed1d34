// "measure_plc1plc2" and "measure_wplc1plc2": the distance dimension
// between two elements, each a point, a line or a circle, in the world of
// the first element or in a world the user gives. A position that
// measure_plc1plc2 is given as a point becomes, at the first execution, a
// distance and an angle, so that the dimension line follows the elements
// from then on; measure_wplc1plc2 keeps it a point.

#include "v2uru_core/a_command_frame.h"
#include "v2uru_core/a_plc1plc2.h"
#include "v2uru_core/s_dimension_support.h"

#include "v2uru_core/o_measure.h"
#include "v2uru_core/o_position_objects.h"
#include "v2uru_core/s_annotation_inputs.h"
#include "v2uru_core/s_measure_pairs.h"
#include "v2uru_core/v2uru_classes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "d2con_core/o_point.h"
#include "d2con_schema/d2con_nodes_tree.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <typeinfo>

namespace {

// A point's drawable is its record: that is what the point's node event
// answers, read here without the event for a point of exactly that class
// (both elements of nearly every distance dimension).
g2d_drawable* drawable_of(Zor_object* object)
{
    if (typeid(*object) == typeid(D2con_point))
        return static_cast<D2con_point*>(object)->record();
    return d2con_object_query_drawable(object);
}

// The chosen element, evaluated and checked, with its drawable when asked (asked for
// once: the question goes through the element's node events); ok cleared
// otherwise.
Zor_object* element(Zor_action* action, const std::array<zor_node_rec*, 3>& branches, zor_boolean& ok,
                    g2d_drawable** drawable)
{
    Zor_object* object = v2uru_plc1plc2_element(action, branches);
    g2d_drawable* found = nullptr;
    if (ok) {
        ok = object != nullptr && object->eval();
        if (ok) {
            found = drawable_of(object);
            ok = found != nullptr && found->check(true, object);
        }
    }
    if (drawable != nullptr)
        *drawable = found;
    return object;
}

// The result's record is written at the end, after the elements are read:
// asked for now, its lines (a drawing's dimensions lie far apart) arrive
// meanwhile.
void ask_for_record(const Zor_object* result)
{
    const auto* dimension = zor_cast<const V2uru_measure>(result);
    if (dimension == nullptr || dimension->record() == nullptr)
        return;
    const auto* first = reinterpret_cast<const char*>(dimension->record());
    for (std::size_t at = 0; at < sizeof(V2uru_measure_rec); at += 64)
        __builtin_prefetch(first + at, 1);
}

void execute_distance(Zor_action* action, const V2uru_plc1plc2_nodes& nodes, zor_boolean& ok)
{
    ask_for_record(action->select_result());
    const bool given_world = nodes.world != nullptr;
    Zor_object* projection = action->select_obj_par(nodes.projection);
    bool projection_given = projection != nullptr;
    Zor_object* dm = action->select_obj_par(nodes.dm);
    Zor_object* world_object = given_world ? action->select_obj_par(nodes.world) : nullptr;
    if (given_world && ok)
        ok = world_object != nullptr && world_object->eval() && d2con_world_record_of(world_object) != nullptr;
    g2d_drawable* d1 = nullptr;
    Zor_object* e1 = element(action, nodes.plc1, ok, &d1);
    Zor_object* e2 = element(action, nodes.plc2, ok, nullptr);
    auto* position = zor_cast<V2uru_posmeas>(action->select_obj_par(nodes.pos));
    bool position_given = position != nullptr;
    auto* result = zor_cast<V2uru_measure>(action->select_result());
    if (!ok || result == nullptr || position == nullptr) {
        ok = false;
        return;
    }
    if (action->first_exec_on())
        projection_given = position_given = true;

    // Both elements and the first one's drawable lie in one world nearly
    // always: its record is looked up once.
    const V2uru_measure_element el1 = v2uru_measure_element_of(e1), el2 = v2uru_measure_element_of(e2, &el1);
    const world_2d_rec* w1 = d1 != nullptr ? v2uru_measure_world_of(d1->world, &el1) : nullptr;
    if (el1.kind == V2uru_measure_element::type::other || el2.kind == V2uru_measure_element::type::other ||
        w1 == nullptr) {
        v2uru_dimension_refuse(0, "The elements of a dimension are points, lines or circles", ok);
        return;
    }
    const world_2d_rec* w = given_world ? d2con_world_record_of(world_object) : w1;

    // A free position through a point becomes a distance and an angle.
    const bool position_free = position->get_is_created_by() == nullptr;
    if (!given_world && position_free && position->record() != nullptr && !position->record()->is_value) {
        v2uru_set_angle_globals(w1->a);
        GDGVector at = position->record()->vector;
        w1->rotate_vector(at.x, at.y, &at.x, &at.y);
        double distance = 0.0, angle = 0.0;
        v2uru_plc1plc2_auto_position(el1, el2, projection, *w1, at, 0.0, &distance, &angle);
        Zor_key key;
        V2uru_posmeas_rec* p = position->access_val(key);
        p->set_angle(angle);
        p->set_vector(0.0, 0.0, 0.0);
        p->set_distance(distance);
        position->update_val(key, false);
    }

    using type = V2uru_measure_element::type;
    if (el1.kind == type::point && el2.kind == type::point) {
        if (!w1->check_equal_scales()) {
            ok = false;
            return;
        }
        if (e1 == e2) {
            v2uru_dimension_refuse(9, "Begin- and endpoint are the same", ok, true);
            return;
        }
    }

    Zor_key key;
    V2uru_measure_rec* m = result->access_geo(key);
    m->control.kind = m->kind = measure_kind::plc1plc2;
    v2uru_measure_angle_mode(action, projection, position, *m, position_given, position_free, projection_given);
    v2uru_measure_text_displacement(dm, *m);
    if (given_world)
        m->world = world_object;
    else
        m->copy_world(*d1);
    const posmeas_rec pos = v2uru_posmeas_from_object(position, w);
    const bool first = action->first_exec_on() != 0;
    if (el1.kind == type::point && el2.kind == type::point)
        ok = v2uru_build_plc1plc2_measure(first, el1.point, el2.point, el1.world, el2.world, pos, *m, *w);
    else
        ok = v2uru_build_pair_measure(first, el1, el2, pos, v2uru_int_par(action, nodes.sel), *m, *w);
    result->update_geo(key, false);
}

}  // namespace

// ---- measure_plc1plc2 --------------------------------------------------------------------------

void V2uru_measure_plc1plc2::PRE_ACTION(const Dbm_reason*)
{
    v2uru_keep_position_byte(this, &n_v2uru_measure_plc1plc2_pos);
}

void V2uru_measure_plc1plc2::POST_ACTION(const Dbm_reason*) { v2uru_drop_position_byte(this); }

void V2uru_measure_plc1plc2::EXECUTE(zor_boolean& ok) { execute_distance(this, v2uru_plc1plc2_nodes(), ok); }

void V2uru_measure_plc1plc2_pos::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    v2uru_measure_take_position_angle(action->select_obj_par(&n_v2uru_measure_plc1plc2_pos), action);
    if (reason == &dbm_pre_or_post_for_dialog)
        v2uru_plc1plc2_line_picked_twice(action, v2uru_plc1plc2_nodes());
}

void V2uru_measure_plc1plc2_sel::TRAVERSE_VALUES_PAR(Zor_action* action, Zor_value* value,
                                                    void (*function)(Zor_value*, void*), void* data)
{
    v2uru_plc1plc2_traverse_sides(action, v2uru_plc1plc2_nodes(), value, function, data);
}

zor_boolean V2uru_measure_plc1plc2_sel::SELECT(Zor_action* action)
{
    Zor_key key;
    const bool selected = v2uru_plc1plc2_select_sides(action, v2uru_plc1plc2_nodes(), access_value(key));
    update_value(key);
    return selected;
}

// ---- measure_wplc1plc2 -------------------------------------------------------------------------

void V2uru_measure_wplc1plc2::PRE_ACTION(const Dbm_reason*)
{
    v2uru_keep_position_byte(this, &n_v2uru_measure_wplc1plc2_pos);
}

void V2uru_measure_wplc1plc2::POST_ACTION(const Dbm_reason*) { v2uru_drop_position_byte(this); }

void V2uru_measure_wplc1plc2::EXECUTE(zor_boolean& ok) { execute_distance(this, v2uru_wplc1plc2_nodes(), ok); }

void V2uru_measure_wplc1plc2_pos::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    v2uru_measure_take_position_angle(action->select_obj_par(&n_v2uru_measure_wplc1plc2_pos), action);
}

void V2uru_measure_wplc1plc2_sel::TRAVERSE_VALUES_PAR(Zor_action* action, Zor_value* value,
                                                     void (*function)(Zor_value*, void*), void* data)
{
    v2uru_plc1plc2_traverse_sides(action, v2uru_wplc1plc2_nodes(), value, function, data);
}

zor_boolean V2uru_measure_wplc1plc2_sel::SELECT(Zor_action* action)
{
    Zor_key key;
    const bool selected = v2uru_plc1plc2_select_sides(action, v2uru_wplc1plc2_nodes(), access_value(key));
    update_value(key);
    return selected;
}
