#pragma once

// Edges (record 5), construction lines (record 10) and colours (record 2).
//
// Edge: tag, name, edge kind, edge number (from version 17), the geometry
// (its kind and data), number1 to number3, number4 (from version 30; not in
// the old format).
//
// Construction line: tag, name, two texts (from version 20), type, count,
// count geometries (kind and data each), number1 to number3, number4 (from
// version 30; not in the old format). Only the types 2 and 4 hold more than
// one geometry, and at most four.
//
// Colour: tag, colour1, and colour2 to colour4 only when colour1 is not -1
// (no colour). No trailing numbers.
//
// A record whose geometry count or kind breaks these rules cannot be read
// on: its reader reports it and the file's status becomes false.

#include "v2uru_t32/t32_base.h"
#include "v2uru_t32/t32_geometry.h"

#include <array>
#include <memory>

class T32_Edge : public T32_Base {
public:
    T32_Edge() = default;
    T32_Edge(const T32_Edge&) = delete;
    T32_Edge& operator=(const T32_Edge&) = delete;

    int write(T32_File& file) override;
    int read(T32_File& file) override { return read_version(file, t32_format_version); }
    int write_old(T32_File& file);
    int read_version(T32_File& file, int32_t version);

    void set_name(const char* text) { t32_copy_text(&name_, text); }
    void set_edge_kind(int32_t kind) { edge_kind_ = kind; }
    void set_edge_number(int32_t number) { edge_number_ = number; }
    // A new empty geometry of the kind 0 to 3 ("Insufficient Memory" when
    // none could be made, as for any other kind).
    void set_geometry_kind(int32_t kind);
    T32_Geometry* get_geometry() const { return geometry_.get(); }
    const char* get_name() const { return name_.get(); }
    int32_t get_edge_kind() const { return edge_kind_; }
    int32_t get_edge_number() const { return edge_number_; }

private:
    int write_record(T32_File& file, bool old);

    T32_text name_;
    int32_t edge_kind_ = 0;
    std::unique_ptr<T32_Geometry> geometry_;
    int32_t edge_number_ = 0;
};

class T32_Conli : public T32_Base {
public:
    static constexpr int32_t slots = 4;

    T32_Conli() = default;
    T32_Conli(const T32_Conli&) = delete;
    T32_Conli& operator=(const T32_Conli&) = delete;

    int write(T32_File& file) override;
    int read(T32_File& file) override { return read_version(file, t32_format_version); }
    int write_old(T32_File& file);
    int read_version(T32_File& file, int32_t version);

    void set_name(const char* text) { t32_copy_text(&name_, text); }
    void set_texts(const char* first, const char* second);
    void get_texts(const char** first, const char** second) const;
    // Empties the geometries and the iterations; count 1.
    void set_type(int32_t type);
    // A new geometry of the kind in the next slot (only types 2 and 4 take
    // more than one, and four at most).
    void add_element(int32_t kind);
    // The cyclic iterations over the kinds and the geometries; -1 and null
    // for an empty slot.
    int32_t next_element_kind();
    T32_Geometry* next_element();
    const char* get_name() const { return name_.get(); }
    int32_t get_type() const { return type_; }
    int32_t get_count() const { return count_; }
    T32_Geometry* get_element(int32_t slot) const;

private:
    int write_record(T32_File& file, bool old);
    void clear_elements();
    // The number of geometries a record of the type may hold.
    bool count_fits(int32_t count) const;

    T32_text name_;
    T32_text text1_;
    T32_text text2_;
    int32_t type_ = 0;
    std::array<std::unique_ptr<T32_Geometry>, slots> elements_;
    int32_t count_ = 1;
    int32_t next_index_ = 0;
    int32_t kind_cursor_ = 0;
    int32_t element_cursor_ = 0;
};

class T32_Colour : public T32_Base {
public:
    T32_Colour() = default;
    int write(T32_File& file) override;
    int read(T32_File& file) override;
    void set(int32_t colour1, int32_t colour2, int32_t colour3, int32_t colour4);
    std::array<int32_t, 4> get() const { return {colour1_, colour2_, colour3_, colour4_}; }

private:
    int32_t colour1_ = -1;
    int32_t colour2_ = -1;
    int32_t colour3_ = -1;
    int32_t colour4_ = -1;
};
