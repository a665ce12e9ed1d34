#pragma once

// Evaluation callbacks, the family walk and the services around
// re-evaluation that other modules call.

#include "dbm/dbm_defs.h"

#include <vector>

// Context of the input evaluation of an action (dbm_eval_par_object).
struct Dbm_eval_par_context {
    zor_boolean success = true;
    Zor_action* action = nullptr;
    Zor_object* stop = nullptr;
    zor_boolean locked = false;
};
// Context of the property evaluation of an object (dbm_eval_property_object).
struct Dbm_eval_property_context {
    zor_boolean success = true;
    Zor_object* object = nullptr;
    Zor_object* stop = nullptr;
};

// Traversal callback per parameter of an action being evaluated.
void dbm_eval_par_object(Zor_par* par, void* context);
// Per property (content, node) of an object being evaluated.
void dbm_eval_property_object(void* content, zor_node_rec* node, Dbm_eval_property_context* context);
// Evaluates the objects an object's properties refer to.
zor_boolean dbm_eval_properties(Zor_object* object, Zor_object* stop);
// The property nodes of an object node in list order (base classes first);
// the cached form is forgotten when the schema changes.
void dbm_collect_property_nodes(const zor_node_rec* object_node, std::vector<zor_node_rec*>& nodes);
const std::vector<zor_node_rec*>& dbm_property_nodes(const zor_node_rec* object_node);
// Whether every property of the type is a single value or enumeration of
// the framework's own parameter class with no pre or post action: an
// object of the type holds such properties itself, and a parameter list of
// them is only a copy (false for a type without properties).
zor_boolean dbm_properties_held_by_object(const zor_node_rec* object_node);
// Whether every property is a single value, enumeration or object
// reference, of whatever parameter class: an object of the type that
// answers for each needs no list of its own once its properties are read
// and checked.
zor_boolean dbm_properties_answered_by_object(const zor_node_rec* object_node);
void dbm_forget_property_nodes();
// Traversal callbacks: evaluate an object; evaluate it and stop the
// traversal.
void dbm_eval_object(Zor_object* object, void* data);
void dbm_eval_and_stop(Zor_object* object, void* data);

// What a family walk reached, noted for keeping (traversal/dbm_kept.h).
struct Dbm_walk_log;

// The family walk: visits what depends on an element, each element once
// (marked with the walk's marker). The object function gets every object
// reached; the action function (when given) every action stepped into.
struct Dbm_family_walk {
    int marker = dbm_invalid_marker;
    zor_boolean recursive = true;
    zor_boolean skip_users = false;
    zor_boolean victims = true;
    zor_boolean skip_products = false;
    zor_boolean hidden = false;
    // Bring actions that produce effects up to date before their products
    // are visited (off for invalidation, and in evaluation-free mode).
    zor_boolean evaluate = true;
    dbm_object_visit_fn function = nullptr;
    void* data = nullptr;
    dbm_action_visit_fn action_function = nullptr;
    void* action_data = nullptr;
    Dbm_walk_log* log = nullptr;

    // Walks from an element that the caller has marked already.
    void run_from(Zor_object* start);
    void run_from(Zor_action* start);
};

// The visits of a redraw without a screen: `first` (when given) and then
// the family walk `walk` (its marker and log unset, no action function)
// from the start as traverse_family takes it, for a visit (walk.function)
// that evaluates each object it is given that is not deleted, unless the
// evaluation was stopped, and does nothing else to an evaluated object of
// no user type. While the graph stands, the walk is kept and its visits
// are taken as one evaluation of the objects in their order
// (traversal/dbm_kept_visits.cpp).
void dbm_visit_family_evaluating(Zor_object* start, Zor_object* first, const Dbm_family_walk& walk);
void dbm_visit_family_evaluating(Zor_action* start, Zor_object* first, const Dbm_family_walk& walk);

// The walk of the family look-up (Zor_object::is_in_family_of): hidden
// effects count, nothing is evaluated on the way.
Dbm_family_walk dbm_family_lookup_walk(int marker);

// The objects of user-defined classes applied to an instance, and the user
// actions of a model object: services of user definitions.
void dbm_apply_user_classes(Zor_object* object);
void dbm_load_user_actions(Zor_object* object);

// Collecting mode of new models: objects closed meanwhile are remembered,
// and those that nothing uses are marked deleted when collecting ends.
void dbm_begin_collecting();
void dbm_end_collecting();
void dbm_collect_created_object(Zor_object* object);

// Re-evaluation after a change, through the graphics layer when one is
// installed: callbacks of (object, data).
void dbm_uneval_family_graphics(Zor_object* object, void* data);
void dbm_reeval_family_graphics(Zor_object* object, void* data);
// Invalidates an object's family and evaluates it again; the number of
// objects of the family (the object itself not counted).
int dbm_reevaluate_family(Zor_object* object);
// Connected visit of the connected-model check: context of a check
// function and a marker.
struct Dbm_connected_context {
    dbm_object_visit_fn check = nullptr;
    void* data = nullptr;
    int marker = dbm_invalid_marker;
};
void dbm_visit_connected(Zor_object* object, void* context);

// Deleting invalid objects (after a model was read, or on request).
void dbm_delete_if_invalid(Zor_object* object, zor_boolean& deleted);
void dbm_delete_invalid_family(Zor_object* object, void* marker);
void dbm_delete_invalid_objects(Zor_basket_rec* basket);
zor_boolean dbm_cleanup_basket(Zor_basket_rec* basket);
void dbm_cleanup_model(Zor_basket_rec* basket);
// The group that receives the objects of undoable deletions; installing
// returns the previous one.
Zor_group_rec* dbm_change_undo_delete_group(Zor_group_rec* group);
Zor_group_rec* dbm_undo_delete_group();
// Property and value services run over the objects of a basket.
void dbm_check_properties_set(Zor_object* object, void* data);
void dbm_make_values_consistent(Zor_object* object, void* creator_flag);
