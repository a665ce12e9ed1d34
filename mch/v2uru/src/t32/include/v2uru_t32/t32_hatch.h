#pragma once

// Hatches (record 11), section definitions (12), sections (13) and
// repetitions (18).
//
// Hatch: tag, name, text, int1, real1 to real5, point1, the point count and
//   points, the text count and texts, the group count and each group's size
//   and texts (from version 41; not in the old format), number1 to number3,
//   number4 (from version 30; not in the old format).
// Section definition: tag, name, text, real1, real2, two point lists (count
//   and points), number4 (from version 30; not in the old format).
// Section: tag, name, a point list, number4 (likewise).
// Repetition: tag, name, the entry count, four reals an entry, number4
//   (always).

#include "v2uru_t32/t32_base.h"
#include "v2uru_t32/t32_geometry.h"

#include <array>
#include <span>
#include <string>
#include <vector>

class T32_Hatch : public T32_Base {
public:
    T32_Hatch() = default;
    int write(T32_File& file) override;
    int read(T32_File& file) override;
    virtual int write_old(T32_File& file);

    void set_name(const char* text) { t32_copy_text(&name_, text); }
    void set_text(const char* text) { t32_copy_text(&text_, text); }
    void set_int1(int32_t value) { int1_ = value; }
    void set_reals123(const std::array<double, 3>& reals) { reals123_ = reals; }
    std::array<double, 3> get_reals123() const { return reals123_; }
    // real4, real5 and point1.
    void set_reals45(double real4, double real5, const T32_point& point1);
    void get_reals45(double* real4, double* real5, T32_point* point1) const;
    // The lists: 0, or -1 after the memory message.
    int set_points(std::span<const T32_point> points);
    int get_points(std::vector<T32_point>* points) const;
    int set_texts(std::span<const char* const> texts);
    int get_texts(std::vector<std::string>* texts) const;
    int set_group_count(int32_t count);
    // Group 1 to the group count.
    int set_group(int32_t number, std::span<const char* const> texts);
    int get_group(int32_t number, std::vector<std::string>* texts) const;
    const char* get_name() const { return name_.get(); }
    const char* get_text() const { return text_.get(); }
    int32_t get_int1() const { return int1_; }
    int32_t get_group_count() const { return static_cast<int32_t>(groups_.size()); }

private:
    int write_record(T32_File& file, bool old);

    T32_text name_;
    T32_text text_;
    int32_t int1_ = 0;
    std::array<double, 3> reals123_{};
    double real4_ = 5.0;
    double real5_ = 0.0;
    T32_point point1_;
    std::vector<T32_point> points_;
    std::vector<T32_text> texts_;
    std::vector<std::vector<T32_text>> groups_;
};

class T32_DefSect_Inf : public T32_Base {
public:
    T32_DefSect_Inf() = default;
    int write(T32_File& file) override;
    int read(T32_File& file) override;
    virtual int write_old(T32_File& file);

    void set_name(const char* text) { t32_copy_text(&name_, text); }
    void set_text(const char* text) { t32_copy_text(&text_, text); }
    void set_reals(const T32_point& point);
    T32_point get_reals() const { return {real1_, real2_}; }
    int set_points1(std::span<const T32_point> points);
    int get_points1(std::vector<T32_point>* points) const;
    int set_points2(std::span<const T32_point> points);
    int get_points2(std::vector<T32_point>* points) const;
    const char* get_name() const { return name_.get(); }
    const char* get_text() const { return text_.get(); }

private:
    int write_record(T32_File& file, bool old);

    T32_text name_;
    T32_text text_;
    double real1_ = 0.0;
    double real2_ = 0.0;
    std::vector<T32_point> points1_;
    std::vector<T32_point> points2_;
};

class T32_Sect_Inf : public T32_Base {
public:
    T32_Sect_Inf() = default;
    int write(T32_File& file) override;
    int read(T32_File& file) override;
    virtual int write_old(T32_File& file);

    void set_name(const char* text) { t32_copy_text(&name_, text); }
    int set_points(std::span<const T32_point> points);
    int get_points(std::vector<T32_point>* points) const;
    const char* get_name() const { return name_.get(); }

private:
    int write_record(T32_File& file, bool old);

    T32_text name_;
    std::vector<T32_point> points_;
};

class T32_Rep_Inf : public T32_Base {
public:
    using Entry = std::array<double, 4>;

    T32_Rep_Inf() = default;
    int write(T32_File& file) override;
    int read(T32_File& file) override;

    void set_name(const char* text) { t32_copy_text(&name_, text); }
    const char* get_name() const { return name_.get(); }
    int set_entries(std::span<const Entry> entries);
    // The element's own entries.
    const std::vector<Entry>& get_entries() const { return entries_; }

private:
    T32_text name_;
    std::vector<Entry> entries_;
};
