// Texts and symbols made by KEX programs run by the engine in batch mode:
// each text command and each symbol kind on construction elements, what
// their values and attributes say, what they refuse, the construction
// moved and the annotations following, saved, loaded and replayed.

#include "program_table.h"

#include "engine_process.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <utility>
#include <vector>

namespace {

const std::string prelude = R"kex(o = search_obj("origin", model())
zl = search_obj("zero_length", model())
F = "Helvetica"
function len(v)
  return (length_absolute(v))
end
function pt(x, y)
  return (point_relative(o, len(x), len(y)))
end
function seg(a, b)
  return (line_pointpoint(zl, {"solid", 0.5}, "is_limited", a, b))
end
function circ(x, y, r)
  return (circle_centerradius(zl, {"solid", 0.5}, "no_axes", pt(x, y), len(r)))
end
function str(s)
  return (string_absolute(s))
end
function ang(d)
  return (angle_absolute(d))
end
function wc(x, y)
  return (wcoord_absolute({x, y, 0}))
end
function txt(s, p, h, pos)
  return (text_absolute(F, ang(0), prop_one(), "mnone", pos, str(s), p, len(h)))
end
function r4(v)
  return (round(v * 10000) / 10000.0)
end
function box(t)
  return (string(r4(t.xmin)) + " " + string(r4(t.ymin)) + " " + string(r4(t.xmax)) + " " + string(r4(t.ymax)))
end
function corners()
  s = ""
  m0 = model()
  for x in m0.list_all do
    if x.type.name = "point" and not x.is_result then
      s = s + string(x.value.tail) + " "
    end
  end
  return (s)
end
)kex";

// The symbol object's own properties before a command's parameters.
const std::string sym_props = "F, ang(0), prop_one(), len(3.5), ";

std::string sym(const char* command, const std::string& pars)
{
    return std::string("r = ") + command + "(" + sym_props + pars + ")";
}

// A table whose statements are made by sym(): the texts live as long as the
// table.
struct Owned_case {
    std::string statement, expression, printed;
};
struct Owned_table {
    explicit Owned_table(std::vector<Owned_case> rows) : owned(std::move(rows))
    {
        for (const Owned_case& r : owned)
            cases.push_back({r.statement.c_str(), r.expression.c_str(), r.printed.c_str()});
    }
    std::vector<Owned_case> owned;
    std::vector<Program_case> cases;
};
struct Owned_message {
    std::string statement, printed, message;
};
std::string run_owned_messages(const char* name, const std::string& program, const char* expression,
                               const std::vector<Owned_message>& rows)
{
    std::vector<Message_case> cases;
    for (const Owned_message& r : rows)
        cases.push_back({r.statement.c_str(), r.printed.c_str(), r.message.c_str()});
    return run_message_cases(name, program, expression, cases);
}

