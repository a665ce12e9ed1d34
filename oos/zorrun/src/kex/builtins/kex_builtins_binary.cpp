/*
 * Gives programs typed reads and writes on open files. Opening puts the new descriptor on the
 * running program's list and into the result cell; the later calls pass their first argument
 * through descriptor(), which accepts a cell only while that list holds its number. The write
 * built-ins differ just in the Width they hand to write_values, the read ones in the byte count
 * they hand to read_value. Closing takes the number off the list before the descriptor itself is
 * closed.
 */
#include "builtins/kex_builtins.h"
#include "kex/kex_system_types.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

// Binary files through descriptors: objects of "file_descriptor" whose
// element is the descriptor plus one (so descriptor 0 is no null element).
// Values are written in the machine's byte order. Descriptors a program
// leaves open are closed with its program. An "output" file replaces its
// target only when closed (kex_replace.h); "append" writes in place.

namespace {

// Null when nothing is running, so callers test it unless descriptor() has already succeeded,
// which implies a program.
Kex_program_data* owner() { return kex_current_run ? kex_current_run->program.get() : nullptr; }

// The descriptor of a cell, when this program opened it and has not closed it.
bool descriptor(const Kex_symbol_rec& cell, int& fd)
{
    void* element = nullptr;
    if (!kex_read_object(&cell, &element, &kex_file_descriptor_type))
        return false;
    // Undoes the plus one of bin_open: a stored 4 is descriptor 3, and a null element becomes -1,
    // which the test below refuses. fd is written even when the answer is false.
    fd = static_cast<int>(reinterpret_cast<intptr_t>(element)) - 1;
    Kex_program_data* program = owner();
    return fd >= 0 && program
           && std::find(program->descriptors.begin(), program->descriptors.end(), fd) != program->descriptors.end();
}

// write() may take fewer bytes than asked, so the loop goes on from where it stopped. After a
// failure the part already written stays written.
bool write_all(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Size of the values written. An integer takes 4, 2 or 1 bytes; a real takes 8 bytes at full and 4
// at both other widths; a string is accepted at full only.
enum class Width { full, shorter, byte };

void write_values(Kex_symbol_rec* self, Kex_symbol_rec* args, int argc, Width width)
{
    const char* name = kex_builtin_name(self);
    int fd = -1;
    if (argc < 1 || !descriptor(args[0], fd)) {
        std::string text = std::string("wrong argument to ") + name;
        return kex_refuse(text.c_str());
    }
    // Argument 0 is the file, so values start at 1. A value of another type is reported and
    // skipped, and the loop goes on with the next one.
    for (int i = 1; i < argc; ++i) {
        const Kex_symbol_rec& v = args[i];
        bool ok = true;
        if (v.type() == symbol_integer) {
            int32_t x = v.get_integer_value();
            if (width == Width::full)
                ok = write_all(fd, &x, 4);
            else if (width == Width::shorter) {
                // Keeps the low 16 bits without a range check: 70000 is written as 4464.
                int16_t s = static_cast<int16_t>(x);
                ok = write_all(fd, &s, 2);
            } else {
                // Keeps the low 8 bits: 300 is written as 44.
                int8_t b = static_cast<int8_t>(x);
                ok = write_all(fd, &b, 1);
            }
        } else if (v.type() == symbol_real) {
            if (width == Width::full) {
                double d = v.get_real_value();
                ok = write_all(fd, &d, 8);
            } else {
                float f = static_cast<float>(v.get_real_value());
                ok = write_all(fd, &f, 4);
            }
        } else if (v.type() == symbol_string && width == Width::full) {
            // No length goes out in front of the characters, so whoever reads the file must know
            // it by other means.
            ok = write_all(fd, v.get_string_value(), static_cast<std::size_t>(v.get_string_length()));
        } else {
            std::string text = std::string("wrong argument type to ") + name;
            kex_refuse(text.c_str());
            continue;
        }
        if (!ok)
            kex_refuse("unable to write on file");
    }
}

// Size must be 1, 2 or 4, since the buffer holds four bytes and any other size would be taken as a
// single byte. The result is set only after a complete read.
void read_value(Kex_symbol_rec* self, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result, int size)
{
    int fd = -1;
    if (argc < 1 || !descriptor(args[0], fd)) {
        std::string text = std::string("wrong argument to ") + kex_builtin_name(self);
        return kex_refuse(text.c_str());
    }
    unsigned char bytes[4] = {};
    // A short read counts as failure, but its bytes are consumed: with 3 bytes left, reading a
    // 4-byte integer is refused and the file then stands at its end.
    if (::read(fd, bytes, static_cast<std::size_t>(size)) != size)
        return kex_refuse("cannot read from input stream");
    if (size == 4) {
        int32_t v;
        // Copied rather than read through a cast pointer, because a byte array need not be aligned
        // for an integer.
        std::memcpy(&v, bytes, 4);
        result->set_integer(v);
    } else if (size == 2) {
        int16_t v;
        std::memcpy(&v, bytes, 2);
        result->set_integer(v);
    } else {
        // The byte is signed, matching the write side: a stored 200 comes back as -56.
        result->set_integer(static_cast<int8_t>(bytes[0]));
    }
}

} // namespace

KEX_BUILTIN(kex_bin_open_func)
{
    (void)self;
    if (argc != 2 || !kex_is_string(args[0]) || !kex_is_string(args[1]))
        return kex_refuse("error in bin_open");
    std::string mode = kex_text(args[1]);
    std::string path = kex_expand(args[0].get_string_value());
    Kex_program_data* program = owner();
    int fd = -1;
    // This mode needs a program, because the pending replacement is kept there. Without one fd
    // stays -1 and is reported as a failed open.
    if (mode == "output") {
        // Replaces the file when closed; an aborted program leaves it as it was.
        if (program)
            fd = kex_open_replacement(program->replacing, path);
    } else if (mode == "append") {
        // O_APPEND sends each write to the current end of the file, and O_CLOEXEC keeps the
        // descriptor out of programs started later.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    } else if (mode == "input") {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } else {
        return kex_refuse("file could not be opened");
    }
    if (fd < 0)
        return kex_refuse("file could not be opened");
    // Without this entry descriptor() would refuse the cell in later calls.
    if (program)
        program->descriptors.push_back(fd);
    result->set_object(&kex_file_descriptor_type, reinterpret_cast<void*>(static_cast<intptr_t>(fd) + 1));
}

KEX_BUILTIN(kex_bin_close_func)
{
    (void)self;
    (void)result;
    int fd = -1;
    if (argc != 1 || !descriptor(args[0], fd))
        return kex_refuse("wrong argument to bin_close");
    Kex_program_data* program = owner();
    auto& open = program->descriptors;
    // descriptor() has just found fd in this list, so find cannot return end(), which erase must
    // not be given. The entry goes first, so the cell is no longer accepted even if closing fails.
    open.erase(std::find(open.begin(), open.end(), fd));
    if (!kex_close_descriptor(program->replacing, fd, true))
        kex_refuse("unable to close file");
}

KEX_BUILTIN(kex_bin_write_func)
{
    (void)result;
    write_values(self, args, argc, Width::full);
}

KEX_BUILTIN(kex_bin_write_short_func)
{
    (void)result;
    write_values(self, args, argc, Width::shorter);
}

KEX_BUILTIN(kex_bin_write_byte_func)
{
    (void)result;
    write_values(self, args, argc, Width::byte);
}

KEX_BUILTIN(kex_bin_read_int_func) { read_value(self, args, argc, result, 4); }
KEX_BUILTIN(kex_bin_read_short_func) { read_value(self, args, argc, result, 2); }
KEX_BUILTIN(kex_bin_read_byte_func) { read_value(self, args, argc, result, 1); }
