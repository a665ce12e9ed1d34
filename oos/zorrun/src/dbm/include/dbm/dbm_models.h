#pragma once

// Models and user definitions.
//
// A model is an object of the basic module's type "user" that lives in the
// root basket and owns a basket (its user record) with the model's objects
// and actions. User-defined action types (UDA), object types (UDOT) and
// views (UDV) are schema nodes made at run time from definition model files:
// each file is read into a model of its own, and the definition record read
// from it becomes a node. The reading of the files is the model-file
// layer's (Dbm_file_interface); the object system creates, activates, loads,
// reloads, finds and unloads.

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_interfaces.h"

// The record a user-definition node carries under glob_udot_or_uda_info_id:
// the basket of its definition model (none for a UDV).
struct Zor_user_definition_rec {
    Zor_basket_rec* basket = nullptr;
    virtual ~Zor_user_definition_rec() = default;
};

// True while a model without file name is being created.
extern zor_boolean dbm_newfile;
// True while a UDA or UDO file is loaded (modules skip their default
// objects).
extern zor_boolean dbm_loading_user_definition;
// Keeps the language of the command line across new models.
extern zor_boolean dbm_keep_language;

Zor_object* dbm_new_model(const char* name, const char* file_name, zor_boolean init_applications,
                          zor_boolean read_configuration, Zor_action* owner_action, zor_node_rec* kind);
Zor_object* dbm_activate_first_model();
// The record of the first model created in the run (it carries the
// configuration read at start-up); none before one was made. When it is
// freed it is forgotten, and the next model made takes its place (a run
// that starts over, as the tests do). The main model is that model.
Zor_basket_rec* dbm_get_startup_model();
inline Zor_basket_rec* dbm_main_model() { return dbm_get_startup_model(); }
// Called as a basket goes: the start-up model is forgotten with its record.
void dbm_forget_startup_model(const Zor_basket_rec* basket);
Zor_object* dbm_first_or_new_model();
void dbm_create_optionals_model();

zor_node_rec* dbm_load_uda_file(const char* path, zor_boolean reload);
zor_node_rec* dbm_load_udo_file(const char* path, zor_boolean reload);
zor_node_rec* dbm_load_udot_file(const char* path, zor_boolean reload);
zor_node_rec* dbm_load_udv_file(const char* path, zor_boolean reload);
zor_node_rec* dbm_load_uda_by_number(uint32_t number);
zor_node_rec* dbm_load_udo_by_number(uint32_t number);
zor_node_rec* dbm_load_udv_by_number(uint32_t number);
zor_node_rec* dbm_load_user_definition_of_kind(zor_node_rec* kind, uint32_t number);
zor_node_rec* dbm_load_user_definition(uint32_t number);

// Enters a definition node into the schema (at the head of the first
// application's list of its kind) and the node cache.
void dbm_register_user_definition(zor_node_rec* node);
// A user-defined action whose result has a class records itself there: an
// element "rec" in the class's list of recording actions, whose reference
// is the action (a new marked number). The unload of the action takes the
// element out again.
void dbm_add_rec_action(zor_node_rec* object_class, zor_node_rec* action);
void dbm_remove_rec_actions(zor_node_rec* object_class, const zor_node_rec* action);
zor_boolean dbm_unload_user_definition(zor_node_rec* node, zor_boolean free_nodes);
zor_boolean dbm_unload_user_definition_with_users(zor_node_rec* node, zor_boolean free_nodes);

// The basic module's stored-file kind nodes ("uda", "udot", "udv", "tmp",
// "system_config", "user_config", ...); none while it is not registered.
zor_node_rec* dbm_blob_kind(const char* name);

// The basic module's side of user definitions and layers, installed by that
// module; the base is the object system alone.
class Dbm_basic_interface {
public:
    static constexpr const char* interface_name = "dbm basic";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Dbm_basic_interface() = default;
    // Closes a definition model (the basic module's "model_close"); the base
    // detaches it from its record and frees it.
    virtual void close_definition_model(Zor_object* model, Zor_user_definition_rec* record);
    // Removes a definition's entry from the user-definition file table.
    virtual void forget_definition_file(zor_node_rec*) {}
    // Applies the user-defined classes of an instance.
    virtual void apply_user_classes(Zor_object*) {}
    // Loads the user actions a model object holds.
    virtual void load_user_actions(Zor_object*) {}
    // Loads an external layer's file (read only).
    virtual void load_external_layer(Zor_object*, zor_boolean) {}
    // Withdraws the check-out of an external layer file.
    virtual void uncheckout_external_layer(Zor_object*, const char*) {}
    // Saves an external layer's file, and a definition's file.
    virtual void save_layer_file(Zor_object*) {}
    virtual void save_definition_file(zor_node_rec*) {}
    // Runs the basic module's layer action on a layer with the flag given.
    virtual void run_layer_action(Zor_object*, zor_boolean) {}
    // Removes the location-table entry of the file stored under a number.
    virtual void remove_location_entry(uint32_t) {}
    // The language code of the system settings, and setting it (a new
    // model's configuration may bring another one).
    virtual Zor_dynstring language_code() { return Zor_dynstring(); }
    virtual void set_language_code(const char*) {}
};

// Makes a user definition a part of its model: a definition with a file is
// saved when it has changes, loses its file name and location entry and is
// marked changed.
void dbm_make_definition_internal(zor_node_rec* node);
Dbm_basic_interface& dbm_basic();
// Null puts the base back; answers the one installed before.
Dbm_basic_interface* dbm_install_basic(Dbm_basic_interface* basic, const char* owner);
