#pragma once

// Questions about the copy actions ("group_copy", "group_copymirror",
// "user_copyuser", "user_mirroruser") and the copies they leave in the
// model: which action copies, which object is a copy, its copy number and
// its source, the copies of one source, the number of copies, and whether
// an object depends on the data of the copy being made. Nothing here
// changes the model.

#include "dbm/dbm_defs.h"

#include <vector>

class Zor_action;
class Zor_group_rec;
class Zor_par;

bool d2con_is_group_copy_action(const Zor_action* action);
bool d2con_is_user_copy_action(const Zor_action* action);
// An effect whose creator is a group copy action.
bool d2con_is_group_copy_effect(const Zor_object* object);
// Made by a user-object copy action (effect or result).
bool d2con_is_user_copy_result(const Zor_object* object);
// The copy index of a group-copy effect; -1 for any other object.
int d2con_group_copy_number(const Zor_object* object);
// The object a group-copy effect was copied from; with `follow`, the first
// object of the chain of copies that is no copy itself. None for an object
// that is no group-copy effect.
Zor_object* d2con_group_copy_source(const Zor_object* object, bool follow);
// Order of two copies by copy index, for qsort over Zor_object* elements.
int d2con_compare_copy_numbers(const void* a, const void* b);

// Parameter nodes of the copy actions by the action's node; none for other
// actions.
zor_node_rec* d2con_group_copy_n_node(const Zor_action* action);
zor_node_rec* d2con_group_copy_star_node(const Zor_action* action);
zor_node_rec* d2con_group_copy_user_node(const Zor_action* action);
zor_node_rec* d2con_user_copy_source_node(const Zor_action* action);

// The star parameter of a group copy action; none for others.
Zor_par* d2con_group_copy_get_star_par(const Zor_action* action);
// Empties the group and fills it, in star order, with the objects the
// action copies (the user object of a user-object copy); a message for a
// wrong call.
void d2con_group_copy_get_star_node(Zor_action* action, Zor_group_rec* group);
// The copies of the source that the group copy action made, by ascending
// copy index; empty (with a message) for an action that is no group copy.
std::vector<Zor_object*> d2con_group_copy_get_copies(Zor_object* source, Zor_action* action);
// The number of copies of the run that made the object: n truncated for a
// group copy, 1 for a mirror; -1 with a message for an object that is no
// group-copy effect.
int d2con_group_copy_get_number_of_copies(Zor_object* object);

// The check of the user-object parameters of the copy actions: a layer is
// refused with message 140.
bool d2con_group_copy_check_user_par(Zor_object* object);

// The text names one of the five current-copy functions (case-sensitive,
// inside longer words too).
bool d2con_mentions_current_copy(const char* text);
// The rule text of an object made by a rule variable; none otherwise.
const char* d2con_variable_rule_text(Zor_object* object);
// The object, when a rule variable made it, and every rule variable it
// depends on, into the emptied group.
void d2con_collect_variable_rules(Zor_object* object, Zor_group_rec* group);
// A rule variable among the object and its inputs uses a current-copy
// function.
bool d2con_depends_on_current_copy(Zor_object* object);

// Both truth values true or both false (the low byte of each counts).
inline bool d2con_same_truth(int a, int b)
{
    return ((a & 0xFF) != 0) == ((b & 0xFF) != 0);
}
