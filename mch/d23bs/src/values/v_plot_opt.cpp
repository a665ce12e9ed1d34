/*
 * Defines two small plot values with pool, copying, node and script registration. The first offers
 * one text to scripts under the name data; the second is registered without attributes. Neither
 * reacts to node events, and file slots and comparison come from stub macros.
 */
#include "d23bs_values/v_plot_opt.h"

#include "runtime/zor_version.h"

// The pool name is repeated in register_class(), and the two are kept the same.
BASIC_DEFINE_POOL(D23bs_plot_opt, "plot_opt")

D23bs_plot_opt::D23bs_plot_opt() = default;
D23bs_plot_opt::~D23bs_plot_opt() = default;

D23bs_plot_opt& D23bs_plot_opt::operator=(const D23bs_plot_opt&) = default;

BASIC_MEMBER_COPY(D23bs_plot_opt)
BASIC_NO_SYMBOL_FORM(D23bs_plot_opt)
BASIC_STUB_FILE_SLOTS(D23bs_plot_opt)
BASIC_STUB_COMPARISON(D23bs_plot_opt)

zor_boolean D23bs_plot_opt::handle_node_event(zor_node_rec*, void*) { return false; }

D23BS_NODE_OF(D23bs_plot_opt, d23bs_value_index::plot_opt)

void D23bs_plot_opt::register_class()
{
    basic_record_pool<D23bs_plot_opt>("plot_opt");
    basic_register_script_type("D23bs_plot_opt", {{"data", basic_get_text<D23bs_plot_opt, &D23bs_plot_opt::data>,
                                                   basic_set_text<D23bs_plot_opt, &D23bs_plot_opt::data>}});
    // Date and time are fixed texts here, so a rebuild does not change this stamp.
    static const Zor_version stamp("mch/d23bs/src/v_plot_opt", "Nov 26 2009", "13:24:40");
}

BASIC_DEFINE_POOL(D23bs_plot_NT_DC, "plot_NT_DC")

D23bs_plot_NT_DC::D23bs_plot_NT_DC() = default;
D23bs_plot_NT_DC::~D23bs_plot_NT_DC() = default;

D23bs_plot_NT_DC& D23bs_plot_NT_DC::operator=(const D23bs_plot_NT_DC&) = default;

BASIC_MEMBER_COPY(D23bs_plot_NT_DC)
BASIC_NO_SYMBOL_FORM(D23bs_plot_NT_DC)
BASIC_STUB_FILE_SLOTS(D23bs_plot_NT_DC)
BASIC_STUB_COMPARISON(D23bs_plot_NT_DC)

void* D23bs_plot_NT_DC::COMBINABLE_FORM(void*, void*, void*) { return nullptr; }

// The answer is false for every event.
zor_boolean D23bs_plot_NT_DC::handle_node_event(zor_node_rec*, void*) { return false; }

D23BS_NODE_OF(D23bs_plot_NT_DC, d23bs_value_index::plot_NT_DC)

void D23bs_plot_NT_DC::register_class()
{
    basic_record_pool<D23bs_plot_NT_DC>("plot_NT_DC");
    // The empty list makes the type known to scripts by name, with nothing to read or set.
    basic_register_script_type("D23bs_plot_NT_DC", {});
    static const Zor_version stamp("mch/d23bs/src/v_plot_NT_DC", "Nov 26 2009", "13:24:42");
}
