/*
 * Runs the write and read methods of single values against memory buffers, without a model file
 * around them. Those methods depend on a shared write context and read state as well as on their
 * arguments, so each helper puts its own settings there, makes the call and restores the old ones.
 * On top of this stand the seed variants and the round trip check, which reach the records only
 * through the functions handed to them, and the conversions between bytes and hex text.
 */
#include "record_bytes.h"

#include "model_file/fil_buffer.h"
#include "model_file/fil_state.h"

#include "file_io/fil_input.h"
#include "file_io/fil_output.h"

#include "dbm/zor_value.h"
#include "runtime/mem.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <cstring>
#include <sstream>

std::string zor_record_bytes(Zor_value* value, bool lsb_first, bool* written)
{
    Fil_write_context& wc = fil_wc();
    fil_buffer_class* saved = wc.buffer;
    fil_buffer_class buffer(1 << 16, fil_buffer_class::mode_memory);
    buffer.set_byte_order_flag(lsb_first);
    // The context and the writer must name the same buffer, so that output taking either way lands
    // in one sequence of bytes.
    wc.buffer = &buffer;
    Zor_fil_model_output_class writer(&buffer);
    const bool done = value->WRITE_TO_FILE(&writer);
    if (written != nullptr)
        *written = done;
    // Restored before the local buffer ends, or the context would keep a pointer to a destroyed
    // object.
    wc.buffer = saved;
    int32_t n = 0;
    char* bytes = buffer.take_block(&n);
    // Copied by length, since a record may contain zero bytes; the block taken from the buffer is
    // then freed here.
    std::string result(bytes, static_cast<std::size_t>(n));
    mem_free(bytes);
    return result;
}

std::string zor_record_bytes_of(Zor_value* value, bool lsb_first, bool derived, bool* written)
{
    Fil_write_context& wc = fil_wc();
    const zor_boolean saved_complete = wc.save_evaluated;
    const Dbm_reason* saved_reason = wc.reason;
    // Both settings must be in place before the call below, which writes under them and changes
    // only the context's buffer.
    wc.save_evaluated = !derived;
    wc.reason = derived ? &dbm_read_write_for_created_object : &dbm_read_write_for_free_object;
    std::string bytes = zor_record_bytes(value, lsb_first, written);
    wc.save_evaluated = saved_complete;
    wc.reason = saved_reason;
    return bytes;
}

bool zor_read_record_bytes(Zor_value* value, const std::string& bytes, bool lsb_first, int version, int io_version)
{
    Fil_read_state& rs = fil_rs();
    fil_buffer_class* saved = rs.buffer;
    Zor_fil_model_input_class* saved_reader = rs.reader;
    const uint8_t saved_version = rs.value_version;
    const int32_t saved_io = rs.file_version;
    fil_buffer_class buffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    buffer.set_byte_order_flag(lsb_first);
    // The record reads from the values reader it is handed; the services
    // and the records inside it, from the current state.
    Zor_fil_model_input_class values(&buffer, static_cast<uint8_t>(version));
    rs.buffer = &buffer;
    rs.reader = &values;
    rs.value_version = static_cast<uint8_t>(version);
    rs.file_version = io_version;
    const bool read = value->READ_FROM_FILE(&values);
    // A record that takes 10 of 12 bytes counts as not read, even if the value itself answered
    // true.
    const bool all = buffer.get_position() == static_cast<int32_t>(bytes.size());
    rs.buffer = saved;
    rs.reader = saved_reader;
    rs.value_version = saved_version;
    rs.file_version = saved_io;
    return read && all;
}

void zor_record_seed_variants(const std::vector<std::string>& seeds, std::size_t head, const char* seed_dir_variable,
                              const std::function<void(const std::string&)>& check)
{
    // The directory must already exist, as opening a stream does not create one; the files are
    // named seed_0, seed_1 and so on.
    if (const char* dir = std::getenv(seed_dir_variable))
        for (std::size_t i = 0; i < seeds.size(); ++i)
            std::ofstream(std::string(dir) + "/seed_" + std::to_string(i), std::ios::binary) << seeds[i];
    for (const std::string& seed : seeds) {
        check(seed);
        // With `head` 2, a seed of 5 bytes is checked 25 times: whole, cut to 2, 3 and 4 bytes,
        // and with 7 values at each of 3 places. A seed no longer than `head` is checked only
        // whole.
        for (std::size_t n = head; n < seed.size(); ++n)
            check(seed.substr(0, n));
        for (std::size_t at = head; at < seed.size(); ++at)
            for (unsigned char b : {0x00, 0x01, 0x02, 0x05, 0x7f, 0x80, 0xff}) {
                std::string changed = seed;
                changed[at] = static_cast<char>(b);
                check(changed);
            }
    }
}

std::string zor_record_round_trip(const Zor_record_class& c, const std::string& bytes, const Zor_record_writer& write,
                                  const Zor_record_reader& read)
{
    std::unique_ptr<Zor_value> value(c.make());
    if (!read(value.get(), bytes))
        return {};
    // The input itself is not compared, as a record may be accepted from bytes it would write
    // differently. From the first writing on, the bytes must stay the same.
    const std::string first = write(value.get());
    std::unique_ptr<Zor_value> back(c.make());
    if (!read(back.get(), first))
        return std::string("a written record is refused: ") + c.name + ": " + zor_hex(first);
    if (const std::string second = write(back.get()); second != first)
        return std::string("a record read back is written to other bytes: ") + c.name + ": " + zor_hex(first) +
               " then " + zor_hex(second);
    return {};
}

std::string zor_hex(const std::string& bytes)
{
    std::string text;
    char two[4];
    // Unsigned, because a negative char would be widened and 0xff printed as "ffffffff", cut short
    // by the small buffer.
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
    // Splits at white space, so "0a ff" gives the bytes 10 and 255; std::stoi throws on text that
    // is not hexadecimal.
    while (in >> two)
        bytes += static_cast<char>(std::stoi(two, nullptr, 16));
    return bytes;
}

// The answer points into the table handed in and holds only while that vector is unchanged.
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
