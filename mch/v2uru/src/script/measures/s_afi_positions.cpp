// The position, raw-value and length functions of the table "d2 functions",
// and the three that set the optional defaults of new dimensions.

#include "common/s_afi_common.h"
#include "table/s_afi_functions.h"

#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_values.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"

#include "d2con_core/s_shortcuts.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/dbm_journal.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "pcl/pcl.h"

#include <memory>
#include <string>

namespace {

// Null when no basket is active. The setters below ask for the model once and hand the same
// pointer to both levels, so the two stores belong to one model.
Zor_basket_rec* active_model()
{
    Zor_basket_rec* basket = dbm_get_active_basket();
    return basket != nullptr ? basket->get_model() : nullptr;
}

// The module stores these defaults in the model and for the running
// program, in that order.
void set_optional_object(zor_node_rec* node, Zor_object* object)
{
    Zor_basket_rec* model = active_model();
    dbm_set_optional_object(node, object, dbm_optional_level_model, model);
    dbm_set_optional_object(node, object, dbm_optional_level_kex, model);
}

// Lets a unique_ptr release a Zor_value through dbm_delete_value instead of plain delete;
// d2_afi_optional_digits_func relies on it to free its control on the early return as well.
struct Value_deleter {
    void operator()(Zor_value* value) const { dbm_delete_value(value); }
};

// posmeas_balx, posmeas_baly: (coordinate [, refbal]) as (refbal,
// coordinate) of the balloon action.
void balloon_position(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result, zor_node_rec* node)
{
    if (count != 1 && count != 2) {
        afi_wrong_arguments(self, "y, refbal");
        return;
    }
    // The order is turned round, and the coordinate must stay the second cell: (c, r) becomes {r,
    // c}, while (c) alone becomes {empty, c} with an unset cell holding the place of refbal.
    Afi_cells cells{count == 2 ? afi_copy(args[1]) : Kex_symbol_rec(), afi_copy(args[0])};
    afi_call_action(node, cells, result);
}

}  // namespace

// Differs from posmeas_baly only in the action node: besideball here, aboveball there. Argument
// check and reordering sit in balloon_position, so a change there reaches both.
void d2_afi_posmeas_balx_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    balloon_position(self, args, count, result, &n_v2uru_posball_besideball);
}

void d2_afi_posmeas_baly_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    balloon_position(self, args, count, result, &n_v2uru_posball_aboveball);
}

void d2_afi_rawval_xvalue_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    if (count != 1) {
        afi_wrong_arguments(self, "(xval)");
        return;
    }
    // The pointer is only a type test; the action receives a copy of the cell itself. The count
    // has to be checked before this, since args[0] is read here.
    if (kex_get_string_readonly(args[0].deref()) == nullptr) {
        afi_wrong_arguments(self, "rawval_xvalue (<string>)");
        return;
    }
    Afi_cells cells{afi_copy(args[0])};
    afi_call_action(&n_v2uru_rawval_x1, cells, result);
}

void d2_afi_rawval_x1x2value_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    // The count stands first in the chain so that args[1] is not read when only one argument came.
    if (count != 2 || kex_get_string_readonly(args[0].deref()) == nullptr ||
        kex_get_string_readonly(args[1].deref()) == nullptr) {
        afi_wrong_arguments(self, "(x1val, x2val)");
        return;
    }
    Afi_cells cells{afi_copy(args[0]), afi_copy(args[1])};
    afi_call_action(&n_v2uru_rawval_x1x2, cells, result);
}

// Runs the same action as rawval_xvalue, but with a text made here; the argument array is never
// read, and a call with arguments is refused.
void d2_afi_rawval_valdummy_func(Kex_symbol_rec* self, Kex_symbol_rec*, int count, Kex_symbol_rec* result)
{
    if (count != 0) {
        afi_wrong_arguments(self, "()");
        return;
    }
    Afi_cells cells{afi_text("")};
    afi_call_action(&n_v2uru_rawval_x1, cells, result);
}

// Neither count nor types are checked here; the list goes to the action as it came.
void d2_afi_length_distmeasl_func(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    afi_call_action(&n_v2uru_length_measure, args, count, result);
}

// Takes either an object, which becomes the default as it is, or a real, which is first written
// into the model's named length. With a count other than 1 the argument is not read and object
// stays null.
void d2_afi_optional_posmeas_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    (void)result;
    double length = 0.0;
    Zor_object* object = count == 1 ? afi_object_of(args[0]) : nullptr;
    if (object == nullptr && count == 1 && kex_read_real(args[0].deref(), &length)) {
        // The model's own default length, at the value asked.
        object = d2con_get_named_length("std_abovemeasure_l");
        if (object != nullptr) {
            // The fill call walks cells from cursor up to the end pointer, here a range of exactly
            // one, so value must live until it returns. The named length itself is changed, not a
            // copy: 7.5 given is written into std_abovemeasure_l, and the edit is journalled only
            // when the fill succeeded.
            Kex_symbol_rec value = afi_real(length);
            Kex_symbol_rec* cursor = &value;
            if (pcl_fill_objvals(&n_d23bs_length, object, &cursor, &value + 1, true))
                dbm_protocol_edit(object);
        }
    }
    // Three cases end here with the same text: a wrong count, an argument that is neither object
    // nor real, and a real when the named length was not found.
    if (object == nullptr) {
        afi_wrong_arguments(self, "length");
        return;
    }
    set_optional_object(&n_v2uru_posmeas_abovemeasu_l, object);
    // Setting the optional is no action: the call with the object is its
    // own statement.
    dbm_protocol_call("optional_posmeas", object, nullptr);
}

void d2_afi_optional_digits_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    zor_node_rec* node = &n_v2uru_measure_control;
    Zor_basket_rec* model = active_model();
    // The model's default control, or a fresh one, takes what the argument
    // says.
    std::unique_ptr<Zor_value, Value_deleter> control(dbm_new_value(&n_v2uru_control_rec));
    Dbm_optional_found found;
    // The stored default is copied into the private control before the argument is read, so the
    // argument is applied on top of it and a failed read does not touch the stored one.
    if (control && dbm_optional_set_for_model(node, model, &found) && found.value != nullptr)
        control->COPY(found.value, 0);
    // The count is tested before args[0] is read. Both levels are set only after this check, so a
    // refused argument leaves the optionals as they were.
    if (count != 1 || !control || !dbm_read_value_from_symbol(control.get(), &args[0], &dbm_read_write_for_kex)) {
        afi_wrong_arguments(self, "control_set");
        return;
    }
    dbm_set_optional_value(node, control.get(), dbm_optional_level_model, model);
    dbm_set_optional_value(node, control.get(), dbm_optional_level_kex, model);
}

void d2_afi_optional_test_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    const char* name = count == 1 ? kex_get_string_readonly(args[0].deref()) : nullptr;
    // A null field doubles as the fault mark: a wrong count, an argument that is no string and an
    // unknown name leave it null. Names are compared whole and with case, so "Test_Elements" is
    // refused.
    zor_node_rec* field = nullptr;
    if (name != nullptr && std::string(name) == "test_elements")
        field = &n_d2con_testelements_test_elements;
    else if (name != nullptr && std::string(name) == "no_test_elements")
        field = &n_d2con_testelements_no_test_elements;
    if (field == nullptr) {
        afi_wrong_arguments(self, "test");
        return;
    }
    Zor_basket_rec* model = active_model();
    dbm_set_optional_enum(&n_d2con_point_intersection_test, field, dbm_optional_level_model, model);
    dbm_set_optional_enum(&n_d2con_point_intersection_test, field, dbm_optional_level_kex, model);
}
