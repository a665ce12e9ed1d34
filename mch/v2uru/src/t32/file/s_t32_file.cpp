// The T32 file: opening and closing, its status, numbers and tag lines.
// Texts are in s_t32_text.cpp.

#include "v2uru_t32/t32_file.h"

#include "runtime/fut_replacement.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Written data goes out in pieces of this size; read data comes in them.
constexpr std::size_t chunk = 64 * 1024;
// A longer line is no line of a T32 file: the file is damaged.
constexpr std::size_t longest_line = 1024 * 1024;

// Makes a line ready for from_chars, which takes neither leading blanks nor a plus sign. "  +5"
// becomes "5", while "+-5" keeps its plus, so that the conversion refuses it instead of reading
// -5.
std::string_view trimmed_front(std::string_view line)
{
    std::size_t at = 0;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    line.remove_prefix(at);
    // The C reader takes a plus sign; the conversion below does not.
    if (!line.empty() && line[0] == '+' && (line.size() < 2 || line[1] != '-'))
        line.remove_prefix(1);
    return line;
}

// The C locale's numbers, whatever the program's locale is.
locale_t c_numbers()
{
    // Made at the first call and kept until the program ends, so nothing frees it.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

}  // namespace

T32_File::T32_File() = default;

// Closing here also finishes a file being written, but the result is lost: a caller who must know
// whether the output arrived calls close() itself.
T32_File::~T32_File() { (void)close(); }

// The status stays false until close(), and the checks at the start of the read and write methods
// then refuse to go on.
void T32_File::fail(const char* message)
{
    status_ = false;
    t32_report(message);
}

// The extra flag tells check_read() and check_write() that the cause is already reported, so the
// calls that follow are refused without a message each.
void T32_File::damage(const char* message)
{
    fail(message);
    damaged_ = true;
}

// The mode is 0 for closed, 1 for reading and 2 for writing. An object with a bad status is
// refused too, until close() has reset it.
bool T32_File::may_open(int mode)
{
    if (!status_) {
        t32_report("Status not ok");
        return false;
    }
    if (mode_ > 0) {
        fail("File is already open");
        return false;
    }
    // Set before the open is tried: after a failed open the object still counts as open, and
    // close() has to come before the next attempt.
    mode_ = mode;
    return true;
}

void T32_File::open_write(const char* path)
{
    if (!may_open(2))
        return;
    struct stat info;
    // Nothing takes the place of a folder.
    const bool folder = path != nullptr && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
    if (path != nullptr && *path != 0 && !folder)
        target_ = std::make_unique<Fut_replacement>(path);
    if (!target_ || target_->fd() < 0) {
        target_.reset();
        fail("Can't open output file");
        return;
    }
    out_.clear();
    // The spare 512 bytes let a short line run past the chunk size without a reallocation before
    // put() flushes.
    out_.reserve(chunk + 512);
    write_failed_ = false;
}

void T32_File::open_read(const char* path)
{
    if (!may_open(1))
        return;
    // Without a writer a FIFO would keep the open waiting.
    in_fd_ = path != nullptr ? ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY) : -1;
    struct stat info;
    // A folder can be opened for reading, so the kind is asked of the open descriptor and a folder
    // is turned away.
    if (in_fd_ >= 0 && (fstat(in_fd_, &info) != 0 || S_ISDIR(info.st_mode))) {
        ::close(in_fd_);
        in_fd_ = -1;
    }
    if (in_fd_ < 0) {
        fail("Can't open input file");
        return;
    }
    (void)fcntl(in_fd_, F_SETFL, fcntl(in_fd_, F_GETFL) & ~O_NONBLOCK);
    // The buffer outlives close(), so a second file read with the same object uses it again.
    if (!in_)
        in_ = std::make_unique<char[]>(chunk);
    // Equal positions mean an empty buffer, which makes the first next_line() call fill().
    in_begin_ = in_end_ = 0;
    in_eof_ = false;
}

// Returns true for a file that was read or when nothing was open. For a written file it is true
// only if finish() succeeds, and finish() is told whether everything before went well. Everything
// is then reset, so the object can open another file.
bool T32_File::close()
{
    bool done = true;
    if (mode_ == 2) {
        if (target_) {
            // The flush has to come first: it sends the last piece and may still set
            // write_failed_, which the next line passes on.
            flush();
            done = target_->finish(status_ && !write_failed_);
            target_.reset();
            // A failed write was reported by flush(), so it gets no second message here.
            if (!done && !write_failed_)
                t32_report("Can't close output file");
        } else {
            // Write mode without a target means that open_write() failed.
            done = false;
        }
    }
    if (in_fd_ >= 0)
        ::close(in_fd_);
    in_fd_ = -1;
    out_.clear();
    long_line_.clear();
    held_line_.clear();
    held_ = false;
    status_ = true;
    damaged_ = false;
    mode_ = 0;
    return done;
}

