#pragma once

// The module's settings: what the setting switches stored as the optionals
// of their own parameter nodes, read with their fixed defaults. A reader
// looks first in the running user KEX program's optionals (level 4), then
// in the active model's (level 5).
//
// A switch stores what it was given from the dialog for the model (level
// 5) and from a KEX program for that program only (level 4); any other
// reason stores nothing.

#include "dbm/dbm_defs.h"

#include <functional>

class D2con_sketch_props_rec;

// ---- the readers ------------------------------------------------------------------------
// Points are not drawn in viewports that ask for it (default true).
bool d2con_ignore_points();
bool d2con_ignore_points_of_model(Zor_basket_rec* model);
// The filled marks of the graphic services are drawn (default true).
bool d2con_get_control_flag();
// The overshoot of centre lines (default 3.5).
double d2con_midline_overshoot();
double d2con_midline_overshoot_of(Zor_object* object);
// A self-intersecting plane is accepted (default false).
bool d2con_permit_selfintersect();
// Contours are checked for being open: only when the field "close" is stored.
bool d2con_check_open_contour();
// Mirroring of new lines and circles: both optionals there, the switch on
// and the line set.
bool d2con_automirror_on();
Zor_object* d2con_get_automirror_line();
// The stored plot properties; none means the module's default record.
Zor_value* d2con_get_plot_props();

// ---- the sketch properties in force -----------------------------------------------------
// The copy in the module state (the module's default until one is set).
const D2con_sketch_props_rec& d2con_sketch_props();
// Copies the record; when the sketch input had taken the properties in use,
// it forgets what it cached so that the next sketch takes the new ones.
void d2con_set_sketch_props(const D2con_sketch_props_rec& props);
void d2con_mark_sketch_props_in_use();

// ---- what the switches use ------------------------------------------------------------
// 5 for the dialog, 4 for a KEX program, 0 for any other reason.
int d2con_setting_level(const Dbm_reason* reason);
// Stores the parameter's content as the optional of its own node for the
// active model at the reason's level; nothing when it is not set.
void d2con_store_setting(Zor_par* par, const Dbm_reason* reason);
// The model the switches store for: the active basket's model.
Zor_basket_rec* d2con_settings_model();
// From the dialog, a setting the model already holds sends the dialog
// straight to its parameter.
void d2con_show_stored_setting(zor_node_rec* par_node, const Dbm_reason* reason);
// Every property node of every object type and every parameter node
// directly under every action but `own_action`, of all registered
// applications (the nodes a switch gives a default for the whole schema).
void d2con_visit_schema_parameters(const zor_node_rec* own_action, const std::function<void(zor_node_rec*)>& visit);

// The dialog is told to go straight to a parameter (the display side posts
// the event that a click on the parameter sends,
// d2con_core/s_core_interfaces.h); nothing in batch.
void d2con_go_to_parameter(zor_node_rec* node);
