// The popup of a viewport: the popup its viewport type refers to, with the
// entries its visibility routine shows for the window and position of this
// press. Motif shares one menu shell among the popups of a drawing area and
// a popup destroyed beside a newer one takes the shell with it, so each
// set of shown entries is built once a window and kept with the window.

#include "install/s_frame_view.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "frame/bro_hooks.h"
#include "frame/zor_viewport_window.h"

#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

#include <map>
#include <string>
#include <utility>

namespace {

using Popup_key = std::pair<Widget, std::string>;

std::map<Popup_key, Widget>& built_popups()
{
    static std::map<Popup_key, Widget> popups;
    return popups;
}

// The popup goes with its window's drawing area.
void popup_destroyed(Widget popup, XtPointer, XtPointer)
{
    auto& popups = built_popups();
    for (auto it = popups.begin(); it != popups.end();)
        it = it->second == popup ? popups.erase(it) : std::next(it);
}

// The names of the entries the popup's routine shows now.
std::string shown_entries(zor_node_rec* menu)
{
    if (const Zor_popup_menu_node_spec* spec = dbm_popup_menu_spec(menu); spec != nullptr && spec->sensitivity_routine)
        spec->sensitivity_routine();
    std::string key = menu->name != nullptr ? menu->name : "";
    for (zor_node_rec* e = cdl_get_entries_of_popup_menu(menu); e != nullptr; e = e->right)
        if (const Zor_popup_element_node_spec* spec = dbm_popup_element_spec(e); spec != nullptr && spec->sensitive)
            key.append(1, '\n').append(e->name != nullptr ? e->name : "");
    return key;
}

} // namespace

Widget Basic_frame_view::create_popup(Zor_viewport_window* window)
{
    Widget parent = window != nullptr ? window->get_drawing_widget() : nullptr;
    if (parent == nullptr)
        return nullptr;
    // The type's reference element names the popup node.
    const zor_node_rec* reference = cdl_get_ref_popup_of_viewporttype(window->get_vptype_node());
    zor_node_rec* menu = reference != nullptr ? reference->down : nullptr;
    if (menu == nullptr)
        return nullptr;
    Popup_key key{parent, shown_entries(menu)};
    auto& popups = built_popups();
    if (auto it = popups.find(key); it != popups.end()) {
        // A menu taken down by the keyboard stays managed; the press handler
        // posts it by managing it.
        if (XtIsManaged(it->second))
            XtUnmanageChild(it->second);
        return it->second;
    }
    Widget popup = frame_browser().popup_create(menu, parent);
    if (popup == nullptr)
        return nullptr;
    // The window's press handler posts it; Motif's own posting on the same
    // press would post it twice.
    XtVaSetValues(popup, XmNpopupEnabled, XmPOPUP_DISABLED, nullptr);
    XtAddCallback(popup, XmNdestroyCallback, popup_destroyed, nullptr);
    popups.emplace(std::move(key), popup);
    return popup;
}
