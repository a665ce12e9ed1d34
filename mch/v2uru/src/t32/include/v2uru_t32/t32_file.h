#pragma once

// The T32 text file through which every element writes and reads its
// record: one value a line.
//
//   integer  the decimal number ("%ld" of a 32-bit value)
//   real     "%20.15f": fixed, 15 decimals, right-aligned in 20 columns
//   text     the text; none as "-"; see below
//   tag      "##" record number "#"
//
// Numbers are written and read in the C form whatever the user's locale,
// and read one line each, so an empty text after a number stays a text. A
// number that does not fit its field (more than 32 bits, a real beyond the
// double range) makes the file's status false.
//
// Texts. A text is written as its line, newlines as they are. Lines longer
// than 254 characters are folded: every folded line holds exactly 253
// characters and "#", and a reader joins it with the next (a text of 254
// characters ending with "#" is folded too, so that it is not taken for a
// folded line). So a reader takes a text as one line with its folded
// continuations; only the last text of a record (the head's description)
// can hold several lines, which read_text_to_record_end takes up to the
// next tag line. None and "-" read back empty.
//
// Writing goes to a temporary file beside the target, which takes the
// target's name only when close() finds everything written.
//
// status is true while the file is usable; the first refused or failed
// operation makes it false, and until close() every operation only reports
// "Status not ok". A write that fails (a full disk) and a damage found in
// a file being read (a record cut short, a count or number it cannot hold)
// are reported once, and the operations that follow do nothing without a
// report of their own. Every message is a line of the error stream.

#include "v2uru_t32/t32_base.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Fut_replacement;

class T32_File {
public:
    T32_File();
    ~T32_File();
    T32_File(const T32_File&) = delete;
    T32_File& operator=(const T32_File&) = delete;

    // Open for writing (mode 2) or reading (mode 1); refused when the
    // status is false or the file is open.
    void open_write(const char* path);
    void open_read(const char* path);
    // Closes; the status becomes true again and the mode 0. False when a
    // file open for writing did not reach its place whole (its target is as
    // it was); "Can't close output file" is reported then.
    bool close();
    int get_mode() const { return mode_; }
    bool get_status() const { return status_; }

    void write_line(const char* text);
    void write_long(int32_t value);
    void write_real(double value);
    void write_text(const char* text);
    void write_text(const T32_text& text) { write_text(text.get()); }

    // The number of the next tag line; -1 at the end of the file (and when
    // the status is false).
    int32_t read_record_number();
    // The number of the next line; 0 when nothing could be converted.
    int32_t read_long();
    double read_real();
    // Replaces the text by the next text field and answers its length; -1
    // at the end of the file, -2 at the end of the file inside a continued
    // text (the text empty then), 0 when refused.
    int32_t read_text(T32_text* text);
    // The same for the last text of a record: its lines up to the next tag
    // line or the end of the file.
    int32_t read_text_to_record_end(T32_text* text);
    // A count of a list: a number of 0 to `most`; -1 (and the status false,
    // "Invalid count" reported) for any other.
    int32_t read_count(int32_t most);
    // A record the reader cannot take: the message is reported and the
    // status becomes false, so that nothing more of the file is read.
    void damaged(const char* message) { damage(message); }

private:
    bool check_write();
    bool check_read();
    void fail(const char* message);
    // A damage found while reading, or a write that failed: reported once;
    // the operations that follow do nothing without a report of their own.
    void damage(const char* message);
    // Whether a file may be opened now (the status good, none open); sets
    // the mode when it may.
    bool may_open(int mode);
    void put(std::string_view data);
    void flush();
    // The next line without its newline; false at the end of the file.
    bool next_line(std::string_view* line);
    // A field's line: the end of the file inside a record is a damage.
    bool field_line(std::string_view* line);
    bool fill();
    // A text field from its first line on; false (reported) when it cannot
    // be read whole.
    int32_t read_text_field(T32_text* text, bool to_record_end);
    bool take_folded(std::string_view line, std::string* joined);
    // A line read ahead that the next next_line answers again.
    void hold_line(std::string_view line);
    // Whether a line is a tag line: "##", a record number other than -1.
    static bool is_tag_line(std::string_view line, int32_t* number = nullptr);

    int mode_ = 0;
    bool status_ = true;
    bool damaged_ = false;
    // Writing.
    std::unique_ptr<Fut_replacement> target_;
    std::string out_;
    bool write_failed_ = false;
    // Reading.
    int in_fd_ = -1;
    std::unique_ptr<char[]> in_;
    std::size_t in_begin_ = 0;
    std::size_t in_end_ = 0;
    bool in_eof_ = false;
    std::string long_line_;
    std::string held_line_;
    bool held_ = false;
};
