/*
 * Runs the dialog's deletes and their undo through the dialog interface and remembers which object
 * is being worked on meanwhile. A group delete first widens the group by effects that nothing else
 * holds, notes the objects not yet deleted in one static group, and then deletes object by object.
 * The group undo walks that static group and empties it, so a second undo in a row finds nothing
 * to do.
 */
#include "dialog/dia_delete.h"
#include "dialog/dia_graphics.h"

#include "dbm/dbm_basic_nodes.h"
#include "dbm/zor_action.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "kex/kex_program.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"

namespace {

Zor_object* deleting = nullptr;

// Puts the former object back on leaving, so that deletes can nest: when deleting A leads to
// deleting B, the current object is A, then B, then A again, and null at the end.
class Deleting_scope {
public:
    explicit Deleting_scope(Zor_object* object) : previous_(deleting) { deleting = object; }
    ~Deleting_scope() { deleting = previous_; }
    Deleting_scope(const Deleting_scope&) = delete;
    Deleting_scope& operator=(const Deleting_scope&) = delete;

private:
    Zor_object* previous_;
};

// False when the node is not known, otherwise the object's own answer to the event. An object that
// answers true keeps the group delete from collecting effects through it.
zor_boolean answers_delete_all(Zor_object* object)
{
    zor_node_rec* node = dbm_basic_enum_field("delete_all");
    return node != nullptr && object->handle_node_event(node, nullptr);
}
zor_boolean answers_delete_all(Zor_action* action)
{
    zor_node_rec* node = dbm_basic_enum_field("delete_all");
    return node != nullptr && action->handle_node_event(node, nullptr);
}

struct Effect_collection {
    Zor_group_rec* into;
};

// An effect goes with its action's result when nothing else holds on to it.
void collect_free_effect(Zor_object* effect, void* data)
{
    // One holder is enough to keep the effect: a user, a manipulating action, a relation, or its
    // own answer to the event.
    if (!effect->get_used_by_list().empty() || !effect->get_is_manip_by().empty() ||
        !effect->get_relations().empty() || answers_delete_all(effect))
        return;
    if (Zor_action* creator = effect->get_is_created_by(); creator != nullptr && answers_delete_all(creator))
        return;
    static_cast<Effect_collection*>(data)->into->store_object(effect);
}

} // namespace

Zor_group_rec& dia_last_deleted_group()
{
    static Zor_group_rec group;
    return group;
}

// Null while kex_active() holds, even in the middle of a delete.
Zor_object* dia_get_deleting_object() { return kex_active() ? nullptr : deleting; }

void dia_delete_object(Zor_object* object)
{
    if (object == nullptr)
        return;
    Deleting_scope scope(object);
    dia_dialog_interface().delete_object(object);
}

void dia_undo_delete_object(Zor_object* object, Zor_group_rec*)
{
    if (object == nullptr)
        return;
    Deleting_scope scope(object);
    dia_dialog_interface().undo_delete_object(object);
}

void dia_move_object_to_layer(Zor_object* object, Zor_object* layer, zor_boolean journal)
{
    if (object != nullptr && layer != nullptr)
        dia_dialog_interface().move_object_to_layer(object, layer, journal);
}

void dia_remove_object_graphics(Zor_object* object, const char*)
{
    if (object != nullptr && !fut_batch)
        dia_gra_remove_object_if_drawable(object);
}

void dia_remove_graphics_and_mark_deleted(Zor_object** object)
{
    if (object == nullptr || *object == nullptr)
        return;
    // Marked first: a window that takes the model's objects again while the
    // graphics go (the structure window's redraw) passes this one over.
    (*object)->set_deleted();
    dia_remove_object_graphics(*object);
}

zor_boolean dia_has_locked_sub_layer(Zor_object* layer)
{
    return layer != nullptr && pcl_has_locked_sub_layer(layer);
}

void dia_delete_group(Zor_group_rec* group)
{
    if (group == nullptr || group->is_empty())
        return;
    Zor_group_rec effects;
    Effect_collection collection{&effects};
    for (Zor_object* o = group->first(); o != nullptr; o = group->get_next_object(o)) {
        Zor_action* creator = o->get_is_created_by();
        // Effects are looked for only from a result whose creating action has some.
        if (!o->is_result() || creator == nullptr || creator->get_effects().empty())
            continue;
        if (answers_delete_all(o) || answers_delete_all(creator))
            continue;
        creator->traverse_effects(collect_free_effect, true, &collection);
    }
    // The caller's own group grows here and still holds the added effects after the call.
    group->store_group(&effects);
    Zor_group_rec& last = dia_last_deleted_group();
    // Noted before the first delete, while deleted_on() still tells which objects were gone
    // earlier; the undo must not bring those back.
    last.clear();
    for (Zor_object* o = group->first(); o != nullptr; o = group->get_next_object(o))
        if (!o->deleted_on())
            last.store_object(o);
    // The group may change while objects are deleted: walk a copy.
    Zor_group_rec walk;
    walk.assign(group);
    for (Zor_object* o = walk.first(); o != nullptr; o = walk.get_next_object(o))
        dia_delete_object(o);
}

void dia_undo_delete_group()
{
    Zor_group_rec& last = dia_last_deleted_group();
    if (last.is_empty())
        return;
    // Walked as a copy too, since an undo may change the remembered group.
    Zor_group_rec walk;
    walk.assign(&last);
    for (Zor_object* o = walk.first(); o != nullptr; o = walk.get_next_object(o))
        dia_undo_delete_object(o);
    last.clear();
}
