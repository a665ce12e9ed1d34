// The saved structure view record: its file form, its empty script form
// and its comparison.

#include "lavis_core/v_save_lavis_rec.h"

#include "lavis_core/s_display.h"
#include "lavis_core/s_struct_info.h"

#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"
#include "basic_schema/basic_nodes_enums.h"
#include "lavis_schema/lavis_nodes_values.h"

#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "kex/kex_symbol.h"
#include "runtime/fau.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Carries the state of a structure window through a model file. Writing takes that state from the
// live window, reached through the view, not from the record's own fields. Reading fills the
// fields and sets `waiting`, which marks a record that holds restored state. Both directions must
// keep the same order: a live byte, the view, the structure information, the numbers, then the
// element pairs.
const Zor_version stamp("cam/lavis/src/v_save_lavis_rec", __DATE__, __TIME__);

// The smallest an object reference takes in the file: a level word, a
// path word and the number.
constexpr int32_t smallest_reference = 8;

// In a user or system configuration the element list is left out; see the count of 0 that
// WRITE_TO_FILE puts there.
bool writing_configuration()
{
    const zor_node_rec* kind = fil_get_blob_kind();
    return kind == &n_basic_zor_blob_type_enum_user_config || kind == &n_basic_zor_blob_type_enum_system_config;
}

// The window that shows the view, when the view's record names one.
Zor_viewport_window* window_of(Zor_object* view)
{
    // A null view passes through the cast as null, so the result is null for no view, another kind
    // of object, or a view without a record.
    auto* basic_view = dynamic_cast<Basic_view*>(view);
    Basic_view_rec* record = basic_view != nullptr ? basic_view->record() : nullptr;
    return record != nullptr ? record->window : nullptr;
}

// Gives false back so that a reader can report and return in one statement. A record that is
// passed in also stops waiting.
zor_boolean damaged(const char* what, Lavis_save_lavis_rec* record = nullptr)
{
    if (record != nullptr)
        record->waiting = 0;
    // The model reader keeps its messages back while it reads: the damage
    // is printed.
    mes_printf("ERROR: Lavis_save_lavis_rec::READ_FROM_FILE - The saved structure view record is damaged: %s\n", what);
    mes_flush();
    return false;
}

}  // namespace

Lavis_save_lavis_rec::Lavis_save_lavis_rec() = default;

Lavis_save_lavis_rec::~Lavis_save_lavis_rec() = default;

void Lavis_save_lavis_rec::reset()
{
    view = nullptr;
    waiting = 0;
    orientation = 1;
    fill = 1;
    scale = 0.33;
    x_offset = y_offset = 0;
    free_entries();
    info.reset();
}

// The list and its count are emptied together.
void Lavis_save_lavis_rec::free_entries()
{
    entries.clear();
    entry_count = 0;
}

// The source is not looked at: a copy starts with the default state and does not wait.
void Lavis_save_lavis_rec::COPY(const Zor_value*, int) { reset(); }

// Only an empty group is accepted, since the script form carries no state.
zor_boolean Lavis_save_lavis_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    return cell != nullptr && kex_group_length(cell) == 0;
}

void Lavis_save_lavis_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    if (cell != nullptr)
        kex_init_group_return(cell);
}

zor_boolean Lavis_save_lavis_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = output != nullptr ? output->buffer() : nullptr;
    if (out == nullptr)
        return false;
    Lavis_window_state state;
    Zor_viewport_window* window = view != nullptr ? window_of(view) : nullptr;
    const bool live = window != nullptr && lavis_display().window_state(window, &state);
    // A 0 byte is the whole record when no window is live; the reader stops after it and reports
    // success.
    out->put_char(live ? 1 : 0);
    if (!live)
        return true;
    fil_write_object_reference(view);
    if (state.info != nullptr)
        state.info->write_to_file(*out);
    out->put_int(state.orientation);
    out->put_int(state.fill);
    out->put_double(state.scale);
    out->put_int(state.x_offset);
    out->put_int(state.y_offset);
    if (writing_configuration()) {
        out->put_int(0);
        return true;
    }
    out->put_int(static_cast<int32_t>(state.entries.size()));
    for (const auto& [parent, object] : state.entries) {
        fil_write_object_reference(parent);
        fil_write_object_reference(object);
    }
    return true;
}

