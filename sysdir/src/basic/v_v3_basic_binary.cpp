// The binary forms of the basic application's value types.

#include "v3_basic/v3_basic_binary.h"
#include "v3_basic/v3_basic_records.h"

#include "v3_model/v3_typio.h"

#include "v3_base/v3_buffer.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <cstring>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("v_v3_basic_binary", __DATE__, __TIME__);
} // namespace

namespace {

mif_buffer_class& out() { return *v3_output_buffer; }
mif_buffer_class& in() { return *v3_input_buffer; }

bool reference_layout() { return v3_typio_config().reference_layout; }

// A value moved as the bytes it is in memory (the reference layout).
void write_memory(const void* value, int32_t size_on_file)
{
    out().put_bytes(value, size_on_file);
}

void write_text_field(const char* type, const char* text, int32_t n)
{
    const int32_t start = typio_begin_value(n);
    typio_put_text(n, text);
    typio_end_value(type, start, n);
}

// The layer record's 32-bit form: name 256, the element lists (408 bytes,
// no pointers in a file), the user-parameter list word, two bytes, lock,
// state, next number, the second list word, closed flag, byte 681, the
// application map.
constexpr int32_t layer_record_on_file = 716;

void write_layer_record(const v3_layer_record* r)
{
    const int32_t start = typio_begin_value(layer_record_on_file);
    typio_put_text(256, r ? r->name : "");
    typio_put_zeros(408 + 4 + 2);
    out().put_char(static_cast<char>(r ? r->lock : 0));
    out().put_char(static_cast<char>(r ? r->state : 0));
    out().put_int(r ? r->next_number : 0);
    typio_put_zeros(4);
    out().put_char(static_cast<char>(r ? r->closed : 0));
    out().put_char(static_cast<char>(r ? r->flag681 : 0));
    for (int k = 0; k < 17; ++k)
        out().put_short(r ? r->application_map[k] : static_cast<int16_t>(-1));
    typio_end_value("layer_record", start, layer_record_on_file);
}

void read_text(char* field, int32_t n, int32_t stored)
{
    in().get_bytes(field, std::min(n, stored));
    if (stored < n)
        in().move(n - stored);
    field[stored - 1] = '\0';
}

bool read_layer_record(int32_t length, v3_layer_record* r)
{
    if (length != layer_record_on_file) {
        typio_read_raw(length, 0, nullptr);
        return true;
    }
    read_text(r->name, 256, 256);
    in().move(408 + 4 + 2);
    r->lock = static_cast<uint8_t>(in().get_char());
    r->state = static_cast<uint8_t>(in().get_char());
    r->next_number = in().get_int();
    in().move(4);
    r->closed = static_cast<uint8_t>(in().get_char());
    r->flag681 = static_cast<uint8_t>(in().get_char());
    for (int16_t& a : r->application_map)
        a = in().get_short();
    return true;
}

void write_row_index(const v3_row_index* v)
{
    const int32_t start = typio_begin_value(408);
    typio_put_text(256, v->file_name);
    typio_put_text(32, v->key_name);
    out().put_int(v->mode);
    out().put_int(v->reference || v->has_reference ? 1 : 0);
    out().put_int(v->reference ? v->reference->number : v->reference_number);
    out().put_int(v->reference_depth);
    out().put_short(v->kind);
    if (v->kind == 0) {
        uint32_t bits;
        std::memcpy(&bits, &v->value.number, 4);
        out().put_int(static_cast<int32_t>(bits));
        typio_put_zeros(96);
    } else if (v->kind == 2) {
        typio_put_text(100, v->value.text);
    } else {
        out().put_bytes(v->value.text, 100);
    }
    typio_put_zeros(2);
    typio_end_value("row_index", start, 408);
}

bool read_row_index(int32_t length, v3_row_index* v)
{
    if (!typio_check_size2("row_index", length, 408, 252, 0, nullptr))
        return true;
    if (v3_scaffold_level >= 3) {
        mes_printf("*** size_on_file = %ld\n", static_cast<long>(length));
        mes_printf("*** ttype_size   = %ld\n", static_cast<long>(sizeof(v3_row_index)));
    }
    *v = v3_row_index{};
    read_text(v->file_name, length == 252 ? 100 : 256, length == 252 ? 100 : 256);
    read_text(v->key_name, 32, 32);
    v->mode = in().get_int();
    v->has_reference = in().get_int() != 0;
    v->reference_number = in().get_int();
    v->reference_depth = in().get_int();
    v->kind = in().get_short();
    bool ok = true;
    if (v->kind == 0) {
        const auto bits = static_cast<uint32_t>(in().get_int());
        std::memcpy(&v->value.number, &bits, 4);
        in().move(96);
    } else {
        in().get_bytes(v->value.text, 100);
        v->value.text[99] = '\0';
        ok = v->kind == 2;
    }
    in().move(2);
    v3_length_override = 408;
    return ok;
}

// The 32-bit words that a raw type holds, kept as the file's bytes.
void write_raw(const void* value, int32_t size)
{
    out().put_bytes(value, size);
}

bool read_raw(int32_t length, int32_t size, void* value)
{
    typio_read_raw(length, size, value);
    return true;
}

} // namespace

