#pragma once

// Islands of a duplication's clipboard model: what a copied construction
// takes from objects that are not copied with it is cut there, each island
// (the objects placed in one world) made again on its world alone, and the
// group objects left behind are emptied, so that a placed copy is tied to
// nothing it was not copied with.

#include "dbm/dbm_defs.h"

#include <unordered_set>
#include <utility>
#include <vector>

// The state the island steps share within one preparation or placement.
struct dupl3_island_state {
    // Every step runs only while it is set; a cut that fails clears it.
    zor_boolean ok = true;
    // Debug lines printed when not 0 (the level of "dupl3_debug").
    int debug = 0;
    // The hidden copy of the placement vector: an island of it alone is
    // never cut.
    Zor_object* vector_copy = nullptr;
    // Objects already made simple in the current placement, each cut once.
    std::vector<Zor_object*> simplified;
    std::unordered_set<Zor_object*> simplified_set;
};

// Islands: each world with the objects placed in it, in the order met.
using dupl3_island_table = std::vector<std::pair<Zor_object*, std::vector<Zor_object*>>>;

// Whether the object can be made again by a simple construction of its
// value (it answers the duplication's query).
bool dupl3_handles_duplicate(Zor_object* object);
bool dupl3_not_world_or_group(Zor_object* object);

// The objects that evaluate and are placed in a world, by world; `worlds`
// receives each world once. With `expand`, also what the constructions of
// objects of user-defined types take.
dupl3_island_table dupl3_get_islands(dupl3_island_state& state, const std::vector<Zor_object*>& group,
                                     std::vector<Zor_object*>& worlds, bool expand);

// Makes the group's objects simple, island by island (the absolute ones
// only with `abs_only`); objects the cuts create are hidden. Without
// `abs_only` nothing is done when the group is more than 0.8 of its model:
// the copy would lose nearly every construction.
void dupl3_make_simple(dupl3_island_state& state, const std::vector<Zor_object*>& group, bool abs_only);
// One "redefine_cutall" of the objects of the group that can be cut, in
// the world; objects made simple before in this placement are left.
void dupl3_make_simple_island(dupl3_island_state& state, Zor_object* world, std::vector<Zor_object*> group);
// One "redefine_cutborder" ("with", "to_outside") of the group's objects
// that can be cut, in the world: their ties to what is outside the group.
void dupl3_separate_island(dupl3_island_state& state, Zor_object* world, const std::vector<Zor_object*>& group);

// Separates the selection set from what stays behind in its model: each
// selected construction that takes what is not selected, and everything
// not selected, is made simple; `dont_touch` (the reference world, the
// layers, the needed worlds) stays as it is. The model's global objects
// are shared by every copy and neither cut nor counted as left behind.
void dupl3_separate(dupl3_island_state& state, const std::vector<Zor_object*>& selset,
                    const std::vector<Zor_object*>& dont_touch);

// Settles the group objects of the clipboard model: a selected group goes
// with its contents, and leaves the selection set when it holds what is not
// copied; a group left behind whose members can all be copied is emptied
// and hidden (its members made simple); a group copy left behind forgets
// the members that go with the copy. Groups made by user-defined actions
// are left alone. The selection set's group object gets the result.
void dupl3_make_groups_empty(dupl3_island_state& state, Zor_basket_rec* basket, std::vector<Zor_object*>& selset);

// Gives a group object its contents: through its "group_create" action
// when it was made by one, else into its value.
void dupl3_set_group_contents(Zor_object* group, const std::vector<Zor_object*>& contents);
// The contents of a group object that evaluates; empty for any other.
std::vector<Zor_object*> dupl3_group_contents(Zor_object* group);
