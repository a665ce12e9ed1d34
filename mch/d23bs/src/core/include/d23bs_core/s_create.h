#pragma once

// Value objects and actions made without the dialog: by other modules for
// the parameters of their own actions, and the module's standard objects of
// every new model under fixed numbers (found again when the model has them).
// A new object's value is set by its type: an angle in radians, a number, a
// length, a proportion, the three coordinates of "coord" and "wcoord", the
// text of "string" and "blstring"; other types take no value.

#include <cstdint>

class Zor_action;
class Zor_application;
class Zor_object;
struct zor_node_rec;

// A new object of the type, not closed. Without an action only an
// interactive call is allowed (a free object of the active basket); a
// non-interactive one is the severe error "d23bs/s_create: object illegal
// parameter combination !" and gives none. Otherwise the basket is the
// action's (`in_action_basket`) or the active one, and the object is a free
// one (interactive) or the action's product of that parameter index.
Zor_object* d23bs_new_object(zor_node_rec* type, Zor_action* action, int par_index, bool in_action_basket,
                             bool interactive);
// The same for actions: a pseudo-interactive action, or the owner's action
// of the parameter index ("d23bs/s_create: action illegal parameter
// combination !" without an owner when not interactive).
Zor_action* d23bs_create_action(zor_node_rec* action_node, Zor_action* owner, int par_index, bool in_action_basket,
                                bool interactive);

// Puts `fresh` in the place of `old` in the action's parameter tree and
// destroys `old`; false (and `fresh` still the caller's) when `old` is not
// there.
class Zor_par;
bool d23bs_replace_action_par(Zor_action* action, Zor_par* old, Zor_par* fresh);

// Sets the value by the object's type (see above) through its keyed access.
void d23bs_set_object_value(Zor_object* object, double value);
void d23bs_set_object_value(Zor_object* object, double x, double y, double z);
void d23bs_set_object_value(Zor_object* object, const char* text);
// Closes the object, then marks it deleted when asked.
void d23bs_close_object(Zor_object* object, bool mark_deleted);

// New, set (by the type) and closed objects.
Zor_object* d23bs_create_object(zor_node_rec* type, Zor_action* action, int par_index, double x, double y, double z,
                                 bool mark_deleted, bool in_action_basket, bool interactive);
Zor_object* d23bs_create_blstring_object(zor_node_rec* type, Zor_action* action, int par_index, const char* text,
                                         bool mark_deleted, bool in_action_basket, bool interactive);
// The record's leading text is set whatever the type.
Zor_object* d23bs_create_object_with_string(zor_node_rec* type, Zor_action* action, int par_index, const char* text,
                                            bool mark_deleted, bool in_action_basket, bool interactive);
// Not closed; the value is set when asked.
Zor_object* d23bs_create_value_object(zor_node_rec* type, Zor_action* action, int par_index, double value,
                                      bool set_value, bool in_action_basket, bool interactive);
Zor_object* d23bs_create_number_object(zor_node_rec* type, Zor_action* action, int par_index, double value,
                                       bool in_action_basket, bool interactive);

// Standard objects and actions with the fixed number that `source` and
// `number` make (the same in every model and run), in the active model;
// one already there is returned (its value set again where a value is
// given). New ones are closed, marked deleted and named when asked.
Zor_action* d23bs_find_or_create_action(const Zor_application* source, int32_t number, zor_node_rec* action_node,
                                        bool mark_deleted, const char* name);
Zor_object* d23bs_find_or_create_object(const Zor_application* source, int32_t number, zor_node_rec* type,
                                        bool mark_deleted, const char* name);
Zor_object* d23bs_find_or_create_coord_object(const Zor_application* source, int32_t number, zor_node_rec* type,
                                              bool mark_deleted, const char* name, double x, double y, double z);
Zor_object* d23bs_find_or_create_string_object(const Zor_application* source, int32_t number, zor_node_rec* type,
                                               const char* text, bool mark_deleted, const char* name);
Zor_object* d23bs_find_or_create_value_object(const Zor_application* source, int32_t number, zor_node_rec* type,
                                              double value, bool mark_deleted, const char* name);

// A closed "nilprim" referring to nothing, number 1 of the module, in the
// basket (none: the active model's).
struct Zor_basket_rec;
Zor_object* d23bs_create_nilprim_object(Zor_basket_rec* basket);
