#pragma once

// The dimension record (record 9) with its variant part: T32_Dim2 for type
// 2 (three real triples, a number and nine texts), T32_Dim (no data) for
// any other type. A variant is never a record of its own: it writes and
// reads only its own fields, after the dimension's.
//
// Record (one value a line; a point is x and y, a triple three reals):
//   tag, name, text1, changed (from version 20), int1, dim_type, real1,
//   real2, int2, int3, text2, text2's position, text3 and text4 (from
//   version 30; not in the old format), int4, point1 to point4, int5, int6,
//   point5 to point9, text5, number4 (from version 30; not in the old
//   format), the variant's fields.
// So a dimension of type 1 has 38 lines (35 in the old format), one of
// type 2 has 57 (54).

#include "v2uru_t32/t32_base.h"
#include "v2uru_t32/t32_geometry.h"

#include <array>
#include <memory>
#include <string>

using T32_triple = std::array<double, 3>;

class T32_Dimension : public T32_Base {
public:
    T32_Dimension() = default;
    T32_Dimension(const T32_Dimension&) = delete;
    T32_Dimension& operator=(const T32_Dimension&) = delete;

    int write(T32_File& file) override;
    int read(T32_File& file) override;
    virtual int write_old(T32_File& file);

    void set_name(const char* text) { t32_copy_text(&name_, text); }
    void set_text1(const char* text) { t32_copy_text(&text1_, text); }
    void set_text5(const char* text) { t32_copy_text(&text5_, text); }
    void set_text2(const char* text, const T32_point& position);
    // A copy of text2 into `text` (unchanged when there is none), and its
    // position.
    void get_text2(std::string* text, T32_point* position) const;
    void set_text34(const char* text3, const char* text4);
    void set_changed(int32_t changed) { changed_ = changed; }
    void set_int1(int32_t value) { int1_ = value; }
    void set_real1(double value) { real1_ = value; }
    void set_real2(double value) { real2_ = value; }
    void set_int234(const std::array<int32_t, 2>& int23, int32_t int4);
    void get_int234(std::array<int32_t, 2>* int23, int32_t* int4) const;
    void set_point12(const T32_point& point1, const T32_point& point2);
    void get_point12(T32_point* point1, T32_point* point2) const;
    void set_point34(const T32_point& point3, const T32_point& point4, int32_t int5, int32_t int6);
    void get_point34(T32_point* point3, T32_point* point4, int32_t* int5, int32_t* int6) const;
    void set_point5(const T32_point& point) { point5_ = point; }
    void set_point6(const T32_point& point) { point6_ = point; }
    void set_point789(const T32_point& point7, const T32_point& point8, const T32_point& point9);
    void get_point789(T32_point* point7, T32_point* point8, T32_point* point9) const;
    // Stores the type and makes a new variant of it.
    void set_dim_type(int32_t type);

    const char* get_name() const { return name_.get(); }
    const char* get_text1() const { return text1_.get(); }
    const char* get_text3() const { return text3_.get(); }
    const char* get_text4() const { return text4_.get(); }
    const char* get_text5() const { return text5_.get(); }
    int32_t get_changed() const { return changed_; }
    int32_t get_int1() const { return int1_; }
    int32_t get_dim_type() const { return dim_type_; }
    double get_real1() const { return real1_; }
    double get_real2() const { return real2_; }
    const T32_point& get_point5() const { return point5_; }
    const T32_point& get_point6() const { return point6_; }
    T32_Dimension* get_variant() const { return variant_.get(); }

protected:
    explicit T32_Dimension(int32_t own_type) : dim_type_(own_type) {}

private:
    int write_record(T32_File& file, bool old);

    T32_text name_;
    T32_text text1_;
    int32_t changed_ = 0;
    int32_t int1_ = 0;
    int32_t dim_type_ = 0;
    double real1_ = 0.0;
    double real2_ = 0.0;
    int32_t int2_ = 1;
    int32_t int3_ = 1;
    T32_text text2_;
    T32_point text2_position_;
    T32_text text3_;
    T32_text text4_;
    int32_t int4_ = 0;
    T32_point point1_;
    T32_point point2_;
    T32_point point3_;
    T32_point point4_;
    int32_t int5_ = 0;
    int32_t int6_ = 0;
    T32_point point5_;
    T32_point point6_;
    T32_point point7_;
    T32_point point8_;
    T32_point point9_;
    T32_text text5_;
    std::unique_ptr<T32_Dimension> variant_;
};

// The variant part of a dimension of any type but 2: no data.
class T32_Dim : public T32_Dimension {
public:
    T32_Dim() : T32_Dimension(1) {}
    int write(T32_File&) override { return 0; }
    int read(T32_File&) override { return 0; }

protected:
    explicit T32_Dim(int32_t own_type) : T32_Dimension(own_type) {}
};

// The variant part of a dimension of type 2.
class T32_Dim2 : public T32_Dim {
public:
    static constexpr int text_count = 9;

    T32_Dim2() : T32_Dim(2) {}
    int write(T32_File& file) override;
    int read(T32_File& file) override;

    void set_vectors(const T32_triple& vector1, const T32_triple& vector2, const T32_triple& vector3);
    void get_vectors(T32_triple* vector1, T32_triple* vector2, T32_triple* vector3) const;
    void set_variant_number(int32_t number) { variant_number_ = number; }
    int32_t get_variant_number() const { return variant_number_; }
    // Nine texts (each may be null).
    void set_texts(const std::array<const char*, text_count>& texts);
    std::array<const char*, text_count> get_texts() const;

private:
    T32_triple vector1_{};
    T32_triple vector2_{};
    T32_triple vector3_{};
    int32_t variant_number_ = 0;
    std::array<T32_text, text_count> texts_;
};
