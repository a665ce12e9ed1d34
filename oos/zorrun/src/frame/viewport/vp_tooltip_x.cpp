// The viewport under a screen position, and the viewports' word to the
// object tooltips.
#include "frame/vp_tooltip_hooks.h"

#include "frame/zor_viewport_window.h"

#include "dbm/zor_node.h"

#include <X11/Intrinsic.h>
#include <X11/StringDefs.h>

#include <vector>

Frame_viewport_tooltip_interface& frame_viewport_tooltip()
{
    return zor_interface_slot<Frame_viewport_tooltip_interface>().get();
}

Frame_viewport_tooltip_interface* frame_install_viewport_tooltip(Frame_viewport_tooltip_interface* tooltip,
                                                                 const char* owner)
{
    return zor_interface_slot<Frame_viewport_tooltip_interface>().install(tooltip, owner);
}

zor_node_rec* dwi_has_tooltip_node()
{
    // The static initialiser runs once, so each call returns the same address and the node can be
    // recognised by its pointer. Only the name is filled in.
    static zor_node_rec* node = [] {
        static zor_node_rec n;
        n.name = "has_tooltip";
        return &n;
    }();
    return node;
}

namespace {

// Compares in root window coordinates, with the right and bottom edges excluded: a widget at x 100
// with width 50 takes 100 to 149. Two widgets side by side therefore never both claim a pixel on
// their common edge.
bool contains(Widget w, int x, int y)
{
    if (w == nullptr || !XtIsRealized(w) || !XtIsManaged(w))
        return false;
    Position rx = 0, ry = 0;
    Dimension width = 0, height = 0;
    XtTranslateCoords(w, 0, 0, &rx, &ry);
    XtVaGetValues(w, XtNwidth, &width, XtNheight, &height, nullptr);
    return x >= rx && y >= ry && x < rx + static_cast<int>(width) && y < ry + static_cast<int>(height);
}

// The position of the window among its siblings, bottom first; -1 when the
// server does not answer.
int stacking_index(Display* d, Window window, Window* parent_out)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, window, &root, &parent, &children, &count))
        return -1;
    // The first query is needed only for the parent, so its list of children is freed at once,
    // before the second query reuses the pointer.
    if (children != nullptr)
        XFree(children);
    *parent_out = parent;
    // This call overwrites parent with the grandparent, so the caller's copy has to be stored
    // before it.
    if (!XQueryTree(d, parent, &root, &parent, &children, &count))
        return -1;
    int index = -1;
    for (unsigned i = 0; i < count; ++i)
        if (children[i] == window)
            index = static_cast<int>(i);
    if (children != nullptr)
        XFree(children);
    return index;
}

} // namespace

// Returns null if no viewport that is shown covers the position.
Zor_window* dwi_viewport_at_screen_position(int x, int y)
{
    Zor_viewport_window* best = nullptr;
    int best_index = -1;
    for (Zor_viewport_window* vp : glob_viewport_arr) {
        if (vp == nullptr || vp->is_minimised() || !contains(vp->get_frame_widget(), x, y))
            continue;
        Widget w = vp->get_frame_widget();
        Window parent = 0;
        // A failed query gives -1, which loses to a known index. With overlapping siblings at 2
        // and 5, the one at 5 is chosen whatever their order in the table.
        const int index = stacking_index(XtDisplay(w), XtWindow(w), &parent);
        // Child windows of one work area: the one stacked highest wins;
        // otherwise the later entry.
        if (best == nullptr || index >= best_index) {
            best = vp;
            best_index = index;
        }
    }
    return best;
}
