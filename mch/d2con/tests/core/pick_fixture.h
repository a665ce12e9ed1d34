#pragma once

// Selectors choosing by the pick: the dialog's pick positions stand in a
// table that the fixture installs as the pick search (view coordinates of
// the first world), and the inputs made in the first world.

#include "obj_fixture.h"

#include "d2con_core/s_create.h"

#include "dbm/dbm_defs.h"

#include <cstddef>
#include <cstdint>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

class D2conPickSelectors : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Makes a new empty model the active one, so that a case does not snap to
// or pick what an earlier case in the same process left; false when no
// model could be made.
bool pick_fresh_model();

// Records that the dialog saw the parameter of the node picked at (x, y).
void pick(Zor_action* action, zor_node_rec* node, double x, double y);
// The same for that very parameter (one of several of a node).
void pick_par(Zor_par* par, double x, double y);

Zor_object* point_at(double x, double y);
Zor_object* line_of(double x1, double y1, double x2, double y2);
Zor_object* circle_of(double x, double y, double r);
// A world whose origin lies at (x, y) of the drawing, unturned and unscaled.
Zor_object* shifted_world_at(double x, double y);

// A new action of the node with its parameters, the alternatives resolved
// into the branches the pairs name; run once when `execute` is set.
using Pick_branch = std::pair<zor_node_rec*, std::pair<zor_node_rec*, Zor_object*>>;
Zor_action* action_of(zor_node_rec* node, std::initializer_list<d2con_par_pair> pars,
                      std::initializer_list<Pick_branch> branches, bool execute);

class Zor_sequence;
class Zor_star;

// Appends to the star of a contour (or plane) on construction a sequence
// of the line with that selector; the sequence, none when it could not be
// made.
Zor_sequence* coc_entry(Zor_action* action, Zor_star* star, Zor_object* line, int8_t vertex, bool ends,
                        bool closed, bool plane = false);

// The active model's objects of the type, deleted and hidden ones too.
std::size_t model_objects_of(zor_node_rec* type);

// "x y" to three decimals.
std::string rounded(double x, double y);

// The selector chooses, then the construction runs with its choice: the
// centre of a circle, a point, or the end of a line; "failed" when it
// failed.
std::string select_and_execute(Zor_action* action, zor_node_rec* selector);
