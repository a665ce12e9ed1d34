#pragma once

// Constructions made without the dialog: an action of a node, its
// parameters stored by node, executed, its result handed back. The model
// converter, the module's own actions, the sketch input and other modules
// build through these.
//
// A parameter node is routed by its kind (object, value, enumeration, any):
// to the action when the node lies in the action's parameter tree, else to
// the result object when it is one of its properties, else it is reported
// and dropped.

#include "dbm/dbm_defs.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

struct GDGObject;

// What a pair's value is: an object, a value record or an enumeration field
// node, by the parameter node's kind.
using d2con_par_pair = std::pair<zor_node_rec*, void*>;

void d2con_store_parameter(Zor_action* action, void* value, zor_node_rec* node);
void d2con_object_store_property(Zor_object* object, void* value, zor_node_rec* node);

// Closes the action (with its result kept from deletion during the close
// when `keep_old`); an earlier result is marked deleted with `delete_old`,
// else remembered as the last replaced one with `remember_old`. The result,
// or none when the close failed.
Zor_object* d2con_execute_with_options(Zor_action* action, bool delete_old, bool remember_old, bool keep_old);
Zor_object* d2con_execute_and_get_result(Zor_action* action, bool delete_old, bool keep_old);

// A new pseudo-interactive action of the node with its alternatives
// resolved into the branches the pairs name (alternative, (branch node,
// object)) and the parameters stored; none when a branch cannot be taken.
using d2con_branch_pair = std::pair<zor_node_rec*, std::pair<zor_node_rec*, Zor_object*>>;
Zor_action* d2con_create_action_with_branches(zor_node_rec* action_node, std::initializer_list<d2con_par_pair> pairs,
                                              std::initializer_list<d2con_branch_pair> branches);

// The whole road; pairs with a null value are left out.
Zor_object* d2con_create_with_pars(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   std::initializer_list<d2con_par_pair> pairs, bool delete_old,
                                   bool use_owner_model, bool pseudo_interactive);
Zor_object* d2con_create_with_0par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   bool delete_old, bool use_owner_model, bool pseudo_interactive);
Zor_object* d2con_create_with_1par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   zor_node_rec* node1, void* value1, bool delete_old, bool use_owner_model,
                                   bool pseudo_interactive);
Zor_object* d2con_create_with_2par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   zor_node_rec* node1, void* value1, zor_node_rec* node2, void* value2,
                                   bool delete_old, bool use_owner_model, bool pseudo_interactive);
Zor_object* d2con_create_with_3par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   zor_node_rec* node1, void* value1, zor_node_rec* node2, void* value2,
                                   zor_node_rec* node3, void* value3, bool delete_old, bool use_owner_model,
                                   bool pseudo_interactive);
Zor_object* d2con_create_with_4par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   zor_node_rec* node1, void* value1,
                                   zor_node_rec* node2, void* value2,
                                   zor_node_rec* node3, void* value3,
                                   zor_node_rec* node4, void* value4,
                                   bool delete_old, bool use_owner_model, bool pseudo_interactive);
Zor_object* d2con_create_with_5par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   zor_node_rec* node1, void* value1,
                                   zor_node_rec* node2, void* value2,
                                   zor_node_rec* node3, void* value3,
                                   zor_node_rec* node4, void* value4,
                                   zor_node_rec* node5, void* value5,
                                   bool delete_old, bool use_owner_model, bool pseudo_interactive);
Zor_object* d2con_create_with_6par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   zor_node_rec* node1, void* value1,
                                   zor_node_rec* node2, void* value2,
                                   zor_node_rec* node3, void* value3,
                                   zor_node_rec* node4, void* value4,
                                   zor_node_rec* node5, void* value5,
                                   zor_node_rec* node6, void* value6,
                                   bool delete_old, bool use_owner_model, bool pseudo_interactive);
Zor_object* d2con_create_with_7par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   zor_node_rec* node1, void* value1,
                                   zor_node_rec* node2, void* value2,
                                   zor_node_rec* node3, void* value3,
                                   zor_node_rec* node4, void* value4,
                                   zor_node_rec* node5, void* value5,
                                   zor_node_rec* node6, void* value6,
                                   zor_node_rec* node7, void* value7,
                                   bool delete_old, bool use_owner_model, bool pseudo_interactive);
Zor_object* d2con_create_with_8par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   zor_node_rec* node1, void* value1,
                                   zor_node_rec* node2, void* value2,
                                   zor_node_rec* node3, void* value3,
                                   zor_node_rec* node4, void* value4,
                                   zor_node_rec* node5, void* value5,
                                   zor_node_rec* node6, void* value6,
                                   zor_node_rec* node7, void* value7,
                                   zor_node_rec* node8, void* value8,
                                   bool delete_old, bool use_owner_model, bool pseudo_interactive);
Zor_object* d2con_create_with_9par(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   zor_node_rec* node1, void* value1,
                                   zor_node_rec* node2, void* value2,
                                   zor_node_rec* node3, void* value3,
                                   zor_node_rec* node4, void* value4,
                                   zor_node_rec* node5, void* value5,
                                   zor_node_rec* node6, void* value6,
                                   zor_node_rec* node7, void* value7,
                                   zor_node_rec* node8, void* value8,
                                   zor_node_rec* node9, void* value9,
                                   bool delete_old, bool use_owner_model, bool pseudo_interactive);
// The counted form: every pair is stored, null values included (an object
// parameter is then left unset, a value parameter refuses it); none when
// no action was made.
Zor_object* d2con_create_with_pars(zor_node_rec* action_node, Zor_action* owner, int16_t semantic_nr,
                                   bool delete_old, bool use_owner_model, bool pseudo_interactive, int count,
                                   const d2con_par_pair* pairs);

// Shortcuts in the active model.
Zor_object* d2con_create_point_relative(Zor_object* base, double dx, double dy, bool delete_old);
Zor_object* d2con_create_line_pointpoint(Zor_object* p1, Zor_object* p2, Zor_basket_rec* basket, Zor_object* world,
                                         Zor_object* z, Zor_value* style, const char* name);

// A model object for a geometry-library object: a line becomes a
// construction of two points relative to the world's origin, an arc a
// circle object holding it as it stands.
Zor_object* create_from_gdg_object(const GDGObject* g, Zor_basket_rec* basket, Zor_object* world, Zor_object* z,
                                   Zor_value* style, const char* name);
// The circle object of an arc in the world at the z level with a copy of
// the style, named when a name is given; none after the message when it
// cannot be made.
Zor_object* d2con_create_circle_of_arc(const struct GDGArc& arc, Zor_object* world, Zor_object* z,
                                       Zor_value* style, const char* name);

// A contour of the curves of the group, in group order (lines, circles and
// ellipses; another object is reported as "INTERNAL ERROR:
// create_contourofelements - wrong par <type>" and left out) at the z
// level of the first curve that has one: a "contour_ofelements" action,
// pseudo-interactive in the active model or the owner's sub-action of the
// semantic number in the owner's. ok must be set on entry and the group
// hold something; on return it is whether the action closed. The contour,
// or none.
Zor_object* create_contourofelements(Zor_group_rec* group, zor_boolean* ok, Zor_action* owner, int16_t semantic_nr,
                                     bool pseudo_interactive);

// Appends to the star parameter of the action a new entry of its
// alternative, resolved into the branch and holding the object; false (and
// nothing appended) when the entry cannot take it.
bool d2con_append_star_object(Zor_action* action, zor_node_rec* star, zor_node_rec* alternative,
                              zor_node_rec* branch, Zor_object* object);
