// The point hash table of object entries.
#include "gdglib/gdg_trace_hash.h"
#include "runtime/mes_print.h"
#include "runtime/zor_round.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Finds traced objects near a point, a row, a column or another object by hashing their end
// points. insert_object files an object in two bucket tables, by its start and by its end, through
// a grid of cells laid over the box of the list. Building has a fixed order: init_ibox_and_size
// sets the box, the cells and the bucket count, alloc_tables makes the buckets, and insert_list
// fills them. A search turns its box into a range of cells, visits their buckets and tests each
// point exactly, since unrelated cells can share a bucket.
GDGObjectHashTable::GDGObjectHashTable(GDGTraceContext& ctx, const GDGObjectList* list) : ctx_(&ctx)
{
    if (list)
        update_box_intern(*list);
}

void GDGObjectHashTable::clear()
{
    free_tables();
    box_.clear();
    ibox_ = imax_ = imin_ = {0, 0};
    size_ = 0;
}

void GDGObjectHashTable::free_tables()
{
    tables_[0].clear();
    tables_[1].clear();
}

void GDGObjectHashTable::alloc_tables(int n)
{
    free_tables();
    if (n > 0) {
        tables_[0].resize(static_cast<std::size_t>(n));
        tables_[1].resize(static_cast<std::size_t>(n));
    }
}

void GDGObjectHashTable::init_ibox_and_size(const GDGObjectList& list)
{
    if (list.is_empty()) {
        mes_printf("WARNING: GDGObjectHashTable::init_ibox_and_size - specified list is empty.\n");
        return;
    }
    // Aims at about five entries per bucket, with at least ten buckets.
    size_ = list.count() / 5;
    if (size_ < 10)
        size_ = 10;
    box_ = list.box();
    if (box_.dx() < 0.00001) {
        ibox_ = {1, size_};
    } else if (box_.dy() < 0.00001) {
        ibox_ = {size_, 1};
    } else {
        // Shares the buckets out in the proportions of the box: 500 entries in a box of 200 by 50
        // give size_ 100 and r 0.25, so x is sqrt(400) = 20, y is 5 and size_ becomes 20 * 5 =
        // 100.
        const double r = box_.dy() / box_.dx();
        int x = zor_round_to_int(std::sqrt(size_ / r));
        if (x < 1)
            x = 1;
        int y = zor_round_to_int(x * r);
        if (y < 1)
            y = 1;
        // A box of extreme aspect would ask for more buckets than there is
        // memory; it is then treated as the line it nearly is.
        const int64_t n = static_cast<int64_t>(x) * y;
        if (n > (int64_t{1} << 24)) {
            // The cells lie along the longer side, and size_ keeps the value taken from the entry
            // count.
            ibox_ = r > 1 ? std::array<int, 2>{1, size_} : std::array<int, 2>{size_, 1};
            return;
        }
        ibox_ = {x, y};
        size_ = static_cast<int>(n);
    }
}

// Cells are not limited to the grid: a point on the far edge gets ibox_ itself, and a point
// outside the box can get a negative or larger number. A flat axis gives 0, which avoids dividing
// by almost nothing.
std::array<int, 2> GDGObjectHashTable::cell_of(const GDGVector& p) const
{
    const int ix = box_.dx() > 0.00001 ? zor_round_to_int(ibox_[0] * (p.x - box_.xmin) / box_.dx()) : 0;
    const int iy = box_.dy() > 0.00001 ? zor_round_to_int(ibox_[1] * (p.y - box_.ymin) / box_.dy()) : 0;
    return {ix, iy};
}

// Numbers the cells row by row, or along the column when there is only one. With 20 by 5 cells,
// cell (3, 2) is 2 * 20 + 3 = 43. A negative number is mirrored so that a bucket can be taken from
// it.
int64_t GDGObjectHashTable::index_of_cell(int ix, int iy) const
{
    const int64_t k = ibox_[0] < 2 ? static_cast<int64_t>(ix) * ibox_[1] + iy : static_cast<int64_t>(iy) * ibox_[0] + ix;
    return k < 0 ? -k : k;
}

int GDGObjectHashTable::bucket_of_index(int64_t k) const
{
    if (size_ <= 0)
        return 0;
    // Cells past the grid fold back: with 20 by 5 cells, cell (20, 5) has index 120 and shares
    // bucket 20 with cell (0, 1).
    const int64_t b = k % size_;
    return static_cast<int>(b < 0 ? -b : b);
}

int GDGObjectHashTable::bucket_of_point(const GDGVector& p) const
{
    const auto c = cell_of(p);
    return bucket_of_index(index_of_cell(c[0], c[1]));
}

