/*
 * Offers services on top of the object system: finding counterparts of objects in other models,
 * attaching data to keys, loading group contents on demand, and checking and unloading user
 * definitions. Many functions only guard against null and pass the call on. The attached data and
 * the save switch are shared by the whole program. For user definitions, dbm_ud_check_unload only
 * decides and reports, and dbm_ud_unload does the work.
 */
#include "dbm/dbm_services.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_journal.h"
#include "services/dbm_messages.h"
#include "dbm/dbm_models.h"
#include "traversal/dbm_relink.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_id.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "kex/kex_program.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <utility>
#include <vector>

// The action's model decides, and the object's is used only without an action. A target from
// another model is replaced by the object with the same unique number in the deciding model:
// target 12 becomes that model's own 12. If there is none, the target itself is returned, so null
// comes back only for a null target.
Zor_object* dbm_object_seen_from(Zor_action* action, Zor_object* object, Zor_object* target)
{
    if (target == nullptr)
        return nullptr;
    Zor_basket_rec* model = action != nullptr ? action->get_model() : object != nullptr ? object->get_model() : nullptr;
    if (model == nullptr || target->get_model() == model)
        return target;
    Zor_object* counterpart = model->find_object_by_id(target->get_unique_nr(), true);
    return counterpart != nullptr ? counterpart : target;
}

namespace {
// Keys are compared by address, and the data stays the property of whoever attached it.
std::vector<std::pair<const void*, void*>>& attached()
{
    static std::vector<std::pair<const void*, void*>> list;
    return list;
}
}  // namespace

void dbm_attach_data(const void* key, void* data)
{
    // New entries go in front, so one key can be attached several times and the newest counts.
    // After attaching A and then B to a key, a find gives B; a detach removes B and the next find
    // gives A.
    attached().insert(attached().begin(), {key, data});
}

zor_boolean dbm_find_attached_data(const void* key, void** data)
{
    for (auto& [k, d] : attached()) {
        if (k == key) {
            if (data != nullptr)
                *data = d;
            return true;
        }
    }
    return false;
}

// Removes only the newest entry of the key and hands its data back if asked to. The search ends
// with the erase, which makes the iterator unusable.
zor_boolean dbm_detach_data(const void* key, void** data)
{
    auto& list = attached();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->first == key) {
            if (data != nullptr)
                *data = it->second;
            list.erase(it);
            return true;
        }
    }
    return false;
}

void dbm_copy_basket(Zor_basket_rec* target, Zor_basket_rec* source, zor_boolean copy_values,
                     zor_boolean find_only, zor_boolean only_inherited, int marker)
{
    dbm_relink_copied_basket(target, source, copy_values, find_only, only_inherited, marker);
}

namespace {
// Asks the list function first and reads the group's file only if that gives nothing, then asks
// again. Without a group or a connected file layer nothing is read. A group that is still empty
// after reading is read again on the next call.
zor_node_rec* get_or_load(zor_node_rec* group, zor_node_rec* (*list)(const zor_node_rec*), const char* statement,
                          const char* kind)
{
    zor_node_rec* first = list(group);
    if (first != nullptr || group == nullptr)
        return first;
    Dbm_file_interface& files = dbm_files();
    if (!files.connected())
        return nullptr;
    // The journal gets the statement before the file is read, so entries written during the load
    // come after it. The statement text brings the opening bracket, and the closing one is added
    // here.
    if (dbm_protocol_on()) {
        dbm_protocol_text(statement);
        dbm_protocol_node(group);
        dbm_protocol_text(")\n");
        dbm_protocol_end_statement();
    }
    files.read_group_file(group, dbm_blob_kind(kind));
    return list(group);
}
}  // namespace

zor_node_rec* dbm_get_or_load_ref_objects_of_objectgroup(zor_node_rec* group)
{
    return get_or_load(group, cdl_get_ref_objects_of_objectgroup, "load_objects_of_og (", "objgrp");
}

zor_node_rec* dbm_get_or_load_ref_actions_of_actiongroup(zor_node_rec* group)
{
    return get_or_load(group, cdl_get_ref_actions_of_actiongroup, "load_actions_of_ag (", "actgrp");
}

