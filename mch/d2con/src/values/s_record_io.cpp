/*
 * Gives the records guarded access to model-file streams and script cells. The file getters check
 * the remaining bytes before they read, and the putters stop at the first failed write. Both
 * answer false for a null stream, so a record can chain its calls with && and leave out a test of
 * its own. The script readers treat a null cell the same way, which lets D2con_group_items::next()
 * be passed straight to them even past the end.
 */
#include "s_record_io.h"

#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"

#include <cmath>

Zor_mif_buffer_class* d2con_in(Zor_fil_model_input_class* input)
{
    return input != nullptr ? input->buffer() : nullptr;
}

Zor_mif_buffer_class* d2con_out(Zor_fil_model_output_class* output)
{
    return output != nullptr ? output->buffer() : nullptr;
}

int d2con_record_version(Zor_fil_model_input_class* input)
{
    // Without a reader the version is 0, which world_2d_rec::read_from_file takes as the oldest
    // form.
    return input != nullptr ? input->record_version() : 0;
}

int32_t d2con_file_io_version()
{
    return fil_io_version();
}

bool d2con_write_full_form()
{
    return fil_get_complete_values() || fil_get_write_reason() != &dbm_read_write_for_created_object;
}

bool d2con_get_byte(Zor_mif_buffer_class* in, uint8_t* value)
{
    if (in == nullptr || in->would_pass_end(1))
        return false;
    *value = static_cast<uint8_t>(in->get_char());
    return true;
}

bool d2con_get_short(Zor_mif_buffer_class* in, int16_t* value)
{
    if (in == nullptr || in->would_pass_end(2))
        return false;
    *value = in->get_short();
    return true;
}

bool d2con_get_int(Zor_mif_buffer_class* in, int32_t* value)
{
    if (in == nullptr || in->would_pass_end(4))
        return false;
    *value = in->get_int();
    return true;
}

bool d2con_get_double(Zor_mif_buffer_class* in, double* value)
{
    if (in == nullptr || in->would_pass_end(8))
        return false;
    *value = in->get_double();
    return true;
}

bool d2con_get_vector(Zor_mif_buffer_class* in, GDGVector* value)
{
    // All 24 bytes are checked at once, so a short buffer cannot leave the vector half filled.
    if (in == nullptr || in->would_pass_end(24))
        return false;
    value->x = in->get_double();
    value->y = in->get_double();
    value->z = in->get_double();
    return true;
}

bool d2con_get_matrix(Zor_mif_buffer_class* in, GDGMatrix* value)
{
    if (in == nullptr || in->would_pass_end(16 * 8))
        return false;
    for (auto& row : value->m)
        for (double& v : row)
            v = in->get_double();
    return true;
}

bool d2con_get_flag_byte(Zor_mif_buffer_class* in, bool* value)
{
    uint8_t byte = 0;
    if (!d2con_get_byte(in, &byte) || byte > 1)
        return false;
    *value = byte == 1;
    return true;
}

bool d2con_put_vector(Zor_mif_buffer_class* out, const GDGVector& v)
{
    return out != nullptr && out->put_double(v.x) && out->put_double(v.y) && out->put_double(v.z);
}

bool d2con_put_matrix(Zor_mif_buffer_class* out, const GDGMatrix& m)
{
    if (out == nullptr)
        return false;
    for (const auto& row : m.m)
        for (double v : row)
            if (!out->put_double(v))
                return false;
    return true;
}

bool d2con_put_optional_reference(Zor_mif_buffer_class* out, Zor_object* object)
{
    if (out == nullptr || !out->put_char(object != nullptr ? 1 : 0))
        return false;
    if (object != nullptr)
        fil_write_object_reference(object);
    return true;
}

// A stored 0 leaves the slot untouched, so a caller that wants null there must set it beforehand.
bool d2con_get_optional_reference(Zor_mif_buffer_class* in, Zor_object** slot)
{
    bool present = false;
    if (!d2con_get_flag_byte(in, &present))
        return false;
    return !present || d2con_get_plain_reference(in, slot);
}

bool d2con_get_plain_reference(Zor_mif_buffer_class* in, Zor_object** slot)
{
    if (in == nullptr || in->would_pass_end(4))
        return false;
    // An object that the file holds further on is put into the slot once it
    // is read: the slot is where the reference lives, never a copy.
    fil_read_reference(slot, false);
    return !in->read_error();
}

