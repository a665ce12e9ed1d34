// The values of user-defined value types: their members, script forms and
// records, and the attributes by member name.

#include "basic_records/v_udv_rec.h"

#include "basic_records/v_udv_def.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/dbm_value_forms.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"
#include "pcl/pcl.h"
#include "runtime/fau.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <cstring>

namespace {
// The diagnostic, and the answer of the reading it ends.
bool refuse(const Kex_symbol_rec* value, const char* text)
{
    basic_udv_symbol_diagnostic(value, text);
    return false;
}

Zor_value* make_of_node(zor_node_rec* node)
{
    return new Basic_udv_rec(node);
}

// The attribute every value has ("alldata", "data" ...) of that name:
// members do not hide them.
Kex_attrib_decl* value_attribute(const char* name)
{
    for (Kex_attrib_decl* a = kex_zor_value_type.attribs; a != nullptr; a = a->nxt)
        if (name != nullptr && std::strcmp(a->name, name) == 0)
            return a;
    return nullptr;
}

// ---- the attribute of every member
void get_member_attribute(Kex_symbol_rec* object, const char* suffix, Kex_symbol_rec* result)
{
    Basic_udv_rec* v = basic_value_of<Basic_udv_rec>(object);
    if (v == nullptr || suffix == nullptr)
        return;
    if (Zor_value* member = v->find_member(suffix))
        basic_return_value(result, member);
    else if (Kex_attrib_decl* a = value_attribute(suffix); a != nullptr && a->attribreturn != nullptr)
        a->attribreturn(object, "", result);
}

zor_boolean set_member_attribute(Kex_symbol_rec* object, const char* suffix, Kex_symbol_rec* value)
{
    Basic_udv_rec* v = basic_value_of<Basic_udv_rec>(object);
    if (v == nullptr || suffix == nullptr)
        return false;
    if (v->find_member(suffix) != nullptr) {
        if (!v->set_member_from_symbol(suffix, value))
            pcl_runtime_error(basic_application(), 86, 2, "Assigned value has wrong type");
        return true;
    }
    if (Kex_attrib_decl* a = value_attribute(suffix))
        return a->attribset != nullptr ? a->attribset(object, "", value) : true;
    zor_node_rec* node = nullptr;
    if (!basic_read_node(value, &node)) {
        pcl_runtime_error(basic_application(), 85, 2,
                          "No assignment of a value possible. Value assignments are only valid for members of the "
                          "UDV.\nNew members can be added by assignment of a value node");
        return true;
    }
    if (node->typ != appl_values_of_application) {
        pcl_runtime_error(basic_application(), 84, 2,
                          "Node assignments are only valid for members of the UDV.\nNew members can be added by "
                          "assignment of a value node");
        return true;
    }
    v->add_member(suffix, node);
    return true;
}
}  // namespace

void basic_udv_symbol_diagnostic(const Kex_symbol_rec* value, const char* text)
{
    Zor_dynstring shown;
    if (value != nullptr && value->deref()->convert_to_string(shown))
        mes_printf("%s\n", shown.content());
    mes_printf("Basic_udv_rec::read_from_symbol: %s \n", text);
    mes_flush();
}

BASIC_DEFINE_POOL(Basic_udv_rec, "udv_rec")

Basic_udv_rec::Basic_udv_rec()
{
    fau_severe_error("Basic_udv_rec::Basic_udv_rec called : instanciation of a value without using dbm_new_value !");
}

Basic_udv_rec::Basic_udv_rec(zor_node_rec* udv_node) : node(udv_node)
{
    if (const Basic_udv_def* definition = basic_udv_definition(udv_node))
        for (const Basic_udv_def_member& m : definition->members)
            add_member(m.name, m.node);
}

Basic_udv_rec::~Basic_udv_rec()
{
    kex_remove_dynamic_attributes(this);
}

Basic_udv_rec& Basic_udv_rec::operator=(const Basic_udv_rec& other)
{
    if (&other == this)
        return *this;
    for (const Basic_udv_rec_member& m : other.members)
        set_member(m.name, m.value.get());
    node = other.node;
    return *this;
}

zor_boolean Basic_udv_rec::add_member(const char* name, zor_node_rec* member_node)
{
    if (find_member(name) != nullptr) {
        fau_severe_error("value already defined for Basic_udv_rec");
        return false;
    }
    Zor_value* value = dbm_new_value(member_node);
    if (value == nullptr)
        return false;
    members.insert(members.begin(), Basic_udv_rec_member{std::unique_ptr<Zor_value>(value), Zor_dynstring(name)});
    return true;
}

Zor_value* Basic_udv_rec::find_member(const char* name) const
{
    for (const Basic_udv_rec_member& m : members)
        if (name != nullptr && m.name == name)
            return m.value.get();
    return nullptr;
}