void GDGObjectHashTable::insert(const GDGTraceObject& obj, bool at_start)
{
    if (!obj || !has_tables())
        return;
    const GDGVector p = at_start ? gdg_object_p1(*obj) : gdg_object_p2(*obj);
    auto& bucket = tables_[at_start ? 0 : 1][static_cast<std::size_t>(bucket_of_point(p))];
    if (!bucket)
        bucket = std::make_unique<GDGObjectList>(*ctx_);
    bucket->append(obj, false);
    // imin_ and imax_ bound the cells in use, and cell_range clamps to them, so a stored point
    // outside them would not be found. Removing an object does not shrink them.
    const auto c = cell_of(p);
    for (int a = 0; a < 2; ++a) {
        if (c[a] < imin_[a])
            imin_[a] = c[a];
        else if (c[a] > imax_[a])
            imax_[a] = c[a];
    }
}

void GDGObjectHashTable::insert_object(const GDGTraceObject& obj)
{
    insert(obj, true);
    insert(obj, false);
}

void GDGObjectHashTable::insert_list(const GDGObjectList& list)
{
    for (const auto& e : list)
        insert_object(e->obj);
}

// The bucket is worked out from the object's current point, so an object has to be removed before
// its ends are moved; afterwards the lookup could go to another bucket.
void GDGObjectHashTable::remove(const GDGObject* obj, bool at_start)
{
    if (!obj || !has_tables())
        return;
    const GDGVector p = at_start ? gdg_object_p1(*obj) : gdg_object_p2(*obj);
    auto& bucket = tables_[at_start ? 0 : 1][static_cast<std::size_t>(bucket_of_point(p))];
    if (bucket)
        bucket->remove_object(obj);
}

void GDGObjectHashTable::remove_object(const GDGObject* obj)
{
    remove(obj, true);
    remove(obj, false);
}

void GDGObjectHashTable::remove_list(const GDGObjectList& list)
{
    for (const auto& e : list)
        remove_object(e->obj.get());
}

void GDGObjectHashTable::update_box_intern(const GDGObjectList& list)
{
    // An empty list leaves the present box and tables as they are.
    if (list.is_empty()) {
        mes_printf("WARNING: GDGObjectHashTable::update_box_intern - specified list is empty.\n");
        return;
    }
    free_tables();
    init_ibox_and_size(list);
    // size_ is final only after init_ibox_and_size, and insert ignores objects while there are no
    // tables.
    alloc_tables(size_);
    insert_list(list);
}

void GDGObjectHashTable::collect(GDGObjectList& out) const
{
    out.clear();
    // insert_object files an object in both tables, so the start table alone yields it once.
    for (const auto& bucket : tables_[0])
        if (bucket)
            out.append_list(*bucket);
}

void GDGObjectHashTable::rehash()
{
    // Gathered first, because update_box_intern frees the tables that hold the entries.
    GDGObjectList all(*ctx_);
    collect(all);
    update_box_intern(all);
}

int GDGObjectHashTable::stored() const
{
    int n = 0;
    for (const auto& bucket : tables_[0])
        if (bucket)
            n += bucket->count();
    return n;
}

int GDGObjectHashTable::cells_for_length(double h, bool along_x, bool allow_zero) const
{
    const double d = along_x ? box_.dx() : box_.dy();
    const int cells = along_x ? ibox_[0] : ibox_[1];
    int n = 1;
    if (d > 0.00001)
        n = zor_round_to_int(std::fabs(std::trunc(h)) * cells / d);
    // At least one cell to each side lets a small search box reach a neighbour across a cell
    // border.
    if (n == 0 && !allow_zero)
        n = 1;
    return n;
}

void GDGObjectHashTable::cell_range(const GDGBox& b, std::array<int, 2>& lo, std::array<int, 2>& hi) const
{
    const auto c = cell_of(b.centre());
    const int h[2] = {cells_for_length(b.dx() / 2, true, false), cells_for_length(b.dy() / 2, false, false)};
    for (int a = 0; a < 2; ++a) {
        // Computed in 64 bits because a far cell plus a wide half-length may not fit an int. A
        // range wholly outside the used cells shrinks to the nearest border cell, and the exact
        // test in find drops what does not fit.
        const int64_t l = static_cast<int64_t>(c[a]) - h[a], u = static_cast<int64_t>(c[a]) + h[a];
        lo[a] = static_cast<int>(std::clamp<int64_t>(l, imin_[a], imax_[a]));
        hi[a] = static_cast<int>(std::clamp<int64_t>(u, imin_[a], imax_[a]));
    }
}

