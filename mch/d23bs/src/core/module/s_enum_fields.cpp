// The fields of the enumeration "unit" convert into the length of one
// millimetre in their unit: the factor by which a length in millimetres is
// shown in that unit.

#include "d23bs_core/d23bs_classes_enums.h"

#include "basic_records/v_dreal.h"

namespace {
Zor_value* store_factor(Zor_value* value, double factor)
{
    if (auto* real = dynamic_cast<Basic_dreal*>(value))
        real->data = factor;
    return value;
}
}  // namespace

Zor_value* D23bs_unit_mm::CONVERT(Zor_value* value)
{
    return store_factor(value, 1.0);
}

// The double nearest to 1 / 25.4.
Zor_value* D23bs_unit_inch::CONVERT(Zor_value* value)
{
    return store_factor(value, 1.0 / 25.4);
}
