#pragma once

// The small records of the choice parameters of construction methods: two
// flags, a pair of integers, and a number with three flags. What the members
// mean is the method's.
//
// File forms: doubleboolean two bytes; doubleint two 4-byte integers;
// threeboolean four bytes (the number and the three flags).

#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

#include <cstdint>

// The callback of the enumerations: runs once for each combination.
using d2con_enumerate_fn = void (*)(void* a, void* b, void* c);

class D2con_doubleboolean : public D2con_value {
public:
    BASIC_VALUE_CLASS(D2con_doubleboolean);
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    // The four combinations from (a, b): (a, b), (!a, b), (a, !b), (!a, !b);
    // the record is left at the last.
    void enumerate(d2con_enumerate_fn function, void* a, void* b, void* c);

    bool flag1 = false;
    bool flag2 = false;
};

class D2con_doubleint : public D2con_value {
public:
    BASIC_VALUE_CLASS(D2con_doubleint);
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    int32_t int1 = 1;
    int32_t int2 = 1;
};

class D2con_threeboolean : public D2con_value {
public:
    BASIC_VALUE_CLASS(D2con_threeboolean);
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    // The eight combinations of the flags, flag1 changing fastest; the
    // record is left at the last. The number is not touched.
    void enumerate(d2con_enumerate_fn function, void* a, void* b, void* c);

    int8_t number = 0;
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
};
