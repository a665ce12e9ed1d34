#include "basic_records/v_fun_key_defs_val.h"

#include "basic_schema/basic_nodes_values.h"

#include "dbm/dbm_models.h"
#include "dbm/dbm_services.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"
#include "file_io/fil_output.h"
#include "kex/kex_symbol.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {
const char* const key_names[Basic_fun_key_defs_val::key_count] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
const char* const modifier_names[Basic_fun_key_defs_val::modifier_count] = {
    " ", "Shift", "Ctrl", "Alt", "Shift+Ctrl", "Shift+Alt", "Ctrl+Alt", "Shift+Ctrl+Alt"};

int index_in(const char* const* table, int count, const char* name)
{
    for (int i = 0; i < count; ++i)
        if (name != nullptr && std::strcmp(table[i], name) == 0)
            return i;
    return -1;
}

// A definition of the script form: {key name, modifier name, target node}.
bool read_definition(const Kex_symbol_rec* cell, int* key, int* modifier, zor_node_rec** target)
{
    element_pointer at = nullptr;
    const char* key_text = nullptr;
    const char* modifier_text = nullptr;
    if (!kex_group_get_first(cell, &at) || !kex_read_string(at, &key_text) || !kex_group_next(&at) ||
        !kex_read_string(at, &modifier_text) || !kex_group_next(&at) || !basic_read_node(at, target))
        return false;
    *key = Basic_fun_key_defs_val::key_index(key_text);
    *modifier = Basic_fun_key_defs_val::modifier_index(modifier_text);
    return *key >= 0 && *modifier >= 0;
}
}  // namespace

BASIC_DEFINE_POOL(Basic_fun_key_defs_val, "fun_key_defs_val")

Basic_fun_key_defs_val::Basic_fun_key_defs_val() = default;
Basic_fun_key_defs_val::~Basic_fun_key_defs_val() = default;

// The definitions are made again one by one, as the defining operations
// make them.
Basic_fun_key_defs_val& Basic_fun_key_defs_val::operator=(const Basic_fun_key_defs_val& other)
{
    if (&other == this)
        return *this;
    clear();
    for (const Definition& d : other.definitions) {
        if (d.target != nullptr)
            define_node(d.key, d.modifier, d.target);
        else if (d.target_number != 0)
            define_node_number(d.key, d.modifier, d.target_number);
        else
            define_function(d.key, d.modifier, d.function, d.menu);
    }
    return *this;
}

BASIC_MEMBER_COPY(Basic_fun_key_defs_val)

int Basic_fun_key_defs_val::key_index(const char* name)
{
    return index_in(key_names, key_count, name);
}

int Basic_fun_key_defs_val::modifier_index(const char* name)
{
    return index_in(modifier_names, modifier_count, name);
}

const char* Basic_fun_key_defs_val::key_name(int key)
{
    return key >= 0 && key < key_count ? key_names[key] : "";
}

const char* Basic_fun_key_defs_val::modifier_name(int modifier)
{
    return modifier >= 0 && modifier < modifier_count ? modifier_names[modifier] : "";
}

Basic_fun_key_defs_val::Definition* Basic_fun_key_defs_val::find(int key, int modifier)
{
    for (Definition& d : definitions)
        if (d.key == key && d.modifier == modifier)
            return &d;
    return nullptr;
}

Basic_fun_key_defs_val::Definition& Basic_fun_key_defs_val::definition_of(int key, int modifier)
{
    if (Definition* d = find(key, modifier))
        return *d;
    definitions.push_back(Definition{key, modifier, nullptr, 0, Zor_dynstring(), nullptr});
    return definitions.back();
}

void Basic_fun_key_defs_val::define_node(int key, int modifier, zor_node_rec* node)
{
    Definition& d = definition_of(key, modifier);
    d.target = node;
    d.target_number = node != nullptr ? node->number : 0;
    d.function = "";
    d.menu = nullptr;
}

void Basic_fun_key_defs_val::define_node_number(int key, int modifier, int32_t number)
{
    Definition& d = definition_of(key, modifier);
    d.target = nullptr;
    d.target_number = number;
    d.function = "";
    d.menu = nullptr;
}

void Basic_fun_key_defs_val::define_function(int key, int modifier, const char* function, Forms_Menu* menu)
{
    Definition& d = definition_of(key, modifier);
    d.target = nullptr;
    d.target_number = 0;
    d.function = function;
    d.menu = menu;
}

void Basic_fun_key_defs_val::define_by_names(const char* key, const char* modifier, const char* target, Forms_Menu* menu)
{
    const int k = key_index(key);
    const int m = modifier_index(modifier);
    if (k < 0 || m < 0)
        return;
    zor_node_rec* node = nod_find_node_by_name(target, appl_actions_of_application);
    if (node == nullptr)
        node = nod_find_node_by_name(target, appl_events_of_application);
    if (node != nullptr)
        define_node(k, m, node);
    else
        define_function(k, m, target, menu);
}

