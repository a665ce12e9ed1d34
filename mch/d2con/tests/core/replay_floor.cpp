// The floor of an evaluation again (replay_floor.h).

#include "replay_floor.h"

#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_point_rec.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_prop.h"

#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "records/dbm_eval_state.h"
#include "runtime/mes_print.h"

#include "actions/points/a_meeting.h"

#include <array>
#include <cstdlib>

namespace {

// The objects an object's properties refer to: of the chain's types only
// a line has one, its z level (its style is a value without a check).
void add_property_objects(Zor_object* object, std::vector<Zor_object*>& to)
{
    Zor_object* z = nullptr;
    if (dbm_properties_checked(object->get_main_type()) || object->get_main_type() != &n_d2con_line ||
        !object->GET_PROPERTY(&n_d2con_line_z, z)) {
        mes_error_printf("floor: an object's properties are not the kind the floor is written for\n");
        std::exit(2);
    }
    if (z != nullptr)
        to.push_back(z);
}

}  // namespace

void floor_add_step(Floor_order& order, Zor_object* object, std::initializer_list<Zor_object*> inputs,
                    Floor_work work)
{
    order.work.push_back(work);
    Zor_action* creator = object->get_is_created_by();
    Floor_step s{object, creator, uint32_t(order.inputs.size()), 0, false};
    order.inputs.insert(order.inputs.end(), inputs.begin(), inputs.end());
    if (dbm_properties_evaluated(object->get_main_type()))
        add_property_objects(object, order.inputs);
    s.end = uint32_t(order.inputs.size());
    s.answers_events = creator != nullptr && dbm_action_answers_events(creator);
    // What the floor takes for granted of the order: one basket of the root
    // model, plain creators that nothing else unevaluates.
    if (object->get_basket() != order.basket || object->get_flag(flag_no_uneval) || object->is_manipulated() ||
        (creator != nullptr && (!creator->get_effects().empty() || creator->select_result() != object))) {
        mes_error_printf("floor: an object of the chain is not the plain kind the floor is written for\n");
        std::exit(2);
    }
    order.steps.push_back(s);
}

Floor_order floor_start_order(Zor_object* moved)
{
    Floor_order order;
    order.basket = moved->get_basket();
    order.note_model = order.basket->display_note_model();
    if (dbm_in_owned_nested_model(moved) || dbm_basket_is_held_layer(order.basket)) {
        mes_error_printf("floor: the chain lies in a nested model\n");
        std::exit(2);
    }
    floor_add_step(order, moved, {});
    return order;
}

