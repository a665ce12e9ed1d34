/*
 * Keeps a kind number together with the data the kinds need, and carries both to and from model
 * files and script symbols. The file form holds every data member whatever the kind, while the
 * symbol form holds only what the kind uses. The file reader fills a local record and assigns it
 * at the end; the symbol reader resets the record and fills it in place, so a failed symbol read
 * can leave defaults or part of the new data. points_a and points_b run in parallel, as do
 * int_values and real_values, and one count stands for each pair of lists.
 */
#include "d2con_values/v_endcond_rec.h"

#include "s_record_io.h"

#include "kex/kex_symbol.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <type_traits>

BASIC_DEFINE_POOL(D2con_endcond_rec, "endcond_rec")

D2con_endcond_rec::D2con_endcond_rec() = default;
D2con_endcond_rec::~D2con_endcond_rec() = default;

// The condition's members only: the value's own identity stays.
D2con_endcond_rec& D2con_endcond_rec::operator=(const D2con_endcond_rec&) = default;

BASIC_MEMBER_COPY(D2con_endcond_rec)

void D2con_endcond_rec::reset()
{
    // One default-built record serves as the template for every reset. Going through operator=
    // clears the members without touching the identity of the value.
    static const D2con_endcond_rec defaults;
    *this = defaults;
}

// Returns a number between endcond_none and endcond_vectors unchanged and turns anything else into
// endcond_none. Being a plain range test, it relies on the kinds lying next to each other: a new
// kind has to fall inside the range or both readers will drop it. With report off the correction
// is silent.
int32_t endcond_check_and_correct_enu(int32_t value, bool report)
{
    if (value >= D2con_endcond_rec::endcond_none && value <= D2con_endcond_rec::endcond_vectors)
        return value;
    if (report) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "ERROR: endcond_check_and_correct_enu - illegal endcond_type: %d.\n       Taken value "
                      "'endcond_none' (%d) instead.\n",
                      static_cast<int>(value), static_cast<int>(D2con_endcond_rec::endcond_none));
        mes_print(line);
    }
    return D2con_endcond_rec::endcond_none;
}

D2CON_NODE_OF(D2con_endcond_rec, d2con_node_index::endcond_rec)

namespace {

bool same_reals(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > 0.00001)
            return false;
    return true;
}

}  // namespace

// The tolerance applies to the list real_values only. The single real_value has to match exactly.
D2CON_COMPARISON(D2con_endcond_rec, endcond_type == o.endcond_type && tangent == o.tangent &&
                                        points_a == o.points_a && points_b == o.points_b &&
                                        int_values == o.int_values && same_reals(real_values, o.real_values) &&
                                        vector1 == o.vector1 && vector2 == o.vector2 && real_value == o.real_value)

zor_boolean D2con_endcond_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    // The order of the fields is the format: kind, tangent, counted point pairs, counted number
    // pairs, two vectors, one real. READ_FROM_FILE takes them in the same order for version 2, so
    // a change here needs a new version there.
    Zor_mif_buffer_class* out = d2con_out(output);
    if (out == nullptr || !out->put_int(endcond_type) || !d2con_put_vector(out, tangent) ||
        !out->put_int(point_count()))
        return false;
    // Points go out interleaved, a[0], b[0], a[1], b[1] and so on, under the one count written
    // before. That count has to equal the number of turns of this loop, and points_b must be as
    // long as points_a, or the reader gets out of step.
    for (std::size_t i = 0; i < points_a.size(); ++i)
        if (!d2con_put_vector(out, points_a[i]) || !d2con_put_vector(out, points_b[i]))
            return false;
    if (!out->put_int(value_count()))
        return false;
    // Interleaved in the same way: an integer, then the real that belongs to it.
    for (std::size_t i = 0; i < int_values.size(); ++i)
        if (!out->put_int(int_values[i]) || !out->put_double(real_values[i]))
            return false;
    return d2con_put_vector(out, vector1) && d2con_put_vector(out, vector2) && out->put_double(real_value);
}

