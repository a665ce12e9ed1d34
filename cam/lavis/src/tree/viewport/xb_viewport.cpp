// The viewport's own work on its tree: the full redraw with its title,
// the region shown (fit, zoom, pan), the focus node, picking and the
// highlighting of rows.

#include "lavis_tree/xb_viewport.h"

#include "lavis_tree/xb_info.h"
#include "lavis_tree/xb_node.h"
#include "viewport/xb_highlights.h"

#include "grs/grs.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Set while fit() chooses the region (scroll mode caps the scale then).
bool fitting = false;

// The map is keyed by node address and keeps no node alive, so an entry has to go before its
// node's address can be used again; otherwise a new node there would find the old colours. Being a
// static inside the function, the map is built on first use.
std::unordered_map<const xb_node_class*, xb_saved_colors>& saved_colors()
{
    static std::unordered_map<const xb_node_class*, xb_saved_colors> map;
    return map;
}

std::vector<xb_viewport_class*>& live_viewports()
{
    static std::vector<xb_viewport_class*> list;
    return list;
}

}  // namespace

xb_saved_colors* xb_find_saved_colors(const xb_node_class* node)
{
    auto it = saved_colors().find(node);
    return it != saved_colors().end() ? &it->second : nullptr;
}

// Starts the node's record afresh: an existing one loses its colours and its count. In the
// colours, -1 stands for a row whose own colour has not been saved yet. A negative row count gives
// an empty list. The returned pointer stays valid while other nodes are added, until this node's
// entry is erased.
xb_saved_colors* xb_make_saved_colors(const xb_node_class* node, int32_t rows)
{
    xb_saved_colors& r = saved_colors()[node];
    r.use_count = 0;
    r.colors.assign(std::size_t(std::max(rows, 0)), -1);
    return &r;
}

void xb_forget_saved_colors(const xb_node_class* node)
{
    if (!saved_colors().empty())
        saved_colors().erase(node);
}

// A viewport registered twice would be told twice of a forgotten node, but one call with alive
// false takes out both entries; for an unknown viewport that call changes nothing.
void xb_note_viewport(xb_viewport_class* viewport, bool alive)
{
    auto& list = live_viewports();
    if (alive)
        list.push_back(viewport);
    else
        list.erase(std::remove(list.begin(), list.end(), viewport), list.end());
}

void xb_forget_node(const xb_node_class* node)
{
    xb_forget_saved_colors(node);
    for (xb_viewport_class* v : live_viewports())
        v->drop_node(node);
}

bool xb_viewport_class::has_children() const { return root_ != nullptr && root_->first_child() != nullptr; }

// The order matters: the layout comes first because focus and fit read node positions from it, and
// both settle scale and offsets before anything is drawn. With permanent fill the fit comes after
// the focus and overwrites its offsets, unless the tree has no children.
void xb_viewport_class::redraw()
{
    if (scroll_)
        sync_top_nodes();
    else
        bind_driver();
    root_->layout(true, this);
    if (!scroll_)
        keep_focus();
    if (fill_ != 0 && !scroll_) {
        // True says that the tree was laid out just above, which saves a second layout.
        fit_laid_out(true);
    } else if (scroll_) {
        if (has_children()) {
            update_scroll_area();
        } else {
            // With no nodes below the root there is no region to measure, so scale and offsets get
            // fixed values.
            scale_ = 0.33;
            x_offset_ = 25;
            y_offset_ = 40;
        }
    }
    if (!scroll_)
        draw_title();
    // Bound once for the whole pass, as its first colour would bind it (in
    // scroll mode too); the boxes' primitives then draw without asking again.
    in_pass_ = bind_driver() != nullptr;
    root_->draw(this);
    in_pass_ = false;
    if (overview_ != nullptr)
        draw_detail_frame();
    // The list holds the position of this walk itself, so nothing called in the loop may walk
    // details_ too.
    for (auto* d = static_cast<xb_viewport_class*>(details_.first()); d != nullptr;
         d = static_cast<xb_viewport_class*>(details_.next()))
        d->draw_detail_frame();
    // The driver's pending lines go out first; XFlush can only send what has already reached
    // Xlib's buffer.
    if (grs_rec* driver = grs_set_device(nullptr))
        driver->flush_lines();
    if (display_ != nullptr)
        XFlush(display_);
}

// Pending lines are flushed before the window is cleared, so that they cannot turn up on the
// emptied window afterwards. The clearing also wipes out the frames of the details, hence their
// marks are reset.
void xb_viewport_class::clear()
{
    if (display_ != nullptr && window_ != 0) {
        if (grs_rec* driver = grs_set_device(nullptr))
            driver->flush_lines();
        XClearWindow(display_, window_);
    }
    for (auto* d = static_cast<xb_viewport_class*>(details_.first()); d != nullptr;
         d = static_cast<xb_viewport_class*>(details_.next()))
        d->frame_drawn_ = 0;
}

