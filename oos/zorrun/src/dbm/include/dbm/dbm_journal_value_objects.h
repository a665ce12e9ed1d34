#pragma once

// Objects that a script's action call makes from plain values given for its
// object parameters. The call makes the action first and these objects while
// it fills the parameters, so the action's number comes before theirs. Their
// own creation statements would come before the action's in the journal, and
// a replay would then number them first. Instead the action's creation
// statement writes each of them as the value it was made from, so that the
// replay makes them in the same call, in the same order, under the same
// numbers; a later statement binds such an object by its number.

#include "dbm/dbm_defs.h"

#include <cstdint>

class Zor_action;
class Zor_object;

// Open while a call fills and closes its action: objects noted for the
// action in that time wait for its creation statement. Those the statement
// did not write (the call failed, the action is not journalled) get their
// own creation statements when the scope ends.
class Dbm_value_objects_scope {
public:
    explicit Dbm_value_objects_scope(Zor_action* action);
    ~Dbm_value_objects_scope();
    Dbm_value_objects_scope(const Dbm_value_objects_scope&) = delete;
    Dbm_value_objects_scope& operator=(const Dbm_value_objects_scope&) = delete;

private:
    Zor_action* outer_;
};

// Whether an object made from a value for a parameter of the action waits
// for the action's statement (a scope is open for it and the journal is on).
zor_boolean dbm_value_objects_wait_for(const Zor_action* action);
// Notes an object made from a value for the action (closed with the journal
// off).
void dbm_note_value_object(Zor_action* action, Zor_object* object);
