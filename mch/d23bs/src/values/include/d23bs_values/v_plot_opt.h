#pragma once

// The options of a plot command while it runs: a text of plot options, and
// the device context of a plot on a Windows printer. Both live in memory
// only: they have no script form and no model-file form.

#include "d23bs_values/v_d23bs_value.h"
#include "basic_records/v_pattern.h"

#include <cstdint>

class D23bs_plot_opt : public D23bs_value {
public:
    BASIC_VALUE_CLASS(D23bs_plot_opt);
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    Zor_dynstring data{"xyz"};
};

class D23bs_plot_NT_DC : public D23bs_value {
public:
    BASIC_VALUE_CLASS(D23bs_plot_NT_DC);
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    int32_t device_context = 0;
};
