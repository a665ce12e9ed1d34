// The coordinate, search, colour and small drawing functions of "d2
// functions" from KEX in batch mode: the conversions between worlds, the
// point search, the grid and spline front ends, the optional defaults, and
// the functions that need a display refusing or printing instead.

#include "afi_journal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Common start of the four programs. World t sits at (10, 0), turned by 90 degrees with unit
// scales, so lengths survive a conversion and the expected numbers can be worked out by hand. The
// names w, zl and m, which the programs also use, are not set here.
const std::string setup = "a = pt(0, 0)\nb = pt(10, 5)\nc = pt(3, 4)\n"
                          "t = world_rota_scale(pt(10, 0), angle_absolute(90), len(1), len(1))\n";

// A plain substring search over what the run said: it proves neither order nor number. Expected
// values therefore carry a label in front and a newline behind, so that "nearest 1\n" does not
// match a printed 10.
bool says(const Afi_run& run, const std::string& text) { return run.said().find(text) != std::string::npos; }

}  // namespace

TEST(Afi_small, VectorsAndPointsGoBetweenWorldsCartesianOrPolar)
{
    // The labelled calls print their results; the five unlabelled ones are wrong on purpose. A
    // refusal does not end the program, so one run covers them all.
    const Afi_run run = afi_run(setup + R"kex(
`from ` [trans_from_world({10, 0}, t, "polar", "carthesian")] nl
`to ` [trans_to_world({0, 10}, t)] nl
`polar ` [trans_to_world({0, 10}, t, "carthesian", "polar")] nl
`between ` [trans_world_to_world({1, 2}, w, t)] nl
trans_from_world({10, 0})
trans_from_world({10, 0}, a)
trans_from_world({10}, t)
trans_world_to_world({1, 2}, w, a)
trans_to_world({1, 2}, t, 5)
)kex");
    // A turn of 90 degrees: the origin plays no part in a vector.
    EXPECT_TRUE(says(run, "from { 6.123234e-16, 10 }\n")) << run.said();
    // The inverse turn takes (0, 10) to (10, 0). The tiny second number is 10 times the cosine of
    // 90 degrees in double arithmetic, and the comparison is on text, so reordered arithmetic that
    // changes this residue fails here.
    EXPECT_TRUE(says(run, "to { 10, 6.123234e-16 }\n")) << run.said();
    // The same vector as above, asked for as length and angle: 10 at 0 degrees.
    EXPECT_TRUE(says(run, "polar { 10, 0 }\n")) << run.said();
    // Between worlds the origins count: (1, 2) less (10, 0), turned back.
    EXPECT_TRUE(says(run, "between { 2, 9 }\n")) << run.said();
    // In the order of the calls: no world given, a point instead of a world, a vector with one
    // coordinate, a point as target world, and a lone 5 where the two type names belong.
    for (const char* fault : {
             "Function trans_from_world : wrong argument(s): ( trans_to/from_world ( { x, y }, <world> (, <inputtype>, "
             "<outputtype> ) ) ) expected.",
             "Function trans_from_world : wrong argument(s): ( trans_to/from_world: 2nd parameter is no world  or  "
             "invalid world ) expected.",
             "Function trans_from_world : wrong argument(s): ( trans_to/from_world/world_to_world: 1st parameter {x,y} "
             "is invalid ) expected.",
             "Function trans_world_to_world : wrong argument(s): ( trans_world_to_world: 3rd parameter is no world  or  "
             "invalid world ) expected.",
             "Function trans_to_world : wrong argument(s): ( trans_to/from_world ( { x, y }, <world> (, <inputtype>, "
             "<outputtype> ) ) ) expected.",
         })
        EXPECT_TRUE(says(run, fault)) << fault << "\n---\n" << run.said();
}

TEST(Afi_small, ThePointSearchCatchesWithinTheSquareOfItsRadius)
{
    // The last argument chooses between the first hit in list order (false) and the nearest
    // (true). Both points are in reach at radius 2, far at 3.5 and near at about 1.41, and far is
    // listed first so that the two modes give different answers.
    const Afi_run run = afi_run(setup + R"kex(
far = pt(3.5, 0)
near = pt(1, 1)
r = search_point({far, near}, 0, 0, 2, false)
`first ` [r.x] nl
r = search_point({far, near}, 0, 0, 2, true)
`nearest ` [r.x] nl
r = search_point({far, near}, 0, 0, 1, true)
`none ` [valid(r)] nl
r = search_point({zl, near, 5, far}, 0, 0, 2, true)
`stopped ` [valid(r)] nl
r = search_point({}, 0, 0, 2, true)
`empty ` [valid(r)] nl
r = search_point(1, 2)
`silent ` [valid(r)] nl
)kex");
    ASSERT_EQ(run.status, 0) << run.said();
    // Radius 2: everything nearer than 4.
    EXPECT_TRUE(says(run, "first 3.5\n")) << run.said();
    EXPECT_TRUE(says(run, "nearest 1\n")) << run.said();
    // Radius 1 gives a limit of 1 as well, and near lies at about 1.41.
    EXPECT_TRUE(says(run, "none false\n")) << run.said();
    // An element that is no object ends the walk without a result.
    EXPECT_TRUE(says(run, "stopped false\n")) << run.said();
    EXPECT_TRUE(says(run, "empty false\n")) << run.said();
    // Two arguments instead of five give an invalid result, while the exit status checked above
    // stays 0.
    EXPECT_TRUE(says(run, "silent false\n")) << run.said();
}

