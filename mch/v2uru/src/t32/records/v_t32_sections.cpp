// The section definition, section and repetition records.

#include "v2uru_t32/t32_hatch.h"
#include "v2uru_t32/t32_file.h"

#include <algorithm>
#include <new>

namespace {

// Stores three records built on counted lists: ##12# with two point lists, ##13# with one, and
// ##18# with entries of reals. The point records share the helpers for copying, writing and
// reading a list, where exhausted memory becomes a report and -1. A file that stops early makes a
// read return 0 with the remaining fields untouched, so callers must check the file's status as
// well as the result. The ## lines are written here but have to be consumed before read is called.
int copy_points(std::span<const T32_point> from, std::vector<T32_point>* to)
{
    try {
        to->assign(from.begin(), from.end());
    } catch (const std::bad_alloc&) {
        to->clear();
        t32_report("Insufficient Memory");
        return -1;
    }
    return 0;
}

// Unlike copy_points this does not clear the target on failure, so its content after -1 must not
// be relied on.
int points_of(const std::vector<T32_point>& from, std::vector<T32_point>* to)
{
    try {
        *to = from;
    } catch (const std::bad_alloc&) {
        t32_report("Insufficient Memory");
        return -1;
    }
    return 0;
}

void write_list(T32_File& file, const std::vector<T32_point>& points)
{
    // The count goes first because read_list needs it before it can ask for the points.
    file.write_long(static_cast<int32_t>(points.size()));
    t32_write_points(file, points);
}

// 0 read, 1 stopped by the file, -1 without memory.
int read_list(T32_File& file, std::vector<T32_point>* points)
{
    points->clear();
    const int32_t count = file.read_count(t32_most_entries);
    // Only a negative count counts as stopped; a count of 0 is a valid empty list.
    if (count < 0)
        return 1;
    if (t32_read_points(file, count, points, "Insufficient Memory") < 0)
        return -1;
    // The file may also stop among the points. The result is then 1, and the points already read
    // stay in the list.
    return file.get_status() ? 0 : 1;
}

}  // namespace

void T32_DefSect_Inf::set_reals(const T32_point& point)
{
    real1_ = point.x;
    real2_ = point.y;
}

int T32_DefSect_Inf::set_points1(std::span<const T32_point> points) { return copy_points(points, &points1_); }
int T32_DefSect_Inf::get_points1(std::vector<T32_point>* points) const { return points_of(points1_, points); }
int T32_DefSect_Inf::set_points2(std::span<const T32_point> points) { return copy_points(points, &points2_); }
int T32_DefSect_Inf::get_points2(std::vector<T32_point>* points) const { return points_of(points2_, points); }

int T32_DefSect_Inf::write_record(T32_File& file, bool old)
{
    file.write_line("##12#");
    file.write_text(name_);
    file.write_text(text_);
    file.write_real(real1_);
    file.write_real(real2_);
    write_list(file, points1_);
    write_list(file, points2_);
    // Must match the test for 30 in read: the current head gives 42 and the number is expected,
    // the old head gives 23 and it is not.
    if (!old)
        write_number4(file);
    return 0;
}

int T32_DefSect_Inf::write(T32_File& file) { return write_record(file, false); }
int T32_DefSect_Inf::write_old(T32_File& file) { return write_record(file, true); }

int T32_DefSect_Inf::read(T32_File& file)
{
    file.read_text(&name_);
    file.read_text(&text_);
    real1_ = file.read_real();
    real2_ = file.read_real();
    // The order is that of write_record. The second list is not tried once the first has stopped,
    // as its count would come from a file that can give no more.
    for (std::vector<T32_point>* list : {&points1_, &points2_}) {
        const int got = read_list(file, list);
        // Turns the three results of read_list into the two of read: -1 stays -1, and 1, a stopped
        // file, becomes 0.
        if (got != 0)
            return got < 0 ? -1 : 0;
    }
    if (t32_format_version >= 30)
        read_number4(file);
    return 0;
}

int T32_Sect_Inf::set_points(std::span<const T32_point> points) { return copy_points(points, &points_); }
int T32_Sect_Inf::get_points(std::vector<T32_point>* points) const { return points_of(points_, points); }

int T32_Sect_Inf::write_record(T32_File& file, bool old)
{
    file.write_line("##13#");
    file.write_text(name_);
    write_list(file, points_);
    if (!old)
        write_number4(file);
    return 0;
}

int T32_Sect_Inf::write(T32_File& file) { return write_record(file, false); }
int T32_Sect_Inf::write_old(T32_File& file) { return write_record(file, true); }

int T32_Sect_Inf::read(T32_File& file)
{
    file.read_text(&name_);
    const int got = read_list(file, &points_);
    // The same translation as for the section definition; returning here also keeps read_number4
    // away from a stopped file.
    if (got != 0)
        return got < 0 ? -1 : 0;
    if (t32_format_version >= 30)
        read_number4(file);
    return 0;
}

int T32_Rep_Inf::set_entries(std::span<const Entry> entries)
{
    try {
        entries_.assign(entries.begin(), entries.end());
    } catch (const std::bad_alloc&) {
        entries_.clear();
        t32_report("Insufficient Memory");
        return -1;
    }
    return 0;
}

// This record has one form only: the closing number is written whatever the version, and read asks
// for it without a test.
int T32_Rep_Inf::write(T32_File& file)
{
    file.write_line("##18#");
    file.write_text(name_);
    // Counts entries, not single reals; the number of reals in an entry is fixed by its type and
    // not stored.
    file.write_long(static_cast<int32_t>(entries_.size()));
    for (const Entry& entry : entries_)
        for (double value : entry)
            file.write_real(value);
    write_number4(file);
    return 0;
}

int T32_Rep_Inf::read(T32_File& file)
{
    file.read_text(&name_);
    entries_.clear();
    const int32_t count = file.read_count(t32_most_entries);
    if (count < 0)
        return 0;
    try {
        // Reserves for at most 1024 entries, so a count from the file cannot claim a large block
        // by itself. A count of 10 reserves 10; 5000 reserves 1024, and the list grows as entries
        // really arrive.
        entries_.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), 1024));
        for (int32_t i = 0; i < count && file.get_status(); ++i) {
            Entry entry{};
            for (double& value : entry)
                value = file.read_real();
            entries_.push_back(entry);
        }
    } catch (const std::bad_alloc&) {
        // Leaves no partly read list behind when memory runs out.
        entries_.clear();
        t32_report("Insufficient Memory");
        return -1;
    }
    if (!file.get_status())
        return 0;
    read_number4(file);
    return 0;
}