// Using the wrong mode is itself a failure: fail() clears the status, and the calls after it are
// refused as well.
bool T32_File::check_write()
{
    if (!status_) {
        // A write that failed was told once.
        if (!damaged_)
            t32_report("Status not ok");
        return false;
    }
    if (mode_ != 2) {
        fail("File is not open for write");
        return false;
    }
    return true;
}

bool T32_File::check_read()
{
    if (!status_) {
        if (!damaged_)
            t32_report("Status not ok");
        return false;
    }
    if (mode_ != 1) {
        fail("File is not open for read");
        return false;
    }
    return true;
}

// ---- writing ------------------------------------------------------------------------------------

void T32_File::put(std::string_view data)
{
    // Output collects in out_ and leaves in large pieces. Code that appends to out_ directly must
    // end with a put(), as write_line() does with its newline, because the size is tested only
    // here.
    out_.append(data);
    if (out_.size() >= chunk)
        flush();
}

void T32_File::flush()
{
    const char* at = out_.data();
    // After a failed write nothing more is sent, but the buffer is still emptied below, so it
    // cannot grow without end.
    std::size_t left = write_failed_ ? 0 : out_.size();
    while (left > 0) {
        // One call may take less than it was given: if 40000 of 65536 bytes are taken, the loop
        // goes round again with 25536 left.
        const ssize_t n = ::write(target_->fd(), at, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            write_failed_ = true;
            damage(n < 0 && (errno == ENOSPC || errno == EDQUOT) ? "Can't write output file: the disk is full"
                                                                  : "Can't write output file");
            break;
        }
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    out_.clear();
}

void T32_File::write_line(const char* text)
{
    if (!check_write())
        return;
    if (text == nullptr) {
        fail("No name given");
        return;
    }
    out_.append(text);
    put("\n");
}

void T32_File::write_long(int32_t value)
{
    if (!check_write())
        return;
    // The longest value, -2147483648, has 11 characters, so the newline fits as well.
    char line[16];
    char* end = std::to_chars(line, line + sizeof line - 1, value).ptr;
    *end++ = '\n';
    put(std::string_view(line, static_cast<std::size_t>(end - line)));
}

void T32_File::write_real(double value)
{
    if (!check_write())
        return;
    // "%20.15f" by hand: the same digits in every locale. The largest double
    // has 309 digits before the point.
    char digits[400];
    // At most a sign, 309 digits, the point and 15 decimals are made, 326 characters, so the
    // conversion cannot run out of room.
    std::to_chars_result made = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 15);
    const std::size_t length = static_cast<std::size_t>(made.ptr - digits);
    char line[420];
    std::size_t at = 0;
    // Pads on the left to 20 characters: 1.5 becomes "1.500000000000000", which has 17, so three
    // blanks go before it. Longer numbers get none.
    for (std::size_t pad = length; pad < 20; ++pad)
        line[at++] = ' ';
    std::memcpy(line + at, digits, length);
    at += length;
    line[at++] = '\n';
    put(std::string_view(line, at));
}

// ---- reading ------------------------------------------------------------------------------------

bool T32_File::fill()
{
    // The old content is overwritten, so the caller must have used or copied it, and views into
    // the buffer end here.
    in_begin_ = in_end_ = 0;
    for (;;) {
        const ssize_t n = ::read(in_fd_, in_.get(), chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            in_eof_ = true;
            damage("Can't read input file");
            return false;
        }
        // The end of the file is no failure: the status stays true, and that is how callers tell
        // it from a read error.
        if (n == 0) {
            in_eof_ = true;
            return false;
        }
        in_end_ = static_cast<std::size_t>(n);
        return true;
    }
}

// Gives the next line without its newline. The view points into the read buffer, long_line_ or
// held_line_, so it must be used or copied before the next line is read. False means the end of
// the file if the status is still true, otherwise a failure.
bool T32_File::next_line(std::string_view* line)
{
    if (held_) {
        held_ = false;
        *line = held_line_;
        return true;
    }
    long_line_.clear();
    bool pieces = false;
    for (;;) {
        if (in_begin_ < in_end_) {
            const char* from = in_.get() + in_begin_;
            const std::size_t size = in_end_ - in_begin_;
            const void* newline = std::memchr(from, '\n', size);
            if (newline != nullptr) {
                const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(newline) - from);
                in_begin_ += length + 1;
                // A line that lies whole in the buffer is handed out without a copy; one that
                // crosses a buffer's end is joined in long_line_.
                if (!pieces) {
                    *line = std::string_view(from, length);
                } else {
                    long_line_.append(from, length);
                    *line = long_line_;
                }
                return true;
            }
            long_line_.append(from, size);
            pieces = true;
            in_begin_ = in_end_;
            // Keeps a file without newlines from being collected whole in memory.
            if (long_line_.size() > longest_line) {
                damage("Line too long");
                return false;
            }
        }
        // Once the end was seen, in_eof_ prevents another read. With "##0\n12" the first call
        // gives "##0", the second "12", and the third returns false.
        if (in_eof_ || !fill()) {
            if (!status_)
                return false;
            // The last line of a file may lack its newline.
            if (pieces) {
                *line = long_line_;
                return true;
            }
            return false;
        }
    }
}