TEST(V2uru_annotation_programs, TextsTakeTheirPlaceHeightAndAngleFromWhatTheyAreMadeOn)
{
    run_program_table(
        "texts",
        prelude + "p = pt(10, 20)\nl = seg(pt(0, 0), pt(50, 0))\n"
                  "w = world_firstrota(wc(0, 0), ang(30), number_absolute(1))\n"
                  "q = point_relative(point_origin(w), len(10), len(0))\n",
        {
            {"r = txt(\"Hello\", p, 5, \"beginv\")", "r.value.tail", "{ 5, 0, Hello, { 10, 20 } }"},
            // On a world turned by 30 degrees the text is turned with it;
            // its own angle of 10 degrees comes on top.
            {"r = txt(\"W\", q, 5, \"beginv\")", "r4(r.a)", "0.5236"},
            {"r = text_anglepos(F, ang(0), prop_one(), \"mnone\", \"beginv\", str(\"W\"), q, len(5), ang(10))",
             "r4(r.a)", "0.6981"},
            {"r = text_block(F, ang(0), prop_one(), \"mnone\", \"beginv\", p, {\"two\\nlines\"}, len(3), ang(0))",
             "r.block", "true"},
            {"r = text_frame(F, ang(0), prop_one(), \"mnone\", \"beginv\", p, len(3), prop_absolute(1.7), "
             "{{str(\"r1\"), len(20), \"left\"}, {str(\"r2\"), len(30), \"middle\"}}, ang(0), \"all\", {\"solid\", 0.25})",
             "r.value.tail",
             "{ 3, 0, { { r1, 20, text_left }, { r2, 30, text_middle } }, 1.7, border_all, { solid, 0.25 }, { 10, 20 } }"},
            {"r = text_onelement(F, ang(0), prop_one(), \"mnone\", \"beginv\", str(\"On line\"), l, p, len(1), len(4))",
             "r.value.tail", "{ 4, 0, On line, { 10, 20 } }"},
            // A script may name the position code after text_anglepos's
            // angle: "middlem" centres the block on its point.
            {"r = text_anglepos(F, ang(0), prop_one(), \"mnone\", \"beginv\", str(\"W\"), pt(0, 0), len(5), ang(0), "
             "\"middlem\")",
             "box(r)", "-3.27 -2.5 3.27 2.5"},
            {"r = text_anglepos(F, ang(0), prop_one(), \"mnone\", \"beginv\", str(\"W\"), pt(0, 0), len(5), ang(0), "
             "\"nothing\")",
             "box(r)", "0 0 6.54 5"},
            {"r = text_copy(F, ang(0), prop_one(), \"mnone\", \"beginv\", txt(\"Hello\", p, 5, \"beginv\"), "
             "vector_pointpoint(pt(0, 0), pt(5, 5)))",
             "r.value.tail", "{ 5, 0, Hello, { 15, 25 } }"},
            // The mirror image's own "mir" is not given: it is mirrored.
            {"r = text_mirror(F, ang(0), prop_one(), \"beginv\", txt(\"Hello\", p, 5, \"beginv\"), l)",
             "r.mirror", "mx"},
            {"r = r", "r.value.tail", "{ 5, 0, Hello, { 10, -20 } }"},
        });
}

TEST(V2uru_annotation_programs, ATextKeepsPointsAtTheCornersOfItsBlockTheOneOnItsPositionHidden)
{
    // endv: corner 0 lies on the position, corner 1 at the block's top end.
    run_program_table("corners", prelude,
                      {
                          {"r = txt(\"Hello\", pt(10, 20), 5, \"endv\")", "corners()", "{ { 10, 25 } } { { 10, 20 } } "},
                      });
}

TEST(V2uru_annotation_programs, ACharacterOfATextBecomesItsGroupOfStrokes)
{
    run_message_cases("texttogeo", prelude + "t = txt(\"Hello\", pt(10, 20), 5, \"beginv\")\n",
                      "valid(r) and r.name = \"e_2\"",
                      {
                          {"r = group_texttogeo(t, number_absolute(2))", "true", ""},
                          {"r = group_texttogeo(t, number_absolute(6))", "false",
                           "Position of the character in the text to big: 6"},
                          // A position below 1 is refused the same way.
                          {"r = group_texttogeo(t, number_absolute(0))", "false",
                           "Position of the character in the text to big: 0"},
                      });
}

// The group holds the character's strokes, each a line or an arc of the
// font's outline, inside the character's cell (the text at (10, 20), 5
// high: the cells lie side by side between y 20 and 25).
TEST(V2uru_annotation_programs, TheGroupOfACharacterHoldsItsStrokesInsideItsCell)
{
    run_program_table("texttogeo_strokes",
                      prelude + "t = txt(\"Ho8-\", pt(10, 20), 5, \"beginv\")\n" + R"kex(function inside(p)
  return (p.el_1 >= 10 and p.el_1 <= 40 and p.el_2 >= 20 and p.el_2 <= 25)
end
// The members' kinds in order, then whether each lies inside the cells.
function strokes(g)
  s = ""
  ok = true
  for m in g.value do
    s = s + m.type.name + " "
    v = m.value
    if m.type.name = "line" then
      ok = ok and inside(v.el_2) and inside(v.el_3)
    else
      ok = ok and inside(v.el_2) and v.el_4 > 0
    end
  end
  return (s + string(ok))
end
)kex",
                      {
                          {"r = group_texttogeo(t, number_absolute(1))", "strokes(r)", "line line line true"},
                          // Two arcs and the straight sides between them.
                          {"r = group_texttogeo(t, number_absolute(2))", "strokes(r)", "line circle line circle true"},
                          {"r = group_texttogeo(t, number_absolute(3))", "strokes(r)", "circle circle true"},
                          {"r = group_texttogeo(t, number_absolute(4))", "strokes(r)", "line true"},
                          {"r = group_texttogeo(t, number_absolute(1))", "r.name", "H_1"},
                      });
}

