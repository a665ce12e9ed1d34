// The contour segment nearest to a pick, on an identity coordinate layer
// (world = device = screen pixels).

#include "contour_fixture.h"

#include "v3_contour/g2d_offset.h"

#include "v3_geo/g2d_seams.h"
#include "v3_tables/v3_element.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace contour_test;

namespace {

// Lives at namespace scope because the lookup in parameters is a plain function pointer and cannot
// capture. A test sets it before picking, and TearDown clears it.
v3_element* picked_contour = nullptr;

// With world, device and screen equal, the pick coordinates in the tests can be read directly as
// contour coordinates. Only the step to integer pixels changes a value, by rounding to the
// nearest.
const g2d_coordinate_layer identity = {
    [](const world_record*) {},
    [](int x, int y, g2d_point* out) { *out = P(x, y); },
    [](g2d_point d, g2d_point* out) { *out = P(d.x, d.y); },
    [](const double box[4], double out[4]) {
        for (int i = 0; i < 4; ++i) {
            out[i] = box[i];
        }
    },
    [](g2d_point p, g2d_point* out) { *out = P(p.x, p.y); },
    [](g2d_point p, int* x, int* y) {
        *x = static_cast<int>(std::lround(p.x));
        *y = static_cast<int>(std::lround(p.y));
    },
    [](double length) { return length; },
};

// Only the picked contour parameter is answered; another number gets null.
const g2d_element_values parameters = {
    nullptr,
    nullptr,
    nullptr,
    [](v3_element*, int number) { return number == G2D_PARAMETER_PICKED_CONTOUR ? picked_contour : nullptr; },
};

const g2d_offset_services values = {
    [](v3_element* e, void** v, std::uint8_t* ok) {
        *v = e->value;
        if (*v == nullptr) {
            *ok = 0;
        }
    },
    nullptr,
    nullptr,
};

// The three tables are global state, so they are installed before each test and removed after it,
// also when a check fails.
class Pick_segment : public ::testing::Test {
protected:
    void SetUp() override
    {
        g2d_set_coordinate_layer(&identity);
        g2d_set_element_values(&parameters);
        g2d_set_offset_services(&values);
    }
    void TearDown() override
    {
        g2d_set_coordinate_layer(nullptr);
        g2d_set_element_values(nullptr);
        g2d_set_offset_services(nullptr);
        picked_contour = nullptr;
    }
};

} // namespace

TEST_F(Pick_segment, TheNearestSegmentOfAnyNodeWinsAndTiesKeepTheFirst)
{
    Pools pools;
    Chain outer(pools);
    outer.polygon({P(0, 0), P(100, 0), P(100, 100), P(0, 100)});
    Chain inner(pools);
    inner.next_number = 10;
    inner.line(P(40, 40), P(60, 40));
    // The upper half of a circle of radius 10 around (50, 40), reaching up to (50, 50).
    inner.arc(P(50, 40), P(60, 40), P(40, 40));
    g2d_contour_value contour;
    contour.nodes = outer.node();
    contour.nodes->next = inner.node();
    v3_element element;
    element.value = &contour;
    picked_contour = &element;
    struct Case {
        float x, y;
        int number;
    };
    // (10, 10) is 10 from the bottom and the left side: the first met wins.
    for (const Case k : {Case{50, 3, 1}, Case{97, 50, 2}, Case{50, 43, 10}, Case{50, 52, 11}, Case{10, 10, 1}}) {
        element.pick[0] = k.x;
        element.pick[1] = k.y;
        g2d_offset_selection out;
        // Set beforehand to show that a successful pick leaves this field alone.
        out.reserved = 77;
        std::uint8_t ok = G2D_OK;
        EXPECT_EQ(g2d_contour_pick_segment(nullptr, &out, &ok), G2D_OK) << k.x << "," << k.y;
        EXPECT_EQ(out.source_number_1, k.number) << k.x << "," << k.y;
        EXPECT_EQ(out.reserved, 77);
    }
}

TEST_F(Pick_segment, NoValueOrNoNodeGivesTheDefaultReference)
{
    v3_element element;
    g2d_contour_value empty;
    for (void* value : {static_cast<void*>(nullptr), static_cast<void*>(&empty)}) {
        element.value = value;
        picked_contour = &element;
        g2d_offset_selection out;
        // Stale contents go in, so the checks below prove that a failed pick resets the reference
        // and does not just skip it.
        out.source_number_1 = 5;
        out.mark = 3;
        std::uint8_t ok = G2D_OK;
        EXPECT_EQ(g2d_contour_pick_segment(nullptr, &out, &ok), 0);
        EXPECT_EQ(out.junction, 1);
        EXPECT_EQ(out.source_number_1, 0);
        EXPECT_EQ(out.mark, 0);
        EXPECT_EQ(out.source_element_1, nullptr);
    }
}
