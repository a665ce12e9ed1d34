#pragma once

// A node of the structure tree. The viewport owns one forest root (no
// content, never drawn) whose children are the roots of the trees shown;
// every other node owns a content, the box it is drawn as.
//
// Axes: the viewport's orientation chooses them. Nonzero: depth along x,
// siblings along y, a node at sibling position s has its box corner at
// (depth, s - height / 2). Zero: depth along y, siblings along x, corner
// at (s - width / 2, depth). e_d is a node's extent along the depth axis,
// e_s along the sibling axis; halving truncates toward zero.
//
// Positions: the forest root lies at sibling position 0. A shown child lies
// at its parent's position minus the offsets of the parent's shown
// children up to and including itself: the first child's offset is minus
// half the spread of the others, so the children are centred on the parent
// and run toward decreasing coordinates.
//
// Layout: one pass over the shown nodes. Each subtree is placed beside the
// ones before it by sweeping down the two facing contours (the trailing
// contour of what is placed, the leading one of the new subtree), in body
// segments (a box and half a line above and below it) and link segments
// (the space down to the next contour node), pushing the new subtree away
// wherever they come closer than the body or link distance. The contour
// links may thread into neighbouring subtrees; they are valid until the
// next layout of an ancestor and followed only by the layout and by
// get_bounds.

#include <cstdint>

class Zor_object;
class xb_info_class;
class xb_list_class;
class xb_viewport_class;

// The layout unit: also the line height of box texts.
inline constexpr int32_t xb_layout_unit = 34;
// Below the top of a text line to its baseline.
inline constexpr int32_t xb_text_ascent = 27;

// The layout factors, each replaceable by the environment variable of its
// name (accepted when 0 < value < 1000).
struct xb_layout_factors {
    double xx_factor = 0.6;
    double bros_dist_factor = 1.0;
    double forest_bot_factor = 1.0;
    double body_dist_factor = 0.9;
    double link_dist_factor = 1.0;
    double forest_xadd_factor = 1.0;
    double xx_width = 1.0;
    double xx_height = 0.8;
};
// The defaults with every acceptable variable of `lookup` (getenv's
// signature) taken over.
xb_layout_factors xb_layout_factors_from(const char* (*lookup)(const char* name));
// Reads the environment once per process; later calls do nothing.
void xb_read_layout_factors();
const xb_layout_factors& xb_current_layout_factors();
// Replaces the factors (the process's read counts as done).
void xb_set_layout_factors(const xb_layout_factors& factors);

// The five distances of the layout, from the factors.
double xb_brother_distance();
double xb_forest_bottom();
double xb_body_distance();
double xb_link_distance();
double xb_forest_extra();

// The Euclidean distance of (a, b) and (c, d).
double xb_distance(int32_t a, int32_t b, int32_t c, int32_t d);

using xb_node_visit_fn = void (*)(class xb_node_class* node, void* data);

class xb_node_class {
public:
    xb_node_class() = default;
    // Frees the content and the whole subtree (the node must be unlinked).
    ~xb_node_class();
    xb_node_class(const xb_node_class&) = delete;
    xb_node_class& operator=(const xb_node_class&) = delete;

    // Moves the node under the parent, after the predecessor or as the
    // first child. 1 when the predecessor is no child of the parent: the
    // node is then unlinked from its old parent, names the new one and is
    // in no child list.
    int insert(xb_node_class* parent, xb_node_class* predecessor);
    // Puts the other node in this node's place (the other unlinked from its
    // own parent first), or unlinks this node without one; 1 for a node
    // without parent (nothing changes).
    int replace(xb_node_class* other);
    // Every child, shown or not, through the node's own cursor.
    xb_node_class* get_first_child();
    xb_node_class* get_next_child();
    xb_node_class* get_parent() const { return parent_; }
    xb_node_class* first_child() const { return first_child_; }
    xb_node_class* next_sibling() const { return next_sibling_; }
    // The last child, shown or not; none without children.
    xb_node_class* last_child() const;
    // 1 when the value is 1, else 0.
    void set_shown(int value) { shown_ = value == 1 ? 1 : 0; }
    int get_shown() const { return shown_; }
    // The function for every shown descendant (hidden ones are entered).
    void traverse(xb_node_visit_fn function, void* data);
    // The node and all its ancestors shown, the top one the viewport's root.
    bool is_displayed(const xb_viewport_class* viewport) const;

