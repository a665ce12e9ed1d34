// Copies of a line and its end points that reach outside the selection,
// moved, turned and made several times: the listing of the model is the
// same when it was made, when its journal is replayed and when it is read
// back from the saved file. A copied line built on a copied point that
// the move carries was moved once more on reading.

#include "engine_process.h"
#include "program_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// P, Q relative to P, the line L from P to Q; v moves by (10 0), rot turns
// by 90 degrees about the origin.
const std::string border_base = R"kex(o = search_obj("origin", model())
w = search_obj("first_world", model())
p = point_relative(o, len(1), len(2))
name(p, "P")
q = point_relative(p, len(3), len(4))
name(q, "Q")
l = seg(p, q)
name(l, "L")
v = vector_pointpoint(point_relative(o, len(0), len(0)), point_relative(o, len(10), len(0)))
rot = vector_rotator(point_relative(o, len(0), len(0)), ang(90))
)kex";

// Every named point and line of the model, rounded.
const std::string border_show = R"kex(for y in m.list_all do
  if valid(y.name) then
    if y.type.name = "point" then [y.name] ` ` [xy(y)] nl end
    if y.type.name = "line" then [y.name] ` (` [r6(y.x1)] ` ` [r6(y.y1)] `)(` [r6(y.x2)] ` ` [r6(y.y2)] `)` nl end
  end
end
`shown` nl
)kex";

struct Border_case {
    const char* copy;     // the duplication
    const char* listing;  // the whole listing after it
};

}  // namespace

TEST(D2conDuplicatePrograms, ALineCutAtItsEndsReadsBackAsItWasCopied)
{
    const char* sources = "P (1 2)\nQ (4 6)\nL (1 2)(4 6)\n";
    const Border_case cases[] = {
        // The line's start outside the selection, its end copied.
        {R"(r = multi_duplicate(number_absolute(1), "without", false, string_absolute("c"), "copy", v, w, {q, l}))",
         "Qc (14 6)\nLc (11 2)(14 6)\n"},
        // The line's end outside.
        {R"(r = multi_duplicate(number_absolute(1), "without", false, string_absolute("c"), "copy", v, w, {p, l}))",
         "Pc (11 2)\nLc (11 2)(14 6)\n"},
        // Both ends inside.
        {R"(r = multi_duplicate(number_absolute(1), "without", false, string_absolute("c"), "copy", v, w, {p, q, l}))",
         "Pc (11 2)\nQc (14 6)\nLc (11 2)(14 6)\n"},
        // Turned about the origin.
        {R"(r = multi_duplicate(number_absolute(1), "without", false, string_absolute("t"), "copy", rot, w, {q, l}))",
         "Qt (-6 4)\nLt (-2 1)(-6 4)\n"},
        // Three copies, each moved once more.
        {R"(r = multi_duplicate(number_absolute(3), "without", false, string_absolute("c"), "copy", v, w, {q, l}))",
         "Qc_1 (14 6)\nLc_1 (11 2)(14 6)\nQc_2 (24 6)\nLc_2 (21 2)(24 6)\nQc_3 (34 6)\nLc_3 (31 2)(34 6)\n"},
    };
    for (const Border_case& c : cases) {
        SCOPED_TRACE(c.copy);
        clear_scratch();
        const std::string expected = std::string(sources) + c.listing + "shown\n";
        write_text("make.kex", d2con_program_prelude + border_base + c.copy + "\nm = model()\n" + border_show +
                                   "model_save_as(m, true, \"m.mod\", \"made\")\n");
        expect_journalled_run(expected, {"multi_duplicate ("});
        expect_replayed_and_loaded(d2con_program_prelude, "m.mod", border_show, expected);
    }
}
