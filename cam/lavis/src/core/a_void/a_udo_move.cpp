// The commands that move a user object: into another layer or user object
// (attach) and back to the top of its model (detach). A user object, like
// a layer, owns a basket; the layers, user objects and the model form the
// hierarchy the structure windows show.

#include "lavis_core/lavis_classes_actions_lavis.h"

#include "lavis_core/s_display.h"

#include "basic_core/a_layer.h"
#include "basic_core/o_user.h"
#include "lavis_schema/lavis_nodes_actions_lavis.h"

#include "dbm/dbm_hooks.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "pcl/pcl_hooks.h"

#include <vector>

namespace {

// The basket that was active when "to" was asked for.
Zor_basket_rec* remembered_active = nullptr;

Zor_object* user_par(Zor_action* action, zor_node_rec* node)
{
    return dynamic_cast<Basic_user*>(action->select_obj_par(node));
}

// The object that owns the basket holding the object (its present parent).
Zor_object* parent_of(const Zor_object* object)
{
    Zor_basket_rec* basket = object != nullptr ? object->get_basket() : nullptr;
    return basket != nullptr ? basket->get_owner() : nullptr;
}

// Whether the basket is the own basket of `user` or lies below it.
bool inside(Zor_basket_rec* basket, const Zor_object* user)
{
    Zor_basket_rec* own = user->get_user_rec();
    for (Zor_basket_rec* b = basket; b != nullptr;) {
        if (b == own)
            return true;
        Zor_object* owner = b->get_owner();
        b = owner != nullptr ? owner->get_basket() : nullptr;
        if (b == dbm_global_basket())
            break;
    }
    return false;
}

// The graphics of the objects removed and evaluated again, each once.
void refresh(std::vector<Zor_object*> objects)
{
    Dbm_display_interface& display = dbm_display();
    for (Zor_object* o : objects)
        if (o != nullptr)
            display.uneval_object(o);
    for (Zor_object* o : objects)
        if (o != nullptr)
            display.reeval_object(o);
}

// A basket takes objects unless it is the closed content of a user object
// (drawn and picked as a whole).
bool open(const Zor_basket_rec* basket) { return !basket->object_only; }

bool writable(Zor_object* object) { return object == nullptr || basic_check_layer_writable(object, true, true); }

}  // namespace

void Lavis_udo_attach::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    Zor_object* udo = user_par(this, &n_lavis_udo_attach_udo);
    Zor_object* to = user_par(this, &n_lavis_udo_attach_to);
    if (udo == nullptr || to == nullptr || to->get_user_rec() == nullptr || udo->get_user_rec() == nullptr) {
        ok = false;
        return;
    }
    ok = writable(to) && writable(udo) && writable(parent_of(udo));
    if (!ok)
        return;
    Zor_basket_rec* target = to->get_user_rec();
    Lavis_message refusal{};
    bool refused = true;
    if (target->locked)
        refusal = Lavis_message::locked_layer;
    else if (!open(target))
        refusal = Lavis_message::closed_layer;
    else if (inside(target, udo))
        refusal = Lavis_message::into_own_sublayer;
    else if (udo->get_model() != to->get_model())
        refusal = Lavis_message::into_other_model;
    else
        refused = false;
    if (refused) {
        lavis_report(refusal);
        ok = false;
        return;
    }
    Zor_object* parent = parent_of(udo);
    pcl_dialog().layer_change_graphics(udo, parent, to);
    udo->set_basket(target);
    refresh({parent, udo, to != parent ? to : nullptr});
}

void Lavis_udo_attach_to::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    remembered_active = dbm_get_active_basket();
    Zor_object* udo = action != nullptr ? user_par(action, &n_lavis_udo_attach_udo) : nullptr;
    // Asked from inside the object to move, its holder becomes active.
    if (udo != nullptr && udo->get_user_rec() == remembered_active && udo->get_basket() != nullptr)
        dbm_set_active_basket(udo->get_basket());
}

void Lavis_udo_attach_to::POST_ACTION(Zor_action*, const Dbm_reason*)
{
    if (remembered_active == nullptr)
        return;
    Zor_object* owner = remembered_active->get_owner();
    if (owner != nullptr && dbm_get_active_basket() == owner->get_basket())
        dbm_set_active_basket(remembered_active);
}

void Lavis_udo_detach::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    Zor_object* udo = user_par(this, &n_lavis_udo_detach_udo);
    if (udo == nullptr) {
        ok = false;
        return;
    }
    ok = writable(udo) && writable(parent_of(udo));
    if (!ok)
        return;
    Zor_basket_rec* model = udo->get_model();
    Zor_object* model_owner = model != nullptr ? model->get_owner() : nullptr;
    Zor_basket_rec* top = model_owner != nullptr ? model_owner->get_user_rec() : nullptr;
    if (top == nullptr) {
        ok = false;
        return;
    }
    if (top->locked || !open(top)) {
        lavis_report(top->locked ? Lavis_message::locked_layer : Lavis_message::closed_layer);
        ok = false;
        return;
    }
    Zor_object* parent = parent_of(udo);
    pcl_dialog().layer_change_graphics(udo, parent, model_owner);
    udo->set_basket(top);
    refresh({parent, udo});
}
