/*
 * Keeps a pattern of member objects, given by two steps with counts and a set of further steps,
 * and saves it in the model file. Two lists record positions that are deleted or dissolved, the
 * latter with an action number each. Both are fixed arrays with a separate count, and entries
 * beyond the count mean nothing. Writer and reader must agree field by field; the reader fills the
 * record in place, so a failed read leaves it partly changed.
 */
#include "d2con_values/v_graphinst_rec.h"

#include "s_record_io.h"

#include "file_io/fil_input.h"
#include "file_io/fil_output.h"

#include <algorithm>

BASIC_DEFINE_POOL(D2con_graphinst_rec, "graphinst_rec")

D2con_graphinst_rec::D2con_graphinst_rec() = default;
D2con_graphinst_rec::~D2con_graphinst_rec() = default;

// The style stays the record's own; of the geometry part only the depth
// object is taken.
D2con_graphinst_rec& D2con_graphinst_rec::operator=(const D2con_graphinst_rec& other)
{
    // The members are listed by hand because the style must not be copied. A new member has to be
    // added here too, or copies will lack it.
    if (this == &other)
        return *this;
    // The cast restricts this assignment to the drawable part. Assigning the whole object here
    // would call this operator again.
    static_cast<g2d_drawable&>(*this) = other;
    z_object = other.z_object;
    step1 = other.step1;
    count1 = other.count1;
    step2 = other.step2;
    count2 = other.count2;
    extra_steps = other.extra_steps;
    extra_counts = other.extra_counts;
    members = other.members;
    element_count = other.element_count;
    element_ids = other.element_ids;
    valued_count = other.valued_count;
    valued_ids = other.valued_ids;
    valued_values = other.valued_values;
    return *this;
}

BASIC_MEMBER_COPY(D2con_graphinst_rec)

void D2con_graphinst_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    // Three places hold references: the drawable part, the depth object and the member group. One
    // that is not passed on here cannot be relinked.
    g2d_drawable::find_object(function, data);
    if (z_object != nullptr)
        function(&z_object, data);
    members.FIND_OBJECT(function, data);
}

zor_boolean D2con_graphinst_rec::handle_node_event(zor_node_rec* node, void*)
{
    // The pattern follows its steps and members: a copy or a transformation
    // changes nothing of the record itself.
    return d2con_is_event(node, "group_copy") || d2con_is_event(node, "group_copymirror") ||
           d2con_is_event(node, "apply_tsf");
}

D2CON_NODE_OF(D2con_graphinst_rec, d2con_node_index::graphinst_rec)

bool D2con_graphinst_rec::operator==(const Zor_value& other) const
{
    return basic_compare_stub(*this, other, "D2con_graphinst_rec");
}

// ---- the position lists ----------------------------------------------------------------------

namespace {
bool lacks(const std::array<D2con_gi_el_id, D2con_graphinst_rec::list_capacity>& list, int16_t count,
           const D2con_gi_el_id& id)
{
    // The clamp keeps the end of the search inside the array for a count that is negative or too
    // large. With a count of 0 the range is empty and every id is lacking.
    const auto end = list.begin() + std::clamp<int>(count, 0, D2con_graphinst_rec::list_capacity);
    return std::find(list.begin(), end, id) == end;
}
}  // namespace

bool D2con_graphinst_rec::lacks_deleted_id(const D2con_gi_el_id& id) const
{
    return lacks(element_ids, element_count, id);
}

bool D2con_graphinst_rec::lacks_dissolved_id(const D2con_gi_el_id& id) const
{
    return lacks(valued_ids, valued_count, id);
}

bool D2con_graphinst_rec::add_deleted_id(const D2con_gi_el_id& id)
{
    // A full list refuses the id and stays unchanged. An id that is already listed would take a
    // second slot; lacks_deleted_id tells beforehand.
    if (element_count < 0 || element_count >= list_capacity)
        return false;
    element_ids[static_cast<std::size_t>(element_count++)] = id;
    return true;
}

bool D2con_graphinst_rec::add_dissolved_id(const D2con_gi_el_id& id, int32_t action_number)
{
    if (valued_count < 0 || valued_count >= list_capacity)
        return false;
    // The id and its action number share one index, and the count goes up only after both are
    // stored.
    valued_ids[static_cast<std::size_t>(valued_count)] = id;
    valued_values[static_cast<std::size_t>(valued_count)] = action_number;
    ++valued_count;
    return true;
}

std::vector<Zor_object*> D2con_graphinst_rec::member_list()
{
    // settle() comes before the count is taken, so that count() and at() speak of the same state
    // of the group.
    members.settle();
    std::vector<Zor_object*> list;
    list.reserve(static_cast<std::size_t>(members.count()));
    for (int i = 0; i < members.count(); ++i)
        list.push_back(members.at(i));
    return list;
}

void D2con_graphinst_rec::reverse_members()
{
    // The list has to be taken before clear(), which empties the group it comes from. Members A,
    // B, C are then stored back as C, B, A.
    std::vector<Zor_object*> list = member_list();
    members.clear();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        members.store_object(*it, false);
}

// ---- model file ------------------------------------------------------------------------------

