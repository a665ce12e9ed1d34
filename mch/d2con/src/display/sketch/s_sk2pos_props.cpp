// The display properties of a two-position sketch's temporary result (its
// z level, style, and its end setting or axes), kept per pass: a drawing
// pass keeps what it drew in one of two buffers, an erasing pass puts the
// other one back, so that the erase draws with what was drawn there. The
// buffers and the original are shared by all sketches of one result type.

#include "d2con_display/s_sk2pos.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_line_rec.h"

#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "runtime/fau.h"

#include <array>

namespace {

// 0 and 1 the buffers A and B, 2 the original. (What was drawn last the
// screen keeps itself, geometry and all.)
constexpr int original_props = 2;

template <class Record>
std::array<Record, 3>& shared_records()
{
    static std::array<Record, 3> records;
    return records;
}

enum class Direction { into_buffer, out_of_buffer };

// Copies between the result's value and one of the shared records of its
// type; false for a result of another type.
template <class Object, class Record>
bool copy_props_of(Zor_object* result, int buffer, Direction direction)
{
    Record* value = zor_record_of<Object>(result);
    if (value == nullptr)
        return false;
    Record& kept = shared_records<Record>()[buffer];
    if (direction == Direction::into_buffer)
        ske_2pos_copy_props(*value, kept);
    else
        ske_2pos_copy_props(kept, *value);
    return true;
}

// False for a result neither line nor circle.
bool copy_props(Zor_object* result, int buffer, Direction direction)
{
    return copy_props_of<D2con_line, D2con_line_rec>(result, buffer, direction) ||
           copy_props_of<D2con_circle, D2con_cir_rec>(result, buffer, direction);
}

}  // namespace

// Straight into the records: copies, and the temporary result, which is input of nothing and in no kept order.
void ske_2pos_copy_props(const D2con_line_rec& from, D2con_line_rec& to)
{
    to.z_object = from.z_object;
    to.constr_type = from.constr_type;
    to.style.assign(from.style);
}

void ske_2pos_copy_props(const D2con_cir_rec& from, D2con_cir_rec& to)
{
    to.z_object = from.z_object;
    to.axes = from.axes;
    to.style.assign(from.style);
}

void ske_2pos_client_data::props_save_original()
{
    Zor_object* result = live_result_object();
    if (result == nullptr)
        return;
    if (!copy_props(result, original_props, Direction::into_buffer)) {
        fau_severe_error("sk2pos props_save_original: wrong result object");
        return;
    }
    props_save();
    props_save();
}

void ske_2pos_client_data::props_save()
{
    current_props_ = 1 - current_props_;
    Zor_object* result = live_result_object();
    if (result != nullptr && !copy_props(result, current_props_, Direction::into_buffer))
        fau_severe_error("sk2pos props_save: wrong result object");
}

void ske_2pos_client_data::props_restore_prev()
{
    Zor_object* result = live_result_object();
    if (result != nullptr && !copy_props(result, 1 - current_props_, Direction::out_of_buffer))
        fau_severe_error("sk2pos props_restore_prev: wrong result object");
    props_restored_ = true;
}

void ske_2pos_client_data::props_restore_original()
{
    Zor_object* result = live_result_object();
    if (result != nullptr && !copy_props(result, original_props, Direction::out_of_buffer))
        fau_severe_error("sk2pos props_restore_original: wrong result object");
}

void ske_2pos_client_data::pass_properties(bool drawing)
{
    if (position_ != 2 || live_result_object() == nullptr)
        return;
    if (drawing)
        props_save();
    else
        props_restore_prev();
}
