// The defaults of the dimensions and their commands (see
// v2uru_core/s_command_defaults.h).

#include "v2uru_core/s_command_defaults.h"

#include "v2uru_core/s_application.h"
#include "v2uru_core/s_globals.h"
#include "v2uru_core/v2uru_values.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/v_font_rec.h"
#include "d2con_core/s_globals.h"

#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"

#include <initializer_list>
#include <memory>

namespace {

// The identities of the two objects the defaults add to the globals.
constexpr int32_t empty_text_index = 14;
constexpr int32_t zero_offset_index = 15;

// Looks the object up by its number in the active basket. The result is null without a basket or
// when the object is not there, and object_default then leaves the nodes alone.
Zor_object* global(int32_t index)
{
    Zor_basket_rec* model = dbm_get_active_basket();
    return model != nullptr ? model->find_object_by_id(v2uru_global_object_number(index)) : nullptr;
}

void object_default(std::initializer_list<zor_node_rec*> nodes, Zor_object* object)
{
    // A missing object sets neither the default nor the attribute, so no node is marked as having
    // a default that it lacks.
    if (object == nullptr)
        return;
    for (zor_node_rec* node : nodes) {
        // The default and the attribute that announces it are set as a pair for each node, and the
        // nodes in the list share the one object.
        dbm_set_master_optional_object(node, object);
        dbm_node_set_attribute(node, att_par_master_optional, true);
    }
}

void value_default(zor_node_rec* node, std::unique_ptr<Zor_value> value)
{
    // The unique_ptr gives the value up here and will not delete it, so each call needs a value of
    // its own.
    dbm_set_master_optional_value(node, value.release());
    dbm_node_set_attribute(node, att_par_master_optional, true);
}

// Sets one enumeration field as the default of several parameters, with the same pairing of
// default and attribute as for objects.
void enum_default(std::initializer_list<zor_node_rec*> nodes, zor_node_rec* field)
{
    for (zor_node_rec* node : nodes) {
        dbm_set_master_optional_enum(node, field);
        dbm_node_set_attribute(node, att_par_master_optional, true);
    }
}

}  // namespace

void v2uru_install_command_defaults()
{
    Zor_basket_rec* model = dbm_get_active_basket();
    // The defaults belong to the model of the optionals alone. For any other active basket, or
    // none, the call changes nothing, so it can run for each new file.
    if (model == nullptr || model != dbm_optionals_model)
        return;
    // The globals must exist before the calls to global() below; otherwise the lookups would find
    // nothing and those defaults would be skipped silently.
    v2uru_create_globals();
    // The fixed index is the object's identity: an object that is already there is found again, so
    // a repeated call does not need a second one.
    Zor_object* empty = d23bs_find_or_create_string_object(v2uru_application(), empty_text_index, &n_d23bs_string,
                                                           "", true, nullptr);
    Zor_object* zero = d23bs_find_or_create_coord_object(v2uru_application(), zero_offset_index, &n_d23bs_wcoord,
                                                         true, nullptr, 0.0, 0.0, 0.0);

    // The properties of every dimension.
    value_default(&n_v2uru_measure_control, std::make_unique<V2uru_control_rec>());
    value_default(&n_v2uru_measure_font, std::make_unique<D23bs_font_rec>());
    // Prefix and comment share the single empty text, while the postfix takes its own global
    // object in the next line.
    object_default({&n_v2uru_measure_pre, &n_v2uru_measure_comment}, empty);
    object_default({&n_v2uru_measure_post}, global(v2uru_global::hidden_posttext));
    object_default({&n_v2uru_measure_italic}, global(v2uru_global::italic_angle));
    object_default({&n_v2uru_measure_mode}, global(v2uru_global::text_prop));
    // The text height comes from the construction module's globals, not from those created above.
    object_default({&n_v2uru_measure_h}, globals_d2con_get_std_textheight());

    // The parameters of the dimension commands.
    object_default({&n_v2uru_measure_plc1plc2_projection, &n_v2uru_measure_wplc1plc2_projection,
                    &n_v2uru_measure_chain_a, &n_v2uru_measure_wchain_a, &n_v2uru_measure_relative_a,
                    &n_v2uru_measure_wrelative_a, &n_v2uru_measure_diamofcirc_a},
                   global(v2uru_global::auto_meas));
    // All these parameters share the one zero coordinate, so a change to that object would reach
    // every command listed here.
    object_default({&n_v2uru_measure_plc1plc2_dm, &n_v2uru_measure_wplc1plc2_dm, &n_v2uru_measure_angle2line_dm,
                    &n_v2uru_measure_arclength_dm, &n_v2uru_measure_anglesecto_dm, &n_v2uru_measure_angle3poin_dm,
                    &n_v2uru_measure_radiusofse_dm, &n_v2uru_measure_diamofcirc_dm,
                    &n_v2uru_measure_chain_pks_p_dm_dm, &n_v2uru_measure_wchain_pks_p_dm_dm,
                    &n_v2uru_measure_relative_pks_p_dm_dm, &n_v2uru_measure_wrelative_pks_p_dm_dm},
                   zero);
    object_default({&n_v2uru_measure_relative_len, &n_v2uru_measure_wrelative_len},
                   global(v2uru_global::hidden_length_0));
    // The four angle and arc commands share one enumeration. The radius command has an enumeration
    // of its own and so needs a separate call with its own field.
    enum_default({&n_v2uru_measure_angle2line_short, &n_v2uru_measure_arclength_short,
                  &n_v2uru_measure_anglesecto_short, &n_v2uru_measure_angle3poin_short},
                 &n_v2uru_anglelen_enu_is_longmeasure);
    enum_default({&n_v2uru_measure_radiusofse_short}, &n_v2uru_radlen_enu_is_longradiusmeasu);
}
