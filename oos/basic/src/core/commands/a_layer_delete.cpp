// The command that removes a sublayer from its model. Its content is
// deleted with it (what the rest of the model needs of it first moves up
// into the parent layer), moved up into the parent layer, or moved up with
// its sublayers kept.

#include "basic_core/a_layer.h"
#include "basic_core/basic_classes_actions_group.h"
#include "basic_core/o_user.h"
#include "basic_core/s_model_predicates.h"
#include "basic_records/s_value_display.h"
#include "basic_records/v_layer_ref.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/dbm_marker.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <vector>

namespace {

void report(int number, int level, const char* text)
{
    mes_report_error(dbm_find_application("basic"), number, level, text);
}

// The user objects of the layer's content and of every content below it.
std::vector<Zor_object*> users_below(const Zor_object* layer)
{
    std::vector<Zor_object*> found;
    std::vector<const Zor_basket_rec*> todo{layer->get_user_rec()};
    while (!todo.empty()) {
        const Zor_basket_rec* basket = todo.back();
        todo.pop_back();
        if (basket == nullptr)
            continue;
        for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (o->get_flag(flag_user_type)) {
                found.push_back(o);
                todo.push_back(o->get_user_rec());
            }
    }
    return found;
}

// The objects and actions to move: those of the layer itself, and with
// `deep` those of the layers below it.
std::vector<Zor_object*> layers_of(Zor_object* layer, bool deep)
{
    std::vector<Zor_object*> layers{layer};
    if (deep) {
        for (Zor_object* o : users_below(layer))
            if (o->is_layer())
                layers.push_back(o);
    } else {
        for (Zor_object* o = layer->get_user_rec()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (o->is_layer())
                layers.push_back(o);
    }
    return layers;
}

void move_content(Zor_object* layer, Zor_object* parent, bool deep)
{
    Basic_layer_move move{parent, deep};
    std::vector<Zor_object*> objects;
    for (Zor_object* l : deep ? layers_of(layer, true) : std::vector<Zor_object*>{layer})
        for (Zor_object* o = l->get_user_rec()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            objects.push_back(o);
    for (Zor_object* o : objects)
        deep ? basic_move_object_if_not_layer(o, &move) : basic_move_object_into_layer(o, &move);
}

void move_actions_of(Zor_object* layer, Zor_basket_rec* target)
{
    if (!layer->is_layer() || !basic_layer_actions_counted(layer))
        return;
    Zor_basket_rec* content = layer->get_user_rec();
    std::vector<Zor_action*> actions;
    for (Zor_action* a = content->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
        actions.push_back(a);
    for (Zor_action* a : actions) {
        a->remove_from_basket();
        a->append_to_basket(target);
    }
}

void move_actions(Zor_object* layer, Zor_object* parent, bool deep)
{
    for (Zor_object* l : layers_of(layer, deep))
        move_actions_of(l, parent->get_user_rec());
}

struct Outside_walk {
    const Zor_group_rec* inside = nullptr;
    bool reached_outside = false;
};

void note_outside(Zor_object* object, void* data)
{
    auto* walk = static_cast<Outside_walk*>(data);
    if (!walk->inside->is_object_present(object)) {
        walk->reached_outside = true;
        dbm_stop_traverse();
    }
}

Zor_group_rec objects_of(const Zor_object* layer)
{
    Zor_group_rec group;
    for (Zor_object* o = layer->get_user_rec()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        group.store_object(o, false);
    return group;
}

// Actions whose products reach objects outside the layer go up into the
// parent layer, so that those objects keep what they were made of.
void keep_outside_actions(Zor_object* layer, Zor_object* parent)
{
    const Zor_group_rec inside = objects_of(layer);
    Dbm_scoped_marker marker;
    std::vector<Zor_action*> actions;
    for (Zor_object* l : layers_of(layer, true))
        for (Zor_action* a = l->get_user_rec()->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
            actions.push_back(a);
    for (Zor_action* a : actions) {
        Outside_walk walk{&inside};
        a->traverse_family_with_marker(true, false, false, false, false, note_outside, marker.get(), &walk);
        if (walk.reached_outside) {
            a->remove_from_basket();
            a->append_to_basket(parent->get_user_rec());
        }
    }
}

// Objects that objects outside the layer depend on go up into the parent
// layer, marked deleted there, so that their dependants stay whole.
void keep_outside_dependents(Zor_object* layer, Zor_object* parent)
{
    const Zor_group_rec inside = objects_of(layer);
    Dbm_scoped_marker marker;
    Basic_layer_move move{parent, false};
    for (int i = 0; i < inside.count(); ++i) {
        Zor_object* x = inside.at(i);
        if (x->has_marker(marker.get()))
            continue;
        Outside_walk walk{&inside};
        x->traverse_family_with_marker(true, false, false, note_outside, marker.get(), &walk);
        if (!walk.reached_outside)
            continue;
        basic_move_object_into_layer(x, &move);
        pcl_dialog().remove_object_graphics(x);
        x->set_deleted();
        x->protocol_delete();
    }
}

// A layer already deleted with the layer around it (a layer takes its
// content into the deletion) is left alone: one deletion, one journal line.
void delete_layer_object(Zor_object* layer)
{
    if (layer->get_user_rec() == nullptr || !layer->get_user_rec()->pick_through || layer->deleted_on())
        return;
    layer->set_deleted();
    pcl_dialog().remove_object_graphics(layer);
    layer->protocol_delete();
}

// The mode of the deletion: a top layer cancels, an empty layer is deleted
// without asking; otherwise the user chooses, where there is one to ask.
void choose_mode(Zor_object* layer, Zor_par* mode, bool interactive)
{
    if (layer == nullptr || mode == nullptr)
        return;
    if (layer->get_basket() == dbm_global_basket()) {
        mode->set_enum(&n_basic_delete_enum_cancel);
        return;
    }
    if (layer->get_user_rec() != nullptr && basic_layer_is_empty(layer)) {
        mode->set_enum(&n_basic_delete_enum_delete);
        return;
    }
    // A batch run or a script that gives the mode keeps it: nobody is asked.
    if (!interactive || fut_batch)
        return;
    // The user chooses in the module's choice popup; closing it cancels.
    static zor_node_rec* const modes[] = {&n_basic_delete_enum_delete, &n_basic_delete_enum_move,
                                          &n_basic_delete_enum_move_with_substruc, &n_basic_delete_enum_cancel};
    const int answer = basic_value_display().choice(
        dbm_find_application("basic"), 0, MES_QUESTION,
        "These objects will be lost (only visible layers!)\n"
        "[ Delete ] [ Move up ] [ Move up and keep sublayers ] [ Cancel ]",
        nullptr);
    mode->set_enum(answer >= 0 && answer < 4 ? modes[answer] : &n_basic_delete_enum_cancel);
}

Zor_object* layer_of_action(const Zor_action* action)
{
    zor_boolean found = false;
    auto* ref = dynamic_cast<Basic_layer_ref*>(action->select_value_par(&n_basic_layer_delete_layer, found));
    return ref != nullptr ? ref->layer : nullptr;
}

}  // namespace

void Basic_layer_delete_layer::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog && is_set())
        choose_mode(layer_of_action(action), action->find_par(&n_basic_layer_delete_mode), true);
}

void Basic_layer_delete_mode::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_kex && is_set())
        choose_mode(layer_of_action(action), this, false);
}

void Basic_layer_delete::EXECUTE(zor_boolean& ok)
{
    Zor_object* layer = layer_of_action(this);
    zor_node_rec* mode = select_enum_par(&n_basic_layer_delete_mode);
    if (!ok)
        return;
    if (layer == nullptr || layer->get_user_rec() == nullptr || !basic_check_layer_writable(layer, true, true)) {
        ok = false;
        return;
    }
    if (layer->get_basket() == dbm_global_basket()) {
        report(223, 1, "layer_delete : the top layer cannot be deleted (use 'model_close')");
        ok = false;
    }
    if (basic_layer_has_locked_sublayer(layer)) {
        report(222, 1, "layer_delete : a locked (sub-)layer cannot be deleted");
        ok = false;
    }
    if (!ok)
        return;
    if (mode == &n_basic_delete_enum_move && basic_layer_has_udo_sublayer(layer)) {
        report(232, 1, "layer_delete : a sublayer converted from an UDO cannot be moved");
        ok = false;
        return;
    }
    if (mode == nullptr || mode == &n_basic_delete_enum_cancel)
        return;
    const bool held_active = basic_layer_holds_active_layer(layer);
    Zor_object* parent = basic_layer_of(layer);
    if (parent == nullptr || parent->get_user_rec() == nullptr) {
        ok = false;
        return;
    }
    const bool keep_sublayers = mode == &n_basic_delete_enum_move_with_substruc;
    if (!basic_layer_is_empty(layer)) {
        if (mode == &n_basic_delete_enum_move || keep_sublayers) {
            move_content(layer, parent, !keep_sublayers);
            move_actions(layer, parent, !keep_sublayers);
        } else {
            keep_outside_actions(layer, parent);
            keep_outside_dependents(layer, parent);
        }
    }
    if (keep_sublayers) {
        delete_layer_object(layer);
    } else {
        std::vector<Zor_object*> layers = layers_of(layer, true);
        for (Zor_object* l : layers)
            delete_layer_object(l);
    }
    basic_layer_remove_from_views(layer);
    if (held_active)
        pcl_dialog().set_active_layer(parent->get_user_rec());
}
