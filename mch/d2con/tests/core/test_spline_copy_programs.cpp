// Copies and mirror images of splines, as KEX programs run by
// `engine -batch` make them: moved by vectors (with a mirror in them too),
// mirrored at lines, a given style kept, and a saved model read back that
// follows its source.

#include "curve_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// s: a dashed quadratic spline on (0 0) (1 2) (3 2) (4 0).
const std::string prelude = d2con_curve_prelude + R"kex(s = spline_nonper_urbs(z, {"dashed", 0.7}, 2, {pt(0, 0), pt(1, 2), pt(3, 2), pt(4, 0)})
)kex";

}  // namespace

TEST(D2conSplineCopyPrograms, CopiesAreMovedByVectorsAndMirrorsReflectedAtLines)
{
    run_program_table(
        "copies", prelude,
        {{"r = spline_copyspline(z, style(), s, vector_pointpoint(pt(0, 0), pt(10, 1)))",
          "string(r.list) + \" \" + string(r.nodes) + \" \" + string(r.d)",
          "{ { 10, 1, 0, 1 }, { 11, 3, 0, 1 }, { 13, 3, 0, 1 }, { 14, 1, 0, 1 } } { { 0, 3 }, { 1, 1 }, { 2, 3 } } 2"},
         {"r = spline_copyspline(z, style(), s, vector_transmirx(pt(0, 0), pt(10, 0)))", "string(r.list)",
          "{ { 10, 0, 0, 1 }, { 11, -2, 0, 1 }, { 13, -2, 0, 1 }, { 14, 0, 0, 1 } }"},
         {"r = spline_mirrorspline(z, style(), s, seg(pt(0, -1), pt(1, -1)))", "string(r.list)",
          "{ { 0, -2, 0, 1 }, { 1, -4, 0, 1 }, { 3, -4, 0, 1 }, { 4, -2, 0, 1 } }"},
         {"r = spline_mirrorspline(z, style(), s, vert(pt(2, 7)))", "string(r.list)",
          "{ { 4, 0, 0, 1 }, { 3, 2, 0, 1 }, { 1, 2, 0, 1 }, { 0, 0, 0, 1 } }"},
         // The copy's own style stays: solid, where the source is dashed.
         {"r = spline_copyspline(z, style(), s, vector_pointpoint(pt(0, 0), pt(1, 0)))",
          "string(r.style) + \" \" + string(s.style)", "1 2"}});
}

TEST(D2conSplineCopyPrograms, ASavedCopyAndMirrorReadBackAndFollowTheirSource)
{
    run_saved_and_loaded(d2con_curve_prelude + R"kex(dy = len(2)
name(dy, "dy")
s = spline_nonper_urbs(z, style(), 1, {pt(0, 0), point_relative(o, len(1), dy), pt(3, 0)})
c = spline_copyspline(z, style(), s, vector_pointpoint(pt(0, 0), pt(0, 5)))
name(c, "c")
m = spline_mirrorspline(z, style(), s, horiz(pt(0, -1)))
name(m, "m")
`made ` [c.list] ` ` [m.list] nl
model_save(model(), false, true, "copies.mod", "made")
)kex",
                         {"made { { 0, 5, 0, 1 }, { 1, 7, 0, 1 }, { 3, 5, 0, 1 } } "
                          "{ { 0, -2, 0, 1 }, { 1, -4, 0, 1 }, { 3, -2, 0, 1 } }"},
                         d2con_curve_prelude + R"kex(model_load("copies.mod", false)
md = model()
c = search_obj("c", md)
m = search_obj("m", md)
`loaded ` [c.list] ` ` [m.list] nl
edit(search_obj("dy", md), 3)
c.eval()
m.eval()
`moved ` [c.list] ` ` [m.list] nl
)kex",
                         {"loaded { { 0, 5, 0, 1 }, { 1, 7, 0, 1 }, { 3, 5, 0, 1 } } "
                          "{ { 0, -2, 0, 1 }, { 1, -4, 0, 1 }, { 3, -2, 0, 1 } }",
                          "moved { { 0, 5, 0, 1 }, { 1, 8, 0, 1 }, { 3, 5, 0, 1 } } "
                          "{ { 0, -2, 0, 1 }, { 1, -5, 0, 1 }, { 3, -2, 0, 1 } }"});
}
