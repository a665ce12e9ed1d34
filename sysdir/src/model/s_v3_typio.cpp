#include "v3_model/v3_typio.h"

#include "v3_base/v3_buffer.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_typio", __DATE__, __TIME__);
} // namespace

mif_buffer_class* v3_output_buffer = nullptr;
mif_buffer_class* v3_input_buffer = nullptr;
int v3_scaffold_level = 0;
int32_t v3_length_override = 0;
bool v3_path_switch = false;

V3_typio_config& v3_typio_config()
{
    static V3_typio_config config;
    return config;
}

void v3_typio_init()
{
    V3_typio_config& c = v3_typio_config();
    const char* host = std::getenv("tarsel_host");
    c.reference_layout = host && std::strcmp(host, "apollo") == 0;
    if (c.reference_layout) {
        mes_printf("environment variable tarsel_host=apollo found:\n");
        mes_printf("program assumes reference memory layout (apollo) and reads/writes in big chunks\n");
        mes_printf("(leads to undefined values in binary file at allignment gaps and record ends)\n");
    }
    const char* scaffold = std::getenv("tarsel_scaffold");
    v3_scaffold_level = scaffold ? std::atoi(scaffold) : 0;
    if (v3_scaffold_level != 0)
        mes_printf("Scaffold(%s) = %d\n", "tarsel_scaffold", v3_scaffold_level);
}

int32_t typio_begin_value(int32_t size_on_file)
{
    mif_buffer_class* out = v3_output_buffer;
    if (!out)
        return 0;
    const int32_t at = out->get_position();
    if (at >= 4) {
        char* word = out->get_block() + at - 4;
        const uint32_t top = static_cast<uint8_t>(word[0]);
        const uint32_t value = (top << 24) | (static_cast<uint32_t>(size_on_file) & 0x00ffffffu);
        word[0] = static_cast<char>(value >> 24);
        word[1] = static_cast<char>(value >> 16);
        word[2] = static_cast<char>(value >> 8);
        word[3] = static_cast<char>(value);
    }
    return at;
}

void typio_end_value(const char* type, int32_t start, int32_t size_on_file)
{
    mif_buffer_class* out = v3_output_buffer;
    if (!out)
        return;
    // A flush in between restarts the block: the bytes written then count
    // from its start.
    const int32_t written = out->get_position() >= start ? out->get_position() - start : out->get_position();
    if (written != size_on_file && written > 0 && v3_scaffold_level >= 1) {
        mes_printf("*** assertion violation in write_%s_value:\n", type);
        mes_printf("*** size_on_file is %d, but should be %d\n", written, size_on_file);
    }
}

void typio_put_zeros(int32_t n)
{
    static constexpr char zeros[256] = {};
    while (n > 0 && v3_output_buffer) {
        const int32_t k = n < 256 ? n : 256;
        v3_output_buffer->put_bytes(zeros, k);
        n -= k;
    }
}

void typio_skip(int32_t n)
{
    if (v3_input_buffer)
        v3_input_buffer->move(n);
}

void typio_put_text(int32_t n, const char* text)
{
    const int32_t length = text ? static_cast<int32_t>(strnlen(text, static_cast<std::size_t>(n))) : 0;
    if (v3_output_buffer && length > 0)
        v3_output_buffer->put_bytes(text, length);
    typio_put_zeros(n - length);
}

void typio_read_raw(int32_t size_on_file, int32_t type_size, void* value)
{
    mif_buffer_class* in = v3_input_buffer;
    if (!in)
        return;
    const int32_t kept = value ? std::min(size_on_file, type_size) : 0;
    if (kept > 0 && !in->get_bytes(value, kept))
        return;
    in->move(size_on_file - std::max(kept, 0));
}

namespace {

void size_message(const char* type, int32_t size_on_file, int32_t expected, const int32_t* second)
{
    if (v3_scaffold_level < 1)
        return;
    mes_printf("*** assertion violation in read_%s_value:\n", type);
    if (second)
        mes_printf("*** size_on_file is %d, but should be %d or %d or\n", size_on_file, expected, *second);
    else
        mes_printf("*** size_on_file is %d, but should be %d\n", size_on_file, expected);
}

} // namespace

bool typio_check_size(const char* type, int32_t size_on_file, int32_t expected, int32_t type_size, void* value)
{
    if (size_on_file == expected)
        return true;
    size_message(type, size_on_file, expected, nullptr);
    typio_read_raw(size_on_file, type_size, value);
    return false;
}

bool typio_check_size2(const char* type, int32_t size_on_file, int32_t expected, int32_t second, int32_t type_size,
                       void* value)
{
    if (size_on_file == expected || size_on_file == second)
        return true;
    size_message(type, size_on_file, expected, &second);
    typio_read_raw(size_on_file, type_size, value);
    return false;
}
