// The layout of the forest (the contour sweep), its bounding box and the
// position of a node.

#include "lavis_tree/xb_node.h"

#include "lavis_tree/xb_info.h"
#include "lavis_tree/xb_viewport.h"

#include "runtime/zor_round.h"

#include <algorithm>

namespace {

// Placing works bottom-up: layout() hands each shown child its depth, recurses into it, and then
// place_after() compares the finished child with the siblings already placed. That comparison
// writes the child's offset and joins the contours, which layout() uses to centre the row and to
// publish the node's own two contours. get_bounds() measures nothing itself but walks the extents,
// depths and links left on the nodes, so a layout has to come first.
constexpr int32_t m = xb_layout_unit;

bool depth_along_x(const xb_viewport_class* viewport) { return viewport->get_orientation() != 0; }

}  // namespace

// Extents along the two axes, as the viewport's orientation chooses them.
#define E_D(n) (along_x ? (n)->width_ : (n)->height_)
#define E_S(n) (along_x ? (n)->height_ : (n)->width_)

// Below the forest level the caller must have set depth_, since the children's depth is derived
// from it.
void xb_node_class::layout(bool forest_level, xb_viewport_class* viewport)
{
    // The E_D and E_S macros read a local of exactly this name, so every method using them has to
    // define it.
    const bool along_x = depth_along_x(viewport);
    if (content_ != nullptr) {
        const xb_extent size = content_->get_size(viewport);
        width_ = size.width;
        height_ = size.height;
    } else {
        width_ = height_ = 0;
    }
    int32_t d = 0;
    // At forest level the children start at depth 0. Elsewhere two units stay free below the box:
    // depth 100 and extent 40 put the children at 100 + 40 + 68 = 208.
    if (forest_level)
        depth_ = 0;
    else
        d = depth_ + E_D(this) + 2 * m;
    xb_node_class* first = first_shown_child();
    if (first == nullptr) {
        // Clearing both links drops threads from an earlier layout, which would otherwise lead a
        // contour walk on into nodes that may have moved or gone.
        lead_contour_ = trail_contour_ = nullptr;
        return;
    }
    first->depth_ = d;
    first->layout(false, viewport);
    int32_t sum = 0;
    xb_node_class* left = first;
    for (xb_node_class* right = first->next_sibling_; right != nullptr; right = right->next_sibling_) {
        if (right->shown_ != 1)
            continue;
        right->depth_ = d;
        right->layout(false, viewport);
        // The child must be laid out by now, because its extents and leading contour are read
        // here. Its offset is relative to the previous shown sibling, so hidden ones leave no
        // space.
        place_after(left, right, d, forest_level, viewport);
        sum += right->offset_;
        left = right;
    }
    // Offsets of 60 and 80 sum to 140, so the first child gets -70 and the three lie at +70, +10
    // and -70 around the parent.
    first->offset_ = (-sum) / 2;
    lead_contour_ = first;
    lead_offset_ = (-sum) / 2;
    trail_contour_ = left;
    trail_offset_ = sum / 2;
}

