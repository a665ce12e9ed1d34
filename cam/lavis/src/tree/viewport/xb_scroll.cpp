// Scroll mode (the framework window's drawing widget grows with the tree
// and two scroll bars pan it) and the top-level nodes against the model.
// The structure windows of this system never switch scroll mode on.

#include "lavis_tree/xb_viewport.h"

#include "lavis_tree/xb_info.h"
#include "lavis_tree/xb_node.h"

#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "frame/zor_viewport_window.h"
#include "runtime/mes_print.h"

#include <Xm/ScrollBar.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Dimension is an unsigned 16-bit type: 70000 becomes 65535 here, where a plain cast would wrap to
// 4464.
Dimension dimension(int32_t v) { return static_cast<Dimension>(std::clamp(v, 0, 65535)); }

// Does nothing as long as there is no window or no drawing widget.
void set_widget_size(Zor_viewport_window* window, int32_t width, int32_t height)
{
    Widget w = window != nullptr ? window->get_drawing_widget() : nullptr;
    if (w == nullptr)
        return;
    XtVaSetValues(w, XtNwidth, dimension(width), XtNheight, dimension(height), nullptr);
}

}  // namespace

void xb_viewport_class::set_scroll_behaviour(bool on, Widget scroll_window, Widget horizontal, Widget vertical)
{
    if (on && (scroll_window == nullptr || horizontal == nullptr || vertical == nullptr)) {
        scroll_ = on;
        mes_printf("INTERNAL ERROR: xb_viewport_class::set_scroll_behaviour - widgets are null.\n");
        mes_flush();
        return;
    }
    scroll_ = on;
    scroll_window_ = scroll_window;
    hscroll_ = horizontal;
    vscroll_ = vertical;
    // Scroll mode caps the scale at 1.0; without it DBL_MAX stands for no limit.
    max_scale_ = on ? 1.0 : DBL_MAX;
    fill_ = 0;
}

// Sizes the drawing widget to the scaled layout, but at least to the visible window. Growth at the
// top is added to the offset and to a running total, which then enlarges the height on each later
// call. With scale 0.5, a layout height of 2000, a window of 600 and a total growth of 40, the
// height is 1000 + 40 = 1040.
void xb_viewport_class::update_scroll_area()
{
    int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0, growth = 0;
    layout_bounds(&xmin, &xmax, &ymin, &ymax, &growth);
    y_offset_ += growth;
    top_growth_ += growth;
    double w = 0, h = 0;
    get_vp_window_size(&w, &h);
    // Subtracted as doubles, because the difference of two 32-bit bounds may overflow.
    const int32_t width = std::max(xb_truncate_to_int(w), xb_truncate_to_int((static_cast<double>(xmax) - xmin) * scale_));
    const int32_t height = std::max(xb_truncate_to_int(h), xb_truncate_to_int((static_cast<double>(ymax) - ymin) * scale_)) + top_growth_;
    set_widget_size(viewport_window_, width, height);
}

// Sizes the widget for the given bounds, moves their corner to the window's origin and sets both
// bars to match.
void xb_viewport_class::fit_scroll_area(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax)
{
    double w = 0, h = 0;
    get_vp_window_size(&w, &h);
    // At least 1, as both values are divisors below.
    const int32_t tw = std::max(xb_truncate_to_int(w), 1);
    const int32_t th = std::max(xb_truncate_to_int(h), 1);
    // For a window of 400 by 300 and a scaled tree of 1200 by 300 the multiples are 3 and 1, so
    // the height is raised to 900 and later, by the factor 1.3, to 1170.
    int32_t mw = std::max(xb_truncate_to_int((static_cast<double>(xmax) - xmin) * scale_), tw);
    int32_t t = std::max(xb_truncate_to_int((static_cast<double>(ymax) - ymin) * scale_), th);
    // The two sides' multiples of the window made equal: the smaller one
    // scaled up by the ratio of the larger.
    const int32_t qx = mw / tw, qy = t / th;
    if (qx > qy && qy > 0)
        t = xb_truncate_to_int(static_cast<double>(t) * qx / qy);
    else if (qy > qx && qx > 0)
        mw = xb_truncate_to_int(static_cast<double>(mw) * qy / qx);
    // The change of offset that brings xmin to pixel 0. With scale 0.5, xmin -400 and a present
    // offset of 150, the wanted offset is 200 and dx is 50.
    int32_t dx = xb_truncate_to_int(-scale_ * xmin) - x_offset_;
    int32_t dy = xb_truncate_to_int(-scale_ * ymin) - y_offset_;
    t = xb_truncate_to_int(t * 1.3);
    set_widget_size(viewport_window_, mw + dx, t + dy);
    // The bars may correct the values, so the offsets take what comes back and not what was asked
    // for.
    dx = xb_scroll_bar_fit(tw, mw, hscroll_, dx);
    dy = xb_scroll_bar_fit(th, t, vscroll_, dy);
    x_offset_ += dx;
    y_offset_ += dy;
}

