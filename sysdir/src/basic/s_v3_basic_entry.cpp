// The basic application's table entry.

#include "v3_basic/v3_basic.h"
#include "v3_basic/v3_basic_binary.h"
#include "v3_basic/v3_basic_records.h"
#include "v3_basic/v3_user.h"
#include "v3_basic/v3_table_units.h"
#include "v3_basic/v3_basic_units.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_names.h"
#include "v3_base/v3_startup_flags.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include "v3_base/v3_versions.h"

namespace {
// Builds the table of functions through which the program reaches the basic application, and
// starts the system around it. The table is made once during static initialisation;
// v3_start_basic_system then binds it, loads the registered applications, checks that this entry
// holds slot 0 and prepares types, pools and languages. Only after that is each application
// started, which for this one means running start. Many table slots forward to other units, and
// the rest are small functions that hand back one of their arguments.
const V3_source_version version("s_v3_basic_entry", __DATE__, __TIME__);
} // namespace

namespace {

using namespace v3_basic;

int32_t value_size(v3_rule_node* type) { return type ? v3_basic_value_size(type->number) : 0; }

v3_rule_node* node(int number) { return v3_type_node(0, number); }

// A number without a node is ignored, so after_load works on a tree that lacks some of the types.
void set(int number, int byte, int bit)
{
    if (v3_rule_node* n = node(number))
        v3_set_flag(n, byte, bit);
}

// The type flags (the application is always number 0).
int after_load(int application)
{
    set(54, 70, 2);
    set(61, 70, 2);
    if (v3_rule_node* d = node(54); d && d->next2)
        v3_set_flag(d->next2, 69, 0);
    // Changes the stored number relative to its present value, so this must run once for each
    // loaded tree; a second run would take off another 2.
    if (v3_rule_node* n = node(73); n && n->sub2)
        n->sub2->field58 = static_cast<int16_t>(n->sub2->field58 - 2);
    // Children form a list linked through next2, and each definition under the primitive gets the
    // flags.
    if (v3_rule_node* p = node(129))
        for (v3_rule_node* d = v3_first_child(p); d; d = d->next2) {
            v3_set_flag(d, 70, 3);
            v3_set_flag(d, 70, 5);
        }
    for (int d : {122, 54, 61, 56}) {
        set(d, 70, 3);
        set(d, 70, 5);
    }
    set(68, 70, 5);
    for (int p : {table, table_instance})
        if (v3_rule_node* primitive = node(p))
            for (v3_rule_node* d = v3_first_child(primitive); d; d = d->next2)
                v3_set_flag(d, 70, 4);
    const V3_startup_flags& f = v3_flags();
    // One of the three startup options is enough to set the flag on all three parameters.
    if (f.script_file_parameter || f.partner_link || f.partner_communication)
        for (int n : {135, 143, 141})
            set(n, 69, 0);
    return application;
}

// Null means that no hooks run at start.
V3_basic_start_hooks script_hooks = nullptr;

int start(int application)
{
    v3_basic_state().application = application;
    v3_dialog().basic_popup_init();
    v3_basic_state().user_definitions.clear();
    // The number indexes a fixed array, so it is checked against both ends; outside the range only
    // this reset is skipped.
    if (application >= 0 && application < v3_max_applications)
        v3_tables().pending_upgrade[application] = nullptr;
    v3_basic_register_commands();
    // Runs after the basic commands are registered, so the hooks find them in place.
    if (script_hooks)
        script_hooks(application);
    // A failed load does not stop the start; the sheet is simply blank.
    v3_basic_load_icon_sheet(v3_resolve_filename(std::string("#/basic_2.1.icons")).c_str());
    return application;
}

// A new layer: the top layer active and unlocked, any other inactive; the
// name, next number 32, empty lists and an application map of -1. A user
// element reads its model (v3_user.h).
int init_element(v3_element* element, int32_t number, const char* name, int32_t depth, bool* failed, int32_t origin)
{
    if (element && element->primitive && element->primitive->number == user)
        return v3_user_init_element(element, number, name, depth, failed, origin);
    if (!element || !element->primitive || element->primitive->number != layer || !element->value)
        return 0;
    // Constructs the record inside storage that the element already has, so nothing is allocated
    // and the value pointer stays the same. That storage has to be large enough for a
    // v3_layer_record.
    auto* record = new (element->value) v3_layer_record;
    // A longer name is cut to fit and stays terminated; a null name becomes empty.
    std::snprintf(record->name, sizeof record->name, "%s", name ? name : "");
    for (int16_t& a : record->application_map)
        a = -1;
    // Active only while no top layer exists yet, which is the case for the first one made.
    record->state = v3_top_layer ? v3_layer_inactive : v3_layer_active;
    element->display = static_cast<uint8_t>(element->display & ~v3_display_deleted);
    return 0;
}

int request(int, v3_element* model, int32_t code)
{
    if (code == 1)
        tab_after_read(model);
    if (code == 20)
        tab_reevaluate_instances(model);
    if (code == 21)
        tab_update_instances(model);
    // Codes 1, 20 and 21 have done their work by now; only code 0 goes on to the layer's name.
    if (code != 0)
        return 0;
    // "#symbols/paper..." loses the "paper".
    v3_layer_record* r = v3_layer_of(model);
    static constexpr char prefix[] = "#symbols/paper";
    if (r && std::strncmp(r->name, prefix, sizeof prefix - 1) == 0) {
        const std::size_t keep = sizeof "#symbols/" - 1;
        // "#symbols/paperA4" becomes "#symbols/A4": the tail moves from offset 14 to offset 9, 3
        // bytes with its terminator. The two ranges can overlap, hence memmove.
        std::memmove(r->name + keep, r->name + sizeof prefix - 1, std::strlen(r->name + sizeof prefix - 1) + 1);
    }
    return 0;
}

// A model of any version is read: version 10's models are taken and
// flagged for their upgrade instead of refused.
int convert_version(int, int, int32_t file_version, int32_t phase, int32_t second, const char*, int32_t* state)
{
    v3_rule_node* d = node(155);
    const bool ten = file_version == 10;
    if (state)
        *state = ten ? 1 : 0;
    // Nothing changes when second already equals the state for this version. For version 10 with
    // second 0, phase 1 turns the flag on and any other phase turns it off; for other versions
    // with second 1 it is the reverse.
    if (d && second != (ten ? 1 : 0)) {
        const bool on = ten ? phase == 1 : phase != 1;
        v3_set_flag(d, 64, 0, on);
    }
    return 0;
}

bool read_value(v3_rule_node* type, int32_t length, int32_t size, void* value)
{
    return v3_basic_read_value(type, length, size, value);
}

void write_value(v3_rule_node* type, int32_t length, const void* value) { v3_basic_write_value(type, length, value); }

void value_text(std::string& out, v3_rule_node* type, const void* value) { v3_basic_value_text(out, type, value); }

bool value_from_kex(v3_rule_node* type, const v3_kex_symbol* cell, void* destination)
{
    return v3_basic_value_from_kex(type, cell, destination);
}

// This and the next three fill slots for which the basic application has nothing to do, passing an
// argument through unchanged.
int first_argument(int value) { return value; }
int first_of_three(int value, void*, void*) { return value; }
int first_of_three_numbers(int value, int32_t, int32_t) { return value; }
double last_argument(v3_element*, double value) { return value; }

void upgrade_model(int, int, v3_element* model) { v3_table_upgrade_model(model); }

V3_application_entry make_entry()
{
    V3_application_entry e;
    std::snprintf(e.name, sizeof e.name, "basic_2.1");
    e.version_word = 0x00010015u;
    // Stores the sheet's address while the sheet is still blank; the pixels that start loads later
    // appear through the same pointer.
    e.icon_bits = v3_basic_icon_sheet();
    e.icon_width = v3_icon_sheet_width;
    e.icon_height = v3_icon_sheet_height;
    e.param_event = v3_basic_param_event;
    e.execute_command = v3_basic_execute_command;
    e.state_change = v3_basic_state_change;
    e.operation20 = last_argument;
    e.operation22 = last_argument;
    e.value_check = v3_basic_value_check;
    e.start = start;
    e.draw = v3_basic_draw;
    e.distance = v3_user_distance_entry;
    e.inside_rectangle = v3_user_inside_rectangle_entry;
    e.init_element = init_element;
    e.upgrade_model = upgrade_model;
    e.evaluate = v3_basic_evaluate;
    e.param_changed = v3_basic_param_changed;
    e.bind_values = v3_basic_bind_values;
    e.free_element = v3_basic_free_element;
    e.value_size = value_size;
    e.notify = first_argument;
    e.after_load = after_load;
    e.operation30 = first_argument;
    e.new_model = first_argument;
    e.request = request;
    e.journal_extras = v3_basic_journal_extras;
    e.value_text = value_text;
    e.value_from_kex = value_from_kex;
    e.read_value = read_value;
    e.write_value = write_value;
    e.convert_version = convert_version;
    e.operation39 = first_argument;
    e.operation40 = first_of_three;
    e.operation41 = first_of_three_numbers;
    return e;
}

const V3_application_entry entry = make_entry();

} // namespace

