#pragma once

// A length in millimetres. Scripts and dialogs see it in the length unit in
// force; its "data" and "norm" attributes in millimetres. Its record is the
// 8-byte double of millimetres.

#include "d23bs_values/v_d23bs_value.h"
#include "basic_records/v_pattern.h"

#include <type_traits>

class D23bs_len_rec : public D23bs_value {
public:
    BASIC_VALUE_CLASS(D23bs_len_rec);
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
    // The negation of ==; a record of another node is the severe error
    // "illegal argument for operator != of value D23bs_len_rec" and false.
    // (A template, so that it is the exact match: a reversed == of the
    // other record's class would otherwise be as good.)
    template <class Other>
        requires std::is_base_of_v<Zor_value, Other>
    bool operator!=(const Other& other) const
    {
        return differs(other);
    }
    bool differs(const Zor_value& other) const;

    double get_value() const { return value; }
    void set_value(double millimetres) { value = millimetres; }
    double get_in_unit() const;
    void set_in_unit(double length);
    // Millimetres to the unit in force and back.
    static double to_unit(double millimetres);
    static double from_unit(double length);
    void show_value(bool replace, const char* label = nullptr) const;

    double value = 0.0;
};
