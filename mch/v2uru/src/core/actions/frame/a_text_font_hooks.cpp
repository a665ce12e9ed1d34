// The parameters of the module's dimension commands that take a text drawn
// in the dimension's font: the comment of a coordinate table's element.

#include "v2uru_core/a_command_frame.h"
#include "v2uru_core/v2uru_classes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_objects.h"

void V2uru_measure_cotab_el_els_com::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    v2uru_text_font_pre_action(this, action, reason, &n_v2uru_measure_font);
}

void V2uru_measure_cotab_el_els_com::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    v2uru_text_font_post_action(this, reason);
}
