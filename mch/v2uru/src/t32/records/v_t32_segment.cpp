// The segment record: start and end point of an element.

#include "v2uru_t32/t32_segment.h"
#include "v2uru_t32/t32_file.h"

// Stores the two points of a segment with its numbers as a ##6# record in a current and an old
// form. read_version takes either, choosing the optional fields by the version it is given and not
// by the global one.
int T32_Segment::write(T32_File& file)
{
    file.write_line("##6#");
    file.write_text(name_);
    t32_write_point(file, start_);
    t32_write_point(file, end_);
    file.write_real(real1_);
    file.write_real(real2_);
    file.write_long(int1_);
    file.write_long(int2_);
    write_number4(file);
    return 0;
}

int T32_Segment::write_old(T32_File& file)
{
    file.write_line("##6#");
    t32_write_point(file, start_);
    t32_write_point(file, end_);
    file.write_long(int1_);
    file.write_long(int2_);
    return 0;
}

// Version 23 reads the points and both integers, just what write_old puts out; 16 lacks int2_ as
// well. A field the version does not have keeps its former value.
int T32_Segment::read_version(T32_File& file, int32_t version)
{
    if (version >= 30)
        file.read_text(&name_);
    start_ = t32_read_point(file);
    end_ = t32_read_point(file);
    if (version >= 40) {
        real1_ = file.read_real();
        real2_ = file.read_real();
    }
    int1_ = file.read_long();
    if (version >= 17)
        int2_ = file.read_long();
    if (version >= 30)
        read_number4(file);
    return 0;
}
