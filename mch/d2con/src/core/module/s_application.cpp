#include "d2con_core/s_application.h"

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
#include "d2con_core/s_trim_routines.h"
#include "d2con_core/s_world_origin.h"

#include "d2con_values/s_hooks.h"
#include "d2con_values/v_sketch_props_rec.h"

#include "dbm/dbm_models.h"

D2con_application::~D2con_application() = default;

void D2con_application::INIT()
{
    d2con_init_module_settings();
    d2con_init_program_settings();
    globals_d2con_init_type_lists();
    D2con_values_hooks hooks;
    hooks.active_transformation = &globals_d2con_get_active_transformation;
    hooks.first_world = &d2con_get_first_world;
    hooks.geometry_check = [](int32_t code) { return d2con_report_geometry_check(code) != 0; };
    hooks.format_number = [](double value, int16_t digits, bool strip_zeros) {
        return d2con_format_number("", "", value, digits, strip_zeros);
    };
    hooks.check_open_contour = &d2con_check_open_contour;
    hooks.permit_selfintersect = &d2con_permit_selfintersect;
    hooks.bitmap_vectorize = [](D2con_bitmap_rec& bitmap, Zor_group_rec* results) {
        return d2con_bitmap_vectorize(bitmap, results);
    };
    // The records draw and measure themselves where an instance being
    // walked shows them.
    hooks.graphinst_matrix = [](GDGMatrix* matrix) {
        const D2con_instance_transform& t = d2con_instance_transform();
        if (t.active == 0)
            return false;
        *matrix = t.matrix;
        return true;
    };
    d2con_set_values_hooks(hooks);
    d2con_register_script_types();
    d2con_register_world_origin_journal();
    d2con_install_trim_routines();
    d2con_tracing_follow_entries();
    // A script value of the sketch properties becomes the properties in force.
    d2con_set_sketch_props_receiver(&d2con_set_sketch_props);
}

void D2con_application::INIT_NEW_FILE()
{
    // A user-definition file that is being read brings its own objects.
    globals_d2con_init_model(!dbm_loading_user_definition);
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
