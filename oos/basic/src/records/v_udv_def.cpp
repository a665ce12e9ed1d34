// The definition of a user-defined value type: its members, its file form
// inside a model or a ".udv" file, and its script form.

#include "basic_records/v_udv_def.h"

#include "basic_records/v_boolean.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_actions_configure.h"

#include "dbm/dbm_optional.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <cstring>

namespace {
// While the option "extern" holds (it does when it is not set), a
// definition found in a file wins over the copy a model keeps.
bool external_wins()
{
    Dbm_optional_found found;
    if (dbm_optional_set_for_model(&n_basic_option_load_rule_extern, dbm_get_active_basket(), &found))
        if (const auto* flag = dynamic_cast<const Basic_boolean*>(found.value))
            return flag->data;
    return true;
}

// The form text of an internal definition in the versions 1 and 2.
bool read_form_text(Zor_mif_buffer_class* in, int version, Zor_dynstring* text)
{
    const uint8_t text_version = static_cast<uint8_t>(in->get_char());
    if (version == 1) {
        Zor_dynstring read;
        if (!in->get_string(read))
            return false;
        if (text_version == 0)
            *text = read;
        return true;
    }
    const int32_t length = in->get_int();
    if (length < 1) {
        *text = "";
        return !in->read_error();
    }
    if (in->would_pass_end(length))
        return false;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    if (!in->get_bytes(bytes.data(), length))
        return false;
    *text = Zor_dynstring(bytes.data(), bytes.size());
    return true;
}

// The copy that a node carries: its members as the source lists them, or
// in reverse as a copy of the value lists them.
Basic_udv_def* attached_copy(const Basic_udv_def& source, bool reversed)
{
    auto* copy = new Basic_udv_def;
    if (reversed) {
        *copy = source;
    } else {
        copy->node = source.node;
        copy->file_name = source.file_name;
        copy->members = source.members;
    }
    copy->form_text = source.form_text;
    copy->read_only = source.read_only;
    return copy;
}

// ---- properties
void get_definition_node(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_udv_def* v = basic_value_of<Basic_udv_def>(object); v != nullptr && v->node != nullptr)
        basic_return_node(result, v->node);
}

zor_boolean set_definition_node(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    zor_node_rec* node = nullptr;
    return basic_read_node(value, &node);
}
}  // namespace

BASIC_DEFINE_POOL(Basic_udv_def, "udv_def")

Basic_udv_def::Basic_udv_def() = default;
Basic_udv_def::~Basic_udv_def() = default;

// The assignment of the copy: node, file name and the members (in front,
// keeping those there); form text and read-only flag stay the record's.
Basic_udv_def& Basic_udv_def::operator=(const Basic_udv_def& other)
{
    if (&other == this)
        return *this;
    node = other.node;
    file_name = other.file_name;
    for (const Basic_udv_def_member& m : other.members)
        add_member(m.node, m.name);
    return *this;
}

Zor_dynstring basic_udv_stored_name(const char* name)
{
    const std::size_t n = name != nullptr ? std::strlen(name) : 0;
    return Zor_dynstring(name != nullptr ? name : "", n < basic_udv_name_size ? n : basic_udv_name_size - 1);
}

void Basic_udv_def::add_member(zor_node_rec* member_node, const char* name)
{
    members.insert(members.begin(), Basic_udv_def_member{member_node, Zor_dynstring(name)});
}

BASIC_MEMBER_COPY(Basic_udv_def)

zor_boolean Basic_udv_def::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const Kex_symbol_rec* group = cell->deref();
    if (!kex_init_group_read(group))
        return false;
    element_pointer at = nullptr;
    kex_group_get_first(group, &at);
    bool made = false;
    // A definition that has its node reads its own script form too: the
    // name and identification that lead it are passed over.
    if (node != nullptr && kex_get_string_readonly(at) != nullptr) {
        kex_group_next(&at);
        if (kex_group_length(at != nullptr ? at->deref() : nullptr) != 4)
            return false;
        kex_group_next(&at);
    } else if (node == nullptr) {
        const char* name = kex_get_string_readonly(at);
        if (name == nullptr || !kex_group_next(&at))
            return false;
        const Kex_symbol_rec* id = at->deref();
        if (kex_group_length(id) != 4)
            return false;
        int32_t parts[4] = {};
        element_pointer part = nullptr;
        kex_group_get_first(id, &part);
        for (int32_t& p : parts) {
            if (!kex_read_integer(part, p))
                return false;
            kex_group_next(&part);
        }
        // Only a definition with members makes a node.
        if (!kex_group_next(&at))
            return false;
        node = basic_udv_create_node(name, glob_id_manager.make_id(parts[0], parts[1], parts[2], parts[3], 255));
        if (node == nullptr)
            return false;
        made = true;
    }
    const bool complete = read_members(at);
    // A type made here is a new internal definition: its node carries what
    // was read, the members in reverse of the group, from which the values
    // of the type take their members (those before a refused one too).
    if (made)
        basic_udv_attach(node, attached_copy(*this, false));
    return complete;
}

