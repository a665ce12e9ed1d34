// The stored forms of the geometry records in model-file buffers: fixed
// widths (double 8, int 4, short 2, byte 1 bytes) in the buffer's byte order.
//
// Several forms begin with a record word, always written as 0 and read only
// from files whose file-IO version is above 1. The caller passes that
// version: the geometry library sits below the model-file layer.

#include "gdglib/gdg_curve.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include "runtime/mif_buffer.h"

namespace {

bool put_vector(Zor_mif_buffer_class& b, const GDGVector& v)
{
    const bool ok_x = b.put_double(v.x);
    const bool ok_y = b.put_double(v.y);
    const bool ok_z = b.put_double(v.z);
    return ok_x && ok_y && ok_z;
}

GDGVector get_vector(Zor_mif_buffer_class& b)
{
    GDGVector v;
    v.x = b.get_double();
    v.y = b.get_double();
    v.z = b.get_double();
    return v;
}

// The record word of a curve: whether its NURBS objects carry their record
// (older files have only the type code of a NURBS object).
enum class CurveRecordWord : int32_t {
    type_codes_only = 0,
    with_nurbs_records = 1,
};

// The record word when the file has one; false when it has none.
bool read_record_word(Zor_mif_buffer_class& b, int32_t io_version, int32_t& word)
{
    if (io_version <= 1)
        return false;
    word = b.get_int();
    return true;
}

template <typename Conic>
bool put_conic_head(Zor_mif_buffer_class& b, const Conic& c)
{
    bool ok = b.put_int(0);
    ok = put_vector(b, c.center) && ok;
    for (const GDGVector& axis : c.frame)
        ok = put_vector(b, axis) && ok;
    ok = b.put_double(c.start_angle) && ok;
    ok = b.put_double(c.arc_angle) && ok;
    return ok;
}

// Older files carry no orientation byte: it is there when the caller's record
// version is above 0, or when a record word was read and is not negative.
template <typename Conic>
void read_orientation(Zor_mif_buffer_class& b, Conic& c, int32_t version, bool word_read, int32_t word)
{
    if (version > 0 || (word_read && word >= 0))
        c.signum = b.get_char() != 0;
    else
        c.update_orientation();
}

} // namespace

bool GDGMatrix::write_to_file(Zor_mif_buffer_class& buffer) const
{
    bool ok = true;
    for (const auto& row : m)
        for (const double v : row)
            ok = buffer.put_double(v) && ok;
    return ok;
}

bool GDGMatrix::read_from_file(Zor_mif_buffer_class& buffer)
{
    for (auto& row : m)
        for (double& v : row)
            v = buffer.get_double();
    return !buffer.read_error();
}

bool GDGLine::write_to_file(Zor_mif_buffer_class& buffer) const
{
    bool ok = buffer.put_int(0);
    ok = put_vector(buffer, start) && ok;
    ok = put_vector(buffer, s_vec) && ok;
    return ok;
}

bool GDGLine::read_from_file(Zor_mif_buffer_class& buffer, int32_t io_version)
{
    int32_t word = 0;
    read_record_word(buffer, io_version, word);
    start = get_vector(buffer);
    s_vec = get_vector(buffer);
    return !buffer.read_error();
}

bool GDGArc::write_to_file(Zor_mif_buffer_class& buffer) const
{
    bool ok = put_conic_head(buffer, *this);
    ok = buffer.put_double(radius) && ok;
    ok = buffer.put_char(signum ? 1 : 0) && ok;
    return ok;
}

bool GDGArc::read_from_file(Zor_mif_buffer_class& buffer, int32_t version, int32_t io_version)
{
    int32_t word = 0;
    const bool word_read = read_record_word(buffer, io_version, word);
    center = get_vector(buffer);
    for (GDGVector& axis : frame)
        axis = get_vector(buffer);
    start_angle = buffer.get_double();
    arc_angle = buffer.get_double();
    radius = buffer.get_double();
    read_orientation(buffer, *this, version, word_read, word);
    return !buffer.read_error();
}

