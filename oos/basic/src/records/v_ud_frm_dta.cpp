#include "basic_records/v_ud_frm_dta.h"

#include "basic_schema/basic_nodes_values.h"

#include "dbm/zor_value.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "runtime/zor_version.h"

namespace {
// The script types a definition can have, in the order they are tried.
Kex_object_type* definition_type(int which)
{
    static const char* const names[] = {"Basic_udot_rec", "Basic_uda_rec", "Basic_udv_def"};
    return Kex_object_type::find(names[which]);
}

bool read_definition(const Kex_symbol_rec* cell, Zor_value** definition)
{
    for (int i = 0; i < 3; ++i)
        if (Kex_object_type* type = definition_type(i); type != nullptr && kex_read_object(cell, definition, type))
            return true;
    return false;
}
}  // namespace

BASIC_DEFINE_POOL(Basic_ud_frm_dta, "ud_frm_dta")

Basic_ud_frm_dta::Basic_ud_frm_dta() = default;
Basic_ud_frm_dta::~Basic_ud_frm_dta() = default;

Basic_ud_frm_dta& Basic_ud_frm_dta::operator=(const Basic_ud_frm_dta&) = default;

BASIC_MEMBER_COPY(Basic_ud_frm_dta)

zor_boolean Basic_ud_frm_dta::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    element_pointer at = nullptr;
    bool ok = false;
    if (!kex_group_get_first(cell->deref(), &at) || !read_definition(at, &definition) || !kex_group_next(&at) ||
        !kex_read_boolean(at, &ok))
        return false;
    event_ok = ok;
    if (!kex_group_next(&at))
        return true;
    zor_node_rec* first = nullptr;
    if (!basic_read_node(at, &first)) {
        Zor_object* o = nullptr;
        if (!basic_read_object(at, &o))
            return false;
        object = o;
        return kex_last_element(at);
    }
    node = first;
    if (!kex_group_next(&at))
        return true;
    zor_node_rec* second = nullptr;
    if (!basic_read_node(at, &second))
        return false;
    node2 = second;
    return kex_last_element(at);
}

void Basic_ud_frm_dta::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    const zor_node_rec* kind = definition != nullptr ? definition->get_node() : nullptr;
    Kex_object_type* type = kind == &n_basic_udot_rec ? definition_type(0)
                            : kind == &n_basic_uda_rec ? definition_type(1)
                                                       : definition_type(2);
    if (type != nullptr)
        kex_store_group_object(cell, type, definition);
    basic_store_boolean(cell, event_ok);
    if (node != nullptr) {
        basic_store_node(cell, node);
        if (node2 != nullptr)
            basic_store_node(cell, node2);
    } else if (object != nullptr)
        basic_store_object(cell, object);
}

BASIC_STUB_FILE_SLOTS(Basic_ud_frm_dta)
BASIC_NODE_OF(Basic_ud_frm_dta, n_basic_ud_frm_dta)
BASIC_STUB_COMPARISON(Basic_ud_frm_dta)

void Basic_ud_frm_dta::register_class()
{
    basic_record_pool<Basic_ud_frm_dta>("ud_frm_dta");
    basic_register_script_type("Basic_ud_frm_dta",
                               {{"event_ok", basic_get_flag<Basic_ud_frm_dta, &Basic_ud_frm_dta::event_ok>,
                                 basic_set_flag<Basic_ud_frm_dta, &Basic_ud_frm_dta::event_ok>}});
    static const Zor_version stamp("oos/basic/src/v_ud_frm_dta", __DATE__, __TIME__);
}
