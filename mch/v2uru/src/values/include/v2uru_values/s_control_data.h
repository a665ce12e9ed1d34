#pragma once

// The control data of a dimension ("measure"): how its value is formatted
// (decimals, zeros, decimal separator, factor, angle unit), its two
// terminators and their places, symmetry and half dimensions, witness
// lines, the box or line around the value, the kind of value, the symbol
// before the value and the unit comment.
//
// File form (numbers in the buffer's byte order): kind (int16; a kind
// outside 0 to 12 as 0), digits (int16), show_zeros, symetrie, first_pos
// and first_arrow (a byte each; an arrow above 9 as 0), first_udo (a text,
// only with arrow 5), second_pos, second_arrow, second_udo (likewise),
// witness, box (bytes), real_measure (double), measkind, meassymbol
// (bytes), repeat (double), angleunit, mtpos (bytes), factor (double),
// unitcomment (a text) and show_point (a byte, always written, read only
// when the caller asks for it). The reader takes an enumeration only when
// the stored number is in its range and keeps the field otherwise;
// first_show and second_show are not stored.
//
// Script form: a list of keywords, some as a list of the keyword and a
// value (write_to_list gives 17 elements); the reader keeps the historic
// spellings "whith_witness" and "symb_nul" where the writer says
// "with_witness" and "nul".

#include "runtime/zor_dynstring.h"

#include <cstdint>

class Zor_fil_model_input_class;

class Zor_fil_model_output_class;
class Kex_symbol_rec;

// The kinds of dimension, file-stable numbers.
enum class measure_kind : uint32_t {
    plc1plc2 = 0,
    radiusofsect = 1,
    diamofcircle = 2,
    angle3points = 3,
    angleofline = 4,
    angle2lines = 5,
    anglesector = 6,
    arclength = 7,
    chain = 8,
    relative0 = 9,
    relative1 = 10,
    nokind = 11,
    cotab = 12,
};
constexpr uint32_t v2uru_measure_kind_count = 13;

// The kind's keyword of the script form ("plc1plc2" ... "cotab"; "" for
// nokind), none outside 0 to 12.
const char* v2uru_measure_kind_keyword(measure_kind kind);
// The kind of a keyword; false for a text that is none of the 13.
bool v2uru_measure_kind_of(const char* keyword, measure_kind* kind);
// The category of the kind: "distancet", "radiust", "anglet", "arct",
// "tablet"; "unknown" for nokind and any other value.
const char* v2uru_measure_kind_type(measure_kind kind);
// The kinds measured by an angle with a dimension arc (angle3points,
// angle2lines, anglesector, arclength).
bool v2uru_is_arc_measure_kind(measure_kind kind);

class control_rec {
public:
    // The terminators.
    static constexpr uint32_t arrow_empty = 0, arrow_full = 1, arrow_point = 2, arrow_cross = 3, arrow_none = 4,
                              arrow_udo = 5, arrow_auto_empty = 6, arrow_auto_full = 7, arrow_short_none = 8,
                              arrow_short_point = 9;

    control_rec() = default;
    control_rec(const control_rec& other) = default;
    control_rec& operator=(const control_rec& other) = default;

    // Every field: doubles exactly, texts by content.
    bool operator==(const control_rec& other) const;

    bool write_to_file(Zor_fil_model_output_class* output) const;
    // False, and the data as it was, when the form is short;
    // `with_separator` reads the trailing show_point byte.
    bool read_from_file(Zor_fil_model_input_class* input, bool with_separator);

    void write_to_list(Kex_symbol_rec* list) const;
    // True when every element was understood; the fields set before a bad
    // element keep their new values.
    // A list without a ("factor", x) gives the dimension `unit_factor`:
    // the length unit of the drawing it is read for.
    bool read_from_list(const Kex_symbol_rec* list, double unit_factor = 1.0);

    // In memory by width, without padding between them (every dimension
    // and every control value holds one); the file order is the writer's.
    // The settings below the kind are one-byte codes in the file and here.
    Zor_dynstring first_udo;
    Zor_dynstring second_udo;
    Zor_dynstring unitcomment;
    double real_measure = 0.0;
    double repeat = 1.0;
    double factor = 1.0;
    measure_kind kind = measure_kind::nokind;
    uint8_t symetrie = 0;      // 0 "normal", 1 "symetrie", 2 "half"
    uint8_t first_pos = 0;     // 0 "first_auto", 1 "first_in", 2 "first_out"
    uint8_t first_arrow = arrow_empty;
    uint8_t second_pos = 0;
    uint8_t second_arrow = arrow_empty;
    uint8_t box = 0;           // 0 "box_nul", 1 "box_under", 2 "box_upper"
    uint8_t measkind = 0;      // 0 "meas_nul", 1 "raw", 2 "aux", 3 "theoretical", 4 "control", 5 "contline"
    uint8_t meassymbol = 0;    // 0 "nul", 1 "diam", 2 "almost", 3 "square", 4 "repeat"
    uint8_t angleunit = 2;     // 0 "degree", 1 "radian", 2 "degreedec", 3 "degreeminsec"
    uint8_t mtpos = 0;         // 0 "text_upper", 1 "text_under", 2 "text_middle"
    int16_t digits = 2;
    bool show_zeros = false;
    bool first_show = true;
    bool second_show = true;
    bool witness = true;
    bool show_point = false;    // the decimal point; false: a comma
};
