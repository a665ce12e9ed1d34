// Binary files through descriptors: opening, closing, writing integers,
// reals and strings in the machine's byte order, reading signed integers.

#include "s_v3_kexlib_args.h"
#include "s_v3_kexlib_builtins.h"

#include "v3_kexlib/v3_kexlib_files.h"

#include "runtime/fut.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <map>

namespace {

// The address of this object marks a cell as a file descriptor; descriptor() compares that
// address, not the name.
v3_kex_object_type file_descriptor_type("file_descriptor");

// The descriptors bin_open gave and bin_close has not closed, each with the
// number of its opening, which its cells carry in their auxiliary word. A
// copy of a closed descriptor's cell names a number the process may have
// given to another file since (a model, a redirected output, a later
// bin_open): it is refused, never read, written or closed.
struct Open_descriptors {
    // Keyed by descriptor, with the number of its opening as the value.
    std::map<int, uintptr_t> opening;
    // Only ever counted up, so the first opening is 1 and a later opening of the same descriptor
    // gets a different number.
    uintptr_t openings = 0;
};
Open_descriptors& open_descriptors()
{
    static Open_descriptors descriptors;
    return descriptors;
}

// Gives the descriptor of the first argument if it is still the opening its cell came from. If
// descriptor 5 is opened as number 1, closed and opened again as number 2, an old cell still
// carries 1 and is refused. *fd may be set even then, so callers use it only after true.
bool descriptor(int count, const v3_kex_symbol* args, int* fd)
{
    if (count < 1 || args[0].kind != v3_kex_object || args[0].object.type != &file_descriptor_type)
        return false;
    *fd = static_cast<int>(reinterpret_cast<intptr_t>(args[0].object.data));
    const auto& opening = open_descriptors().opening;
    const auto found = opening.find(*fd);
    return found != opening.end() && found->second == reinterpret_cast<uintptr_t>(args[0].object.auxiliary);
}

void write_values(v3_kex_symbol* args, int count, V3_binary_width width, const char* wrong_descriptor,
                  const char* wrong_type)
{
    int fd = -1;
    if (!descriptor(count, args, &fd))
        return v3_kexlib_refuse(wrong_descriptor);
    // A value of a wrong type or a failed write is reported, yet the loop goes on: later arguments
    // are still written after it.
    for (int i = 1; i < count; ++i) {
        std::string bytes;
        if (args[i].kind == v3_kex_integer)
            v3_kexlib_binary_integer(bytes, args[i].integer, width);
        else if (args[i].kind == v3_kex_real)
            v3_kexlib_binary_real(bytes, args[i].real, width);
        else if (args[i].kind == v3_kex_string && width == V3_binary_width::full)
            bytes = args[i].text;
        else {
            v3_kexlib_refuse(wrong_type);
            continue;
        }
        if (!fut_write_all(fd, bytes.data(), bytes.size()))
            v3_kexlib_refuse("unable to write on file");
    }
}

// The size is the number of bytes to read: 4, 2 or 1. When fewer bytes arrive, the script gets an
// error and the result is not set.
void read_value(v3_kex_symbol* args, int count, v3_kex_symbol* result, int size, const char* refusal)
{
    int fd = -1;
    if (!descriptor(count, args, &fd))
        return v3_kexlib_refuse(refusal);
    if (const auto value = v3_kexlib_binary_read(fd, size))
        v3_kex_set_integer(result, *value);
    else
        v3_kexlib_refuse("cannot read from input stream");
}

} // namespace

V3_KEXLIB_BUILTIN(v3_kexlib_bin_open)
{
    if (count != 2 || !v3_kexlib_is_string(args[0]) || !v3_kexlib_is_string(args[1]))
        return v3_kexlib_refuse("error in bin_open");
    // The mode word must match exactly. "output" empties an existing file, "append" keeps its
    // contents, and "input" needs a file that is already there.
    int flags = 0;
    if (std::strcmp(args[1].text, "output") == 0)
        flags = O_WRONLY | O_CREAT | O_TRUNC;
    else if (std::strcmp(args[1].text, "append") == 0)
        flags = O_WRONLY | O_CREAT | O_APPEND;
    else if (std::strcmp(args[1].text, "input") == 0)
        flags = O_RDONLY;
    else
        return v3_kexlib_refuse("file could not be opened");
    // O_CLOEXEC keeps the descriptor out of programs the process starts by exec. The mode counts
    // only when the call creates the file.
    const int fd = ::open(v3_kexlib_expand(args[0].text).c_str(), flags | O_CLOEXEC,
                          static_cast<mode_t>(fut_data_file_mode()));
    if (fd < 0)
        return v3_kexlib_refuse("file could not be opened");
    Open_descriptors& descriptors = open_descriptors();
    const uintptr_t opening = ++descriptors.openings;
    // Assignment replaces an entry that may remain under this descriptor; an insert would keep the
    // old number, and the new cell would be refused.
    descriptors.opening[fd] = opening;
    // Both pointers carry plain numbers, the opening and the descriptor, and must never be
    // dereferenced. descriptor() converts them back the same way.
    v3_kex_set_object(result, reinterpret_cast<void*>(opening), &file_descriptor_type,
                      reinterpret_cast<void*>(static_cast<intptr_t>(fd)));
}

V3_KEXLIB_BUILTIN(v3_kexlib_bin_close)
{
    int fd = -1;
    if (count != 1 || !descriptor(count, args, &fd))
        return v3_kexlib_refuse("wrong argument to bin_close");
    // Forgotten before the close, so that even after a failed close no cell can reach this number,
    // which the system may give to another file.
    open_descriptors().opening.erase(fd);
    if (::close(fd) != 0)
        v3_kexlib_refuse("unable to close file");
}

V3_KEXLIB_BUILTIN(v3_kexlib_bin_write)
{
    write_values(args, count, V3_binary_width::full, "wrong argument to bin_write", "wrong argument type to bin_write");
}
V3_KEXLIB_BUILTIN(v3_kexlib_bin_write_short)
{
    write_values(args, count, V3_binary_width::short_, "wrong argument to bin_write_short",
                 "wrong argument type to bin_write_short");
}
V3_KEXLIB_BUILTIN(v3_kexlib_bin_write_byte)
{
    write_values(args, count, V3_binary_width::byte, "wrong argument to bin_write_byte",
                 "wrong argument type to bin_write_byte");
}
V3_KEXLIB_BUILTIN(v3_kexlib_bin_read_int) { read_value(args, count, result, 4, "wrong argument to bin_read_int"); }
V3_KEXLIB_BUILTIN(v3_kexlib_bin_read_short) { read_value(args, count, result, 2, "wrong argument to bin_read_short"); }
V3_KEXLIB_BUILTIN(v3_kexlib_bin_read_byte) { read_value(args, count, result, 1, "wrong argument to bin_read_byte"); }
