// The events whose execution does nothing: the interruptions of drawing,
// zooming and locating (their operations look for the request themselves)
// and the Control click of mouse button 1, which is consumed by the event
// loop and never reaches a dialog.

#include "basic_core/basic_classes_events.h"

void Basic_stop_draw_event::EXECUTE() {}
void Basic_stop_zoom_event::EXECUTE() {}
void Basic_stop_locator_event::EXECUTE() {}
void Basic_ctrl_button1_event::EXECUTE() {}
