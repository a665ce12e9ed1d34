/*
 * Records drawing calls on a logging driver, flushes them and reads the driver's log to see what
 * came out, in what order and with how many pen changes; a second group checks how dash lists get
 * their ids and lengths. Recording must be on before the deferred calls, and the flush both draws
 * and empties the queues. The counts come from a free function, not from a driver.
 */
#include <gtest/gtest.h>

#include "grs/grs_deferred.h"
#include "grs_test_support.h"

namespace {

TEST(GrsDeferred, RecordsReplayInFixedOrderWithSharedPens)
{
    logging_driver d;
    d.set_recording(255);
    d.set_pen_masked(1, 0.5, 0xFF0000, 0xF);
    const Point a{0, 0}, b{1, 1}, c{2, 0};
    d.triangle_deferred(&a, &b, &c, 255);
    d.arc_3p_deferred(&a, &b, &c);
    // 300 lines in one pen: more than any fixed list would hold.
    for (int i = 0; i < 300; ++i) d.line_deferred(&a, &b);
    d.set_pen_masked(1, 0.5, 0x00FF00, 0xF);
    d.line_deferred(&b, &c);
    d.fill_arc_deferred(&a, 2, 0);
    const grs_deferred_counts counts = grs_deferred_count();
    EXPECT_EQ(counts.lines, 301u);
    EXPECT_EQ(counts.triangles, 1u);
    d.calls.clear();

    d.flush_deferred();
    EXPECT_FALSE(d.is_recording());
    // Pen changes only where a record owns its pen: first line, 301st line.
    int colours = 0, lines = 0;
    std::string order;
    for (const auto& call : d.calls) {
        if (call.op == "color") ++colours;
        if (call.op == "line") ++lines;
        // Appends an op only when the string does not already end in it, so 301 successive lines
        // add one "line".
        if (call.op != "color" && call.op != "width" && call.op != "style" &&
            call.op != "fill_pattern" && (order.empty() || order.rfind(call.op) != order.size() - call.op.size()))
            order += call.op;
    }
    EXPECT_EQ(lines, 301);
    // The triangle was recorded first yet comes out last: the flush goes by kind, not by time of
    // recording.
    EXPECT_EQ(order, "linefill_arcarc_3pfill_polygon");
    EXPECT_EQ(colours, 5);  // two line runs, one circle, one arc, one triangle
    const grs_deferred_counts after = grs_deferred_count();
    EXPECT_EQ(after.lines + after.circles + after.arcs + after.triangles, 0u);
}

TEST(GrsDeferred, NotRecordingDrawsAtOnce)
{
    logging_driver d;
    const Point a{0, 0}, b{1, 1};
    d.line_deferred(&a, &b);
    EXPECT_EQ(d.ops(), "line ");
    EXPECT_EQ(grs_deferred_count().lines, 0u);
}

TEST(GrsDashes, RegistryGivesIdsAbove100AndReusesEqualLists)
{
    grs_dash_registry reg;
    const double l1[] = {5, 2};
    const double l1_close[] = {5.00005, 2};
    const double l2[] = {5, 2, 1};
    EXPECT_EQ(reg.add(0, l1), 0);
    EXPECT_EQ(reg.add(2, nullptr), 0);
    EXPECT_EQ(reg.add(2, l1), 101);
    // A length off by 0.00005 still counts as equal, so no new id is used up.
    EXPECT_EQ(reg.add(2, l1_close), 101);
    EXPECT_EQ(reg.add(3, l2), 102);
    int32_t n = -1;
    const double* v = reg.find(102, &n);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(v[2], 1);
    EXPECT_EQ(reg.find(999, &n), nullptr);
    EXPECT_EQ(n, 0);
    int32_t id = 0;
    // Entries count from zero in the order added, so index 1 is the list with id 102.
    EXPECT_NE(reg.get_entry(1, &n, &id), nullptr);
    EXPECT_EQ(id, 102);
    EXPECT_EQ(reg.get_entry(2, &n, &id), nullptr);
}

TEST(GrsDashes, DefineScalesByDeviceAndClampsTinyValues)
{
    logging_driver d;  // device scale 1.0
    const uint16_t lengths[] = {30, 0};
    const int32_t id = d.define_dash_list(2, lengths, 0);
    EXPECT_GT(id, 100);
    int32_t n = 0;
    const double* v = d.get_dash_list(id, &n);
    ASSERT_EQ(n, 2);
    EXPECT_DOUBLE_EQ(v[0], 300.0);
    EXPECT_DOUBLE_EQ(v[1], 0.001);
    EXPECT_EQ(d.define_dash_list(2, lengths, 0), id);
    // A nonzero last argument keeps the lengths as given, 30 instead of 300, which makes a
    // different list and so a new id.
    const int32_t absolute = d.define_dash_list(2, lengths, 255);
    EXPECT_NE(absolute, id);
    EXPECT_DOUBLE_EQ(d.get_dash_list(absolute, &n)[0], 30.0);
}

}  // namespace