    void layout(bool forest_level, xb_viewport_class* viewport);
    // The box of the laid-out subtree; 0 for a hidden node.
    void get_bounds(xb_viewport_class* viewport, int32_t* xmin, int32_t* xmax, int32_t* ymin, int32_t* ymax) const;
    // The box corner of a displayed descendant (called on the root).
    bool get_position(const xb_viewport_class* viewport, const xb_node_class* target, int32_t* x, int32_t* y) const;
    // The links and boxes of the forest (called on the root).
    void draw(xb_viewport_class* viewport);
    // One node's box alone (called on the root).
    void draw_node(xb_viewport_class* viewport, const xb_node_class* target);
    // The node whose box holds the point, else the one whose anchor is
    // nearest; none only when no box is shown. The row is written only
    // when the point lies on one.
    xb_node_class* find_at(const xb_viewport_class* viewport, int32_t x, int32_t y, int32_t* row);
    // Every shown node whose box lies strictly inside (key 0).
    void collect_in_rectangle(const xb_viewport_class* viewport, int32_t xmin, int32_t xmax, int32_t ymin,
                              int32_t ymax, xb_list_class* list);
    // The list emptied, then every node of the subtree (shown or not)
    // whose content refers to the object, depth first.
    void collect_nodes_of_object(xb_list_class* list, const Zor_object* object);
    // The same within the displayed part.
    void collect_shown_nodes_of_object(xb_list_class* list, const Zor_object* object);

    // Unlinks the node and frees it with its subtree.
    void destroy();
    // Frees the children's subtrees and the node itself (unlinked first).
    void delete_subtree();
    void delete_content();

    xb_info_class* get_content() const { return content_; }
    // Owned from now on; the previous content is freed.
    void set_content(xb_info_class* content);

    // The layout's results.
    int32_t get_offset() const { return offset_; }
    int32_t get_depth() const { return depth_; }
    int32_t get_width() const { return width_; }
    int32_t get_height() const { return height_; }
    xb_node_class* get_lead_contour() const { return lead_contour_; }
    int32_t get_lead_offset() const { return lead_offset_; }
    xb_node_class* get_trail_contour() const { return trail_contour_; }
    int32_t get_trail_offset() const { return trail_offset_; }

private:
    void unlink();
    xb_node_class* first_shown_child() const;
    void place_after(xb_node_class* left, xb_node_class* right, int32_t depth, bool forest_level,
                     const xb_viewport_class* viewport);
    void draw_subtree(xb_viewport_class* viewport, int32_t position);
    bool position_of(const xb_viewport_class* viewport, const xb_node_class* target, int32_t position,
                     int32_t* x, int32_t* y) const;
    bool find_below(const xb_viewport_class* viewport, int32_t position, int32_t x, int32_t y,
                    xb_node_class** found, int32_t* row);
    void collect_inside(const xb_viewport_class* viewport, int32_t position, int32_t xmin, int32_t xmax,
                        int32_t ymin, int32_t ymax, xb_list_class* list);
    void draw_target(xb_viewport_class* viewport, const xb_node_class* target, int32_t position, bool* done);

    xb_node_class* first_child_ = nullptr;
    xb_node_class* next_sibling_ = nullptr;
    xb_node_class* parent_ = nullptr;
    xb_node_class* cursor_ = nullptr;
    int32_t offset_ = 0;
    int32_t depth_ = 0;
    xb_node_class* lead_contour_ = nullptr;
    int32_t lead_offset_ = 0;
    xb_node_class* trail_contour_ = nullptr;
    int32_t trail_offset_ = 0;
    int32_t shown_ = 1;
    xb_info_class* content_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
};
