#pragma once

// The model-file and script reads shared by the module's records. Each
// file read answers false, and leaves its target alone, when the buffer
// lacks the bytes; a presence byte other than 0 and 1 is refused.

#include "runtime/mif_buffer.h"
#include "runtime/zor_types.h"

#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_vector.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Kex_symbol_rec;
class Zor_fil_model_input_class;
class Zor_fil_model_output_class;
class Zor_object;

// ---- model file -------------------------------------------------------------------------------

// The stream of the reader a READ_FROM_FILE is handed and the stream of
// the writer a WRITE_TO_FILE is handed (none for none).
Zor_mif_buffer_class* d2con_in(Zor_fil_model_input_class* input);
Zor_mif_buffer_class* d2con_out(Zor_fil_model_output_class* output);
// The stored version of the value that reader reads.
int d2con_record_version(Zor_fil_model_input_class* input);
// The file-I/O version of the model file being read.
int32_t d2con_file_io_version();
// True when the value being written goes in its full form: the writer's
// complete-values switch is on or its object has no creating action.
bool d2con_write_full_form();

bool d2con_get_byte(Zor_mif_buffer_class* in, uint8_t* value);
bool d2con_get_short(Zor_mif_buffer_class* in, int16_t* value);
bool d2con_get_int(Zor_mif_buffer_class* in, int32_t* value);
bool d2con_get_double(Zor_mif_buffer_class* in, double* value);
bool d2con_get_vector(Zor_mif_buffer_class* in, GDGVector* value);
bool d2con_get_matrix(Zor_mif_buffer_class* in, GDGMatrix* value);
// A presence byte: 0 or 1.
bool d2con_get_flag_byte(Zor_mif_buffer_class* in, bool* value);

bool d2con_put_vector(Zor_mif_buffer_class* out, const GDGVector& v);
bool d2con_put_matrix(Zor_mif_buffer_class* out, const GDGMatrix& m);

// An object reference that may be missing: a byte 1 and the reference, or a
// byte 0 (which leaves the slot as it was).
bool d2con_put_optional_reference(Zor_mif_buffer_class* out, Zor_object* object);
bool d2con_get_optional_reference(Zor_mif_buffer_class* in, Zor_object** slot);
// A reference without presence byte (records of older versions).
bool d2con_get_plain_reference(Zor_mif_buffer_class* in, Zor_object** slot);
// The slot for a reference that a record reads and does not keep (a stored
// form's field that lives elsewhere now).
Zor_object** d2con_dropped_reference();

// ---- script values ------------------------------------------------------------------------------

// The elements of a group cell, in order; `is_group` false for another cell.
struct D2con_group_items {
    explicit D2con_group_items(Kex_symbol_rec* cell);
    bool is_group = false;
    std::vector<Kex_symbol_rec*> items;
    std::size_t at = 0;

    bool more() const { return at < items.size(); }
    // The next element (none past the end).
    Kex_symbol_rec* next() { return at < items.size() ? items[at++] : nullptr; }
    Kex_symbol_rec* peek() const { return at < items.size() ? items[at] : nullptr; }
};

bool d2con_read_real(Kex_symbol_rec* cell, double* value);
bool d2con_read_boolean(Kex_symbol_rec* cell, bool* value);
bool d2con_read_integer(Kex_symbol_rec* cell, int32_t* value);
// Any non-null object of the type "Zor_object".
bool d2con_read_object(Kex_symbol_rec* cell, Zor_object** object);
// A group of two or three reals (z 0 when missing).
bool d2con_read_point(Kex_symbol_rec* cell, GDGVector* point);

// The group of reals x, y and, when z is not 0, z.
void d2con_store_point(Kex_symbol_rec* group, const GDGVector& point);

// Setters of read-only attributes: they only check the offered value's type.
zor_boolean d2con_check_real(Kex_symbol_rec* object, const char* suffix, Kex_symbol_rec* value);
zor_boolean d2con_check_boolean(Kex_symbol_rec* object, const char* suffix, Kex_symbol_rec* value);
zor_boolean d2con_check_integer(Kex_symbol_rec* object, const char* suffix, Kex_symbol_rec* value);
zor_boolean d2con_check_string(Kex_symbol_rec* object, const char* suffix, Kex_symbol_rec* value);
zor_boolean d2con_check_object(Kex_symbol_rec* object, const char* suffix, Kex_symbol_rec* value);
zor_boolean d2con_check_group(Kex_symbol_rec* object, const char* suffix, Kex_symbol_rec* value);

// An object cell of the type "Zor_object", the null object included (none).
bool d2con_read_object_or_null(Kex_symbol_rec* cell, Zor_object** object);
