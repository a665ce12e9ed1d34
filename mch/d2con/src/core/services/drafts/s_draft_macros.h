#pragma once

// Drafts of the shape macros' sizes and of the angle up to a line (members
// of the draft table, see s_draft_members.h): each answers whether it
// stored its value. The cursor point is in the viewport's view
// coordinates; each reference takes it into its own world.

struct GDGVector;
class Zor_action;
class Zor_viewport_window;
struct zor_node_list_rec;
struct zor_node_rec;

// macro_multicorner r and an, macro_slot a, l1 and l2, macro_rectangle a,
// l1 and l2, macro_flute an, b and d: radii and angles from the centre or
// reference point, lengths along and across the macro's angle (the flute's
// from where its axis meets the element).
bool d2con_draft_macro(Zor_action* action, const zor_node_rec* node, const GDGVector& point,
                       zor_node_list_rec** changed);

// line_angleuptoline a: the direction of the cursor from p; then, unless
// the user gave it, the target line becomes the valid line nearest the
// cursor among those shown in the viewport (every line without viewport).
// False when there is none (the angle stays drafted).
bool d2con_draft_angle_up_to_line(Zor_action* action, const GDGVector& point, Zor_viewport_window* viewport,
                                  zor_node_list_rec** changed);
