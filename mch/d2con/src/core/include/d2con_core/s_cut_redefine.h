#pragma once

// What a cut does with the construction an object made for itself: the
// object takes over the request's result (a simple construction of its
// value), or, for a result without creating action, takes its value and
// loses its own construction (the result is then marked deleted).

#include "dbm/dbm_defs.h"

class cut_request;

// The redefinition's debug level: the decimal value of "redef_debug" read
// at the first call, 0 when unset or not a plain number.
int redef_debug_level();
class D2con_point;

// True when the object now stands on the result (or there was nothing to
// take over). A failed redefinition hides the result and keeps the object
// as it was.
bool cut_redefine_object(Zor_object* object, cut_request* request);

// A point's answers to a cut: it is simple; mode 1 saves a copy of its
// value, mode 2 makes a point relative to the cut world's origin at the
// saved place. False for any other request.
bool d2con_point_cut_event(D2con_point* point, zor_node_rec* node, void* data);

// User attributes of the object that refer to another object become plain
// text: the text of the referenced object's attribute that the attribute
// names (else the one of the same name). With `keep` given, attributes
// whose referenced object it accepts stay as they are.
void cut_attributes_to_text(Zor_object* object, bool (*keep)(Zor_object* referenced, void* data), void* data);

// The cut of every object of a group: each object's value is saved as it
// was before its manipulations, then the object is redefined by a simple
// construction of that value in the cut world.
class D2con_inrect_cut {
public:
    // Objects that could not be redefined keep their construction; the
    // number of them.
    static int execute(Zor_action* action, Zor_object* cut_world, const Zor_group_rec* objects);
};

// A cut run by the duplication while it places a copy draws nothing of
// its own: the copy is drawn once it is placed. The cut action is marked
// for the time it runs (in the process's three-key store); any other cut
// draws every viewport again when it is done.
void d2con_cut_mark_quiet(Zor_action* action, bool on);
bool d2con_cut_is_quiet(Zor_action* action);

// The command running a cut of a selection, none outside one, and the
// number of objects it could not redefine.
extern Zor_action* d2con_redef_current_action;
extern int d2con_redef_count;

// Whether a's type node has a greater id than b's.
bool d2con_node_id_greater(const Zor_object* a, const Zor_object* b);
