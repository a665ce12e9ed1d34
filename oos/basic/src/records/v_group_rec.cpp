#include "basic_records/v_group_rec.h"

#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/zor_node.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

namespace {
constexpr int32_t object_follows = 0x10000000;

// The objects of the group in order, deleted and hidden effects included.
std::vector<Zor_object*> members(const Basic_group_rec& group)
{
    std::vector<Zor_object*> all;
    for (int i = 0; i < group.count(); ++i)
        all.push_back(group.at(i));
    return all;
}

void get_types(const zor_node_list_rec* list, Kex_symbol_rec* result)
{
    kex_init_group_return(result);
    for (const zor_node_list_rec* e = list; e != nullptr; e = e->next)
        basic_store_node(result, e->ref);
}

// Object types go to the front; the walk ends at the first element that
// is no object type.
void set_types(zor_node_list_rec** list, const Kex_symbol_rec* cell)
{
    if (!kex_init_group_read(cell->deref()))
        return;
    dbm_free_nodelist(list);
    element_pointer at = nullptr;
    for (kex_group_get_first(cell->deref(), &at); at != nullptr; kex_group_next(&at)) {
        zor_node_rec* node = nullptr;
        if (!basic_read_node(at, &node) || node == nullptr || node->typ != appl_objects_of_application)
            return;
        dbm_add_to_nodelist(list, node, true);
    }
}

template <zor_node_list_rec* Basic_group_rec::*list>
void get_list(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_group_rec* v = basic_value_of<Basic_group_rec>(object))
        get_types(v->*list, result);
}

template <zor_node_list_rec* Basic_group_rec::*list>
zor_boolean set_list(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    if (Basic_group_rec* v = basic_value_of<Basic_group_rec>(object))
        set_types(&(v->*list), value);
    return true;
}

void* as_group(void* element)
{
    auto* group = dynamic_cast<Basic_group_rec*>(static_cast<Zor_value*>(element));
    return group != nullptr ? static_cast<Zor_group_rec*>(group) : nullptr;
}

// A group of objects into the group; false at the first element that is
// no object.
bool store_objects(Basic_group_rec* group, const Kex_symbol_rec* cell)
{
    element_pointer at = nullptr;
    for (kex_group_get_first(cell, &at); at != nullptr; kex_group_next(&at)) {
        Zor_object* object = nullptr;
        if (!basic_read_object(at, &object))
            return false;
        group->store_object(object, true);
    }
    return true;
}
}  // namespace

BASIC_DEFINE_POOL(Basic_group_rec, "group_rec")

Basic_group_rec::Basic_group_rec()
{
    // A group read from a file is settled by the make_consistent event.
    ++consistency_values_made;
}

Basic_group_rec::~Basic_group_rec()
{
    dbm_free_nodelist(&allowed_types);
    dbm_free_nodelist(&initial_sel_types);
}

Basic_group_rec& Basic_group_rec::operator=(const Basic_group_rec& other)
{
    if (&other == this)
        return *this;
    const_cast<Basic_group_rec&>(other).settle();
    settle();
    Zor_group_rec::operator=(other);
    dbm_free_nodelist(&allowed_types);
    dbm_free_nodelist(&initial_sel_types);
    allowed_types = dbm_copy_nodelist(other.allowed_types);
    initial_sel_types = dbm_copy_nodelist(other.initial_sel_types);
    is_ok_name_allowed = other.is_ok_name_allowed;
    return *this;
}

BASIC_MEMBER_COPY(Basic_group_rec)

void Basic_group_rec::settle()
{
    for (Zor_object* object : read_slots_)
        if (object != nullptr)
            store_object(object, false);
    read_slots_.clear();
}

void Basic_group_rec::clear_allowed_types()
{
    dbm_free_nodelist(&allowed_types);
}

void Basic_group_rec::clear_initial_sel_types()
{
    dbm_free_nodelist(&initial_sel_types);
}