zor_boolean Basic_udv_rec::set_member(const char* name, const Zor_value* value)
{
    Zor_value* member = find_member(name);
    if (member == nullptr || value == nullptr || member->get_node() != value->get_node())
        return false;
    member->COPY(value, 0);
    return true;
}

zor_boolean Basic_udv_rec::set_member_from_symbol(const char* name, Kex_symbol_rec* cell)
{
    Zor_value* member = find_member(name);
    return member != nullptr && member->READ_FROM_SYMBOL(cell, &dbm_read_write_for_kex);
}

BASIC_MEMBER_COPY(Basic_udv_rec)

zor_boolean Basic_udv_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason)
{
    const Kex_symbol_rec* group = cell->deref();
    if (!kex_init_group_read(group)) {
        if (members.size() == 1 && members.front().value->READ_FROM_SYMBOL(cell, reason))
            return true;
        refuse(cell, "not a group");
        return refuse(nullptr, "empty group");
    }
    if (kex_group_length(group) == 0)
        return refuse(cell, "empty group");
    element_pointer at = nullptr;
    for (kex_group_get_first(group, &at); at != nullptr; kex_group_next(&at)) {
        const Kex_symbol_rec* triple = at->deref();
        if (!kex_init_group_read(triple))
            return refuse(at, "not a subgroup");
        element_pointer e = nullptr;
        kex_group_get_first(triple, &e);
        const char* name = kex_get_string_readonly(e);
        kex_group_next(&e);
        zor_node_rec* member_node = nullptr;
        const bool node_read = basic_read_node(e, &member_node);
        kex_group_next(&e);
        if (name == nullptr || !node_read || e == nullptr || kex_group_length(triple) != 3)
            return refuse(at, "syntax for subgroup = {string, node, value}");
        Zor_value* member = find_member(name);
        if (member == nullptr)
            return refuse(at, "unknown data field name");
        if (member->get_node() != member_node)
            return refuse(at, "wrong type name");
        if (!member->READ_FROM_SYMBOL(e, reason))
            return refuse(at, "wrong value");
    }
    return true;
}

void Basic_udv_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason)
{
    kex_init_group_return(cell);
    for (const Basic_udv_rec_member& m : members) {
        Kex_symbol_rec triple, value;
        kex_init_group_return(&triple);
        basic_store_string(&triple, m.name);
        basic_store_node(&triple, m.value->get_node());
        m.value->WRITE_TO_SYMBOL(&value, reason);
        kex_store_group_symbol(&triple, &value);
        kex_store_group_symbol(cell, &triple);
    }
}

zor_boolean Basic_udv_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in_version(input, 0);
    if (in == nullptr)
        return false;
    const int32_t count = in->get_int();
    if (count < 0 || in->read_error())
        return false;
    for (int32_t i = 0; i < count; ++i) {
        char name[basic_udv_name_size];
        if (!basic_get_text(basic_in(input), name, basic_udv_name_size))
            return false;
        Zor_value* member = find_member(name);
        int32_t number = 0;
        zor_node_rec* stored = basic_read_node_reference(&number);
        // A member the value lacks, or of another node, cannot be passed
        // over: its record has no length.
        if (member == nullptr || stored == nullptr || member->get_node() != stored)
            return false;
        const uint8_t version = static_cast<uint8_t>(in->get_char());
        if (in->read_error() || !fil_read_inner_value(input, member, version))
            return false;
    }
    return true;
}

zor_boolean Basic_udv_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    out->put_int(static_cast<int32_t>(members.size()));
    for (const Basic_udv_rec_member& m : members) {
        out->put_string(basic_udv_stored_name(m.name));
        basic_write_node_reference(m.value->get_node());
        fil_write_node_version(m.value->get_node());
        m.value->WRITE_TO_FILE(output);
    }
    return true;
}

void Basic_udv_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    for (const Basic_udv_rec_member& m : members)
        if (dbm_node_has_attribute(m.value->get_node(), att_value_ref_object))
            m.value->FIND_OBJECT(function, data);
}

void* Basic_udv_rec::COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok)
{
    Basic_udv_def* definition = basic_udv_definition(node);
    Basic_udv_form_program program;
    if (definition == nullptr || !basic_udv_form_program(*definition, &program))
        return nullptr;
    // The form's program is read while the form is built: a temporary
    // file may go right after.
    return dbm_value_forms().program_form(this, form, ok_gadget, second_ok, program.path.c_str());
}

zor_node_rec* Basic_udv_rec::get_node() const
{
    return node != nullptr ? node : &n_basic_udv_rec;
}

BASIC_STUB_COMPARISON(Basic_udv_rec)

void Basic_udv_rec::register_class()
{
    basic_record_pool<Basic_udv_rec>("udv_rec");
    s_basic_udv_rec.make_inst_of_node = make_of_node;
    basic_register_script_type("Basic_udv_rec", {{"*", get_member_attribute, set_member_attribute}});
    static const Zor_version stamp("oos/basic/src/v_udv_rec", __DATE__, __TIME__);
}
