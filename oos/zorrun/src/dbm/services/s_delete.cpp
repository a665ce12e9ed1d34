// Deleting objects that can no longer be evaluated, the group of undoable
// deletions, and checks run over the objects of a basket.

#include "dbm/cdl_schema.h"
#include "dbm/dbm_eval.h"
#include "records/dbm_eval_state.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_marker.h"
#include "services/dbm_messages.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <cstdio>

namespace {
// Null means that deletions are not being gathered into a group.
Zor_group_rec*& undo_group()
{
    static Zor_group_rec* group = nullptr;
    return group;
}

void delete_if_invalid_visit(Zor_object* object, void*)
{
    zor_boolean deleted = false;
    dbm_delete_if_invalid(object, deleted);
}
}  // namespace

// Returns the group set before, so that a caller can put it back afterwards. Setting the group
// that is already current is refused with a printed error and changes nothing, while null may be
// set repeatedly.
Zor_group_rec* dbm_change_undo_delete_group(Zor_group_rec* group)
{
    Zor_group_rec* previous = undo_group();
    if (group != nullptr && group == previous) {
        mes_printf("ERROR: wrong usage of function dbm_change_undo_delete_group\n");
        return previous;
    }
    undo_group() = group;
    return previous;
}

Zor_group_rec* dbm_undo_delete_group()
{
    return undo_group();
}

// The flag reports only a deletion made by this call: an object that was already deleted, is
// locked or belongs to a definition comes back with false.
void dbm_delete_if_invalid(Zor_object* object, zor_boolean& deleted)
{
    deleted = false;
    if (object == nullptr || object->deleted_on())
        return;
    if (object->in_locked_layer()) {
        dbm_report(54, dbm_class_warning, "An object in a locked layer cannot be deleted");
        return;
    }
    if (object->inherited_on()) {
        dbm_report(80, dbm_class_warning, "An object belonging to a UDOT definition cannot be deleted");
        return;
    }
    // The test is a real evaluation, so an object that can still be evaluated is kept but has been
    // evaluated anew.
    if (object->eval())
        return;
    deleted = true;
    object->set_deleted();
    // The group takes the object before the journal entry is written. The name goes last and gets
    // a journal entry of its own, after that of the deletion.
    if (Zor_group_rec* group = undo_group())
        group->store_object(object, true);
    object->protocol_delete();
    object->set_name(nullptr, true);
    dbm_protocol_name(object, true);
}

// Visits one object of the basket walk and, only if it was deleted, its family. The data must
// point to the walk's marker. The object is marked before the test, so one that is reached again
// in the same walk is not evaluated a second time.
void dbm_delete_invalid_family(Zor_object* object, void* data)
{
    int marker = *static_cast<int*>(data);
    if (object->has_marker(marker))
        return;
    object->set_marker(marker);
    zor_boolean deleted = false;
    dbm_delete_if_invalid(object, deleted);
    if (deleted)
        object->traverse_family_with_marker(true, false, false, delete_if_invalid_visit, marker, nullptr);
}

void dbm_delete_invalid_objects(Zor_basket_rec* basket)
{
    if (basket == nullptr)
        return;
    // One marker serves the whole basket walk and is given back at its end. If none can be had,
    // nothing is deleted.
    int marker = dbm_alloc_marker();
    if (marker == dbm_invalid_marker)
        return;
    basket->traverse_by_type(nullptr, nullptr, false, false, false, false, dbm_delete_invalid_family, &marker);
    dbm_release_marker(marker);
}

// The result is true whether or not anything was deleted.
zor_boolean dbm_cleanup_basket(Zor_basket_rec* basket)
{
    dbm_delete_invalid_objects(basket);
    return true;
}

void dbm_cleanup_model(Zor_basket_rec* basket)
{
    dbm_delete_invalid_objects(basket);
}

// Only prints the properties that are not set and changes nothing; an object without a name is
// shown with an empty one.
void dbm_check_properties_set(Zor_object* object, void*)
{
    object->traverse_par_sequence([](Zor_par* p, void* d) {
        if (p->is_set())
            return;
        auto* o = static_cast<Zor_object*>(d);
        mes_printf("Object property is not yet set ! ");
        mes_printf("   obj_type : \"%s\"   obj_name: \"%s\" \n   prop_type: \"%s\" \n",
                    dbm_node_name(o->get_main_type()), o->get_name() != nullptr ? o->get_name() : "",
                    dbm_node_name(p->get_node()));
    }, object);
}

// Sends the "make_consistent" event to the object's own values and to the value parameters of its
// master action. The creating action's parameters join in only when creator_flag points to a true
// zor_boolean; null leaves them out. If the event's field is not registered, nothing is sent.
void dbm_make_values_consistent(Zor_object* object, void* creator_flag)
{
    zor_node_rec* node = dbm_basic_enum_field("make_consistent");
    if (node == nullptr)
        return;
    for (zor_node_rec* n = cdl_get_objvals_of_object(object->get_main_type()); n != nullptr; n = n->right)
        if (Zor_value* value = object->GET_OBJVAL(n))
            value->handle_node_event(node, object);
    for (Zor_par* p = object->get_master_action(); p != nullptr; p = p->get_next())
        if (p->is_valuepar() && p->get_value() != nullptr)
            p->get_value()->handle_node_event(node, object);
    Zor_action* creator = object->get_is_created_by();
    // The callback's data pointer carries the event node, so these values get no object with the
    // event, unlike those above.
    if (creator_flag != nullptr && *static_cast<zor_boolean*>(creator_flag) && creator != nullptr)
        creator->traverse_pars([](Zor_par* p, void* d) {
            if (p->is_valuepar() && p->get_value() != nullptr)
                p->get_value()->handle_node_event(static_cast<zor_node_rec*>(d), nullptr);
        }, node, true, true);
}
