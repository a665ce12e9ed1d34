// The script attributes of the measure record, all read-only. The ones that
// tell about the text and its settings give nothing for a coordinate-table
// record.

#include "v2uru_values/v_measure_rec.h"

#include "v2uru_values/s_measure_services.h"
#include "v2uru_values/s_measure_text.h"

#include "s_record_io.h"

#include "basic_records/v_dynstring.h"
#include "d23bs_values/s_table_nested.h"
#include "d23bs_values/v_len_rec.h"
#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

#include <cmath>
#include <limits>

namespace {
using M = V2uru_measure_rec;

// The record of the object cell; with `table_too` false none for a
// coordinate-table record.
M* measure_of(Kex_symbol_rec* object, bool table_too = true)
{
    // Callers get null when the cell holds no measure record, or when a coordinate table is
    // excluded. The getters then return without setting a result.
    M* m = basic_value_of<M>(object);
    return m != nullptr && (table_too || m->kind != measure_kind::cotab) ? m : nullptr;
}

// The point behind x1 and y1 depends on the kind: p3 for a radius, the start of the first witness
// line for a diameter, p1 otherwise. A diameter without witness points yields a default vector
// instead of reading the array.
GDGVector first_point(const M& m)
{
    if (m.kind == measure_kind::radiusofsect)
        return m.p3;
    if (m.kind == measure_kind::diamofcircle)
        return m.witness1.npoints > 0 ? m.witness1.points[0] : GDGVector();
    return m.p1;
}

// Counterpart of first_point for x2 and y2: p4 for a radius, the start of the second witness line
// for a diameter, p2 otherwise.
GDGVector second_point(const M& m)
{
    if (m.kind == measure_kind::radiusofsect)
        return m.p4;
    if (m.kind == measure_kind::diamofcircle)
        return m.witness2.npoints > 0 ? m.witness2.points[0] : GDGVector();
    return m.p2;
}

// Gives the offset without changing the record: an absolute position is converted for the answer
// only, whereas resolve_text_offset rewrites trans and clears the flag.
GDGVector text_offset(const M& m)
{
    return m.trans_absolute ? v2uru_measure_services().world_to_local(m, m.trans) : m.trans;
}

// The point function and the axis are template arguments, so each attribute gets a plain function
// of its own that fits the registration table, with one body for all of them.
template <GDGVector (*point)(const M&), double GDGVector::*axis>
void get_coordinate(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (M* m = measure_of(object))
        kex_return_real(result, point(*m).*axis);
}

// An open or full arrow, also in its automatic forms.
bool is_arrow(uint32_t terminator)
{
    return terminator == 0 || terminator == 1 || terminator == 6 || terminator == 7;
}

// For flags that a coordinate table does not have: the `false` makes measure_of return null for
// such a record, and the script gets nothing rather than a false value.
template <bool (*test)(const M&)>
void get_table_flag(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (M* m = measure_of(object, false))
        kex_return_boolean(result, test(*m));
}

// Answers for every kind of measure, a coordinate table included, unlike get_table_flag.
template <bool (*test)(const M&)>
void get_flag(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (M* m = measure_of(object))
        kex_return_boolean(result, test(*m));
}

bool arrow_left(const M& m)
{
    return is_arrow(m.control.first_arrow);
}

bool arrow_right(const M& m)
{
    return is_arrow(m.control.second_arrow);
}

bool half(const M& m)
{
    return m.control.symetrie == 1 || m.control.symetrie == 2;
}

bool parallel(const M& m)
{
    return m.kind == measure_kind::anglesector || m.kind == measure_kind::arclength;
}

bool chain(const M& m)
{
    return m.kind == measure_kind::chain;
}

// Tests trans as stored, without the conversion that text_offset makes for an absolute position.
bool translated(const M& m)
{
    return !GDGVectorIsNull(m.trans);
}

// Tells whether only one side is shown, and the side that counts depends on the kind. With
// first_show set and second_show clear, the arc kinds give true and the others false; with the two
// swapped it is the other way round. A radius gives false in both cases.
bool right_half(const M& m)
{
    const bool first = m.control.first_show, second = m.control.second_show;
    if (v2uru_is_arc_measure_kind(m.kind))
        return first && !second;
    if (m.kind == measure_kind::radiusofsect)
        return false;
    return !first && second;
}

bool outside_text(const M& m)
{
    bool outside = false;
    // The service returns whether it could answer and delivers the answer through the pointer;
    // both must be true, so a failed query reads as not outside.
    return v2uru_measure_services().text_outside(m, &outside) && outside;
}

// A name of the table by the field's value; nothing outside it.
void return_name(Kex_symbol_rec* result, uint32_t value, std::initializer_list<const char*> names)
{
    // A null entry marks a value that has no name. With the table of "measbox", 0 and 3 leave the
    // result unset and 1 gives "underline".
    if (value < names.size() && names.begin()[value] != nullptr)
        kex_return_static_string(result, names.begin()[value]);
}

const Basic_dynstring* text_of(Zor_object* object)
{
    // Null when the object's first value is not a dynamic string, which the callers treat as no
    // text.
    return dynamic_cast<const Basic_dynstring*>(d23bs_first_value_of_object(object));
}

// Returns the geometry as a flat list whose length and meaning depend on the kind, so a script has
// to know the kind before it picks items by position.
void get_geo(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    M* m = measure_of(object);
    if (m == nullptr)
        return;
    // The list is started before the kind is looked at, so a kind without a case below, such as a
    // coordinate table, gives an empty list.
    kex_init_group_return(result);
    switch (m->kind) {
    case measure_kind::plc1plc2:
    case measure_kind::diamofcircle:
    case measure_kind::chain:
    case measure_kind::relative0:
    case measure_kind::relative1:
        // Linear kinds: only the two ends of the dimension line, four numbers.
        for (double v : {m->p4.x, m->p4.y, m->p5.x, m->p5.y})
            v2uru_store_real(result, v);
        break;
    case measure_kind::angle3points:
    case measure_kind::angleofline:
    case measure_kind::angle2lines:
    case measure_kind::anglesector:
    case measure_kind::arclength:
        // Angular kinds: centre, both ends of the dimension line and the radius, seven numbers
        // followed by two flags.
        for (double v : {m->p3.x, m->p3.y, m->p4.x, m->p4.y, m->p5.x, m->p5.y, m->radius})
            v2uru_store_real(result, v);
        // False when the angle is a full turn to within 0.00001, true for a partial one.
        basic_store_boolean(result, std::fabs(m->a - 2.0 * M_PI) > 0.00001);
        basic_store_boolean(result, m->witness1.npoints != 0);
        break;
    case measure_kind::radiusofsect:
        // The direction is given as a unit vector, so an angle of 0 yields 1 and 0.
        v2uru_store_real(result, std::cos(m->a));
        v2uru_store_real(result, std::sin(m->a));
        basic_store_boolean(result, m->witness1.npoints != 0);
        break;
    default:
        break;
    }
}

// Drops the fraction and limits the result to what the integer can hold: 2.9 gives 2, -2.9 gives
// -2 and 3000000000 gives 2147483647. Infinite values and NaN give 0. The limits are needed
// because converting a floating value outside the integer's range is undefined in C++.
int32_t cut_toward_zero(double v)
{
    constexpr double most = std::numeric_limits<int32_t>::max();
    if (!std::isfinite(v))
        return 0;
    return static_cast<int32_t>(std::fmax(-most, std::fmin(most, std::trunc(v))));
}
}  // namespace

