// The detail information and detail definition records.

#include "v2uru_t32/t32_detail.h"
#include "v2uru_t32/t32_file.h"

#include <new>

// Stores, writes and reads two record kinds: detail information, a name with a list of points, and
// detail definitions, two texts with five reals. Both end with number4. The point list is replaced
// as a whole, and running out of memory is reported and answered with -1.
int T32_Det_Inf::set_points(std::span<const T32_point> points)
{
    try {
        points_.assign(points.begin(), points.end());
    } catch (const std::bad_alloc&) {
        // A failed assign may leave the list in any valid state; clearing makes it surely empty.
        points_.clear();
        t32_report("Insufficient Memory");
        return -1;
    }
    return 0;
}

int T32_Det_Inf::get_points(std::vector<T32_point>* points) const
{
    try {
        *points = points_;
    } catch (const std::bad_alloc&) {
        t32_report("Insufficient Memory");
        return -1;
    }
    return 0;
}

int T32_Det_Inf::write(T32_File& file)
{
    file.write_line("##16#");
    file.write_text(name_);
    file.write_long(static_cast<int32_t>(points_.size()));
    t32_write_points(file, points_);
    write_number4(file);
    return 0;
}

int T32_Det_Inf::read(T32_File& file)
{
    file.read_text(&name_);
    points_.clear();
    // The old points are already gone here, so a negative count leaves an empty list.
    const int32_t count = file.read_count(t32_most_entries);
    if (count < 0)
        return 0;
    // Points read before the failure are dropped too, so no partial list remains.
    if (t32_read_points(file, count, &points_, "Insufficient Memory") < 0) {
        points_.clear();
        return -1;
    }
    read_number4(file);
    return 0;
}

void T32_DefDet_Inf::set_real12(const T32_point& point)
{
    real1_ = point.x;
    real2_ = point.y;
}

void T32_DefDet_Inf::set_real34(const T32_point& point)
{
    real3_ = point.x;
    real4_ = point.y;
}

int T32_DefDet_Inf::write(T32_File& file)
{
    file.write_line("##15#");
    file.write_text(name_);
    file.write_text(text1_);
    for (double value : {real1_, real2_, real3_, real4_, real5_})
        file.write_real(value);
    write_number4(file);
    return 0;
}

int T32_DefDet_Inf::read(T32_File& file)
{
    file.read_text(&name_);
    file.read_text(&text1_);
    // Files before version 42 start the reals at real3, so real1_ and real2_ keep their values.
    if (t32_format_version >= 42) {
        real1_ = file.read_real();
        real2_ = file.read_real();
    }
    real3_ = file.read_real();
    real4_ = file.read_real();
    real5_ = file.read_real();
    read_number4(file);
    return 0;
}
