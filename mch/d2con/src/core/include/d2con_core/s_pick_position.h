#pragma once

// Where the user picked the objects of an action's parameters while the
// dialog builds the action. The dialog lives above the module's core: the
// display side answers (d2con_core/s_core_interfaces.h). Without it (batch
// runs, programs) no parameter has a pick, and the selectors keep their
// values.

#include "dbm/dbm_defs.h"

#include <initializer_list>

class Zor_action;
class Zor_object;
class Zor_par;
struct GDGVector;
struct zor_pick_coord;

// The position at which the object of the action's parameter of `node` was
// picked, in view coordinates of the picked viewport; false without a pick.
bool d2con_par_pick_view(Zor_action* action, const zor_node_rec* node, GDGVector& view);
// The first pick among the parameters of the nodes (the branches of an
// alternative, or the alternative itself).
bool d2con_par_pick_view(Zor_action* action, std::initializer_list<zor_node_rec*> nodes, GDGVector& view);

// A view position in the internal coordinates of a world (unchanged without
// a world record).
GDGVector d2con_view_to_world(const GDGVector& view, Zor_object* world);

// The pick of that very parameter (one entry of a star among others of the
// same node), in the internal coordinates of `world`.
bool d2con_par_pick_at(Zor_par* par, Zor_object* world, GDGVector& at);

// The pick of the parameter, in the internal coordinates of `world`.
bool d2con_par_pick(Zor_action* action, std::initializer_list<zor_node_rec*> nodes, Zor_object* world,
                    GDGVector& at);
