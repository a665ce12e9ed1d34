// The model side of the dialog manager's single-object operations, the
// base of the dialog interface (batch runs, tests): the checks that
// protect locked layers and user-defined object types, the deletion marks,
// moves and removals, and their journal statements. Graphics are the
// dialog's business and are skipped here.

#include "pcl_internal.h"

#include "dbm/dbm_hooks.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "kex/kex_program.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

void warn(int number, const char* text)
{
    mes_report_error(nullptr, number, MES_WARNING, text);
}

}  // namespace

zor_boolean pcl_has_locked_sub_layer(Zor_object* layer)
{
    Zor_basket_rec* record = layer->get_user_rec();
    if (record == nullptr)
        return false;
    if (record->locked)
        return true;
    for (Zor_object* o = record->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (o->is_layer() && pcl_has_locked_sub_layer(o))
            return true;
    return false;
}

void Pcl_dialog_interface::delete_object(Zor_object* object)
{
    if (object->in_locked_layer()) {
        warn(54, "An object in a locked layer cannot be deleted");
        return;
    }
    if (object->inherited_on()) {
        warn(80, "An object belonging to a UDOT definition cannot be deleted");
        return;
    }
    if (object->is_layer() && pcl_has_locked_sub_layer(object)) {
        mes_report_error(nullptr, 222, MES_ERROR, "layer_delete : a locked (sub-)layer cannot be deleted");
        return;
    }
    // Scripts may delete layers; a user in a dialog may not.
    if (!kex_active() && object->is_layer()) {
        const std::string layer = mes_translate_message(nullptr, 86, MES_LABEL, " Layer ");
        mes_report_error(nullptr, 140, MES_WARNING, "Objecttype %s not allowed", layer.c_str());
        return;
    }
    // Marked first: a window that takes the model's objects again while the
    // graphics go (the structure window's redraw) passes this one over.
    object->set_deleted();
    remove_object_graphics(object);
    object->protocol_delete();
}

void Pcl_dialog_interface::undo_delete_object(Zor_object* object)
{
    if (object->in_locked_layer()) {
        warn(68, "An object in a locked layer cannot be undo_deleted");
        return;
    }
    if (object->inherited_on()) {
        warn(81, "An object belonging to a UDOT definition cannot be undo_deleted");
        return;
    }
    // An unloaded type is no type of the model any more: brought back, the
    // object would be lost by the next save.
    if (dbm_ud_type_unloaded(object)) {
        warn(81, "An object cannot be undo_deleted: its type is unloaded");
        return;
    }
    object->set_undeleted();
    restore_object_graphics(object);
    object->protocol_undo_delete();
}

void Pcl_dialog_interface::move_object_to_layer(Zor_object* object, Zor_object* layer, zor_boolean journal)
{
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
    layer_change_graphics(object, object->get_basket()->get_owner(), layer);
    if (journal)
        object->protocol_move_to_layer(layer);
    object->set_basket(target);
}

void Pcl_dialog_interface::remove_action(Zor_action* action)
{
    if (action == nullptr)
        return;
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
    uneval_victims(victims);
    reeval_victims(victims);
    for (Zor_object* p : products)
        remove_product(p);
}

void Pcl_dialog_interface::uneval_victims(const std::vector<Zor_object*>& victims)
{
    for (Zor_object* v : victims)
        uneval_object_graphics(v, true);
}

void Pcl_dialog_interface::reeval_victims(const std::vector<Zor_object*>& victims)
{
    for (Zor_object* v : victims)
        v->eval();
}

void Pcl_dialog_interface::remove_product(Zor_object* product) { product->set_deleted(); }

int Pcl_dialog_interface::set_active_layer(Zor_basket_rec* basket)
{
    dbm_show_active_layer(basket);
    return 0;
}

Zor_action* Pcl_dialog_interface::set_zor_action(Zor_action* action)
{
    dbm_display().set_executing_action(action);
    return nullptr;
}

void Pcl_dialog_interface::close_and_draw_object(Zor_object* object) { object->close(true, true); }

void Pcl_dialog_interface::uneval_object_graphics(Zor_object* object, zor_boolean full)
{
    if (!object->get_flag(flag_no_uneval))
        object->uneval(full);
}

void Pcl_dialog_interface::redraw_action_family(Zor_action* action)
{
    if (action != nullptr)
        action->eval(nullptr, true);
}

void Pcl_dialog_interface::draw_object_first_time(Zor_object* object) { object->eval(); }

void Pcl_dialog_interface::comment_line(const char* text)
{
    mes_print(text);
    mes_flush();
}

// ---- the single-object operations through the dialog installed --------------------------------------

void pcl_delete_object(Zor_object* object) { pcl_dialog().delete_object(object); }
void pcl_undo_delete_object(Zor_object* object) { pcl_dialog().undo_delete_object(object); }
void pcl_move_to_layer(Zor_object* object, Zor_object* layer) { pcl_dialog().move_object_to_layer(object, layer, true); }
void pcl_remove_action_default(Zor_action* action) { pcl_dialog().remove_action(action); }
int pcl_set_active_layer(Zor_basket_rec* basket) { return pcl_dialog().set_active_layer(basket); }
