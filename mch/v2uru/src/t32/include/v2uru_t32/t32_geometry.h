#pragma once

// The curves of edges and construction lines, written inline in the record
// that owns them: the kind number first, then the data.
//
//   0 T32_Geometry  no data (the straight line between the segment's points)
//   1 T32_Circle    centre x, y, radius (negative: clockwise)
//   2 T32_Ellipse   centre x, y, radius1, radius2 (both negative:
//                   clockwise), cos and sin of the rotation
//   3 T32_Spline    degree, point count, the points (x, y), the weight count
//                   (the point count, or 0 without weights) and the weights,
//                   the knot count and the knots
//
// read reads the data only: the owner has read the kind and made the
// geometry of that kind.

#include "v2uru_t32/t32_base.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct T32_point {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const T32_point&) const = default;
};

class T32_Geometry {
public:
    T32_Geometry() = default;
    virtual ~T32_Geometry() = default;
    // The kind number and the data.
    virtual int write(T32_File& file);
    // The data; 0, -1 when memory ran out.
    virtual int read(T32_File& file);
    int32_t get_kind() const { return kind_; }

protected:
    explicit T32_Geometry(int32_t kind) : kind_(kind) {}

private:
    int32_t kind_ = 0;
};

class T32_Circle : public T32_Geometry {
public:
    T32_Circle() : T32_Geometry(1) {}
    int write(T32_File& file) override;
    int read(T32_File& file) override;
    // Centre x, y and radius.
    void set(const double values[3]);
    std::array<double, 3> get() const { return {centre_.x, centre_.y, radius_}; }

private:
    T32_point centre_;
    double radius_ = 0.0;
};

class T32_Ellipse : public T32_Geometry {
public:
    T32_Ellipse() : T32_Geometry(2) {}
    int write(T32_File& file) override;
    int read(T32_File& file) override;
    // Centre x, y, radius1, radius2, cos and sin of the rotation.
    void set(const double values[6]);
    std::array<double, 6> get() const;

private:
    T32_point centre_;
    double radius1_ = 0.0;
    double radius2_ = 0.0;
    double cos_rotation_ = 0.0;
    double sin_rotation_ = 0.0;
};

class T32_Spline : public T32_Geometry {
public:
    T32_Spline() : T32_Geometry(3) {}
    int write(T32_File& file) override;
    int read(T32_File& file) override;
    // Replaces the data by copies; the weights only when given (a span of
    // the points' size; an empty span keeps them). 0, -1 without memory.
    int set(int32_t degree, std::span<const T32_point> points, std::span<const double> weights,
            std::span<const double> knots);
    // Drops the weights.
    void clear_weights() { weights_.clear(); }
    int32_t get_degree() const { return degree_; }
    const std::vector<T32_point>& get_points() const { return points_; }
    const std::vector<double>& get_weights() const { return weights_; }
    const std::vector<double>& get_knots() const { return knots_; }

private:
    int32_t degree_ = 0;
    std::vector<T32_point> points_;
    std::vector<double> weights_;
    std::vector<double> knots_;
};

// A new empty geometry of the kind 0 to 3; null for any other kind (and
// without memory).
std::unique_ptr<T32_Geometry> t32_new_geometry(int32_t kind);
// Reads a geometry inline: its kind and data; null (the file's status false,
// the kind reported) for a kind other than 0 to 3.
std::unique_ptr<T32_Geometry> t32_read_geometry(T32_File& file);

// Lists of points and reals in a record: the count, then the values. The
// readers make the list as the lines come (never ahead of the file), stop
// where the file's status turns false, and answer -1 after reporting
// `no_memory` when memory runs out.
void t32_write_points(T32_File& file, std::span<const T32_point> points);
int t32_read_points(T32_File& file, int32_t count, std::vector<T32_point>* points, const char* no_memory);
int t32_read_reals(T32_File& file, int32_t count, std::vector<double>* values, const char* no_memory);
void t32_write_point(T32_File& file, const T32_point& point);
T32_point t32_read_point(T32_File& file);

// The most entries a list of a record may count.
inline constexpr int32_t t32_most_entries = INT32_MAX / 4;