namespace {
bool put_id(Zor_mif_buffer_class* out, const D2con_gi_el_id& id)
{
    // No length is written, as get_id reads the same fixed number of entries.
    for (int16_t v : id)
        if (!out->put_int(v))
            return false;
    return true;
}

bool get_id(Zor_mif_buffer_class* in, D2con_gi_el_id* id)
{
    for (int16_t& v : *id) {
        int32_t word = 0;
        if (!d2con_get_int(in, &word))
            return false;
        v = static_cast<int16_t>(word);
    }
    return true;
}

// A list count of the file: 0 to the capacity. A larger one was never
// written by this system; the record is refused rather than cut.
bool get_list_count(Zor_mif_buffer_class* in, int limit, int32_t* count)
{
    return d2con_get_int(in, count) && *count >= 0 && *count <= limit;
}

bool get_count(Zor_mif_buffer_class* in, int16_t* count)
{
    // The file has a full integer, the record a 16-bit count. On a failed read the caller's count
    // is not touched.
    int32_t word = 0;
    if (!d2con_get_int(in, &word))
        return false;
    *count = static_cast<int16_t>(word);
    return true;
}
}  // namespace

zor_boolean D2con_graphinst_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    if (!g2d_drawable::write_to_file(output))
        return false;
    // In the short form the record ends after the drawable part. The reader learns of this through
    // the flag that g2d_drawable::read_from_file sets.
    if (!d2con_write_full_form())
        return true;
    Zor_mif_buffer_class* out = d2con_out(output);
    if (!g2d_geometry::write_to_file(output) || !out->put_int(count1) || !d2con_put_matrix(out, step1) ||
        !out->put_int(count2) || !d2con_put_matrix(out, step2))
        return false;
    // Further steps are used from the front, and the first count that is not positive ends them:
    // counts of 4, 2, 0, 0 give used = 2, and two pairs of count and matrix follow.
    int used = 0;
    while (used < extra_capacity && extra_counts[static_cast<std::size_t>(used)] > 0)
        ++used;
    if (!out->put_int(used))
        return false;
    for (int k = 0; k < used; ++k)
        if (!out->put_int(extra_counts[static_cast<std::size_t>(k)]) ||
            !d2con_put_matrix(out, extra_steps[static_cast<std::size_t>(k)]))
            return false;
    // The version goes ahead of the group, where the reader takes it as a byte and hands it to
    // fil_read_inner_value.
    fil_write_value_version(&members);
    if (!members.WRITE_TO_FILE(output))
        return false;
    // The clamped number serves as the written count and as the loop limit. It thus matches the
    // entries that follow and passes the reader's check against list_capacity.
    const int deleted = std::clamp<int>(element_count, 0, list_capacity);
    if (!out->put_int(deleted))
        return false;
    for (int n = 0; n < deleted; ++n)
        if (!put_id(out, element_ids[static_cast<std::size_t>(n)]))
            return false;
    const int dissolved = std::clamp<int>(valued_count, 0, list_capacity);
    if (!out->put_int(dissolved))
        return false;
    for (int n = 0; n < dissolved; ++n)
        if (!put_id(out, valued_ids[static_cast<std::size_t>(n)]) ||
            !out->put_int(valued_values[static_cast<std::size_t>(n)]))
            return false;
    return true;
}

zor_boolean D2con_graphinst_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    bool full = false;
    if (!g2d_drawable::read_from_file(input, &full))
        return false;
    if (!full)
        return true;
    Zor_mif_buffer_class* in = d2con_in(input);
    if (!g2d_geometry::read_from_file(input) || !get_count(in, &count1) || !d2con_get_matrix(in, &step1) ||
        !get_count(in, &count2) || !d2con_get_matrix(in, &step2))
        return false;
    int32_t used = 0;
    if (!get_list_count(in, extra_capacity, &used))
        return false;
    // Runs over the whole capacity, not just the steps in the file. Counts beyond `used` are set
    // to 0, so that a record filled before does not keep old further steps; their matrices may
    // stay, as a count of 0 switches them off.
    for (std::size_t k = 0; k < extra_capacity; ++k) {
        if (static_cast<int32_t>(k) >= used) {
            extra_counts[k] = 0;
            continue;
        }
        if (!get_count(in, &extra_counts[k]) || !d2con_get_matrix(in, &extra_steps[k]))
            return false;
    }
    uint8_t group_version = 0;
    if (!d2con_get_byte(in, &group_version) || !fil_read_inner_value(input, &members, group_version))
        return false;
    int32_t deleted = 0;
    if (!get_list_count(in, list_capacity, &deleted))
        return false;
    // The count starts at 0 and rises only after an entry is complete. If the read breaks off, it
    // covers just the entries that were read.
    element_count = 0;
    for (int32_t n = 0; n < deleted; ++n) {
        if (!get_id(in, &element_ids[static_cast<std::size_t>(n)]))
            return false;
        element_count = static_cast<int16_t>(n + 1);
    }
    int32_t dissolved = 0;
    if (!get_list_count(in, list_capacity, &dissolved))
        return false;
    valued_count = 0;
    for (int32_t n = 0; n < dissolved; ++n) {
        // Each entry is the position followed by its action number, as the writer puts them.
        if (!get_id(in, &valued_ids[static_cast<std::size_t>(n)]) ||
            !d2con_get_int(in, &valued_values[static_cast<std::size_t>(n)]))
            return false;
        valued_count = static_cast<int16_t>(n + 1);
    }
    return true;
}
