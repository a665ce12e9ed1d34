#pragma once

// The records that describe the sheet: layout (record 1), view (3),
// information (14) and text (17).
//
// Layout: tag, name, ident, real1 to real3, state, number1 to number3,
//   triple1, and triple2 and triple3 only when triple1 is not -1.
// View: tag, name, ident, the matrix (-999.999 alone, or 9 reals), the
//   area (-999.999 alone, or 4 reals), origin, scale, int1, int2 and flag1
//   (from version 22), flag2 (from 40), flag3 (from 42), state, flag4
//   (from 17), number1 to number3, the triple as in the layout, number4
//   (from 30). The old format leaves out flag2, flag3 and number4.
// Information: tag and four texts; its name is not in the record.
// Text: tag, name, text, position, int1, int2, real1 to real4, point1,
//   int3, number1 to number3.

#include "v2uru_t32/t32_base.h"
#include "v2uru_t32/t32_geometry.h"

#include <array>

// The first value of a matrix or area that is not given.
inline constexpr double t32_not_given = -999.999;

using T32_triple_numbers = std::array<int32_t, 3>;

class T32_Layout : public T32_Base {
public:
    T32_Layout() = default;
    int write(T32_File& file) override;
    int read(T32_File& file) override;

    void set_name(const char* text) { t32_copy_text(&name_, text); }
    void set_ident(const char* text) { t32_copy_text(&ident_, text); }
    void set_real1(double value) { real1_ = value; }
    void set_real2(double value) { real2_ = value; }
    void set_real3(double value) { real3_ = value; }
    void set_real12(const T32_point& point);
    T32_point get_real12() const { return {real1_, real2_}; }
    double get_real3() const { return real3_; }
    // -1, 0 or 1; any other value stores -1.
    void set_state(int32_t state);
    int32_t get_state() const { return state_; }
    void set_triple(const T32_triple_numbers& triple) { triple_ = triple; }
    T32_triple_numbers get_triple() const { return triple_; }
    const char* get_name() const { return name_.get(); }
    const char* get_ident() const { return ident_.get(); }

private:
    T32_text name_;
    T32_text ident_;
    double real1_ = 0.0;
    double real2_ = 0.0;
    double real3_ = 1.0;
    int32_t state_ = -1;
    T32_triple_numbers triple_{-1, -1, -1};
};

class T32_View : public T32_Base {
public:
    T32_View();

    int write(T32_File& file) override;
    int read(T32_File& file) override { return read_version(file, t32_format_version); }
    int write_old(T32_File& file);
    int read_version(T32_File& file, int32_t version);

    void set_name(const char* text) { t32_copy_text(&name_, text); }
    void set_ident(const char* text) { t32_copy_text(&ident_, text); }
    void set_matrix(const std::array<double, 9>& matrix) { matrix_ = matrix; }
    void set_area(const std::array<double, 4>& area) { area_ = area; }
    void set_origin(const T32_point& point) { origin_ = point; }
    void set_scale(const T32_point& scale) { scale_ = scale; }
    void set_int1(int32_t value) { int1_ = value; }
    void set_int2(int32_t value) { int2_ = value; }
    // 1 for any value but 0.
    void set_flag1(int32_t value) { flag1_ = value != 0 ? 1 : 0; }
    void set_flag2(int32_t value) { flag2_ = value != 0 ? 1 : 0; }
    void set_flag3(int32_t value) { flag3_ = value != 0 ? 1 : 0; }
    // 0 or 1; any other value changes nothing.
    void set_flag4(int32_t value);
    // -1, 0 or 1; any other value stores -1.
    void set_state(int32_t state);
    void set_triple(const T32_triple_numbers& triple) { triple_ = triple; }
    T32_triple_numbers get_triple() const { return triple_; }

    const char* get_name() const { return name_.get(); }
    const char* get_ident() const { return ident_.get(); }
    const std::array<double, 9>& get_matrix() const { return matrix_; }
    const std::array<double, 4>& get_area() const { return area_; }
    const T32_point& get_origin() const { return origin_; }
    const T32_point& get_scale() const { return scale_; }
    int32_t get_int1() const { return int1_; }
    int32_t get_int2() const { return int2_; }
    std::array<int32_t, 4> get_flags() const { return {flag1_, flag2_, flag3_, flag4_}; }
    int32_t get_state() const { return state_; }

private:
    int write_record(T32_File& file, bool old);

    T32_text name_;
    T32_text ident_;
    std::array<double, 9> matrix_{};
    std::array<double, 4> area_{};
    T32_point origin_;
    T32_point scale_;
    int32_t int1_ = 0;
    int32_t int2_ = 0;
    int32_t flag1_ = 0;
    int32_t flag2_ = 0;
    int32_t flag3_ = 0;
    int32_t flag4_ = 0;
    int32_t state_ = -1;
    T32_triple_numbers triple_{-1, -1, -1};
};

class T32_Info : public T32_Base {
public:
    T32_Info() = default;
    int write(T32_File& file) override;
    int read(T32_File& file) override;

    void set_name(const char* text) { t32_copy_text(&name_, text); }
    void set_text1(const char* text) { t32_copy_text(&texts_[0], text); }
    void set_text2(const char* text) { t32_copy_text(&texts_[1], text); }
    void set_text3(const char* text) { t32_copy_text(&texts_[2], text); }
    void set_text4(const char* text) { t32_copy_text(&texts_[3], text); }
    const char* get_name() const { return name_.get(); }
    // Text 1 to 4.
    const char* get_text(int number) const;

private:
    T32_text name_;
    std::array<T32_text, 4> texts_;
};

class T32_Text : public T32_Base {
public:
    struct Values {
        int32_t int1 = 0;
        int32_t int2 = 0;
        std::array<double, 4> reals{};
        T32_point point1;
        int32_t int3 = 0;
    };

    T32_Text() = default;
    int write(T32_File& file) override;
    int read(T32_File& file) override;

    void set_name(const char* text) { t32_copy_text(&name_, text); }
    void set_text(const char* text) { t32_copy_text(&text_, text); }
    void set_position(const T32_point& point) { position_ = point; }
    void set_values(const Values& values) { values_ = values; }
    const Values& get_values() const { return values_; }
    const char* get_name() const { return name_.get(); }
    const char* get_text() const { return text_.get(); }
    const T32_point& get_position() const { return position_; }

private:
    T32_text name_;
    T32_text text_;
    T32_point position_;
    Values values_;
};

// A triple (layout, view): -1 alone when triple1 is -1, else three numbers.
void t32_write_triple(T32_File& file, const T32_triple_numbers& triple);
T32_triple_numbers t32_read_triple(T32_File& file);
