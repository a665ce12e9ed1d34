// The plot properties in force and the options the output drivers take.

#include "d2con_core/s_plot_options.h"

#include "d2con_core/s_settings.h"
#include "d2con_values/v_plot_props_rec.h"

#include "d23bs_schema/d23bs_nodes_actions_output.h"

#include "grs/grs_postscript.h"

const D2con_plot_props_rec& d2con_current_plot_props()
{
    // Created on the first call and never deleted, so a reference to it stays valid until the
    // program ends.
    static const D2con_plot_props_rec* const fallback = new D2con_plot_props_rec;
    if (const auto* props = dynamic_cast<const D2con_plot_props_rec*>(d2con_get_plot_props()))
        return *props;
    return *fallback;
}

void d2con_copy_plot_options(grs_rec* driver)
{
    // These options exist for PostScript drivers only. The cast gives null for another driver and
    // for a null pointer, and both are passed over silently.
    auto* postscript = dynamic_cast<grs_postscript_rec*>(driver);
    if (postscript == nullptr)
        return;
    postscript->set_portrait(d2con_current_plot_props().get_portrait() ? 1 : 0);
    postscript->set_din_a4(d2con_current_plot_props().get_din_a4() ? 1 : 0);
}

void d2con_hand_plot_settings(grs_rec* driver)
{
    if (driver != nullptr)
        driver->set_logo(d2con_current_plot_props().ps_logo != 0 ? 255 : 0);
}

// The answer is false in every case, also after the options were copied. For the two plot nodes
// the data must point to a grs_rec, as the cast does not check it.
bool d2con_offer_plot(zor_node_rec* node, void* data)
{
    if (data != nullptr && (node == &n_d23bs_output_plotscaled || node == &n_d23bs_output_plotformatt))
        d2con_copy_plot_options(static_cast<grs_rec*>(data));
    return false;
}
