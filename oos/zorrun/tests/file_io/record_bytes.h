#pragma once

// Value records as bytes, for the byte tables of the modules' record tests:
// a record written by its WRITE_TO_FILE into a memory buffer of either byte
// order and read back by its READ_FROM_FILE, and bytes as the text
// "0a ff ..." and back.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Zor_value;

// A record class of a module's tests: its name, a maker of a default
// record and the node version its records are stored with.
struct Zor_record_class {
    const char* name;
    std::function<Zor_value*()> make;
    int version = 0;
};
// The class of that name in the table, or null.
const Zor_record_class* zor_record_class(const std::vector<Zor_record_class>& classes, const char* name);
// A default record of the named class (null for an unknown name), and the
// version its records are stored with (0 for an unknown name).
std::unique_ptr<Zor_value> zor_make_record(const std::vector<Zor_record_class>& classes, const char* name);
int zor_record_version(const std::vector<Zor_record_class>& classes, const char* name);

// The bytes WRITE_TO_FILE gives, most significant byte first or (lsb_first)
// least significant first, with the writer's other settings as they are;
// `written` what it answered.
std::string zor_record_bytes(Zor_value* value, bool lsb_first, bool* written = nullptr);
// The same as the value of an object with a creating action (`derived`) or
// without one, written without the writer's complete-values switch for a
// derived value and with it otherwise.
std::string zor_record_bytes_of(Zor_value* value, bool lsb_first, bool derived, bool* written = nullptr);
// READ_FROM_FILE of the bytes as a record of that stored version, in a
// file of that file-I/O version; true when the value took them and used
// every byte.
bool zor_read_record_bytes(Zor_value* value, const std::string& bytes, bool lsb_first, int version,
                           int io_version = 2);
std::string zor_hex(const std::string& bytes);

// The property the record readers' fuzz targets hold each class to: the
// bytes are refused, or taken by a new record whose bytes are taken by a
// further one and written again to the same bytes. Answers the failure
// with the class's name, or an empty text.
using Zor_record_writer = std::function<std::string(Zor_value*)>;
using Zor_record_reader = std::function<bool(Zor_value*, const std::string&)>;
// Each seed, each of its cuts behind its first `head` bytes and each of
// those bytes changed to a few telling values, handed to `check`; with the
// environment variable set, the seeds are first written into the
// directory it names (the fuzz target's seeds).
void zor_record_seed_variants(const std::vector<std::string>& seeds, std::size_t head, const char* seed_dir_variable,
                              const std::function<void(const std::string&)>& check);
std::string zor_record_round_trip(const Zor_record_class& c, const std::string& bytes, const Zor_record_writer& write,
                                  const Zor_record_reader& read);
// The bytes of such a text.
std::string zor_bytes_of_hex(const std::string& hex);
