#pragma once

// Entries of an object list indexed by the grid cell of their start point
// and, separately, of their end point. The grid covers the box of the list
// the table was built from with about five entries a bucket; points outside
// it fold into the buckets by their cell index. The table owns its bucket
// lists (copies that share the objects of the source list).

#include "gdglib/gdg_trace.h"

#include <array>
#include <memory>
#include <vector>

class GDGObjectHashTable {
public:
    explicit GDGObjectHashTable(GDGTraceContext& ctx, const GDGObjectList* list = nullptr);
    GDGObjectHashTable(const GDGObjectHashTable&) = delete;
    GDGObjectHashTable& operator=(const GDGObjectHashTable&) = delete;

    void clear();
    void update_box_intern(const GDGObjectList& list);
    void update(const GDGObjectList& list) { update_box_intern(list); }
    void alloc_tables(int n);
    void free_tables();
    void init_ibox_and_size(const GDGObjectList& list);

    void insert(const GDGTraceObject& obj, bool at_start);
    void insert_object(const GDGTraceObject& obj);
    void insert_list(const GDGObjectList& list);
    void remove(const GDGObject* obj, bool at_start);
    void remove_object(const GDGObject* obj);
    void remove_list(const GDGObjectList& list);
    void collect(GDGObjectList& out) const;
    void rehash();
    int stored() const;

    // Negative half-widths below -0.5 mean one tracer tolerance.
    void find(const GDGVector& point, GDGObjectList& out, const GDGBox& search, bool use_start, bool use_end) const;
    void find_in_row(double y, GDGObjectList& out, double w, bool use_start, bool use_end) const;
    void find_in_column(double x, GDGObjectList& out, double w, bool use_start, bool use_end) const;
    void find_near_point(const GDGVector& p, GDGObjectList& out, double w, bool use_start, bool use_end) const;
    void find_near_object(const GDGObject& obj, GDGObjectList& out, double w, bool use_start, bool use_end) const;
    void print(const char* title, bool brief) const;

    // The grid.
    std::array<int, 2> cell_of(const GDGVector& p) const;
    int64_t index_of_cell(int ix, int iy) const;
    int bucket_of_index(int64_t k) const;
    int bucket_of_point(const GDGVector& p) const;
    int cells_for_length(double h, bool along_x, bool allow_zero) const;

    const GDGBox& box() const { return box_; }
    std::array<int, 2> ibox() const { return ibox_; }
    std::array<int, 2> imin() const { return imin_; }
    std::array<int, 2> imax() const { return imax_; }
    int size() const { return size_; }
    bool has_tables() const { return !tables_[0].empty(); }

private:
    double half_width(double w) const { return w < -0.5 ? ctx_->tolerance : w; }
    void cell_range(const GDGBox& b, std::array<int, 2>& lo, std::array<int, 2>& hi) const;

    GDGTraceContext* ctx_;
    GDGBox box_;
    std::array<int, 2> ibox_{0, 0};
    std::array<int, 2> imax_{0, 0};
    std::array<int, 2> imin_{0, 0};
    int size_ = 0;
    std::array<std::vector<std::unique_ptr<GDGObjectList>>, 2> tables_;
};
