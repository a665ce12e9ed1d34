#pragma once

// The drafts of construction parameters: while the user enters a length,
// an angle, a proportion or a side, the cursor point gives the value that
// the construction needs to pass through it. The value is written into the
// parameter's value object, and the companions and selectors the
// construction needs with it are set unless the user gave them (or the
// action asks for their recomputation with its flag 0x10000); the nodes of
// what was set besides the parameter go into the changed list, so that the
// dialog shows them again.

#include <vector>

class Zor_action;
class Zor_object;
class Zor_viewport_window;
struct GDGVector;
struct zor_node_list_rec;
struct zor_node_rec;

// The action flag that asks drafts to recompute set selectors and companions.
inline constexpr unsigned d2con_draft_recompute_flag = 0x10000u;

// Drafts the parameter of `node` in the action from the cursor point (the
// viewport's view coordinates, on the grid; each reference object takes it
// into its own world). True when the value was
// stored; false when the reference objects do not evaluate or the position
// stands for no value (companions written before a later failure stay).
// The viewport, when given, limits the searches of other objects to those
// it shows.
bool d2con_draft_member(Zor_action* action, const zor_node_rec* node, const GDGVector& point,
                        zor_node_list_rec** changed, Zor_viewport_window* viewport = nullptr);

// The same at the cursor point (x, y).
bool d2con_draft_member_at(Zor_action* action, const zor_node_rec* node, double x, double y,
                           zor_node_list_rec** changed, Zor_viewport_window* viewport);

// The second size of a chamfer of the action (line_chamfer, fase_fase or
// line_fase) for the value object's kind, at the cursor point (x, y), into
// `value`; the caller stores it. False when nothing was drafted.
bool d2con_draft_chamfer_leg_at(Zor_object* drafted, Zor_action* action, double x, double y, double* value);

// The parameter nodes that have a draft.
const std::vector<zor_node_rec*>& d2con_draft_member_nodes();

// The companion rules, for the sketch input too. Each proceeds only when the
// companion is not set or the action's flag 0x10000 is on, and the
// companion's optional is not set for the active model; it adds the node to
// the changed list. A length companion gets its value into its length
// object, or a new length object when it has none.
void d2con_store_length_par(Zor_action* action, zor_node_rec* node, double value, zor_node_list_rec** changed);
void d2con_store_enum_par(Zor_action* action, zor_node_rec* node, zor_node_rec* field, zor_node_list_rec** changed);
