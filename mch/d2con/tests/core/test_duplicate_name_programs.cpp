// The model's own named objects (its zero length, first world, origin)
// after a copy of a small part of it: looked up by name they are still
// the model's, shown, not the hidden copies that came along with the
// copy. What is built on them afterwards is journalled and saved on them,
// so that the replay and the saved model give the same.

#include "engine_process.h"
#include "program_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// globals(mm): name and hidden flag of each of the model mm's named
// objects as found by name; same(a, b); ends(l): "<x1 y1 x2 y2>" of a line.
const std::string functions = d2con_program_prelude + R"kex(function globals(mm)
  t = ""
  for n in {"zero_length", "first_world", "origin"} do
    x = search_obj(n, mm)
    t = t + " " + n + " " + string(x.deleted)
  end
  return (t)
end
function same(a, b)
  if a = b then return ("same") end
  return ("other")
end
function ends(l)
  if valid(l) then return ("<" + string(r6(l.x1)) + " " + string(r6(l.y1)) + " " + string(r6(l.x2)) + " " + string(r6(l.y2)) + ">") end
  return ("none")
end
)kex";

// P and twenty more points on the origin, so that P is a small part of the
// model m.
const std::string small_part = R"kex(m = model()
o = search_obj("origin", m)
zl = search_obj("zero_length", m)
w = search_obj("first_world", m)
i = 0
while i < 20 do
  e = point_relative(o, len(0), len(0))
  i = i + 1
end
p = point_relative(o, len(4), len(6))
name(p, "P")
)kex";

// P copied by (10 0) to Px.
const std::string model = small_part + R"kex(v = vector_pointpoint(point_relative(o, len(0), len(0)), point_relative(o, len(10), len(0)))
r = multi_duplicate(number_absolute(1), "without", false, string_absolute("x"), "copy", v, w, {p})
`found ` [same(search_obj("zero_length", m), zl)] ` ` [same(search_obj("first_world", m), w)] ` ` [same(search_obj("origin", m), o)] [globals(m)] nl
)kex";

// Built on what the names find after the copy: K on the origin, L from P
// to K on the zero length, K's copy Ky on the first world, C about K.
const std::string built = R"kex(k = point_relative(search_obj("origin", m), len(1), len(2))
name(k, "K")
l = line_pointpoint(search_obj("zero_length", m), {"solid", 0.5}, "is_limited", p, k)
name(l, "L")
r = multi_duplicate(number_absolute(1), "without", false, string_absolute("y"), "copy", v, search_obj("first_world", m), {k})
c = circle_centerradius(search_obj("zero_length", m), {"solid", 0.5}, "no_axes", k, len(2))
name(c, "C")
)kex";

const std::string show = R"kex(c = search_obj("C", m)
`shown` [globals(m)] ` ` [xy(search_obj("Px", m))] [ends(search_obj("L", m))] [xy(search_obj("K", m))] [xy(search_obj("Ky", m))] `(` [r6(c.xc)] ` ` [r6(c.yc)] ` ` [r6(c.r)] `)` nl
)kex";

const char* const expected_show =
    "shown zero_length false first_world false origin false (14 6)<4 6 1 2>(1 2)(11 2)(1 2 2)\n";

}  // namespace

TEST(D2conDuplicatePrograms, TheModelsOwnNamedObjectsAreFoundAfterACopyOfASmallPart)
{
    clear_scratch();
    write_text("make.kex", functions + model + built + show + "model_save(m, false, true, \"named.mod\", \"named\")\n");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_NE(made.out.find("found same same same zero_length false first_world false origin false\n"), std::string::npos)
        << made.out;
    EXPECT_NE(made.out.find(expected_show), std::string::npos) << made.out;
    for (const char* statement : {"multi_duplicate (", "line_pointpoint (", "circle_centerradius ("})
        EXPECT_NE(read_text("j.kex").find(statement), std::string::npos) << statement;
    expect_replayed_and_loaded(functions, "named.mod", show, expected_show);
}

