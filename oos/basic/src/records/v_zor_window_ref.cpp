/*
 * Lets a script name the program's main window by a fixed text. Only this direction carries
 * anything: writing to a symbol leaves the cell as it was.
 */
#include "basic_records/v_zor_window_ref.h"

#include "basic_records/s_value_display.h"
#include "basic_schema/basic_nodes_values.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

#include <cstring>

BASIC_DEFINE_POOL(Basic_zor_window_ref, "zor_window_ref")

Basic_zor_window_ref::Basic_zor_window_ref() = default;
Basic_zor_window_ref::~Basic_zor_window_ref() = default;

Basic_zor_window_ref& Basic_zor_window_ref::operator=(const Basic_zor_window_ref&) = default;

BASIC_MEMBER_COPY(Basic_zor_window_ref)

zor_boolean Basic_zor_window_ref::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason)
{
    const char* text = kex_get_string_readonly(cell->deref());
    // The null test must come before strcmp, which cannot take null. Any other text, or a read for
    // a reason other than dbm_read_write_for_kex, is refused and window keeps its value.
    if (reason != &dbm_read_write_for_kex || text == nullptr || std::strcmp(text, "glob_win_gw") != 0)
        return false;
    // The window is fetched at the time of the read and is not followed if the display changes it
    // later.
    window = basic_value_display().main_window();
    return true;
}

void Basic_zor_window_ref::WRITE_TO_SYMBOL(Kex_symbol_rec*, const Dbm_reason*) {}

BASIC_STUB_FILE_SLOTS(Basic_zor_window_ref)

BASIC_NODE_OF(Basic_zor_window_ref, n_basic_zor_window_ref)

BASIC_STUB_COMPARISON(Basic_zor_window_ref)

void Basic_zor_window_ref::register_class()
{
    basic_record_pool<Basic_zor_window_ref>("zor_window_ref");
    basic_register_script_type("Basic_zor_window_ref", {});
    static const Zor_version stamp("oos/basic/src/v_zor_window_ref", __DATE__, __TIME__);
}
