/*
 * Names the kinds of measure, and compares and stores the control record of a measure. One table
 * indexed by kind number serves the lookups by number and by keyword. The writer and the reader
 * walk the fields in the same order with no tags between them, so a field moved or added in one
 * must be moved or added in the other. The reader fills a copy and takes it over once the whole
 * payload has proved to be there.
 */
#include "v2uru_values/s_control_data.h"

#include "s_record_io.h"

#include "basic_records/v_pattern.h"

#include <cstring>

namespace {
// The position of an entry is the number the model file stores for the kind, so reordering the
// table would change the meaning of stored drawings.
struct Kind_entry {
    const char* keyword;
    const char* type;
};
// By kind number; the empty keyword stands at nokind.
constexpr Kind_entry kinds[v2uru_measure_kind_count] = {
    {"plc1plc2", "distancet"},   {"radiusofsect", "radiust"}, {"diamofcircle", "distancet"},
    {"angle3points", "anglet"},  {"angleofline", "anglet"},   {"angle2lines", "anglet"},
    {"anglesector", "anglet"},   {"arclength", "arct"},       {"chain", "distancet"},
    {"relative0", "distancet"},  {"relative1", "distancet"},  {"", "unknown"},
    {"cotab", "tablet"},
};

uint32_t index_of(measure_kind kind)
{
    return static_cast<uint32_t>(kind);
}
}  // namespace

const char* v2uru_measure_kind_keyword(measure_kind kind)
{
    return index_of(kind) < v2uru_measure_kind_count ? kinds[index_of(kind)].keyword : nullptr;
}

bool v2uru_measure_kind_of(const char* keyword, measure_kind* kind)
{
    // An unknown or null keyword leaves *kind as it was. The empty keyword is found as well and
    // gives nokind.
    if (keyword == nullptr)
        return false;
    for (uint32_t i = 0; i < v2uru_measure_kind_count; ++i)
        if (std::strcmp(kinds[i].keyword, keyword) == 0) {
            *kind = static_cast<measure_kind>(i);
            return true;
        }
    return false;
}

const char* v2uru_measure_kind_type(measure_kind kind)
{
    return index_of(kind) < v2uru_measure_kind_count ? kinds[index_of(kind)].type : "unknown";
}

bool v2uru_is_arc_measure_kind(measure_kind kind)
{
    return kind == measure_kind::angle3points || kind == measure_kind::angle2lines ||
           kind == measure_kind::anglesector || kind == measure_kind::arclength;
}

bool control_rec::operator==(const control_rec& o) const
{
    // Numbers are compared exactly. Because identity is tested first, a record holding a NaN still
    // equals itself, though not its own copy.
    return this == &o ||
           (kind == o.kind && digits == o.digits && show_zeros == o.show_zeros && show_point == o.show_point &&
            symetrie == o.symetrie && first_pos == o.first_pos && first_arrow == o.first_arrow &&
            first_udo == o.first_udo && first_show == o.first_show && second_pos == o.second_pos &&
            second_arrow == o.second_arrow && second_udo == o.second_udo && second_show == o.second_show &&
            witness == o.witness && box == o.box && real_measure == o.real_measure && measkind == o.measkind &&
            meassymbol == o.meassymbol && repeat == o.repeat && angleunit == o.angleunit && mtpos == o.mtpos &&
            factor == o.factor && unitcomment == o.unitcomment);
}

namespace {
// The writer asks this both for the byte and for whether a udo text follows it, so the two cannot
// disagree.
char arrow_byte(uint32_t arrow)
{
    return static_cast<char>(arrow <= control_rec::arrow_short_point ? arrow : 0);
}

// An enumeration's stored number when it is in 0..last, else the field as
// it was.
uint32_t in_range(uint8_t stored, uint32_t last, uint32_t field)
{
    // The caller has already taken the byte from the payload, so a refused number does not shift
    // the fields after it: a stored 7 with last 2 just keeps the old field.
    return stored <= last ? stored : field;
}
}  // namespace

bool control_rec::write_to_file(Zor_fil_model_output_class* output) const
{
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr)
        return false;
    const uint32_t k = index_of(kind);
    // The fixed-width fields: 4 + 4 + 2 + 30 + 1 bytes beside the texts.
    Zor_mif_run run(out, 41);
    // A kind outside the table is stored as 0, which reads back as plc1plc2.
    run.put_short(static_cast<int16_t>(k < v2uru_measure_kind_count ? k : 0));
    run.put_short(digits);
    run.put_char(show_zeros ? 1 : 0);
    run.put_char(static_cast<char>(symetrie));
    run.put_char(static_cast<char>(first_pos));
    run.put_char(arrow_byte(first_arrow));
    if (arrow_byte(first_arrow) == arrow_udo)
        run.put_string(first_udo);
    run.put_char(static_cast<char>(second_pos));
    run.put_char(arrow_byte(second_arrow));
    if (arrow_byte(second_arrow) == arrow_udo)
        run.put_string(second_udo);
    run.put_char(witness ? 1 : 0);
    run.put_char(static_cast<char>(box));
    run.put_double(real_measure);
    run.put_char(static_cast<char>(measkind));
    run.put_char(static_cast<char>(meassymbol));
    run.put_double(repeat);
    run.put_char(static_cast<char>(angleunit));
    run.put_char(static_cast<char>(mtpos));
    run.put_double(factor);
    run.put_string(unitcomment);
    // Being last, this byte can be absent without moving another field; the reader takes it only
    // when with_separator is set.
    run.put_char(show_point ? 1 : 0);
    return run.ok();
}

bool control_rec::read_from_file(Zor_fil_model_input_class* input, bool with_separator)
{
    // Read into a copy: a short form changes nothing.
    V2uru_payload in(input);
    // What the payload does not carry keeps its value through this copy: first_show, second_show,
    // and a udo text whose arrow is of another sort.
    control_rec r = *this;
    const int16_t k = in.i16();
    if (k >= 0 && k < static_cast<int16_t>(v2uru_measure_kind_count))
        r.kind = static_cast<measure_kind>(k);
    r.digits = in.i16();
    r.show_zeros = in.byte() != 0;
    r.symetrie = in_range(in.byte(), 2, r.symetrie);
    r.first_pos = in_range(in.byte(), 2, r.first_pos);
    const uint8_t first = in.byte();
    r.first_arrow = in_range(first, arrow_short_point, r.first_arrow);
    // The stored byte decides, not r.first_arrow. If the record already held arrow_udo and the
    // byte is out of range, the field stays arrow_udo but no text follows in the payload; reading
    // one would misplace the rest.
    if (first == arrow_udo)
        r.first_udo = in.text();
    r.second_pos = in_range(in.byte(), 2, r.second_pos);
    const uint8_t second = in.byte();
    r.second_arrow = in_range(second, arrow_short_point, r.second_arrow);
    if (second == arrow_udo)
        r.second_udo = in.text();
    r.witness = in.byte() != 0;
    r.box = in_range(in.byte(), 2, r.box);
    r.real_measure = in.real();
    r.measkind = in_range(in.byte(), 5, r.measkind);
    r.meassymbol = in_range(in.byte(), 4, r.meassymbol);
    r.repeat = in.real();
    r.angleunit = in_range(in.byte(), 3, r.angleunit);
    r.mtpos = in_range(in.byte(), 2, r.mtpos);
    r.factor = in.real();
    r.unitcomment = in.text();
    if (with_separator)
        r.show_point = in.byte() != 0;
    if (!in.ok())
        return false;
    *this = r;
    return true;
}
