// Moving objects between layers: one object, and an object with the
// objects it was made of in its own layer (its move family).

#include "basic_core/a_layer.h"
#include "commands/s_layer_move.h"

#include "dbm/dbm_hooks.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <vector>

namespace {

void report(int number, const char* text)
{
    mes_report_error(dbm_find_application("basic"), number, 2, text);
}

}  // namespace

Zor_object* basic_layer_of(const Zor_object* object)
{
    Zor_basket_rec* basket = object != nullptr ? object->get_basket() : nullptr;
    return basket != nullptr ? basket->get_owner() : nullptr;
}

void basic_move_object_into_layer(Zor_object* object, void* data)
{
    const auto* move = static_cast<const Basic_layer_move*>(data);
    Zor_basket_rec* target = move->target != nullptr ? move->target->get_user_rec() : nullptr;
    if (object == nullptr || target == nullptr)
        return;
    if (object->in_locked_layer()) {
        report(70, "An object in a locked layer cannot be moved to another layer");
        return;
    }
    if (object->inherited_on()) {
        report(82, "An object belonging to a UDOT cannot be moved to another layer");
        return;
    }
    Zor_object* old_layer = basic_layer_of(object);
    Zor_basket_rec* before = object->get_basket();
    object->set_basket(target);
    if (object->get_basket() == before)
        return;  // refused (another model)
    if (!fut_batch && !object->deleted_on())
        pcl_dialog().layer_change_graphics(object, old_layer, move->target);
    // The journal keeps the move in batch runs too: a replay must find the
    // object where the run left it.
    if (move->journal)
        object->protocol_move_to_layer(move->target);
}

void basic_move_object_if_not_layer(Zor_object* object, void* data)
{
    if (object != nullptr && !object->is_layer())
        basic_move_object_into_layer(object, data);
}

namespace {

// Collects the move family into the group: the object, its creating
// action's result and the object inputs of that action that lie in the
// action's own basket, and so on. False when it reaches an object or an
// action of a user-defined type's instance. Walks with a stack of its own:
// a family can be a chain of a million objects.
bool collect_move_family(Zor_object* start, int marker, Zor_group_rec& family)
{
    std::vector<Zor_object*> todo{start};
    std::vector<Zor_object*> inputs;
    while (!todo.empty()) {
        Zor_object* object = todo.back();
        todo.pop_back();
        if (object == nullptr || object->has_marker(marker))
            continue;
        object->set_marker(marker);
        if (object->inherited_on())
            return false;
        family.store_object(object, false);
        Zor_action* action = object->get_is_created_by();
        if (action == nullptr || action->has_marker(marker))
            continue;
        action->set_marker(marker);
        if (action->inherited_on())
            return false;
        inputs.clear();
        action->traverse_pars(
            [](Zor_par* par, void* data) {
                if (par->is_objectpar())
                    if (Zor_object* input = par->get_object())
                        static_cast<std::vector<Zor_object*>*>(data)->push_back(input);
            },
            &inputs);
        // The stack takes the inputs last first, after the result.
        for (auto it = inputs.rbegin(); it != inputs.rend(); ++it)
            if ((*it)->get_basket() == action->get_basket())
                todo.push_back(*it);
        todo.push_back(action->select_result());
    }
    return true;
}

}  // namespace

bool basic_collect_family_and_move(const Zor_group_rec& objects, Zor_object* target, zor_boolean journal,
                                   Zor_group_rec& family, bool report_udot)
{
    int marker = dbm_alloc_marker();
    bool complete = true;
    for (int i = 0; i < objects.count() && complete; ++i)
        complete = collect_move_family(objects.at(i), marker, family);
    if (!complete) {
        dbm_release_marker(marker);
        if (report_udot)
            report(82, "An object belonging to a UDOT cannot be moved to another layer");
        return false;
    }
    Basic_layer_move move{target, journal};
    for (int i = 0; i < family.count(); ++i)
        basic_move_object_into_layer(family.at(i), &move);
    dbm_release_marker(marker);
    return true;
}

void basic_refresh_moved_user_objects(const Zor_group_rec& family)
{
    Zor_group_rec shown;
    for (int i = 0; i < family.count(); ++i) {
        Zor_object* o = family.at(i);
        if (!o->get_flag(flag_user_type))
            continue;
        shown.store_object(o, true);
        if (Zor_object* parent = basic_layer_of(o))
            shown.store_object(parent, true);
    }
    Dbm_display_interface& display = dbm_display();
    for (int i = 0; i < shown.count(); ++i)
        display.uneval_object(shown.at(i));
    for (int i = 0; i < shown.count(); ++i)
        display.reeval_object(shown.at(i));
}

void basic_move_object_to_layer(Zor_object* object, Zor_object* target, zor_boolean journal, Zor_group_rec* group)
{
    Zor_group_rec one;
    one.store_object(object, false);
    Zor_group_rec local;
    Zor_group_rec& family = group != nullptr ? *group : local;
    if (basic_collect_family_and_move(one, target, journal, family, false) && group == nullptr)
        basic_refresh_moved_user_objects(family);
}