namespace {

// A count from the file: not negative, and no larger than the bytes that
// are left hold at `bytes_each` bytes an entry.
bool get_count(Zor_mif_buffer_class* in, int32_t bytes_each, int32_t* count)
{
    if (!d2con_get_int(in, count) || *count < 0)
        return false;
    // The product is formed in 64 bits, since a count of 100,000,000 at 48 bytes needs
    // 4,800,000,000, which int32_t cannot hold. The comparison with INT32_MAX then makes the cast
    // lossless. Passing this test also bounds the resize that the caller does with the count.
    const int64_t needed = static_cast<int64_t>(*count) * bytes_each;
    return needed <= INT32_MAX && !in->would_pass_end(static_cast<int32_t>(needed));
}

}  // namespace

// A refused read leaves the record as it was.
zor_boolean D2con_endcond_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d2con_in(input);
    // The version selects the layout: 0 holds the kind alone, 1 adds the tangent, 2 holds all
    // members.
    const int version = d2con_record_version(input);
    if (version < 0 || version > 2)
        return false;
    D2con_endcond_rec read;
    int32_t kind = 0;
    if (!d2con_get_int(in, &kind))
        return false;
    if (version < 2) {
        // The older layouts accept only the kinds 1 to endcond_natural. Other numbers become
        // endcond_none without a message, unlike the checked conversion used for version 2.
        read.endcond_type = kind >= 1 && kind <= endcond_natural ? kind : endcond_none;
        if (version == 1 && !d2con_get_vector(in, &read.tangent))
            return false;
        *this = read;
        return true;
    }
    // Correcting an illegal kind does not end the read. The layout after it is the same for every
    // kind, so the following fields are still found at their places.
    read.endcond_type = endcond_check_and_correct_enu(kind, true);
    int32_t points = 0, values = 0;
    // An entry takes 48 bytes, two vectors of 24 bytes each: a count of 3 is accepted only if 144
    // bytes are left.
    if (!d2con_get_vector(in, &read.tangent) || !get_count(in, 48, &points))
        return false;
    read.points_a.resize(static_cast<std::size_t>(points));
    read.points_b.resize(static_cast<std::size_t>(points));
    for (int32_t i = 0; i < points; ++i)
        if (!d2con_get_vector(in, &read.points_a[i]) || !d2con_get_vector(in, &read.points_b[i]))
            return false;
    // An entry takes 12 bytes, a 4-byte integer and an 8-byte real.
    if (!get_count(in, 12, &values))
        return false;
    read.int_values.resize(static_cast<std::size_t>(values));
    read.real_values.resize(static_cast<std::size_t>(values));
    for (int32_t i = 0; i < values; ++i)
        if (!d2con_get_int(in, &read.int_values[i]) || !d2con_get_double(in, &read.real_values[i]))
            return false;
    if (!d2con_get_vector(in, &read.vector1) || !d2con_get_vector(in, &read.vector2) ||
        !d2con_get_double(in, &read.real_value))
        return false;
    *this = read;
    return true;
}

namespace {

// The points form a group of their own, which is stored in the outer group as a single item. The
// reader therefore finds each list at a fixed place, however many points it has.
void store_points(Kex_symbol_rec* group, const std::vector<GDGVector>& points)
{
    Kex_symbol_rec list;
    kex_init_group_return(&list);
    for (const GDGVector& p : points)
        d2con_store_point(&list, p);
    kex_store_group_symbol(group, &list);
}

template <class T>
void store_numbers(Kex_symbol_rec* group, const std::vector<T>& numbers)
{
    Kex_symbol_rec list;
    kex_init_group_return(&list);
    for (T v : numbers) {
        Kex_symbol_rec c;
        // Decided at compile time, so that integers stay integers in the symbol and are not turned
        // into reals. The reader fetches them with d2con_read_integer.
        if constexpr (std::is_same_v<T, int32_t>)
            c.set_integer(v);
        else
            c.set_real(v);
        kex_store_group_symbol(&list, &c);
    }
    kex_store_group_symbol(group, &list);
}

void store_integer(Kex_symbol_rec* group, int32_t v)
{
    Kex_symbol_rec c;
    c.set_integer(v);
    kex_store_group_symbol(group, &c);
}

// `count` entries of a group, each read by `read`.
template <class T, class Read>
bool read_list(Kex_symbol_rec* cell, int32_t count, std::vector<T>* list, Read read)
{
    // The count comes from the item ahead of the list and has to agree with the group: a count of
    // 3 with two entries is refused. When an entry cannot be read, the list keeps its new length
    // and the entries before it.
    D2con_group_items g(cell);
    if (!g.is_group || g.items.size() != static_cast<std::size_t>(count))
        return false;
    list->resize(g.items.size());
    for (std::size_t i = 0; i < g.items.size(); ++i)
        if (!read(g.items[i], &(*list)[i]))
            return false;
    return true;
}

}  // namespace

