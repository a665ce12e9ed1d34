// The setting switches: actions without a result whose parameters store
// what they were given as the optionals of their own nodes (the readers
// are in s_settings). Started from the dialog, a switch whose setting the
// model already holds sends the dialog straight to that parameter; a few
// act on the change (the sketch properties in force, a redraw, the z
// defaults, the defaults of every parameter of the axes and endless
// enumerations).

#include "d2con_core/d2con_classes_actions_compatibility.h"
#include "d2con_core/d2con_classes_actions_configure.h"
#include "d2con_core/d2con_classes_actions_optional.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_settings.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_values.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_bitmap.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_configure.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
#include "d2con_schema/d2con_nodes_actions_optional.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"
#include "d2con_values/v_sketch_props_rec.h"

#include "basic_core/s_event_dialog.h"
#include "basic_records/v_boolean.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "kex/kex_program.h"

#include <string_view>

namespace {

// From the dialog: a setting the model holds already is shown at once.
void go_to_stored(zor_node_rec* par_node, const Dbm_reason* reason) { d2con_show_stored_setting(par_node, reason); }

void redraw_all() { basic_event_dialog().redraw_all(); }

// The default z of the object types and actions that already have one
// for the model becomes the new one.
void reset_z_optionals(int level)
{
    Zor_basket_rec* model = d2con_settings_model();
    Zor_object* z = d2con_get_zero_length();
    const auto first_z = [](zor_node_rec* member) {
        for (; member != nullptr; member = member->right)
            if (member->name != nullptr && std::string_view(member->name) == "z")
                return member;
        return static_cast<zor_node_rec*>(nullptr);
    };
    for (zor_node_rec* type : {&n_d2con_line, &n_d2con_circle, &n_d2con_ellips, &n_d2con_contour, &n_d2con_plane,
                               &n_d2con_spline, &n_d2con_graphinst, &n_d2con_bitmap})
        if (zor_node_rec* node = first_z(cdl_get_properties_of_object(type));
            node != nullptr && dbm_optional_is_set_for_model(node, model))
            dbm_set_optional_object(node, z, level, model);
    for (zor_node_rec* action : {&n_d2con_contour_sketch, &n_d2con_contour_tracing, &n_d2con_plane_sketch,
                                 &n_d2con_plane_tracing, &n_d2con_macro_flute, &n_d2con_line_sketch,
                                 &n_d2con_circle_sketch, &n_d2con_bitmap_load})
        if (zor_node_rec* node = first_z(cdl_get_pars_of_action(action));
            node != nullptr && dbm_optional_is_set_for_model(node, model))
            dbm_set_optional_object(node, z, level, model);
}

// Every property of every object type and every parameter directly under
// an action (other than the switch itself) that takes the enumeration gets
// the field as its default for the model, and for the running program too.
void propagate_enum(zor_node_rec* own_action, zor_node_rec* enumeration, zor_node_rec* field)
{
    if (field == nullptr)
        return;
    Zor_basket_rec* model = d2con_settings_model();
    const bool in_kex = kex_active();
    d2con_visit_schema_parameters(own_action, [&](zor_node_rec* member) {
        if (member->typ == appl_ref_enum_of_par && member->down == enumeration) {
            dbm_set_optional_enum(member, field, dbm_optional_level_model, model);
            if (in_kex)
                dbm_set_optional_enum(member, field, dbm_optional_level_kex, model);
        }
    });
}

// The parameter counts as given with the value it has.
void touch_value(Zor_par* par)
{
    Zor_key key;
    if (par->access_value(key) != nullptr)
        par->update_value(key);
}

}  // namespace

// ---- the actions -------------------------------------------------------------------------
void D2con_set_sketchprops::PRE_ACTION(const Dbm_reason* reason)
{
    go_to_stored(&n_d2con_set_sketchprops_sketch_props, reason);
}
void D2con_set_sketchprops::EXECUTE(zor_boolean& ok)
{
    zor_boolean found = false;
    Zor_value* value = select_value_par(&n_d2con_set_sketchprops_sketch_props, found);
    if (ok && value != nullptr && value->get_node() == &n_d2con_sketch_props_rec)
        d2con_set_sketch_props(*static_cast<D2con_sketch_props_rec*>(value));
}

void D2con_set_plotprops::PRE_ACTION(const Dbm_reason* reason) { go_to_stored(&n_d2con_set_plotprops_plot_props, reason); }
void D2con_set_plotprops::EXECUTE(zor_boolean&) {}

void D2con_set_permitselfinte::PRE_ACTION(const Dbm_reason* reason)
{
    go_to_stored(&n_d2con_set_permitselfinte_permit, reason);
}
void D2con_set_permitselfinte::EXECUTE(zor_boolean&) {}

