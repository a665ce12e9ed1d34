#include "basic_records/v_univ_ptr.h"

#include "basic_schema/basic_nodes_values.h"

#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_univ_ptr, "univ_ptr")

Basic_univ_ptr::Basic_univ_ptr() = default;
Basic_univ_ptr::~Basic_univ_ptr() = default;

Basic_univ_ptr& Basic_univ_ptr::operator=(const Basic_univ_ptr&) = default;

BASIC_MEMBER_COPY(Basic_univ_ptr)
BASIC_STUB_READ_FROM_SYMBOL(Basic_univ_ptr)
BASIC_STUB_WRITE_TO_SYMBOL(Basic_univ_ptr)
BASIC_STUB_FILE_SLOTS(Basic_univ_ptr)
BASIC_NODE_OF(Basic_univ_ptr, n_basic_univ_ptr)
BASIC_STUB_COMPARISON(Basic_univ_ptr)

void Basic_univ_ptr::register_class()
{
    basic_record_pool<Basic_univ_ptr>("univ_ptr");
    basic_register_script_type("Basic_univ_ptr", {});
    static const Zor_version stamp("oos/basic/src/v_univ_ptr", __DATE__, __TIME__);
}
