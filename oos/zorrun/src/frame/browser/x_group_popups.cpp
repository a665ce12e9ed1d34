/*
 * Builds the popup menus of the browser's object groups and menus. Each entry function passes a
 * popup node name and a group kind to create, which makes the popup shell, adds the cascades for
 * changing and unhiding, sets the sensitivity of entries on the menu node and lets popup_fill
 * complete the widget. The result is the filled popup as an integer, or 0 if the window has no
 * widget.
 */
#include "frame/bro_group_popups.h"

#include "frame/bro_hooks.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "runtime/mes.h"

#include <Xm/CascadeBG.h>
#include <Xm/PushBG.h>
#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

namespace {

// Stays null when no application shell lies above the widget; make_menu then passes no visual and
// the toolkit uses its default.
Visual* visual_of(Widget widget)
{
    Visual* visual = nullptr;
    if (Widget shell = get_app_shell(widget))
        XtVaGetValues(shell, XtNvisual, &visual, nullptr);
    return visual;
}

Widget make_menu(Widget parent, bool popup)
{
    Arg args[1];
    Cardinal n = 0;
    if (Visual* visual = visual_of(parent)) {
        XtSetArg(args[n], XtNvisual, visual);
        ++n;
    }
    // The Motif create functions take a non-const name, hence the local array instead of a
    // literal.
    char name[] = "popup_menu";
    return popup ? XmCreatePopupMenu(parent, name, args, n) : XmCreatePulldownMenu(parent, name, args, n);
}

// A cascade of push buttons, one per node, labelled with the message of
// the basic module.
void add_cascade(Widget popup, const std::vector<zor_node_rec*>& nodes, XtCallbackProc callback, int message,
                 const char* default_text)
{
    // Without nodes the popup gets no cascade at all, rather than one that opens an empty
    // pulldown.
    if (nodes.empty())
        return;
    Widget pulldown = make_menu(popup, false);
    for (zor_node_rec* node : nodes) {
        Widget b = XtVaCreateManagedWidget(dbm_node_name(node), xmPushButtonGadgetClass, pulldown, nullptr);
        // The node pointer is the callback's client data, so the node must live as long as the
        // button.
        XtAddCallback(b, XmNactivateCallback, callback, node);
    }
    const char* text = mes_translate_message(dbm_find_application("basic"), message, 5, default_text);
    XmString label = XmStringCreateLocalized(const_cast<char*>(text != nullptr ? text : default_text));
    XtVaCreateManagedWidget(default_text, xmCascadeButtonGadgetClass, popup, XmNsubMenuId, pulldown,
                            XmNlabelString, label, nullptr);
    // The cascade button keeps its own copy of the label, so this one can be freed right after
    // creation.
    XmStringFree(label);
}

enum class Group { objectgroup, menu };

std::intptr_t create(Zor_window* window, const char* node_name, Group group)
{
    if (window == nullptr || window->get_widget() == nullptr)
        return 0;
    Widget popup = make_menu(window->get_widget(), true);
    if (group == Group::objectgroup)
        create_change_objectgroup_pulldown_widget(popup);
    else
        create_change_menu_pulldown_widget(popup);
    zor_node_rec* menu = dbm_find_node(appl_popup_menus_of_application, node_name);
    // The whole menu is switched on before single entries are switched off; the other way round
    // this call could undo them. Both act on the menu node, so they come before popup_fill.
    frame_browser().popup_set_menu_sensitive(menu, true);
    // Only what the user made may be removed or edited.
    if (group == Group::objectgroup) {
        if (!dbm_node_has_attribute(frame_browser().current_object_group_node(), att_objectgroup_user)) {
            frame_browser().popup_set_sensitive(menu, "remove_objgrp", false);
            frame_browser().popup_set_sensitive(menu, "edit_objgrp", false);
        }
    } else if (!dbm_node_has_attribute(frame_browser().current_menu_node(), att_menu_user)) {
        frame_browser().popup_set_sensitive(menu, "remove_menu", false);
        frame_browser().popup_set_sensitive(menu, "edit_menu", false);
    }
    return reinterpret_cast<std::intptr_t>(frame_browser().popup_fill(menu, window->get_widget(), popup));
}

} // namespace

// The search starts at the widget itself, so an application shell returns itself; a null widget
// gives null.
Widget get_app_shell(Widget widget)
{
    for (Widget w = widget; w != nullptr; w = XtParent(w))
        if (XtIsApplicationShell(w))
            return w;
    return nullptr;
}

void create_change_objectgroup_pulldown_widget(Widget popup)
{
    const Bro_cascades c = bro_objectgroup_cascades();
    add_cascade(popup, c.change_to, change_objectgroup_cb, 25, "Change to");
    add_cascade(popup, c.unhide, unhide_objgrp_cb, 26, "Unhide");
}

void create_change_menu_pulldown_widget(Widget popup)
{
    const Bro_cascades c = bro_menu_cascades();
    add_cascade(popup, c.change_to, change_menu_cb, 25, "Change to");
    add_cascade(popup, c.unhide, unhide_menu_cb, 26, "Unhide");
}

std::intptr_t dui_create_bro_objgr_popup(Zor_window* w, void*, double, double)
{
    return create(w, "bro_objgr_popup", Group::objectgroup);
}
std::intptr_t dui_create_edi_objgr_popup(Zor_window* w, void*, double, double)
{
    return create(w, "edi_objgr_popup", Group::objectgroup);
}
std::intptr_t dui_create_del_objgr_popup(Zor_window* w, void*, double, double)
{
    return create(w, "del_objgr_popup", Group::objectgroup);
}
std::intptr_t dui_create_temp_menu_popup(Zor_window* w, void*, double, double)
{
    return create(w, "temp_menu_popup", Group::menu);
}
std::intptr_t dui_create_cre_menu_popup(Zor_window* w, void*, double, double)
{
    return create(w, "cre_menu_popup", Group::menu);
}
