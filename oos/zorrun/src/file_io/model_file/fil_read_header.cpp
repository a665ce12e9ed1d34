// Headers and identifications: the version line, the pre-read of a
// header without loading the file, its application lines, and the file
// identification behind the header.

#include "locator/loc_model_access.h"
#include "model_file/fil_buffer.h"
#include "model_file/fil_format.h"
#include "file_io/fil_input.h"
#include "model_file/fil_state.h"

#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mes_print.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Looks at the front of a model file without loading it: the magic bytes, a two-byte header
// length, the zero-separated header lines and the identification behind them. fil_identify_file
// chains the pre-read, which hands over an allocated block, with the parser, which copies what it
// needs before the block is freed. fil_read_identification continues on the reader's current input
// and translates session-bound numbers, while fil_read_identification_ext reports the session's
// own words instead. fil_identify_bytes applies the latter to memory by swapping a buffer of its
// own into the shared read state for the length of the call.
int32_t fil_header_version(const char* header_start, int32_t header_length)
{
    if (header_start == nullptr || header_length < fil_version_line_bytes)
        return -1;
    // The version line is found by counting back from the end of the header, so the length passed
    // in must be the exact one; a header cut short would put this pointer in the wrong place.
    const char* line = header_start + header_length - fil_version_line_bytes;
    const std::size_t prefix = std::strlen(fil_version_prefix);
    if (std::strncmp(line, fil_version_prefix, prefix) != 0)
        return -1;
    int32_t version = 0;
    int digits = 0;
    for (const char* p = line + prefix; p < line + fil_version_line_bytes && *p >= '0' && *p <= '9'; ++p) {
        // Eight digits, at most 99999999, fit an int32_t; a ninth ends the loop before it is
        // added, so the value cannot overflow.
        if (++digits > 8)
            break;
        version = version * 10 + (*p - '0');
    }
    return digits > 0 ? version : -1;
}

namespace {
// Succeeds only when all n bytes arrive. A negative n is refused first, because the cast to
// std::size_t would turn it into a huge count.
bool read_exact(int fd, char* bytes, int64_t n, int64_t offset)
{
    return n >= 0 && offset >= 0 && fut_read_fully(fd, bytes, static_cast<std::size_t>(n), offset) == n;
}

void report_read_error(const char* name)
{
    if (!mes_verbose)
        return;
    mes_printf("can't read from %s\n", name);
    mes_flush();
    std::perror("system message");
}
}  // namespace

// Answers a block the caller must release with delete[]. The outputs are reset before anything can
// fail, so after a failure the block is null and both lengths are 0. A null block pointer is
// refused, as there would be nowhere to hand over the memory.
zor_boolean fil_read_file_header(const char* file_name, int32_t* header_length, int32_t* size, char** block)
{
    if (header_length != nullptr)
        *header_length = 0;
    if (size != nullptr)
        *size = 0;
    if (block != nullptr)
        *block = nullptr;
    if (file_name == nullptr || *file_name == 0 || block == nullptr)
        return false;
    Zor_dynstring name(file_name);
    fut_extend_filename(name);
    // O_NONBLOCK keeps the open from hanging on a pipe without a writer; the fstat check below
    // then turns away whatever is not a regular file.
    const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 16) {
        ::close(fd);
        return false;
    }
    char first[17];
    if (!read_exact(fd, first, 17, 0)) {
        report_read_error(name);
        ::close(fd);
        return false;
    }
    if (std::memcmp(first, fil_magic, fil_magic_bytes) != 0) {
        ::close(fd);
        return false;
    }
    // The length is stored high byte first, so bytes 0x01 0x2C give 300 and the maximum is 65535.
    // Without the unsigned casts, a byte of 0x80 or more could be sign-extended and spoil the
    // result.
    const int32_t length = (static_cast<unsigned char>(first[14]) << 8) | static_cast<unsigned char>(first[15]);
    // The header and the identification behind it, as far as the file goes.
    const int64_t want = std::min<int64_t>(static_cast<int64_t>(length) + fil_identification_bytes, status.st_size);
    // One byte more than is read, for the terminating zero set below; the size reported to the
    // caller does not count it.
    char* bytes = new char[static_cast<std::size_t>(want) + 1];
    if (!read_exact(fd, bytes, want, 0)) {
        report_read_error(name);
        delete[] bytes;
        ::close(fd);
        return false;
    }
    bytes[want] = 0;
    ::close(fd);
    if (header_length != nullptr)
        *header_length = length;
    if (size != nullptr)
        *size = static_cast<int32_t>(want);
    *block = bytes;
    return true;
}

void fil_free_names(char** names, int count)
{
    loc_free_names(names, count);
}

