#include "basic_records/v_help_rec.h"

#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

#include <cstring>

namespace {
const struct {
    int32_t kind;
    const char* name;
} named_kinds[] = {
    {Basic_help_rec::on_index, "on_index"},
    {Basic_help_rec::on_toc, "on_toc"},
    {Basic_help_rec::on_documentation, "on_documentation"},
};
}  // namespace

BASIC_DEFINE_POOL(Basic_help_rec, "help_rec")

Basic_help_rec::Basic_help_rec() = default;
Basic_help_rec::~Basic_help_rec() = default;

Basic_help_rec& Basic_help_rec::operator=(const Basic_help_rec&) = default;

BASIC_MEMBER_COPY(Basic_help_rec)

zor_boolean Basic_help_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    element_pointer at = nullptr;
    if (!kex_group_get_first(cell->deref(), &at))
        return false;
    if (const char* text = kex_get_string_readonly(at)) {
        for (const auto& k : named_kinds)
            if (std::strcmp(k.name, text) == 0) {
                kind = k.kind;
                return true;
            }
        return false;
    }
    zor_node_rec* first = nullptr;
    if (!basic_read_node(at, &first))
        return false;
    node = first;
    kind = on_item;
    if (!kex_group_next(&at))
        return true;
    zor_node_rec* second = nullptr;
    if (!basic_read_node(at, &second))
        return false;
    node2 = second;
    return true;
}

void Basic_help_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    for (const auto& k : named_kinds)
        if (k.kind == kind) {
            basic_store_string(cell, k.name);
            return;
        }
    basic_store_node(cell, node);
    if (node2 != nullptr)
        basic_store_node(cell, node2);
}

BASIC_STUB_FILE_SLOTS(Basic_help_rec)
BASIC_NODE_OF(Basic_help_rec, n_basic_help_rec)
BASIC_STUB_COMPARISON(Basic_help_rec)

void Basic_help_rec::register_class()
{
    basic_record_pool<Basic_help_rec>("help_rec");
    basic_register_script_type("Basic_help_rec", {});
    static const Zor_version stamp("oos/basic/src/v_help_rec", __DATE__, __TIME__);
}
