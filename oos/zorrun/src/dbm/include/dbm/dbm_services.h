#pragma once

// Smaller services of the object system that the dialog, the basic module
// and the model-file layer call.

#include "dbm/dbm_defs.h"

#include <unordered_set>

// The object of a parameter as seen from the model of the action (or of the
// object): an object of another model is mapped to its counterpart there.
Zor_object* dbm_object_seen_from(Zor_action* action, Zor_object* object, Zor_object* target);

// A process-wide list of (key, data): attach puts a pair in front, find
// gives the data of the first pair with the key, detach removes it. The
// caller owns the data.
void dbm_attach_data(const void* key, void* data);
zor_boolean dbm_find_attached_data(const void* key, void** data);
zor_boolean dbm_detach_data(const void* key, void** data);

// Copies the objects of a basket into another in memory: every object is
// found or made there under its unique number and the references are
// relinked (marked with the marker when one is given).
void dbm_copy_basket(Zor_basket_rec* target, Zor_basket_rec* source, zor_boolean copy_values,
                     zor_boolean find_only, zor_boolean only_inherited, int marker);

// Copies the source's content into the target through an in-memory model
// file (the model-file layer's Dbm_file_interface::copy_basket_by_file);
// nothing, and true, when both are the same basket; false when the copy
// failed or no model-file layer is connected. See Dbm_file_interface for the
// switches.
zor_boolean dbm_copy_basket_by_file(Zor_basket_rec* target, Zor_basket_rec* source, zor_boolean overwrite,
                                    zor_boolean inherited_only, zor_boolean save_evaluated, int marker);

// The referenced lists of group nodes, the group's file read on first use
// (journalled as "load_objects_of_og (", "load_actions_of_ag (",
// "load_ag_of_menu (").
zor_node_rec* dbm_get_or_load_ref_objects_of_objectgroup(zor_node_rec* group);
zor_node_rec* dbm_get_or_load_ref_actions_of_actiongroup(zor_node_rec* group);
zor_node_rec* dbm_get_or_load_ref_actiongroups_of_menu(zor_node_rec* menu);

// Traversal callback for a layer that carries the active-layer mark: with
// the data flag set it becomes the active layer; the mark is removed.
void dbm_restore_active_layer(Zor_object* object, void* activate);
// The model-writing layer's name of the same callback.
inline void dbm_activate_marked_layer(Zor_object* layer, void* activate)
{
    dbm_restore_active_layer(layer, activate);
}
void dbm_print_model_analysis(zor_boolean details);

// Whether models are saved evaluated (true unless switched off).
zor_boolean dbm_save_evaluated();
void dbm_set_save_evaluated(zor_boolean on);

// Whether a user definition can be unloaded: it is one, it is not
// permanently loaded, and neither it nor a definition that depends on it has
// instances in a model (messages 235 to 237 with the report flag). A given
// table of types in use is filled on first use and reused.
zor_boolean dbm_ud_check_unload(zor_node_rec* node, zor_boolean report,
                                std::unordered_set<const zor_node_rec*>* used_types);
// Whether the object is one of a user-defined type, or made by a
// user-defined action, unloaded since (a deleted object keeps neither
// loaded): no model can keep it, the next save would write it and a load
// lose it.
zor_boolean dbm_ud_type_unloaded(const Zor_object* object);
// The mark of a user definition that stays loaded for the whole run: the
// layer that loads such definitions (for the system's own files or a
// configuration) sets it after the load; unloading refuses it (message 236).
void dbm_ud_set_permanent(zor_node_rec* node, zor_boolean on);
zor_boolean dbm_ud_is_permanent(const zor_node_rec* node);
// Unloads a definition with every definition that depends on it.
zor_boolean dbm_ud_unload(zor_node_rec* node, zor_boolean free_nodes);
// The definition node of a number, loaded from its file when not loaded.
zor_node_rec* dbm_find_and_load_udot(uint32_t number);
zor_node_rec* dbm_find_and_load_udv(uint32_t number);

// Ids of products under other names of the modules: a new key, the object
// of a basket under a key, the object found or made under a key.
Zor_id* dbm_make_id(Zor_action* action, int16_t semantic_nr, int count, Zor_object* const* objects);
Zor_object* dbm_find_by_id(Zor_basket_rec* basket, Zor_action* action, int16_t semantic_nr, int count,
                           Zor_object* const* objects);
Zor_object* dbm_find_or_create_by_id(Zor_action* action, Zor_basket_rec* basket, zor_node_rec* node,
                                     int16_t semantic_nr, int count, Zor_object* const* objects);
// The object of the definition model that an element of a user-definition
// instance stands for.
Zor_object* dbm_get_master_object(Zor_object* object);
void dbm_copy_par_contents(Zor_par* target, Zor_par* source);
// Copies every user attribute of one object to another.
void dbm_copy_user_attribs(Zor_object* source, Zor_object* target);
// Runs a KEX program file with arguments; its status.
int dbm_execute_kex_file(const char* path, int argc, const char* const* argv);
