#pragma once

// The worlds of a duplicated selection: the world each object is placed
// in, the worlds a selection needs, the world placement refers to, the
// order in which copied worlds are placed and the placement of one world.

#include "dbm/dbm_defs.h"

#include <unordered_set>
#include <vector>

struct GDGMatrix;

// The names of the group objects that carry the needed worlds and the
// reference world through the clipboard file (29 characters each).
inline constexpr const char* dupl3_needed_worlds_name = "g_needed_worlds_8901234567890";
inline constexpr const char* dupl3_par_w_name = "g_par_w_012345678901234567890";

// The world an object is placed in: the first world its value refers to;
// for an object of a user-defined type the first world of what its
// construction takes. None for an object placed in no world.
Zor_object* dupl3_world_of_object(Zor_object* object);

// The worlds the selection needs: the worlds its objects are placed in and
// every world those and the objects depend on, local ones only, in the
// order they were met.
std::vector<Zor_object*> dupl3_needed_worlds(const std::vector<Zor_object*>& selection);

// The world with the largest family (hidden members too); of worlds with
// families of equal size the first. None for no worlds.
Zor_object* dupl3_reference_world(const std::vector<Zor_object*>& worlds);

// The world a world is defined relative to; none when it refers to itself
// or to no world.
Zor_object* dupl3_reference_of(Zor_object* world);

// Orders worlds for placement: the dependent ones first, each before every
// world of the list in its chain of reference worlds, then the independent
// ones; worlds with no tie between them keep their order. A chain that
// comes back to itself is followed once round.
void dupl3_sort_worlds(std::vector<Zor_object*>& worlds);

// A world that is placed itself (dupl3_edit_world): one without a
// construction or a root world at a position. Any other follows its inputs.
bool dupl3_world_takes_placement(Zor_object* world);

// A world turned and scaled on a point (world_rota_scale). A copy places
// it as it places a root world, so that what is measured in it turns with
// the copy, unless its point moves with the copy: then it follows the
// point, turned with it.
bool dupl3_world_turns_on_its_point(Zor_object* world);

// Places a copied world `times` times by the matrix: a world without a
// construction takes the image of its record; a root world at a position,
// or one turned on its point, gets its position (point) and angle objects
// set to the image, the objects it changed going into `settled` (one
// without an angle that has to turn is made again as one with an angle).
// Any other world follows its inputs and is left alone. False when the
// world cannot be placed.
bool dupl3_edit_world(Zor_object* world, const GDGMatrix& matrix, int times,
                      std::unordered_set<Zor_object*>& settled);

// A world of a mirrored copy made again as a construction with its
// mirrored frame: a world turned and scaled (its axes reflected by the
// scales' signs) on the point at its position, in a hidden base world of
// its view scale. The point is, by default, placed from the origin of a
// base world at the model origin; in the old style ("dupl3_old_mirror_style")
// it is the origin of a base world at the position itself. The helpers are
// hidden. False (and the world as it was) when it may not be made again
// (a world of a nested model or of a group copy) or the construction fails.
bool dupl3_remake_mirrored_world(Zor_object* world, const GDGMatrix& matrix, int times, bool old_style);
// Whether the world may be made again so.
bool dupl3_may_remake_mirrored_world(Zor_object* world);
