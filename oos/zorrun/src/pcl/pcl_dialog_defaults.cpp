// The model side of the dialog manager's single-object operations, used
// while no dialog manager is installed (batch runs, tests): the checks that
// protect locked layers and user-defined object types, the deletion marks,
// moves and removals, and their journal statements. Graphics are the
// dialog's business and are skipped here.

#include "pcl_internal.h"

#include "dbm/dbm_hooks.h"
#include "dbm/dbm_journal.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/mes.h"

#include <vector>

namespace {

void warn(int number, const char* text)
{
    mes_report_error(nullptr, number, MES_WARNING, text);
}

bool has_locked_sub_layer(Zor_object* layer)
{
    Zor_basket_rec* record = layer->get_user_rec();
    if (record == nullptr)
        return false;
    if (record->locked)
        return true;
    for (Zor_object* o = record->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (o->is_layer() && has_locked_sub_layer(o))
            return true;
    return false;
}

}  // namespace

void pcl_delete_object(Zor_object* object)
{
    if (auto hook = pcl_dialog_hooks().delete_object) {
        hook(object);
        return;
    }
    if (object->in_locked_layer()) {
        warn(54, "An object in a locked layer cannot be deleted");
        return;
    }
    if (object->inherited_on()) {
        warn(80, "An object belonging to a UDOT definition cannot be deleted");
        return;
    }
    if (object->is_layer() && has_locked_sub_layer(object)) {
        mes_report_error(nullptr, 222, MES_ERROR, "layer_delete : a locked (sub-)layer cannot be deleted");
        return;
    }
    object->set_deleted();
    object->protocol_delete();
}

void pcl_undo_delete_object(Zor_object* object)
{
    if (auto hook = pcl_dialog_hooks().undo_delete_object) {
        hook(object);
        return;
    }
    if (object->in_locked_layer()) {
        warn(68, "An object in a locked layer cannot be undo_deleted");
        return;
    }
    if (object->inherited_on()) {
        warn(81, "An object belonging to a UDOT definition cannot be undo_deleted");
        return;
    }
    object->set_undeleted();
    object->protocol_undo_delete();
}

void pcl_move_to_layer(Zor_object* object, Zor_object* layer)
{
    if (auto hook = pcl_dialog_hooks().move_object_to_layer) {
        hook(object, layer, true);
        return;
    }
    if (object->deleted_on())
        return;
    bool refused = false;
    if (object->in_locked_layer()) {
        warn(70, "An object in a locked layer cannot be moved to another layer");
        refused = true;
    }
    if (object->inherited_on()) {
        warn(82, "An object belonging to a UDOT cannot be moved to another layer");
        refused = true;
    }
    Zor_basket_rec* target = layer->get_user_rec();
    if (refused || target == nullptr || target == object->get_basket())
        return;
    // An object stays in its model: a move elsewhere is refused before it is journalled.
    if (target->get_model() != object->get_model()) {
        mes_report_error(nullptr, 23, MES_ERROR, "An object cannot be moved from one model to another");
        return;
    }
    object->protocol_move_to_layer(layer);
    object->set_basket(target);
}

void pcl_remove_action_default(Zor_action* action)
{
    if (auto hook = pcl_dialog_hooks().remove_action) {
        hook(action);
        return;
    }
    if (dbm_node_has_attribute(action->get_node(), att_action_manipulator))
        action->protocol_remove_manipulator();
    else
        action->protocol_remove_action();
    std::vector<Zor_object*> products;
    if (Zor_object* result = action->select_result())
        products.push_back(result);
    for (Zor_object* e : action->get_effects())
        products.push_back(e);
    std::vector<Zor_object*> victims;
    action->traverse_victims([](Zor_action*, Zor_object* o, void* d) {
        static_cast<std::vector<Zor_object*>*>(d)->push_back(o);
    }, &victims);
    for (Zor_object* p : products)
        if (dbm_node_has_attribute(p->get_main_type(), att_object_state_change))
            p->STATE_CHANGE(pre_delete_create_action);
    dbm_free_action(action, false, false);
    for (Zor_object* v : victims)
        pcl_uneval_object_graphics(v, true);
    for (Zor_object* v : victims)
        v->eval();
    for (Zor_object* p : products)
        p->set_deleted();
}

int pcl_set_active_layer(Zor_basket_rec* basket)
{
    if (auto hook = pcl_dialog_hooks().set_active_layer)
        return hook(basket);
    dbm_show_active_layer(basket);
    return 0;
}
