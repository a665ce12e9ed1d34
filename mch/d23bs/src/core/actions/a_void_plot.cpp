// The plot commands' parameters: a plot that is not sent keeps no
// arguments for the plot command; a scaled plot started from the file
// selection takes the format of the file type chosen there.

#include "d23bs_core/d23bs_classes.h"
#include "d23bs_core/s_plot_support.h"
#include "d23bs_schema/d23bs_nodes.h"
#include "d23bs_values/v_format_rec.h"
#include "d23bs_values/v_size_rec.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_sys_globals.h"

#include "dbm/zor_action.h"

namespace {

void forget_arguments_unless_sent(const Zor_par* sendit, Zor_action* action, zor_node_rec* args)
{
    const auto* send = dynamic_cast<const Basic_boolean*>(sendit->get_value());
    if (action == nullptr || send == nullptr || send->data)
        return;
    const Basic_dynstring none;
    action->store_value_par(&none, args);
}

}  // namespace

void D23bs_output_plotscaled_sendit::POST_ACTION(Zor_action* action, const Dbm_reason*)
{
    forget_arguments_unless_sent(this, action, &n_d23bs_output_plotscaled_args);
}

void D23bs_output_plotformatt_sendit::POST_ACTION(Zor_action* action, const Dbm_reason*)
{
    forget_arguments_unless_sent(this, action, &n_d23bs_output_plotformatt_args);
}

// While the file selection opens a file of a plot type, the command gets
// that file, the type's format ("postscript" for a type of no plot) and
// the defaults of the other parameters.
void D23bs_output_plotscaled::PRE_ACTION(const Dbm_reason*)
{
    const Basic_filename* opening = glob_system_globals().opening_filename;
    if (opening == nullptr || opening->file_desc.is_empty())
        return;
    D23bs_format_rec format;
    if (const char* named = d23bs_plot_format_of_file_type(opening->file_desc.content()))
        format.data = named;
    store_value_par(&format, &n_d23bs_output_plotscaled_form);
    Basic_filename name;
    name.COPY(opening, 0);
    store_value_par(&name, &n_d23bs_output_plotscaled_name);
    const D23bs_size_rec size;
    store_value_par(&size, &n_d23bs_output_plotscaled_size);
    const Basic_boolean send;
    store_value_par(&send, &n_d23bs_output_plotscaled_sendit);
    const Basic_dynstring none;
    store_value_par(&none, &n_d23bs_output_plotscaled_args);
}
