// The point hash table of traced entries.
#include "gdglib/gdg_trace_hash.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

namespace {
// n short lines on a w x h lattice: line k from (x, y) to (x + 0.5, y).
void lattice(GDGObjectList& list, int n, double w, double h)
{
    for (int k = 0; k < n; ++k) {
        const double x = w * (k % 10) / 10.0, y = h * (k / 10) / ((n + 9) / 10 - 1 > 0 ? (n + 9) / 10 - 1 : 1);
        list.append(gdg_trace_object_of_line(GDGLine({x, y, 0}, {x + 0.5, y, 0})), false);
    }
}
} // namespace

TEST(TraceHashTests, GridSizeFollowsTheListAndItsBox)
{
    GDGTraceContext ctx;
    GDGObjectList twelve(ctx);
    lattice(twelve, 12, 10, 10);
    GDGObjectHashTable small(ctx, &twelve);
    EXPECT_EQ(small.stored(), 12);

    GDGObjectList hundred(ctx);
    // A box twice as high as wide: 20 buckets asked, 3 x 6 given.
    for (int k = 0; k < 100; ++k) {
        const double x = (k % 10) * 1.0, y = (k / 10) * 2.0;
        hundred.append(gdg_trace_object_of_line(GDGLine({x, y, 0}, {x, y + 0.001, 0})), false);
    }
    GDGObjectHashTable table(ctx, &hundred);
    EXPECT_NEAR(table.box().dy() / table.box().dx(), 2.0, 0.01);
    EXPECT_EQ(table.ibox()[0], 3);
    EXPECT_EQ(table.ibox()[1], 6);
    EXPECT_EQ(table.size(), 18);
    EXPECT_EQ(table.stored(), 100);
    // The upper corner lies one past the last cell and folds into bucket 0.
    const auto c = table.cell_of({table.box().xmax, table.box().ymin + table.box().dy() * 5.0 / 6.0, 0});
    EXPECT_EQ(c[0], 3);
    EXPECT_EQ(c[1], 5);
    EXPECT_EQ(table.index_of_cell(3, 5), 18);
    EXPECT_EQ(table.bucket_of_index(18), 0);
}

TEST(TraceHashTests, CellsForLengthUseTheWholePart)
{
    GDGTraceContext ctx;
    GDGObjectList list(ctx);
    // 50 entries along x only: ibox (10, 1) over a width of 20.
    for (int k = 0; k < 50; ++k)
        list.append(gdg_trace_object_of_line(GDGLine({k * 20.0 / 49, 0, 0}, {k * 20.0 / 49 + 0.0, 0.0, 0})), false);
    list.append(gdg_trace_object_of_line(GDGLine({0, 0, 0}, {20, 0, 0})), false);
    GDGObjectHashTable table(ctx, &list);
    ASSERT_EQ(table.ibox()[0], 10);
    EXPECT_EQ(table.cells_for_length(0.8, true, false), 1);
    EXPECT_EQ(table.cells_for_length(0.8, true, true), 0);
    EXPECT_EQ(table.cells_for_length(2.6, true, false), 1);
    EXPECT_EQ(table.cells_for_length(9.9, true, false), 5);
}

TEST(TraceHashTests, FindsEntriesNearPointsRowsAndColumns)
{
    GDGTraceContext ctx;
    ctx.tolerance = 0.1;
    GDGObjectList list(ctx);
    lattice(list, 100, 50, 50);
    GDGObjectHashTable table(ctx, &list);
    GDGObjectList out(ctx);

    table.find_near_point({5, 0, 0}, out, 0.2, true, false);
    ASSERT_EQ(out.count(), 1);
    EXPECT_EQ(out.head()->p1(), GDGVector(5, 0, 0));
    table.find_near_point({5.5, 0, 0}, out, 0.2, false, true);
    ASSERT_EQ(out.count(), 1);
    EXPECT_EQ(out.head()->p2(), GDGVector(5.5, 0, 0));
    table.find_near_point({5.25, 0, 0}, out, -1, true, true); // one tolerance: no end that near
    EXPECT_TRUE(out.is_empty());

    table.find_in_row(0, out, 0.1, true, false);
    EXPECT_EQ(out.count(), 10);
    table.find_in_column(10, out, 0.1, true, true);
    EXPECT_EQ(out.count(), 10);

    // Each end's query lists the object once; the two results are joined as they are.
    table.find_near_object(*list.head()->obj, out, 0.2, true, true);
    ASSERT_EQ(out.count(), 2);
    EXPECT_EQ(out.nth(0)->obj, out.nth(1)->obj);

    Mes_print_capture text;
    table.find_near_point({5, 0, 0}, out, 0.2, false, false);
    EXPECT_NE(text.text().find("ERROR: wrong call of function GDGObjectHashTable::find."), std::string::npos);
}

TEST(TraceHashTests, RemoveInsertAndRehash)
{
    GDGTraceContext ctx;
    GDGObjectList list(ctx);
    lattice(list, 30, 30, 30);
    GDGObjectHashTable table(ctx, &list);
    table.remove_object(list.head()->obj.get());
    EXPECT_EQ(table.stored(), 29);
    // A point far outside the box lands in a folded bucket and is still found quickly.
    const GDGTraceObject far = gdg_trace_object_of_line(GDGLine({1e9, -1e9, 0}, {1e9 + 1, -1e9, 0}));
    table.insert_object(far);
    GDGObjectList out(ctx);
    table.find_near_point({1e9, -1e9, 0}, out, 0.5, true, false);
    ASSERT_EQ(out.count(), 1);
    EXPECT_EQ(out.head()->obj, far);
    table.rehash();
    EXPECT_EQ(table.stored(), 30);

    Mes_print_capture text;
    GDGObjectList empty(ctx);
    table.update(empty);
    EXPECT_NE(text.text().find("WARNING: GDGObjectHashTable::update_box_intern - specified list is empty."),
              std::string::npos);
    EXPECT_EQ(table.stored(), 30); // unchanged
    table.clear();
    EXPECT_EQ(table.stored(), 0);
    EXPECT_EQ(table.size(), 0);
}