void xb_viewport_class::draw_title()
{
    if (scroll_)
        return;
    std::string title = name_ ? *name_ : std::string();
    if (fill_ != 0)
        title += "  permanent filled     ";
    if (focus_ != nullptr)
        title += "focus on";
    if (title.empty())
        return;
    double w = 0, h = 0;
    get_vp_window_size(&w, &h);
    set_color(colors_->title_color);
    draw_window_text(title.c_str(), 1, xb_truncate_to_int(h - 1.0));
}

// Takes the smaller of the two ratios, so that the whole region fits, and centres it. A 400 by 300
// window and the region 0..200 by 0..100 give min(2, 3) = 2 if max_scale_ allows it, with offsets
// 0 and (300 - 200) / 2 = 50. Outside scroll mode, swapped limits give the same result.
void xb_viewport_class::set_region(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax)
{
    if (!has_children())
        return;
    double w = 0, h = 0;
    get_vp_window_size(&w, &h);
    // Subtracting as doubles keeps limits far apart from overflowing int32_t.
    const double dx = static_cast<double>(xmax) - xmin;
    const double dy = static_cast<double>(ymax) - ymin;
    // A region without width or height would lead to a division by zero, so it gets a scale of 1.
    if (std::fabs(dx) < 1e-5 || std::fabs(dy) < 1e-5) {
        scale_ = 1.0;
    } else {
        scale_ = std::min(std::fabs(w / dx), std::fabs(h / dy));
        if (scale_ > max_scale_)
            scale_ = max_scale_;
    }
    if (scroll_) {
        // A tenth is left free. For a region 800 by 300 in a 400 by 300 window, 0.5 becomes 0.45,
        // and a fit lowers that to 0.33.
        scale_ *= 0.9;
        if (fitting && scale_ > 0.33)
            scale_ = 0.33;
        // The lower limits of the region land on the window's origin here, without centring.
        x_offset_ = xb_truncate_to_int(-scale_ * xmin);
        y_offset_ = xb_truncate_to_int(-scale_ * ymin);
        fit_scroll_area(xmin, xmax, ymin, ymax);
    } else {
        x_offset_ = xb_truncate_to_int((w - dx * scale_) / 2 - scale_ * xmin);
        y_offset_ = xb_truncate_to_int((h - dy * scale_) / 2 - scale_ * ymin);
    }
    top_growth_ = 0;
}

// Growth is how far the top has moved up since the last call, in window units: from -20 to -60 at
// scale 0.5 it is 20. It is 0 when the top stays or moves down. last_top_ is updated even if the
// caller does not ask for the growth.
void xb_viewport_class::layout_bounds(int32_t* xmin, int32_t* xmax, int32_t* ymin, int32_t* ymax, int32_t* growth,
                                      bool laid_out)
{
    if (!laid_out)
        root_->layout(true, this);
    root_->get_bounds(this, xmin, xmax, ymin, ymax);
    const int32_t margin = scroll_ ? 40 : 20;
    *xmin -= margin;
    *xmax += margin;
    *ymin -= margin;
    *ymax += margin;
    if (growth != nullptr)
        *growth = *ymin < last_top_ ? xb_truncate_to_int(-scale_ * (*ymin - last_top_)) : 0;
    last_top_ = *ymin;
}

void xb_viewport_class::fit() { fit_laid_out(false); }

void xb_viewport_class::fit_laid_out(bool laid_out)
{
    if (!has_children())
        return;
    int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    layout_bounds(&xmin, &xmax, &ymin, &ymax, nullptr, laid_out);
    // The old value is put back instead of false, so a fit within a fit would not end the outer
    // one's cap.
    const bool was = fitting;
    fitting = true;
    set_region(xmin, xmax, ymin, ymax);
    fitting = was;
    top_growth_ = 0;
}

// Only the offsets change here, or the scroll bars in scroll mode; drawing is left to the caller.
void xb_viewport_class::scroll_by(int32_t dx, int32_t dy)
{
    if (!has_children())
        return;
    if (scroll_) {
        xb_scroll_bar_step(hscroll_, &dx);
        xb_scroll_bar_step(vscroll_, &dy);
        return;
    }
    x_offset_ += dx;
    y_offset_ -= dy;
}

