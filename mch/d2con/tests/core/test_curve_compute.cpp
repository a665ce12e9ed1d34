// The computations of the simple line and circle constructions without an
// action: each fills its result record, and a failure says why only when
// asked to.

#include "obj_fixture.h"

#include "d2con_core/s_curve_compute.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_copy_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_point_rec.h"
#include "d2con_schema/d2con_nodes_enums.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// The record is filled directly and z stays 0, so no point object is needed and every case lies in
// the plane.
void place(D2con_point_rec& p, double x, double y)
{
    p.set_point(GDGVector(x, y, 0));
}

// A line record holds its start and the vector from there to its end, not two points. For (0, 1)
// to (4, 3) the vector is (4, 2); equal ends give a zero vector, which is how the line without
// length is made.
void place(D2con_line_rec& l, double x1, double y1, double x2, double y2)
{
    l.start = GDGVector(x1, y1, 0);
    l.s_vec = GDGVector(x2 - x1, y2 - y1, 0);
}

// Three decimals make the result comparable as text and hide rounding noise. Adding 0.0 turns a
// negative zero into a positive one, which would otherwise print as "-0.000" and fail the
// comparison.
std::string ends(const D2con_line_rec& l)
{
    const auto at = [](const GDGVector& p) {
        char text[64];
        std::snprintf(text, sizeof text, "%.3f %.3f", p.x + 0.0, p.y + 0.0);
        return std::string(text);
    };
    return at(l.start_point()) + " - " + at(l.end_point());
}

// The suffix " arc" appears only when the record is marked as an arc, so an expected text without
// it also checks that a full circle was made.
std::string circle(const D2con_cir_rec& c)
{
    char text[96];
    std::snprintf(text, sizeof text, "%.3f %.3f r %.3f%s", c.center.x + 0.0, c.center.y + 0.0, c.radius,
                  c.arc ? " arc" : "");
    return text;
}