TEST(V2uru_annotation_programs, EachSymbolKindOnItsElements)
{
    const std::string program =
        prelude + "l = seg(pt(0, 0), pt(40, 0))\nc0 = circ(0, 0, 5)\nedge = seg(pt(0, 0), pt(40, 0))\n"
                  "name(edge, \"edge\")\nv = vector_pointpoint(pt(0, 0), pt(5, 5))\n";
    const Owned_table table({
            // A full circle's name stands at the offset from the centre, its
            // leader on the circle towards it.
            {sym("symbol_name", "c0, wc(3, 4)"), "r.value.tail",
             "{ name, triangle, 0, , { 3, 4 }, { 3, 4 }, { 3, 4 }, { 0, 0 } }"},
            {sym("symbol_name", "edge, wc(0, 5)"), "r.value.tail",
             "{ name, triangle, 0, edge, { 20, 0 }, { 20, 5 }, { 20, 5 }, { 0, 0 } }"},
            // One more number after the offset is the text height.
            {(sym("symbol_name", "edge, wc(0, 5), 7.5")), "r.th", "7.5"},
            {(sym("symbol_name", "edge, wc(0, 5), \"x\"")), "r.th", "3.5"},
            {sym("symbol_comment", "\"arrow\", ang(0), str(\"note\"), l, prop_absolute(0.25), pt(20, 10), "
                                   "pt(30, 10), wc(1, 1)"),
                 
             "r.value.tail", "{ comment, arrow, 0, note, { 10, 0 }, { 20, 10 }, { 30, 10 }, { 1, 1 } }"},
            // Started on a circle: a quarter turn, the centre marked.
            {sym("symbol_comment", "\"point\", ang(0), str(\"c\"), c0, prop_absolute(0.25), pt(20, 10), "
                                   "pt(30, 10), wc(1, 1)"),
                 
             "string(r4(r.value.el_6.el_1)) + \" \" + string(r.value.el_6.el_2) + \" \" + string(r.value.el_10)",
             "0 5 { 0, 0, 4711 }"},
            // Without a frame offset the datum frame stands 1.5 beside the
            // bend, on the side the leader runs to, and at the bend for a
            // vertical leader.
            {sym("symbol_reference", "str(\"A\"), pt(0, 0), pt(10, 10), wc(0, 0)"), "r.value.tail",
             "{ reference, A, { 0, 0 }, { 10, 10 }, { 1.5, 0 } }"},
            {sym("symbol_reference", "str(\"A\"), pt(10, 0), pt(0, 10), wc(0, 0)"), "r.value.tail",
             "{ reference, A, { 10, 0 }, { 0, 10 }, { -1.5, 0 } }"},
            {sym("symbol_reference", "str(\"A\"), pt(0, 0), pt(0, 10), wc(0, 0)"), "r.value.tail",
             "{ reference, A, { 0, 0 }, { 0, 10 }, { 0, 0 } }"},
            // Empty relations are left out of the frame's cells.
            {sym("symbol_form", "\"position\", str(\"0.1\"), {str(\"A\"), str(\"\"), str(\"B\")}, pt(0, 0), pt(10, 10), "
                                "wc(5, 0)"),
                 
             "r.value.tail", "{ formplace, position, 0.1, { A, B }, { 0, 0 }, { 10, 10 }, { 5, 0 } }"},
            {sym("symbol_raw", "\"rline\", rawval_absolute({\"Ra 3.2\", \"\"}), str(\"b\"), rawval_absolute({\"c1\", "
                               "\"c2\"}), \"dm\", str(\"e\"), str(\"f\"), ang(0), pt(0, 0), pt(10, 10)"),
                 
             "r.value.tail", "{ raw, rline, { Ra 3.2 }, b, { c1, c2 }, dm, e, f, 0, { 0, 0 }, { 10, 10 } }"},
            {sym("symbol_section", "\"filled\", {{pt(0, 0), str(\"A\"), wc(0, 5)}, {pt(40, 0), str(\"A\"), wc(0, 5)}}"),
                 
             "r.value.tail", "{ section, filled, { { { 0, 0 }, A, { 0, 5 } }, { { 40, 0 }, A, { 0, 5 } } } }"},
            {sym("symbol_sectionline", "\"dotted\", {{str(\"B\"), pt(0, 10), wc(0, 5), wc(1, 1)}, {str(\"B\"), "
                                       "pt(40, 10), wc(0, 5), wc(1, 1)}}"),
                 
             "r.value.tail",
             "{ sectionline, dotted, { { { 0, 10 }, B, { 0, 5 }, { 1, 1 } }, { { 40, 10 }, B, { 0, 5 }, { 1, 1 } } } }"},
            // The taper's ratio from the rise of the second line: 5 over 100
            // on each side, 1:10.
            {sym("symbol_cone", "{{\"digits\", 2}}, str(\"\"), posttext_absolute({\"pnul\"}), str(\"\"), wc(0, 0), "
                                "seg(pt(0, 0), pt(100, 0)), seg(pt(0, 10), pt(100, 15)), wc(10, 10)"),
                 
             "r.value.el_2", "cone"},
            // The balloon functions take their own list of eight, the
            // scale last.
            {"b = symbol_balloon({{1, 0}, \"bal_circle\"}, str(\"7\"), str(\"A-1\"), str(\"2\"), {}, pt(50, 50), "
             "posball_absolute({10, 10}), len(3.5))\nr = b",
             "r.value.tail", "{ balloon, { { 1, 0 }, bal_circle }, 7, A-1, 2, { 50, 50 }, { 10, 10 } }"},
            // A copied balloon shows its source's identification.
            {"r = symbol_balcopy({{1, 0}, \"bal_circle\"}, str(\"3\"), str(\"8\"), {}, b, pt(80, 50), "
             "posball_absolute({10, 10}), len(3.5))",
                 
             "r.value.tail", "{ balloon, { { 1, 0 }, bal_circle }, 8, A-1, 3, { 80, 50 }, { 10, 10 } }"},
            {"s = " + sym("symbol_reference", "str(\"A\"), pt(0, 0), pt(10, 10), wc(0, 0)").substr(4) + "\n" +
                 sym("symbol_copysymbol", "s, v"),
             "r.value.tail", "{ reference, A, { 5, 5 }, { 15, 15 }, { 1.5, 0 } }"},
            {sym("symbol_mirrorsymbol", "s, l"), "r.value.tail",
             "{ reference, A, { 0, 0 }, { 10, -10 }, { 1.5, 0 } }"},
            {"r = weldfork_forklines({str(\"x\"), str(\"y\")})", "r.value", "{ w_fork, { x, y } }"},
            {"r = weldfork_forkbox(str(\"box\"))", "r.value", "{ w_box, box }"},
            {sym("symbol_weld", "\"around\", \"this_side\", {pt(0, 0)}, wc(5, 5), ang(0), {{\"upper_line\", "
                                "str(\"a5\"), str(\"V\"), str(\"100\"), str(\"\"), str(\"\")}}, weldfork_nofork()"),
                 
             "r.value.tail", "{ weld }"},
    });
    run_program_table("symbols", program, table.cases);
}

