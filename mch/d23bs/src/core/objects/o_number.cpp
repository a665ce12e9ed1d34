/*
 * Shows the stored number under the caller's label, or under status label 31 without one.
 */
#include "d23bs_core/o_number.h"

#include "d23bs_values/s_number_format.h"

void D23bs_number::show_value(zor_boolean replace, const char* label) const
{
    d23bs_show_number(record()->data, replace, label != nullptr ? label : d23bs_status_label(31, "n = "));
}