void D2con_set_checkopenconto::PRE_ACTION(const Dbm_reason* reason)
{
    go_to_stored(&n_d2con_set_checkopenconto_onoff, reason);
}
void D2con_set_checkopenconto::EXECUTE(zor_boolean&) {}

void D2con_drawing_ignore_poi::PRE_ACTION(const Dbm_reason* reason)
{
    go_to_stored(&n_d2con_drawing_ignore_poi_ip, reason);
}
void D2con_drawing_ignore_poi::EXECUTE(zor_boolean&) {}

void D2con_set_image_text::PRE_ACTION(const Dbm_reason* reason) { go_to_stored(&n_d2con_set_image_text_onoff, reason); }
void D2con_set_image_text::EXECUTE(zor_boolean& ok)
{
    if (ok)
        redraw_all();
}

void D2con_automirror::PRE_ACTION(const Dbm_reason* reason) { go_to_stored(&n_d2con_automirror_onoff, reason); }
void D2con_automirror::EXECUTE(zor_boolean&) {}

void D2con_set_midlineoversho::PRE_ACTION(const Dbm_reason* reason)
{
    go_to_stored(&n_d2con_set_midlineoversho_midline_overshoot, reason);
}
void D2con_set_midlineoversho::EXECUTE(zor_boolean& ok)
{
    if (ok)
        redraw_all();
}

void D2con_optional_z::PRE_ACTION(const Dbm_reason* reason) { go_to_stored(&n_d2con_optional_z_z, reason); }
void D2con_optional_z::EXECUTE(zor_boolean& ok)
{
    if (ok)
        reset_z_optionals(kex_active() ? dbm_optional_level_kex : dbm_optional_level_model);
}

void D2con_optional_axes::PRE_ACTION(const Dbm_reason* reason) { go_to_stored(&n_d2con_optional_axes_axes, reason); }
void D2con_optional_axes::EXECUTE(zor_boolean& ok)
{
    if (ok)
        propagate_enum(&n_d2con_optional_axes, &n_d2con_withaxes, select_enum_par(&n_d2con_optional_axes_axes));
}

void D2con_optional_endless::PRE_ACTION(const Dbm_reason* reason)
{
    go_to_stored(&n_d2con_optional_endless_end, reason);
}
void D2con_optional_endless::EXECUTE(zor_boolean& ok)
{
    if (ok)
        propagate_enum(&n_d2con_optional_endless, &n_d2con_endless, select_enum_par(&n_d2con_optional_endless_end));
}

void D2con_xy_plane_default::EXECUTE(zor_boolean&) {}

// ---- the parameters ------------------------------------------------------------------------
void D2con_set_sketchprops_sketch_props::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_store_setting(this, reason);
}
void D2con_set_plotprops_plot_props::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_store_setting(this, reason);
}
void D2con_set_permitselfinte_permit::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_store_setting(this, reason);
}
void D2con_set_checkopenconto_onoff::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_store_setting(this, reason);
}
void D2con_drawing_ignore_poi_ip::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_store_setting(this, reason);
}
void D2con_set_image_text_onoff::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_store_setting(this, reason);
}
void D2con_set_midlineoversho_midline_overshoot::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_store_setting(this, reason);
}
void D2con_optional_z_z::POST_ACTION(Zor_action*, const Dbm_reason* reason) { d2con_store_setting(this, reason); }
void D2con_optional_axes_axes::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_store_setting(this, reason);
}
void D2con_optional_endless_end::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_store_setting(this, reason);
}

// Switching mirroring off removes the switch's optional; the line stays.
void D2con_automirror_onoff::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (d2con_setting_level(reason) == 0 || !is_set())
        return;
    const Zor_value* value = get_value();
    if (value != nullptr && value->get_node() == &n_basic_boolean && !static_cast<const Basic_boolean*>(value)->data)
        (void)dbm_set_optional_off(&n_d2con_automirror_onoff, d2con_settings_model(), true);
    else
        d2con_store_setting(this, reason);
}
void D2con_automirror_mirror::PRE_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog)
        (void)dbm_set_optional_off(&n_d2con_automirror_mirror, d2con_settings_model(), true);
}
void D2con_automirror_mirror::POST_ACTION(Zor_action*, const Dbm_reason* reason) { d2con_store_setting(this, reason); }

void D2con_xy_plane_default_always_active::INIT_VAL_PAR(Zor_action*) { touch_value(this); }
void D2con_xy_plane_default_always_active::PRE_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog || reason == &dbm_pre_or_post_for_kex)
        touch_value(this);
}