// Works on a block that may end before the header does. The answer is true only if at least one
// application name was found, so the program and file version can be filled in even when it is
// false. The names and their array are allocated here and belong to the caller, who gives them
// back through fil_free_names.
zor_boolean fil_parse_header(const char* block, int32_t size, int32_t* header_length, int* count,
                             char*** applications, Zor_dynstring* program_version, int32_t* file_version)
{
    if (count != nullptr)
        *count = 0;
    if (applications != nullptr)
        *applications = nullptr;
    if (file_version != nullptr)
        *file_version = -1;
    if (block == nullptr || size < fil_magic_bytes + 2 || std::memcmp(block, fil_magic, fil_magic_bytes) != 0)
        return false;
    const int32_t length = (static_cast<unsigned char>(block[14]) << 8) | static_cast<unsigned char>(block[15]);
    if (header_length != nullptr)
        *header_length = length;
    const int32_t start = fil_magic_bytes + 2;
    // The scan stops at the end of the header or of the block.
    const int32_t end = std::min(start + length, size);
    std::vector<std::string> names;
    int32_t at = start;
    // Each pass takes one zero-terminated line; a last line without its zero runs to the end of
    // the scan. Stepping by n + 1 moves past the zero, so even an empty line makes progress.
    while (at < end) {
        const char* text = block + at;
        const void* zero = std::memchr(text, 0, static_cast<std::size_t>(end - at));
        const int32_t n = zero != nullptr ? static_cast<int32_t>(static_cast<const char*>(zero) - text) : end - at;
        at += n + 1;
        // The tests below look at the second and third characters, so shorter lines are passed
        // over.
        if (n <= 2)
            continue;
        std::string line(text, static_cast<std::size_t>(n));
        // A dash in second place ends the list of applications. If a 1 follows it, the text from
        // the fifth character on is the program version; otherwise the caller's string stays as it
        // was.
        if (line[1] == '-') {
            if (line[2] == '1' && program_version != nullptr)
                *program_version = line.size() > 4 ? line.substr(4).c_str() : "";
            break;
        }
        if (line.size() <= 4)
            continue;
        std::string name = line.substr(4);
        // Only the last underscore and what follows it are cut: "AB_CD_12" becomes "AB_CD", and a
        // name without an underscore is kept whole.
        const auto underscore = name.find_last_of('_');
        if (underscore != std::string::npos)
            name.resize(underscore);
        names.push_back(name);
    }
    // The version line sits at the very end of the header, so it is looked for only when the block
    // holds the header completely; otherwise the version is -1.
    if (file_version != nullptr)
        *file_version = start + length <= size ? fil_header_version(block + start, length) : -1;
    if (count != nullptr)
        *count = static_cast<int>(names.size());
    if (applications != nullptr && !names.empty()) {
        char** array = new char*[names.size()];
        for (std::size_t i = 0; i < names.size(); ++i) {
            array[i] = new char[names[i].size() + 1];
            std::memcpy(array[i], names[i].c_str(), names[i].size() + 1);
        }
        *applications = array;
    }
    return !names.empty();
}

// When the pre-read fails the parser never runs, so count, applications, program_version and
// file_version keep whatever the caller had put there.
zor_boolean fil_identify_file(const char* file_name, int32_t* header_length, int* count, char*** applications,
                              Zor_dynstring* program_version, int32_t* file_version)
{
    char* block = nullptr;
    int32_t size = 0;
    if (!fil_read_file_header(file_name, header_length, &size, &block))
        return false;
    const zor_boolean ok = fil_parse_header(block, size, header_length, count, applications, program_version,
                                            file_version);
    delete[] block;
    return ok;
}

// ---- the identification -----------------------------------------------------------------------

namespace {
// Names the kinds that have a code of their own. Null for any other code, which callers must check
// before looking up the name.
const char* kind_of_code(uint32_t code)
{
    switch (code) {
    case 0x2: return "model";
    case 0x3: return "user_config";
    case 0x4: return "udot";
    case 0x5: return "uda";
    case 0x7: return "menu";
    case 0x8: return "actgrp";
    case 0x9: return "objgrp";
    case 0xA: return "tmp";
    case 0xB: return "external_layer";
    case 0xC: return "system_config";
    default: return nullptr;
    }
}

const char unknown_blob[] = "Unknown blob type found when reading file identification";
}  // namespace

