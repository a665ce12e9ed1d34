#pragma once

// What the ruler icons show and send. Each icon of the first ruler shows
// the basic module's icon node of its table entry (a field of the icon
// enumeration of bro_marker_enumeration, found by name) and posts its event
// node when pressed; the dialog manager admits those events. The grouped icons form
// one icon group, in which at most one is highlighted. The second ruler
// shows the actions of the active user ruler.

#include "runtime/zor_types.h"

class Zor_icon_window;
class Zor_column_window;
class hashtable_rec;
struct zor_node_rec;

// The action group chosen as the user ruler; the basic module's user-ruler
// command stores it and then calls dui_set_user_ruler_icon_data. Null: no
// user ruler is active.
extern zor_node_rec* stat_last_active_user_ruler;

// The icon group of the ruler's command icons.
hashtable_rec& dui_radio_buttons();

// Binds one icon: its contents become the icon node's icon, the event node
// and dui_send_void_event; the event node joins the dialog's input mask;
// a grouped icon joins dui_radio_buttons. Nothing for a null icon.
void dui_set_ruler_icon_data_intern(Zor_icon_window* icon, zor_node_rec* icon_node, zor_node_rec* event_node,
                                    zor_boolean grouped);
// Binds every ruler icon but the stop icon, then the stop icon; once.
void dui_set_icon_data();
// Binds the stop icon; once.
void dui_set_stop_icon_data();
// Fills the second ruler with the actions of the active user ruler.
void dui_set_user_ruler_icon_data();
// The send routine of the second ruler: posts a pseudo_temp_act_event
// carrying the action shown at the position.
void dui_send_pseudo_temp_act_event(Zor_column_window* column, int position);