Zor_object** d2con_dropped_reference()
{
    // Static, because a reference found further on in the file is stored through this address
    // after the reading function has returned. All callers share the slot, so its content means
    // nothing.
    static Zor_object* dropped = nullptr;
    return &dropped;
}

// items holds pointers and not copies, so the cells must outlive this object. An empty group gives
// is_group true and no items.
D2con_group_items::D2con_group_items(Kex_symbol_rec* cell)
{
    Kex_symbol_rec* group = cell != nullptr ? cell->deref() : nullptr;
    is_group = group != nullptr && kex_init_group_read(group);
    if (!is_group)
        return;
    // This local hides the member of the same name, which stays 0 so that next() begins with the
    // first element.
    element_pointer at = nullptr;
    for (kex_group_get_first(group, &at); at != nullptr; kex_group_next(&at))
        items.push_back(at->deref());
}

bool d2con_read_real(Kex_symbol_rec* cell, double* value)
{
    return cell != nullptr && kex_read_real(cell->deref(), value);
}

bool d2con_read_boolean(Kex_symbol_rec* cell, bool* value)
{
    return cell != nullptr && kex_read_boolean(cell->deref(), value);
}

bool d2con_read_integer(Kex_symbol_rec* cell, int32_t* value)
{
    return cell != nullptr && kex_read_integer(cell->deref(), value);
}

bool d2con_read_object(Kex_symbol_rec* cell, Zor_object** object)
{
    return cell != nullptr && kex_read_object(cell->deref(), object, &kex_zor_object_type);
}

bool d2con_read_point(Kex_symbol_rec* cell, GDGVector* point)
{
    D2con_group_items g(cell);
    if (!g.is_group || g.items.size() < 2 || g.items.size() > 3)
        return false;
    // The reals gather in c, so point keeps its value when one of them fails. A group (4, 5) gives
    // (4, 5, 0).
    double c[3] = {0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < g.items.size(); ++i)
        if (!d2con_read_real(g.items[i], &c[i]))
            return false;
    *point = GDGVector(c[0], c[1], c[2]);
    return true;
}

// The point goes into group as one nested group. A z of exactly 0 is left out and d2con_read_point
// puts it back: (1, 2, 0) is stored as (1, 2).
void d2con_store_point(Kex_symbol_rec* group, const GDGVector& point)
{
    Kex_symbol_rec list;
    kex_init_group_return(&list);
    for (double v : {point.x, point.y}) {
        Kex_symbol_rec c;
        c.set_real(v);
        kex_store_group_symbol(&list, &c);
    }
    if (point.z != 0.0) {
        Kex_symbol_rec c;
        c.set_real(point.z);
        kex_store_group_symbol(&list, &c);
    }
    kex_store_group_symbol(group, &list);
}

zor_boolean d2con_check_real(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    // v only gives the read a target and is then dropped; the object stays unchanged. The other
    // checks work the same way.
    double v = 0.0;
    return d2con_read_real(value, &v);
}

zor_boolean d2con_check_boolean(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    bool v = false;
    return d2con_read_boolean(value, &v);
}

zor_boolean d2con_check_integer(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    int32_t v = 0;
    return d2con_read_integer(value, &v);
}

zor_boolean d2con_check_string(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    const char* v = nullptr;
    return value != nullptr && kex_read_string(value->deref(), &v);
}

zor_boolean d2con_check_object(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    Zor_object* v = nullptr;
    return d2con_read_object(value, &v);
}

zor_boolean d2con_check_group(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    return value != nullptr && kex_init_group_read(value->deref());
}

// The first read imposes no type, so a null element is accepted whatever its type. Any other
// element must also pass the second read, which asks for kex_zor_object_type.
bool d2con_read_object_or_null(Kex_symbol_rec* cell, Zor_object** object)
{
    if (cell == nullptr)
        return false;
    void* element = nullptr;
    Kex_object_type* type = nullptr;
    if (!kex_read_object_and_type(cell->deref(), &element, &type))
        return false;
    if (element == nullptr) {
        *object = nullptr;
        return true;
    }
    return kex_read_object(cell->deref(), object, &kex_zor_object_type);
}
