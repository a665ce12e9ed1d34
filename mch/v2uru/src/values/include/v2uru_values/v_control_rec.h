#pragma once

// The value of a dimension's control settings (the measure object's
// property "control" and the "control" parameters of the symbol_cone and
// inrect_control commands): the measure control data and nothing else.
// Node control_rec, record version 1: files of version 0 lack the control
// data's trailing separator byte. Script form: the control data's keyword
// list. Attribute "kindofmeasure" (read-only): the kind, 0 for a value
// outside 0 to 12.

#include "v2uru_values/s_control_data.h"
#include "v2uru_values/v_data_record.h"

class V2uru_control_rec : public V2uru_data_record<control_rec> {
public:
    V2URU_DATA_RECORD(V2uru_control_rec);
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class* input) override;
    // A list that names no factor shows the values in the length unit in
    // force: an inch drawing's dimensions read in inches.
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason) override;
};
