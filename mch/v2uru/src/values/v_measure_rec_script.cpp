// The script list form of the measure record.

#include "v2uru_values/v_measure_rec.h"

#include "v2uru_values/s_measure_services.h"
#include "v2uru_values/s_position_data.h"

#include "s_record_io.h"

#include "d2con_values/v_choice_records.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"

#include <cmath>
#include <cstring>

namespace {
// The script lists carry angles in degrees and the record keeps them in radians; both conversions
// use this one factor.
constexpr double degrees_per_radian = 180.0 / M_PI;

double in_degrees(double radians)
{
    return radians * degrees_per_radian;
}

double in_radians(double degrees)
{
    return degrees / degrees_per_radian;
}

double direction_in_degrees(const GDGVector& v)
{
    return in_degrees(GDGVectorAngleXY(v));
}

void store_list(Kex_symbol_rec* list, const Kex_symbol_rec& element)
{
    kex_store_group_symbol(list, &element);
}

// (point, radius[, start, sweep]).
Kex_symbol_rec circle_list(const GDGVector& centre, double radius)
{
    // Start and sweep are not added here; the arc kinds append them to the returned list.
    Kex_symbol_rec c;
    kex_init_group_return(&c);
    v2uru_store_point(&c, centre);
    v2uru_store_real(&c, radius);
    return c;
}

// Builds the nested two-point list that read_line expects.
Kex_symbol_rec point_pair(const GDGVector& p, const GDGVector& q)
{
    Kex_symbol_rec pair;
    kex_init_group_return(&pair);
    v2uru_store_point(&pair, p);
    v2uru_store_point(&pair, q);
    return pair;
}

// The second point of an angle's line i: the dimension line's end when the
// witness line runs to it, else the witness line's own second point.
GDGVector second_point_of_line(const V2uru_measure_rec& m, int i)
{
    const witness_line_rec& w = i == 1 ? m.witness1 : m.witness2;
    if (w.npoints == 2)
        return i == 1 ? m.p4 : m.p5;
    return w.points[1];
}

// The base from which the gaps of witness line i are measured.
GDGVector clip_base(const V2uru_measure_rec& m, int i)
{
    // For these kinds the gaps on both witness lines are measured from p3; for the others each
    // line has its own base, p1 or p2.
    if (m.kind == measure_kind::radiusofsect || m.kind == measure_kind::angle3points ||
        m.kind == measure_kind::anglesector)
        return m.p3;
    return i == 1 ? m.p1 : m.p2;
}

// Adds one nested entry of keyword, witness line number and values, the layout that
// read_manipulation takes apart again. The number is 1 or 2.
void store_manipulation(Kex_symbol_rec* list, const char* keyword, int i, std::initializer_list<double> values)
{
    Kex_symbol_rec entry;
    kex_init_group_return(&entry);
    v2uru_store_string(&entry, keyword);
    v2uru_store_integer(&entry, i);
    for (double v : values)
        v2uru_store_real(&entry, v);
    store_list(list, entry);
}
}  // namespace