TEST(V2uru_annotation_programs, WhatCannotBeAnnotatedIsRefused)
{
    run_owned_messages(
        "refused", prelude + "a = seg(pt(0, 0), pt(100, 0))\n", "valid(r)",
        {
            {sym("symbol_section", "\"filled\", {{pt(0, 0), str(\"A\"), wc(0, 5)}, {pt(0, 0), str(\"A\"), wc(0, 5)}}"),
                 
             "false", "At least two different points are needed"},
            {sym("symbol_cone", "{{\"digits\", 2}}, str(\"\"), posttext_absolute({\"pnul\"}), str(\"\"), wc(0, 0), a, "
                                "seg(pt(0, 10), pt(100, 10)), wc(10, 10)"),
                 
             "false", "These lines are parallel"},
            {sym("symbol_cone", "{{\"digits\", 2}}, str(\"\"), posttext_absolute({\"pnul\"}), str(\"\"), wc(0, 0), a, "
                                "seg(pt(0, 10), pt(0, 20)), wc(10, 10)"),
                 
             "false", "The lines are perpendicular"},
        });
}

// Texts and symbols on construction elements that move: made, moved,
// saved; the journal replayed in a fresh process journals the same again,
// and the loaded model shows the same. (The text properties are the
// model's named globals: properties made inline in the call are the
// framework's matter, see docs/v2uru.md.)
TEST(V2uru_annotation_programs, AnnotationsFollowTheirConstructionAndAreLoadedAndReplayedAlike)
{
    clear_scratch();
    const std::string globals = "it = search_obj(\"italic_angle\", model())\ntp = search_obj(\"text_prop\", model())\n"
                                "th = search_obj(\"std_textheight\", model())\n";
    const std::string make = prelude + globals + R"kex(dx = len(0)
s0 = point_relative(o, dx, len(0))
t = text_absolute(F, it, tp, "mnone", "beginv", str("Moving"), s0, len(5))
name(t, "t1")
r = symbol_reference(F, it, tp, th, str("A"), s0, pt(10, 10), wc(0, 0))
name(r, "s1")
w = symbol_weld(F, it, tp, th, "around", "this_side", {s0}, wc(5, 5), ang(0), {{"upper_line", str("a5"), str("V"), str("100"), str(""), str("")}}, weldfork_forkbox(str("B")))
name(w, "w1")
edit(dx, 20)
t.eval()
r.eval()
`made ` [t.value.tail] ` ` [r.value.tail] ` ` [w.value.tail] nl
model_save(model(), false, true, "made.mod", "made")
)kex";
    write_text("make.kex", make);
    const std::string shown =
        "{ 5, 0, Moving, { 20, 0 } } { reference, A, { 20, 0 }, { 10, 10 }, { -1.5, 0 } } { weld }";
    expect_journalled_run("made " + shown, {"text_absolute", "symbol_reference", "symbol_weld", "weldfork_forkbox"});
    const std::string journal = read_text("j.kex");

    // The replay writes made.mod anew: the model the first run wrote is
    // kept aside for the load.
    write_text("kept.mod", read_text("made.mod"));
    std::remove("made.mod");
    const Engine_result replayed = run_engine({"-batch", "-protocol", "again.kex", "-start", "j.kex"});
    ASSERT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_TRUE(read_text("again.kex") == journal) << read_text("again.kex") << "\nis not\n" << journal;

    write_text("load.kex", "model_load(\"kept.mod\", false)\nm = model()\nt = search_obj(\"t1\", m)\n"
                           "r = search_obj(\"s1\", m)\nw = search_obj(\"w1\", m)\n"
                           "`shown ` [t.value.tail] ` ` [r.value.tail] ` ` [w.value.tail] nl\n");
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"});
    ASSERT_EQ(loaded.status, 0) << loaded.out << loaded.err;
    EXPECT_NE(loaded.out.find("shown " + shown + "\n"), std::string::npos) << loaded.out;
    EXPECT_EQ(loaded.out.find("Can not resolve"), std::string::npos) << loaded.out;
}

}  // namespace

