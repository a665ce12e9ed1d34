// The edge record: one edge of a contour, or one free element, with its curve.

#include "v2uru_t32/t32_edge.h"
#include "v2uru_t32/t32_file.h"

void T32_Edge::set_geometry_kind(int32_t kind)
{
    geometry_ = t32_new_geometry(kind);
    if (!geometry_)
        t32_report("Insufficient Memory");
}

int T32_Edge::write_record(T32_File& file, bool old)
{
    file.write_line("##5#");
    file.write_text(name_);
    file.write_long(edge_kind_);
    file.write_long(edge_number_);
    // An edge without its curve is written as a straight one, so that the
    // record stays readable.
    if (geometry_)
        geometry_->write(file);
    else
        T32_Geometry().write(file);
    write_full_numbers(file, !old);
    return 0;
}

int T32_Edge::write(T32_File& file) { return write_record(file, false); }

int T32_Edge::write_old(T32_File& file) { return write_record(file, true); }

int T32_Edge::read_version(T32_File& file, int32_t version)
{
    file.read_text(&name_);
    edge_kind_ = file.read_long();
    if (version >= 17)
        edge_number_ = file.read_long();
    geometry_ = t32_read_geometry(file);
    if (!file.get_status())
        return 0;
    read_full_numbers(file, version >= 30);
    return 0;
}
