// The commands that make a layer the active one, move picked objects into
// a layer and hang a layer under another.

#include "basic_core/a_layer.h"
#include "basic_core/basic_classes_actions_group.h"
#include "basic_core/o_user.h"
#include "basic_core/s_command_ui.h"
#include "basic_core/s_model_predicates.h"
#include "basic_records/v_group_rec.h"
#include "basic_records/v_layer_ref.h"
#include "basic_schema/basic_nodes_actions_group.h"
#include "commands/s_layer_move.h"

#include "dbm/dbm_hooks.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "pcl/pcl_hooks.h"
#include "runtime/mes.h"

#include <vector>

namespace {

// Carries out three layer commands: making a layer active, moving picked objects into a layer, and
// hanging a layer under another. The hooks that run before a dialog prepare the layer references,
// and each EXECUTE reads them through layer_par. It returns at once when ok is already false,
// refuses missing, unwritable or locked targets by setting ok to false, and changes the model only
// after its checks have passed. The two moves also bring the display up to date, since what they
// moved now lies in another layer.
void report(int number, const char* text)
{
    mes_report_error(dbm_find_application("basic"), number, 2, text);
}

// The cast gives null for a missing value as well as for a value of another type, so both reach
// the callers as no layer.
Zor_object* layer_par(const Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    auto* ref = dynamic_cast<Basic_layer_ref*>(action->select_value_par(node, found));
    return ref != nullptr ? ref->layer : nullptr;
}

// A missing layer, or one without content, counts as not locked; callers refuse those cases with
// tests of their own.
bool locked(const Zor_object* layer)
{
    const Zor_basket_rec* content = layer != nullptr ? layer->get_user_rec() : nullptr;
    return content != nullptr && content->locked;
}

// The layer references of the sublayer move name layers, never models.
void clear_model_choice(Zor_par* par, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog)
        return;
    Zor_key key;
    if (auto* ref = dynamic_cast<Basic_layer_ref*>(par->access_value(key)))
        ref->model_choice = false;
    // Closes the access opened with the same key, whether or not the value was a layer reference.
    par->update_value(key);
}

}  // namespace

void Basic_layer_set_active::EXECUTE(zor_boolean& ok)
{
    Zor_object* layer = layer_par(this, &n_basic_layer_set_active_lay);
    if (!ok)
        return;
    if (layer == nullptr || layer->get_user_rec() == nullptr || !basic_check_layer_writable(layer, true, true)) {
        ok = false;
        return;
    }
    // Tests only the requested layer; the one remembered for another model has its own lock test
    // below.
    if (locked(layer)) {
        report(53, "A locked layer cannot be set active");
        ok = false;
        return;
    }
    Zor_basket_rec* content = layer->get_user_rec();
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_basket_rec* model = content->get_model();
    // Having no active basket, or one without a model, is treated like a change of model.
    if (active == nullptr || active->get_model() == nullptr || active->get_model() != model) {
        // A layer of another model: that model comes back with the layer
        // last active in it, unless that one is locked.
        Zor_object* top = model != nullptr ? model->get_owner() : nullptr;
        Zor_basket_rec* remembered = top != nullptr ? top->get_remembered_active_layer() : nullptr;
        // With nothing remembered, or a locked layer remembered, control falls through and the
        // requested layer itself becomes active.
        if (remembered != nullptr && !remembered->locked) {
            basic_command_ui().post_cancel_event();
            pcl_dialog().set_active_layer(remembered);
            // The requested layer is not made active here: the command ends with the remembered
            // one, and the display flags are not touched.
            return;
        }
    }
    pcl_dialog().set_active_layer(content);
    // The active layer is shown and can be picked in every viewport.
    if (auto* user = dynamic_cast<Basic_user*>(layer))
        user->set_display_flags(true, true);
}

// Proposes the layer the picked objects lie in, when they all lie in one.
void Basic_layer_move_objects_layer::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog)
        return;
    zor_boolean found = false;
    auto* objects = dynamic_cast<Basic_group_rec*>(action->select_value_par(&n_basic_layer_move_objects_obj_grp, found));
    Zor_key key;
    if (auto* ref = dynamic_cast<Basic_layer_ref*>(access_value(key))) {
        // Without picked objects the layer in the reference stays as it was; only the model choice
        // is switched off.
        if (objects != nullptr && objects->count() > 0) {
            // The first object's layer is the candidate. With two objects in A and one in B, A is
            // still entered but preselect is switched off.
            Zor_object* common = basic_layer_of(objects->at(0));
            ref->layer = common;
            if (basic_group_member_outside_layer(*objects, common) != nullptr)
                ref->preselect = false;
        }
        ref->model_choice = false;
    }
    update_value(key);
}

