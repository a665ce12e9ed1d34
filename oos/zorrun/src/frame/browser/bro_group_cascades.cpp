/*
 * Works out which object groups and menus the user can change to or unhide, and posts the browser
 * events that do so. The cascade functions collect nodes for the popup lists, and the Xt callbacks
 * post the node picked from them. The two send functions skip the lists and step from the current
 * entry to a neighbour, wrapping round at the ends. For menus, the current menu's temporary
 * attribute decides which set is offered, so temporary and lasting menus do not mix.
 */
#include "frame/bro_group_popups.h"

#include "frame/bro_hooks.h"
#include "frame/zor_icon_window.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"

namespace {

// The configuration's lists: 6 menus, 7 object groups.
constexpr int menu_list = 6;
constexpr int objectgroup_list = 7;

std::vector<zor_node_rec*> all_but(const std::vector<zor_node_rec*>& explicit_nodes, const zor_node_rec* current)
{
    std::vector<zor_node_rec*> out;
    // With fewer than two explicit nodes there is nothing to change to. Of A, B and C with B
    // current, A and C remain, in their order.
    if (explicit_nodes.size() < 2)
        return out;
    for (zor_node_rec* n : explicit_nodes)
        if (n != current)
            out.push_back(n);
    return out;
}

} // namespace

Bro_cascades bro_objectgroup_cascades()
{
    Bro_cascades c;
    c.change_to = all_but(frame_browser().explicit_object_groups(), frame_browser().current_object_group_node());
    for (zor_node_rec* g : cdl_configuration_list(objectgroup_list))
        if (dbm_node_has_attribute(g, att_objectgroup_implicit))
            c.unhide.push_back(g);
    return c;
}

Bro_cascades bro_menu_cascades()
{
    Bro_cascades c;
    const zor_node_rec* current = frame_browser().current_menu_node();
    const bool temporary = current != nullptr && dbm_node_has_attribute(current, att_menu_temporary);
    c.change_to = all_but(frame_browser().explicit_menus(temporary), current);
    // The attribute answer is compared with 0 first, to make it a bool that can be matched with
    // `temporary`.
    for (zor_node_rec* m : cdl_configuration_list(menu_list))
        if (dbm_node_has_attribute(m, att_menu_implicit) &&
            (dbm_node_has_attribute(m, att_menu_temporary) != 0) == temporary)
            c.unhide.push_back(m);
    return c;
}

void dui_send_objgr_event(Zor_icon_window*, void*)
{
    const std::vector<zor_node_rec*> groups = frame_browser().explicit_object_groups();
    if (groups.empty())
        return;
    const zor_node_rec* current = frame_browser().current_object_group_node();
    // Stays 0, the first group, when the current one is not in the list. With three groups and the
    // last one current, (2 + 1) % 3 also leads back to 0.
    std::size_t next = 0;
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i] == current)
            next = (i + 1) % groups.size();
    frame_browser().post_event(Bro_event::objgr, groups[next]);
}

void dui_send_menu_event(Zor_icon_window*, void*)
{
    const zor_node_rec* current = frame_browser().current_menu_node();
    const bool temporary = current != nullptr && dbm_node_has_attribute(current, att_menu_temporary);
    const std::vector<zor_node_rec*> menus = frame_browser().explicit_menus(temporary);
    if (menus.empty())
        return;
    const std::size_t count = menus.size();
    const bool back = dwi_icon_button() == 2;
    // A current menu missing from the list leads to the last menu going back and to the first
    // going forward. Adding `count` before subtracting keeps the unsigned index from dropping
    // below zero: of three menus, going back from index 0 gives (0 + 3 - 1) % 3 = 2.
    std::size_t next = back ? count - 1 : 0;
    for (std::size_t i = 0; i < count; ++i)
        if (menus[i] == current)
            next = back ? (i + count - 1) % count : (i + 1) % count;
    frame_browser().post_event(Bro_event::menu, menus[next]);
}

void change_objectgroup_cb(Widget, XtPointer node, XtPointer)
{
    // The second argument is Xt's client data, handed on untouched as the event's node.
    frame_browser().post_event(Bro_event::objgr, node);
}

void change_menu_cb(Widget, XtPointer node, XtPointer) { frame_browser().post_event(Bro_event::menu, node); }

void unhide_menu_cb(Widget, XtPointer node, XtPointer) { frame_browser().post_event(Bro_event::unhide_menu, node); }

void unhide_objgrp_cb(Widget, XtPointer node, XtPointer)
{
    frame_browser().post_event(Bro_event::unhide_objgrp, node);
}
