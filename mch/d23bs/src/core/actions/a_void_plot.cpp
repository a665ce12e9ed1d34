// The plot commands' parameters: a plot that is not sent keeps no
// arguments for the plot command.

#include "d23bs_core/d23bs_classes.h"
#include "d23bs_schema/d23bs_nodes.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_dynstring.h"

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
