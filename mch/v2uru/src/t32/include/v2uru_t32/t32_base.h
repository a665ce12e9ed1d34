#pragma once

// The T32 exchange model: one class per record kind of a T32 file, each
// derived from T32_Base, each writing its record into and reading it from a
// T32_File (v2uru_t32/t32_file.h).
//
// An element is a plain value: it owns its texts, geometries and point
// lists and holds no pointer to another element or to the file. Grouping
// (a contour followed by its edges) is only the order of the records.
//
// A text member is a text or none (null). Setting one copies it; reading a
// record replaces it. None is written as the line "-" and reads back as an
// empty text.
//
// Every record begins with its tag line ("##<record number>#"); its fields
// follow one per line in the kind's fixed order; the next tag line or the
// end of the file ends it. Fields a kind gained in later format versions
// are read only when the version of the file (t32_format_version, set by
// the last head read) reaches them.

#include <cstdint>
#include <optional>
#include <string>

class T32_File;

// The record numbers of the tag lines.
enum class T32_record_number : int32_t {
    head = 0,
    layout = 1,
    colour = 2,
    view = 3,
    body = 4,
    edge = 5,
    segment = 6,
    outcont = 7,
    incont = 8,
    dimension = 9,
    conli = 10,
    hatch = 11,
    defsect_inf = 12,
    sect_inf = 13,
    info = 14,
    defdet_inf = 15,
    det_inf = 16,
    text = 17,
    rep_inf = 18
};

// The minor number of the format version of the last head read ("0.42"
// gives 42); 0 before any head was read. One value a process: one T32 file
// is read at a time.
extern int32_t t32_format_version;

// The format versions this library writes.
inline constexpr int32_t t32_current_version = 42;
inline constexpr int32_t t32_old_version = 23;

// An owned text, or none.
class T32_text {
public:
    T32_text() = default;
    explicit T32_text(const char* text) { assign(text); }
    // The text, or null for none.
    const char* get() const { return value_ ? value_->c_str() : nullptr; }
    bool is_null() const { return !value_; }
    void reset() { value_.reset(); }
    // Copies the text (none for null); may throw std::bad_alloc.
    void assign(const char* text);
    void assign(std::string text) { value_ = std::move(text); }

private:
    std::optional<std::string> value_;
};

// Frees the member's text and stores a copy of the text (none for null);
// without memory for the copy "Insufficient Memory" is reported and the
// member stays none.
void t32_copy_text(T32_text* member, const char* text);
// Frees the member's text: it becomes none.
void t32_free_text(T32_text* member);
// A text member's text, "" for none.
inline const char* t32_text_or_empty(const T32_text& text) { return text.is_null() ? "" : text.get(); }

class T32_Base {
public:
    T32_Base() = default;
    virtual ~T32_Base() = default;
    T32_Base(const T32_Base&) = default;
    T32_Base& operator=(const T32_Base&) = default;

    // Writes the whole record in the current format (0.42); 0.
    virtual int write(T32_File& file);
    // Reads the record's fields, its tag line already consumed; 0, -1 when
    // memory ran out.
    virtual int read(T32_File& file);

    void set_number1(int32_t value) { number1_ = value; }
    void set_number2(int32_t value) { number2_ = value; }
    void set_number3(int32_t value) { number3_ = value; }
    void set_number4(int32_t value) { number4_ = value; }
    void set_key(int32_t value) { key_ = value; }
    int32_t get_key() const { return key_; }
    int32_t get_number1() const { return number1_; }
    int32_t get_number2() const { return number2_; }
    int32_t get_number3() const { return number3_; }
    int32_t get_number4() const { return number4_; }

protected:
    // The trailing numbers: number1 to number3, then number4 when asked
    // (the full form); number4 alone (the short form).
    void write_full_numbers(T32_File& file, bool with_number4) const;
    void read_full_numbers(T32_File& file, bool with_number4);
    void write_number4(T32_File& file) const;
    void read_number4(T32_File& file);

    int32_t number1_ = -1;
    int32_t number2_ = -1;
    int32_t number3_ = -1;
    // 4, not -1: what a new element carries.
    int32_t number4_ = 4;
    // The first ordering key; never in the file.
    int32_t key_ = -1;
};

// Writes a fixed message of the library on the error stream as a line of
// its own (a line end is added where the text has none).
void t32_report(const char* text);
