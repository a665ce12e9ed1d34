#pragma once

// What the contour and plane constructions share: the chains that picked
// line, circle and ellipse objects make in pick order.

#include "d2con_values/s_contour_parts.h"
// d2con_part_of, d2con_chains_of
#include "d2con_values/v_contour_rec.h"

#include "dbm/dbm_defs.h"

#include <initializer_list>
#include <vector>

class Zor_action;
class Zor_object;
struct zor_node_rec;

// The element objects of a star whose entries are object parameters of
// the given nodes, in pick order (other entries are skipped).
std::vector<Zor_object*> d2con_star_elements(Zor_action* action, zor_node_rec* star,
                                             std::initializer_list<const zor_node_rec*> element_nodes);
// There is a result and there are objects, each of which evaluates; else
// the action fails.
bool d2con_elements_ready(const Zor_object* result, const std::vector<Zor_object*>& objects, zor_boolean& ok);
// Names the result of a contour made from another one: "K", the action's
// number, the suffix and the number of the action that made the source
// (nothing when none did); on the first execution only.
void d2con_name_derived_contour(Zor_action* action, Zor_object* source, const char* suffix);