void V2uru_measure_rec::register_class()
{
    basic_record_pool<V2uru_measure_rec>("measure_rec");
    using G = GDGVector;
    // Each row holds the script name, the getter and the read-only type. A getter that finds no
    // value leaves the result unset. The plus sign before a lambda turns it into a plain function
    // pointer, the same type as the template getters.
    basic_register_script_type(
        class_name,
        {{"x1", get_coordinate<first_point, &G::x>, v2uru_read_only_real},
         {"x2", get_coordinate<second_point, &G::x>, v2uru_read_only_real},
         {"y1", get_coordinate<first_point, &G::y>, v2uru_read_only_real},
         {"y2", get_coordinate<second_point, &G::y>, v2uru_read_only_real},
         {"transx", get_coordinate<text_offset, &G::x>, v2uru_read_only_real},
         {"transy", get_coordinate<text_offset, &G::y>, v2uru_read_only_real},
         {"arrow_left", get_table_flag<arrow_left>, v2uru_read_only_boolean},
         {"arrow_right", get_table_flag<arrow_right>, v2uru_read_only_boolean},
         {"right_half", get_table_flag<right_half>, v2uru_read_only_boolean},
         {"half", get_table_flag<half>, v2uru_read_only_boolean},
         {"outside_text", get_table_flag<outside_text>, v2uru_read_only_boolean},
         {"parallel", get_flag<parallel>, v2uru_read_only_boolean},
         {"dist",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              // The text is made anew from norm on each access. It is a temporary that ends with
              // this statement, unlike the literals returned as static strings elsewhere in the
              // table.
              if (M* m = measure_of(object, false))
                  kex_return_local_string(result, v2uru_format_measure_value(m->control, m->kind, m->norm).c_str());
          },
          v2uru_read_only_string},
         {"font",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              if (M* m = measure_of(object))
                  kex_return_local_string(result, m->get_font());
          },
          v2uru_read_only_string},
         {"h",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              M* m = measure_of(object);
              // The height is held as an object; only a length record as its first value gives a
              // result.
              const auto* h = m != nullptr ? dynamic_cast<const D23bs_len_rec*>(d23bs_first_value_of_object(m->h)) : nullptr;
              if (h != nullptr)
                  kex_return_real(result, h->get_value());
          },
          v2uru_read_only_real},
         {"tl",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              double width = 0.0;
              // The width comes from the measure services, and a failed query leaves the result
              // unset.
              if (M* m = measure_of(object, false); m != nullptr && v2uru_measure_services().text_width(*m, &width))
                  kex_return_real(result, width);
          },
          v2uru_read_only_real},
         {"geo", get_geo, v2uru_read_only_list},
         {"chain", get_flag<chain>, v2uru_read_only_boolean},
         {"a",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              // In radians and as stored, whereas the script list form gives degrees relative to
              // the world.
              if (M* m = measure_of(object))
                  kex_return_real(result, m->a);
          },
          v2uru_read_only_real},
         {"translated", get_flag<translated>, v2uru_read_only_boolean},
         {"world", d2con_get_world<M>, v2uru_read_only_object},
         {"digitstype",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              // The cast keeps the result between 0 and 65535.
              if (M* m = measure_of(object, false))
                  kex_return_integer(result, static_cast<uint16_t>(m->control.digits));
          },
          v2uru_read_only_integer},
         {"meastype",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              if (M* m = measure_of(object))
                  kex_return_static_string(result, v2uru_measure_kind_type(m->kind));
          },
          v2uru_read_only_string},
         {"measbox",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              if (M* m = measure_of(object, false))
                  return_name(result, m->control.box, {nullptr, "underline", "upperline"});
          },
          v2uru_read_only_string},
         {"meassymbol",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              if (M* m = measure_of(object, false))
                  return_name(result, m->control.meassymbol, {nullptr, "diam", "almost", "square", "repet"});
          },
          v2uru_read_only_string},
         {"measkind",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              // Value 0 has a name here, so an ordinary measure answers "meas_nul", while the box
              // and symbol attributes give nothing for 0.
              if (M* m = measure_of(object, false))
                  return_name(result, m->control.measkind,
                              {"meas_nul", "meas_raw", "meas_aux", "meas_theoretical", "box_control", "box_contline"});
          },
          v2uru_read_only_string},
         {"repeat",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              // A script gets a whole number even when the stored count has a fraction.
              if (M* m = measure_of(object, false))
                  kex_return_integer(result, cut_toward_zero(m->control.repeat));
          },
          v2uru_read_only_integer},
         {"real_measure",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              if (M* m = measure_of(object, false))
                  kex_return_real(result, m->control.real_measure);
          },
          v2uru_read_only_real},
         {"mtpos",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              if (M* m = measure_of(object, false))
                  return_name(result, m->control.mtpos, {"text_upper", "text_under", "text_middle"});
          },
          v2uru_read_only_string},
         {"faktor",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              if (M* m = measure_of(object, false))
                  kex_return_real(result, m->control.factor);
          },
          v2uru_read_only_real},
         {"angleunit",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              if (M* m = measure_of(object, false))
                  return_name(result, m->control.angleunit, {"degree", "radian", "degreedec", "degreeminsec"});
          },
          v2uru_read_only_string},
         {"unitcomment",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              // Answers for a coordinate table too, unlike the text attributes that follow.
              if (M* m = measure_of(object))
                  kex_return_string(result, m->control.unitcomment);
          },
          v2uru_read_only_string},
         {"pretext",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              M* m = measure_of(object, false);
              if (const Basic_dynstring* text = m != nullptr ? text_of(m->pre) : nullptr)
                  kex_return_string(result, text->data);
          },
          v2uru_read_only_string},
         {"posttext",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              M* m = measure_of(object, false);
              // Hands back the first value itself, whatever its type, where "pretext" and
              // "comment" accept only a dynamic string and return its characters.
              if (Zor_value* post = m != nullptr ? d23bs_first_value_of_object(m->post) : nullptr)
                  basic_return_value(result, post);
          },
          v2uru_read_only_object},
         {"comment",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              M* m = measure_of(object, false);
              if (const Basic_dynstring* text = m != nullptr ? text_of(m->comment) : nullptr)
                  kex_return_string(result, text->data);
          },
          v2uru_read_only_string},
         {"norm",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              if (M* m = measure_of(object, false))
                  kex_return_real(result, m->norm);
          },
          v2uru_read_only_real},
         {"warc",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              if (M* m = measure_of(object, false))
                  kex_return_integer(result, m->warc);
          },
          v2uru_read_only_integer}});
    // A local static, so the stamp is built once, on the first registration.
    static const Zor_version stamp("mch/v2uru/src/v_measure_re", __DATE__, __TIME__);
}
