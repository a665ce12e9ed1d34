#include "d2con_core/s_application.h"
#include "d2con_core/s_struct_info.h"

#include "d2con_core/s_active_transformation.h"
#include "d2con_core/s_bitmap_trace.h"
#include "d2con_core/s_geometry_check.h"
#include "d2con_core/s_format_number.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_graphinst_walk.h"
#include "d2con_core/s_plot_options.h"
#include "d2con_core/s_script_types.h"
#include "d2con_core/s_settings.h"
#include "d2con_core/s_trace_state.h"
#include "actions/common/s_alt_routines.h"
#include "d2con_core/s_world_origin.h"

#include "d2con_values/s_hooks.h"
#include "d2con_values/v_sketch_props_rec.h"

#include "basic_core/s_display.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_node.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "runtime/fut.h"

#include <span>
#include <vector>

namespace {

// The objects a new model starts with (the first world and its origin)
// are drawn for the first time, as the start-up draws those of its model:
// the windows that come to show the model show them.
void show_new_model_objects()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_basket_rec* model = active != nullptr ? active->get_model() : nullptr;
    if (model == nullptr)
        return;
    const std::span<Zor_object* const> in_order = model->objects_in_order();
    const std::vector<Zor_object*> objects(in_order.begin(), in_order.end());
    for (Zor_object* o : objects)
        if (o->first_draw_on() && !o->deleted_on() && !o->get_flag(flag_temporary) &&
            dbm_node_has_attribute(o->get_main_type(), att_object_drawable))
            basic_display().reeval_or_draw_first_time(o);
}

}  // namespace

namespace {

// The records' questions about the module's globals and objects.
class Values_core : public D2con_values_core_interface {
public:
    Zor_object* active_transformation() override { return globals_d2con_get_active_transformation(); }
    Zor_object* first_world() override { return d2con_get_first_world(); }
    bool geometry_check(int32_t code) override { return d2con_report_geometry_check(code) != 0; }
    std::string format_number(double value, int16_t digits, bool strip_zeros) override
    {
        return d2con_format_number("", "", value, digits, strip_zeros);
    }
    bool check_open_contour() override { return d2con_check_open_contour(); }
    bool permit_selfintersect() override { return d2con_permit_selfintersect(); }
    bool bitmap_vectorize(D2con_bitmap_rec& bitmap, Zor_group_rec* results) override
    {
        return d2con_bitmap_vectorize(bitmap, results);
    }
    // The records draw and measure themselves where an instance being
    // walked shows them.
    bool graphinst_matrix(GDGMatrix* matrix) override
    {
        const D2con_instance_transform& t = d2con_instance_transform();
        if (t.active == 0)
            return false;
        *matrix = t.matrix;
        return true;
    }
    // A script value of the sketch properties becomes the properties in force.
    void sketch_props_given(const D2con_sketch_props_rec& props) override { d2con_set_sketch_props(props); }
};

}  // namespace

D2con_application::~D2con_application() = default;

void D2con_application::INIT()
{
    // Initialised after the structure view: its windows show the module's
    // labels.
    lavis_set_struct_info_factory(d2con_struct_info_factory);
    d2con_init_module_settings();
    d2con_init_program_settings();
    globals_d2con_init_type_lists();
    static Values_core values_core;
    d2con_install_values_core(&values_core, "d2con core");
    d2con_register_script_types();
    d2con_register_world_origin_journal();
    d2con_install_trim_routines();
    d2con_install_flute_routines();
    d2con_install_position_routines();
    d2con_install_rule_routines();
    d2con_tracing_follow_entries();
}

void D2con_application::INIT_NEW_FILE()
{
    // A user-definition file that is being read brings its own objects.
    globals_d2con_init_model(!dbm_loading_user_definition);
    if (!dbm_loading_user_definition && !fut_batch)
        show_new_model_objects();
}

void D2con_application::INIT_GRAPHICS() {}

void D2con_application::LOAD_FILE(Zor_basket_rec*, zor_node_rec*, const char*, int, uint8_t) {}

void D2con_application::SAVE_FILE(Zor_basket_rec* basket, zor_node_rec*, const char*, int phase, uint8_t)
{
    // Before anything is written.
    if (phase == 0)
        globals_d2con_keep_transformations_in_own_basket(basket);
}

zor_boolean D2con_application::CONVERT_FILE(const char*, char*, zor_boolean)
{
    return false;
}

void D2con_application::CHANGE_BASKET(Zor_basket_rec*) {}
void D2con_application::EXIT() {}
void D2con_application::CONSISTENCY_CHECK() {}
void D2con_application::CRASH_HANDLER() {}
void D2con_application::CHANGE_USER_INTERFACE() {}

zor_boolean D2con_application::handle_node_event(zor_node_rec* node, void* data)
{
    return d2con_offer_plot(node, data);
}
