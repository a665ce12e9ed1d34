#pragma once

// The steps of a move of objects into a layer that the layer commands
// share.

#include "dbm/dbm_defs.h"

// Collects the move families of the objects into `family` and moves them
// into the target; nothing moves (false, with a message when asked) when a
// family reaches a user-defined type's instance.
bool basic_collect_family_and_move(const Zor_group_rec& objects, Zor_object* target, zor_boolean journal,
                                   Zor_group_rec& family, bool report_udot);
// The user objects of a moved family and their new parent layers drawn
// again.
void basic_refresh_moved_user_objects(const Zor_group_rec& family);