// The clipboard's paste into the model and a model made of the selection
// bring the same hidden objects along. shown_at(x, y): how many points
// shown lie there.
TEST(D2conDuplicatePrograms, ThePastedModelAndAModelOfTheSelectionKeepTheirOwnNamedObjects)
{
    const std::string shown_at = R"kex(function shown_at(x, y)
  n = 0
  for e in root.list_all do
    if e.type.name = "point" then
      if e.deleted then n = n else
        if xy(e) = "(" + string(x) + " " + string(y) + ")" then n = n + 1 end
      end
    end
  end
  return (string(n))
end
)kex";
    run_program_table("pasted", functions + shown_at + small_part,
                      {
                          {"r = copy_paste_copy(\"copy\", {\"NULL\", 0, 0}, {p})\nr = copy_paste_paste({\"NULL\", 100, 0})",
                           "shown_at(104, 6) + globals(m)",
                           "1 zero_length false first_world false origin false"},
                          {"r = model_outofselset(\"without\", false, string_absolute(\"parts\"), w, {p})\nn = model()",
                           "n.name + globals(n)", "parts zero_length false first_world false origin false"},
                      });
}

// A copy found by its name and built on: the journal binds it so that the
// replay in a fresh engine finds the copy that the replayed copy command
// made, and the replayed model is the same (its shown objects, the
// construction on the copy). The paste gives the copy the source's name,
// which then finds the copy; the copy renamed before anything was built on
// it is found under the name it had (the others are renamed afterwards).
TEST(D2conDuplicatePrograms, AConstructionOnACopyFoundByNameReplaysOnTheSameCopy)
{
    const std::string shown = R"kex(function shown(mm)
  n = 0
  for e in mm.list_all do
    if e.deleted then n = n else n = n + 1 end
  end
  return (string(n))
end
)kex";
    // K at (1 1) from the copy c, L from c to K; c is renamed Q; then the
    // active model's name, K, L, Q and how many objects the model shows.
    const std::string built = R"kex(k = point_relative(c, len(1), len(1))
name(k, "K")
l = line_pointpoint(search_obj("zero_length", model()), {"solid", 0.5}, "is_limited", c, k)
name(l, "L")
)kex";
    const std::string show = R"kex(t = model()
`model ` [t.name] ` K ` [xy(search_obj("K", t))] ` L ` [ends(search_obj("L", t))] ` Q ` [xy(search_obj("Q", t))] ` shows ` [shown(t)] nl
)kex";
    struct Case {
        const char* copy;
        bool rename_first;
        const char* printed;
    };
    const Case cases[] = {
        {"r = multi_duplicate(number_absolute(1), \"without\", false, string_absolute(\"x\"), \"copy\", v, w, {p})\n"
         "c = search_obj(\"Px\", m)\n",
         false, "model std K (15 7) L <14 6 15 7> Q (14 6)"},
        {"r = multi_duplicate(number_absolute(1), \"without\", false, string_absolute(\"x\"), \"copy\", v, w, {p})\n"
         "c = search_obj(\"Px\", m)\n",
         true, "model std K (15 7) L <14 6 15 7> Q (14 6)"},
        {"r = copy_paste_copy(\"copy\", {\"NULL\", 0, 0}, {p})\nr = copy_paste_paste({\"NULL\", 100, 0})\n"
         "c = search_obj(\"P\", m)\n",
         false, "model std K (105 7) L <104 6 105 7> Q (104 6)"},
        {"r = model_outofselset(\"without\", false, string_absolute(\"parts\"), w, {p})\n"
         "c = search_obj(\"P\", model(\"parts\"))\n",
         false, "model parts K (5 7) L <4 6 5 7> Q (4 6)"},
    };
    const std::string vector = "v = vector_pointpoint(point_relative(o, len(0), len(0)), point_relative(o, len(10), "
                               "len(0)))\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        clear_scratch();
        const std::string rename = "name(c, \"Q\")\n";
        write_text("make.kex", functions + shown + small_part + vector + c.copy + (c.rename_first ? rename : "") +
                                   built + (c.rename_first ? "" : rename) + show);
        const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
        ASSERT_EQ(made.status, 0) << made.out << made.err;
        const std::size_t at = made.out.find("model ");
        ASSERT_NE(at, std::string::npos) << made.out;
        const std::string line = made.out.substr(at, made.out.find('\n', at) - at);
        // The count of shown objects is compared with the replay's.
        EXPECT_EQ(line.substr(0, line.find(" shows ")), c.printed);
        write_text("replay.kex", functions + shown + "kex(\"j.kex\")\n" + show);
        const Engine_result replayed = run_engine({"-batch", "-start", "replay.kex"});
        EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
        EXPECT_NE(replayed.out.find(line + "\n"), std::string::npos) << line << "\n" << replayed.out;
        EXPECT_EQ(replayed.out.find("search_obj : element not found"), std::string::npos) << read_text("j.kex");
    }
}

