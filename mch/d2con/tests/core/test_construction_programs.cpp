// The module's constructions as KEX programs give them, run by `engine
// -batch`: the global objects of a new model, points and lines by their
// methods, results that follow a moved input, refused parameters, a model
// saved, loaded and saved again, a journal replayed in a fresh process and
// a damaged model file.

#include "engine_process.h"
#include "program_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// This text goes in front of every program written here except load.kex in the damaged-file test.
// The program is appended to it directly, so it has to end with a complete line.
const std::string& prelude = d2con_program_prelude;

using Case = Program_case;

// The setup is joined to the prelude and the cases without a separator, so a setup that isn't
// empty must end with a newline. A case gives a statement, an expression and the text expected of
// it. Rows may use variables set by rows above them, so their order matters.
void run_table(const char* name, const std::string& setup, const std::vector<Case>& cases)
{
    run_program_table(name, prelude + setup, cases);
}

// Binary mode keeps line ends and control bytes as they are, which the cuts and byte positions in
// the damaged-file test rely on. A file that can't be opened gives an empty string, not an error.
std::string bytes_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(D2conPrograms, ANewModelHoldsTheGlobalObjectsByNameValueAndDeletionMark)
{
    // No setup is needed, because each row looks up its own object by name and so doesn't depend
    // on the others.
    run_table("globals", "",
              {
                  {"o = search_obj(\"zero_length\", model())", "o.actual_type.name + \" \" + string(o.value) + \" \" + string(o.deleted)", "length 0 false"},
                  {"o = search_obj(\"snap_angle\", model())", "o.actual_type.name + \" \" + string(o.value) + \" \" + string(o.deleted)", "angle 5 false"},
                  {"o = search_obj(\"std_textheight\", model())", "o.actual_type.name + \" \" + string(o.value)", "length 3.5"},
                  {"o = search_obj(\"std_bitmap_z\", model())", "o.actual_type.name + \" \" + string(o.value)", "length -10000"},
                  {"o = search_obj(\"first_world\", model())", "o.actual_type.name + \" \" + string(o.deleted)", "world false"},
                  {"o = search_obj(\"origin\", model())", "o.actual_type.name + \" \" + xy(o)", "point (0 0)"},
                  {"o = search_obj(\"C_ID_IDENTITY_TRANSFORMATION\", model())", "o.actual_type.name + \" \" + string(o.deleted)", "transformation false"},
                  {"o = search_obj(\"d2con_globals\", model())", "o.actual_type.name", "globals"},
                  {"o = search_obj(\"hatch_dist\", model())", "string(o.value)", "3.5"},
              });
}

TEST(D2conPrograms, PointsAndLinesTakeTheirPlaces)
{
    // The first row makes p at (1 1) and later rows build on it. The same-x point keeps x = 1 and
    // adds 2 to y, giving (1 3). The polar point at 0 degrees and distance 4 from p lands on (5
    // 1). The segment to (3 4) has length 5.
    run_table("places", "o = search_obj(\"origin\", model())\n",
              {
                  {"p = point_relative(o, len(1), len(1))", "xy(p)", "(1 1)"},
                  {"r = point_relative(p, len(2), len(3))", "xy(r)", "(3 4)"},
                  {"r = point_samex(p, len(2))", "xy(r)", "(1 3)"},
                  {"r = point_samey(p, len(2))", "xy(r)", "(3 1)"},
                  {"r = point_pool(o, ang(90), len(2))", "xy(r)", "(0 2)"},
                  {"r = point_pool(p, ang(0), len(4))", "xy(r)", "(5 1)"},
                  {"r = point_origin(search_obj(\"first_world\", model()))", "xy(r)", "(0 0)"},
                  {"l = seg(o, point_relative(o, len(3), len(4)))", "string(l.length)", "5"},
                  {"l = seg(o, point_relative(o, len(3), len(4)))", "l.constr_type", "is_limited"},
                  {"l = endless(o, p)", "l.constr_type", "not_limited"},
              });
}

