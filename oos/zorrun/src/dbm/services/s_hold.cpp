/*
 * Holds back changes to values and properties while a batch is open, then applies them together
 * and evaluates the touched families afterwards. One batch serves the whole program: a group of
 * touched objects, edited copies of values, and new property contents, the last two keyed by
 * object and node. The set and access functions fill it, the get and find functions let callers
 * see held contents before they are applied, and dbm_hold_release writes everything out and
 * empties it. The keys are plain object pointers, so an object that goes away must first be taken
 * out with dbm_hold_forget.
 */
#include "dbm/dbm_hold.h"

#include "dbm/dbm_eval.h"
#include "dbm/dbm_eval_stop.h"
#include "records/dbm_eval_state.h"
#include "dbm/dbm_hooks.h"
#include "dbm/zor_action.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"

#include <map>
#include <memory>
#include <utility>

namespace {

// The kind tells which one of the three contents counts. The value is a copy owned by the batch;
// the field and the object are only pointed to.
struct Held_property {
    std::unique_ptr<Zor_value> value;
    zor_node_rec* field = nullptr;
    Zor_object* object = nullptr;
    int kind = 0;  // typ_value, typ_enum or typ_object
};

using Key = std::pair<Zor_object*, zor_node_rec*>;

struct Batch {
    bool open = false;
    Zor_group_rec group;
    std::map<Key, std::unique_ptr<Zor_value>> objvals;
    std::map<Key, Held_property> properties;
};

Batch& batch()
{
    static Batch b;
    return b;
}

}  // namespace

constinit Dbm_mode_flag<dbm_mode_change_batch> dbm_change_batch_open;

void dbm_hold_on()
{
    // The batch's own flag and the mode flag say the same thing and must change together, here and
    // in dbm_hold_release.
    batch().open = true;
    dbm_change_batch_open = true;
}

zor_boolean dbm_hold_is_on()
{
    return batch().open;
}

void dbm_hold_add_object(Zor_object* object)
{
    if (object != nullptr)
        batch().group.store_object(object, true);
}

// Adds what the action may have touched: its selected result, its effects and its victims. An
// action with the void attribute is not asked for a result.
void dbm_hold_add_action(Zor_action* action)
{
    if (action == nullptr)
        return;
    if (!dbm_node_has_attribute(action->get_node(), att_action_void))
        dbm_hold_add_object(action->select_result());
    for (Zor_object* e : action->get_effects())
        dbm_hold_add_object(e);
    action->traverse_victims([](Zor_action*, Zor_object* v, void*) { dbm_hold_add_object(v); }, nullptr);
}

// Gives the held copy if there is one and otherwise the object's live value, so edits meant for
// the batch have to go through dbm_hold_access_objval.
Zor_value* dbm_hold_get_objval(Zor_object* object, zor_node_rec* objval_node)
{
    auto it = batch().objvals.find({object, objval_node});
    if (it != batch().objvals.end())
        return it->second.get();
    return object->GET_OBJVAL(objval_node);
}

Zor_value* dbm_hold_access_objval(Zor_object* object, zor_node_rec* objval_node)
{
    // The first access copies the live value, and later ones return that same copy, so successive
    // edits add up while the object itself stays unchanged until the release.
    std::unique_ptr<Zor_value>& held = batch().objvals[{object, objval_node}];
    if (!held) {
        Zor_value* current = object->GET_OBJVAL(objval_node);
        if (current == nullptr)
            return nullptr;
        held.reset(dbm_new_value(current->get_node()));
        if (held)
            held->COPY(current, 0);
    }
    dbm_hold_add_object(object);
    return held.get();
}

void dbm_hold_set_value_property(Zor_object* object, zor_node_rec* node, const Zor_value* value)
{
    if (object == nullptr || value == nullptr)
        return;
    Held_property& p = batch().properties[{object, node}];
    // The whole entry is reset first, so a property held earlier as another kind loses its old
    // content and the last setting wins.
    p = Held_property{};
    p.kind = typ_value;
    p.value.reset(dbm_new_value(value->get_node()));
    if (p.value)
        p.value->COPY(value, 0);
    dbm_hold_add_object(object);
}

