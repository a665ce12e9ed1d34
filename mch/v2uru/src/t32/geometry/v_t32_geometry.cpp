// The inline curves of edges and construction lines, and the point and
// real lists of records.

#include "v2uru_t32/t32_geometry.h"
#include "v2uru_t32/t32_file.h"

#include <algorithm>
#include <new>
#include <string>

namespace {

// Lists grow with the lines read: a damaged count never makes a list the
// file does not hold.
constexpr std::size_t first_room = 1024;

}  // namespace

// One coordinate a line, x first; t32_read_point() relies on this order.
void t32_write_point(T32_File& file, const T32_point& point)
{
    file.write_real(point.x);
    file.write_real(point.y);
}

T32_point t32_read_point(T32_File& file)
{
    T32_point point;
    // Separate statements keep the order of the two reads fixed. After a failure the coordinates
    // are 0, and the file's status shows it.
    point.x = file.read_real();
    point.y = file.read_real();
    return point;
}

void t32_write_points(T32_File& file, std::span<const T32_point> points)
{
    for (const T32_point& point : points)
        t32_write_point(file, point);
}

// Replaces the list's content with count points. -1 means only that memory ran out: a damaged file
// also returns 0, so the caller has to look at the file's status. A count of zero or less gives an
// empty list.
int t32_read_points(T32_File& file, int32_t count, std::vector<T32_point>* points, const char* no_memory)
{
    try {
        points->clear();
        // A negative count becomes 0 before the cast to an unsigned type. A count of 5000 reserves
        // room for 1024, and the rest comes by growth.
        points->reserve(std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), first_room));
        // The status is tested before each entry, so a failure stops the loop early; the entry
        // being read at that moment is still added.
        for (int32_t i = 0; i < count && file.get_status(); ++i)
            points->push_back(t32_read_point(file));
    } catch (const std::bad_alloc&) {
        t32_report(no_memory);
        return -1;
    }
    return 0;
}

// Works like t32_read_points(), with one line for each entry.
int t32_read_reals(T32_File& file, int32_t count, std::vector<double>* values, const char* no_memory)
{
    try {
        values->clear();
        values->reserve(std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), first_room));
        for (int32_t i = 0; i < count && file.get_status(); ++i)
            values->push_back(file.read_real());
    } catch (const std::bad_alloc&) {
        t32_report(no_memory);
        return -1;
    }
    return 0;
}