void GDGObjectHashTable::find(const GDGVector& point, GDGObjectList& out, const GDGBox& search, bool use_start,
                              bool use_end) const
{
    // Rejected before out is cleared, so a wrong call leaves the list as it was.
    if (!use_start && !use_end) {
        mes_printf("ERROR: wrong call of function GDGObjectHashTable::find.\n");
        return;
    }
    out.clear();
    if (!has_tables())
        return;
    GDGBox q;
    q.centred_at(point, search);
    auto visit = [&](int bucket) {
        const auto& s = tables_[0][static_cast<std::size_t>(bucket)];
        const auto& e = tables_[1][static_cast<std::size_t>(bucket)];
        if (use_start && s)
            for (const auto& x : *s)
                if (q.contains(x->p1()))
                    out.append_copy(*x, true);
        if (use_end && e)
            for (const auto& x : *e)
                if (q.contains(x->p2()))
                    out.append_copy(*x, true);
    };
    std::array<int, 2> lo{}, hi{};
    cell_range(q, lo, hi);
    const int64_t cells = (static_cast<int64_t>(hi[0]) - lo[0] + 1) * (static_cast<int64_t>(hi[1]) - lo[1] + 1);
    // A range of more cells than buckets visits every bucket once: the same
    // entries, without a walk over millions of folded cells.
    if (cells > size_) {
        for (int b = 0; b < size_; ++b)
            visit(b);
        return;
    }
    for (int ix = lo[0]; ix <= hi[0]; ++ix)
        for (int iy = lo[1]; iy <= hi[1]; ++iy)
            visit(bucket_of_index(index_of_cell(ix, iy)));
}

namespace {
GDGBox span_box(double wx, double wy)
{
    GDGBox b;
    b.xmin = -wx / 2;
    b.xmax = wx / 2;
    b.ymin = -wy / 2;
    b.ymax = wy / 2;
    return b;
}
} // namespace

void GDGObjectHashTable::find_in_row(double y, GDGObjectList& out, double w, bool use_start, bool use_end) const
{
    w = half_width(w);
    // The row reaches 100 box widths to each side of x = 0, not of the box's centre: for a box 200
    // wide that is -20000 to 20000, which cell_range cuts down to the used cells.
    find(GDGVector(0, y, 0), out, span_box(200 * box_.dx(), 2 * w), use_start, use_end);
}

void GDGObjectHashTable::find_in_column(double x, GDGObjectList& out, double w, bool use_start, bool use_end) const
{
    w = half_width(w);
    find(GDGVector(x, 0, 0), out, span_box(2 * w, 200 * box_.dy()), use_start, use_end);
}

void GDGObjectHashTable::find_near_point(const GDGVector& p, GDGObjectList& out, double w, bool use_start,
                                         bool use_end) const
{
    w = half_width(w);
    find(p, out, span_box(2 * w, 2 * w), use_start, use_end);
}

// With both flags, each end of obj is compared with the starts and the ends of the stored objects.
// With one flag only like ends are compared, start with start or end with end.
void GDGObjectHashTable::find_near_object(const GDGObject& obj, GDGObjectList& out, double w, bool use_start,
                                          bool use_end) const
{
    if (!use_start && !use_end) {
        mes_printf("ERROR: wrong call of function GDGObjectHashTable::find.\n");
        return;
    }
    w = half_width(w);
    out.clear();
    if (use_start)
        find(gdg_object_p1(obj), out, span_box(2 * w, 2 * w), use_start, use_end);
    if (use_end) {
        // find clears its output, so the second search needs a list of its own to keep the first
        // results.
        GDGObjectList second(*ctx_);
        find(gdg_object_p2(obj), second, span_box(2 * w, 2 * w), use_start, use_end);
        out.append_list(second);
    }
}

void GDGObjectHashTable::print(const char* title, bool brief) const
{
    mes_printf("\n-------------------------------------------------------------");
    mes_printf("%s  size:%d   stored:%d  ibox:%d,%d  imin:%d,%d  imax:%d,%d\n", title ? title : "GDGObjectHashTable",
               size_, stored(), ibox_[0], ibox_[1], imin_[0], imin_[1], imax_[0], imax_[1]);
    if (!brief) {
        if (!has_tables()) {
            mes_printf("- tab is null -");
        } else {
            const char* heads[2] = {"1. Hash Table for STARTING POINTS:", "2. Hash Table for END POINTS:"};
            const char* names[2] = {"[%3d] Start Entry", "[%3d] End Entry"};
            for (int t = 0; t < 2; ++t) {
                mes_printf("\n---------------------------------------");
                mes_printf("%s", heads[t]);
                mes_printf("---------------------------------------");
                for (std::size_t b = 0; b < tables_[t].size(); ++b)
                    if (tables_[t][b]) {
                        char buf[40];
                        std::snprintf(buf, sizeof buf, names[t], static_cast<int>(b));
                        tables_[t][b]->print(buf);
                    }
            }
        }
    }
    mes_printf("-------------------------------------------------------------\n");
}