void v3_basic_write_value(v3_rule_node* type, int32_t length, const void* value)
{
    if (!type || !v3_output_buffer)
        return;
    // A slot that holds no value still takes its bytes on file.
    if (!value) {
        typio_put_zeros(length);
        return;
    }
    using namespace v3_basic;
    switch (type->number) {
    case integer:
    case univ_ptr: {
        const int32_t start = typio_begin_value(4);
        if (reference_layout())
            write_memory(value, 4);
        else
            out().put_int(*static_cast<const int32_t*>(value));
        typio_end_value(type->number == integer ? "integer" : "univ_ptr", start, 4);
        return;
    }
    case boolc: {
        const int32_t start = typio_begin_value(4);
        out().put_char(*static_cast<const char*>(value));
        typio_put_zeros(3);
        typio_end_value("boolc_t", start, 4);
        return;
    }
    case filename: write_text_field("filename", static_cast<const char*>(value), 256); return;
    case column_index: write_text_field("column_index", static_cast<const char*>(value), 32); return;
    case namestr: write_text_field("namestr", static_cast<const char*>(value), 32); return;
    case row_index: write_row_index(static_cast<const v3_row_index*>(value)); return;
    case column_width:
    case index16: out().put_short(*static_cast<const int16_t*>(value)); return;
    case layer_record: write_layer_record(static_cast<const v3_layer_record*>(value)); return;
    case element_list: {
        // A list of elements has no file form of its own: its word is 0.
        const int32_t start = typio_begin_value(4);
        typio_put_zeros(4);
        typio_end_value("element_list", start, 4);
        return;
    }
    case raw_50:
    case raw_79:
    case text:
    case list_action: write_raw(value, std::min(length, v3_basic_value_size(type->number))); return;
    default: return;
    }
}

bool v3_basic_read_value(v3_rule_node* type, int32_t length, int32_t size, void* value)
{
    if (!type || !value || !v3_input_buffer)
        return false;
    using namespace v3_basic;
    switch (type->number) {
    case integer:
    case univ_ptr:
        if (typio_check_size(type->number == integer ? "integer" : "univ_ptr", length, 4, size, value)) {
            if (reference_layout())
                in().get_bytes(value, 4);
            else
                *static_cast<int32_t*>(value) = in().get_int();
        }
        return true;
    case boolc:
        if (typio_check_size("boolc_t", length, 4, size, value)) {
            *static_cast<char*>(value) = in().get_char();
            in().move(3);
        }
        return true;
    case filename:
        if (typio_check_size("filename", length, 256, size, value))
            read_text(static_cast<char*>(value), 256, 256);
        static_cast<char*>(value)[255] = '\0';
        return true;
    case column_index:
    case namestr:
        if (!typio_check_size(type->number == namestr ? "namestr" : "column_index", length, 32, size, value)) {
            static_cast<char*>(value)[31] = '\0';
            return false;
        }
        read_text(static_cast<char*>(value), 32, 32);
        return true;
    case row_index: return read_row_index(length, static_cast<v3_row_index*>(value));
    case column_width:
    case index16: *static_cast<int16_t*>(value) = in().get_short(); return true;
    case layer_record: return read_layer_record(length, static_cast<v3_layer_record*>(value));
    case element_list:
        typio_read_raw(length, 0, nullptr);
        *static_cast<void**>(value) = nullptr;
        return true;
    case raw_50:
    case raw_79:
    case text:
    case list_action: return read_raw(length, std::min(size, v3_basic_value_size(type->number)), value);
    default: return false;
    }
}

int32_t v3_basic_value_size(int type)
{
    using namespace v3_basic;
    switch (type) {
    case integer:
    case raw_50:
    case univ_ptr:
    case list_action: return 4;
    case element_list: return static_cast<int32_t>(sizeof(void*));
    case icon_name:
    case column_width:
    case column_kind:
    case index16: return 2;
    case layer_record: return static_cast<int32_t>(std::max<std::size_t>(716, sizeof(v3_layer_record)));
    case raw_79: return 8;
    case row_index: return static_cast<int32_t>(std::max<std::size_t>(408, sizeof(v3_row_index)));
    case namestr:
    case column_index: return 32;
    case text: return 14;
    case boolc: return 1;
    case filename: return 256;
    default: return 0;
    }
}