// A balloon names itself as the source of its attributes: its statement
// is journalled without a complaint and replays to the same balloon.
TEST(V2uru_annotation_programs, ABalloonIsJournalledAndReplayedAlike)
{
    clear_scratch();
    write_text("make.kex", prelude + "b = symbol_balloon({{1, 0}, \"bal_circle\"}, str(\"7\"), str(\"A-1\"), str(\"2\"), "
                                     "{}, pt(50, 50), posball_absolute({10, 10}), len(3.5))\n"
                                     "`made ` [b.value.tail] nl\n");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string shown = " { balloon, { { 1, 0 }, bal_circle }, 7, A-1, 2, { 50, 50 }, { 10, 10 } }\n";
    EXPECT_NE(made.out.find("made" + shown), std::string::npos) << made.out;
    EXPECT_EQ(made.out.find("cannot be logged"), std::string::npos) << made.out;
    const std::string journal = read_text("j.kex");
    ASSERT_NE(journal.find(" = symbol_balloon ("), std::string::npos) << journal;

    write_text("replay.kex", journal + "mo = model()\nfor x in mo.list_all do\n  if x.type.name = \"symbol\" then\n"
                                       "    `replayed ` [x.value.tail] nl\n  end\nend\n");
    const Engine_result replayed = run_engine({"-batch", "-protocol", "again.kex", "-start", "replay.kex"});
    ASSERT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_EQ(replayed.out.find("cannot be logged"), std::string::npos) << replayed.out;
    EXPECT_NE(replayed.out.find("replayed" + shown), std::string::npos) << replayed.out;
    EXPECT_NE(read_text("again.kex").find(" = symbol_balloon ("), std::string::npos) << read_text("again.kex");
}

