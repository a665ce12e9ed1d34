#pragma once

// The segment record (record 6): the start and end point of the element
// whose edge (or construction line) precedes it.
//
// Record: tag, name (from version 30), start (2 reals), end (2 reals), real1
// and real2 (from version 40), int1, int2 (from version 17), number4 (from
// version 30). The old format writes the tag, the points, int1 and int2.

#include "v2uru_t32/t32_base.h"
#include "v2uru_t32/t32_geometry.h"

class T32_Segment : public T32_Base {
public:
    T32_Segment() = default;

    int write(T32_File& file) override;
    int read(T32_File& file) override { return read_version(file, t32_format_version); }
    int write_old(T32_File& file);
    int read_version(T32_File& file, int32_t version);

    void set_name(const char* text) { t32_copy_text(&name_, text); }
    void set_start(const T32_point& point) { start_ = point; }
    void set_end(const T32_point& point) { end_ = point; }
    void set_real1(double value) { real1_ = value; }
    void set_real2(double value) { real2_ = value; }
    void set_int1(int32_t value) { int1_ = value; }
    void set_int2(int32_t value) { int2_ = value; }
    const char* get_name() const { return name_.get(); }
    const T32_point& get_start() const { return start_; }
    const T32_point& get_end() const { return end_; }
    double get_real1() const { return real1_; }
    double get_real2() const { return real2_; }
    int32_t get_int1() const { return int1_; }
    int32_t get_int2() const { return int2_; }

private:
    T32_text name_;
    T32_point start_;
    T32_point end_;
    double real1_ = 0.0;
    double real2_ = 0.0;
    int32_t int1_ = 0;
    int32_t int2_ = 0;
};
