// The hatch record: parameters, a point list, texts and groups of texts.

#include "v2uru_t32/t32_hatch.h"
#include "v2uru_t32/t32_file.h"

#include <algorithm>
#include <new>

namespace {

// Keeps the fields of a hatch and turns them into a ##11# record and back. The list setters and
// getters copy whole lists in or out and turn exhausted memory into a report and -1 instead of an
// exception. Both write calls go through write_record, so the field order stands in one place.
// read takes the same order but starts at the name, so the ##11# line must be consumed before it.
// It chooses the optional parts by t32_format_version, which must be set by then.
constexpr const char* no_text_memory = "Insufficent memory";

int copy_texts(std::span<const char* const> from, std::vector<T32_text>* to)
{
    try {
        // The old texts go before the new ones are read, so the pointers in the span must not lead
        // into this same list.
        to->clear();
        to->reserve(from.size());
        for (const char* text : from)
            to->emplace_back(text);
    } catch (const std::bad_alloc&) {
        // Drops what was copied so far: after -1 the list is empty, neither the old texts nor a
        // part of the new ones.
        to->clear();
        t32_report(no_text_memory);
        return -1;
    }
    return 0;
}

// The list is not cleared when memory runs out, so after -1 it may hold only the first few texts
// and must not be used.
int texts_of(const std::vector<T32_text>& from, std::vector<std::string>* to)
{
    try {
        to->clear();
        for (const T32_text& text : from)
            to->emplace_back(t32_text_or_empty(text));
    } catch (const std::bad_alloc&) {
        t32_report(no_text_memory);
        return -1;
    }
    return 0;
}

void write_texts(T32_File& file, const std::vector<T32_text>& texts)
{
    file.write_long(static_cast<int32_t>(texts.size()));
    for (const T32_text& text : texts)
        file.write_text(text);
}

// A counted list of texts as the lines come; -1 without memory.
int read_texts(T32_File& file, std::vector<T32_text>* texts)
{
    texts->clear();
    const int32_t count = file.read_count(t32_most_entries);
    try {
        // A negative count skips the loop and leaves the list empty. The status is tested before
        // each text, so a large count does not keep the loop running once the file has stopped.
        // Both cases still return 0; the caller has to look at the status itself.
        for (int32_t i = 0; i < count && file.get_status(); ++i) {
            texts->emplace_back();
            file.read_text(&texts->back());
        }
    } catch (const std::bad_alloc&) {
        t32_report(no_text_memory);
        return -1;
    }
    return 0;
}

}  // namespace

void T32_Hatch::set_reals45(double real4, double real5, const T32_point& point1)
{
    real4_ = real4;
    real5_ = real5;
    point1_ = point1;
}

void T32_Hatch::get_reals45(double* real4, double* real5, T32_point* point1) const
{
    *real4 = real4_;
    *real5 = real5_;
    *point1 = point1_;
}

int T32_Hatch::set_points(std::span<const T32_point> points)
{
    try {
        points_.assign(points.begin(), points.end());
    } catch (const std::bad_alloc&) {
        points_.clear();
        t32_report("Insufficient Memory");
        return -1;
    }
    return 0;
}

int T32_Hatch::get_points(std::vector<T32_point>* points) const
{
    try {
        *points = points_;
    } catch (const std::bad_alloc&) {
        t32_report("Insufficient Memory");
        return -1;
    }
    return 0;
}

int T32_Hatch::set_texts(std::span<const char* const> texts) { return copy_texts(texts, &texts_); }

int T32_Hatch::get_texts(std::vector<std::string>* texts) const { return texts_of(texts_, texts); }

// Must come before set_group, since it empties every group even when the count stays the same. A
// count of 3 gives empty groups with the numbers 1 to 3; a count of -2 is raised to 0 and gives
// none.
int T32_Hatch::set_group_count(int32_t count)
{
    try {
        groups_.clear();
        groups_.resize(static_cast<std::size_t>(std::max(count, 0)));
    } catch (const std::bad_alloc&) {
        groups_.clear();
        t32_report(no_text_memory);
        return -1;
    }
    return 0;
}

int T32_Hatch::set_group(int32_t number, std::span<const char* const> texts)
{
    // Groups are numbered from 1: with three groups, number 3 is index 2, while 0 and 4 are
    // refused. The refusal gives the same -1 as exhausted memory, but without a report.
    if (number < 1 || number > get_group_count())
        return -1;
    return copy_texts(texts, &groups_[static_cast<std::size_t>(number - 1)]);
}

int T32_Hatch::get_group(int32_t number, std::vector<std::string>* texts) const
{
    if (number < 1 || number > get_group_count())
        return -1;
    return texts_of(groups_[static_cast<std::size_t>(number - 1)], texts);
}

// The old form leaves out the groups and passes false for the numbers at the end. It belongs with
// the head's "0.23": a reader then has 23, below both the 41 that read asks for groups and the 30
// it asks for the other numbers.
int T32_Hatch::write_record(T32_File& file, bool old)
{
    file.write_line("##11#");
    file.write_text(name_);
    file.write_text(text_);
    file.write_long(int1_);
    for (double value : reals123_)
        file.write_real(value);
    file.write_real(real4_);
    file.write_real(real5_);
    t32_write_point(file, point1_);
    // The count has to stand before the points, because read passes it to t32_read_points to know
    // how many follow.
    file.write_long(static_cast<int32_t>(points_.size()));
    t32_write_points(file, points_);
    write_texts(file, texts_);
    if (!old) {
        file.write_long(get_group_count());
        for (const std::vector<T32_text>& group : groups_)
            write_texts(file, group);
    }
    write_full_numbers(file, !old);
    return 0;
}

int T32_Hatch::write(T32_File& file) { return write_record(file, false); }

int T32_Hatch::write_old(T32_File& file) { return write_record(file, true); }

int T32_Hatch::read(T32_File& file)
{
    file.read_text(&name_);
    file.read_text(&text_);
    int1_ = file.read_long();
    for (double& value : reals123_)
        value = file.read_real();
    real4_ = file.read_real();
    real5_ = file.read_real();
    point1_ = t32_read_point(file);
    points_.clear();
    const int32_t count = file.read_count(t32_most_entries);
    // A stopped file is not an error here: read gives 0 and leaves the stop to be seen in the
    // status, while -1 means that memory ran out.
    if (count < 0)
        return 0;
    if (t32_read_points(file, count, &points_, "Insufficient Memory") < 0)
        return -1;
    if (read_texts(file, &texts_) < 0)
        return -1;
    // Records before 41 have no group count; asking for one would take the lines of the closing
    // numbers instead.
    if (t32_format_version >= 41) {
        groups_.clear();
        const int32_t groups = file.read_count(t32_most_entries);
        try {
            for (int32_t i = 0; i < groups && file.get_status(); ++i) {
                groups_.emplace_back();
                // read_texts has already reported its own failure, so -1 is only passed on; the
                // catch below is for the growth of groups_ itself.
                if (read_texts(file, &groups_.back()) < 0)
                    return -1;
            }
        } catch (const std::bad_alloc&) {
            t32_report(no_text_memory);
            return -1;
        }
    }
    if (!file.get_status())
        return 0;
    // The flag must agree with the !old of write_record: 42 gives true, 23 gives false.
    read_full_numbers(file, t32_format_version >= 30);
    return 0;
}
