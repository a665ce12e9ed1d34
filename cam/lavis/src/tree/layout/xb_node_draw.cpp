// What the laid-out forest gives its viewport: the place of a node, the
// drawing of links and boxes, picking and the boxes inside a rectangle.
// Every walk starts at the forest root at sibling position 0 and enters
// shown children only, each at its parent's position minus its offset.

#include "lavis_tree/xb_node.h"

#include "lavis_tree/xb_info.h"
#include "lavis_tree/xb_list.h"
#include "lavis_tree/xb_viewport.h"

namespace {

// Length of the stub that leaves a parent's box and of the link that reaches back from a child's
// box.
constexpr int32_t m = xb_layout_unit;

// The nearest node of the running pick.
double nearest_distance = 1e300;
xb_node_class* nearest_node = nullptr;

}  // namespace

// Expects a variable named viewport in scope. When true, depth runs along x and siblings are
// spread along y; otherwise the axes are swapped.
#define ALONG_X (viewport->get_orientation() != 0)

// The running position carries on from sibling to sibling and is the start for each child's own
// children. With offsets -100 and -300 below a parent at 0, the children lie at 100 and 400. When
// the target is hidden or absent, x and y stay untouched.
bool xb_node_class::position_of(const xb_viewport_class* viewport, const xb_node_class* target, int32_t position,
                                int32_t* x, int32_t* y) const
{
    for (const xb_node_class* c = first_child_; c != nullptr; c = c->next_sibling_) {
        if (c->shown_ != 1)
            continue;
        position -= c->offset_;
        if (c == target) {
            // The position is the middle of the box across the siblings, the result its corner: at
            // position 400 a height of 60 gives y = 370.
            if (ALONG_X) {
                *x = c->depth_;
                *y = position - c->height_ / 2;
            } else {
                *x = position - c->width_ / 2;
                *y = c->depth_;
            }
            return true;
        }
        if (c->position_of(viewport, target, position, x, y))
            return true;
    }
    return false;
}

// The node it is called on is not itself a candidate, since the search begins with its children.
bool xb_node_class::get_position(const xb_viewport_class* viewport, const xb_node_class* target, int32_t* x,
                                 int32_t* y) const
{
    if (target == nullptr)
        return false;
    return position_of(viewport, target, 0, x, y);
}

// Draws the trees below this node; its own box and links are left out.
void xb_node_class::draw(xb_viewport_class* viewport)
{
    int32_t position = 0;
    for (xb_node_class* c = first_child_; c != nullptr; c = c->next_sibling_) {
        if (c->shown_ == 0)
            continue;
        position -= c->offset_;
        c->draw_subtree(viewport, position);
    }
}

// Draws the box centred on s, then the links to the shown children, then the children themselves.
// With depth 0 and height 3m, the stub runs from 3m to 4m, the bar lies at 4m, and a child at
// depth 5m reaches back to it.
void xb_node_class::draw_subtree(xb_viewport_class* viewport, int32_t s)
{
    const bool along_x = ALONG_X;
    if (content_ != nullptr) {
        if (along_x)
            content_->draw(viewport, depth_, s - height_ / 2);
        else
            content_->draw(viewport, s - width_ / 2, depth_);
    }
    xb_color_set* colors = viewport->colors();
    const xb_node_class* first_shown = nullptr;
    int32_t last_position = s;
    int32_t p = s;
    for (xb_node_class* k = first_child_; k != nullptr; k = k->next_sibling_) {
        if (k->shown_ != 1)
            continue;
        p -= k->offset_;
        if (first_shown == nullptr)
            first_shown = k;
        last_position = p;
        viewport->set_color(colors->link_color);
        const int32_t line[4] = {along_x ? k->depth_ : p, along_x ? p : k->depth_,
                                 along_x ? k->depth_ - m : p, along_x ? p : k->depth_ - m};
        viewport->draw_polyline(2, line, false);
    }
    // A node without shown children gets neither stub nor bar.
    if (first_shown != nullptr) {
        viewport->set_color(colors->link_color);
        const int32_t far = depth_ + (along_x ? width_ : height_);
        const int32_t stub[4] = {along_x ? far : s, along_x ? s : far, along_x ? far + m : s,
                                 along_x ? s : far + m};
        viewport->draw_polyline(2, stub, false);
        // Equals the position of the first shown child, as p also started from s. With a single
        // shown child the bar shrinks to a point.
        const int32_t from = s - first_shown->offset_;
        const int32_t bar[4] = {along_x ? far + m : from, along_x ? from : far + m,
                                along_x ? far + m : last_position, along_x ? last_position : far + m};
        viewport->draw_polyline(2, bar, false);
    }
    // Started again from s, so that each child is drawn at the position its link was drawn to.
    p = s;
    for (xb_node_class* k = first_child_; k != nullptr; k = k->next_sibling_) {
        if (k->shown_ != 1)
            continue;
        p -= k->offset_;
        k->draw_subtree(viewport, p);
    }
}

