// Parts lists written as files by KEX programs that the engine runs in
// batch mode: the balloons picked reach the user's program in the group
// "bomgroup" with the output file, the drawing frame is named "drawing"
// meanwhile, the summing mode runs its own program, and a program that is
// missing or fails is reported and leaves nothing behind.

#include "bom_programs.h"
#include "engine_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Two balloons and a drawing frame named "sheet" (a user object of a type
// whose name ends in "land").
const char* const drawing = R"kex(function n(k)
  return ({1, 2, 3, k})
end
r = udo_master("a4_land")
s = new_object(application.o_scalar)
r = udo_define({n(1), n(2), {}, {"no_icon"}, {}, {n(4), s}, {}, "a4_land", 0})
frame = layer_create(false, "sheet", true)
udo_is_a(frame, application.o_a4_land)
u = layer_set_active(model())
o = search_obj("origin", model())
a = point_relative(o, length_absolute(0), length_absolute(0))
c = point_relative(o, length_absolute(20), length_absolute(0))
b1 = symbol_balloon({{1, 0}, "bal_circle"}, "7", "A-1", "2", {}, a, posball_absolute({10, 10}), 3.5)
b2 = symbol_balloon({{1, 0}, "bal_circle"}, "3", "B-2", "1", {}, c, posball_absolute({10, 10}), 3.5)
)kex";

// What the user's program sees.
std::string list_program(const char* title, int status)
{
    return std::string("`") + title + "` nl\n" + R"kex(g = search_obj("bomgroup", model())
`to ` [g.user_filename] nl
d = search_obj("drawing", model())
`frame ` [d.name] nl
for b in g.value do
  `line ` [b.symbol_Position] ` ` [b.symbol_Identification] ` ` [b.symbol_Quantity] nl
end
return ()kex" + std::to_string(status) + ")\n";
}

// What the command left: its answer, the frame's name and the groups left.
const char* const after = R"kex(`made ` [valid(r)] ` ` [frame.name] nl
groups = 0
m = model()
for x in m.list_all do
  if x.type.name = "group" then
    if not x.deleted then
      groups = groups + 1
    end
  end
end
`groups ` [groups] nl
)kex";