// For lines that a record must have. Here the end of the file is damage, while
// read_record_number() takes it as the normal end.
bool T32_File::field_line(std::string_view* line)
{
    if (next_line(line))
        return true;
    if (status_)
        damage("Unexpected end of file");
    return false;
}

// A tag line is "##", optional blanks and a number: "## 5" gives 5, "##x" is no tag. Text after
// the number is ignored, and number is left untouched when the answer is false.
bool T32_File::is_tag_line(std::string_view line, int32_t* number)
{
    if (line.size() < 3 || line[0] != '#' || line[1] != '#')
        return false;
    std::string_view rest = line.substr(2);
    while (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t'))
        rest.remove_prefix(1);
    if (!rest.empty() && rest[0] == '+')
        rest.remove_prefix(1);
    int32_t value = 0;
    // A tag of -1 is not accepted, because read_record_number() returns -1 for the end.
    const std::from_chars_result got = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (got.ec != std::errc{} || value == -1)
        return false;
    if (number != nullptr)
        *number = value;
    return true;
}

void T32_File::hold_line(std::string_view line)
{
    // Copied before the swap, since the line may be a view into the buffer that the next fill()
    // overwrites, or into held_line_ itself.
    std::string kept(line);
    held_line_.swap(kept);
    held_ = true;
}

// Passes over every line that is no tag, so whatever a record's reader left unread is skipped on
// the way to the next record.
int32_t T32_File::read_record_number()
{
    // -1, not 0, when refused: 0 is the head's number, and a reader looking
    // for the end of the file would never find it.
    if (!check_read())
        return -1;
    std::string_view line;
    int32_t number = -1;
    while (next_line(&line))
        if (is_tag_line(line, &number))
            return number;
    return -1;
}

// A line that holds no number reads as 0 and leaves the status true; a failure gives 0 too, so
// only the status tells them apart. Characters after the number are ignored: "12abc" reads as 12.
int32_t T32_File::read_long()
{
    if (!check_read())
        return 0;
    std::string_view line;
    if (!field_line(&line))
        return 0;
    line = trimmed_front(line);
    // The wider type lets 3000000000 convert and then fail the range test; a number too large even
    // for 64 bits is caught by the error code.
    int64_t value = 0;
    const std::from_chars_result got = std::from_chars(line.data(), line.data() + line.size(), value);
    if (got.ec == std::errc::invalid_argument)
        return 0;
    if (got.ec != std::errc{} || value < INT32_MIN || value > INT32_MAX) {
        damage("Number out of range");
        return 0;
    }
    return static_cast<int32_t>(value);
}

// Takes lines as read_long() does: no number gives 0.0 with the status still true, and the decimal
// point is a point in every locale.
double T32_File::read_real()
{
    if (!check_read())
        return 0.0;
    std::string_view line;
    if (!field_line(&line))
        return 0.0;
    line = trimmed_front(line);
    double value = 0.0;
    const std::from_chars_result got = std::from_chars(line.data(), line.data() + line.size(), value);
    if (got.ec == std::errc::invalid_argument)
        return 0.0;
    if (got.ec == std::errc::result_out_of_range) {
        // Too small is zero (or a denormal), as the C reader gives it; too
        // large fits no field.
        const std::string text(line.substr(0, static_cast<std::size_t>(got.ptr - line.data())));
        // from_chars leaves value unchanged when out of range, so this second conversion decides:
        // 1e-400 gives 0 and is accepted, 1e400 gives infinity and is damage. The copy supplies
        // the terminating zero that strtod_l needs.
        value = strtod_l(text.c_str(), nullptr, c_numbers());
        if (std::isinf(value)) {
            damage("Number out of range");
            return 0.0;
        }
    }
    return value;
}

// Returns -1 for a failed read as well as for a count outside 0 to most, so callers need a single
// test before they loop or reserve.
int32_t T32_File::read_count(int32_t most)
{
    const int32_t count = read_long();
    if (!status_)
        return -1;
    if (count < 0 || count > most) {
        damage("Invalid count");
        return -1;
    }
    return count;
}
