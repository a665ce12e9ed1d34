#include "basic_records/v_formstring.h"

#include "basic_records/s_value_display.h"
#include "basic_schema/basic_nodes_values.h"

#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_formstring, "formstring")

Basic_formstring::Basic_formstring() = default;
Basic_formstring::~Basic_formstring() = default;

Basic_formstring& Basic_formstring::operator=(const Basic_formstring&) = default;

BASIC_MEMBER_COPY(Basic_formstring)
BASIC_STUB_READ_FROM_SYMBOL(Basic_formstring)
BASIC_STUB_WRITE_TO_SYMBOL(Basic_formstring)
BASIC_STUB_FILE_SLOTS(Basic_formstring)

void Basic_formstring::FORM(void* form)
{
    basic_value_display().form(this, form);
}

zor_boolean Basic_formstring::handle_node_event(zor_node_rec*, void*) { return false; }
BASIC_NODE_OF(Basic_formstring, n_basic_formstring)
// Two values without text are equal; a text never equals none.
BASIC_COMPARISON(Basic_formstring, o.text == text)

void Basic_formstring::register_class()
{
    basic_record_pool<Basic_formstring>("formstring");
    basic_register_script_type("Basic_formstring", {});
    static const Zor_version stamp("oos/basic/src/v_formstring", __DATE__, __TIME__);
}