// Handles two layouts. Either one word carries the kind in its code and the number in its low 28
// bits, or a word with code 0 is the kind's node number and the next word holds the number. A
// session record may come before the kind and, in the second layout, also before the number. The
// answer is false when no kind was found.
zor_boolean fil_read_identification(zor_node_rec** kind, uint32_t* number)
{
    if (kind != nullptr)
        *kind = nullptr;
    if (number != nullptr)
        *number = 0;
    uint32_t word = fil_read_next_word();
    bool session = false;
    zor_node_rec* found = nullptr;
    if (fil_code(word) == fil_code_session) {
        fil_read_session_record(word);
        session = true;
        word = fil_read_next_word();
    }
    if (fil_code(word) != 0) {
        const char* name = kind_of_code(fil_code(word));
        found = name != nullptr ? dbm_blob_kind(name) : nullptr;
        if (name == nullptr)
            fau_severe_error(unknown_blob);
        const uint32_t n = word & fil_low28;
        if (number != nullptr)
            *number = session ? fil_translate_number(n, true, false) : n;
    } else {
        uint32_t kind_number = word;
        // The mark is taken off before the translation and put back afterwards, since the node is
        // looked up by its marked number.
        if ((kind_number & fil_marked) != 0)
            kind_number = fil_translate_number(kind_number & ~fil_marked, true, false) | fil_marked;
        found = nod_find_node(static_cast<int32_t>(kind_number));
        if (found == nullptr)
            fau_severe_error(unknown_blob);
        word = fil_read_next_word();
        if (fil_code(word) == fil_code_session) {
            fil_read_session_record(word);
            session = true;
            word = fil_read_next_word();
        }
        uint32_t n;
        // A marked number is translated whether or not a session record was met here; a plain one
        // only after such a record.
        if ((word & fil_marked) != 0)
            n = fil_translate_number(word & fil_low28 & ~fil_marked, true, false) | fil_marked;
        else
            n = session ? fil_translate_number(word & fil_low28, true, false) : (word & fil_low28);
        if (number != nullptr)
            *number = n;
    }
    if (kind != nullptr)
        *kind = found;
    return found != nullptr;
}

// Unlike fil_read_identification, an unknown kind raises no error: kind is simply null and the
// answer tells only whether the buffer read cleanly. All pointers except kind must be valid.
zor_boolean fil_read_identification_ext(zor_node_rec** kind, int32_t* s1, int32_t* s2, int32_t* s3,
                                        uint32_t* number, int32_t* raw)
{
    if (kind != nullptr)
        *kind = nullptr;
    *s1 = *s2 = *s3 = 0;
    *number = 0;
    *raw = -1;
    Zor_mif_buffer_class* buffer = fil_input_buffer();
    if (buffer == nullptr)
        return false;
    auto next = [buffer]() { return static_cast<uint32_t>(buffer->get_int()); };
    uint32_t word = next();
    zor_node_rec* found = nullptr;
    bool session = false;
    if (fil_code(word) == 0) {
        found = nod_find_node(static_cast<int32_t>(word));
        *raw = static_cast<int32_t>(word);
        word = next();
    }
    // The three session words are passed on as they stand, and raw now becomes the session index,
    // replacing a node number stored just before.
    if (fil_code(word) == fil_code_session) {
        *s1 = static_cast<int32_t>(next());
        *s2 = static_cast<int32_t>(next());
        *s3 = static_cast<int32_t>(next());
        *raw = glob_id_manager.get_session_index(*s1, *s2, *s3);
        session = true;
        word = next();
    }
    if (found == nullptr) {
        const char* name = kind_of_code(fil_code(word));
        found = name != nullptr ? dbm_blob_kind(name) : nullptr;
    }
    *number = session ? (word & 0xffff) : (word & fil_low28);
    if (kind != nullptr)
        *kind = found;
    return !buffer->read_error();
}

zor_boolean fil_identify_bytes(const char* bytes, int32_t size, zor_node_rec** kind, int32_t words[4], int32_t* raw)
{
    if (bytes == nullptr || size < fil_magic_bytes + 2 || std::memcmp(bytes, fil_magic, fil_magic_bytes) != 0)
        return false;
    const int32_t length = (static_cast<unsigned char>(bytes[14]) << 8) | static_cast<unsigned char>(bytes[15]);
    // The whole header must be in memory, because the identification is read from the position
    // right behind it.
    if (fil_magic_bytes + 2 + length > size)
        return false;
    // A reading state of its own: a read in progress must not notice.
    Fil_read_state& rs = fil_rs();
    // The copy is put back right after the read, before any return, so the shared state never
    // keeps a pointer to the local buffer.
    const Fil_read_state saved = rs;
    fil_buffer_class buffer(bytes, size);
    buffer.set_position(fil_magic_bytes + 2 + length);
    rs.buffer = &buffer;
    rs.word = 0;
    int32_t s1 = 0, s2 = 0, s3 = 0, r = -1;
    uint32_t number = 0;
    const zor_boolean ok = fil_read_identification_ext(kind, &s1, &s2, &s3, &number, &r);
    rs = saved;
    if (!ok)
        return false;
    // The words and raw are written only after a good read; on failure the caller's values stay.
    if (words != nullptr) {
        words[0] = s1;
        words[1] = s2;
        words[2] = s3;
        words[3] = static_cast<int32_t>(number);
    }
    if (raw != nullptr)
        *raw = r;
    return true;
}