// The numbers are those of the kind line in the file. Kind 0 is the plain base class, which has no
// data lines of its own.
std::unique_ptr<T32_Geometry> t32_new_geometry(int32_t kind)
{
    try {
        switch (kind) {
        case 0: return std::make_unique<T32_Geometry>();
        case 1: return std::make_unique<T32_Circle>();
        case 2: return std::make_unique<T32_Ellipse>();
        case 3: return std::make_unique<T32_Spline>();
        default: return nullptr;
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Takes the kind line itself, because the object can be made only once the kind is known. The
// read() methods therefore start after that line, although the write() methods begin with it.
std::unique_ptr<T32_Geometry> t32_read_geometry(T32_File& file)
{
    const int32_t kind = file.read_long();
    // A failed read gives 0, which is a valid kind, so the status has to be tested before the kind
    // is used.
    if (!file.get_status())
        return nullptr;
    std::unique_ptr<T32_Geometry> geometry = t32_new_geometry(kind);
    if (!geometry) {
        // Its data lines cannot be told from what follows: the record ends.
        file.damaged(("geometry kind not valid: " + std::to_string(kind)).c_str());
        return nullptr;
    }
    // The geometry is returned even if the file fails part-way through its data, so callers check
    // the file's status as well as the pointer.
    geometry->read(file);
    return geometry;
}

int T32_Geometry::write(T32_File& file)
{
    file.write_long(kind_);
    return 0;
}

// Nothing is left to read: t32_read_geometry() has taken the kind line.
int T32_Geometry::read(T32_File&) { return 0; }

// The order is centre x, centre y, radius, as in the file.
void T32_Circle::set(const double values[3])
{
    centre_ = {values[0], values[1]};
    radius_ = values[2];
}

int T32_Circle::write(T32_File& file)
{
    T32_Geometry::write(file);
    t32_write_point(file, centre_);
    file.write_real(radius_);
    return 0;
}

int T32_Circle::read(T32_File& file)
{
    centre_ = t32_read_point(file);
    radius_ = file.read_real();
    return 0;
}

// The order of the six values is the one that get() returns and write() puts out, so a change here
// has to be made in all of them and in read().
void T32_Ellipse::set(const double values[6])
{
    centre_ = {values[0], values[1]};
    radius1_ = values[2];
    radius2_ = values[3];
    cos_rotation_ = values[4];
    sin_rotation_ = values[5];
}

std::array<double, 6> T32_Ellipse::get() const
{
    return {centre_.x, centre_.y, radius1_, radius2_, cos_rotation_, sin_rotation_};
}

int T32_Ellipse::write(T32_File& file)
{
    T32_Geometry::write(file);
    t32_write_point(file, centre_);
    file.write_real(radius1_);
    file.write_real(radius2_);
    file.write_real(cos_rotation_);
    file.write_real(sin_rotation_);
    return 0;
}

int T32_Ellipse::read(T32_File& file)
{
    centre_ = t32_read_point(file);
    radius1_ = file.read_real();
    radius2_ = file.read_real();
    cos_rotation_ = file.read_real();
    sin_rotation_ = file.read_real();
    return 0;
}

// The spans are copied, so the caller's arrays need not outlive the call. Returns -1 if memory
// runs out, and the members may then be partly replaced.
int T32_Spline::set(int32_t degree, std::span<const T32_point> points, std::span<const double> weights,
                    std::span<const double> knots)
{
    try {
        degree_ = degree;
        points_.assign(points.begin(), points.end());
        if (!weights.empty())
            weights_.assign(weights.begin(), weights.end());
        knots_.assign(knots.begin(), knots.end());
    } catch (const std::bad_alloc&) {
        t32_report("Insufficient Memory");
        return -1;
    }
    return 0;
}

// The order is kind, degree, point count, points, weight count, weights, knot count, knots. Each
// count stands before its list, because read() has no other way to find where a list ends.
int T32_Spline::write(T32_File& file)
{
    T32_Geometry::write(file);
    file.write_long(degree_);
    file.write_long(static_cast<int32_t>(points_.size()));
    t32_write_points(file, points_);
    // Weights only as many as points: anything else is written as none.
    if (!weights_.empty() && weights_.size() == points_.size()) {
        file.write_long(static_cast<int32_t>(weights_.size()));
        for (double weight : weights_)
            file.write_real(weight);
    } else {
        file.write_long(0);
    }
    file.write_long(static_cast<int32_t>(knots_.size()));
    for (double knot : knots_)
        file.write_real(knot);
    return 0;
}

// Returns -1 only when memory runs out. Damage to the file ends the read with 0 and shows in the
// file's status.
int T32_Spline::read(T32_File& file)
{
    degree_ = file.read_long();
    const int32_t count = file.read_count(t32_most_entries);
    if (count < 0)
        return 0;
    if (t32_read_points(file, count, &points_, "Insufficient Memory") < 0)
        return -1;
    // A failed read gives 0, which would pass for a spline without weights, hence the status test
    // that follows.
    const int32_t weights = file.read_long();
    if (!file.get_status())
        return 0;
    // Weights from an earlier use must not remain when the file has none.
    weights_.clear();
    // Either every point has a weight or none has: with 4 points, 4 reads the weights, 0 goes
    // straight on to the knots and 3 is damage.
    if (weights == count && count > 0) {
        if (t32_read_reals(file, count, &weights_, "Insufficient Memory") < 0)
            return -1;
    } else if (weights != 0) {
        // The lines of such weights cannot be told from the knots.
        file.damaged("Invalid count");
        return 0;
    }
    const int32_t knots = file.read_count(t32_most_entries);
    if (knots < 0)
        return 0;
    return t32_read_reals(file, knots, &knots_, "Insufficient Memory") < 0 ? -1 : 0;
}