zor_node_rec* dbm_get_or_load_ref_actiongroups_of_menu(zor_node_rec* menu)
{
    return get_or_load(menu, cdl_get_ref_actiongroups_of_menu, "load_ag_of_menu (", "menu");
}

// The "$$act_bas$$" attribute marks an object whose layer is still to be dealt with; an object
// without it is left alone. The layer is shown only if activate points to true and the object has
// a record, but the mark is removed either way, so a second call does nothing.
void dbm_restore_active_layer(Zor_object* object, void* activate)
{
    if (object == nullptr || object->get_user_attrib("$$act_bas$$") == nullptr)
        return;
    if (activate != nullptr && *static_cast<zor_boolean*>(activate) && object->get_user_rec() != nullptr)
        dbm_show_active_layer(object->get_user_rec());
    object->delete_user_attrib("$$act_bas$$");
}

namespace {
zor_boolean& save_evaluated()
{
    static zor_boolean on = true;
    return on;
}
}  // namespace

zor_boolean dbm_save_evaluated()
{
    return save_evaluated();
}

void dbm_set_save_evaluated(zor_boolean on)
{
    save_evaluated() = on;
}

// ---- unloading user definitions ----------------------------------------------------

namespace {

bool is_definition(const zor_node_rec* node)
{
    return cdl_node_is_udot_node(node) || cdl_node_is_uda_node(node) || cdl_node_is_udv_node(node);
}

// The definitions that depend on `node` (through the file layer's
// dependencies), the node itself last.
std::vector<zor_node_rec*> with_users(zor_node_rec* node)
{
    std::vector<zor_node_rec*> list;
    Dbm_file_interface& files = dbm_files();
    // Dependents from the three lists go in ahead of the node itself. Each definition is asked
    // only about this node, so an indirect user is found only if the file layer reports it as
    // dependent.
    for (int index : {1, 4, 2})
        for (zor_node_rec* d = cdl_list_first(glob_application_description(), index); d != nullptr; d = d->right)
            if (d != node && is_definition(d) &&
                files.definition_depends_on(d, node))
                list.push_back(d);
    list.push_back(node);
    return list;
}

// Gathers the type of each object met and also the node of the action that created it, so that a
// user-defined action counts as used while its results exist.
void collect_used_types(std::unordered_set<const zor_node_rec*>& types)
{
    dbm_global_basket()->traverse_by_type(nullptr, nullptr, true, true, false, true, [](Zor_object* o, void* d) {
        auto* t = static_cast<std::unordered_set<const zor_node_rec*>*>(d);
        t->insert(o->get_main_type());
        if (Zor_action* creator = o->get_is_created_by())
            t->insert(creator->get_node());
    }, &types);
}

}  // namespace

// A definition can be unloaded only if neither it nor a dependent one is permanent or in use. A
// caller that checks many definitions can pass one set as used_types: the first check that needs
// it fills it and the later ones reuse it, which saves walking the objects again. The set does not
// follow later changes to the objects.
zor_boolean dbm_ud_check_unload(zor_node_rec* node, zor_boolean report,
                                std::unordered_set<const zor_node_rec*>* used_types)
{
    const char* name = dbm_node_name(node);
    if (!is_definition(node)) {
        if (report)
            dbm_report(235, dbm_class_error, "Cannot unload Udx '%s' : Udx is not of type Udx", name);
        return false;
    }
    // The definitions that depend on it go with it: a permanent one among
    // them keeps it loaded too.
    std::vector<zor_node_rec*> unloaded = with_users(node);
    for (zor_node_rec* d : unloaded) {
        // Permanence is checked first because it needs no walk over the objects. The message names
        // the definition that was asked about, even if a dependent one is the obstacle.
        if (dbm_ud_is_permanent(d)) {
            if (report)
                dbm_report(236, dbm_class_error, "Cannot unload Udx '%s' : Udx is permanent loaded", name);
            return false;
        }
    }
    std::unordered_set<const zor_node_rec*> local;
    std::unordered_set<const zor_node_rec*>& types = used_types != nullptr ? *used_types : local;
    // An empty set is taken as not yet filled, so a shared set must start out empty.
    if (types.empty())
        collect_used_types(types);
    for (zor_node_rec* d : unloaded) {
        if (types.count(d) != 0) {
            if (report)
                dbm_report(237, dbm_class_error, "Cannot unload Udx '%s' : Udx or dependend Udx are instanced", name);
            return false;
        }
    }
    return true;
}