// The kinds 8 and 9 are written in the form their reader takes: without a
// tangent, which they do not use.
void D2con_endcond_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    // Only these four kinds carry data and become a group. The others are written as a bare
    // integer, which READ_FROM_SYMBOL accepts beside the group form.
    if (endcond_type != endcond_explicit && endcond_type != endcond_points && endcond_type != endcond_values &&
        endcond_type != endcond_vectors) {
        cell->set_integer(endcond_type);
        return;
    }
    kex_init_group_return(cell);
    store_integer(cell, endcond_type);
    switch (endcond_type) {
    case endcond_explicit: d2con_store_point(cell, tangent); break;
    case endcond_points:
        store_integer(cell, point_count());
        store_points(cell, points_a);
        store_points(cell, points_b);
        break;
    case endcond_values:
        store_integer(cell, value_count());
        store_numbers(cell, int_values);
        store_numbers(cell, real_values);
        break;
    // Only endcond_vectors gets here, because the test at the top let just four kinds through. Its
    // three values sit in an inner group of their own, and the reader insists on exactly three.
    default: {
        Kex_symbol_rec data;
        kex_init_group_return(&data);
        d2con_store_point(&data, vector1);
        d2con_store_point(&data, vector2);
        Kex_symbol_rec number;
        number.set_real(real_value);
        kex_store_group_symbol(&data, &number);
        kex_store_group_symbol(cell, &data);
        break;
    }
    }
}

zor_boolean D2con_endcond_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    // Resetting first matters because only the members of the kind that is read are filled; the
    // others must not keep data of an earlier kind.
    reset();
    if (cell == nullptr)
        return false;
    D2con_group_items items(cell);
    int32_t kind = 0;
    if (!items.is_group) {
        if (!d2con_read_integer(cell, &kind))
            return false;
    } else if (items.items.empty()) {
        // An empty group is valid input and yields the default record.
        return true;
    } else if (!d2con_read_integer(items.next(), &kind)) {
        return false;
    }
    endcond_type = endcond_check_and_correct_enu(kind, true);
    bool ok = true;
    int32_t count = 0;
    switch (endcond_type) {
    case endcond_explicit: ok = d2con_read_point(items.next(), &tangent); break;
    case endcond_points:
        // The && chain runs from left to right and stops at the first failure. The count is thus
        // read and found not negative before it is used to check both lists.
        ok = d2con_read_integer(items.next(), &count) && count >= 0 &&
             read_list(items.next(), count, &points_a, d2con_read_point) &&
             read_list(items.next(), count, &points_b, d2con_read_point);
        break;
    case endcond_values:
        ok = d2con_read_integer(items.next(), &count) && count >= 0 &&
             read_list(items.next(), count, &int_values, d2con_read_integer) &&
             read_list(items.next(), count, &real_values, d2con_read_real);
        break;
    case endcond_vectors: {
        D2con_group_items data(items.next());
        ok = data.is_group && data.items.size() == 3 && d2con_read_point(data.items[0], &vector1) &&
             d2con_read_point(data.items[1], &vector2) && d2con_read_real(data.items[2], &real_value);
        break;
    }
    default: break;
    }
    // Items left over make the read fail. A kind without data may come as a group holding just its
    // number, but not with a second item.
    return ok && !items.more();
}

void D2con_endcond_rec::register_class()
{
    basic_record_pool<D2con_endcond_rec>("endcond_rec");
    // The static is built on the first call only, so registering again makes no second stamp.
    static const Zor_version stamp("mch/d2con/src/v_endcond_rec", __DATE__, __TIME__);
}
