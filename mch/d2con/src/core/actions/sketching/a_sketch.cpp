// The sketch actions hand their slots to the display side's input
// (d2con_core/s_core_interfaces.h). A sketch never keeps a result of its
// own: the construction its clicks made holds it, so a sketch without one
// fails to execute.

#include "d2con_core/d2con_classes_actions_circle.h"
#include "d2con_core/d2con_classes_actions_line.h"
#include "d2con_core/d2con_classes_actions_point.h"
#include "d2con_core/s_core_interfaces.h"

void D2con_point_sketch::PRE_ACTION(const Dbm_reason*) { d2con_sketch_display().pre_action(this); }
void D2con_point_sketch::EXECUTE(zor_boolean& ok) { d2con_sketch_display().execute(this, ok); }
void D2con_point_sketch::POST_ACTION(const Dbm_reason*) { d2con_sketch_display().post_action(this); }

void D2con_line_sketch::PRE_ACTION(const Dbm_reason*) { d2con_sketch_display().pre_action(this); }
void D2con_line_sketch::EXECUTE(zor_boolean& ok) { d2con_sketch_display().execute(this, ok); }
void D2con_line_sketch::POST_ACTION(const Dbm_reason*) { d2con_sketch_display().post_action(this); }

void D2con_circle_sketch::PRE_ACTION(const Dbm_reason*) { d2con_sketch_display().pre_action(this); }
void D2con_circle_sketch::EXECUTE(zor_boolean& ok) { d2con_sketch_display().execute(this, ok); }
void D2con_circle_sketch::POST_ACTION(const Dbm_reason*) { d2con_sketch_display().post_action(this); }