// Adds up positions as the full drawing does, but draws only the target's box, without links. The
// done flag ends the loops of all outer levels once the target is reached, even if it has no
// content.
void xb_node_class::draw_target(xb_viewport_class* viewport, const xb_node_class* target, int32_t position,
                                bool* done)
{
    for (xb_node_class* c = first_child_; c != nullptr && !*done; c = c->next_sibling_) {
        if (c->shown_ != 1)
            continue;
        position -= c->offset_;
        if (c == target) {
            *done = true;
            if (c->content_ != nullptr) {
                if (ALONG_X)
                    c->content_->draw(viewport, c->depth_, position - c->height_ / 2);
                else
                    c->content_->draw(viewport, position - c->width_ / 2, c->depth_);
            }
            return;
        }
        c->draw_target(viewport, target, position, done);
    }
}

// Call it on the forest root, because positions count from 0 there. A hidden target draws nothing.
void xb_node_class::draw_node(xb_viewport_class* viewport, const xb_node_class* target)
{
    if (target == nullptr)
        return;
    // The same binding of the driver as the full redraw makes.
    viewport->bind_driver();
    bool done = false;
    draw_target(viewport, target, 0, &done);
}

// Depth-first search for the box under the point; the first hit wins. Each shown node passed on
// the way also competes for the nearest node, which find_at falls back on.
bool xb_node_class::find_below(const xb_viewport_class* viewport, int32_t position, int32_t x, int32_t y,
                               xb_node_class** found, int32_t* row)
{
    const bool along_x = ALONG_X;
    for (xb_node_class* n = first_child_; n != nullptr; n = n->next_sibling_) {
        if (n->shown_ != 1)
            continue;
        position -= n->offset_;
        // Extents of the box along the depth and across the siblings, so that the hit test below
        // is the same for both orientations.
        const int32_t e_d = along_x ? n->width_ : n->height_;
        const int32_t e_s = along_x ? n->height_ : n->width_;
        const int32_t anchor_d = n->depth_ + e_d / 2;
        const double distance =
            along_x ? xb_distance(anchor_d, position, x, y) : xb_distance(position, anchor_d, x, y);
        // The distance is taken to the middle of the box. On a tie the node met first stays.
        if (distance < nearest_distance) {
            nearest_distance = distance;
            nearest_node = n;
        }
        const int32_t pd = along_x ? x : y;
        const int32_t ps = along_x ? y : x;
        // The borders do not count as inside. With depth 100, depth extent 60, position 0 and
        // sibling extent 40, a hit needs a depth between 101 and 159 and a sibling coordinate
        // between -19 and 19.
        if (n->depth_ < pd && pd < n->depth_ + e_d && position - e_s / 2 < ps && ps < position + e_s / 2) {
            *found = n;
            // Without content the row is left as the caller set it.
            if (n->content_ != nullptr) {
                const int32_t cx = along_x ? n->depth_ : position - n->width_ / 2;
                const int32_t cy = along_x ? position - n->height_ / 2 : n->depth_;
                n->content_->find_row(viewport, cx, cy, x, y, row);
            }
            return true;
        }
        if (n->find_below(viewport, position, x, y, found, row))
            return true;
    }
    return false;
}

// Returns the box hit, else the nearest shown node, else null when nothing is shown. The row is
// passed on for a hit only, so callers should initialise it; null is accepted when it is not
// wanted.
xb_node_class* xb_node_class::find_at(const xb_viewport_class* viewport, int32_t x, int32_t y, int32_t* row)
{
    // The nearest node is kept at file scope for the recursion, so it must be reset for each pick,
    // and two picks must not overlap.
    nearest_distance = 1e300;
    nearest_node = nullptr;
    xb_node_class* found = nullptr;
    int32_t ignored = 0;
    if (find_below(viewport, 0, x, y, &found, row != nullptr ? row : &ignored))
        return found;
    return nearest_node;
}

// A box counts only when it lies wholly inside; one that touches an edge is left out. Children are
// tested even when their parent is outside, since their boxes lie elsewhere.
void xb_node_class::collect_inside(const xb_viewport_class* viewport, int32_t position, int32_t xmin,
                                   int32_t xmax, int32_t ymin, int32_t ymax, xb_list_class* list)
{
    for (xb_node_class* n = first_child_; n != nullptr; n = n->next_sibling_) {
        if (n->shown_ != 1)
            continue;
        position -= n->offset_;
        int32_t left = 0, top = 0;
        if (ALONG_X) {
            left = n->depth_;
            top = position - n->height_ / 2;
        } else {
            left = position - n->width_ / 2;
            top = n->depth_;
        }
        if (xmin < left && left + n->width_ < xmax && ymin < top && top + n->height_ < ymax)
            list->append(0, n);
        n->collect_inside(viewport, position, xmin, xmax, ymin, ymax, list);
    }
}

// Appends to the list without clearing it, unlike the collecting of an object's nodes.
void xb_node_class::collect_in_rectangle(const xb_viewport_class* viewport, int32_t xmin, int32_t xmax,
                                         int32_t ymin, int32_t ymax, xb_list_class* list)
{
    collect_inside(viewport, 0, xmin, xmax, ymin, ymax, list);
}

#undef ALONG_X
