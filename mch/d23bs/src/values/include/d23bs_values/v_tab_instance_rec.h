#pragma once

// A row selection of a table: the table object, the index column, a
// comparison and a key, the key being a constant of the record ("Value
// from table") or the current value of another object ("Value from
// object"). It holds a description, not a row number: find_row looks the
// row up again whenever it is asked.
//
// Script form: {colname, comparison word or "no_key", key object or "NULL",
// "integer" | "real" | "string", key}; a record of value type 3 (no key)
// stops after the third element.
// Record (model file, node version 0): colname (string), comparison and
// value type (4-byte), the key by its type (4-byte integer, 8-byte real or
// string; nothing for type 3), key_from_object (byte), then the key object
// and the table object, each a byte 1 and an object reference, or a byte 0.
// The column change flag, the filter texts and the dialog state are not
// stored.

#include "d23bs_values/v_d23bs_value.h"
#include "d23bs_values/v_table_rec.h"
#include "basic_records/v_pattern.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Zor_object;

// The key an object gives: a real (lengths in millimetres, angles in
// degrees, numbers) or a text; none for an object that gives no key.
struct d23bs_object_key {
    enum Kind { none, real, text } kind = none;
    double number = 0.0;
    std::string chars;
};
// The key the object gives (the module's objects answer,
// d23bs_values/s_values_interfaces.h); false for none.
bool d23bs_object_key_of(Zor_object* object, d23bs_object_key* key);

// What the instance dialog keeps while it is open (its own subclass).
struct d23bs_tab_instance_dialog_state {
    virtual ~d23bs_tab_instance_dialog_state() = default;
};

// The relative precision of real comparisons of a table object: its user
// attribute "VEK_table_PRECISION" read from its leading numeric characters
// (0 when there are none); 5e-16 without the attribute or with an empty
// text.
double d23bs_table_precision(const Zor_object* table_object);
// The attribute's precision alone; false without the attribute.
bool d23bs_table_precision_attribute(const Zor_object* table_object, double* precision);
// |a - b| < |a + b + 1e-100| * precision.
bool d23bs_table_reals_equal(double a, double b, double precision);

class D23bs_tab_instance_rec : public D23bs_value {
public:
    BASIC_VALUE_CLASS(D23bs_tab_instance_rec);
    D23bs_tab_instance_rec(const D23bs_tab_instance_rec& other);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;

    enum : int32_t { equal = 0, greateq = 1, larger = 2, smaleq = 3, smaller = 4 };
    // The words of the script form; none outside 0..4.
    static const char* comparison_word(int32_t comparison);

    // At most 31 characters.
    void set_colname(const char* name);
    // Each sets the value type with the key.
    void set_key_integer(int32_t value);
    void set_key_real(double value);
    void set_key_text(const char* text);

    // -1 no table object (or a key from an object without key object), -2
    // no column named colname, -3 a column of another type; 0 otherwise.
    int check_index() const;
    // The line the record means: 0 found (also when the column is missing
    // or of another type; the line then stays -1), 2 no line matches, 4 the
    // key should come from an object that gives none (the line found with
    // the record's own key is given all the same).
    int find_row(int32_t* line) const;
    // The table of table_object; none without.
    D23bs_table_rec* table() const;

    char colname[32] = {};
    int32_t comparison = equal;
    int32_t value_type = tint;
    int32_t key_integer = 0;
    double key_real = 0.0;
    char key_text[79] = {};
    uint8_t key_from_object = 0;
    Zor_object* key_object = nullptr;
    Zor_object* table_object = nullptr;
    uint8_t column_change_allowed = 1;
    std::unique_ptr<d23bs_tab_instance_dialog_state> dialog_state;
    // One filter text of at most 31 characters per table column, made by
    // the dialog.
    std::vector<std::array<char, 32>> lower_bounds;
    std::vector<std::array<char, 32>> upper_bounds;

private:
    void assign(const D23bs_tab_instance_rec& other);
};
