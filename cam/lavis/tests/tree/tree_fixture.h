#pragma once

// Boxes of a given size for the layout tests, and a viewport over a
// framework window without a display whose drawing area has a given size.

#include "lavis_tree/xb_info.h"
#include "lavis_tree/xb_node.h"
#include "lavis_tree/xb_viewport.h"

#include "frame/zor_viewport_window.h"

#include <memory>

class Fixed_box : public xb_info_class {
public:
    Fixed_box(int32_t width, int32_t height) : xb_info_class(1), width_(width), height_(height) {}
    xb_extent get_size(const xb_viewport_class*) const override { return {width_, height_}; }

private:
    int32_t width_;
    int32_t height_;
};

// A node with a box of that size, last child of the parent.
inline xb_node_class* add_box(xb_node_class* parent, int32_t width = 100, int32_t height = 54)
{
    auto* node = new xb_node_class;
    node->set_content(new Fixed_box(width, height));
    node->insert(parent, parent->last_child());
    return node;
}

struct Tree_viewport {
    explicit Tree_viewport(double width = 400, double height = 300)
        : window(nullptr, "tree", false, nullptr, false, 0, false, 0, false, width, false, height),
          viewport("tree", nullptr, nullptr)
    {
        window.set_view_size(width, height);
        viewport.set_viewport_window(&window);
    }
    Zor_viewport_window window;
    xb_viewport_class viewport;
};

// The sibling position of a displayed node: its box centre along the
// sibling axis.
inline int32_t sibling_position(const xb_viewport_class& vp, const xb_node_class* node)
{
    int32_t x = 0, y = 0;
    vp.get_root()->get_position(&vp, node, &x, &y);
    return vp.get_orientation() != 0 ? y + node->get_height() / 2 : x + node->get_width() / 2;
}
