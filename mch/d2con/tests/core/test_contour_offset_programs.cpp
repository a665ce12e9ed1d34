// Parallel contours and contours with rounded corners, as KEX programs run
// by `engine -batch` make them: the exact corners of offsets inside and
// outside, arcs where corners are rounded, the refusals, and the same
// pieces changed in place when a source line moves.

#include "circle_prelude.h"
#include "engine_process.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// shape(k) as the circle prelude gives it; sq: the counter-clockwise square (0 0) (10 10) whose right side follows dx; empty:
// a selector that names no element.
const std::string functions = d2con_circle_prelude + d2con_contour_shape_function;
const std::string prelude = functions + R"kex(empty = {"copy", "0000000000000000000000000000", 0, 0}
dx = len(10)
b = point_relative(o, dx, len(0))
c = point_relative(o, dx, len(10))
right = seg(b, c)
sq = contour_ofelements(zl, {seg(pt(0, 0), b), right, seg(c, pt(0, 10)), seg(pt(0, 10), pt(0, 0))})
)kex";

const char* const too_far = "Can't create a parallel contour";
const char* const radius_larger = "Rounding radius is larger than offset distance";
const char* const cannot_round = "Rounding with this radius is not possible";

}  // namespace

TEST(D2conContourOffsetPrograms, ASquareIsOffsetInsideOrOutsideWithSharpOrRoundedCorners)
{
    run_message_cases(
        "square", prelude, "shape(r)",
        {
            // A positive distance runs left of the contour: inside.
            {"r = contour_parallel(zl, sq, len(1), len(0), len(0), empty)", "[true (1 1) 8 (9 1) 8 (9 9) 8 (1 9) 8]",
             ""},
            // Outside, the offsets meet where they cross.
            {"r = contour_parallel(zl, sq, len(-1), len(0), len(0), empty)",
             "[true (-1 -1) 12 (11 -1) 12 (11 11) 12 (-1 11) 12]", ""},
            // Outside, r rounds the corners: quarter arcs of 0.5 at 0.5 from them.
            {"r = contour_parallel(zl, sq, len(-1), len(0.5), len(0), empty)",
             "[true (-0.5 -1) 11 (10.5 -1) 0.785398 (11 -0.5) 11 (11 10.5) 0.785398 (10.5 11) 11 (-0.5 11) 0.785398 "
             "(-1 10.5) 11 (-1 -0.5) 0.785398]",
             ""},
            // rin belongs to the corners of the inside offset, r to the outside one.
            {"r = contour_parallel(zl, sq, len(-1), len(0), len(0.5), empty)",
             "[true (-1 -1) 12 (11 -1) 12 (11 11) 12 (-1 11) 12]", ""},
            {"r = contour_parallel(zl, sq, len(1), len(0), len(0.5), empty)",
             "[true (1.5 1) 7 (8.5 1) 0.785398 (9 1.5) 7 (9 8.5) 0.785398 (8.5 9) 7 (1.5 9) 0.785398 (1 8.5) 7 "
             "(1 1.5) 0.785398]",
             ""},
            // A radius above the distance is said, and the contour made.
            {"r = contour_parallel(zl, sq, len(1), len(2), len(0), empty)", "[true (1 1) 8 (9 1) 8 (9 9) 8 (1 9) 8]",
             radius_larger},
            // The inside of the 8 wide square rounded by 4 is a circle.
            {"r = contour_parallel(zl, sq, len(1), len(0), len(4), empty)",
             "[true (5 1) 6.283185 (9 5) 6.283185 (5 9) 6.283185 (1 5) 6.283185]", radius_larger},
            {"r = contour_parallel(zl, sq, len(6), len(0), len(0), empty)", "none", too_far},
            {"r = contour_parallel(zl, sq, len(1), len(0), len(4.5), empty)", "none", cannot_round},
        });
}

