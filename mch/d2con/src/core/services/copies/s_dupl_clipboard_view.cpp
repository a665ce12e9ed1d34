// The paste target of the clipboard and the copy's notice to its window;
// the windows themselves are the display side's.

#include "d2con_core/s_dupl_clipboard_view.h"

#include "d2con_core/s_drawing.h"
#include "d2con_schema/d2con_nodes_enums.h"

#include "basic_records/v_selection_rec.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"

namespace {

// Lets a copy command hand its objects to the window it came from, and picks the basket a paste
// goes into. The group and the window sit in one static that is filled just before the request is
// sent and emptied right after it, so the two getters give the copied objects only while that
// request runs.
struct Clipboard_view {
    Zor_group_rec group;
    Zor_viewport_window* viewport = nullptr;
};

Clipboard_view& clipboard_view()
{
    static Clipboard_view held;
    return held;
}

}  // namespace

Zor_basket_rec* dupl3_paste_target(const Basic_selection_rec* where, bool debug)
{
    Zor_basket_rec* target = where != nullptr && where->press.viewport != nullptr
                                 ? d2con_drawing().paste_target(*where, debug)
                                 : nullptr;
    // The active basket stands in both when no window was pressed and when the drawing has no
    // target for the pressed one.
    return target != nullptr ? target : dbm_get_active_basket();
}

void dupl3_announce_clipboard_copy(const Zor_group_rec& group, Zor_viewport_window* viewport)
{
    if (viewport == nullptr || group.is_empty() || !d2con_drawing().hears_clipboard_copy(viewport))
        return;
    // The request carries only the node, so the group has to be stored before it is sent; whatever
    // answers it reads the objects through the getters.
    dupl3_remember_clipboard_group(group, viewport);
    d2con_drawing().send_request(viewport, &n_d2con_d2_multi_purpose_clipboardcopy);
    dupl3_forget_clipboard_group();
}

void dupl3_remember_clipboard_group(const Zor_group_rec& group, Zor_viewport_window* viewport)
{
    Clipboard_view& held = clipboard_view();
    held.group.clear();
    for (int i = 0; i < group.count(); ++i)
        held.group.store_object(group.at(i));
    held.viewport = viewport;
}

void dupl3_forget_clipboard_group()
{
    Clipboard_view& held = clipboard_view();
    held.group.clear();
    held.viewport = nullptr;
}

const Zor_group_rec& dupl3_clipboard_group() { return clipboard_view().group; }

Zor_viewport_window* dupl3_clipboard_viewport() { return clipboard_view().viewport; }