zor_boolean Basic_fun_key_defs_val::find_target(int key, int modifier, zor_node_rec** node)
{
    Definition* d = find(key, modifier);
    if (d == nullptr)
        return false;
    if (zor_node_rec* indexed = d->target_number != 0 ? nod_find_node(d->target_number) : nullptr)
        d->target = indexed;
    else if (d->target == nullptr && d->target_number != 0) {
        d->target = dbm_load_uda_by_number(static_cast<uint32_t>(d->target_number));
        if (d->target == nullptr)
            d->target = dbm_find_and_load_udot(static_cast<uint32_t>(d->target_number));
    }
    if (node != nullptr)
        *node = d->target;
    return d->target != nullptr;
}

zor_boolean Basic_fun_key_defs_val::get_function(int key, int modifier, Zor_dynstring* function, Forms_Menu** menu)
{
    Definition* d = find(key, modifier);
    if (d == nullptr || d->target != nullptr)
        return false;
    if (function != nullptr)
        *function = d->function;
    if (menu != nullptr)
        *menu = d->menu;
    return true;
}

void Basic_fun_key_defs_val::remove(int key, int modifier)
{
    std::erase_if(definitions, [&](const Definition& d) { return d.key == key && d.modifier == modifier; });
}

int Basic_fun_key_defs_val::count_numbered() const
{
    return static_cast<int>(
        std::count_if(definitions.begin(), definitions.end(), [](const Definition& d) { return d.target_number != 0; }));
}

zor_boolean Basic_fun_key_defs_val::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    clear();
    const Kex_symbol_rec* group = cell->deref();
    if (!kex_init_group_read(group))
        return false;
    bool last_fits = true;
    element_pointer at = nullptr;
    for (kex_group_get_first(group, &at); at != nullptr; kex_group_next(&at)) {
        int key = 0, modifier = 0;
        zor_node_rec* target = nullptr;
        last_fits = read_definition(at, &key, &modifier, &target);
        if (last_fits)
            define_node(key, modifier, target);
    }
    return last_fits;
}

void Basic_fun_key_defs_val::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    for (const Definition& d : definitions) {
        Kex_symbol_rec one;
        kex_init_group_return(&one);
        basic_store_string(&one, key_name(d.key));
        basic_store_string(&one, modifier_name(d.modifier));
        basic_store_node(&one, d.target);
        kex_store_group_symbol(cell, &one);
    }
}

zor_boolean Basic_fun_key_defs_val::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    return read_record(basic_in(input), basic_record_version(input));
}

zor_boolean Basic_fun_key_defs_val::read_record(Zor_mif_buffer_class* in, int version)
{
    if (in == nullptr || version != 0)
        return false;
    if (in->get_char() == 0)
        return !in->read_error();
    const int32_t count = in->get_int();
    // Each definition takes at least three words (a count from the file
    // may be far beyond what the record can hold).
    if (in->read_error() || count < 0 || count > std::numeric_limits<int32_t>::max() / 12 ||
        in->would_pass_end(count * 12))
        return false;
    for (int32_t i = 0; i < count && !in->read_error(); ++i) {
        const int32_t key = in->get_int();
        const int32_t modifier = in->get_int();
        int32_t number = 0;
        zor_node_rec* node = basic_read_node_reference(&number);
        if (key < 0 || key >= key_count || modifier < 0 || modifier >= modifier_count)
            continue;
        if (node != nullptr)
            define_node(key, modifier, node);
        else if (number != 0)
            define_node_number(key, modifier, number);
    }
    return !in->read_error();
}

zor_boolean Basic_fun_key_defs_val::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr)
        return false;
    out->put_char(definitions.empty() ? 0 : 1);
    if (definitions.empty())
        return true;
    out->put_int(count_numbered());
    for (const Definition& d : definitions) {
        if (d.target_number == 0) {
            mes_printf("function key not saved - perhaps UDx not available ??\n");
            continue;
        }
        out->put_int(d.key);
        out->put_int(d.modifier);
        fil_write_node_reference(d.target_number);
    }
    mes_flush();
    return true;
}

BASIC_NODE_OF(Basic_fun_key_defs_val, n_basic_fun_key_defs_val)
BASIC_STUB_COMPARISON(Basic_fun_key_defs_val)

void Basic_fun_key_defs_val::register_class()
{
    basic_record_pool<Basic_fun_key_defs_val>("fun_key_defs_val");
    basic_register_script_type("Basic_fun_key_defs_val", {});
    static const Zor_version stamp("oos/basic/src/v_fun_key_defs_val", __DATE__, __TIME__);
}
