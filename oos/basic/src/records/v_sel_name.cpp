#include "basic_records/v_sel_name.h"

#include "basic_schema/basic_nodes_values.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/zor_group.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "runtime/zor_version.h"

zor_boolean basic_sel_name_preselect_only = false;

namespace {
void get_model(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_sel_name* v = basic_value_of<Basic_sel_name>(object); v != nullptr && v->model != nullptr)
        basic_return_object(result, v->model);
}

void get_node_list(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    Basic_sel_name* v = basic_value_of<Basic_sel_name>(object);
    if (v == nullptr)
        return;
    kex_init_group_return(result);
    for (const zor_node_list_rec* e = v->node_list; e != nullptr; e = e->next)
        basic_store_node(result, e->ref);
}

void get_group(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    Basic_sel_name* v = basic_value_of<Basic_sel_name>(object);
    if (v == nullptr)
        return;
    kex_init_group_return(result);
    for (int i = 0; i < v->group->count(); ++i)
        basic_store_object(result, v->group->at(i));
}

zor_boolean set_group(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Basic_sel_name* v = basic_value_of<Basic_sel_name>(object);
    const Kex_symbol_rec* cell = value->deref();
    if (v == nullptr || !kex_init_group_read(cell))
        return true;
    v->group->clear();
    element_pointer at = nullptr;
    for (kex_group_get_first(cell, &at); at != nullptr; kex_group_next(&at)) {
        Zor_object* o = nullptr;
        if (!basic_read_object(at, &o))
            break;
        v->group->store_object(o, true);
    }
    return true;
}

void preselect_only(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    kex_return_boolean(result, basic_sel_name_preselect_only);
}

const kex_func_rec sel_name_functions[] = {
    {"sel_name_preselect_only", preselect_only},
    {nullptr, nullptr},
};
}  // namespace

BASIC_DEFINE_POOL(Basic_sel_name, "sel_name")

Basic_sel_name::Basic_sel_name() : group(std::make_unique<Zor_group_rec>()) {}
Basic_sel_name::~Basic_sel_name() = default;

Basic_sel_name& Basic_sel_name::operator=(const Basic_sel_name& other)
{
    *group = *other.group;
    model = other.model;
    viewport = other.viewport;
    node_type = other.node_type;
    node_list = other.node_list;
    null_null_is_all = other.null_null_is_all;
    return *this;
}

BASIC_MEMBER_COPY(Basic_sel_name)
BASIC_NO_SYMBOL_FORM(Basic_sel_name)
BASIC_STUB_FILE_SLOTS(Basic_sel_name)
BASIC_NODE_OF(Basic_sel_name, n_basic_sel_name)
BASIC_STUB_COMPARISON(Basic_sel_name)

void Basic_sel_name::register_class()
{
    basic_record_pool<Basic_sel_name>("sel_name");
    basic_register_script_type(
        "Basic_sel_name",
        {{"model", get_model, basic_read_only},
         {"node_type", basic_get_node<Basic_sel_name, &Basic_sel_name::node_type>, basic_read_only},
         {"node_list", get_node_list, basic_read_only},
         {"null_null_is_all", basic_get_flag<Basic_sel_name, &Basic_sel_name::null_null_is_all>,
          basic_set_flag<Basic_sel_name, &Basic_sel_name::null_null_is_all>},
         {"group", get_group, set_group}});
    static Kex_function_table table("sel_name_standard_functions", sel_name_functions);
    static const Zor_version stamp("oos/basic/src/v_sel_name", __DATE__, __TIME__);
}
