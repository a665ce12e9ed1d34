#pragma once

// The popup menus of the basic module on the display: each popup's
// visibility routine (which entries a popup shows this time), each user
// entry's element callback (which handler its button runs) and the
// handlers, and the building of a Motif popup from a popup node.
//
// basic_popups_register() stores the routines and callbacks in the popup
// nodes' specs, once the module is registered. A popup is built with one
// button per shown entry: an event
// entry posts its event, an action entry starts its action as a temporary
// action, a user entry gets its handler through the element callback.

#include "dbm/dbm_defs.h"
#include "runtime/zor_types.h"

#include <X11/Intrinsic.h>

#include <string>
#include <vector>

// True only while the dialog of its handler runs: the name prompt, the
// tooltip dialog, the layer dialog.
extern zor_boolean glob_in_set_name;
extern zor_boolean glob_in_set_tooltip;
extern zor_boolean glob_in_layer;

void basic_popups_register();

// The popup of a popup node on the parent, with the entries shown now;
// the popup's entries appended to a popup made by the caller, as a
// cascade. The open forms run the popup's routine first (the selector's
// and the viewports' popups); the frame's creators of the others set the
// entries themselves.
Widget basic_popup_create(zor_node_rec* menu, Widget parent);
Widget basic_popup_fill(zor_node_rec* menu, Widget parent, Widget popup);
Widget basic_popup_open(zor_node_rec* menu, Widget parent);
Widget basic_popup_open_into(zor_node_rec* menu, Widget parent, Widget popup);
// Whether the popup's own creator runs its routine (the selector's and the
// viewport types' popups), rather than setting the entries itself.
zor_boolean basic_popup_runs_routine(const zor_node_rec* menu);

// The rules of a viewport's popup on any popup node with such entries:
// "view" and "visualisation" hidden while a view dialog of the popup's
// viewport or of its type is open and while the layer status runs, "move"
// and "resize" for a 2D window. The caller shows every entry first.
void basic_viewport_popup_rules(zor_node_rec* menu, zor_boolean two_d);
// Attaches the basic handler of a viewport popup's user entry ("move",
// "front", "back", "view", "visualisation") to its button; false for an
// entry the basic module has no handler of.
zor_boolean basic_attach_viewport_entry(Widget button, const char* entry);

// The module's popup node of that name; none.
zor_node_rec* basic_popup_node(const char* name);
// Shows or hides an entry, and asks whether it is shown.
void basic_popup_show(zor_node_rec* menu, const char* entry, zor_boolean on);
zor_boolean basic_popup_shown(zor_node_rec* menu, const char* entry);
// The names of the shown entries after the popup's routine ran.
std::vector<std::string> basic_popup_shown_entries(zor_node_rec* menu);
