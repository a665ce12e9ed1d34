#pragma once

// The drawing module's records in a test process: the modules below it
// ("basic", "d23bs", the structure view, "d2con") registered with a first
// model, then the module's records; the module's own schema is not there,
// so the records have no nodes. What the tests share: script cells, the
// records' bytes in both byte orders, a world turned by an angle, text,
// length and post-text objects, and measure services that stand in for the
// module's dimension geometry.

#include "v2uru_values/s_measure_services.h"
#include "v2uru_values/s_position_data.h"
#include "v2uru_values/v_position_records.h"

#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "runtime/mes_print.h"

#include "rec_cells.h"
#include "record_bytes.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class Zor_value;

void v2r_register();

// ---- script cells -------------------------------------------------------------------------------------
// The script values of the construction module's record tests, cell by
// cell; the text of a cell: lists in braces, reals with %g, strings in
// quotes, objects as "object"; "-" for an empty cell.
inline constexpr auto v2r_real = &rec_real;
inline constexpr auto v2r_integer = &rec_integer;
inline constexpr auto v2r_boolean = &rec_boolean;
inline constexpr auto v2r_string = &rec_string;
inline constexpr auto v2r_object = &rec_object;
inline constexpr auto v2r_list = &rec_group;
inline std::string v2r_text(const Kex_symbol_rec* cell)
{
    return rec_text(cell);
}
inline std::string v2r_text(const Kex_symbol_rec& cell)
{
    return rec_text(&cell);
}

// The record's script form and the cell read back into it.
std::string v2r_list_of(Zor_value* value);
bool v2r_read_list(Zor_value* value, const Kex_symbol_rec& list);

// A script attribute of the record's type: the getter's result as text;
// "none" when the type has no such attribute.
std::string v2r_get(Zor_value* value, const char* type_name, const char* name);
// The setter's answer; false too when the attribute has no setter.
bool v2r_set(Zor_value* value, const char* type_name, const char* name, const Kex_symbol_rec& given);
// Whether the attribute is declared with a setter.
bool v2r_settable(const char* type_name, const char* name);

// ---- model-file bytes ---------------------------------------------------------------------------------
struct V2r_form {
    bool lsb_first = false;
    bool derived = false;
    int version = 0;
};
std::string v2r_write(Zor_value* value, const V2r_form& form = {}, bool* written = nullptr);
// True when the value took the bytes and used every one.
bool v2r_read(Zor_value* value, const std::string& bytes, const V2r_form& form = {});
std::string v2r_hex(const std::string& bytes);
std::string v2r_bytes(const std::string& hex);

// The stored version of the value being read.
int v2r_stored_version();

// A data part as a value of its own, so that its file form can be written
// and read alone (the stored version is handed on where the part takes one).
template <class Part>
struct V2r_part : Zor_value {
    Part part;
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class* output) override { return part.write_to_file(output); }
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class* input) override
    {
        if constexpr (requires(Part& p) { p.read_from_file(input, 0); })
            return part.read_from_file(input, v2r_stored_version());
        else
            return part.read_from_file(input);
    }
};

// Bytes composed by hand in the order of a layout, most significant byte
// first.
struct V2r_bytes {
    std::string bytes;
    V2r_bytes& i8(int v);
    V2r_bytes& i16(int v);
    V2r_bytes& i32(int64_t v);
    V2r_bytes& real(double v);
    V2r_bytes& vector(double x, double y, double z);
    V2r_bytes& text(const char* t);
    V2r_bytes& zeros(int n);
};

// ---- objects of the model --------------------------------------------------------------------------------
// The model's first world, and a new world turned by `degrees`.
Zor_object* v2r_first_world();
Zor_object* v2r_turned_world(double degrees);
Zor_object* v2r_string_object(const char* text);
Zor_object* v2r_length_object(double millimetres);
// An object whose value is a post-text record of the kind and texts.
Zor_object* v2r_posttext_object(int32_t kind, const char* first, const char* second);

// ---- messages -------------------------------------------------------------------------------------------
// What is printed while it lives (severe errors and messages without a
// display included).
struct V2r_capture : Mes_print_sink {
    V2r_capture() : previous(&mes_set_print_sink(*this)) {}
    ~V2r_capture() override { mes_set_print_sink(*previous); }
    void write(const char* data, std::size_t size) override { text += std::string(data, size); }
    bool has(const char* part) const { return text.find(part) != std::string::npos; }
    Mes_print_sink* previous;
    std::string text;
};

// ---- the dimension geometry -------------------------------------------------------------------------------
// Services that build a dimension the plain way: the definition points as
// given, the direction turned into the world's frame (a, relative to the
// world, plus the world's angle), the value as the points' distance, the
// dimension line through the definition points, two-point witness lines
// when long witness lines are asked for; clip and bend record their
// calls. Installed while it lives.
struct V2r_services : V2uru_measure_services {
    V2r_services();
    ~V2r_services() override;
    bool build_plc1plc2(V2uru_measure_rec& m, const GDGVector& p1, const GDGVector& p2,
                        const posmeas_rec& position) override;
    bool build_diameter(V2uru_measure_rec& m, const GDGArc& circle, const posmeas_rec& position) override;
    bool build_radius(V2uru_measure_rec& m, const GDGArc& circle, const posmeas_rec& position,
                      bool long_witness) override;
    bool build_angle3points(V2uru_measure_rec& m, const GDGVector& vertex, const GDGVector& q1, const GDGVector& q2,
                            const posmeas_rec& position, bool long_witness) override;
    bool build_angle2lines(V2uru_measure_rec& m, const GDGLine& l1, const GDGLine& l2, bool ray1, bool ray2,
                           const posmeas_rec& position, bool long_witness) override;
    bool build_arc(V2uru_measure_rec& m, const GDGArc& arc, const posmeas_rec& position, bool long_witness) override;
    bool bend_witness_line(V2uru_measure_rec& m, int nr, double len1, double angle, double len2) override;
    bool clip_witness_line(V2uru_measure_rec& m, int nr, double len1, double len2) override;

    std::vector<std::string> calls;
    bool refuse_clips = false;
    V2uru_measure_services* previous;
};
