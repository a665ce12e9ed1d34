#include "basic_records/v_par_reference.h"

#include "basic_schema/basic_nodes_values.h"

#include "runtime/zor_version.h"

#include <cstring>

BASIC_DEFINE_POOL(Basic_par_reference, "par_reference")

Basic_par_reference::Basic_par_reference() = default;
Basic_par_reference::~Basic_par_reference() = default;

Basic_par_reference& Basic_par_reference::operator=(const Basic_par_reference&) = default;

BASIC_MEMBER_COPY(Basic_par_reference)
BASIC_NO_SYMBOL_FORM(Basic_par_reference)
BASIC_STUB_FILE_SLOTS(Basic_par_reference)
BASIC_NODE_OF(Basic_par_reference, n_basic_par_reference)
BASIC_STUB_COMPARISON(Basic_par_reference)

void Basic_par_reference::register_class()
{
    basic_record_pool<Basic_par_reference>("par_reference");
    basic_register_script_type("Basic_par_reference", {});
    static const Zor_version stamp("oos/basic/src/v_par_reference", __DATE__, __TIME__);
}
