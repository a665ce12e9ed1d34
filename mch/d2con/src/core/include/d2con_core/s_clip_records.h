#pragma once

// Value records drawn during a clip run: their geometry taken into the run's
// world, cut at the masks and handed back as new records of the visible
// pieces; at the end of a model clip the collected pieces become objects of
// the new model.

#include "d2con_core/s_clip_manager.h"

class D2con_var_rec;
class Zor_action;
class Zor_basket_rec;
class Zor_value;

// The drawing's one entry: the visible pieces of a line, circle, ellipse,
// spline or plane record behind `output` (see clip_manager_D2con); false,
// and nothing added, for any other record or when no run is active.
bool d2con_clip_value_record(const Zor_value& record, clip_list& output, bool copy);

// The position and text height of a variable's record in the run's world.
void d2con_clip_convert_variable(const D2con_var_rec& record, D2con_var_rec& out);
// In a model clip, a "variable" object of the record in the new model,
// closed and drawn as soon as it is made.
Zor_object* d2con_clip_create_variable(const D2con_var_rec& record);
// The start of a model clip on behalf of the action into the new model's
// basket: its first world and zero length become the run's, the manager
// active in model-clip mode with a marker of its own.
void d2con_clip_model_begin(Zor_basket_rec* into, Zor_action* action);
// Its end: the manager inactive, the marker released, the results made.
void d2con_clip_model_end();
// The end of a model clip: "line", "circle", "ellipse" and "plane" objects
// in the manager's basket from result_list and from the visible pieces of
// planes, each closed and drawn; then the lists are emptied and what only
// they held is released.
void d2con_clip_create_results();
