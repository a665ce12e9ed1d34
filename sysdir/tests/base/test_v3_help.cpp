// Help picture records: reads that never pass the end, the byte orders,
// the record decoders and the circle through three points.

#include "v3_base/v3_help.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Decodes small byte arrays with known contents and compares the numbers, texts and records that
// come out, then checks the circle calculation by itself. A reader carries the position, byte
// order, origin and style from one call to the next, so the record decoders must be called in the
// order of the bytes. This fixture supplies the list with records from a vector that is never
// resized, which keeps the links between them valid, and answers null when its 16 are used up.
struct Records {
    std::vector<V3_help_record> storage = std::vector<V3_help_record>(16);
    std::size_t used = 0;
    V3_help_list list;
    Records()
    {
        list.context = this;
        list.allocate = [](void* context) -> void* {
            auto* r = static_cast<Records*>(context);
            return r->used < r->storage.size() ? &r->storage[r->used++] : nullptr;
        };
    }
};

TEST(V3_help, ReadsKeepInsideTheBuffer)
{
    const uint8_t bytes[] = {0xff, 0xff, 0x12, 0x34, 0x56};
    V3_help_reader r{bytes, sizeof bytes};
    int32_t v = 7;
    help_read_short(r, &v);
    EXPECT_EQ(v, -1);
    help_read_short(r, &v);
    EXPECT_EQ(v, 0x1234);
    // One byte left: the target stays and the data has ended.
    help_read_short(r, &v);
    EXPECT_EQ(v, 0x1234);
    EXPECT_FALSE(r.more);
    // The fourth value turns the byte order round: 0x12 0x34 now reads as 0x3412.
    V3_help_reader low{bytes + 2, 2, 0, true};
    help_read_short(low, &v);
    EXPECT_EQ(v, 0x3412);
    V3_help_reader four{bytes + 1, 4};
    help_read_long(four, &v);
    EXPECT_EQ(v, static_cast<int32_t>(0xff123456u));
    help_read_byte(four);
    EXPECT_FALSE(four.more);

    const uint8_t text[] = {'x', 'a', 'b', 26, 'c'};
    V3_help_reader t{text, sizeof text};
    char out[800];
    help_read_text(t, out);
    EXPECT_STREQ(out, "ab");
    V3_help_reader c{text, sizeof text};
    // Ten characters are asked for and five are there: the byte 26 is copied like any other, the
    // text is still terminated, and the reader notes the end.
    help_read_chars(c, out, 10);
    // The literal is split because c is a hex digit and would otherwise become part of the \x1a
    // escape.
    EXPECT_STREQ(out, "xab\x1a" "c");
    EXPECT_FALSE(c.more);
}

TEST(V3_help, RecordsAreDecodedAndListedInReverseOrder)
{
    // Style 3; a line; a circle; a polyline of three points; all big-endian.
    const uint8_t bytes[] = {0, 3,                   // style
                             0, 1, 0, 2, 0, 3, 0, 4, // line
                             0, 5, 0, 6, 0, 7,       // circle
                             0, 3, 0, 0, 0, 0, 0, 10, 0, 0, 0, 10, 0, 10};
    V3_help_reader r{bytes, sizeof bytes};
    r.origin_x = 100;
    r.origin_y = 200;
    Records records;
    help_read_style(r);
    help_read_line(r, records.list);
    help_read_circle(r, records.list);
    help_read_polyline(r, records.list);
    // Using up the last byte doesn't clear the flag; only a read that finds too little does.
    EXPECT_TRUE(r.more);
    std::vector<const V3_help_record*> order;
    for (const V3_help_record* x = records.list.head; x; x = x->next)
        order.push_back(x);
    // Three points make two segments, so with the line and the circle there are four records.
    ASSERT_EQ(order.size(), 4u);
    const V3_help_record* first = order.back();
    EXPECT_EQ(first->kind, 0);
    EXPECT_EQ(first->style, 3);
    // Coordinates are shifted by the origin, 1 + 100 and 4 + 200, while the circle's third value
    // stays 7.
    EXPECT_EQ(first->values[0], 101);
    EXPECT_EQ(first->values[3], 204);
    EXPECT_EQ(order[2]->kind, 1);
    EXPECT_EQ(order[2]->values[2], 7);
    // The polyline's second segment is the head.
    EXPECT_EQ(order[0]->values[0], 110);
    EXPECT_EQ(order[0]->values[3], 210);
}

TEST(V3_help, CircleThroughThreePoints)
{
    struct Case {
        int32_t p[6];
        bool ok;
        int32_t cx, cy;
    };
    const Case cases[] = {
        {{0, 10, 10, 0, 0, -10}, true, 0, 0},  {{0, 0, 10, 0, 0, 10}, true, 5, 5},
        {{0, 0, 10, 10, 20, 0}, true, 10, 0},  {{0, 0, 5, 5, 10, 10}, false, 0, 0},
        {{3, 4, 3, 4, 9, 9}, false, 3, 4},     {{1, 0, 1, 5, 1, 9}, false, 1, 0},
        {{0, 7, 4, 7, 9, 7}, false, 0, 7},     {{-5, 0, 0, 5, 5, 0}, true, 0, 0},
    };
    for (const Case& c : cases) {
        // The odd start values show that both results are written on failure too: three points on
        // a line, or two equal ones, answer false and the first point.
        int32_t cx = -99, cy = -99;
        EXPECT_EQ(circle_through_points(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], &cx, &cy), c.ok);
        EXPECT_EQ(cx, c.cx);
        EXPECT_EQ(cy, c.cy);
    }
}

} // namespace
