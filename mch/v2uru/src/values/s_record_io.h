#pragma once

// The model-file and script helpers of the module's records.
//
// V2uru_payload reads one payload from the stream of the reader a
// READ_FROM_FILE is handed: each read
// first checks that its bytes are there; after the first read that fails
// nothing more is taken and ok() stays false, so a short or damaged payload
// never reads past its end and the caller decides by one test what to keep.

#include "runtime/mif_buffer.h"
#include "runtime/zor_dynstring.h"

#include "gdglib/gdg_vector.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Kex_symbol_rec;
class Zor_action;
class Zor_fil_model_input_class;
class Zor_object;

// ---- model file -------------------------------------------------------------------------------

class V2uru_payload {
public:
    explicit V2uru_payload(Zor_fil_model_input_class* input);
    bool ok() const { return ok_; }
    // The reader, for the parts read inside the payload.
    Zor_fil_model_input_class* reader() const { return input_; }
    // Marks the payload as damaged (a value out of its range).
    void refuse() { ok_ = false; }

    // The fixed-width reads are inline: a dimension's record is some fifty
    // of them, and the call to test the end of the block cost as much as
    // the read.
    uint8_t byte() { return take(1) ? static_cast<uint8_t>(in_->get_char()) : 0; }
    int16_t i16() { return take(2) ? in_->get_short() : 0; }
    int32_t i32() { return take(4) ? in_->get_int() : 0; }
    double real() { return take(8) ? in_->get_double() : 0.0; }
    GDGVector vector()
    {
        if (!take(24))
            return {};
        const double x = in_->get_double();
        const double y = in_->get_double();
        const double z = in_->get_double();
        return {x, y, z};
    }
    // A NUL-terminated text.
    Zor_dynstring text();
    // n bytes into the target; nothing when they are not all there.
    void bytes(void* target, int32_t n);
    // A presence byte (0 or 1; another value damages the payload) and,
    // when it is 1, the reference into the slot, where the reader resolves
    // a forward reference later.
    void optional_reference(Zor_object** slot);
    // A reference without presence byte.
    void reference(Zor_object** slot);

private:
    bool take(int32_t n)
    {
        if (ok_ && (n < 0 || static_cast<int64_t>(in_->get_position()) + n > in_->size()))
            ok_ = false;
        return ok_;
    }

    Zor_fil_model_input_class* input_;
    Zor_mif_buffer_class* in_;
    bool ok_;
};

// The three coordinates, into a run of items or as a run of their own.
inline void v2uru_put_vector(Zor_mif_run& run, const GDGVector& v)
{
    run.put_double(v.x);
    run.put_double(v.y);
    run.put_double(v.z);
}
inline bool v2uru_put_vector(Zor_mif_buffer_class* out, const GDGVector& v)
{
    Zor_mif_run run(out, 24);
    v2uru_put_vector(run, v);
    return run.ok();
}
// A byte 1 and the reference, or a byte 0.
bool v2uru_put_optional_reference(Zor_mif_buffer_class* out, Zor_object* object);

// ---- script values ------------------------------------------------------------------------------

// The elements of a list cell, in order (references followed); `is_list`
// false for another cell.
struct V2uru_list {
    explicit V2uru_list(const Kex_symbol_rec* cell);
    bool is_list = false;
    std::vector<Kex_symbol_rec*> items;
    std::size_t at = 0;

    bool more() const { return at < items.size(); }
    std::size_t size() const { return items.size(); }
    // The next element (none past the end).
    Kex_symbol_rec* next() { return at < items.size() ? items[at++] : nullptr; }
};

// The list of a point: x, y and, when z is not 0, z.
void v2uru_store_point(Kex_symbol_rec* list, const GDGVector& point);
void v2uru_store_string(Kex_symbol_rec* list, const char* text);
void v2uru_store_real(Kex_symbol_rec* list, double value);
void v2uru_store_integer(Kex_symbol_rec* list, int32_t value);
// A list of the name and the value.
void v2uru_store_pair(Kex_symbol_rec* list, const char* name, const Kex_symbol_rec& value);
// A real or an integer cell.
bool v2uru_read_number(const Kex_symbol_rec* cell, double* value);
// A list of two or three numbers (z 0 when missing).
bool v2uru_read_point(const Kex_symbol_rec* cell, GDGVector* point);

// The setters of read-only attributes: the new value is read as the
// attribute's type asks and nothing is stored, so that an assignment from a
// script succeeds or fails by the type of its value alone.
bool v2uru_read_only_string(Kex_symbol_rec* object, const char* name, Kex_symbol_rec* value);
bool v2uru_read_only_integer(Kex_symbol_rec* object, const char* name, Kex_symbol_rec* value);
bool v2uru_read_only_real(Kex_symbol_rec* object, const char* name, Kex_symbol_rec* value);
bool v2uru_read_only_boolean(Kex_symbol_rec* object, const char* name, Kex_symbol_rec* value);
// A value of the script type of the system's objects.
bool v2uru_read_only_object(Kex_symbol_rec* object, const char* name, Kex_symbol_rec* value);
bool v2uru_read_only_list(Kex_symbol_rec* object, const char* name, Kex_symbol_rec* value);

// ---- actions -------------------------------------------------------------------------------------

// Whether the action's node has that name.
bool v2uru_action_named(const Zor_action* action, const char* name);
// The object of the action's object parameter of that name (the first one
// found in its parameters, sequences included); none when there is none.
Zor_object* v2uru_object_par_named(Zor_action* action, const char* name);
