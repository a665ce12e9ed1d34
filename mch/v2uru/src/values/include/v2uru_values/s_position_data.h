#pragma once

// The plain data of four small values of the drawing module: where a
// balloon stands (posball_rec), where a dimension line lies (posmeas_rec:
// one value or a point), the text after a dimension's number
// (posttext_rec) and a raw value of a surface symbol (rawval_rec).
//
// Model-file forms (reals as 8 bytes, texts with their NUL):
// - posball_rec: x, y, z;
// - posmeas_rec: a byte 1 and the value, or a byte 0 and the vector; then
//   the second real (read from record version 1 on);
// - posttext_rec: the kind as a byte; kind 1: both texts, kinds 2 and 3:
//   the first text; kind 0: nothing more;
// - rawval_rec: both texts.
// A reader fails on a short payload and leaves the data as it was.
//
// Script forms:
// - posball_rec: (x, y) or (x, y, z), z only when it is not nearly 0;
// - posmeas_rec: the real value, or (x, y, z); with an angle of the
//   dimension line (the second real) other than 0 (value, "angle", a) or
//   (x, y, z, "angle", a);
// - posttext_rec: ("pnul"), ("pminandmax", lower, upper), ("pminismax",
//   deviation), ("pfit", fit);
// - rawval_rec: (first, second).

#include "runtime/zor_dynstring.h"

#include "gdglib/gdg_vector.h"

#include <cstdint>

class Zor_fil_model_input_class;

class Zor_fil_model_output_class;
class Kex_symbol_rec;

class posball_rec {
public:
    void v2uru_set_vector(double x, double y, double z) { vector.set(x, y, z); }
    bool write_to_file(Zor_fil_model_output_class* output) const;
    bool read_from_file(Zor_fil_model_input_class* input);
    void write_to_list(Kex_symbol_rec* cell) const;
    bool read_from_list(const Kex_symbol_rec* cell);

    GDGVector vector;
};

class posmeas_rec {
public:
    posmeas_rec() = default;
    posmeas_rec(const posmeas_rec& other) { *this = other; }
    // Copies has_second, second, is_value, and the value or the vector.
    posmeas_rec& operator=(const posmeas_rec& other);

    void set_value(double v)
    {
        is_value = true;
        value = v;
    }
    void set_vector(double x, double y, double z)
    {
        is_value = false;
        vector.set(x, y, z);
    }
    // The dimension commands' names: the distance form, and the angle
    // (radians, relative to the world) beside either form.
    void set_distance(double d) { set_value(d); }
    void set_angle(double a)
    {
        has_second = true;
        second = a;
    }

    bool write_to_file(Zor_fil_model_output_class* output) const;
    // A first byte other than 0 and 1 fails the read.
    bool read_from_file(Zor_fil_model_input_class* input, int version);
    void write_to_list(Kex_symbol_rec* cell) const;
    // A number, or a list of two or three numbers (further ones ignored);
    // either may be followed by "angle" and the angle.
    bool read_from_list(const Kex_symbol_rec* cell);

    bool has_second = false;
    double second = 0.0;
    bool is_value = true;
    double value = 0.0;
    GDGVector vector;
};

class posttext_rec {
public:
    static constexpr int32_t pnul = 0, pminandmax = 1, pminismax = 2, pfit = 3;

    bool write_to_file(Zor_fil_model_output_class* output) const;
    // A kind byte above 3 leaves the data as it was.
    bool read_from_file(Zor_fil_model_input_class* input);
    void write_to_list(Kex_symbol_rec* cell) const;
    // Exactly the strings of the written form; anything else fails and
    // leaves the data as it was.
    bool read_from_list(const Kex_symbol_rec* cell);
    bool operator==(const posttext_rec& other) const
    {
        return kind == other.kind && text1 == other.text1 && text2 == other.text2;
    }

    int32_t kind = pnul;
    // pminandmax: the lower deviation; pminismax: the deviation; pfit: the fit.
    Zor_dynstring text1;
    // pminandmax: the upper deviation.
    Zor_dynstring text2;
};

// The name of a post-text kind in the script form ("pnul" ...), none for
// another value.
const char* v2uru_posttext_keyword(int32_t kind);

class rawval_rec {
public:
    bool write_to_file(Zor_fil_model_output_class* output) const;
    bool read_from_file(Zor_fil_model_input_class* input);
    void write_to_list(Kex_symbol_rec* cell) const;
    // A list whose first two elements are strings.
    bool read_from_list(const Kex_symbol_rec* cell);

    Zor_dynstring text1;
    Zor_dynstring text2;
};

// The longest leading part of the text that is a decimal number (blanks,
// a sign, digits with a point, an exponent) as a real; 0 when there is none.
double v2uru_leading_number(const char* text);