zor_boolean Lavis_save_lavis_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    if (input == nullptr)
        return false;
    if (input->record_version() != 0)
        return true;
    Zor_mif_buffer_class* in = input->buffer();
    if (in == nullptr)
        return false;
    // Through unsigned char a byte such as 0xFF becomes 255 instead of a negative number.
    const int live = static_cast<unsigned char>(in->get_char());
    if (in->read_error())
        return damaged("it ends before its first byte");
    // This return comes before reset(), so the fields stay as they were.
    if (live == 0)
        return true;
    if (live != 1)
        return damaged("its first byte is neither 0 nor 1");
    reset();
    // Set before the rest is read; each damage path below takes it back to 0.
    waiting = 1;
    fil_read_reference(&view, false);
    info.reset(lavis_new_struct_info());
    if (info == nullptr || !info->read_from_file(*in, 0))
        return damaged("its structure information cannot be read", this);
    orientation = in->get_int();
    fill = in->get_int();
    scale = in->get_double();
    x_offset = in->get_int();
    y_offset = in->get_int();
    const int32_t count = in->get_int();
    // One check covers all the fields above; their values are used only after it.
    if (in->read_error())
        return damaged("it ends inside its fields", this);
    // The finite test also catches NaN, which the comparison with 0 would let through.
    if (!std::isfinite(scale) || scale <= 0)
        return damaged("its scale is not a positive number", this);
    // The bound is 1073741823 / 8 = 134217727 elements.
    if (count < 0 || count > (INT32_MAX / 2) / smallest_reference)
        return damaged("its number of elements is out of range", this);
    // The list grows one element at a time, so a count that is too large for the data ends at the
    // first read error instead of reserving memory ahead.
    for (int32_t i = 0; i < count; ++i) {
        Entry& e = entries.emplace_back();
        fil_read_reference(&e.parent, false);
        fil_read_reference(&e.object, false);
        // The slots stay: the reader may still resolve references into
        // them. The record only stops waiting.
        if (in->read_error()) {
            waiting = 0;
            return damaged("it ends inside its elements");
        }
    }
    // Set only when every pair was read; after damage inside the elements it is still the 0 from
    // reset().
    entry_count = count;
    return true;
}

// Calls back for no object, although the record holds references.
void Lavis_save_lavis_rec::FIND_OBJECT(dbm_object_ref_fn, void*) {}

zor_boolean Lavis_save_lavis_rec::handle_node_event(zor_node_rec* node, void* data)
{
    // The request "layer_spec" (an enumeration field of a module): the
    // sublayers go with their layer in this viewport type.
    if (node == nullptr || node->name == nullptr || std::strcmp(node->name, "layer_spec") != 0)
        return false;
    // The answer goes out through `data` when there is a place for it; the return value says that
    // the request was handled.
    if (data != nullptr)
        *static_cast<zor_boolean*>(data) = true;
    return true;
}

zor_node_rec* Lavis_save_lavis_rec::get_node() const { return &n_lavis_save_lavis_rec; }

bool Lavis_save_lavis_rec::operator==(const Zor_value& other) const
{
    if (other.get_node() == get_node()) {
        const auto& o = static_cast<const Lavis_save_lavis_rec&>(other);
        // The fields are not compared. Two records at rest are equal whatever they hold, and a
        // waiting one equals nothing, not even itself.
        return waiting == 0 && o.waiting == 0;
    }
    fau_severe_error("illegal argument for operator == of value Lavis_save_lavis_rec");
    return false;
}

Lavis_save_lavis_rec* lavis_saved_record_of_view(Zor_object* view)
{
    auto* basic_view = dynamic_cast<Basic_view*>(view);
    Basic_view_rec* record = basic_view != nullptr ? basic_view->record() : nullptr;
    // The additional data may be of another type; the cast then gives null.
    return record != nullptr ? dynamic_cast<Lavis_save_lavis_rec*>(record->add_data) : nullptr;
}