TEST(D2conContourOffsetPrograms, AContourWithAnArcKeepsTheArcAboutItsCentre)
{
    run_message_cases(
        "arc", prelude + R"kex(a = circle_arc2pointsbegin(zl, st, "no_axes", "counterclock", pt(10, 5), pt(10, 0), pt(10, 10))
dk = contour_ofelements(zl, {seg(pt(0, 0), pt(10, 0)), a, seg(pt(10, 10), pt(0, 10)), seg(pt(0, 10), pt(0, 0))})
)kex",
        "shape(r)",
        {
            {"r = contour_parallel(zl, dk, len(1), len(0), len(0), empty)",
             "[true (1 1) 9 (10 1) 12.56637 (10 9) 9 (1 9) 8]", ""},
            {"r = contour_parallel(zl, dk, len(-1), len(0), len(0), empty)",
             "[true (-1 -1) 11 (10 -1) 18.84956 (10 11) 11 (-1 11) 12]", ""},
            // The arc joins its lines smoothly: only the two sharp corners are rounded.
            {"r = contour_parallel(zl, dk, len(-1), len(1), len(0), empty)",
             "[true (0 -1) 10 (10 -1) 18.84956 (10 11) 10 (0 11) 1.570796 (-1 10) 10 (-1 0) 1.570796]", ""},
        });
}

TEST(D2conContourOffsetPrograms, TheSelectorNamesThePartAndOtherKindsAreRefused)
{
    run_message_cases(
        "refused", prelude + R"kex(s1 = seg(pt(20, 0), pt(30, 0))
tri = contour_ofelements(zl, {s1, seg(pt(30, 0), pt(20, 10)), seg(pt(20, 10), pt(20, 0))})
both = contour_union(zl, {sq, tri})
stray = seg(pt(0, 50), pt(1, 50))
e0 = ellips_pointpoint(zl, st, "no_axes", pt(60, 0), pt(64, 0), pt(60, 2))
ek = contour_ofelements(zl, {e0})
)kex",
        "shape(r)",
        {
            {"r = contour_parallel(zl, both, len(-1), len(0), len(0), empty)",
             "[true (-1 -1) 12 (11 -1) 12 (11 11) 12 (-1 11) 12]", ""},
            // An element of the second part offsets the second part alone.
            {"r = contour_parallel(zl, both, len(-1), len(0), len(0), {s1, s1})",
             "[true (19 -1) 13.41421 (32.41421 -1) 18.97056 (19 12.41421) 13.41421]", ""},
            {"r = contour_parallel(zl, both, len(-1), len(0), len(0), {stray, stray})", "none",
             "Invalid selector (id_rec): contour_parallel not created"},
            {"r = contour_parallel(zl, ek, len(1), len(0), len(0), empty)", "none",
             "Ellipses are not allowed in parallel contour"},
            {"r = contour_rounded(zl, ek, len(1))", "none", "Ellipses are not allowed in parallel contour"},
            {"r = contour_rounded(zl, sq, len(6))", "none", cannot_round},
        });
}

// A 10 by 10 square with a notch 1 wide and 2 deep in its top, whose
// walls are too short for the fillets: outside, the corners rounded with
// the distance are arcs about the square's corners, the two at the notch
// meeting over it; rounded by 1, its corners are what the discs of 1
// inside and outside reach.
TEST(D2conContourOffsetPrograms, ANotchedContourIsRoundedWhereItsFilletsDoNotFit)
{
    run_message_cases(
        "notched", prelude + R"kex(nk = contour_ofelements(zl, {seg(pt(0, 0), pt(10, 0)), seg(pt(10, 0), pt(10, 10)), seg(pt(10, 10), pt(5.5, 10)), seg(pt(5.5, 10), pt(5, 8)), seg(pt(5, 8), pt(4.5, 10)), seg(pt(4.5, 10), pt(0, 10)), seg(pt(0, 10), pt(0, 0))})
)kex",
        "shape(r)",
        {
            // The arcs about (5.5 10) and (4.5 10) meet at (5 10 + sqrt(0.75)).
            {"r = contour_parallel(zl, nk, len(-1), len(1), len(0), empty)",
             "[true (0 -1) 10 (10 -1) 1.570796 (11 0) 10 (11 10) 1.570796 (10 11) 4.5 (5.5 11) 0.523599 "
             "(5 10.86603) 0.523599 (4.5 11) 4.5 (0 11) 1.570796 (-1 10) 10 (-1 0) 1.570796]",
             ""},
            // The notch's corners are arcs of 1 about the corners of the square
            // shrunk by 1 where the walls' offsets meet y = 9 (x = 5 +- 1.280776);
            // the notch is closed by the arc of 1 that touches both, its centre
            // 2 from theirs.
            {"r = contour_rounded(zl, nk, len(1))",
             "[true (1 0) 8 (9 0) 1.570796 (10 1) 8 (10 9) 1.570796 (9 10) 2.719224 (6.280776 10) 0.695004 "
             "(5.640388 9.768051) 1.390007 (4.359612 9.768051) 0.695004 (3.719224 10) 2.719224 (1 10) 1.570796 "
             "(0 9) 8 (0 1) 1.570796]",
             ""},
        });
}

