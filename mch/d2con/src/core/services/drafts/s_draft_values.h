#pragma once

// The drafts of the values that follow the cursor besides the point, line
// and circle parameters (d2con_core/s_draft_members.h): the angles and the
// length of the vectors, the text height of the variables, the sizes and
// angles of the rectangle, pocket and slot constructions and the cut
// lengths on a spline. Each takes the cursor point in view coordinates (on
// the grid) into the world of its reference and answers whether it wrote
// the value.

#include <vector>

class Zor_action;
struct GDGVector;
struct zor_node_list_rec;
struct zor_node_rec;

bool d2con_draft_value(Zor_action* action, const zor_node_rec* node, const GDGVector& point,
                       zor_node_list_rec** changed);

// The parameter nodes that d2con_draft_value serves.
const std::vector<zor_node_rec*>& d2con_draft_value_nodes();
