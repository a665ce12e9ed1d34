#include "basic_records/v_value_data.h"

#include "basic_schema/basic_nodes_values.h"

#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"
#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

#include <memory>

namespace {
// A copy of a value as a new value of its own node; none without one.
Zor_value* copy_of(const Zor_value* source)
{
    if (source == nullptr)
        return nullptr;
    Zor_value* value = dbm_new_value(source->get_node());
    if (value != nullptr)
        value->COPY(source, 0);
    return value;
}
}  // namespace

BASIC_DEFINE_POOL(Basic_value_data, "value_data")

Basic_value_data::Basic_value_data() = default;

Basic_value_data::~Basic_value_data()
{
    delete value;
}

Basic_value_data& Basic_value_data::operator=(const Basic_value_data& other)
{
    if (&other == this)
        return *this;
    Zor_value* copy = copy_of(other.value);
    delete value;
    value = copy;
    node = copy != nullptr ? copy->get_node() : nullptr;
    return *this;
}

BASIC_MEMBER_COPY(Basic_value_data)

zor_boolean Basic_value_data::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason)
{
    const Kex_symbol_rec* group = cell->deref();
    if (kex_group_length(group) < 2)
        return false;
    element_pointer at = nullptr;
    kex_group_get_first(group, &at);
    int32_t number = 0;
    if (!kex_read_integer(at, number))
        return false;
    zor_node_rec* read_node = nod_find_node(number);
    if (read_node == nullptr || read_node->typ != appl_values_of_application)
        return false;
    // The held value is kept only while it is one of the node read; a
    // value of another node is replaced, so that the two never disagree.
    std::unique_ptr<Zor_value> fresh;
    Zor_value* target = value;
    if (target == nullptr || target->get_node() != read_node) {
        fresh.reset(dbm_new_value(read_node));
        if (!fresh)
            return false;
        target = fresh.get();
    }
    kex_group_next(&at);
    if (!target->READ_FROM_SYMBOL(at, reason))
        return false;
    if (fresh) {
        delete value;
        value = fresh.release();
    }
    node = value->get_node();
    return kex_last_element(at);
}

void Basic_value_data::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason)
{
    if (node == nullptr || value == nullptr)
        return;
    Kex_symbol_rec written;
    value->WRITE_TO_SYMBOL(&written, reason);
    kex_init_group_return(cell);
    basic_store_integer(cell, node->number);
    kex_store_group_symbol(cell, &written);
}

BASIC_STUB_FILE_SLOTS(Basic_value_data)
BASIC_NODE_OF(Basic_value_data, n_basic_value_data)
BASIC_STUB_COMPARISON(Basic_value_data)

void Basic_value_data::register_class()
{
    basic_record_pool<Basic_value_data>("value_data");
    basic_register_script_type("Basic_value_data", {});
    static const Zor_version stamp("oos/basic/src/v_value_data", __DATE__, __TIME__);
}