TEST(D2conContourOffsetPrograms, AnOffsetKeepsItsNameAndPiecesWhenALineMoves)
{
    const std::string out = run_program_table(
        "moved", prelude + R"kex(k = contour_parallel(zl, sq, len(1), len(0), len(0.5), empty)
n0 = count()
)kex",
        {
            {"edit(dx, 12)\nk.eval()", "shape(k) + \" \" + string(count() - n0)",
             "[true (1.5 1) 9 (10.5 1) 0.785398 (11 1.5) 7 (11 8.5) 0.785398 (10.5 9) 9 (1.5 9) 0.785398 (1 8.5) 7 "
             "(1 1.5) 0.785398] 0"},
            // Too narrow for the offset on a later run: an empty contour,
            // said, and no failure.
            {"edit(dx, 1.5)\nk.eval()", "shape(k) + \" \" + string(valid(k))", " true"},
            {"edit(dx, 10)\nk.eval()", "shape(k) + \" \" + string(count() - n0)",
             "[true (1.5 1) 7 (8.5 1) 0.785398 (9 1.5) 7 (9 8.5) 0.785398 (8.5 9) 7 (1.5 9) 0.785398 (1 8.5) 7 "
             "(1 1.5) 0.785398] 0"},
            // Rounding that no longer fits on a later run: the same.
            {"k3 = contour_parallel(zl, sq, len(1), len(0), len(3), empty)\nedit(dx, 7)\nk3.eval()",
             "shape(k3) + \" \" + string(valid(k3))", " true"},
            {"`names ` [sq.name] ` ` [k.name] nl", "valid(k)", "true"},
        });
    expect_message_count(out, "With these parameters an empty contour has been created\ntrying to continue ...", 2);
    expect_message_count(out, "With this rounding radius an empty contour has been created\ntrying to continue ...",
                         1);
    // "K", the offset's own number, "PK" and the number of the source's action.
    std::smatch names;
    ASSERT_TRUE(std::regex_search(out, names, std::regex("names K([0-9]+) K[0-9]+PK([0-9]+)\n"))) << out;
    EXPECT_EQ(names[2], names[1]);
}

TEST(D2conContourOffsetPrograms, ARoundedContourTakesThePlaceOfItsSource)
{
    // deleted(k): whether k is marked deleted and, after ":", each effect of
    // the action that made it.
    const std::string out = run_program_table(
        "rounded", prelude + R"kex(function deleted(k)
  t = string(k.deleted) + ":"
  for x in k.created_by.list_effects do
    t = t + " " + string(x.deleted)
  end
  return (t)
end
k = contour_parallel(zl, sq, len(-1), len(0), len(0), empty)
)kex",
        {
            // The offset's pieces go with the offset it replaces.
            {"r = deleted(k)", "r", "false: false false false false"},
            {"rk = contour_rounded(zl, k, len(1))", "shape(rk) + \" \" + deleted(k)",
             "[true (0 -1) 10 (10 -1) 1.570796 (11 0) 10 (11 10) 1.570796 (10 11) 10 (0 11) 1.570796 (-1 10) 10 "
             "(-1 0) 1.570796] true: true true true true"},
            // Tangent points at 2 from every corner.
            {"r = contour_rounded(zl, sq, len(2))", "shape(r) + \" \" + string(sq.deleted)",
             "[true (2 0) 6 (8 0) 3.141593 (10 2) 6 (10 8) 3.141593 (8 10) 6 (2 10) 3.141593 (0 8) 6 (0 2) 3.141593] "
             "true"},
            {"edit(dx, 14)\nr.eval()\nk.eval()\nrk.eval()", "shape(r) + \" \" + shape(rk)",
             "[true (2 0) 10 (12 0) 3.141593 (14 2) 6 (14 8) 3.141593 (12 10) 10 (2 10) 3.141593 (0 8) 6 (0 2) "
             "3.141593] [true (0 -1) 14 (14 -1) 1.570796 (15 0) 10 (15 10) 1.570796 (14 11) 14 (0 11) 1.570796 "
             "(-1 10) 10 (-1 0) 1.570796]"},
            {"`names ` [sq.name] ` ` [r.name] nl", "valid(r)", "true"},
        });
    std::smatch names;
    ASSERT_TRUE(std::regex_search(out, names, std::regex("names K([0-9]+) K[0-9]+RK([0-9]+)\n"))) << out;
    EXPECT_EQ(names[2], names[1]);
}