TEST(D2conCurveCompute, EachComputationFillsItsRecordOrFailsAndSaysWhyOnlyWhenAsked)
{
    obj_register();
    // The points differ by (3, 4), so their distance is exactly 5, the radius expected for the
    // circle about a through b.
    D2con_point_rec a, b;
    place(a, 1, 2);
    place(b, 4, 6);
    D2con_line_rec x_axis, dot, slanted;
    place(x_axis, 0, 0, 10, 0);
    place(dot, 3, 3, 3, 3);
    place(slanted, 0, 1, 4, 3);
    D2con_copy_rec shift;
    shift.set_shift(GDGVector(0, 0, 0), GDGVector(2, 5, 0), nullptr);

    // Each case computes with the report flag given and answers what the
    // result record holds.
    using Compute = std::function<std::string(zor_boolean& ok, bool report)>;
    // A case that succeeds has no message. A case that fails answers an empty text, so what its
    // record holds after the failure is left unchecked.
    struct Case {
        const char* name;
        Compute compute;
        bool ok;
        std::string result;
        const char* message;
    };
    const Case cases[] = {
        {"centre and radius",
         [&](zor_boolean& ok, bool report) {
             D2con_cir_rec c;
             // The sign of the radius is dropped: -2.5 gives a circle of radius 2.5 and is no
             // failure.
             d2con_compute_circle_centerradius(c, a, -2.5, ok, report);
             return circle(c);
         },
         true, "1.000 2.000 r 2.500", nullptr},
        {"radius zero",
         [&](zor_boolean& ok, bool report) {
             D2con_cir_rec c;
             // The radius is not exactly zero: a value as small as 0.000009 already counts as zero
             // and fails.
             d2con_compute_circle_centerradius(c, a, 0.000009, ok, report);
             return std::string();
         },
         false, "", "15 Radius would be zero"},
        {"centre and point",
         [&](zor_boolean& ok, bool report) {
             D2con_cir_rec c;
             d2con_compute_circle_centrepoint(c, a, b, ok, report);
             return circle(c);
         },
         true, "1.000 2.000 r 5.000", nullptr},
        {"point on the centre",
         [&](zor_boolean& ok, bool report) {
             D2con_cir_rec c;
             d2con_compute_circle_centrepoint(c, a, a, ok, report);
             return std::string();
         },
         false, "", "15 Radius would be zero"},
        {"two points",
         [&](zor_boolean& ok, bool report) {
             D2con_line_rec l;
             d2con_compute_line_pointpoint(nullptr, l, a, b, ok, report);
             return ends(l);
         },
         true, "1.000 2.000 - 4.000 6.000", nullptr},
        {"the same point twice",
         [&](zor_boolean& ok, bool report) {
             D2con_line_rec l;
             d2con_compute_line_pointpoint(nullptr, l, b, b, ok, report);
             return std::string();
         },
         false, "", "9 Begin- and endpoint are the same"},
        {"parallel through a point",
         [&](zor_boolean& ok, bool report) {
             D2con_line_rec l;
             // The new line keeps the length and extent of its source and need not start at the
             // point. The point (4, 6) only sets the height, so x still runs from 0 to 10.
             d2con_compute_line_parallel(nullptr, l, b, x_axis, ok, report);
             return ends(l);
         },
         true, "0.000 6.000 - 10.000 6.000", nullptr},
        {"copy by a vector",
         [&](zor_boolean& ok, bool report) {
             D2con_line_rec l;
             ok = false;  // set again once computed
             d2con_compute_line_copyline(nullptr, l, x_axis, shift, ok, report);
             return ends(l);
         },
         true, "2.000 5.000 - 12.000 5.000", nullptr},
        {"mirror at a line",
         [&](zor_boolean& ok, bool report) {
             D2con_line_rec l;
             // The line to be mirrored comes before the mirror axis. At the x axis only y changes
             // sign, and the start stays the start: (0, 1) becomes (0, -1).
             d2con_compute_line_mirrorline(nullptr, l, slanted, x_axis, ok, report);
             return ends(l);
         },
         true, "0.000 -1.000 - 4.000 -3.000", nullptr},
        {"mirror at a line without length",
         [&](zor_boolean& ok, bool report) {
             D2con_line_rec l;
             // Here the line without length is the axis. It gives no direction to mirror at, so
             // the computation fails although the mirrored line itself is good.
             d2con_compute_line_mirrorline(nullptr, l, x_axis, dot, ok, report);
             return std::string();
         },
         false, "", "9 Begin- and endpoint are the same"},
        {"parallel at a distance, left",
         [&](zor_boolean& ok, bool report) {
             D2con_line_rec l;
             // Starting from false shows that the computation sets the flag itself on success
             // instead of leaving the caller's value.
             ok = false;
             // Left is seen along the direction of the line: the x axis runs towards +x, so left
             // is +y and the distance 1.5 gives y = 1.5. The right side in the next case gives
             // -1.5.
             d2con_compute_line_parallellength(nullptr, l, x_axis, 1.5, &n_d2con_lineleftright_lineleft, ok,
                                               report);
             return ends(l);
         },
         true, "0.000 1.500 - 10.000 1.500", nullptr},
        {"parallel at a distance, right",
         [&](zor_boolean& ok, bool report) {
             D2con_line_rec l;
             d2con_compute_line_parallellength(nullptr, l, x_axis, 1.5, &n_d2con_lineleftright_lineright, ok,
                                               report);
             return ends(l);
         },
         true, "0.000 -1.500 - 10.000 -1.500", nullptr},
    };
    for (const Case& c : cases)
        for (bool report : {true, false}) {
            // The flag starts true, so a failing case passes only if the computation clears it.
            zor_boolean ok = true;
            std::string result;
            // Collecting starts anew in each round: the quiet round of a failing case follows the
            // reporting one and expects an empty list.
            obj_collect_messages();
            const std::string printed = obj_printed([&] { result = c.compute(ok, report); });
            obj_stop_collecting();
            EXPECT_EQ(static_cast<bool>(ok), c.ok) << c.name << " report " << report;
            EXPECT_EQ(result, c.result) << c.name;
            // With the report flag set, a failure must give exactly one message. Without it the
            // failure shows in ok alone, and in neither round may anything be printed.
            if (c.message != nullptr && report)
                EXPECT_EQ(obj_reported(), std::vector<std::string>{c.message}) << c.name;
            else
                EXPECT_TRUE(obj_reported().empty()) << c.name << " report " << report;
            EXPECT_EQ(printed, "") << c.name;
        }
}

}  // namespace