TEST(D2conPrograms, AnEndlessLineIsCentredInATurnedWorldAndSpansTheAxisRangeOfAMarkedOne)
{
    // World w has x-scale 2 and y-scale 1, so offset (1 2) from q lies at (2 2). The half length
    // 32767 doubles to 65534 along x, and centred on 2 it gives -65532 to 65536. The vertical line
    // in the first world is unscaled: 2 - 32767 = -32765 and 2 + 32767 = 32769. The marked world
    // drops the centring and gives plain -65534 to 65534. That row must stay last, since it
    // changes w itself.
    run_table("endless", "o = search_obj(\"origin\", model())\nw = world_rota_scale(point_relative(o, len(0), len(0)), ang(0), len(2), len(1))\nq = point_origin(w)\n",
              {
                  // Turned worlds are rotated whatever their angle, the first
                  // world too: the endless line is centred on its point.
                  {"h = horiz(point_relative(q, len(1), len(2)))", "string(h.x1) + \" \" + string(h.x2) + \" \" + string(h.y1)", "-65532 65536 2"},
                  {"v = vert(point_relative(o, len(1), len(2)))", "string(v.y1) + \" \" + string(v.y2) + \" \" + v.constr_type", "-32765 32769 not_limited"},
                  // A world marked "VEK_world" gives the axis range, at x-scale 2.
                  {"set_attrib(w, \"VEK_world\", 1)\nk = horiz(point_relative(q, len(1), len(2)))", "string(k.x1) + \" \" + string(k.x2) + \" \" + string(k.y1)", "-65534 65534 2"},
              });
}

