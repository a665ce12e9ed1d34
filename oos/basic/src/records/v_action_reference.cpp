#include "basic_records/v_action_reference.h"

#include "basic_schema/basic_nodes_values.h"

#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_action_reference, "action_reference")

Basic_action_reference::Basic_action_reference() = default;
Basic_action_reference::~Basic_action_reference() = default;

Basic_action_reference& Basic_action_reference::operator=(const Basic_action_reference&) = default;

BASIC_STUB_COPY(Basic_action_reference)

BASIC_STUB_READ_FROM_SYMBOL(Basic_action_reference)

BASIC_STUB_WRITE_TO_SYMBOL(Basic_action_reference)

BASIC_STUB_FILE_SLOTS(Basic_action_reference)

BASIC_NODE_OF(Basic_action_reference, n_basic_action_reference)

BASIC_STUB_COMPARISON(Basic_action_reference)

void Basic_action_reference::register_class()
{
    basic_record_pool<Basic_action_reference>("action_reference");
    basic_register_script_type("Basic_action_reference", {});
    static const Zor_version stamp("oos/basic/src/v_action_reference", __DATE__, __TIME__);
}