TEST(Afi_small, FrontEndsOfTheGridAndTheSplinesAndTheOptionalDefaults)
{
    // The value set by optional_posmeas(5.0) is read back before optional_posmeas(len(2.5)) runs;
    // moving the search below that call would no longer test the plain number.
    const Afi_run run = afi_run(setup + R"kex(
s = spline_nonper_urbs(zl, 2, {a, b, c})
`old ` [valid(s)] nl
s = spline_nonper_urbs(zl, {"dashed", 0.7}, 2, {a, b, c})
`new ` [valid(s)] nl
spline_periodic_urbs(zl)
optional_posmeas(5.0)
q = search_obj("std_abovemeasure_l", m)
`length ` [q.value] nl
optional_posmeas(len(2.5))
optional_test("no_test_elements")
optional_digits({{"digits", 3}})
drawing_raster()
drawing_raster(1, 2, 3, 4, 5)
drawing_point_or_slash("slash_arrow")
drawing_point_or_slash("arrow")
color(a)
color_layer(a, "red")
)kex");
    // The journalled calls show what the front end handed on, in program order: the form without a
    // line style first, then the one with it. The size check guards the indexing below.
    const std::vector<std::string> splines = run.calls_of("spline_nonper_urbs");
    ASSERT_EQ(splines.size(), 2u) << run.said();
    // The old list gets the default line style.
    EXPECT_EQ(afi_arguments(splines[0])[1], "{ \"solid\", 0.5 }") << splines[0];
    EXPECT_EQ(afi_arguments(splines[1])[1], "{ \"dashed\", 0.7 }") << splines[1];
    EXPECT_TRUE(says(run, "length 5\n")) << run.said();
    for (const char* fault :
         {"Function spline_periodic_urbs : wrong argument(s): ( z, spec, d, pup ) expected.",
          "Function drawing_raster : wrong argument(s): ( yn, snap, w, d ) expected.",
          "Function drawing_point_or_slash : wrong argument(s): ( point_slash ) expected.",
          "Function color : wrong argument(s): ( object and color (name, number or {r,g,b}) ) expected.",
          "Function color_layer : wrong argument(s): ( layer and color (name, number or {r,g,b}) ) expected."})
        EXPECT_TRUE(says(run, fault)) << fault << "\n---\n" << run.said();
    // Bare prefixes, so a message of whatever wording from these optional functions fails the
    // test: a number, a length, a text and a control list must all be taken silently.
    for (const char* not_said : {"Function optional_posmeas", "Function optional_test", "Function optional_digits",
                                 "Function drawing_point_or_slash : wrong argument(s): ( point_slash ) expected.\n***"})
        EXPECT_FALSE(says(run, not_said)) << not_said << "\n---\n" << run.said();
}

TEST(Afi_small, WithoutADisplayTheWindowFunctionsRefuseOrPrintAndDoNothing)
{
    // draw_line and drawing_attributes are called once with a full argument list whose first value
    // is no viewport, and once with too few arguments, to reach both of their messages.
    const Afi_run run = afi_run(setup + R"kex(
write_name()
write_name(1)
popup_degree(2)
read_textblock("notes.txt")
viewport_abs()
viewport_abs(a)
drawing_drawconstruction("yynnnny")
drawing_drawconstruction(5)
draw_line(1, 2, 3, 4, 5)
draw_line(1, 2, 3, 4)
draw_circle(1, 2, 3, 4, true)
draw_rectangle(1, 2, 3, 4, 5)
drawing_attributes(1, 2, 3, 4)
drawing_attributes(1)
r = world_to_screen({1, 2})
`screen ` [valid(r)] nl
world_from_screen({1})
)kex");
    // Spacing and line ends count, as in the doubled blanks around read_textblock. Some functions
    // report through the common "Function ..." form, others print a line of their own.
    for (const char* text : {
             "Function write_name : wrong argument(s): ( () ) expected.",
             "Function popup_degree : popup_degree : command can not be used in batch",
             "Function  read_textblock  cannot be called in batch mode",
             "Function viewport_abs : wrong argument(s): ( view, x, y, width, height ) expected.",
             "Function drawing_drawconstruction : wrong argument(s): ( string (<view>) ) expected.",
             "draw_line : invalid first argument --> viewport expected !\n",
             "draw_line : invalid arguments (vp, int x1, int y1, int x2, int y2)\n",
             "draw_circle : invalid 1 --> vp \n",
             "draw_rectangle : invalid args (vp, x1, y1, width, height, fill)\n",
             "drawing_attributes : invalid first argument --> viewport expected !\n",
             "drawing_attributes : invalid arguments ( vp, color, styletype, boolean erase [, reason] )\n",
             "Function world_to_screen : wrong argument(s): ( {real real} <world> <view> ) expected.",
             "Function world_from_screen : wrong argument(s): ( {real real} <world> <view> ) expected.",
         })
        EXPECT_TRUE(says(run, text)) << text << "\n---\n" << run.said();
    // The refused call leaves r invalid, and the program still runs on to print it.
    EXPECT_TRUE(says(run, "screen false\n")) << run.said();
    // Only the call with an argument is refused.
    EXPECT_EQ(run.said().find("Function write_name"), run.said().rfind("Function write_name"));
}
