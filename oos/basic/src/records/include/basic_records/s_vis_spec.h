#pragma once

// Which object types a view draws with which visualisation method: a list
// of (object type, vis method or none for hidden) in the order the view
// keeps, and the choice of a type's vis method for a viewport type.
//
// Invariants: entries come from the pool "obj_view_pool" (500 a chunk);
// every operation keeps the order of the list; a list is a null head when
// empty; a type may appear more than once (reachable from several roots),
// and every search takes the first.

#include "dbm/dbm_defs.h"

struct obj_view_entry {
    zor_node_rec* type = nullptr;
    zor_node_rec* vis_method = nullptr;
    obj_view_entry* next = nullptr;
};

// The node a member of a schema list stands for: a reference member names
// it, any other member is it.
const zor_node_rec* basic_list_member_node(const zor_node_rec* member);

obj_view_entry* basic_vis_spec_new_entry();
obj_view_entry* basic_vis_spec_find(obj_view_entry* list, const zor_node_rec* type);
void basic_vis_spec_append(obj_view_entry** list, zor_node_rec* type, zor_node_rec* vis_method);
// Sets the type's method (appending an entry when there is none), only
// when the type has a vis method for the viewport type.
void basic_vis_spec_set(const zor_node_rec* vptype, obj_view_entry** list, zor_node_rec* type,
                        zor_node_rec* vis_method);
void basic_vis_spec_remove(obj_view_entry** list, obj_view_entry* entry);
obj_view_entry* basic_vis_spec_copy(const obj_view_entry* list);
void basic_vis_spec_free(obj_view_entry** list);
// The entry that applies to a type: its own, else the nearest ancestor's
// (a later ancestor entry wins only when it derives from the earlier one).
obj_view_entry* basic_vis_spec_find_best(obj_view_entry* list, const zor_node_rec* type);

// Whether the vis method lists the viewport type.
zor_boolean basic_vis_method_serves_vptype(const zor_node_rec* vis_method, const zor_node_rec* vptype);
// The vis method that draws a type in a viewport type, by drawing mode,
// the type's own first, then its superclasses'; `defining` the type that
// defines it. None when there is none.
zor_node_rec* basic_choose_vis_method(const zor_node_rec* type, const zor_node_rec* vptype,
                                      const zor_node_rec** defining = nullptr);
// Whether the type or one of its superclasses has a vis method serving the
// viewport type (whatever its drawing mode).
zor_boolean basic_type_has_vis_method_for(const zor_node_rec* type, const zor_node_rec* vptype);
// The default list of a viewport type: every root object type of the
// schema with its vis method, or, for one without, its subclasses (down to
// those that have one).
obj_view_entry* basic_vis_spec_default(const zor_node_rec* vptype);
