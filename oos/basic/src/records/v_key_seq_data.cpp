#include "basic_records/v_key_seq_data.h"

#include "basic_schema/basic_nodes_values.h"

#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_key_seq_data, "key_seq_data")

Basic_key_seq_data::Basic_key_seq_data() = default;
Basic_key_seq_data::~Basic_key_seq_data() = default;

Basic_key_seq_data& Basic_key_seq_data::operator=(const Basic_key_seq_data&) = default;

BASIC_MEMBER_COPY(Basic_key_seq_data)
BASIC_NO_SYMBOL_FORM(Basic_key_seq_data)
BASIC_STUB_FILE_SLOTS(Basic_key_seq_data)
BASIC_NODE_OF(Basic_key_seq_data, n_basic_key_seq_data)
BASIC_COMPARISON(Basic_key_seq_data, o.key == key && o.modifier == modifier)

void Basic_key_seq_data::register_class()
{
    basic_record_pool<Basic_key_seq_data>("key_seq_data");
    basic_register_script_type("Basic_key_seq_data", {});
    static const Zor_version stamp("oos/basic/src/v_key_seq_data", __DATE__, __TIME__);
}
