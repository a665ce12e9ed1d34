#include "v2uru_core/s_measure_hooks.h"

#include "v2uru_core/s_globals.h"

#include "d2con_core/s_globals.h"

double v2uru_length_value(Zor_object* length) { return globals_d2con_length_value(length); }

void v2uru_units_changed(zor_node_rec* unit) { (void)v2uru_unit_factor(unit); }