bool Basic_udv_def::read_members(element_pointer at)
{
    for (; at != nullptr; kex_group_next(&at)) {
        const Kex_symbol_rec* pair = at->deref();
        if (kex_group_length(pair) != 2)
            return false;
        element_pointer e = nullptr;
        kex_group_get_first(pair, &e);
        const char* name = kex_get_string_readonly(e);
        kex_group_next(&e);
        zor_node_rec* member_node = nullptr;
        if (name == nullptr || !basic_read_node(e, &member_node) || member_node->typ != appl_values_of_application)
            return false;
        add_member(member_node, name);
    }
    return true;
}

void Basic_udv_def::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    basic_store_string(cell, node != nullptr ? node->name : "");
    int32_t parts[4] = {};
    if (node != nullptr)
        glob_id_manager.expand_node_number(node->number, &parts[0], &parts[1], &parts[2], &parts[3]);
    Kex_symbol_rec id;
    kex_init_group_return(&id);
    for (int32_t p : parts)
        basic_store_integer(&id, p);
    kex_store_group_symbol(cell, &id);
    for (const Basic_udv_def_member& m : members) {
        Kex_symbol_rec pair;
        kex_init_group_return(&pair);
        basic_store_string(&pair, m.name);
        basic_store_node(&pair, m.node);
        kex_store_group_symbol(cell, &pair);
    }
}

zor_boolean Basic_udv_def::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    const int version = basic_record_version(input);
    Zor_mif_buffer_class* in = basic_in(input);
    if (in == nullptr || version < 0 || version > 2)
        return false;
    bool internal = false;
    if (version >= 1) {
        internal = in->get_char() == 1;
        if (internal && !read_form_text(in, version, &form_text))
            return false;
    }
    int32_t number = 0;
    zor_node_rec* existing = basic_read_node_reference(&number);
    char name[basic_udv_name_size];
    if (!basic_get_text(basic_in(input), name, basic_udv_name_size))
        return false;
    zor_node_rec* old_node = nullptr;
    const Basic_udv_def* current = basic_udv_definition(existing);
    const bool external_there = current != nullptr && !current->file_name.is_empty();
    const bool keep_external = external_there && external_wins();
    if (external_wins()) {
        if (external_there)
            mes_report_error(basic_application(), 103, MES_WARNING,
                             "External UDV definition  '%s'  overrides the internal definition\nThe next time the "
                             "model is saved, the internal definition will be lost",
                             existing->name);
        node = existing;
    } else {
        if (external_there)
            mes_report_error(basic_application(), 104, MES_WARNING,
                             "Internal UDV definition overrides the external  '%s'  definition", existing->name);
        if (existing != nullptr) {
            existing->remove_from_cache();
            old_node = existing;
        }
    }
    // A definition stored without node (a master being made) stays one.
    if (node == nullptr && number != 0) {
        node = basic_udv_create_node(name, number);
        if (node == nullptr)
            return false;
    }
    const int32_t count = in->get_int();
    if (count < 0 || in->read_error())
        return false;
    for (int32_t i = 0; i < count; ++i) {
        char member_name[basic_udv_name_size];
        if (!basic_get_text(basic_in(input), member_name, basic_udv_name_size))
            return false;
        int32_t member_number = 0;
        zor_node_rec* member_node = basic_read_node_reference(&member_number);
        if (in->read_error())
            return false;
        if (member_node == nullptr && member_number != 0)
            member_node = dbm_find_and_load_udv(static_cast<uint32_t>(member_number));
        if (member_node != nullptr)
            add_member(member_node, member_name);
    }
    if (old_node != nullptr)
        take_over_node(old_node);
    // The external definition that the message says stays in force stays
    // hung on the node.
    // In the order the file lists them: a save and a load leave the type as
    // it was.
    if (internal && node != nullptr && !keep_external)
        basic_udv_attach(node, attached_copy(*this, true));
    return true;
}

zor_boolean Basic_udv_def::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    const bool internal = file_name.is_empty();
    out->put_char(internal ? 1 : 0);
    if (internal) {
        fil_write_node_version(&n_basic_dynstring);
        const int32_t length = static_cast<int32_t>(std::strlen(form_text));
        out->put_int(length);
        out->put_bytes(form_text.content(), length);
    }
    basic_write_node_reference(node);
    out->put_string(basic_udv_stored_name(node != nullptr ? node->name : ""));
    out->put_int(static_cast<int32_t>(members.size()));
    for (const Basic_udv_def_member& m : members) {
        out->put_string(basic_udv_stored_name(m.name));
        basic_write_node_reference(m.node);
    }
    return true;
}

BASIC_NODE_OF(Basic_udv_def, n_basic_udv_def)
BASIC_STUB_COMPARISON(Basic_udv_def)

void Basic_udv_def::register_class()
{
    basic_record_pool<Basic_udv_def>("udv_def");
    basic_register_script_type("Basic_udv_def", {{"node", get_definition_node, set_definition_node}});
    static const Zor_version stamp("oos/basic/src/v_udv_def", __DATE__, __TIME__);
}