// The new subtree `right` beside the ones placed up to `left`: its offset
// from `left`, pushed out wherever the facing contours come too close.
void xb_node_class::place_after(xb_node_class* left, xb_node_class* right, int32_t d, bool forest_level,
                                const xb_viewport_class* viewport)
{
    const bool along_x = depth_along_x(viewport);
    const double bottom = xb_forest_bottom();
    right->offset_ = zor_round_to_int(xb_brother_distance() + (E_S(left) + E_S(right)) / 2);
    // The half line below a contour node's box; a leaf of the forest level
    // reaches the forest bottom further down.
    auto below = [&](const xb_node_class* n) {
        return m / 2 + (forest_level && n->first_shown_child() == nullptr ? bottom : 0.0);
    };
    // cl and cr are the current contour nodes, off_l and off_r their accumulated offsets from
    // `left`. tl and tr are 1 in a body segment and 0 in a link segment, and end_l and end_r are
    // the depths where those segments end.
    xb_node_class* cl = left;
    xb_node_class* cr = right;
    double off_l = 0;
    double off_r = right->offset_;
    int tl = 1, tr = 1;
    bool done_l = false, done_r = false;
    int32_t end_l = zor_round_to_int(E_D(cl) + d + below(cl));
    int32_t end_r = zor_round_to_int(E_D(cr) + d + below(cr));
    auto gap_distance = [](int t) { return t == 1 ? xb_body_distance() : xb_link_distance(); };
    while (!done_l && !done_r) {
        const xb_node_class* pl = cl->first_shown_child();
        const xb_node_class* pr = cr->first_shown_child();
        const int32_t sl = end_l;
        const int32_t sr = end_r;
        // The side whose segment ends first advances, both on a tie. Comparing with the saved ends
        // keeps the second test independent of what the first one moved.
        if (end_l <= sr) {
            do {
                tl ^= 1;
                if (tl == 1) {
                    const double g = m + (forest_level && pl == nullptr ? bottom : 0.0);
                    end_l = zor_round_to_int(E_D(cl) + end_l + g);
                } else if (cl->trail_contour_ == nullptr) {
                    done_l = true;
                } else {
                    // Entering a link segment already moves to the next contour node, so the link
                    // is measured with the extent of the node below it. When no node follows, cl
                    // stays on the last one, where the thread is attached later.
                    off_l += cl->trail_offset_;
                    cl = cl->trail_contour_;
                    end_l = cl->depth_ - m / 2;
                }
            } while (!done_l && end_l <= sl);
        }
        if (end_r <= sl) {
            do {
                tr ^= 1;
                if (tr == 1) {
                    const double g = m + (forest_level && pr == nullptr ? bottom : 0.0);
                    end_r = zor_round_to_int(E_D(cr) + end_r + g);
                } else if (cr->lead_contour_ == nullptr) {
                    done_r = true;
                } else {
                    off_r += cr->lead_offset_;
                    cr = cr->lead_contour_;
                    end_r = cr->depth_ - m / 2;
                }
            } while (!done_r && end_r <= sr);
        }
        // Each side adds its own clearance: with default factors body against body needs 36.72 and
        // link against link 20.4, beyond half of both extents.
        const int32_t gap = zor_round_to_int(off_r - off_l - (E_S(cr) + E_S(cl)) / 2 - gap_distance(tr) -
                                             gap_distance(tl));
        if (gap < 0) {
            // off_r moves together with the offset so that deeper segments are measured from the
            // pushed position. The subtree is never pulled back.
            right->offset_ -= gap;
            off_r -= gap;
        }
    }
    if (forest_level) {
        // The extra space between trees goes into off_r too, or the thread offsets below would
        // disagree with the final placing.
        right->offset_ = zor_round_to_int(xb_forest_extra() + right->offset_);
        off_r = zor_round_to_int(xb_forest_extra() + off_r);
    }
    // The side that ran out continues into the deeper one. The stored value is the step between
    // the two nodes, subtracted like any other contour offset; if both ended together, both links
    // are set and each walk still stops at the other node.
    if (done_l) {
        cl->lead_contour_ = cr;
        cl->lead_offset_ = zor_round_to_int(off_r - off_l);
    }
    if (done_r) {
        cr->trail_contour_ = cl;
        cr->trail_offset_ = zor_round_to_int(off_l - off_r);
    }
}

void xb_node_class::get_bounds(xb_viewport_class* viewport, int32_t* xmin, int32_t* xmax, int32_t* ymin,
                               int32_t* ymax) const
{
    const bool along_x = depth_along_x(viewport);
    int32_t near_depth = 0, far_depth = 0, low = 0, high = 0;
    if (shown_ == 1) {
        near_depth = depth_;
        if (parent_ == nullptr)
            if (const xb_node_class* first = first_shown_child())
                near_depth = first->depth_;
        // The trailing contour gives the low side along the siblings, the
        // leading one the high side; both reach down to the depth's far
        // edge. The threads keep every walk inside the laid-out forest.
        int32_t position = 0;
        // Positions count from this node as 0, so the sibling range is relative to it; only for
        // the forest root are these tree coordinates.
        for (const xb_node_class* n = this; n != nullptr; n = n->trail_contour_) {
            low = std::min(low, position - E_S(n) / 2);
            far_depth = std::max(far_depth, n->depth_ + E_D(n));
            position -= n->trail_offset_;
        }
        position = 0;
        for (const xb_node_class* n = this; n != nullptr; n = n->lead_contour_) {
            high = std::max(high, position + E_S(n) / 2);
            far_depth = std::max(far_depth, n->depth_ + E_D(n));
            position -= n->lead_offset_;
        }
    }
    if (along_x) {
        *xmin = near_depth;
        *xmax = far_depth;
        *ymin = low;
        *ymax = high;
    } else {
        *xmin = low;
        *xmax = high;
        *ymin = near_depth;
        *ymax = far_depth;
    }
}

#undef E_D
#undef E_S
