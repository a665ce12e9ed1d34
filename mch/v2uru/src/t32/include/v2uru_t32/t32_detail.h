#pragma once

// Detail information (record 16): a named polygon; detail definition
// (record 15): two texts and five reals.
//
// Detail information: tag, name, point count, the points, number4.
// Detail definition: tag, name, text1, real1 and real2 (from version 42),
// real3 to real5, number4. Both always end with number4.

#include "v2uru_t32/t32_base.h"
#include "v2uru_t32/t32_geometry.h"

#include <array>
#include <span>
#include <vector>

class T32_Det_Inf : public T32_Base {
public:
    T32_Det_Inf() = default;
    int write(T32_File& file) override;
    int read(T32_File& file) override;

    void set_name(const char* text) { t32_copy_text(&name_, text); }
    const char* get_name() const { return name_.get(); }
    // 0, or -1 after "Insufficient Memory" (the list is then empty).
    int set_points(std::span<const T32_point> points);
    int get_points(std::vector<T32_point>* points) const;

private:
    T32_text name_;
    std::vector<T32_point> points_;
};

class T32_DefDet_Inf : public T32_Base {
public:
    T32_DefDet_Inf() = default;
    int write(T32_File& file) override;
    int read(T32_File& file) override;

    void set_name(const char* text) { t32_copy_text(&name_, text); }
    void set_text1(const char* text) { t32_copy_text(&text1_, text); }
    void set_real12(const T32_point& point);
    void set_real34(const T32_point& point);
    void set_real5(double value) { real5_ = value; }
    const char* get_name() const { return name_.get(); }
    const char* get_text1() const { return text1_.get(); }
    // real1 to real5.
    std::array<double, 5> get_reals() const { return {real1_, real2_, real3_, real4_, real5_}; }

private:
    T32_text name_;
    T32_text text1_;
    double real1_ = 0.0;
    double real2_ = 0.0;
    double real3_ = 0.0;
    double real4_ = 0.0;
    double real5_ = 0.0;
};
