// The view record.

#include "v2uru_t32/t32_sheet.h"
#include "v2uru_t32/t32_file.h"

#include <span>

namespace {

// A group whose first value says "not given" is written as that value only.
void write_group(T32_File& file, std::span<const double> group)
{
    file.write_real(group[0]);
    // The reader makes the same exact comparison, so t32_not_given has to come back from the file
    // unchanged; otherwise it would take the next fields as the rest of the group.
    if (group[0] == t32_not_given)
        return;
    for (std::size_t i = 1; i < group.size(); ++i)
        file.write_real(group[i]);
}

void read_group(T32_File& file, std::span<double> group)
{
    group[0] = file.read_real();
    // The other places of the group keep their former values; only the first one tells whether
    // they count.
    if (group[0] == t32_not_given)
        return;
    for (std::size_t i = 1; i < group.size(); ++i)
        group[i] = file.read_real();
}

}  // namespace

T32_View::T32_View()
{
    // Marks both groups as absent, so a view whose groups were never set writes a single value for
    // each.
    matrix_[0] = t32_not_given;
    area_[0] = t32_not_given;
}

void T32_View::set_flag4(int32_t value)
{
    // Any other value is ignored and the old flag stays, whereas set_state below turns a bad value
    // into -1.
    if (value == 0 || value == 1)
        flag4_ = value;
}

void T32_View::set_state(int32_t state) { state_ = state >= -1 && state <= 1 ? state : -1; }

int T32_View::write_record(T32_File& file, bool old)
{
    file.write_line("##3#");
    file.write_text(name_);
    file.write_text(ident_);
    write_group(file, matrix_);
    write_group(file, area_);
    t32_write_point(file, origin_);
    t32_write_point(file, scale_);
    file.write_long(int1_);
    file.write_long(int2_);
    file.write_long(flag1_);
    // Left out in the old form because a reader of version 23 asks for neither: flag2_ comes with
    // 40 and flag3_ with 42.
    if (!old) {
        file.write_long(flag2_);
        file.write_long(flag3_);
    }
    file.write_long(state_);
    file.write_long(flag4_);
    write_full_numbers(file, false);
    t32_write_triple(file, triple_);
    if (!old)
        write_number4(file);
    return 0;
}

int T32_View::write(T32_File& file) { return write_record(file, false); }

int T32_View::write_old(T32_File& file) { return write_record(file, true); }

// Each test must keep its place in the field order. Version 42 takes every field, 41 all but
// flag3_, and 23 exactly those of write_old.
int T32_View::read_version(T32_File& file, int32_t version)
{
    file.read_text(&name_);
    file.read_text(&ident_);
    read_group(file, matrix_);
    read_group(file, area_);
    origin_ = t32_read_point(file);
    scale_ = t32_read_point(file);
    int1_ = file.read_long();
    if (version >= 22) {
        int2_ = file.read_long();
        flag1_ = file.read_long();
    }
    if (version >= 40)
        flag2_ = file.read_long();
    if (version >= 42)
        flag3_ = file.read_long();
    state_ = file.read_long();
    if (version >= 17)
        flag4_ = file.read_long();
    read_full_numbers(file, false);
    triple_ = t32_read_triple(file);
    if (version >= 30)
        read_number4(file);
    return 0;
}
