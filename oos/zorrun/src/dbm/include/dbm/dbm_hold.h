#pragma once

// The change batch (hold mode): while it is open, evaluation of closed
// elements is deferred and changes of object values and properties are held;
// releasing it invalidates the family of every collected object, writes the
// held values, closes the batch, and re-evaluates and redraws the families.

#include "dbm/dbm_defs.h"

void dbm_hold_on();
zor_boolean dbm_hold_is_on();
// Adds an action's result (unless void), effects and victims.
void dbm_hold_add_action(Zor_action* action);
void dbm_hold_add_object(Zor_object* object);
// The held value of an object value, else the object's own.
Zor_value* dbm_hold_get_objval(Zor_object* object, zor_node_rec* objval_node);
// The held value, made on first access as a copy of the current one.
Zor_value* dbm_hold_access_objval(Zor_object* object, zor_node_rec* objval_node);
void dbm_hold_set_value_property(Zor_object* object, zor_node_rec* node, const Zor_value* value);
void dbm_hold_set_enum_property(Zor_object* object, zor_node_rec* node, zor_node_rec* field);
void dbm_hold_set_object_property(Zor_object* object, zor_node_rec* node, Zor_object* content);
zor_boolean dbm_hold_find_value_property(Zor_object* object, zor_node_rec* node, Zor_value** value);
zor_boolean dbm_hold_find_enum_property(Zor_object* object, zor_node_rec* node, zor_node_rec** field);
zor_boolean dbm_hold_find_object_property(Zor_object* object, zor_node_rec* node, Zor_object** content);
void dbm_hold_release();
// Drops whatever is held for a freed object.
void dbm_hold_forget(Zor_object* object);