// Keeps the node's place as fractions of the window size, from which keep_focus() works the
// offsets out again after a new layout or size. With x 100, scale 0.5, offset 50 and width 400 the
// fraction is 0.25; if x becomes 300, the offset becomes 100 - 150 = -50. A node without a
// position leaves the old focus in place, while null clears it.
bool xb_viewport_class::set_focus_node(xb_node_class* node)
{
    if (scroll_)
        return false;
    if (node == nullptr) {
        focus_ = nullptr;
        return true;
    }
    int32_t x = 0, y = 0;
    if (!root_->get_position(this, node, &x, &y))
        return false;
    double w = 0, h = 0;
    get_vp_window_size(&w, &h);
    focus_ = node;
    focus_x_ = (x * scale_ + x_offset_) / w;
    focus_y_ = (y * scale_ + y_offset_) / h;
    return true;
}

void xb_viewport_class::keep_focus()
{
    if (scroll_ || focus_ == nullptr)
        return;
    // If the focus node has no position now, the tree's origin takes its place in the window.
    int32_t x = 0, y = 0;
    if (!root_->get_position(this, focus_, &x, &y))
        x = y = 0;
    double w = 0, h = 0;
    get_vp_window_size(&w, &h);
    x_offset_ = xb_truncate_to_int(focus_x_ * w - x * scale_);
    y_offset_ = xb_truncate_to_int(focus_y_ * h - y * scale_);
}

xb_node_class* xb_viewport_class::find_node_at(int32_t px, int32_t py, int32_t* row)
{
    int32_t x = 0, y = 0;
    window_to_tree(px, py, &x, &y);
    return root_->find_at(this, x, y, row);
}

void xb_viewport_class::find_nodes_in_rectangle(int32_t px0, int32_t py0, int32_t px1, int32_t py1,
                                                xb_list_class* list)
{
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    window_to_tree(px0, py0, &x0, &y0);
    window_to_tree(px1, py1, &x1, &y1);
    root_->collect_in_rectangle(this, std::min(x0, x1), std::max(x0, x1), std::min(y0, y1), std::max(y0, y1),
                                list);
}

// A negative index means all rows. Highlights of one node are counted: after switching on row 0
// and then row 2 the count is 2, and the saved colours are dropped only when both are switched
// off.
void xb_viewport_class::highlight_node(xb_node_class* node, int32_t index, bool on)
{
    if (node == nullptr)
        return;
    xb_info_class* content = node->get_content();
    const int32_t rows = content != nullptr ? content->get_row_count() : 0;
    if (on) {
        xb_saved_colors* saved = xb_find_saved_colors(node);
        if (saved == nullptr)
            saved = xb_make_saved_colors(node, rows);
        for (int32_t i = 0; i < rows && content != nullptr; ++i) {
            if (index >= 0 && i != index)
                continue;
            // Saved only while still -1, as a second highlight would otherwise store the highlight
            // colour as the row's own.
            if (std::size_t(i) < saved->colors.size() && saved->colors[std::size_t(i)] == -1)
                saved->colors[std::size_t(i)] = content->get_row_fill_color(i);
            content->set_row_fill_color(i, colors_->highlight_color);
        }
        ++saved->use_count;
    } else if (xb_saved_colors* saved = xb_find_saved_colors(node)) {
        for (int32_t i = 0; i < rows && content != nullptr; ++i) {
            if (index >= 0 && i != index)
                continue;
            if (std::size_t(i) < saved->colors.size() && saved->colors[std::size_t(i)] != -1)
                content->set_row_fill_color(i, static_cast<uint32_t>(saved->colors[std::size_t(i)]));
        }
        if (--saved->use_count <= 0)
            xb_forget_saved_colors(node);
    }
    redraw_node(node);
}

void xb_viewport_class::redraw_node(xb_node_class* node)
{
    if (node == nullptr || node->get_shown() == 0)
        return;
    root_->draw_node(this, node);
    if (grs_rec* driver = grs_set_device(nullptr))
        driver->flush_lines();
    if (display_ != nullptr)
        XFlush(display_);
}

// The node is marked before it is drawn, because redraw_node() skips nodes that are not shown.
// Parents are drawn before their children.
void xb_viewport_class::show_subtree(xb_node_class* node)
{
    if (node == nullptr)
        return;
    node->set_shown(1);
    redraw_node(node);
    for (xb_node_class* c = node->first_child(); c != nullptr; c = c->next_sibling())
        show_subtree(c);
}

void xb_redraw_object_nodes(const Zor_object* object, xb_viewport_class* viewport)
{
    if (viewport == nullptr)
        return;
    xb_list_class nodes;
    viewport->get_root()->collect_shown_nodes_of_object(&nodes, object);
    for (auto* n = static_cast<xb_node_class*>(nodes.first()); n != nullptr;
         n = static_cast<xb_node_class*>(nodes.next())) {
        // This is a global, so it must be null again after each draw, or later draws would still
        // see this content.
        xb_only_this_content = n->get_content();
        viewport->get_root()->draw_node(viewport, n);
        xb_only_this_content = nullptr;
    }
    if (Display* d = viewport->get_display())
        XFlush(d);
}
