#include "basic_records/v_attrib_value.h"

#include "basic_schema/basic_nodes_values.h"

#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "runtime/zor_version.h"

#include <cstring>

namespace {
const struct {
    int16_t type;
    const char* name;
} type_names[] = {{1, "real"}, {2, "integer"}, {4, "string"}, {64, "boolean"}};

void get_obj(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_attrib_value* v = basic_value_of<Basic_attrib_value>(object))
        basic_return_object(result, v->obj);
}

// One entry of the script form: {name, object, value, type name}.
bool read_entry(const Kex_symbol_rec* cell, Basic_attrib_value::Entry* entry)
{
    element_pointer at = nullptr;
    const char* type = nullptr;
    if (!kex_group_get_first(cell, &at) || !kex_read_string(at, &entry->name) || !kex_group_next(&at) ||
        !basic_read_object(at, &entry->object) || !kex_group_next(&at) || !kex_read_string(at, &entry->value) ||
        !kex_group_next(&at) || !kex_read_string(at, &type))
        return false;
    entry->type = Basic_attrib_value::type_of_name(type);
    return entry->type != 0;
}
}  // namespace

BASIC_DEFINE_POOL(Basic_attrib_value, "attrib_value")

Basic_attrib_value::Basic_attrib_value() = default;
Basic_attrib_value::~Basic_attrib_value() = default;

Basic_attrib_value& Basic_attrib_value::operator=(const Basic_attrib_value&) = default;

BASIC_MEMBER_COPY(Basic_attrib_value)

const char* Basic_attrib_value::type_name(int16_t type)
{
    for (const auto& t : type_names)
        if (t.type == type)
            return t.name;
    return "invalid";
}

int16_t Basic_attrib_value::type_of_name(const char* name)
{
    for (const auto& t : type_names)
        if (name != nullptr && std::strcmp(t.name, name) == 0)
            return t.type;
    return 0;
}

void Basic_attrib_value::append(const char* name, const char* value, Zor_object* object, int16_t type)
{
    Entry e;
    e.name = name;
    e.value = value;
    e.object = object;
    e.type = type;
    attributes.push_back(e);
}

void Basic_attrib_value::clear()
{
    attributes.clear();
    obj = nullptr;
}

void Basic_attrib_value::protocol_delete(const Entry& entry)
{
    if (entry.object != nullptr)
        entry.object->protocol_delete_attrib(entry.name);
}

zor_boolean Basic_attrib_value::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    attributes.clear();
    element_pointer at = nullptr;
    if (!kex_group_get_first(cell->deref(), &at) || !basic_read_object(at, &obj) || !kex_group_next(&at) ||
        !kex_init_group_read(at))
        return false;
    element_pointer entry_at = nullptr;
    for (kex_group_get_first(at, &entry_at); entry_at != nullptr; kex_group_next(&entry_at)) {
        Entry e;
        if (!read_entry(entry_at, &e))
            return false;
        attributes.push_back(e);
    }
    return true;
}

void Basic_attrib_value::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    basic_store_object(cell, obj);
    Kex_symbol_rec list;
    kex_init_group_return(&list);
    for (const Entry& e : attributes) {
        Kex_symbol_rec one;
        kex_init_group_return(&one);
        basic_store_string(&one, e.name);
        basic_store_object(&one, e.object);
        basic_store_string(&one, e.value);
        basic_store_string(&one, type_name(e.type));
        kex_store_group_symbol(&list, &one);
    }
    kex_store_group_symbol(cell, &list);
}

BASIC_STUB_FILE_SLOTS(Basic_attrib_value)
BASIC_NODE_OF(Basic_attrib_value, n_basic_attrib_value)
BASIC_STUB_COMPARISON(Basic_attrib_value)

void Basic_attrib_value::register_class()
{
    basic_record_pool<Basic_attrib_value>("attrib_value");
    basic_register_script_type("Basic_attrib_value", {{"obj", get_obj, basic_read_only}});
    static const Zor_version stamp("oos/basic/src/v_attrib_value", __DATE__, __TIME__);
}
