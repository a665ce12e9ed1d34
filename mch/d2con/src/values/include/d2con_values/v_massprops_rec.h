#pragma once

// The choice of the mass-properties command: for each of fourteen section
// and mass properties whether it is computed and the name of the variable
// that receives it.
//
// File form: the selection word (32 bits, bit i for property i), then the
// fourteen names, each its characters and a zero byte. Script form: a group
// of fourteen groups {selected, keyword, name}; an entry may leave out the
// boolean (the property is then selected) and the name (it then stays).

#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"
#include "runtime/zor_dynstring.h"

#include <array>
#include <cstdint>

class D2con_massprops_rec : public D2con_value {
public:
    BASIC_VALUE_CLASS(D2con_massprops_rec);

    static constexpr int property_count = 14;
    // The keyword of property i in the script form; none outside 0 to 13.
    static const char* keyword(int i);
    // The index of a keyword (exact spelling), -1 for none.
    static int index_of_keyword(const char* keyword);

    bool is_selected(int i) const { return (selected & (1u << i)) != 0; }
    void select(int i, bool on) { selected = on ? selected | (1u << i) : selected & ~(1u << i); }
    // Empty names become their catalogue texts ("U", "A", "V", ...).
    void set_default_names();

    uint32_t selected = 0;
    std::array<Zor_dynstring, property_count> variable_names;
};