// Copies the journal cannot find by a name: P unnamed, or copied without
// an extension so that "P" finds its source. K is built from the copy c
// and the copy's own construction is edited; then c is named E. The
// journal binds c and its construction by their numbers in this run, and
// the replay in a fresh engine finds the copies its own copy command made
// and rebuilds the same model.
TEST(D2conDuplicatePrograms, CopiesWithoutANameThatFindsThemReplayOnTheSameCopies)
{
    const std::string show = R"kex(t = model()
`E ` [xy(search_obj("E", t))] ` K ` [xy(search_obj("K", t))] nl
)kex";
    const std::string show_p = R"kex(`P ` [xy(search_obj("P", t))] nl
)kex";
    // c: the point shown at (14 6), the copy of P at (4 6).
    const std::string copy_of_p = R"kex(v = vector_pointpoint(point_relative(o, len(0), len(0)), point_relative(o, len(10), len(0)))
r = multi_duplicate(number_absolute(1), "without", false, string_absolute(""), "copy", v, w, {p})
c = p
for e in m.list_all do
  if e.type.name = "point" then
    if e.deleted then c = c else
      if xy(e) = "(14 6)" then c = e end
    end
  end
end
k = point_relative(c, len(1), len(1))
name(k, "K")
edit(c, c.creator, len(7), len(8))
name(c, "E")
)kex";
    struct Case {
        const char* what;
        const char* naming;
        const char* printed;
    };
    const Case cases[] = {
        {"unnamed", "", "E (17 8) K (18 9)\n"},
        {"named as its source", "name(p, \"P\")\n", "E (17 8) K (18 9)\nP (4 6)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_scratch();
        const std::string source = R"kex(m = model()
o = search_obj("origin", m)
w = search_obj("first_world", m)
p = point_relative(o, len(4), len(6))
)kex";
        const std::string shown = show + (*c.naming != 0 ? show_p : "");
        write_text("make.kex", functions + source + c.naming + copy_of_p + shown);
        const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
        ASSERT_EQ(made.status, 0) << made.out << made.err;
        EXPECT_NE(made.out.find(c.printed), std::string::npos) << made.out;
        write_text("replay.kex", functions + "kex(\"j.kex\")\n" + shown);
        const Engine_result replayed = run_engine({"-batch", "-start", "replay.kex"});
        EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
        EXPECT_NE(replayed.out.find(c.printed), std::string::npos) << replayed.out << read_text("j.kex");
        EXPECT_EQ(replayed.out.find("not found"), std::string::npos) << replayed.out << read_text("j.kex");
        // Replayed by a program that numbered objects first, the counters
        // name other objects (five or six points and a number bring a
        // point of the journal's to the copy's counter): the lookup is
        // refused and says why, rather than building on another point.
        for (const char* points : {"5", "6"}) {
            SCOPED_TRACE(points);
            write_text("replay.kex", functions + "x = search_obj(\"origin\", model())\ni = 0\nwhile i < " + points +
                                         " do\n  y = point_relative(x, len(i), len(-5))\n  i = i + 1\nend\n"
                                         "z = number_absolute(1)\nkex(\"j.kex\")\n" + shown);
            const Engine_result after = run_engine({"-batch", "-start", "replay.kex"});
            EXPECT_NE(after.out.find("of the journal's run is not looked up: the journal runs after other work"),
                      std::string::npos)
                << after.out;
            // K, when made, stands on the copy (15 7), moved with it (18 9).
            if (const std::size_t k = after.out.find("K ("); k != std::string::npos) {
                const std::string at = after.out.substr(k + 2, after.out.find(')', k) - k - 1);
                EXPECT_TRUE(at == "(15 7)" || at == "(18 9)") << after.out;
            }
        }
        // The same work done by a program that ended before the journal
        // began, as work at the screen is before a journal run from there:
        // no program runs around the journal, and the lookup is refused all
        // the same.
        write_text("points.kex", functions + "x = search_obj(\"origin\", model())\ni = 0\nwhile i < 5 do\n"
                                             "  y = point_relative(x, len(i), len(-5))\n  i = i + 1\nend\n"
                                             "z = number_absolute(1)\n");
        write_text("replay.kex", functions + "kex(\"j.kex\")\n" + shown);
        const Engine_result later = run_engine({"-batch", "-start", "points.kex", "-stop", "replay.kex"});
        EXPECT_NE(later.out.find("of the journal's run is not looked up: the journal runs after other work"),
                  std::string::npos)
            << later.out;
        EXPECT_EQ(later.out.find(c.printed), std::string::npos) << later.out;
    }
}