namespace {

// The move's marking: each object back on its creator (the moved value
// unevaluated alone), each creator unevaluated, one display note for the
// basket.
void floor_mark(Floor_order& order)
{
    bool noted = false;
    for (const Floor_step& s : order.steps) {
        if (s.creator == nullptr) {
            s.object->reset_pending_action();
            continue;
        }
        if (s.object->reset_to_creator_uncounted(s.creator)) {
            ++dbm_object_eval_flips;
            noted = true;
        }
        s.creator->set_flag(flag_evaluated, false);
    }
    if (noted)
        order.basket->note_display_change();
}

[[gnu::always_inline]] inline bool at_rest(const Zor_object* input)
{
    constexpr uint32_t state = flag_evaluated | flag_valid | flag_hidden_effect | flag_obj_under_eval |
                               flag_local_unevaluated | flag_user_attrib;
    return (input->flags() & state) == (flag_evaluated | flag_valid) && input->get_next_pending() == nullptr;
}

// The executions on the records: what each kind's EXECUTE computes and
// writes, its inputs resolved. Each answers success.
[[gnu::always_inline]] inline bool execute_on_records(const Floor_work& w)
{
    switch (w.kind) {
    case Floor_kind::relative: {
        auto* result = static_cast<D2con_point_rec*>(w.result);
        const auto* p = static_cast<const D2con_point_rec*>(w.in[0]);
        const double dx = d2con_length_value(const_cast<Zor_object*>(static_cast<const Zor_object*>(w.in[1])));
        const double dy = d2con_length_value(const_cast<Zor_object*>(static_cast<const Zor_object*>(w.in[2])));
        double x = dx, y = dy;
        result->copy_world(*p);
        if (w.world != nullptr)
            w.world->scale_rotate_vector(dx, dy, &x, &y);
        result->set_point(p->get_point() + GDGVector(x, y, 0));
        return true;
    }
    case Floor_kind::between: {
        auto* result = static_cast<D2con_point_rec*>(w.result);
        const auto* p1 = static_cast<const D2con_point_rec*>(w.in[0]);
        const auto* p2 = static_cast<const D2con_point_rec*>(w.in[1]);
        const double t = static_cast<const D23bs_prop_rec*>(w.in[2])->get_prop();
        const GDGVector a = p1->get_point();
        result->copy_world(*p1);
        result->set_point(GDGVectorAdd(a, GDGVectorScale(GDGVectorSub(p2->get_point(), a), t)));
        return true;
    }
    case Floor_kind::line: {
        auto* result = static_cast<D2con_line_rec*>(w.result);
        const auto* p1 = static_cast<const D2con_point_rec*>(w.in[0]);
        result->copy_world(*p1);
        return result->set_two_points(p1->get_point(), static_cast<const D2con_point_rec*>(w.in[1])->get_point());
    }
    case Floor_kind::crossing: {
        auto* result = static_cast<D2con_point_rec*>(w.result);
        const auto* l1 = static_cast<const D2con_line_rec*>(w.in[0]);
        const auto* l2 = static_cast<const D2con_line_rec*>(w.in[1]);
        // As the execution's short road: fewer crossings than fill the room.
        std::array<GDGVector, d2con_lines_room> room;
        const int32_t count = d2con_lines_meet(*l1, *l2, room);
        if (count < 1 || static_cast<std::size_t>(count) >= room.size())
            return false;
        result->copy_world(*l1);
        result->set_point(room[0]);
        return true;
    }
    case Floor_kind::sum:
        static_cast<D23bs_len_rec*>(w.result)->set_value(static_cast<const D23bs_len_rec*>(w.in[0])->get_value() +
                                                         static_cast<const D23bs_len_rec*>(w.in[1])->get_value());
        return true;
    case Floor_kind::none:
        break;
    }
    return false;
}

// The evaluation of the order, each object in turn; false at the first
// object whose state is not the one the floor is written for, or whose
// execution failed. A pass that
// found given bits risen clears every creator's and, when none rose while
// it ran, knows them all clear at that count.
template <bool OnRecords>
bool floor_eval(Floor_order& order)
{
    const uint64_t rises = dbm_given_rises;
    const Floor_work* work = order.work.data();
    const uint32_t slot = order.basket != nullptr ? order.steps.front().object->basket_slot() : 0;
    Zor_object* const* inputs = order.inputs.data();
    for (const Floor_step& s : order.steps) {
        const Floor_work& w = *work++;
        Zor_object* object = s.object;
        Zor_action* creator = s.creator;
        if (dbm_mode_word != 0 || object->basket_slot() != slot)
            return false;
        if (creator == nullptr) {
            // The moved value: evaluated to the end, nothing to execute.
            if (object->get_next_pending() != nullptr)
                return false;
            object->finish_evaluation<true>(true, order.note_model);
            continue;
        }
        if ((object->flags() & (flag_evaluated | flag_first_eval | flag_obj_under_eval)) != 0 ||
            object->get_next_pending() != creator ||
            (creator->flags() & (flag_evaluated | flag_under_evaluation)) != 0)
            return false;
        for (uint32_t i = s.first; i != s.end; ++i)
            if (!at_rest(inputs[i]) || inputs[i]->basket_slot() != slot)
                return false;
        object->set_flag(flag_obj_under_eval, true);
        zor_boolean ok = true;
        {
            Dbm_current_action_scope current(creator);
            creator->set_flag(flag_under_evaluation, true);
            dbm_cancel_stop_traverse();
            if constexpr (OnRecords)
                ok = execute_on_records(w);
            else
                creator->EXECUTE(ok);
            creator->set_flag(flag_under_evaluation, false);
            if (dbm_given_rises != order.given_at)
                Zor_par::clear_given_of_list(creator->get_pars());
            if (ok) [[likely]] {
                creator->set_flag(flag_evaluated | flag_valid, true);
            } else {
                creator->set_flag(flag_evaluated, true);
                creator->set_flag(flag_valid, false);
            }
            if (s.answers_events) [[unlikely]] {
                zor_boolean executed = true;
                creator->handle_node_event(dbm_basic_post_eval_field(), &executed);
            }
        }
        object->finish_evaluation<true>(ok, order.note_model);
        if ((dbm_step_watchers & dbm_watch_display) != 0) [[unlikely]]
            dbm_call_eval_hook(object, "post_eval");
        // The object is left as the replay leaves a failure; what hangs on
        // it is not the floor's chain any more.
        if (!ok) [[unlikely]]
            return false;
    }
    if (dbm_given_rises == rises)
        order.given_at = rises;
    return true;
}

}  // namespace

bool floor_move(Zor_object* moved, Floor_order& order, double to, bool on_records)
{
    auto* length = zor_cast<D23bs_length>(moved);
    Zor_key key;
    length->access_val(key)->set_value(to);
    length->update_val(key, false);
    floor_mark(order);
    return on_records ? floor_eval<true>(order) : floor_eval<false>(order);
}