void V2uru_measure_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    // The list is positional: drawable part, keyword, the items of the kind, the placement, then
    // any bends and clips. READ_FROM_SYMBOL takes items in sequence, so a change of order here
    // needs the same change there.
    kex_init_group_return(cell);
    g2d_drawable::write_to_symbol(cell);
    const char* keyword = v2uru_measure_kind_keyword(kind);
    // A kind without a keyword still fills its place, with an empty string, so the later items do
    // not shift.
    v2uru_store_string(cell, keyword != nullptr ? keyword : "");
    // Directions are written relative to the world: an angle of 90 degrees in a world turned by 30
    // is written as 60.
    const double direction = in_degrees(a - world_angle());
    // The first witness line alone decides; any points on it mean "long".
    const char* length_mode = witness1.npoints != 0 ? "long" : "short";
    switch (kind) {
    case measure_kind::plc1plc2:
        v2uru_store_real(cell, direction);
        v2uru_store_point(cell, trans);
        v2uru_store_point(cell, p1);
        v2uru_store_point(cell, p2);
        break;
    case measure_kind::radiusofsect:
        v2uru_store_point(cell, trans);
        v2uru_store_string(cell, length_mode);
        store_list(cell, circle_list(p3, radius));
        break;
    case measure_kind::diamofcircle:
        v2uru_store_real(cell, direction);
        v2uru_store_point(cell, trans);
        store_list(cell, circle_list(p3, radius));
        break;
    case measure_kind::angle3points:
        v2uru_store_point(cell, trans);
        v2uru_store_string(cell, length_mode);
        v2uru_store_point(cell, p3);
        v2uru_store_point(cell, p1);
        v2uru_store_point(cell, p2);
        break;
    case measure_kind::angle2lines: {
        v2uru_store_point(cell, trans);
        v2uru_store_string(cell, length_mode);
        // Each line is written as two points, which the reader turns back into a start and a
        // vector.
        store_list(cell, point_pair(p1, second_point_of_line(*this, 1)));
        store_list(cell, point_pair(p2, second_point_of_line(*this, 2)));
        D2con_doubleboolean both;
        // The record's own state is not consulted: both flags are written as true, and the reader
        // passes them to the build of the angle.
        both.flag1 = both.flag2 = true;
        Kex_symbol_rec flags;
        both.WRITE_TO_SYMBOL(&flags, nullptr);
        store_list(cell, flags);
        break;
    }
    case measure_kind::anglesector:
    case measure_kind::arclength: {
        v2uru_store_point(cell, trans);
        v2uru_store_string(cell, length_mode);
        const double start = direction_in_degrees(p1 - p3);
        // The difference can come out negative when the arc passes the zero direction. With p1 at
        // 90 degrees and p2 at 30 it is -60, which becomes a sweep of 300.
        double sweep = direction_in_degrees(p2 - p3) - start;
        if (sweep < 0.0)
            sweep += 360.0;
        Kex_symbol_rec arc = circle_list(p3, GDGVectorLength(p2 - p3));
        v2uru_store_real(&arc, start);
        v2uru_store_real(&arc, sweep);
        store_list(cell, arc);
        break;
    }
    case measure_kind::cotab:
        v2uru_store_point(cell, p1);
        v2uru_store_point(cell, p2);
        break;
    default:
        break;
    }
    // The placement differs by kind: a radius gets a signed direction, a coordinate table gets
    // none, and the others get the distance of the dimension line.
    if (kind == measure_kind::radiusofsect) {
        // The side of the circle goes with the sign.
        double side = std::fmod(direction, 360.0);
        if (side < 0.0)
            side += 360.0;
        // The direction is first brought into 0 to 360, so that the sign is free to carry the
        // side: -90 becomes 270, written as 270 when line_dist exceeds the radius and as -270
        // otherwise.
        v2uru_store_real(cell, line_dist > radius ? side : -side);
    } else if (kind != measure_kind::cotab) {
        v2uru_store_real(cell, line_dist);
    }
    for (int i = 1; i <= 2; ++i) {
        const witness_line_rec& w = i == 1 ? witness1 : witness2;
        // Four points mark a bent witness line; other counts have no bend to write.
        if (w.npoints != 4)
            continue;
        const GDGVector first = w.points[1] - w.points[0];
        const GDGVector second = w.points[2] - w.points[1];
        // Written as first length, turn and second length. Points (0,0), (5,0) and (5,3) give 5,
        // 90 and 3.
        store_manipulation(cell, "bend", i,
                           {GDGVectorLength(first), direction_in_degrees(second) - direction_in_degrees(first),
                            GDGVectorLength(second)});
    }
    for (int i = 1; i <= 2; ++i) {
        const witness_line_rec& w = i == 1 ? witness1 : witness2;
        const GDGVector base = clip_base(*this, i);
        // Both limits are needed: nclips says how many clips there are, and max_clips keeps a
        // larger count from running past the table.
        for (int32_t k = 0; k < witness_line_rec::max_clips && k < w.nclips; ++k) {
            if (!w.clip_in_use(k) || w.clip_points == nullptr)
                continue;
            // Clip k takes two neighbouring entries, start and end, so clip 1 is in entries 2 and
            // 3.
            const GDGVector& s = w.clip_points[2 * k];
            const GDGVector& e = w.clip_points[2 * k + 1];
            // Distances replace the points: with the base at (0,0), a gap from (2,0) to (3,0) is
            // written as 2 and 1.
            store_manipulation(cell, "clip", i, {GDGVectorLength(s - base), GDGVectorLength(e - s)});
        }
    }
}