zor_boolean dbm_ud_type_unloaded(const Zor_object* object)
{
    if (object == nullptr)
        return false;
    // A node is gone when its number now leads to nothing or to a different node. If a definition
    // is loaded again under the same number, objects of the old node still count as unloaded. The
    // old node's record is read here, so it must still exist.
    const auto gone = [](const zor_node_rec* node) { return nod_find_node(node->number) != node; };
    const zor_node_rec* type = object->get_main_type();
    if (type != nullptr && object->get_flag(flag_user_type) && gone(type))
        return true;
    // The action that made it counts as its type too: the unload does not
    // count deleted objects among the action's users either.
    const Zor_action* creator = object->get_is_created_by();
    const zor_node_rec* action = creator != nullptr ? creator->get_node() : nullptr;
    return action != nullptr && cdl_node_is_uda_node(action) && gone(action);
}

void dbm_ud_set_permanent(zor_node_rec* node, zor_boolean on)
{
    if (node != nullptr)
        node->ud_permanent = on ? 1 : 0;
}

zor_boolean dbm_ud_is_permanent(const zor_node_rec* node)
{
    return node != nullptr && node->ud_permanent != 0;
}

zor_boolean dbm_ud_unload(zor_node_rec* node, zor_boolean free_nodes)
{
    return dbm_unload_user_definition_with_users(node, free_nodes);
}

// The loader is asked only if the number is not registered yet. The lookup takes a signed number,
// so 4000000000 is looked up as -294967296, while the loader gets it unsigned.
zor_node_rec* dbm_find_and_load_udot(uint32_t number)
{
    if (zor_node_rec* node = nod_find_node(int32_t(number)))
        return node;
    return dbm_load_udo_by_number(number);
}

zor_node_rec* dbm_find_and_load_udv(uint32_t number)
{
    if (zor_node_rec* node = nod_find_node(int32_t(number)))
        return node;
    return dbm_load_udv_by_number(number);
}

// ---- other names --------------------------------------------------------------------

Zor_id* dbm_make_id(Zor_action* action, int16_t semantic_nr, int count, Zor_object* const* objects)
{
    return action != nullptr ? dbm_make_effect_id(action, semantic_nr, count, objects) : nullptr;
}

// Returns null if the basket or the action is missing, or if no object has this id; nothing is
// created.
Zor_object* dbm_find_by_id(Zor_basket_rec* basket, Zor_action* action, int16_t semantic_nr, int count,
                           Zor_object* const* objects)
{
    if (basket == nullptr || action == nullptr)
        return nullptr;
    // The key is built only for this search and freed right after it.
    Zor_id* key = dbm_make_effect_id(action, semantic_nr, count, objects);
    Zor_object* found = basket->find_object_by_id_record(key, false);
    dbm_free_id(key);
    return found;
}

// The action's create_effect does both the finding and the creating, so without an action the
// result is null.
Zor_object* dbm_find_or_create_by_id(Zor_action* action, Zor_basket_rec* basket, zor_node_rec* node,
                                     int16_t semantic_nr, int count, Zor_object* const* objects)
{
    return action != nullptr ? action->create_effect(basket, node, semantic_nr, count, objects) : nullptr;
}

// Null also comes back for an object that is not part of an instance.
Zor_object* dbm_get_master_object(Zor_object* object)
{
    return object != nullptr ? object->find_instance_master() : nullptr;
}

void dbm_copy_par_contents(Zor_par* target, Zor_par* source)
{
    dbm_copy_par(target, source);
}

// Each attribute of the source is handed to dbm_copy_attrib_entry with the target as its data; if
// either object is missing, nothing is copied.
void dbm_copy_user_attribs(Zor_object* source, Zor_object* target)
{
    if (source != nullptr && target != nullptr)
        source->traverse_user_attribs(dbm_copy_attrib_entry, target);
}

int dbm_execute_kex_file(const char* path, int argc, const char* const* argv)
{
    return kex_execute_file(path, argc, argv, nullptr);
}
