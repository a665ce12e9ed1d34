#pragma once

// Drafts of the placements of worlds and images and of the angle cut and
// mass-property parameters (members of the draft table, see s_draft_members.h): each
// answers whether it stored its value. The cursor point is in the viewport's
// view coordinates, on the grid; each reference takes it into its own world.

struct GDGVector;
class Zor_action;
struct zor_node_list_rec;
struct zor_node_rec;

// world_first, world_project, world_3d_first and world_firstrota pos: the
// cursor's view position itself (not on the grid); except for
// world_3d_first, taken back through the motions of a moved new world.
bool d2con_draft_world_view_position(Zor_action* action, const zor_node_rec* node, const GDGVector& view);
// world_firstrota an: the direction of the cursor from the placed position.
bool d2con_draft_world_first_angle(Zor_action* action, const GDGVector& view);
// Whether the draft of the node takes the cursor on the grid (all but the
// view positions of new worlds).
bool d2con_draft_snaps_to_grid(const zor_node_rec* node);

// world_relative pos: the cursor in the local axes of the base world `w`.
bool d2con_draft_world_relative(Zor_action* action, const GDGVector& point);
// world_samex pos (the local y) and world_samey pos (the local x); when the
// new world is moved by other actions, the offset is taken where the two
// share their placement, in axes turned back by that motion.
bool d2con_draft_world_same(Zor_action* action, const zor_node_rec* node, const GDGVector& point);
// world_rota_scale r: the direction of the cursor from p in p's world.
bool d2con_draft_world_rotation(Zor_action* action, const GDGVector& point);
// circle_cutonangles start and sector: the polar angle of the cursor seen
// from the circle's centre in the circle's world.
bool d2con_draft_cut_angle(Zor_action* action, const zor_node_rec* node, const GDGVector& point);
// variable_massprops scale: the cursor's height above p times the view
// scale of p's world; nothing when the cursor is on p's height.
bool d2con_draft_massprops_scale(Zor_action* action, const GDGVector& point);
// point_bitmap dx (with dy by the relative point's rule) and dy: the
// cursor's offset from the image's corner in pixels.
bool d2con_draft_bitmap_pixel(Zor_action* action, const zor_node_rec* node, const GDGVector& view,
                              zor_node_list_rec** changed);
// bitmap_load width: the cursor's x offset from the insertion point; the
// image then extends upwards when the cursor is above the point.
bool d2con_draft_bitmap_width(Zor_action* action, const GDGVector& view);
// point_oldlengthonl le: the signed distance along l from the foot of p to
// the cursor's, negated when the selector, decided here, says so.
bool d2con_draft_old_length_on_line(Zor_action* action, const GDGVector& point);
