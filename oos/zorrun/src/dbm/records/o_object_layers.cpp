// Layers seen from their objects: the active layer a model remembers, moving
// objects between the layers of a model, taking a family out of the
// evaluation before a manipulation, and external layers made internal.

#include "dbm/dbm_eval.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_marker.h"
#include "services/dbm_messages.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <vector>

// ---- the remembered active layer ------------------------------------------------------

void dbm_remember_active_layer(Zor_basket_rec* layer)
{
    if (layer == nullptr)
        return;
    Zor_basket_rec* model = layer->get_model();
    model->remembered_active_layer = layer != model ? layer : nullptr;
}

Zor_basket_rec* Zor_object::get_remembered_active_layer()
{
    Zor_basket_rec* model = get_user_rec();
    if (model == nullptr)
        return nullptr;
    Zor_basket_rec* layer = model->remembered_active_layer;
    // The layer may have gone since (its record is then no longer live), or
    // been locked or moved to another model.
    bool usable = layer != nullptr && !dbm_reference_is_dangling(layer) && layer != model && layer->pick_through &&
                  !layer->locked && layer->get_model() == model && layer->get_owner() != nullptr &&
                  layer->get_owner()->is_layer();
    if (usable)
        return layer;
    model->remembered_active_layer = nullptr;
    return model;
}

// ---- moving into another layer ----------------------------------------------------------

namespace {

// The objects that move with one: the object, then for the action that made
// it its result and every input of the action that lies in the action's own
// basket, and so on. A member that comes from a user-defined type stops the
// collection (`udot`).
struct Move_family {
    int marker = dbm_invalid_marker;
    bool udot = false;
    std::vector<Zor_object*> members;

    void collect(Zor_object* start)
    {
        std::vector<Zor_object*> pending{start};
        while (!pending.empty() && !udot) {
            Zor_object* o = pending.back();
            pending.pop_back();
            if (o == nullptr || o->has_marker(marker))
                continue;
            o->set_marker(marker);
            if (o->inherited_on()) {
                udot = true;
                return;
            }
            members.push_back(o);
            Zor_action* creator = o->get_is_created_by();
            if (creator == nullptr || creator->has_marker(marker))
                continue;
            creator->set_marker(marker);
            if (creator->inherited_on()) {
                udot = true;
                return;
            }
            pending.push_back(creator->select_result());
            struct Inputs {
                Zor_basket_rec* basket;
                std::vector<Zor_object*>* pending;
            } inputs{creator->get_basket(), &pending};
            creator->traverse_pars([](Zor_par* p, void* d) {
                auto* in = static_cast<Inputs*>(d);
                if (!p->is_objectpar())
                    return;
                Zor_object* input = p->get_object();
                if (input != nullptr && input->get_basket() == in->basket)
                    in->pending->push_back(input);
            }, &inputs, true, true);
        }
    }
};

// One object into the target: refused for an object in a locked layer or
// inside an instance of a user-defined type.
void move_one(Zor_object* object, Zor_basket_rec* target, zor_boolean journal)
{
    if (object->in_locked_layer()) {
        dbm_report(70, dbm_class_warning, "An object in a locked layer cannot be moved to another layer");
        return;
    }
    Zor_object* holder = object->get_basket() != nullptr ? object->get_basket()->get_owner() : nullptr;
    if (object->inherited_on() || (holder != nullptr && holder->is_udot_instance())) {
        dbm_report(82, dbm_class_warning, "An object belonging to a UDOT cannot be moved to another layer");
        return;
    }
    object->set_basket(target);
    if (journal && object->get_basket() == target && !object->deleted_on())
        object->protocol_move_to_layer(target->get_owner());
}

}  // namespace

zor_boolean Zor_object::move_to_layer(Zor_basket_rec* target, zor_boolean journal, Zor_group_rec* group)
{
    if (target == nullptr)
        return false;
    int marker = dbm_alloc_marker();
    if (marker == dbm_invalid_marker)
        return false;
    Move_family family;
    family.marker = marker;
    family.collect(this);
    if (family.udot) {
        dbm_release_marker(marker);
        return false;
    }
    for (Zor_object* member : family.members)
        move_one(member, target, journal);
    dbm_release_marker(marker);
    if (group != nullptr) {
        for (Zor_object* member : family.members)
            group->store_object(member, true);
        return true;
    }
    // The moved layers and the layers that now hold them show their new
    // contents.
    Zor_group_rec refresh;
    for (Zor_object* member : family.members) {
        if (!member->get_flag(flag_user_type))
            continue;
        refresh.store_object(member, true);
        if (Zor_object* parent = member->get_basket()->get_owner())
            refresh.store_object(parent, true);
    }
    for (int i = 0; i < refresh.count(); ++i)
        dbm_display().uneval_object(refresh.at(i));
    for (int i = 0; i < refresh.count(); ++i)
        dbm_display().reeval_object(refresh.at(i));
    return true;
}

// ---- out of the evaluation before a manipulation -------------------------------------------

void Zor_object::special_uneval_family_no_manip(int marker)
{
    const bool own_marker = marker == dbm_invalid_marker;
    if (own_marker) {
        marker = dbm_alloc_marker();
        if (marker == dbm_invalid_marker)
            return;
    } else if (has_marker(marker)) {
        return;
    }
    set_marker(marker);
    Dbm_family_walk walk;
    walk.marker = marker;
    walk.recursive = true;
    walk.victims = false;
    walk.hidden = true;
    walk.evaluate = false;
    walk.function = [](Zor_object* o, void*) {
        o->reset_pending_action();
        if (Zor_action* creator = o->get_is_created_by())
            if (!o->get_flag(flag_no_uneval))
                creator->set_flag(flag_evaluated, false);
    };
    walk.action_function = [](Zor_action* a, void*) {
        if (!a->is_manipulator())
            a->set_flag(flag_evaluated, false);
    };
    walk.function(this, nullptr);
    walk.run_from(this);
    if (own_marker)
        dbm_release_marker(marker);
}

// ---- external layers into their model ----------------------------------------------------

void Zor_object::make_layer_internal()
{
    if (!is_external_layer())
        return;
    Zor_basket_rec* record = get_user_rec();
    Dbm_basic_interface& basic = dbm_basic();
    if (record->file_name.is_empty()) {
        basic.run_layer_action(this, true);
    } else if (!record->read_only) {
        basic.save_layer_file(this);
    }
    record->external = false;
    record->read_only = true;
    record->changed = true;
    record->file_name = "";
    basic.remove_location_entry(unique_nr_);
}
