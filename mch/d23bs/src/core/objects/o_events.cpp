// How the module's objects answer the basic module's events "mirror",
// "redefine", "reason_1" and "abs_not_allowed": an angle leaves mirroring
// and redefinition to its creating action; texts, lengths, numbers and
// proportions give up their construction on "redefine" and keep their
// value; coordinates and tables must never become absolute objects.

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_blstring.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_number.h"
#include "d23bs_core/o_prop.h"
#include "d23bs_core/o_tab.h"
#include "d23bs_core/o_wcoord.h"

#include "basic_schema/basic_nodes_enums.h"

namespace {
bool is(const zor_node_rec* node, const zor_node_rec& event)
{
    return node != nullptr && node->number == event.number;
}
}  // namespace

zor_boolean D23bs_angle::handle_node_event(zor_node_rec* node, void* data)
{
    if (is(node, n_basic_basic_multi_purpos_mirror) || is(node, n_basic_basic_multi_purpos_redefine) ||
        is(node, n_basic_basic_multi_purpos_reason_1))
        return d23bs_forward_to_creator(this, node, data);
    return false;
}

zor_boolean D23bs_blstring::handle_node_event(zor_node_rec* node, void*)
{
    if (!is(node, n_basic_basic_multi_purpos_redefine))
        return false;
    if (d23bs_may_become_absolute(this))
        d23bs_cut_construction(this);
    return true;
}

// A length answers false even when it became absolute: the asker goes on
// with its own redefinition.
zor_boolean D23bs_length::handle_node_event(zor_node_rec* node, void*)
{
    if (is(node, n_basic_basic_multi_purpos_redefine) && d23bs_may_become_absolute(this))
        d23bs_cut_construction(this);
    return false;
}

zor_boolean D23bs_number::handle_node_event(zor_node_rec* node, void*)
{
    if (!is(node, n_basic_basic_multi_purpos_redefine))
        return false;
    d23bs_cut_construction(this);
    return true;
}

zor_boolean D23bs_prop::handle_node_event(zor_node_rec* node, void*)
{
    if (!is(node, n_basic_basic_multi_purpos_redefine))
        return false;
    d23bs_cut_construction(this);
    return true;
}

zor_boolean D23bs_wcoord::handle_node_event(zor_node_rec* node, void*)
{
    return is(node, n_basic_basic_multi_purpos_redefine) || is(node, n_basic_basic_multi_purpos_abs_not_allowed);
}

zor_boolean D23bs_tab::handle_node_event(zor_node_rec* node, void*)
{
    return is(node, n_basic_basic_multi_purpos_abs_not_allowed);
}

zor_boolean D23bs_tab_instance::handle_node_event(zor_node_rec* node, void*)
{
    return is(node, n_basic_basic_multi_purpos_abs_not_allowed);
}