TEST(D2conPrograms, MovingTheFirstPointMovesWhatDependsOnIt)
{
    clear_scratch();
    // dx is kept as an object so that it can be edited after p is built from it. Changing it from
    // 1 to 10 shifts p to (10 0) and, through p, q to (13 4). The length stays 5 because both ends
    // move together. The line is evaluated before the second printout.
    write_text("move.kex", prelude + R"kex(o = search_obj("origin", model())
dx = len(1)
p = point_relative(o, dx, len(0))
q = point_relative(p, len(3), len(4))
l = seg(p, q)
`[` [xy(p)] ` ` [xy(q)] ` ` [l.length] `]` nl
edit(dx, 10)
l.eval()
`[` [xy(p)] ` ` [xy(q)] ` ` [l.length] `]` nl
)kex");
    const Engine_result run = run_engine({"-batch", "-start", "move.kex"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // Both printouts are searched for as one string, so they must follow each other directly and
    // in this order.
    EXPECT_NE(run.out.find("[(1 0) (4 4) 5]\n[(10 0) (13 4) 5]\n"), std::string::npos) << run.out;
}

TEST(D2conPrograms, AWrongObjectTypeIsRefusedAndNothingIsMade)
{
    clear_scratch();
    // The line l is passed where a point is expected. dx and dy are made before the count is
    // taken, so the difference covers the refused call alone. The last call gives one point as
    // both ends.
    write_text("wrong.kex", prelude + R"kex(o = search_obj("origin", model())
l = seg(o, point_relative(o, len(3), len(4)))
dx = len(1)
dy = len(1)
before = count()
r = point_relative(l, dx, dy)
`[made ` [count() - before] `]` nl
same = seg(o, o)
`[same ` [valid(same)] `]` nl
)kex");
    const Engine_result run = run_engine({"-batch", "-start", "wrong.kex"});
    EXPECT_NE(run.out.find("Invalid parameter type : point_relative Parameter with name  p of type  point"),
              std::string::npos)
        << run.out;
    // Finding this text also shows that the program went on after the refused call.
    EXPECT_NE(run.out.find("[made 0]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Begin- and endpoint are the same"), std::string::npos) << run.out;
}

TEST(D2conPrograms, ARefusedArgumentIsReportedAtItsOwnParameter)
{
    // Each call after its mark; the properties z, spec and end come first.
    struct Case {
        const char* call;
        const char* parameter;
    };
    // The bad argument is a plain number or an object of another type, and sits at different
    // positions. In the last row the first length is valid and only the second is wrong, so the
    // report must name dy and not dx.
    const std::vector<Case> cases = {
        {"line_pointpoint(zl, st, \"is_limited\", p, 5)", "p2"},
        {"line_pointpoint(zl, st, \"is_limited\", p, zl)", "p2"},
        {"line_pointpoint(zl, st, \"is_limited\", 5, p)", "p1"},
        {"line_pointpointendless(zl, st, p, 5)", "p2"},
        {"point_relative(p, len(1), p)", "dy"},
    };
    std::string program = prelude + "o = search_obj(\"origin\", model())\nzl = search_obj(\"zero_length\", model())\n"
                                    "st = {\"solid\", 0.5}\np = point_relative(o, len(1), len(1))\n";
    // Each call gets a line such as <0> printed before it, which lets its messages be cut out of
    // the common output.
    for (std::size_t i = 0; i < cases.size(); ++i)
        program += "`<" + std::to_string(i) + ">` nl\nr = " + cases[i].call + "\n";
    // The closing mark bounds the section of the last call, which has no following number.
    program += "`<end>` nl\n";
    clear_scratch();
    write_text("refused.kex", program);
    const Engine_result run = run_engine({"-batch", "-start", "refused.kex"});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::size_t from = run.out.find("<" + std::to_string(i) + ">\n");
        const std::size_t to = run.out.find(i + 1 < cases.size() ? "<" + std::to_string(i + 1) + ">\n" : "<end>\n");
        // Both marks must be found before cutting, because substr throws when its start is npos.
        ASSERT_NE(from, std::string::npos) << run.out;
        ASSERT_NE(to, std::string::npos) << run.out;
        // Only the text between the two marks is searched, so a message from a neighbouring call
        // can't satisfy this case.
        const std::string reported = run.out.substr(from, to - from);
        EXPECT_NE(reported.find(std::string("Parameter with name  ") + cases[i].parameter + " of type"), std::string::npos)
            << cases[i].call << "\n" << reported;
    }
}

TEST(D2conPrograms, AnEditedGlobalValueStaysWhenTheModuleAsksForIt)
{
    clear_scratch();
    // zero_length starts at 0, as the table of globals shows. The points and the line are made
    // after the edit, so a printed 2 shows that making them did not put the old value back.
    write_text("edit.kex", prelude + R"kex(z = search_obj("zero_length", model())
edit(z, 2)
o = search_obj("origin", model())
l = seg(o, point_relative(o, len(3), len(4)))
`[z ` [z.value] `]` nl
)kex");
    const Engine_result run = run_engine({"-batch", "-start", "edit.kex"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("[z 2]"), std::string::npos) << run.out;
}

// (The bytes of a model written again are compared in the test's process,
// where the file history and build date hold still.)
TEST(D2conPrograms, AModelSavedAndLoadedInAFreshProcessKeepsItsConstructions)
{
    clear_scratch();
    // The objects are given names because the variables of this program are gone in the second
    // process, which can find them only by searching the loaded model.
    write_text("make.kex", prelude + R"kex(model_create("part", "d2")
o = search_obj("origin", model("part"))
dx = len(1)
name(dx, "dx")
p = point_relative(o, dx, len(2))
name(p, "p")
l = seg(p, point_pool(p, ang(30), len(4)))
name(l, "l")
e = horiz(p)
name(e, "e")
model_save(model("part"), false, true, "part.mod", "made")
)kex");
    const Engine_result made = run_engine({"-batch", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    // Editing the loaded dx to 5 tests that the dependencies were saved and not just the
    // coordinates. p moves from (1 2) to (5 2), and the line keeps length 4 at 30 degrees, so its
    // x extent is 4 * cos 30 = 3.464102.
    write_text("again.kex", prelude + R"kex(model_load("part.mod", false)
m = model("part")
p = search_obj("p", m)
l = search_obj("l", m)
e = search_obj("e", m)
`[p ` [xy(p)] ` l ` [r6(l.length)] ` ` [l.constr_type] ` e ` [e.constr_type] `]` nl
edit(search_obj("dx", m), 5)
l.eval()
`[moved ` [xy(p)] ` ` [r6(l.length)] ` ` [r6(l.x2 - l.x1)] `]` nl
)kex");
    const Engine_result again = run_engine({"-batch", "-start", "again.kex"});
    EXPECT_NE(again.out.find("[p (1 2) l 4 is_limited e not_limited]\n[moved (5 2) 4 3.464102]"), std::string::npos)
        << again.out << again.err;
}

TEST(D2conPrograms, AJournalReplaysInAFreshProcessToTheSameModel)
{
    clear_scratch();
    // The edit of dx comes after the constructions, so a journal that held only the creation calls
    // would replay p at (1 2) instead of (4 2).
    write_text("make.kex", prelude + R"kex(o = search_obj("origin", model())
dx = len(1)
p = point_relative(o, dx, len(2))
name(p, "p")
l = seg(p, point_pool(p, ang(90), len(3)))
name(l, "l")
edit(dx, 4)
l.eval()
`made ` [xy(p)] ` ` [r6(l.length)] nl
)kex");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string journal = read_text("j.kex");
    EXPECT_NE(journal.find("point_relative ("), std::string::npos) << journal;
    // The program calls seg, but the journal is expected to hold the construction it leads to.
    EXPECT_NE(journal.find("line_pointpoint ("), std::string::npos) << journal;
    // The global objects are the module's: no line makes them.
    EXPECT_EQ(journal.find("world_firstrota"), std::string::npos) << journal;
    EXPECT_EQ(journal.find("point_origin"), std::string::npos) << journal;

    // The journal is run inside this program, and its results are then looked up by name, so the
    // naming calls have to be replayed as well.
    write_text("check.kex", prelude + R"kex(kex("j.kex")
p = search_obj("p", model())
l = search_obj("l", model())
l.eval()
`replayed ` [xy(p)] ` ` [r6(l.length)] nl
)kex");
    const Engine_result checked = run_engine({"-batch", "-start", "check.kex"});
    EXPECT_NE(made.out.find("made (4 2) 3\n"), std::string::npos) << made.out;
    EXPECT_NE(checked.out.find("replayed (4 2) 3\n"), std::string::npos) << checked.out << checked.err;
}

// Model files cut short or with bytes turned over anywhere in the module's
// records: each load ends in an orderly way (the model refused, or a value
// skipped with a message), never in a crash.
TEST(D2conPrograms, ADamagedModelFileFailsToLoadOrSkipsTheValueButNeverCrashes)
{
    clear_scratch();
    write_text("make.kex", prelude + R"kex(o = search_obj("origin", model())
p = point_relative(o, len(1), len(2))
l = seg(p, point_pool(p, ang(30), len(4)))
e = vert(p)
model_save(model(), false, true, "good.mod", "made")
)kex");
    const Engine_result made = run_engine({"-batch", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string good = bytes_of("good.mod");
    // The size check also protects the arithmetic below: size - 40 would wrap around for a tiny
    // file, and a step of size / 7 would be 0 for fewer than 7 bytes and never end the loop.
    ASSERT_GT(good.size(), 200u);
    std::vector<std::string> damaged;
    for (std::size_t cut : {good.size() / 2, good.size() * 3 / 4, good.size() - 40, good.size() - 3})
        damaged.push_back(good.substr(0, cut));
    // For a file of 700 bytes the damage starts at 233, 333, 433, 533 and 633.
    for (std::size_t at = good.size() / 3; at < good.size(); at += good.size() / 7) {
        // Each round starts from the good bytes again, so a file has a single damaged run of at
        // most 8 bytes, shorter if the end comes first.
        std::string turned = good;
        for (std::size_t i = at; i < at + 8 && i < turned.size(); ++i)
            turned[i] = static_cast<char>(~turned[i]);
        damaged.push_back(turned);
    }
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        const std::string name = "bad" + std::to_string(i) + ".mod";
        {
            // The inner block closes the stream, so the bytes are on disk before the engine opens
            // the file.
            std::ofstream out(name, std::ios::binary);
            out << damaged[i];
        }
        // The mark is printed by the statement after the load, so it appears only if the load
        // hands control back to the program, whether or not it gave a model.
        write_text("load.kex", "m = model_load(\"" + name + "\", false)\n`[loaded]` nl\n");
        const Engine_result run = run_engine({"-batch", "-start", "load.kex"});
        // By shell convention a process killed by a signal reports 128 plus the signal number, for
        // example 139 for a segmentation fault. Ordinary error codes below that are accepted.
        EXPECT_LT(run.status, 128) << name << "\n" << run.out << run.err;
        EXPECT_NE(run.out.find("[loaded]"), std::string::npos) << name << "\n" << run.out << run.err;
    }
}
