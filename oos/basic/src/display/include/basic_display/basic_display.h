#pragma once

// The display side of the module "basic": its viewports and their window
// types, the rubber-band feedback of the viewport commands, the display
// strategy and the module's side of the lower floors' display interfaces.

#include "basic_display/rubber.h"
#include "basic_display/s_view_links.h"
#include "basic_display/vp_manage.h"
#include "basic_display/vp_transform.h"
#include "basic_display/x_strat.h"
#include "basic_display/x_viewports.h"

// Installs, once, the display side: the viewport types' factories, the
// display strategy and the implementations of "basic display", "frame view",
// "frame view positions", "frame events", "frame mdi rebuild", "image
// viewports", "dialog selection", "dialog mode windows", "dialog browse
// windows", "basic commands ui", "basic view windows", "basic view ui" and
// "basic definition dialog". The start-up calls it before the display opens.
void basic_display_install();