TEST(V2uru_bom_programs, TheUsersProgramWritesTheListFromTheBalloonsPicked)
{
    struct Case {
        const char* name;
        const char* mode;
        bool one_program, sum_program;
        int status;
        std::string expected;
    };
    const Case cases[] = {
            {"one", "one", true, true, 0,
             "one program\nto ./parts.txt\nframe drawing\nline 7 A-1 2\nline 3 B-2 1\nmade true sheet\ngroups 0\n"},
            // The summing mode has a program of its own.
            {"sum", "sum", true, true, 0,
             "sum program\nto ./parts.txt\nframe drawing\nline 7 A-1 2\nline 3 B-2 1\nmade true sheet\ngroups 0\n"},
            {"sum without its program", "sum", true, false, 0, "made false sheet\ngroups 0\n"},
            {"failing program", "one", true, true, 1, "made false sheet\ngroups 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_scratch();
        if (c.one_program)
            write_text("bom.kex", list_program("one program", c.status));
        if (c.sum_program)
            write_text("bomsum.kex", list_program("sum program", c.status));
        write_text("t.kex", std::string(drawing) + "r = part_to_file(\"" + c.mode +
                                    "\", \"bom.kex\", \"parts.txt\", {b1, b2, frame})\n" + after);
        const Engine_result r = run_engine({"-batch", "-start", "t.kex"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const std::size_t from = r.out.find(c.status == 0 && c.sum_program ? (std::string(c.mode) + " program")
                                                                             : std::string("made "));
        ASSERT_NE(from, std::string::npos) << r.out;
        std::string seen = r.out.substr(from);
        if (c.status != 0)
            seen = seen.substr(seen.find("made "));
        EXPECT_EQ(seen, c.expected) << r.out;
        const bool refused = c.status != 0 || !c.sum_program;
        EXPECT_EQ(r.out.find("cannot be opened for read access") != std::string::npos, refused) << r.out;
        if (!c.sum_program) {
            EXPECT_NE(r.out.find("bomsum.kex  cannot be opened for read access"), std::string::npos) << r.out;
        }
    }
}

// A parts list drawn into the drawing refuses line definitions it cannot
// use with their messages and makes nothing.
TEST(V2uru_bom_programs, AListWithUnusableDefinitionsIsRefusedAndChangesNothing)
{
    struct Case {
        const char* name;
        const char* line_file;
        const char* message;
    };
    const Case cases[] = {
            {"missing line file", "nosuchline.uda", "File  ./nosuchline.uda  cannot be opened for read access"},
            {"name without line", "parts.uda", "Filename does not contain 'line'"},
            {"missing header file", "loneline.uda", "File  ./loneheader.uda  cannot be opened for read access"},
            {"no model file", "junkline.uda", "File  ./junkheader.uda\nis not an UDA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_scratch();
        for (const char* f : {"parts.uda", "loneline.uda", "junkline.uda", "junkheader.uda"})
            write_text(f, "not a model\n");
        write_text("t.kex", std::string(drawing) + "s = point_relative(o, length_absolute(100), length_absolute(0))\n" +
                                    "r = part_to_list(\"one\", \"" + c.line_file + "\", s, {b1, b2, frame})\n" +
                                    after);
        const Engine_result r = run_engine({"-batch", "-start", "t.kex"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("made false sheet\ngroups 0\n"), std::string::npos) << r.out;
    }
}

// The program that defines and saves the action "make_row" (a point
// "place" as its first parameter, then `parameters`' own) whose result, a
// row_line, holds the point "nextline" 8 mm below it and `content`.
std::string row_definition(const std::string& parameters, const std::string& content)
{
    return R"kex(function n(k)
  return ({1, 2, 3, k})
end
r = udo_master("row_line")
s = new_object(application.o_scalar)
r = udo_define({n(1), n(2), {}, {"no_icon"}, {}, {n(4), s}, {}, "row_line", 0})
r = uda_master("make_row")
o = search_obj("origin", model())
p = point_relative(o, length_absolute(0), length_absolute(0))
pars = {{n(13), "prop_or_par_obj", p, {}, "place", {"no_icon"}}}
)kex" + parameters + R"kex(L = layer_create(false, "row", true)
q = point_relative(p, length_absolute(0), length_absolute(-8))
name(q, "nextline")
)kex" + content + R"kex(u = layer_set_active(model())
udo_is_a(L, application.o_row_line)
r = uda_define({n(11), n(12), {}, {"no_icon"}, "uda_result_obj", L, pars, {}, "make_row", false})
r = udo_save(application.o_row_line, true, false, "row_line.udo", "made")
r = uda_save(application.a_make_row, true, false, "make_row.uda", "made")
`saved ` [valid(r)] nl
)kex";
}

// A user-defined action whose model holds a point and a balloon as its
// parameters and, inside its result, a point made from the first one: saved
// by one process, loaded and run by another. The point inside follows the
// point given (it is not cut off with a stand-in object), and the balloon's
// own objects (its text height ...) are in the file, so that it reads back.
TEST(V2uru_bom_programs, ADefinitionWithPointAndBalloonParametersLoadsAndRunsInAnotherProcess)
{
    struct Case {
        const char* name;
        bool balloon;
    };
    for (const Case c : {Case{"point", false}, Case{"point and balloon", true}}) {
        SCOPED_TRACE(c.name);
        clear_scratch();
        write_text("define.kex",
                   row_definition(c.balloon ? R"kex(b = symbol_balloon({{1, 0}, "bal_circle"}, "1", "X", "1", {}, p, posball_absolute({10, 10}), 3.5)
pars = {index(pars, 1), {n(14), "prop_or_par_obj", b, {}, "balloon", {"no_icon"}}}
)kex" : "", ""));
        const Engine_result made = run_engine({"-batch", "-start", "define.kex"});
        ASSERT_TRUE(contains(made.out, "saved true")) << made.out << made.err;
        write_text("use.kex", std::string(R"kex(r = uda_load("make_row.uda")
`loaded ` [valid(r)] nl
o = search_obj("origin", model())
a = point_relative(o, length_absolute(50), length_absolute(40))
)kex") + (c.balloon ? R"kex(b = symbol_balloon({{1, 0}, "bal_circle"}, "7", "A-1", "2", {}, a, posball_absolute({10, 10}), 3.5)
t = make_row(a, b)
)kex" : "t = make_row(a)\n") + R"kex(q = search_obj("nextline", t)
`next ` [q.x] ` ` [q.y] nl
)kex");
        const Engine_result run = run_engine({"-batch", "-start", "use.kex"});
        EXPECT_TRUE(contains(run.out, "loaded true\nnext 50 32\n")) << run.out << run.err;
        EXPECT_FALSE(contains(run.out + run.err, "REPAIRED_PAR")) << run.out << run.err;
        EXPECT_FALSE(contains(run.out + run.err, "outside its bytes")) << run.out << run.err;
    }
}

// A user-defined action whose result holds a text made from the point
// inside: saved by one process, loaded and run by another, the text is in
// the instance with its string at the point the instance was given. The
// same file cut short in its definition's record is refused with a message.
TEST(V2uru_bom_programs, ADefinitionWithATextLoadsAndRunsInAnotherProcess)
{
    clear_scratch();
    write_text("define.kex", row_definition("", R"kex(it = search_obj("italic_angle", model())
tp = search_obj("text_prop", model())
t = text_absolute("Helvetica", it, tp, "mnone", "beginv", string_absolute("abc"), q, length_absolute(5))
name(t, "label")
)kex"));
    const Engine_result made = run_engine({"-batch", "-start", "define.kex"});
    ASSERT_TRUE(contains(made.out, "saved true")) << made.out << made.err;
    write_text("use.kex", R"kex(r = uda_load("make_row.uda")
`loaded ` [valid(r)] nl
o = search_obj("origin", model())
a = point_relative(o, length_absolute(50), length_absolute(40))
t = make_row(a)
x = search_obj("label", t)
`label ` [x.value.tail] nl
)kex");
    const Engine_result run = run_engine({"-batch", "-start", "use.kex"});
    EXPECT_TRUE(contains(run.out, "loaded true\nlabel { 5, 0, abc, { 50, 32 } }\n")) << run.out << run.err;
    EXPECT_FALSE(contains(run.out + run.err, "REPAIRED_PAR")) << run.out << run.err;

    // The record stands at the file's end: cut short, it cannot be read.
    std::filesystem::resize_file("make_row.uda", std::filesystem::file_size("make_row.uda") - 20);
    const Engine_result cut = run_engine({"-batch", "-start", "use.kex"});
    EXPECT_TRUE(contains(cut.out, "ERROR: file ./make_row.uda: the definition's record after its model cannot be read"))
        << cut.out << cut.err;
    EXPECT_TRUE(contains(cut.out, "UDA  not loaded\nloaded false\n")) << cut.out << cut.err;
}

// Balloons of a drawing and what a parts list made of them shows: every
// line instance (not deleted) with the height of its point "nextline" and
// the Position of the balloon it lists, every header with its "nextline".
const std::string balloons = std::string(bom_balloon_functions) + "s = pt(100, 100)\n";

std::string list_shown(const std::string& line_type, const std::string& header_type)
{
    return R"kex(function shown()
  m = model()
  for x in m.list_all do
    if not x.deleted then
      if x.actual_type.name = ")kex" + header_type + R"kex(" then
        q = search_obj("nextline", x)
        `header ` [q.x] ` ` [q.y] nl
      end
      if x.actual_type.name = ")kex" + line_type + R"kex(" then
        ps = x.created_by.list_parameter
        b = index(ps, 2)
        b = b.value
        q = search_obj("nextline", x)
        `line ` [q.x] ` ` [q.y] ` ` [b.symbol_Position] nl
      end
    end
  end
end
)kex";
}

// The shipped line and header: a header at the start point, then a line a
// balloon in the order of their Position texts, each 8 mm below the one
// before; a second run at the same point replaces that list and leaves an
// instance of the line made by hand at that point alone.
TEST(V2uru_bom_programs, TheShippedDefinitionsDrawAHeaderAndALineABalloonInOrder)
{
    clear_scratch();
    write_text("t.kex", balloons + list_shown("bomline", "bomheader") +
                                R"kex(b1 = bal("7", "A-1", "2", 0)
b2 = bal("3", "B-2", "1", 20)
b3 = bal("10", "C-3", "4", 40)
r = part_to_list("one", "#/symbols/bomline.uda", s, {b1, b2, b3})
`first ` [valid(r)] nl
shown()
own = bomline(s, b2)
r = part_to_list("one", "#/symbols/bomline.uda", s, {b1, b3})
`second ` [valid(r)] nl
shown()
)kex");
    const Engine_result r = run_engine({"-batch", "-start", "t.kex"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(contains(r.out, "first true\nheader 100 90\nline 100 82 3\nline 100 74 7\nline 100 66 10\n"))
        << r.out << r.err;
    // The hand-made line (it ends 8 mm below the start point) stays.
    EXPECT_TRUE(contains(r.out, "second true\nline 100 92 3\nheader 100 90\nline 100 82 7\nline 100 74 10\n"))
        << r.out << r.err;
    EXPECT_FALSE(contains(r.out + r.err, "REPAIRED_PAR")) << r.out << r.err;
}

// A second list reads no definition again: each file is loaded once a run
// (the object system says so in its debug output), and the second list is
// drawn from the definitions the first one loaded.
TEST(V2uru_bom_programs, TheDefinitionsAreLoadedOnceForEveryListOfARun)
{
    clear_scratch();
    write_text("t.kex", balloons + list_shown("bomline", "bomheader") +
                                R"kex(b1 = bal("7", "A-1", "2", 0)
r = part_to_list("one", "#/symbols/bomline.uda", s, {b1})
`first ` [valid(r)] nl
t = pt(200, 100)
r = part_to_list("one", "#/symbols/bomline.uda", t, {b1})
`second ` [valid(r)] nl
shown()
)kex");
    const Engine_result r = run_engine({"-bug_dbm", "-batch", "-start", "t.kex"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto count = [&](const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = r.out.find(part); at != std::string::npos; at = r.out.find(part, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("UDA 'bomline' loaded from file"), 1u);
    EXPECT_EQ(count("UDA 'bomheader' loaded from file"), 1u);
    EXPECT_TRUE(contains(r.out, "second true\n")) << r.err;
    EXPECT_TRUE(contains(r.out, "header 200 90\n")) << r.err;
    EXPECT_TRUE(contains(r.out, "header 100 90\n")) << r.err;
}



// Balloons of three parts, two of their kind that are never summed (a
// Quantity that is no number, or a number followed by a word) and a
// balloon copy made by hand: "one" lists each balloon in its own row,
// "sum" one row a run of equal parts whose Quantities are numbers, with
// their sum, made by a balloon of its own. Made again at the same point,
// the list replaces the first with its summed balloons; the copy made by
// hand stays.
TEST(V2uru_bom_programs, TheSummingModeListsARunOfEqualPartsInOneRowWithTheirSum)
{
    struct Case {
        const char* mode;
        std::string expected;
    };
    const Case cases[] = {
            {"one",
             "row 1 | 1 | Plate\nrow 2 | 2 | Bolt\nrow 2 | 3 | Bolt\nrow 2 | 1 | Bolt\nrow 2 | x | Bolt\n"
             "row 3 | 4 | Nut\nrow 3 | 2 pieces | Nut\nrow 9 | 1 | Plate\nballoons 8\n"},
            {"sum",
             "row 1 | 1 | Plate\nrow 2 | 6 | Bolt\nrow 2 | x | Bolt\nrow 3 | 4 | Nut\n"
             "row 3 | 2 pieces | Nut\nrow 9 | 1 | Plate\nballoons 9\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        clear_scratch();
        const std::string list = std::string("r = part_to_list(\"") + c.mode +
                                 "\", \"#/symbols/bomline.uda\", s, {b1, b2, b3, b4, b5, b6, b7, b8})\n"
                                 "`made ` [valid(r)] nl\nrows()\n";
        write_text("t.kex", balloons + bom_rows_function + R"kex(b1 = bal("2", "Bolt", "2", 0)
b2 = bal("1", "Plate", "1", 20)
b3 = bal("2", "Bolt", "3", 40)
b4 = bal("3", "Nut", "4", 60)
b5 = bal("2", "Bolt", "1", 80)
b6 = bal("2", "Bolt", "x", 100)
b7 = bal("3", "Nut", "2 pieces", 120)
b8 = symbol_balcopy({{1, 0}, "bal_circle"}, "1", "9", {}, b2, pt(140, 0), posball_absolute({10, 10}), 3.5)
)kex" + list + list);
        const Engine_result r = run_engine({"-batch", "-start", "t.kex"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(contains(r.out, "made true\n" + c.expected + "made true\n" + c.expected)) << r.out << r.err;
        // The rows' texts follow the balloon given to each instance; the
        // definition's own balloon is not looked for.
        EXPECT_FALSE(contains(r.out + r.err, "Can not resolve")) << r.out << r.err;
    }
}

// The sum of a row is made of constructions on the balloons' Quantities:
// a later edit of a Quantity gives the row the new sum.
TEST(V2uru_bom_programs, ASummedQuantityFollowsALaterEditOfABalloonsQuantity)
{
    clear_scratch();
    write_text("t.kex", balloons + bom_rows_function + R"kex(b1 = bal("2", "Bolt", "2", 0)
b2 = bal("2", "Bolt", "3", 20)
b3 = bal("2", "Bolt", "4", 40)
r = part_to_list("sum", "#/symbols/bomline.uda", s, {b1, b2, b3})
`made ` [valid(r)] nl
rows()
ps = b2.created_by.list_parameter
q = index(ps, 4)
edit(q.value, "10")
`edited ` [b2.symbol_Quantity] nl
rows()
)kex");
    const Engine_result r = run_engine({"-batch", "-start", "t.kex"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(contains(r.out, "made true\nrow 2 | 9 | Bolt\nballoons 4\nedited 10\nrow 2 | 16 | Bolt\nballoons 4\n"))
        << r.out << r.err;
}

// A drawing frame (a user object of a type ending in "land") placed with a
// title, and a header whose parameter's description begins as the frame's
// does ("Drawing number", "Drawing no."): each header of the list takes the
// frame's title, the header of the second column from the first header.
// Without the frame the header lacks its parameter and no list is made.
TEST(V2uru_bom_programs, TheHeaderTakesTheFramesTextsByTheirDescriptions)
{
    clear_scratch();
    write_text("define.kex", std::string(bom_definition_functions) + R"kex(function described(text)
  s = new_object(application.o_string)
  r = set_objval(s, "", text)
  return (s)
end
function label(p, s)
  return (text_absolute("Helvetica", search_obj("italic_angle", model()), search_obj("text_prop", model()), "mnone", "beginv", s, p, length_absolute(3.5)))
end
type("t_land", 41)
type("col_line", 1)
type("col_header", 11)
r = udo_save(application.o_t_land, true, false, "t_land.udo", "made")
r = udo_save(application.o_col_line, true, false, "col_line.udo", "made")
r = udo_save(application.o_col_header, true, false, "col_header.udo", "made")
r = uda_master("t_land")
p = at(search_obj("origin", model()), 0, 0)
title = described("Drawing number")
L = layer_create(false, "f", true)
name(label(at(p, 5, 5), title), "title")
u = layer_set_active(model())
udo_is_a(L, application.o_t_land)
pars = {{n(47), "prop_or_par_obj", p, {}, "place", {"no_icon"}}, {n(48), "prop_or_par_obj", title, {}, "title", {"no_icon"}}}
r = uda_define({n(45), n(46), {}, {"no_icon"}, "uda_result_obj", L, pars, {}, "t_land", false})
r = uda_save(application.a_t_land, true, false, "t_land.uda", "made")
r = uda_master("colheader")
p = at(search_obj("origin", model()), 0, 0)
dno = described("Drawing no.")
L = layer_create(false, "h", true)
name(label(at(p, 0, -5), dno), "dno")
name(at(p, 0, -10), "nextline")
name(at(p, 50, 0), "nextcolumn")
v = variable_real(length_absolute(2.5), number_absolute(1), at(p, 0, 4), string_absolute("bomlines"))
u = layer_set_active(model())
udo_is_a(L, application.o_col_header)
pars = {{n(23), "prop_or_par_obj", p, {}, "place", {"no_icon"}}, {n(24), "prop_or_par_obj", dno, {}, "dno", {"no_icon"}}}
r = uda_define({n(21), n(22), {}, {"no_icon"}, "uda_result_obj", L, pars, {}, "colheader", false})
r = uda_save(application.a_colheader, true, false, "colheader.uda", "made")
r = uda_master("colline")
p = at(search_obj("origin", model()), 0, 0)
b = symbol_balloon({{1, 0}, "bal_circle"}, "1", "X", "1", {}, p, posball_absolute({10, 10}), 3.5)
L = layer_create(false, "l", true)
name(at(p, 0, -8), "nextline")
u = layer_set_active(model())
udo_is_a(L, application.o_col_line)
pars = {{n(33), "prop_or_par_obj", p, {}, "place", {"no_icon"}}, {n(34), "prop_or_par_obj", b, {}, "balloon", {"no_icon"}}}
r = uda_define({n(31), n(32), {}, {"no_icon"}, "uda_result_obj", L, pars, {}, "colline", false})
r = uda_save(application.a_colline, true, false, "colline.uda", "made")
`saved ` [valid(r)] nl
)kex");
    const Engine_result made = run_engine({"-batch", "-start", "define.kex"});
    ASSERT_TRUE(contains(made.out, "saved true")) << made.out << made.err;
    for (const bool with_frame : {true, false}) {
        SCOPED_TRACE(with_frame ? "with the frame" : "without the frame");
        std::string program = R"kex(r = uda_load("t_land.uda")
o = search_obj("origin", model())
function pt(x, y)
  return (point_relative(o, length_absolute(x), length_absolute(y)))
end
frame = t_land(pt(0, 0), string_absolute("A-1234"))
`frame ` [valid(frame)] nl
x = search_obj("title", frame)
`frame title ` [index(x.value.tail, 3)] nl
b1 = symbol_balloon({{1, 0}, "bal_circle"}, "1", "P", "1", {}, pt(10, 0), posball_absolute({10, 10}), 3.5)
b2 = symbol_balloon({{1, 0}, "bal_circle"}, "2", "P", "1", {}, pt(20, 0), posball_absolute({10, 10}), 3.5)
r = part_to_list("one", "colline.uda", pt(100, 100), {b1, b2, frame})
`made ` [valid(r)] nl
m = model()
for x in m.list_all do
  if not x.deleted then
    if x.actual_type.name = "col_header" then
      d = search_obj("dno", x)
      q = search_obj("nextline", x)
      `header ` [q.x] ` ` [index(d.value.tail, 3)] nl
    end
  end
end
)kex";
        if (!with_frame)
            program.replace(program.find("{b1, b2, frame}"), 15, "{b1, b2}");
        write_text("t.kex", program);
        const Engine_result r = run_engine({"-batch", "-start", "t.kex"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(contains(r.out, "frame title A-1234\n")) << r.out;
        EXPECT_TRUE(contains(r.out, with_frame ? "made true\nheader 100 A-1234\nheader 150 A-1234\n" : "made false\n"))
            << r.out << r.err;
        if (!with_frame) {
            // No header row, and the header's missing parameter named.
            EXPECT_FALSE(contains(r.out, "\nheader ")) << r.out;
            EXPECT_TRUE(contains(r.out, "The parts list's header \"colheader\" lacks the parameters: dno")) << r.out;
        }
    }
}

// The program that defines and saves the line "colline" (place and
// balloon, 8 mm a row) and the header "colheader" (10 mm, `lines` a column,
// the next column 50 mm to the right) with their types.
std::string column_definitions(int lines)
{
    return std::string(bom_definition_functions) + R"kex(type("col_line", 1)
type("col_header", 11)
r = udo_save(application.o_col_line, true, false, "col_line.udo", "made")
r = udo_save(application.o_col_header, true, false, "col_header.udo", "made")
r = uda_master("colheader")
p = point_relative(search_obj("origin", model()), length_absolute(0), length_absolute(0))
L = layer_create(false, "h", true)
v = variable_real(length_absolute(2.5), number_absolute()kex" + std::to_string(lines) + R"kex(), at(p, 0, 4), string_absolute("bomlines"))
name(at(p, 0, -10), "nextline")
name(at(p, 50, 0), "nextcolumn")
u = layer_set_active(model())
udo_is_a(L, application.o_col_header)
r = uda_define({n(21), n(22), {}, {"no_icon"}, "uda_result_obj", L, {{n(23), "prop_or_par_obj", p, {}, "place", {"no_icon"}}}, {}, "colheader", false})
r = uda_save(application.a_colheader, true, false, "colheader.uda", "made")
r = uda_master("colline")
p = point_relative(search_obj("origin", model()), length_absolute(0), length_absolute(0))
L = layer_create(false, "l", true)
name(at(p, 0, -8), "nextline")
u = layer_set_active(model())
udo_is_a(L, application.o_col_line)
b = symbol_balloon({{1, 0}, "bal_circle"}, "1", "X", "1", {}, p, posball_absolute({10, 10}), 3.5)
pars = {{n(33), "prop_or_par_obj", p, {}, "place", {"no_icon"}}, {n(34), "prop_or_par_obj", b, {}, "balloon", {"no_icon"}}}
r = uda_define({n(31), n(32), {}, {"no_icon"}, "uda_result_obj", L, pars, {}, "colline", false})
r = uda_save(application.a_colline, true, false, "colline.uda", "made")
`saved ` [valid(r)] nl
)kex";
}

// Definitions that exist but cannot be used: unreadable (for a user other
// than root), a folder in the place of the header, a line cut short. Each
// is reported, in either mode, and no header, line or summed balloon is
// made: the list is whole or not there.
TEST(V2uru_bom_programs, ADefinitionThatCannotBeReadGivesItsMessageAndNoHalfList)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* message;
    };
    const auto unreadable = [](const char* file) {
        return [file] { fs::permissions(file, fs::perms::none); };
    };
    const Case cases[] = {
            {"unreadable header", unreadable("colheader.uda"), "File  ./colheader.uda  cannot be opened for read access"},
            {"unreadable line", unreadable("colline.uda"), "File  ./colline.uda  cannot be opened for read access"},
            {"folder for the header",
             [] {
                 fs::remove("colheader.uda");
                 fs::create_directory("colheader.uda");
             },
             "File  ./colheader.uda\nis not an UDA"},
            {"line cut short", [] { fs::resize_file("colline.uda", fs::file_size("colline.uda") / 2); },
             "File  ./colline.uda\nis not an UDA"},
    };
    for (const Case& c : cases)
        for (const char* mode : {"one", "sum"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + mode);
            clear_scratch();
            write_text("define.kex", column_definitions(2));
            const Engine_result made = run_engine({"-batch", "-start", "define.kex"});
            ASSERT_TRUE(contains(made.out, "saved true")) << made.out << made.err;
            write_text("t.kex", balloons + R"kex(b1 = bal("1", "P", "1", 0)
b2 = bal("1", "P", "2", 20)
b3 = bal("2", "Q", "1", 40)
r = part_to_list(")kex" + mode + R"kex(", "colline.uda", s, {b1, b2, b3})
`made ` [valid(r)] nl
n = 0
m = model()
for x in m.list_all do
  if not x.deleted then
    if x.type.name = "symbol" or x.actual_type.name = "col_line" or x.actual_type.name = "col_header" then
      n = n + 1
    end
  end
end
`objects ` [n] nl
)kex");
            const auto as_user = engine_without_root();
            c.spoil();
            const Engine_result r = run_engine({"-batch", "-start", "t.kex"}, {}, as_user);
            ASSERT_EQ(r.status, 0) << r.out << r.err;
            EXPECT_TRUE(contains(r.out, c.message)) << r.out << r.err;
            EXPECT_TRUE(contains(r.out, "made false\nobjects 3\n")) << r.out << r.err;
        }
}

// Columns: a header of the test's own whose variable "bomlines" asks for two
// lines a column starts the next column at its point "nextcolumn"; a
// negative count lists in descending order.
TEST(V2uru_bom_programs, ALongListGoesOnInTheNextColumnWithAHeaderOfItsOwn)
{
    struct Case {
        const char* name;
        int lines;
        std::string expected;
    };
    const Case cases[] = {
            {"ascending", 2,
             "header 100 90\nline 100 82 1\nline 100 74 2\nheader 150 90\nline 150 82 3\nline 150 74 4\n"
             "header 200 90\nline 200 82 5\n"},
            {"descending", -2,
             "header 100 90\nline 100 82 5\nline 100 74 4\nheader 150 90\nline 150 82 3\nline 150 74 2\n"
             "header 200 90\nline 200 82 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_scratch();
        // The line and header definitions, saved by one process.
        write_text("define.kex", column_definitions(c.lines));
        const Engine_result made = run_engine({"-batch", "-start", "define.kex"});
        ASSERT_TRUE(contains(made.out, "saved true")) << made.out << made.err;
        write_text("t.kex", balloons + list_shown("col_line", "col_header") +
                                    R"kex(picks = {}
for k in {3, 5, 1, 4, 2} do
  picks = picks + {bal(string(k), "P", "1", 10 * k)}
end
r = part_to_list("one", "colline.uda", s, picks)
`made ` [valid(r)] nl
shown()
)kex");
        const Engine_result r = run_engine({"-batch", "-start", "t.kex"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(contains(r.out, "made true\n" + c.expected)) << r.out << r.err;
    }
}

}  // namespace

namespace {

// Rows whose definitions ask for more than the list gives, in batch mode:
// a line with a parameter "note" of its own, a header without "nextcolumn"
// (the second column's header has no place). The list stops at the row
// with a message naming what it lacks; the rows made before it stay, and
// the row that stopped leaves nothing behind.
TEST(V2uru_bom_programs, ARowLackingParametersStopsTheListWithTheirNamesAndKeepsTheRowsBefore)
{
    struct Case {
        const char* name;
        std::string from, to;
        const char* message;
        const char* expected;
    };
    const Case cases[] = {
            {"line with a note", "pars = {{n(33), \"prop_or_par_obj\", p, {}, \"place\", {\"no_icon\"}}, ",
             "t = string_absolute(\"note\")\npars = {{n(35), \"prop_or_par_obj\", t, {}, \"note\", {\"no_icon\"}}, "
             "{n(33), \"prop_or_par_obj\", p, {}, \"place\", {\"no_icon\"}}, ",
             "The parts list's line \"colline\" lacks the parameters: note", "made false\nheader 100 90\nrows 1\n"},
            {"header without nextcolumn", "name(at(p, 50, 0), \"nextcolumn\")\n", "",
             "The parts list's header \"colheader\" lacks the parameters: place",
             "made false\nheader 100 90\nline 100 82 1\nline 100 74 2\nrows 3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_scratch();
        std::string definitions = column_definitions(2);
        const std::size_t at = definitions.find(c.from);
        ASSERT_NE(at, std::string::npos);
        definitions.replace(at, c.from.size(), c.to);
        write_text("define.kex", definitions);
        const Engine_result made = run_engine({"-batch", "-start", "define.kex"});
        ASSERT_TRUE(contains(made.out, "saved true")) << made.out << made.err;
        write_text("t.kex", balloons + list_shown("col_line", "col_header") +
                                    R"kex(picks = {}
for k in {3, 1, 2} do
  picks = picks + {bal(string(k), "P", "1", 10 * k)}
end
r = part_to_list("one", "colline.uda", s, picks)
`made ` [valid(r)] nl
shown()
n = 0
m = model()
for x in m.list_all do
  if x.actual_type.name = "col_line" or x.actual_type.name = "col_header" then
    n = n + 1
  end
end
`rows ` [n] nl
)kex");
        const Engine_result r = run_engine({"-batch", "-start", "t.kex"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(contains(r.out, c.message)) << r.out << r.err;
        EXPECT_TRUE(contains(r.out, c.expected)) << r.out << r.err;
        EXPECT_FALSE(contains(r.out + r.err, "An action cannot be closed")) << r.out << r.err;
    }
}

}  // namespace

namespace {

// A line with a text "note" of its own after the place and the balloon, as
// a replayed journal meets it: the answers the session's dialog gave stand
// before the command ("part_to_list_answers"), and its rows take them in
// order; what they do not answer stops the list as in any batch run. The
// answers are the command's own (a later list gets none of them), and a
// list that was made journals those it took again, one statement before
// its own.
TEST(V2uru_bom_programs, AReplayedListTakesTheAnswersTheJournalGaveItsRows)
{
    struct Case {
        const char* name;
        const char* answers;
        const char* rows;
        std::size_t lacking;
        const char* journalled;
    };
    const Case cases[] = {
            {"one a row", "part_to_list_answers (\"steel\", \"iron\")\n", "made true\nnote 1 steel\nnote 2 iron\n", 0,
             "part_to_list_answers (\"steel\", \"iron\")\ne_"},
            {"too few", "part_to_list_answers (\"steel\")\n", "made false\nnote 1 steel\n", 1, nullptr},
            {"none", "", "made false\n", 1, nullptr},
    };
    clear_scratch();
    std::string definitions = column_definitions(30);
    const std::string from = "{n(34), \"prop_or_par_obj\", b, {}, \"balloon\", {\"no_icon\"}}}";
    const std::size_t at = definitions.find(from);
    ASSERT_NE(at, std::string::npos);
    definitions.replace(at, from.size(),
                        "{n(34), \"prop_or_par_obj\", b, {}, \"balloon\", {\"no_icon\"}}, "
                        "{n(35), \"prop_or_par_obj\", string_absolute(\"note\"), {}, \"note\", {\"no_icon\"}}}");
    write_text("define.kex", definitions);
    const Engine_result made = run_engine({"-batch", "-start", "define.kex"});
    ASSERT_TRUE(contains(made.out, "saved true")) << made.out << made.err;
    const auto lacking = [](const std::string& text) {
        std::size_t n = 0;
        for (std::size_t at = text.find("lacks the parameters: note"); at != std::string::npos;
             at = text.find("lacks the parameters: note", at + 1))
            ++n;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("again.kex");
        write_text("t.kex", balloons + bom_notes_function + c.answers + R"kex(b1 = bal("1", "P", "1", 10)
b2 = bal("2", "Q", "1", 20)
r = part_to_list("one", "colline.uda", s, {b2, b1})
`made ` [valid(r)] nl
notes("col_line")
`later` nl
r = part_to_list("one", "colline.uda", pt(200, 100), {b1})
`later ` [valid(r)] nl
)kex");
        const Engine_result r = run_engine({"-batch", "-protocol", "again.kex", "-start", "t.kex"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const std::size_t first = r.out.find("made ");
        const std::size_t later = r.out.find("later\n");
        ASSERT_NE(first, std::string::npos) << r.out;
        ASSERT_NE(later, std::string::npos) << r.out;
        EXPECT_EQ(r.out.substr(first, later - first), c.rows) << r.out;
        EXPECT_EQ(lacking(r.out.substr(0, later)), c.lacking) << r.out;
        // The later list has no answers left.
        EXPECT_EQ(lacking(r.out.substr(later)), 1u) << r.out;
        EXPECT_TRUE(contains(r.out, "later false\n")) << r.out;
        const std::string journal = read_text("again.kex");
        if (c.journalled != nullptr) {
            EXPECT_TRUE(contains(journal, c.journalled)) << journal;
            EXPECT_LT(journal.find(c.journalled), journal.find("= part_to_list (")) << journal;
            // Its replay makes the same rows and journals the same.
            const Engine_result replayed = run_engine({"-batch", "-protocol", "third.kex", "-start", "again.kex"});
            EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
            EXPECT_EQ(read_text("third.kex"), journal);
        } else {
            EXPECT_FALSE(contains(journal, "part_to_list_answers")) << journal;
        }
    }
}

}  // namespace
