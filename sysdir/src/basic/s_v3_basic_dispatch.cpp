// The basic application's per-primitive dispatch, its value functions and
// the protocol every value function follows.

#include "v3_basic/v3_basic.h"
#include "v3_basic/v3_basic_records.h"
#include "v3_basic/v3_user.h"
#include "v3_basic/v3_table_units.h"

#include "v3_model/v3_signals.h"

#include "v3_tables/v3_params.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_startup_flags.h"

#include <csetjmp>
#include <vector>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_basic_dispatch", __DATE__, __TIME__);
} // namespace

namespace {

using namespace v3_basic;

int primitive_of(const v3_element* e) { return e && e->primitive ? e->primitive->number : -1; }

// The group's, the layer's and the nil element's values are always valid.
void always_valid(v3_element*, uint8_t*) {}

} // namespace

void v3_basic_value_frame(v3_element* element, void** value, uint8_t* status, V3_basic_computation compute)
{
    if (!element) {
        *status = 0;
        return;
    }
    if (element->model && element->model != element && !(element->model->state & v3_state_computed)) {
        uint8_t ignored = 0;
        v3_basic_evaluate(element->model, &ignored);
    }
    if (value)
        *value = element->value;
    if (element->state & v3_state_computed) {
        *status = (element->state & v3_state_valid) ? 255 : 0;
        return;
    }
    sigjmp_buf recovery;
    sigjmp_buf* outer = v3_recovery_point;
    if (v3_flags().cleanup) {
        if (sigsetjmp(recovery, 1) != 0) {
            v3_recovery_point = outer;
            v3_mark_deleted_with_dependants(element);
            element->state = static_cast<uint8_t>((element->state & ~v3_state_valid) | v3_state_computed);
            *status = 0;
            return;
        }
        v3_recovery_point = &recovery;
    }
    *status = 255;
    element->state |= v3_state_computed;
    compute(element, status);
    if (*status == 255) {
        element->state |= v3_state_valid;
    } else {
        element->state &= static_cast<uint8_t>(~v3_state_valid);
        v3_dialog().finish_command(element);
    }
    v3_recovery_point = outer;
    if (element->state & v3_state_check) {
        element->state &= static_cast<uint8_t>(~(v3_state_new | v3_state_check));
        if (*status != 255)
            element->display |= v3_display_deleted;
    }
}

namespace {

void group_value(v3_element* e, void** v, uint8_t* s) { v3_basic_value_frame(e, v, s, always_valid); }
void layer_value(v3_element* e, void** v, uint8_t* s) { v3_basic_value_frame(e, v, s, always_valid); }
void nil_value(v3_element* e, void** v, uint8_t* s) { v3_basic_value_frame(e, v, s, always_valid); }

} // namespace

void v3_basic_bind_values(v3_rule_node*)
{
    struct Binding {
        int definition;
        v3_value_function function;
    };
    for (const Binding& b : {Binding{56, group_value}, Binding{61, layer_value}, Binding{58, nil_value},
                             Binding{54, v3_user_value},
                             Binding{103, v3_user_value_of_first}})
        if (v3_rule_node* d = v3_type_node(0, b.definition))
            d->handler = reinterpret_cast<void*>(b.function);
    v3_user_install_operations();
    v3_table_bind_values();
}

void v3_basic_evaluate(v3_element* element, uint8_t* status)
{
    void* scratch = nullptr;
    uint8_t own = 0;
    v3_call_element_value(element, &scratch, status ? status : &own);
}

int v3_basic_draw(v3_element* element)
{
    switch (primitive_of(element)) {
    case group: element->state |= v3_state_computed; return 0;
    case user: return v3_user_draw(element);
    case layer:
    case nil: {
        uint8_t status = 0;
        v3_basic_evaluate(element, &status);
        return 0;
    }
    case table_instance: return v3_table_draw(element);
    case table: return v3_table_draw(element);
    default: return 0;
    }
}

void v3_basic_free_element(v3_element* element)
{
    if (primitive_of(element) == user)
        return v3_user_free(element);
    if (primitive_of(element) != layer)
        return;
    // The layer's contents go first; collected, since freeing unlinks nothing.
    std::vector<v3_element*> contents;
    v3_traverse(element, v3_tables().all_types, nullptr, 2, 0, true, [&](v3_element* e) { contents.push_back(e); });
    for (v3_element* e : contents)
        v3_free_element(e);
}

v3_rule_node* v3_basic_param_changed(v3_element* element, v3_value_slot* slot, int32_t mask)
{
    if (!element)
        return nullptr;
    element->display = static_cast<uint8_t>((element->display | v3_display_highlighted) & ~v3_display_erased);
    v3_set_flag_word(element, static_cast<uint16_t>(v3_flag_word(element) | static_cast<uint16_t>(mask)));
    return run_select_pardesc(element, slot);
}
