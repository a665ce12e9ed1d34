// The repetitions of the module's commands: a change of their elements
// needs nothing of the command, so each answers STATE_CHANGE with nothing
// (the framework's base would report the method as missing). The
// projection of a distance dimension is skipped by the framework's rules
// alone.

#include "v2uru_core/v2uru_classes_actions_compatibility.h"
#include "v2uru_core/v2uru_classes_actions_measure.h"
#include "v2uru_core/v2uru_classes_actions_output.h"
#include "v2uru_core/v2uru_classes_actions_symbol.h"
#include "v2uru_core/v2uru_classes_actions_text.h"

#define V2URU_QUIET_REPETITION(Class) \
    void Class::STATE_CHANGE(Zor_action*, Zor_par*, int) {}

V2URU_QUIET_REPETITION(V2uru_text_frame_ts)
V2URU_QUIET_REPETITION(V2uru_measure_chain_pks)
V2URU_QUIET_REPETITION(V2uru_measure_relative_pks)
V2URU_QUIET_REPETITION(V2uru_measure_cotab_el)
V2URU_QUIET_REPETITION(V2uru_measure_wchain_pks)
V2URU_QUIET_REPETITION(V2uru_measure_wrelative_pks)
V2URU_QUIET_REPETITION(V2uru_symbol_form_star_relation)
V2URU_QUIET_REPETITION(V2uru_symbol_section_star_section)
V2URU_QUIET_REPETITION(V2uru_symbol_sectionline_star_section)
V2URU_QUIET_REPETITION(V2uru_symbol_weld_refpoint)
V2URU_QUIET_REPETITION(V2uru_symbol_weld_content)
V2URU_QUIET_REPETITION(V2uru_weldfork_forklines_strlist)
V2URU_QUIET_REPETITION(V2uru_part_to_list_head_select)
V2URU_QUIET_REPETITION(V2uru_part_to_file_head_select)
V2URU_QUIET_REPETITION(V2uru_adjust_profile_s)

zor_boolean V2uru_measure_plc1plc2_projection::SKIP(Zor_action*) { return false; }
