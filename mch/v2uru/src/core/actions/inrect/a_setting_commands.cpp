// The setting commands of the annotations: the representation of tolerance
// texts, the text height and the balloons' display and placement. Their
// parameters store what they were given as the optionals of their own
// nodes (for the model from the dialog, for the running program from KEX);
// the text height and balloon commands also make their values the defaults
// of the annotation parameters of the whole schema, for the model and, while
// a KEX program runs, for that program.

#include "v2uru_core/v2uru_classes_actions_compatibility.h"
#include "v2uru_core/v2uru_classes_actions_optional.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_values.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_compatibility.h"
#include "v2uru_schema/v2uru_nodes_actions_optional.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_schema/v2uru_nodes_actions_text.h"

#include "d2con_core/s_settings.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"

#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "kex/kex_program.h"

#include <initializer_list>

namespace {

// A default of the schema: for the model, and for the running program.
struct Schema_default {
    Zor_basket_rec* model = d2con_settings_model();
    bool in_kex = kex_active();

    void object(zor_node_rec* node, Zor_object* o) const
    {
        dbm_set_optional_object(node, o, dbm_optional_level_model, model);
        if (in_kex)
            dbm_set_optional_object(node, o, dbm_optional_level_kex, model);
    }
    void value(zor_node_rec* node, const Zor_value* v) const
    {
        dbm_set_optional_value(node, v, dbm_optional_level_model, model);
        if (in_kex)
            dbm_set_optional_value(node, v, dbm_optional_level_kex, model);
    }
    void field(zor_node_rec* node, zor_node_rec* f) const
    {
        dbm_set_optional_enum(node, f, dbm_optional_level_model, model);
        if (in_kex)
            dbm_set_optional_enum(node, f, dbm_optional_level_kex, model);
    }
};

}  // namespace

// ---- the representation of tolerance texts ---------------------------------------------
void V2uru_set_toltextheight::PRE_ACTION(const Dbm_reason* reason)
{
    d2con_show_stored_setting(&n_v2uru_set_toltextheight_rep, reason);
}

void V2uru_set_toltextheight::EXECUTE(zor_boolean&)
{
    // The parameter's post-action made the setting.
    (void)select_enum_par(&n_v2uru_set_toltextheight_rep);
}

void V2uru_set_toltextheight_rep::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_store_setting(this, reason);
}

// ---- the text height -----------------------------------------------------------------------
void V2uru_optional_textheigh::PRE_ACTION(const Dbm_reason* reason)
{
    d2con_show_stored_setting(&n_v2uru_optional_textheigh_height, reason);
}

void V2uru_optional_textheigh::EXECUTE(zor_boolean& ok)
{
    Zor_object* height = select_obj_par(&n_v2uru_optional_textheigh_height);
    if (!ok || height == nullptr)
        return;
    const Schema_default defaults;
    for (zor_node_rec* node :
         {&n_d2con_variable_oflength_scale, &n_d2con_variable_ofangle_scale, &n_d2con_variable_real_scale,
          &n_d2con_variable_rule_scale, &n_d2con_variable_massprops_scale, &n_v2uru_text_absolute_scale,
          &n_v2uru_text_anglepos_scale, &n_v2uru_text_block_scale, &n_v2uru_text_frame_scale, &n_v2uru_measure_h,
          &n_v2uru_symbol_height})
        defaults.object(node, height);
}

void V2uru_optional_textheigh_height::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_store_setting(this, reason);
}

// ---- the balloons ----------------------------------------------------------------------------
void V2uru_optional_balloon::EXECUTE(zor_boolean& ok)
{
    zor_boolean found = false;
    Zor_value* display = select_value_par(&n_v2uru_optional_balloon_display, found);
    zor_node_rec* sum_pos = select_enum_par(&n_v2uru_optional_balloon_sum_pos);
    Zor_object* baly = select_obj_par(&n_v2uru_optional_balloon_baly);
    Zor_object* balx = select_obj_par(&n_v2uru_optional_balloon_balx);
    if (!ok)
        return;
    const Schema_default defaults;
    d2con_visit_schema_parameters(&n_v2uru_optional_balloon, [&](zor_node_rec* node) {
        if (display != nullptr && node->typ == appl_ref_value_of_par && node->down == &n_v2uru_balloondisp_rec)
            defaults.value(node, display);
        else if (sum_pos != nullptr && node->typ == appl_ref_enum_of_par && node->down == &n_v2uru_sum_pos)
            defaults.field(node, sum_pos);
    });
    if (baly != nullptr)
        defaults.object(&n_v2uru_posball_aboveball_y, baly);
    if (balx != nullptr)
        defaults.object(&n_v2uru_posball_besideball_x, balx);
}

void V2uru_optional_balloon_display::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_store_setting(this, reason);
}
void V2uru_optional_balloon_sum_pos::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_store_setting(this, reason);
}
void V2uru_optional_balloon_baly::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_store_setting(this, reason);
}
void V2uru_optional_balloon_balx::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    d2con_store_setting(this, reason);
}