bool GDGElliptic::write_to_file(Zor_mif_buffer_class& buffer) const
{
    bool ok = put_conic_head(buffer, *this);
    ok = buffer.put_double(maj_radius) && ok;
    ok = buffer.put_double(min_radius) && ok;
    ok = buffer.put_char(signum ? 1 : 0) && ok;
    return ok;
}

bool GDGElliptic::read_from_file(Zor_mif_buffer_class& buffer, int32_t version, int32_t io_version)
{
    int32_t word = 0;
    const bool word_read = read_record_word(buffer, io_version, word);
    center = get_vector(buffer);
    for (GDGVector& axis : frame)
        axis = get_vector(buffer);
    start_angle = buffer.get_double();
    arc_angle = buffer.get_double();
    maj_radius = buffer.get_double();
    min_radius = buffer.get_double();
    read_orientation(buffer, *this, version, word_read, word);
    return !buffer.read_error();
}

bool GDGCurve::write_to_file(Zor_mif_buffer_class& buffer) const
{
    bool with_nurbs = false;
    for (uint32_t i = 0; i < count; ++i)
        with_nurbs = with_nurbs || body->objects[i].type == GDGNURBS;
    const CurveRecordWord word =
        with_nurbs ? CurveRecordWord::with_nurbs_records : CurveRecordWord::type_codes_only;
    bool ok = buffer.put_int(static_cast<int32_t>(word));
    ok = buffer.put_int(static_cast<int32_t>(count)) && ok;
    for (uint32_t i = 0; i < count; ++i) {
        const GDGObject& o = body->objects[i];
        ok = buffer.write_short(static_cast<int16_t>(o.type)) && ok;
        switch (o.type) {
        case GDGLINE:
            ok = o.line()->write_to_file(buffer) && ok;
            break;
        case GDGARC:
            ok = o.arc()->write_to_file(buffer) && ok;
            break;
        case GDGELLIPTIC:
            ok = o.elliptic()->write_to_file(buffer) && ok;
            break;
        case GDGNURBS:
            ok = static_cast<const GDGNurbs*>(o.geometry)->write_to_file(buffer) && ok;
            break;
        default:
            break;
        }
    }
    return ok;
}

bool GDGCurve::read_from_file(Zor_mif_buffer_class& buffer, int32_t version, int32_t io_version)
{
    int32_t word = 0;
    read_record_word(buffer, io_version, word);
    const uint32_t n = static_cast<uint32_t>(buffer.get_int());
    // Every entry holds at least its 2-byte type code: a count that the
    // bytes left cannot hold is damage, not a curve.
    const int64_t left = static_cast<int64_t>(buffer.size()) - buffer.get_position();
    if (buffer.read_error() || static_cast<int64_t>(n) * 2 > left)
        return false;
    for (uint32_t i = 0; i < n && !buffer.read_error(); ++i) {
        const int16_t type = buffer.get_short();
        GDGObject o;
        if (type == GDGLINE) {
            GDGLine line;
            line.reset();
            if (!line.read_from_file(buffer, io_version))
                return false;
            o = GDGObjectConstruct[GDGLINE](&line, nullptr);
            GDGCurveAppendObjectCopy(this, &o);
        } else if (type == GDGARC) {
            GDGArc arc;
            if (!arc.read_from_file(buffer, version, io_version))
                return false;
            o = GDGObjectConstruct[GDGARC](&arc, nullptr);
            GDGCurveAppendObjectCopy(this, &o);
        } else if (type == GDGELLIPTIC) {
            GDGElliptic ellipse;
            if (!ellipse.read_from_file(buffer, version, io_version))
                return false;
            o = GDGObjectConstruct[GDGELLIPTIC](&ellipse, nullptr);
            GDGCurveAppendObjectCopy(this, &o);
        } else if (type == GDGNURBS && word == static_cast<int32_t>(CurveRecordWord::with_nurbs_records)) {
            GDGNurbs nurbs;
            if (!nurbs.read_from_file(buffer, io_version))
                return false;
            o = GDGObjectConstruct[GDGNURBS](&nurbs, nullptr);
            GDGCurveAppendObjectCopy(this, &o);
        }
    }
    return !buffer.read_error();
}
