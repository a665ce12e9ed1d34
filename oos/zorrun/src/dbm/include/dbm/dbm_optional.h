#pragma once

// Optionals: the defaults that fill an action's parameters when it is
// made. An optional of a parameter node is stored at a level: the model
// level (per model), the user-configuration and the system-configuration
// level (per process; their objects live in the configuration model and are
// copied into a model on first use), and the master level (hung on the node
// itself by its module). A node takes the levels its attributes name
// (att_par_model_optional, att_par_user_cfg_optional,
// att_par_system_cfg_optional, att_par_master_optional).

#include "dbm/dbm_defs.h"

constexpr int dbm_optional_level_system = 1;
constexpr int dbm_optional_level_user = 2;
// The optionals of the running KEX program (none while no program runs).
constexpr int dbm_optional_level_kex = 4;
constexpr int dbm_optional_level_model = 5;

// What an optional supplies.
struct Dbm_optional_found {
    Zor_object* object = nullptr;
    Zor_value* value = nullptr;
    zor_node_rec* field = nullptr;
};

// Finds the optional that supplies a parameter node's default in a model.
zor_boolean dbm_optional_set_for_model(zor_node_rec* node, Zor_basket_rec* model,
                                       Dbm_optional_found* found);
zor_boolean dbm_optional_set_for_model(zor_node_rec* node, Zor_basket_rec* model);
zor_boolean dbm_optional_is_set_for_model(zor_node_rec* node, Zor_basket_rec* model);
// True when an optional is switched on for the node in the model or
// configured for it.
zor_boolean dbm_optional_available(zor_node_rec* node, Zor_basket_rec* model);
// True when no look-up of the node's optional can find one now, in any
// model, nor report a missing one (no master level, and no level the node
// names holds an entry): its parameter is made the same with or without
// optionals. Not for alternatives.
bool dbm_optional_never_found(const zor_node_rec* node);
// No optional stored at the model, user, system or master level.
bool dbm_optionals_none_stored();

// The stored optional of a node at one level (the model level needs the
// model); none when the node lacks that level's attribute.
Zor_object* dbm_find_optional_object(int level, zor_node_rec* node, Zor_basket_rec* model = nullptr);
Zor_value* dbm_find_optional_value(int level, zor_node_rec* node, Zor_basket_rec* model = nullptr);
zor_node_rec* dbm_find_optional_enum(int level, zor_node_rec* node, Zor_basket_rec* model = nullptr);
// What one level holds for a node, whatever the node's attributes: a
// setting switch keeps what it was given as its own parameter's optional,
// which the finders above do not offer as a default.
Dbm_optional_found dbm_stored_optional(int level, const zor_node_rec* node, Zor_basket_rec* model = nullptr);
Zor_object* dbm_system_optional_object(zor_node_rec* node, Zor_basket_rec* model);
Zor_value* dbm_system_optional_value(zor_node_rec* node);
zor_node_rec* dbm_system_optional_enum(zor_node_rec* node);
zor_boolean dbm_model_enum_optional(Zor_basket_rec* model, zor_node_rec* node, zor_node_rec** field);
// Copies a configuration-level optional object into the model (found there
// by unique number when present already).
Zor_object* dbm_user_cfg_optional_object_set(zor_node_rec* node, Zor_basket_rec* model);
Zor_object* dbm_system_cfg_optional_object_set(zor_node_rec* node, Zor_basket_rec* model);

// Storing optionals: the value is copied; the object is referred to.
void dbm_set_optional_value(zor_node_rec* node, const Zor_value* value, int level, Zor_basket_rec* model);
void dbm_set_optional_object(zor_node_rec* node, Zor_object* object, int level, Zor_basket_rec* model);
void dbm_set_optional_enum(zor_node_rec* node, zor_node_rec* field, int level, Zor_basket_rec* model);
void dbm_add_optional_value(zor_node_rec* node, const Zor_value* value, int level, Zor_basket_rec* model);
void dbm_add_optional_object(zor_node_rec* node, Zor_object* object, int level, Zor_basket_rec* model);
void dbm_add_optional_enum(zor_node_rec* node, zor_node_rec* field, int level, Zor_basket_rec* model);
// Switches a node's optional off; `from_kex` marks a call from a script.
// Warning 71 when the optional is inherited and cannot be switched off.
zor_boolean dbm_set_optional_off(zor_node_rec* node, Zor_basket_rec* model, zor_boolean from_kex);
// Switch one datum of one level off without journal or warning: a saved
// configuration takes over the optionals of the levels below it.
void dbm_set_model_optional_object_off(zor_node_rec* node, Zor_basket_rec* model);
void dbm_set_model_optional_value_off(zor_node_rec* node, Zor_basket_rec* model);
void dbm_set_model_optional_enum_off(zor_node_rec* node, Zor_basket_rec* model);
void dbm_set_user_cfg_optional_object_off(zor_node_rec* node);
void dbm_set_user_cfg_optional_value_off(zor_node_rec* node);
void dbm_set_user_cfg_optional_enum_off(zor_node_rec* node);
void dbm_set_system_cfg_optional_enum_off(zor_node_rec* node);
// Sets an optional from a parameter, journalled as "set_optional_on (".
void dbm_set_optional_on(zor_node_rec* node, Zor_par* par, Zor_basket_rec* model);

// Master optionals, hung on the node by its module.
void dbm_set_master_optional_object(zor_node_rec* node, Zor_object* object);
void dbm_set_master_optional_value(zor_node_rec* node, Zor_value* value);
void dbm_set_master_optional_enum(zor_node_rec* node, zor_node_rec* field);
// Marks a model optional as inherited from a user definition (it then cannot
// be switched off in the model).
void dbm_set_optional_inherited(zor_node_rec* node, Zor_basket_rec* model, zor_boolean inherited);

// The configuration model whose objects the configuration levels hold.
extern Zor_basket_rec* dbm_optionals_model;
extern zor_boolean dbm_optionals_model_exists;
// Forgets what a freed object or model was stored as.
void dbm_optionals_forget_object(Zor_object* object);
void dbm_optionals_forget_model(Zor_basket_rec* model);
void dbm_optionals_clear();