void Basic_group_rec::append_allowed_type(zor_node_rec* node)
{
    dbm_append_to_nodelist(&allowed_types, node, true);
}

void Basic_group_rec::prepend_allowed_type(zor_node_rec* node)
{
    dbm_add_to_nodelist(&allowed_types, node, true);
}

void Basic_group_rec::prepend_initial_sel_type(zor_node_rec* node)
{
    dbm_add_to_nodelist(&initial_sel_types, node, true);
}

zor_boolean Basic_group_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    read_slots_.clear();
    clear();
    const Kex_symbol_rec* group = cell->deref();
    if (!kex_init_group_read(group))
        return false;
    element_pointer at = nullptr;
    if (!kex_group_get_first(group, &at))
        return true;
    bool flag = false;
    if (!kex_read_boolean(at, &flag))
        return store_objects(this, group);
    is_ok_name_allowed = flag;
    if (!kex_group_next(&at) || !kex_init_group_read(at))
        return false;
    return store_objects(this, at) && kex_last_element(at);
}

void Basic_group_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    settle();
    kex_init_group_return(cell);
    for (Zor_object* object : members(*this))
        basic_store_object(cell, object);
}

zor_boolean Basic_group_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in(input);
    const int version = basic_record_version(input);
    if (in == nullptr || version > 1)
        return false;
    read_slots_.clear();
    clear();
    if (version == 1)
        is_ok_name_allowed = in->get_char() != 0;
    while (true) {
        const int32_t word = in->get_int();
        if (word == 0 || in->read_error())
            break;
        // A forward reference is filled at the end of the read: its place
        // must stay where it is.
        read_slots_.push_back(nullptr);
        fil_read_reference(&read_slots_.back(), false);
        if (in->read_error())
            break;
    }
    for (Zor_object* object : read_slots_)
        if (object == nullptr)
            return !in->read_error();
    settle();
    return !in->read_error();
}

zor_boolean Basic_group_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    settle();
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr)
        return false;
    out->put_char(is_ok_name_allowed ? 1 : 0);
    for (Zor_object* object : members(*this)) {
        out->put_int(object_follows);
        fil_write_object_reference(object);
    }
    return out->put_int(0);
}

void Basic_group_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    if (!read_slots_.empty()) {
        for (Zor_object*& slot : read_slots_)
            function(&slot, data);
        return;
    }
    if (is_empty())
        return;
    traverse_object_slots(function, data);
}

zor_boolean Basic_group_rec::handle_node_event(zor_node_rec* node, void*)
{
    if (node != &n_basic_basic_multi_purpos_make_consistent)
        return false;
    settle();
    make_consistent();
    return true;
}

BASIC_NODE_OF(Basic_group_rec, n_basic_group_rec)

bool Basic_group_rec::operator==(const Zor_value& other) const
{
    bool equal = false;
    if (basic_compare_decided(*this, other, "Basic_group_rec", &equal))
        return equal;
    const auto& o = static_cast<const Basic_group_rec&>(other);
    const_cast<Basic_group_rec&>(o).settle();
    const_cast<Basic_group_rec*>(this)->settle();
    return members(o) == members(*this);
}

void Basic_group_rec::register_class()
{
    basic_record_pool<Basic_group_rec>("group_rec");
    Kex_object_type* type = basic_register_script_type(
        "Basic_group_rec",
        {{"is_ok_name_allowed", basic_get_flag<Basic_group_rec, &Basic_group_rec::is_ok_name_allowed>,
          basic_set_flag<Basic_group_rec, &Basic_group_rec::is_ok_name_allowed>},
         {"allowed_types", get_list<&Basic_group_rec::allowed_types>, set_list<&Basic_group_rec::allowed_types>},
         {"initial_sel_types", get_list<&Basic_group_rec::initial_sel_types>,
          set_list<&Basic_group_rec::initial_sel_types>}});
    new Kex_base_class(&kex_group_value_type, type, &as_group);
    static const Zor_version stamp("oos/basic/src/v_group_rec", __DATE__, __TIME__);
}
