#pragma once

// The popup menus of the current object group (browse, edit and delete
// mode) and of the current menu (temporary menu, create mode). Each begins
// with the cascades "Change to" (the other explicit groups or menus) and
// "Unhide" (the hidden ones), then holds the entries of its popup node; the
// entries that remove or edit the group or menu are offered only for
// user-defined ones. What the cascades list is decided apart from Motif.

#include "frame/zor_window.h"

#include <vector>

struct zor_node_rec;

struct Bro_cascades {
    std::vector<zor_node_rec*> change_to;  // empty: no "Change to" cascade
    std::vector<zor_node_rec*> unhide;     // empty: no "Unhide" cascade
};
Bro_cascades bro_objectgroup_cascades();
// Only menus of the current menu's kind (temporary or not) are listed.
Bro_cascades bro_menu_cascades();

// The popup creators (window, widget, x, y) -> the popup widget; the widget
// and the position are not used.
std::intptr_t dui_create_bro_objgr_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_edi_objgr_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_del_objgr_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_temp_menu_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_cre_menu_popup(Zor_window* window, void* widget, double x, double y);

// The nearest ancestor that is an application shell; null without one.
Widget get_app_shell(Widget widget);
void create_change_objectgroup_pulldown_widget(Widget popup);
void create_change_menu_pulldown_widget(Widget popup);

class Zor_icon_window;
// The object-group icon: the next explicit object group after the current
// one (wrapping) becomes current.
void dui_send_objgr_event(Zor_icon_window* window, void* callback_data);
// The menu icon: the next explicit menu of the current one's kind
// (temporary or not, wrapping) becomes current; the previous one when
// pressed with button 2.
void dui_send_menu_event(Zor_icon_window* window, void* callback_data);

// Activate callbacks of the cascades' entries (client data: the node).
void change_objectgroup_cb(Widget, XtPointer node, XtPointer);
void change_menu_cb(Widget, XtPointer node, XtPointer);
void unhide_menu_cb(Widget, XtPointer node, XtPointer);
void unhide_objgrp_cb(Widget, XtPointer node, XtPointer);