// An offset and a rounded contour replayed from the journal or read back
// from the saved model follow a moved line with their own pieces.
TEST(D2conContourOffsetPrograms, OffsetsAreReplayedAndLoadedAndFollowTheirSourceWithTheirOwnPieces)
{
    clear_scratch();
    write_text("make.kex", prelude + R"kex(k = contour_parallel(zl, sq, len(1), len(0), len(0.5), empty)
name(k, "k")
name(dx, "dx")
t = contour_ofelements(zl, {seg(pt(20, 0), pt(30, 0)), seg(pt(30, 0), pt(20, 10)), seg(pt(20, 10), pt(20, 0))})
rt = contour_rounded(zl, t, len(1))
name(rt, "rt")
`made ` [shape(k)] nl
model_save(model(), false, true, "offset.mod", "made")
)kex");
    expect_journalled_run("made [true (1.5 1) 7 (8.5 1) 0.785398 (9 1.5) 7",
                          {"contour_parallel (", "contour_rounded ("});
    const std::string show = R"kex(k = search_obj("k", m)
rt = search_obj("rt", m)
`[` [shape(k)] `] ` [string(valid(rt))] nl
n = count()
edit(search_obj("dx", m), 12)
k.eval()
`moved ` [shape(k)] ` ` [count() = n] nl
)kex";
    expect_replayed_and_loaded(
        functions, "offset.mod", show,
        "[[true (1.5 1) 7 (8.5 1) 0.785398 (9 1.5) 7 (9 8.5) 0.785398 (8.5 9) 7 (1.5 9) 0.785398 (1 8.5) 7 "
        "(1 1.5) 0.785398]] true\n"
        "moved [true (1.5 1) 9 (10.5 1) 0.785398 (11 1.5) 7 (11 8.5) 0.785398 (10.5 9) 9 (1.5 9) 0.785398 (1 8.5) 7 "
        "(1 1.5) 0.785398] true\n");
}

// The parts of the union of a square with itself share their elements: the
// rounded union still gets pieces of its own for each part (numbered apart
// by the keys they share), and finds the same ones again when a line moves,
// when replayed from the journal and when read back.
TEST(D2conContourOffsetPrograms, PartsOnTheSameElementsKeepPiecesOfTheirOwn)
{
    clear_scratch();
    const std::string effects = R"kex(function effects(k)
  n = 0
  for x in k.created_by.list_effects do
    n = n + 1
  end
  return (n)
end
)kex";
    const std::string once = "[true (1 0) 8 (9 0) 1.570796 (10 1) 8 (10 9) 1.570796 (9 10) 8 (1 10) 1.570796 (0 9) 8 "
                             "(0 1) 1.570796]";
    const std::string moved = "[true (1 0) 10 (11 0) 1.570796 (12 1) 8 (12 9) 1.570796 (11 10) 10 (1 10) 1.570796 "
                              "(0 9) 8 (0 1) 1.570796]";
    write_text("make.kex", prelude + effects + R"kex(twice = contour_union(zl, {sq, sq})
rr = contour_rounded(zl, twice, len(1))
name(rr, "rr")
name(dx, "dx")
`made ` [shape(rr)] ` ` [string(effects(rr))] nl
model_save(model(), false, true, "twice.mod", "made")
)kex");
    expect_journalled_run("made " + once + once + " 16", {"contour_union (", "contour_rounded ("});
    const std::string show = effects + R"kex(rr = search_obj("rr", m)
n = count()
edit(search_obj("dx", m), 12)
rr.eval()
`moved ` [shape(rr)] ` ` [string(effects(rr))] ` ` [count() = n] nl
)kex";
    expect_replayed_and_loaded(functions, "twice.mod", show, "moved " + moved + moved + " 16 true\n");
}
