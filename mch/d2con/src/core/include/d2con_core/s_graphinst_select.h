#pragma once

// The state of the selection inside graphical instances (one for the
// process: the dialog runs one of its commands at a time): the member that
// the last pick found, the positions picked so far, and the instance they
// were picked in; and the bodies of the commands that use it.

#include "d2con_values/v_gi_el_id_rec.h"

#include "dbm/dbm_defs.h"

#include <vector>

class D2con_graphinst;
class Zor_star;
class D2con_graphinst_rec;

struct D2con_gi_selection {
    Zor_object* picked_member = nullptr;
    D2con_graphinst* last_instance = nullptr;
    std::vector<D2con_gi_el_id> picked_ids;
};
D2con_gi_selection& d2con_gi_selection();
inline Zor_object*& d2con_gi_picked_member() { return d2con_gi_selection().picked_member; }

// Forgets the picks of the running command (POST_ACTION of the element
// commands and of the selection inside instances); the display side takes
// its feedback off first.
void inr_gi_clear_feedback();

// The alternative member of "graphinst_objdiss" that takes an object of
// the member's type; none for a type it has no member for.
zor_node_rec* d2con_objdiss_member_node(Zor_object* member);

// EXECUTE of "sel_in_gi": a "graphinst_objdiss" copies the picked member
// at the position of the id. Without a picked member, message 1 and ok
// cleared.
void sel_in_gi__execute(Zor_action* action, D2con_graphinst* instance, const D2con_gi_el_id& id, zor_boolean& ok);

// The bodies of the element commands. The deletion answers the number of
// positions it took out; the dissolving whether it listed a new position
// (false also when every element was refused).
int inr_gi_del_elt_execute(D2con_graphinst_rec& record, Zor_star* star);
bool inr_gi_diss_elt_execute(Zor_action* action, D2con_graphinst_rec& record, Zor_star* star);
// The copy of one member at one position (none, ok cleared, for a
// position the instance does not have).
Zor_object* inr_gi_objdiss_execute(Zor_action* action, D2con_graphinst* instance, const D2con_gi_el_id& id,
                                   Zor_object* member, zor_boolean& ok);
