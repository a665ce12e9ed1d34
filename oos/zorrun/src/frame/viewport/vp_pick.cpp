// Picking of model objects in a viewport and the tooltip text of a pick.

#include "frame/vp_hooks.h"
#include "frame/zor_viewport_window.h"

#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <Xm/Xm.h>

#include <cstring>
#include <memory>

// One text is returned unchanged. Two texts "A" and "B" give the heading with the number 2, then A
// and B, with an empty line before each.
std::string dwi_pick_text(const std::vector<std::string>& texts)
{
    if (texts.empty())
        return {};
    if (texts.size() == 1)
        return texts[0];
    std::string out = "Multi-Selection of " + std::to_string(texts.size()) + " Objects:\n\n";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i != 0)
            out += "\n\n";
        out += texts[i];
    }
    return out;
}

// Picks at a point given in root window coordinates and fills the group with what the pick hook
// finds. True means that at least one object was found.
zor_boolean Zor_viewport_window::pick_objects(int sx, int sy, zor_node_rec* obj_typ, zor_node_list_rec* obj_typ_list,
                                              Zor_group_rec* group)
{
    if (group == nullptr)
        return false;
    // Cleared before the other checks, so the group holds no old objects after a failure.
    group->clear();
    if (widget == nullptr || !is_managed())
        return false;
    if (obj_typ == nullptr && obj_typ_list == nullptr) {
        mes_print("ERROR: Zor_viewport_window::pick_objects - either obj_typ or obj_typ_list must be != null.\n");
        return false;
    }
    Position ox = 0, oy = 0;
    XtTranslateCoords(widget, 0, 0, &ox, &oy);
    zor_pick_coord at;
    const int border = child_frame ? child_frame->border_width() : vp_border_width;
    const int title_h = child_frame ? child_frame->title_height() : vp_title_height;
    // Moves the point from the screen to the view area. With the frame at 100, 50, a border of 3
    // and a title of 20, the point 500, 300 becomes 397, 227.
    at.pick_vpc.x = sx - ox - border;
    at.pick_vpc.y = sy - oy - border - title_h;
    at.pick_vpc.viewport = this;
    viewport_to_world(at.pick_vpc.x, at.pick_vpc.y, &at.pick_pos[0], &at.pick_pos[1], &at.pick_pos[2],
                      &at.pick_dir[0], &at.pick_dir[1], &at.pick_dir[2]);
    frame_view().pick(obj_typ, obj_typ_list, at, group);
    return !group->is_empty();
}

// Returns an array made with new[] that the caller must free with delete[], or null if nothing was
// picked.
char* Zor_viewport_window::get_pick_text(int sx, int sy, zor_node_rec* obj_typ, zor_node_list_rec* obj_typ_list,
                                         zor_boolean multi, Zor_group_rec* group)
{
    if (group != nullptr)
        group->clear();
    // Picking goes into a local group, so that the caller's group receives only the objects whose
    // texts are used: just the first one unless multi is set.
    Zor_group_rec found;
    if (!pick_objects(sx, sy, obj_typ, obj_typ_list, &found))
        return nullptr;
    const int n = multi ? found.count() : 1;
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) {
        // The unique_ptr frees the text of each object. A null text still adds an empty entry, so
        // the number in the heading matches the objects.
        std::unique_ptr<char[]> t(found.at(i)->get_tooltip_text(true));
        texts.emplace_back(t != nullptr ? t.get() : "");
        if (group != nullptr)
            group->store_object(found.at(i));
    }
    const std::string text = dwi_pick_text(texts);
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}