// A weld fork follows a later edit of its texts, and so does the weld
// symbol that shows it: the model saved holds only the new text.
TEST(V2uru_annotation_programs, AWeldForkAndItsWeldFollowALaterEditOfTheForksTexts)
{
    clear_scratch();
    write_text("t.kex", prelude + R"kex(a = str("x")
f = weldfork_forklines({a, str("y")})
edit(a, "z")
f.eval()
`lines ` [f.value] ` ` [valid(f)] nl
c = str("OLDFORK")
r = symbol_weld(F, ang(0), prop_one(), len(3.5), "around", "this_side", {pt(0, 0)}, wc(5, 5), ang(0), {{"upper_line", str("a5"), str("V"), str("100"), str(""), str("")}}, weldfork_forkbox(c))
edit(c, "NEWFORK")
r.eval()
`weld ` [valid(r)] nl
model_save(model(), false, true, "m.mod", "m")
)kex");
    const Engine_result run = run_engine({"-batch", "-start", "t.kex"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("lines { w_fork, { z, y } } true\nweld true\n"), std::string::npos) << run.out;
    const std::string saved = read_text("m.mod");
    EXPECT_NE(saved.find("NEWFORK"), std::string::npos);
    EXPECT_EQ(saved.find("OLDFORK"), std::string::npos) << "the weld kept the fork's old text";
}

// A balloon beside or above another: the other's centre from its part
// point, moved by the length along x or y; a symbol that is no balloon
// leaves the offset as it was and the command succeeds.
TEST(V2uru_annotation_programs, ABalloonBesideOrAboveAnotherTakesTheOthersOffsetMovedByItsLength)
{
    run_program_table(
        "balloons",
        prelude + "b = symbol_balloon({{1, 0}, \"bal_circle\"}, str(\"7\"), str(\"A-1\"), str(\"2\"), {}, pt(20, 30), "
                  "posball_absolute({10, 4}), len(3.5))\n"
                  "s = symbol_reference(" + sym_props + "str(\"A\"), pt(0, 50), pt(10, 60), wc(0, 0))\n"
                  "x = len(5)\n",
        {
            {"r = posball_besideball(b, x)", "r.value", "{ 15, 4 }"},
            {"r = posball_aboveball(b, len(5))", "r.value", "{ 10, 9 }"},
            {"r = posball_besideball(b, len(-12))", "r.value", "{ -2, 4 }"},
            {"r = posball_besideball(s, x)", "string(valid(r)) + \" \" + string(r.value)", "true { 0, 0 }"},
            {"r = posball_besideball(b, x)\nedit(x, 8)\nr.eval()", "r.value", "{ 18, 4 }"},
        });
}

// The string of a text: its lines one after another without a separator;
// a line break inside a line is kept.
TEST(V2uru_annotation_programs, TheStringOfATextJoinsItsLines)
{
    run_program_table(
        "string of text", prelude + "p = pt(10, 20)\n",
        {
            {"r = string_oftext(text_frame(F, ang(0), prop_one(), \"mnone\", \"beginv\", p, len(3), "
             "prop_absolute(1.7), {{str(\"A\"), len(20), \"left\"}, {str(\"B\"), len(30), \"middle\"}}, ang(0), "
             "\"all\", {\"solid\", 0.25}))",
             "r.value", "AB"},
            {"r = string_oftext(txt(\"Hello\", p, 5, \"beginv\"))", "r.value", "Hello"},
            {"r = string_oftext(text_block(F, ang(0), prop_one(), \"mnone\", \"beginv\", p, {\"two\\nlines\"}, len(3), "
             "ang(0)))",
             "\"<\" + r.value + \">\"", "<two\nlines>"},
        });
}
