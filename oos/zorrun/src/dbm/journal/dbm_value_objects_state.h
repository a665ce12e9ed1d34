#pragma once

// What the journal's statement writers ask of the objects made from values
// for an action call's parameters (dbm/dbm_journal_value_objects.h).

class Zor_action;
class Zor_object;

// The object waits for the creation statement of this action.
bool dbm_value_object_waits_for(const Zor_object* object, const Zor_action* action);
// The object waits for any action's statement.
bool dbm_value_object_waits(const Zor_object* object);
// The object waits no more: it gets a creation statement of its own.
void dbm_value_object_release(const Zor_object* object);
// The action's statement wrote the object as its value: it is bound by its
// number from now on.
void dbm_value_object_written(const Zor_object* object);
bool dbm_value_object_was_written(const Zor_object* object);
