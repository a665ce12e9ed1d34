#include "record_bytes.h"

#include "model_file/fil_buffer.h"
#include "file_io/fil_output.h"
#include "model_file/fil_state.h"

#include "dbm/zor_value.h"
#include "runtime/mem.h"

#include <cstdio>
#include <cstring>
#include <sstream>

std::string zor_record_bytes(Zor_value* value, bool lsb_first, bool* written)
{
    Fil_write_context& wc = fil_wc();
    fil_buffer_class* saved = wc.buffer;
    fil_buffer_class buffer(1 << 16, fil_buffer_class::mode_memory);
    buffer.set_byte_order_flag(lsb_first);
    wc.buffer = &buffer;
    Zor_fil_model_output_class writer(&buffer);
    const bool done = value->WRITE_TO_FILE(&writer);
    if (written != nullptr)
        *written = done;
    wc.buffer = saved;
    int32_t n = 0;
    char* bytes = buffer.take_block(&n);
    std::string result(bytes, static_cast<std::size_t>(n));
    mem_free(bytes);
    return result;
}

bool zor_read_record_bytes(Zor_value* value, const std::string& bytes, bool lsb_first, int version, int io_version)
{
    Fil_read_state& rs = fil_rs();
    fil_buffer_class* saved = rs.buffer;
    const uint8_t saved_version = rs.value_version;
    const int32_t saved_io = rs.file_version;
    fil_buffer_class buffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    buffer.set_byte_order_flag(lsb_first);
    rs.buffer = &buffer;
    rs.value_version = static_cast<uint8_t>(version);
    rs.file_version = io_version;
    const bool read = value->READ_FROM_FILE(nullptr);
    const bool all = buffer.get_position() == static_cast<int32_t>(bytes.size());
    rs.buffer = saved;
    rs.value_version = saved_version;
    rs.file_version = saved_io;
    return read && all;
}

std::string zor_hex(const std::string& bytes)
{
    std::string text;
    char two[4];
    for (unsigned char c : bytes) {
        std::snprintf(two, sizeof two, "%02x", c);
        if (!text.empty())
            text += ' ';
        text += two;
    }
    return text;
}

std::string zor_bytes_of_hex(const std::string& hex)
{
    std::string bytes;
    std::istringstream in(hex);
    std::string two;
    while (in >> two)
        bytes += static_cast<char>(std::stoi(two, nullptr, 16));
    return bytes;
}

const Zor_record_class* zor_record_class(const std::vector<Zor_record_class>& classes, const char* name)
{
    for (const Zor_record_class& c : classes)
        if (std::strcmp(c.name, name) == 0)
            return &c;
    return nullptr;
}

std::unique_ptr<Zor_value> zor_make_record(const std::vector<Zor_record_class>& classes, const char* name)
{
    const Zor_record_class* c = zor_record_class(classes, name);
    return c != nullptr ? std::unique_ptr<Zor_value>(c->make()) : nullptr;
}

int zor_record_version(const std::vector<Zor_record_class>& classes, const char* name)
{
    const Zor_record_class* c = zor_record_class(classes, name);
    return c != nullptr ? c->version : 0;
}