namespace {
bool read_string(V2uru_list& items, const char** text)
{
    return kex_read_string(items.next(), text);
}

bool read_long(V2uru_list& items, bool* long_witness)
{
    // Only a missing or unreadable string fails; a string other than "long" is taken as short.
    const char* mode = nullptr;
    if (!read_string(items, &mode))
        return false;
    *long_witness = std::strcmp(mode, "long") == 0;
    return true;
}

bool read_real(V2uru_list& items, double* value)
{
    return v2uru_read_number(items.next(), value);
}

// (centre, radius) or, with `with_sweep`, (centre, radius[, start, sweep])
// with the angles in degrees.
bool read_circle(V2uru_list& items, GDGArc* arc, bool with_sweep)
{
    V2uru_list c(items.next());
    GDGVector centre;
    // Without start and sweep in the list the arc is a full circle.
    double radius = 0.0, start = 0.0, sweep = 2.0 * M_PI;
    if (!c.is_list || !v2uru_read_point(c.next(), &centre) || !read_real(c, &radius))
        return false;
    if (with_sweep && c.more()) {
        double s = 0.0, w = 0.0;
        if (!read_real(c, &s) || !read_real(c, &w))
            return false;
        start = in_radians(s);
        sweep = in_radians(w);
    }
    // Surplus items fail the read, so a start and sweep are refused where only a circle is
    // allowed.
    if (c.more())
        return false;
    arc->set(centre, radius, 0.0, start, sweep);
    return true;
}

bool read_line(V2uru_list& items, GDGLine* line)
{
    V2uru_list l(items.next());
    GDGVector p, q;
    if (!l.is_list || l.size() != 2 || !v2uru_read_point(l.next(), &p) || !v2uru_read_point(l.next(), &q))
        return false;
    line->start = p;
    // The line is kept as a start and a vector: points (1,1) and (4,5) give the vector (3,4).
    line->s_vec = q - p;
    return true;
}

// The kind's items, the placement and the build.
bool read_and_build(V2uru_measure_rec& m, V2uru_list& items)
{
    V2uru_measure_services& build = v2uru_measure_services();
    posmeas_rec position;
    bool long_witness = false;
    double degrees = 0.0;
    // The conditions in each case take items from the list from left to right and stop at the
    // first one that does not fit, so their order is the order of the list. Some fields are filled
    // on the way and keep their new values when a later item fails.
    switch (m.kind) {
    case measure_kind::plc1plc2:
        if (!read_real(items, &degrees) || !v2uru_read_point(items.next(), &m.trans) ||
            !v2uru_read_point(items.next(), &m.p1) || !v2uru_read_point(items.next(), &m.p2) ||
            !position.read_from_list(items.next()))
            return false;
        // The angle must be in the record before the build, as it is not among the arguments
        // passed.
        m.a = in_radians(degrees);
        m.angle_mode = 'v';
        return build.build_plc1plc2(m, m.p1, m.p2, position);
    case measure_kind::diamofcircle: {
        GDGArc circle;
        if (!read_real(items, &degrees) || !v2uru_read_point(items.next(), &m.trans) ||
            !read_circle(items, &circle, false) || !position.read_from_list(items.next()))
            return false;
        m.a = in_radians(degrees);
        m.angle_mode = 'v';
        m.p3 = circle.center;
        m.radius = circle.radius;
        return build.build_diameter(m, circle, position);
    }
    case measure_kind::radiusofsect: {
        GDGArc circle;
        if (!v2uru_read_point(items.next(), &m.trans) || !read_long(items, &long_witness) ||
            !read_circle(items, &circle, false) || !position.read_from_list(items.next()))
            return false;
        m.p3 = circle.center;
        m.radius = circle.radius;
        return build.build_radius(m, circle, position, long_witness);
    }
    case measure_kind::angle3points: {
        GDGVector vertex, q1, q2;
        if (!v2uru_read_point(items.next(), &m.trans) || !read_long(items, &long_witness) ||
            !v2uru_read_point(items.next(), &vertex) || !v2uru_read_point(items.next(), &q1) ||
            !v2uru_read_point(items.next(), &q2) || !position.read_from_list(items.next()))
            return false;
        // The three points are handed over as arguments and are not stored in the record here.
        return build.build_angle3points(m, vertex, q1, q2, position, long_witness);
    }
    case measure_kind::angle2lines: {
        GDGLine l1, l2;
        D2con_doubleboolean rays;
        if (!v2uru_read_point(items.next(), &m.trans) || !read_long(items, &long_witness) || !read_line(items, &l1) ||
            !read_line(items, &l2) || !rays.READ_FROM_SYMBOL(items.next(), nullptr) ||
            !position.read_from_list(items.next()))
            return false;
        return build.build_angle2lines(m, l1, l2, rays.flag1, rays.flag2, position, long_witness);
    }
    case measure_kind::anglesector:
    case measure_kind::arclength: {
        GDGArc arc;
        if (!v2uru_read_point(items.next(), &m.trans) || !read_long(items, &long_witness) ||
            !read_circle(items, &arc, true) || !position.read_from_list(items.next()))
            return false;
        return build.build_arc(m, arc, position, long_witness);
    }
    default:
        // Kinds without a case above, such as a coordinate table, are refused.
        return false;
    }
}

// ("bend", nr, len1, angle, len2) or ("clip", nr, start, length): appended
// to the manipulators and applied.
bool read_manipulation(V2uru_measure_rec& m, Kex_symbol_rec* cell)
{
    V2uru_list entry(cell);
    const char* keyword = nullptr;
    int32_t nr = 0;
    double first = 0.0, angle = 0.0, second = 0.0;
    // The number and the first length are common to both forms, so they are read before the
    // keyword is examined.
    if (!entry.is_list || !read_string(entry, &keyword) || !kex_read_integer(entry.next(), nr) ||
        !read_real(entry, &first))
        return false;
    const bool bend = std::strcmp(keyword, "bend") == 0;
    // A bend has its angle between the two lengths, so it must be read before the second one.
    // Surplus items fail the entry.
    if ((bend && !read_real(entry, &angle)) || !read_real(entry, &second) || entry.more())
        return false;
    V2uru_measure_services& services = v2uru_measure_services();
    if (bend) {
        // The stored manipulator keeps the angle in degrees as read, while the service gets it in
        // radians. The entry is appended before it is applied, so it stays in the list even if the
        // service fails.
        ClipWit::append(m.manipulators, std::make_unique<BendWit>(nr, first, second, angle));
        return services.bend_witness_line(m, nr, first, in_radians(angle), second);
    }
    ClipWit::append(m.manipulators, std::make_unique<ClipWit>(nr, first, second));
    return services.clip_witness_line(m, nr, first, second);
}
}  // namespace

// Rebuilds the record from its list form: world, keyword, the items and placement of the kind,
// then manipulations to the end of the list. Fields are set as reading proceeds, so after a false
// return the record may be partly changed.
zor_boolean V2uru_measure_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    V2uru_list items(cell);
    Zor_object* w = nullptr;
    if (!items.is_list || !kex_read_object(items.next(), &w, &kex_zor_object_type) || !d2con_is_world_object(w))
        return false;
    world = w;
    const char* keyword = nullptr;
    measure_kind k = measure_kind::nokind;
    // An unknown keyword is refused before the kind is touched, though the world has been set by
    // then.
    if (!read_string(items, &keyword) || !v2uru_measure_kind_of(keyword, &k))
        return false;
    // The kind is held in the record and in its control data, and both must agree.
    kind = k;
    control.kind = k;
    // The list carries every manipulation the record is to keep.
    ClipWit::clear(manipulators);
    // The build has to come before the manipulations, which bend and clip the witness lines of the
    // finished measure.
    if (!read_and_build(*this, items))
        return false;
    // Entries are applied in list order until no item is left, and the first one that fails ends
    // the read.
    while (Kex_symbol_rec* entry = items.next())
        if (!read_manipulation(*this, entry))
            return false;
    return true;
}