// The address is the same throughout the run, which lets v3_start_basic_system recognise the entry
// by comparing pointers.
const V3_application_entry* v3_basic_entry() { return &entry; }

V3_basic_state& v3_basic_state()
{
    // Built at the first call, so it can be used from other static initialisers whatever their
    // order.
    static V3_basic_state state;
    return state;
}

// Takes effect only if called before the application starts, because start is where the hooks are
// read.
void v3_basic_set_script_hooks(V3_basic_start_hooks hooks) { script_hooks = hooks; }

bool v3_start_basic_system()
{
    // The order matters: the tables are reset before anything is entered in them, and the entry is
    // bound before the applications are loaded.
    v3_reset_tables();
    v3_create_runtime_pools();
    v3_init_element_template();
    const V3_application_entry* entries[] = {v3_basic_entry()};
    v3_binding_init(entries);
    v3_load_registered_applications();
    // The rest of this code looks its nodes up under application 0, so another application in that
    // slot ends the start.
    if (!v3_tables().application[0] || v3_entry(0) != v3_basic_entry())
        return false;
    v3_find_special_types();
    if (!v3_build_type_lists())
        return false;
    v3_create_value_pools();
    v3_load_user_program_option();
    language_reset();
    language_scan("basic_2.1");
    // Static because language_register receives their addresses, which have to stay valid after
    // this function returns.
    static const V3_text_table* prompts = nullptr;
    static const V3_text_table* errors = nullptr;
    language_register("basic_2.1", &prompts, &errors);
    // last_application is itself a valid index, so the bound is inclusive.
    for (int a = 0; a <= v3_tables().last_application; ++a)
        appl_start(a);
    return true;
}