void dbm_hold_set_enum_property(Zor_object* object, zor_node_rec* node, zor_node_rec* field)
{
    Held_property& p = batch().properties[{object, node}];
    p = Held_property{};
    p.kind = typ_enum;
    p.field = field;
    dbm_hold_add_object(object);
}

void dbm_hold_set_object_property(Zor_object* object, zor_node_rec* node, Zor_object* content)
{
    Held_property& p = batch().properties[{object, node}];
    p = Held_property{};
    p.kind = typ_object;
    p.object = content;
    dbm_hold_add_object(object);
}

// A property held as another kind counts as not found. Passing null for value just asks whether
// one is held. The returned value stays owned by the batch and lasts until the property is set
// again, forgotten or released.
zor_boolean dbm_hold_find_value_property(Zor_object* object, zor_node_rec* node, Zor_value** value)
{
    auto it = batch().properties.find({object, node});
    if (it == batch().properties.end() || it->second.kind != typ_value)
        return false;
    if (value != nullptr)
        *value = it->second.value.get();
    return true;
}

zor_boolean dbm_hold_find_enum_property(Zor_object* object, zor_node_rec* node, zor_node_rec** field)
{
    auto it = batch().properties.find({object, node});
    if (it == batch().properties.end() || it->second.kind != typ_enum)
        return false;
    if (field != nullptr)
        *field = it->second.field;
    return true;
}

zor_boolean dbm_hold_find_object_property(Zor_object* object, zor_node_rec* node, Zor_object** content)
{
    auto it = batch().properties.find({object, node});
    if (it == batch().properties.end() || it->second.kind != typ_object)
        return false;
    if (content != nullptr)
        *content = it->second.object;
    return true;
}

void dbm_hold_release()
{
    Batch& b = batch();
    if (!b.open)
        return;
    dbm_display().suspend_redraw(true);
    Zor_group_rec group = b.group;
    // Families are unevaluated while the objects still have their old contents, before anything
    // held is written.
    for (int i = 0; i < group.count(); ++i)
        dbm_uneval_family_graphics(group.at(i), nullptr);
    for (auto& [key, value] : b.objvals) {
        // The key filled by access_objval is handed on to update_objval, so the two calls belong
        // together around the copy.
        Zor_key update;
        if (Zor_value* target = key.first->access_objval(key.second, update)) {
            target->COPY(value.get(), 0);
            key.first->update_objval(key.second, update, 0);
        }
    }
    for (auto& [key, p] : b.properties) {
        if (p.kind == typ_value)
            key.first->SET_PROPERTY(key.second, p.value.get());
        else if (p.kind == typ_enum)
            key.first->SET_PROPERTY(key.second, p.field);
        else
            key.first->set_object_property(p.object, key.second);
    }
    // The batch counts as closed before evaluation starts, so code run by the evaluation that asks
    // dbm_hold_is_on gets false.
    b.open = false;
    dbm_change_batch_open = false;
    {
        // The families a stop leaves out stay unevaluated.
        Dbm_eval_stop_scope evaluation;
        // A stop ends only the evaluation. With three families and a stop during the first, the
        // second and third keep their newly written contents but are not evaluated.
        for (int i = 0; i < group.count() && !dbm_eval_stopped(); ++i)
            dbm_reeval_family_graphics(group.at(i), nullptr);
    }
    b.group.clear();
    b.objvals.clear();
    b.properties.clear();
    dbm_display().suspend_redraw(false);
}

void dbm_hold_forget(Zor_object* object)
{
    Batch& b = batch();
    b.group.remove_object(object);
    // Erasing returns the next entry, so the loop steps forward itself only when it keeps one.
    for (auto it = b.objvals.begin(); it != b.objvals.end();)
        it = it->first.first == object ? b.objvals.erase(it) : std::next(it);
    for (auto it = b.properties.begin(); it != b.properties.end();)
        it = it->first.first == object ? b.properties.erase(it) : std::next(it);
}
