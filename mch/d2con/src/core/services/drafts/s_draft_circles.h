#pragma once

// Drafts of the radii and angles of circles and ellipses (members of the
// draft table, see s_draft_members.h): each answers whether it stored its
// value. The cursor point is in the viewport's view coordinates; each
// reference takes it into its own world.

struct GDGVector;
class Zor_action;
struct zor_node_rec;

// The radius of a circle touching two elements through or near the cursor:
// the mean of the cursor's distances from them (from an endless line, from a
// circle's line, from a point), each in its element's world.
bool d2con_draft_touching_radius(Zor_action* action, const zor_node_rec* node, const GDGVector& point);
// circle_tangent p1tg: the direction of the cursor seen from p1.
bool d2con_draft_tangent_direction(Zor_action* action, const GDGVector& point);
// The ellipse members: radii and axes as distances from the centre, the
// angle from it, the second axis as the distance from the first axis.
bool d2con_draft_ellipse(Zor_action* action, const zor_node_rec* node, const GDGVector& point);
