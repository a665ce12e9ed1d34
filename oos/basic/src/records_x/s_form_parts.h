#pragma once

// The small parts the view and visualisation dialogs are built of: texts
// of the catalogues, labels, buttons and option menus, nested value
// dialogs placed beside their dialog, and the frame's layer status button.

#include "dbm/dbm_defs.h"

#include <X11/Intrinsic.h>

#include <string>

class Zor_value;

// A text of the module's catalogue (label level), its default when the
// catalogue has none; the framework's catalogue for basic_views_frame_text.
std::string basic_views_text(int number, const char* text);
std::string basic_views_frame_text(int number, const char* text);
// The name a viewport type is shown by: "2D-window", "2D-structure",
// "3D-window", "3D-structure" for the known types, else its node name.
std::string basic_views_vptype_name(const zor_node_rec* vptype);

Widget basic_views_label(Widget parent, const char* name, const char* text);
void basic_views_set_label(Widget w, const char* text);
std::string basic_views_label_of(Widget w);
Widget basic_views_button(Widget parent, const char* text, const char* name = "pb");
// A pulldown in the visual of the application shell above the parent, and
// the option menu "om" that shows it.
Widget basic_views_pulldown(Widget parent);
Widget basic_views_option_menu(Widget parent, Widget pulldown, const std::string& label);
// The width in pixels of the text in the font of a label on the widget;
// the fallback when it cannot be measured.
int basic_views_text_width(Widget w, const char* text, int fallback);

// The frame's layer status button: usable only while no view or
// visualisation dialog is open.
void basic_views_set_layer_status_button();

// Runs the value's dialog as a nested value dialog, placed 175 pixels right
// of and 160 below the given form; the node's own remembered place is put
// back afterwards.
void basic_views_run_nested(zor_node_rec* node, Zor_value* value, Widget beside, zor_boolean* ok);