// Moves the bar against the delta and sets the delta to 0 to mark it as used up. A value of 30
// with delta 10 goes to 20.
void xb_scroll_bar_step(Widget bar, int32_t* delta)
{
    if (bar == nullptr || delta == nullptr)
        return;
    int maximum = 0, minimum = 0, value = 0, slider = 0, increment = 0, page = 0;
    XtVaGetValues(bar, XmNmaximum, &maximum, XmNminimum, &minimum, XmNvalue, &value, XmNsliderSize, &slider,
                  XmNincrement, &increment, XmNpageIncrement, &page, nullptr);
    value -= *delta;
    // The slider must end within the range, so the highest value is the maximum less the slider
    // size. The lower limit is applied last and wins if the two conflict.
    value = std::min(value, maximum - slider);
    value = std::max(value, minimum);
    *delta = 0;
    // True makes the bar run its value-changed callbacks, as if the user had moved it.
    XmScrollBarSetValues(bar, value, slider, increment, page, True);
}

// Chooses slider size and increment, sets the bar and returns the value it really got. Without a
// bar or a visible size the value comes back unchanged.
int32_t xb_scroll_bar_fit(int32_t visible, int32_t total, Widget bar, int32_t value)
{
    if (bar == nullptr || visible <= 0)
        return value;
    int32_t i = 1;
    int32_t s = 0;
    // Looks for the smallest increment whose slider exceeds a quarter of the visible size. With
    // visible 400 and total 1200 the sizes are -400, 0 and 133 for i = 1, 2 and 3, so it stops at
    // 3.
    for (; i < 1000000; ++i) {
        s = (visible * (i + 1) - total) / i;
        if (s > visible / 4)
            break;
    }
    // Reached when everything fits: for a total of 400 the first step already gives 400, which is
    // cut to 399.
    if (s >= visible)
        s = visible - 1;
    int maximum = 0, minimum = 0, current = 0, slider = 0, increment = 0, page = 0;
    XtVaGetValues(bar, XmNmaximum, &maximum, XmNminimum, &minimum, XmNvalue, &current, XmNsliderSize, &slider,
                  XmNincrement, &increment, XmNpageIncrement, &page, nullptr);
    s = std::min(s, std::max(maximum - current, 1));
    int32_t next = value;
    // With s still 133 and a total of 1200, a value of 1100 would run past the end and becomes
    // 1066.
    if (value + s > total)
        next = total - s - 1;
    next = std::max(next, 0);
    XmScrollBarSetValues(bar, next, std::max(s, 1), i, page, True);
    return next;
}

// Looks at top-level nodes only; those without content or without an object are passed over.
void xb_viewport_class::collect_objects(Zor_group_rec* group) const
{
    for (xb_node_class* c = root_->first_child(); c != nullptr; c = c->next_sibling())
        if (c->get_content() != nullptr && c->get_content()->get_object() != nullptr)
            group->store_object(c->get_content()->get_object());
}

std::vector<xb_node_class*> xb_viewport_class::get_object_nodes() const
{
    std::vector<xb_node_class*> nodes;
    for (xb_node_class* c = root_->first_child(); c != nullptr; c = c->next_sibling())
        if (c->get_content() != nullptr && c->get_content()->get_object() != nullptr)
            nodes.push_back(c);
    return nodes;
}

void xb_viewport_class::sync_top_nodes()
{
    Zor_group_rec group;
    collect_objects(&group);
    const std::vector<xb_node_class*> nodes = get_object_nodes();
    for (int k = 0; k < group.count(); ++k) {
        Zor_object* object = group.at(k);
        auto it = std::find_if(nodes.begin(), nodes.end(),
                               [object](xb_node_class* n) { return n->get_content()->get_object() == object; });
        if (it == nodes.end())
            continue;
        // A node whose object is deleted goes with its whole subtree. A live one is moved to the
        // front, so nodes handled in the order A, B, C end up as C, B, A.
        if (object->deleted_on())
            (*it)->destroy();
        else
            (*it)->insert(root_, nullptr);
    }
}

// Ends because destroy() unlinks the node, which brings up the next first child. The root itself
// stays.
void xb_viewport_class::clear_tree()
{
    while (xb_node_class* c = root_->first_child())
        c->destroy();
}

// Compares object addresses among the top-level nodes; deeper nodes are not searched.
bool xb_viewport_class::shows_object(const Zor_object* object) const
{
    for (xb_node_class* c = root_->first_child(); c != nullptr; c = c->next_sibling())
        if (c->get_content() != nullptr && c->get_content()->get_object() == object)
            return true;
    return false;
}