void Basic_layer_move_objects::EXECUTE(zor_boolean& ok)
{
    zor_boolean found = false;
    auto* objects = dynamic_cast<Basic_group_rec*>(select_value_par(&n_basic_layer_move_objects_obj_grp, found));
    Zor_object* target = layer_par(this, &n_basic_layer_move_objects_layer);
    if (!ok)
        return;
    if (target == nullptr || target->get_user_rec() == nullptr || !basic_check_layer_writable(target, true, true)) {
        ok = false;
        return;
    }
    // The layers the objects come from lose content, so they must be writable too. All are checked
    // before anything moves, and a single unwritable one refuses the whole command.
    if (objects != nullptr)
        for (int i = 0; i < objects->count(); ++i)
            if (!basic_check_layer_writable(basic_layer_of(objects->at(i)), true, true)) {
                ok = false;
                return;
            }
    if (locked(target)) {
        report(69, "An object or a set of objects cannot be moved to a locked layer");
        ok = false;
        return;
    }
    // An empty selection is no error, but it gets this far only with a valid target.
    if (objects == nullptr || objects->count() == 0)
        return;
    // Filled by the call below, then used to refresh the user objects among what was moved.
    Zor_group_rec family;
    if (!basic_collect_family_and_move(*objects, target, false, family, true)) {
        ok = false;
        return;
    }
    basic_refresh_moved_user_objects(family);
}

void Basic_layer_move_sublaye_to_move::PRE_ACTION(Zor_action* /*action*/, const Dbm_reason* reason)
{
    clear_model_choice(this, reason);
}

void Basic_layer_move_sublaye_layer::PRE_ACTION(Zor_action* /*action*/, const Dbm_reason* reason)
{
    clear_model_choice(this, reason);
}

void Basic_layer_move_sublaye::EXECUTE(zor_boolean& ok)
{
    Zor_object* moved = layer_par(this, &n_basic_layer_move_sublaye_to_move);
    Zor_object* parent = layer_par(this, &n_basic_layer_move_sublaye_layer);
    if (!ok)
        return;
    // These null tests must come before the table, whose entries dereference both layers as it is
    // built.
    if (moved == nullptr || parent == nullptr || parent->get_user_rec() == nullptr ||
        !basic_check_layer_writable(parent, true, true) || !basic_check_layer_writable(moved, true, true)) {
        ok = false;
        return;
    }
    // Every condition is evaluated when the table is built, and the order only decides which
    // message is given. A layer moved to itself, for example, gets 61 before the tests for 63, 62
    // and 64 are looked at.
    const struct {
        bool refused;
        int number;
        const char* text;
    } tests[] = {
        {locked(parent), 69, "An object or a set of objects cannot be moved to a locked layer"},
        {moved == parent, 61, "A layer can not be moved to itself"},
        {moved->get_user_rec() == nullptr || !moved->get_user_rec()->pick_through, 63, "A top layer can not be moved"},
        {basic_layer_holds_object(moved, parent), 62, "A layer can not be moved to one of its sublayers"},
        // A top layer is the model it heads: a layer is moved up to it.
        {moved->get_model() != parent->get_user_rec()->get_model(), 64,
         "A layer can not be moved from one model to another"},
    };
    for (const auto& t : tests)
        if (t.refused) {
            report(t.number, t.text);
            ok = false;
            return;
        }
    // Read before the basket changes, as afterwards the same call finds the new parent.
    Zor_object* old_parent = basic_layer_of(moved);
    pcl_dialog().layer_change_graphics(moved, old_parent, parent);
    // This is the move itself: only the layer's own basket changes, and its content stays in the
    // layer.
    moved->set_basket(parent->get_user_rec());
    // The enclosing layer is looked up again after the move. If it is the parent, the list holds
    // two entries; otherwise the parent is added as a third, so it is not redrawn twice.
    std::vector<Zor_object*> redraw{basic_layer_of(moved), moved};
    if (parent != redraw.front())
        redraw.push_back(parent);
    Dbm_display_interface& display = dbm_display();
    // All are taken out of the display before the first is evaluated again, so none is rebuilt
    // beside a stale one.
    for (Zor_object* o : redraw)
        display.uneval_object(o);
    for (Zor_object* o : redraw)
        display.reeval_object(o);
}
