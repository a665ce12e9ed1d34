#pragma once

// The checks that the actions placing copies or transformed images of a
// selection run over their star of picked objects: coordinate systems do
// not take a mirroring, and graphical instances without a creating action
// (absolute instances) take no transformation at all, also when a group or
// an instance in the selection holds them. Refused entries are flashed,
// reported (class 2) and taken out of the star.

#include "dbm/dbm_defs.h"

class D2con_vector;
class Zor_group_rec;
class Zor_par;

// A refused object is highlighted while its message is reported, then
// drawn normally again (d2con_core/s_core_interfaces.h; without a display
// nothing is drawn).

// Takes out of the star what the transformation cannot take; no vector
// stands for a mirroring at a line (the mirror actions).
void d2con_check_transform_selection(D2con_vector* vector, Zor_par* star);

// True when a coordinate system is a member, at any depth of groups and
// instances.
bool d2con_group_holds_world(Zor_object* group);
bool d2con_graphinst_holds_world(Zor_object* instance);
// True when an absolute graphical instance is a member, at any depth of
// groups and instances.
bool d2con_group_holds_absolute(Zor_object* group);
bool d2con_graphinst_holds_absolute(Zor_object* instance);

// Empties the group, then stores the object of every entry of the star that
// evaluates, in star order and without duplicates.
void d2con_star_collect_objects(Zor_par* star, Zor_group_rec* group);
