// The annotation switch over an ordered redraw (see s_annotation_pass.h).

#include "d2con_display/s_annotation_pass.h"

#include "d2con_display/o_d2_viewport.h"

#include "d2con_core/s_clip_manager.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/zor_object.h"

D2con_annotation_pass::D2con_annotation_pass(D2con_d2_viewport* viewport, std::span<const D2con_draw_item> order)
{
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    const uint16_t flags = viewport != nullptr ? viewport->output().flags : 0;
    // The pass acts only in a clip run that hides in descending order. A null viewport has flags 0
    // and also ends here, leaving the clip manager untouched.
    if (!m.is_active() || (flags & d2con_out_hiding) == 0 || (flags & d2con_out_descending) == 0)
        return;
    on_ = true;
    was_enabled_ = m.get_annotations_enabled();
    model_clip_ = m.get_mode();
    was_substitute_ = m.get_use_substitute_style();
    // Counts the worlds and variables that lead the order: world, variable, line gives 2. A null
    // object ends the count too.
    while (first_group_ < order.size()) {
        const Zor_object* o = order[first_group_].object;
        if (o == nullptr || !(o->is_of_type(&n_d2con_world) || o->is_of_type(&n_d2con_variable)))
            break;
        ++first_group_;
    }
    m.set_annotations_enabled();
}

void D2con_annotation_pass::clear()
{
    cleared_ = true;
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    m.clear_annotations_enabled();
    // Under a model clip the substitute style stays on from here until the destructor.
    if (model_clip_)
        m.set_use_substitute_style(true);
}

// Puts back the settings found at the start, also when a stopped redraw leaves early or clear
// never ran.
D2con_annotation_pass::~D2con_annotation_pass()
{
    if (!on_)
        return;
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    if (was_enabled_)
        m.set_annotations_enabled();
    else
        m.clear_annotations_enabled();
    m.set_use_substitute_style(was_substitute_);
}
