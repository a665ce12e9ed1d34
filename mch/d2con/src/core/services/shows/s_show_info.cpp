/*
 * Prepares a display record and passes it to the operations that draw it. Initialising takes
 * either a template record to copy or a reserved token, told apart by address alone; the setters
 * then fill in what to show, and the call methods hand the record to one of four function
 * pointers. The setters can only lower the show flag, so a record used again has to be initialised
 * first or it stays hidden.
 */
#include "d2con_core/s_show_info.h"

#include "d2con_core/s_core_interfaces.h"

#include "dbm/zor_object.h"

namespace {

// Distinct addresses that no template record can have.
const char reserved_marks[3] = {};

void no_show(show_info_rec*) {}

// Compares addresses, so a token is recognised by identity and its contents do not matter.
bool is_reason_token(const void* value)
{
    for (const Dbm_reason* token :
         {&dbm_read_write_for_kex, &dbm_read_write_for_dialog, &dbm_pre_or_post_for_kex, &dbm_pre_or_post_for_dialog,
          &dbm_pre_or_post_for_file, &dbm_check_for_kex, &dbm_check_for_dialog, &dbm_eval_reason, &dbm_cursor_reason,
          &dbm_io_reason_write, &dbm_io_reason_read, &dbm_no_reason})
        if (value == token)
            return true;
    return false;
}

}  // namespace

// Both contexts borrow the address of a reason token, which is why the reserved-mode test accepts
// them as well.
const void* const gra_context_primary = &dbm_no_reason;
const void* const gra_context_secondary = &dbm_cursor_reason;
const void* const dia_mode_show_normal = &reserved_marks[0];
const void* const dia_mode_edit = &reserved_marks[1];
const void* const dia_mode_browse = &reserved_marks[2];
// These three are aliases of the modes above, so a comparison cannot tell a reason from its mode:
// initialising with dia_show_reason selects the primary context just as dia_mode_edit does.
const void* const dia_show_reason = dia_mode_edit;
const void* const dia_selection_reason = dia_mode_show_normal;
const void* const dia_property_reason = dia_mode_browse;

// Guards the cast in init: a token that is not recognised here would be read as a template record.
bool show_info_is_reserved_mode(const void* value)
{
    return value == dia_mode_show_normal || value == dia_mode_edit || value == dia_mode_browse ||
           is_reason_token(value);
}

// Returned by reference, so a caller that writes to it changes what later init calls install.
std::array<show_info_op, 4>& show_info_default_ops()
{
    static std::array<show_info_op, 4> ops{no_show, no_show, no_show, no_show};
    return ops;
}

void show_info_rec::init(const void* template_or_mode)
{
    if (template_or_mode != nullptr && !show_info_is_reserved_mode(template_or_mode)) {
        *this = *static_cast<const show_info_rec*>(template_or_mode);
        // The copy brought the template's context along; a record made from a template names
        // itself instead.
        context = this;
    } else {
        ops = show_info_default_ops();
        extra = 0;
        // The primary context is what the edit mode draws in, and what the
        // primary context itself names.
        context = template_or_mode == dia_mode_edit || template_or_mode == gra_context_primary
                      ? gra_context_primary
                      : gra_context_secondary;
    }
    // A template lends its operations, but not its window, objects or texts. Kind, mode and value
    // are not reset here: they come from the template, or keep their old values when a token or
    // null was given.
    data_words = {};
    window = nullptr;
    object1 = object2 = single_object = pair_object1 = pair_object2 = nullptr;
    data1 = data2 = nullptr;
    text = nullptr;
    number = 0;
    label_node = label_node2 = nullptr;
    show = true;
    state = 0;
}

// Unlike init, this leaves the window, objects and texts as they were.
void show_info_rec::init_ops(show_info_op op1, show_info_op op2, show_info_op op3, show_info_op op4)
{
    ops = {op1, op2, op3, op4};
    data_words = {};
    extra = 0;
    context = gra_context_primary;
    show = true;
    state = 0;
}

// One invalid or hidden object is enough to hide the record, and a valid one never shows it again.
// Null has no effect.
void show_info_rec::note_shown(const Zor_object* object)
{
    if (object != nullptr && (!object->get_flag(flag_valid) || object->get_flag(flag_hidden_effect)))
        show = false;
}

void show_info_rec::store(uint8_t kind_, Zor_viewport_window* window_, int32_t mode_, double value_,
                          const void* first_data, const void* second_data)
{
    kind = kind_;
    window = window_;
    mode = mode_;
    value = value_;
    data1 = first_data;
    data2 = second_data;
}

void show_info_rec::set(uint8_t kind_, Zor_viewport_window* window_, int32_t mode_, Zor_object* first,
                        Zor_object* second, double value_, const void* first_data, const void* second_data)
{
    store(kind_, window_, mode_, value_, first_data, second_data);
    object1 = first;
    object2 = second;
    note_shown(first);
    note_shown(second);
}

void show_info_rec::set_pair(uint8_t kind_, Zor_viewport_window* window_, int32_t mode_, Zor_object* pair1,
                             Zor_object* pair2, double value_, const void* first_data, const void* second_data)
{
    store(kind_, window_, mode_, value_, first_data, second_data);
    pair_object1 = pair1;
    pair_object2 = pair2;
    note_shown(pair1);
    note_shown(pair2);
}

void show_info_rec::set_values(uint8_t kind_, Zor_viewport_window* window_, int32_t mode_, double value_,
                               const void* first_data, const void* second_data)
{
    set(kind_, window_, mode_, nullptr, nullptr, value_, first_data, second_data);
}

// Mode, value and the data pointers keep what an earlier call stored.
void show_info_rec::set_object(uint8_t kind_, Zor_viewport_window* window_, Zor_object* object)
{
    kind = kind_;
    window = window_;
    single_object = object;
    note_shown(object);
}

void show_info_rec::set_text(const char* text_, int32_t number_)
{
    text = text_;
    number = number_;
}

void show_info_rec::set_text(const zor_node_rec* node, const zor_node_rec* node2)
{
    label_node = node;
    label_node2 = node2;
}

// Slots 0 to 3 are draw, angle, radius and mark, in the argument order of init_ops. A null slot is
// skipped, and the show flag is not consulted here.
void show_info_rec::call_draw()
{
    if (ops[0] != nullptr)
        ops[0](this);
}

void show_info_rec::call_angle()
{
    if (ops[1] != nullptr)
        ops[1](this);
}

void show_info_rec::call_radius()
{
    if (ops[2] != nullptr)
        ops[2](this);
}

void show_info_rec::call_mark()
{
    if (ops[3] != nullptr)
        ops[3](this);
}

void show_info_rec::show_in_d2_viewport() { d2con_show_display().show_label(this); }
