// The T32 writer as `engine -batch` runs it: KEX programs write selections
// of a drawing with the command output_t32, and each file is compared line
// by line with its reference in t32/ (the date, the program's title and
// the object ids, which differ from run to run, in a neutral form). The
// files read back whole with the T32 reader. A file that cannot be written
// is reported and the command fails without touching the target.

#include "engine_process.h"
#include "zor_test_paths.h"

#include "v2uru_t32/t32_body.h"
#include "v2uru_t32/t32_head.h"
#include "v2uru_t32/t32_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const std::string prelude = R"kex(m = model()
w = search_obj("first_world", m)
o = search_obj("origin", m)
zl = search_obj("zero_length", m)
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
function save(r, name)
  `saved ` [name] ` ` [valid(r)] nl
end
)kex";

// The file as the reference holds it: the title, the date and the ids of
// objects (numbered in the order they first appear) in a neutral form.
std::string neutral(const std::string& text)
{
    std::istringstream in(text);
    std::ostringstream out;
    std::map<std::string, int> ids;
    const std::regex id("\\{[0-9a-f]{8},[0-9a-f]{8},[0-9a-f]{8},[0-9a-f]{4}\\}");
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (n == 3)
            line = "<title>";
        else if (n == 4)
            line = "<date>";
        std::string done;
        std::smatch match;
        while (std::regex_search(line, match, id)) {
            auto [at, added] = ids.emplace(match.str(), static_cast<int>(ids.size()) + 1);
            done += match.prefix().str() + "{id " + std::to_string(at->second) + "}";
            line = match.suffix().str();
        }
        out << done << line << "\n";
    }
    return out.str();
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Compares the written file with the reference, line by line.
void matches_reference(const std::string& written, const std::string& name)
{
    const std::string reference_path = std::string(ZOR_TEST_DATA) + "/t32/" + name + ".t32";
    const std::string got = neutral(read_text(written));
    if (std::getenv("V2URU_T32_UPDATE_REFERENCES") != nullptr) {
        std::ofstream(reference_path, std::ios::binary) << got;
        return;
    }
    const std::vector<std::string> expected = lines_of(read_text(reference_path));
    const std::vector<std::string> actual = lines_of(got);
    ASSERT_FALSE(expected.empty()) << "no reference " << reference_path;
    for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const std::string e = i < expected.size() ? expected[i] : "<end of file>";
        const std::string a = i < actual.size() ? actual[i] : "<end of file>";
        ASSERT_EQ(a, e) << name << ", line " << i + 1;
    }
}

Engine_result run(const std::string& program)
{
    write_text("t.kex", prelude + program);
    return run_engine({"-batch", "-start", "t.kex"}, {"LOGNAME=drafter"});
}

}  // namespace

TEST(V2uru_t32_programs, SelectionsAreWrittenAsTheReferencesHoldThem)
{
    clear_scratch();
    const Engine_result r = run(R"kex(
save(output_t32(w, {seg(pt(1, 2), pt(11, 2))}, "line.t32"), "line")
save(output_t32(w, {contour_ofelements(zl, {circ(5, 5, 2)})}, "circle_in_contour.t32"), "circle")
hole = circ(5, 5, 2)
s1 = seg(pt(0, 0), pt(10, 0))
s2 = seg(pt(10, 0), pt(10, 10))
s3 = seg(pt(10, 10), pt(0, 10))
s4 = seg(pt(0, 10), pt(0, 0))
plane = plane_ofelements(zl, "", {"hatch_single", false}, {s1, s2, s3, s4, hole}, len(4), angle_absolute(45))
save(output_t32(w, {plane}, "plane_with_island.t32"), "plane")
save(output_t32(w, {pt(3, 4)}, "point.t32"), "point")
spline4 = spline_nonper_urbs(zl, {"solid", 0.5}, 4, {pt(0, 0), pt(1, 2), pt(2, 3), pt(4, 3), pt(5, 1)})
save(output_t32(w, {spline4}, "spline4.t32"), "spline4")
)kex");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const char* name : {"line", "circle", "plane", "point", "spline4"})
        EXPECT_NE(r.out.find(std::string("saved ") + name + " true"), std::string::npos) << name << "\n" << r.out;
    // The spline of degree 4 is left out, and said so; its contour record
    // stays without an edge.
    EXPECT_NE(r.out.find(" *** output T32: spline with degree greater than 3 not transfered *** \n"),
              std::string::npos);
    for (const char* name : {"line", "circle_in_contour", "plane_with_island", "point", "spline4"}) {
        SCOPED_TRACE(name);
        matches_reference(std::string(name) + ".t32", name);
        const T32_read_result back = t32_read_file((std::string(name) + ".t32").c_str());
        EXPECT_TRUE(back.complete);
        EXPECT_EQ(back.elements.front().first, 0);
    }
}

TEST(V2uru_t32_programs, EveryElementKindItsLimitationsAndDirectionsAreWrittenAsTheReferencesHoldThem)
{
    clear_scratch();
    const Engine_result r = run(R"kex(
st = {"solid", 0.5}
named = seg(pt(0, 0), pt(10, 0))
name(named, "edge_a")
midline = line_pointpoint(zl, st, "is_midline", pt(0, 5), pt(10, 5))
endless = line_pointpointendless(zl, st, pt(0, 0), pt(10, 10))
ccw = circle_arc2pointsbegin(zl, st, "no_axes", "counterclock", pt(0, 0), pt(5, 0), pt(0, 5))
cw = circle_arc2pointsbegin(zl, st, "no_axes", "clockwise", pt(0, 0), pt(5, 0), pt(0, -5))
wide = ellips_angle2lengths(zl, st, "no_axes", pt(20, 0), angle_absolute(30), len(2.3), len(2.7))
cubic = spline_nonper_urbs(zl, st, 3, {pt(0, 0), pt(1, 2), pt(3, 2), pt(4, 0)})
save(output_t32(w, {named, midline, endless, ccw, cw, wide, cubic}, "elements.t32"), "elements")
)kex");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("saved elements true"), std::string::npos) << r.out;
    matches_reference("elements.t32", "elements");
    EXPECT_TRUE(t32_read_file("elements.t32").complete);
}

TEST(V2uru_t32_programs, ContoursOfSeveralPartsAndPartsThatCrossThemselves)
{
    clear_scratch();
    const Engine_result r = run(R"kex(
a = pt(0, 0)
b = pt(4, 0)
c = pt(4, 4)
d = pt(0, 4)
e = pt(10, 0)
f = pt(12, 2)
g = pt(12, 0)
h = pt(10, 2)
two = contour_ofelements(zl, {seg(a, b), seg(b, c), seg(c, a), seg(d, pt(1, 5)), seg(pt(1, 5), pt(-1, 5)), seg(pt(-1, 5), d)})
save(output_t32(w, {two}, "two_parts.t32"), "two parts")
bow = contour_ofelements(zl, {seg(e, f), seg(f, g), seg(g, h), seg(h, e)})
save(output_t32(w, {bow}, "crossing.t32"), "crossing")
)kex");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("saved two parts true"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("saved crossing true"), std::string::npos) << r.out;
    matches_reference("two_parts.t32", "two_parts");
    matches_reference("crossing.t32", "crossing");
}

TEST(V2uru_t32_programs, TheHeadsDescriptionKeepsItsLinesAndANameItsRecord)
{
    clear_scratch();
    const Engine_result r = run(R"kex(
named = seg(pt(0, 0), pt(10, 0))
name(named, "two\nlines")
save(output_t32(w, {named}, "named.t32"), "named")
)kex");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("saved named true"), std::string::npos) << r.out;
    const std::vector<std::string> lines = lines_of(read_text("named.t32"));
    ASSERT_GT(lines.size(), 40u);
    // The contour record: its name, then its text on one line.
    const auto contour = std::find(lines.begin(), lines.end(), "##7#");
    ASSERT_NE(contour, lines.end());
    ASSERT_LT(contour + 2, lines.end());
    EXPECT_NE(contour[2].find("   Name: \"two lines\"   (No real contour"), std::string::npos) << contour[2];
    const T32_read_result back = t32_read_file("named.t32");
    ASSERT_TRUE(back.complete);
    ASSERT_EQ(back.elements.size(), 5u);
    const auto* head = dynamic_cast<const T32_Head*>(back.elements[0].second.get());
    ASSERT_NE(head, nullptr);
    EXPECT_STREQ(head->get_description(), "Transfer from the 2D construction system to the 3D modelling system\n"
                                          "Umfang:\n"
                                          "  Aussen/Innenkonturen mit Linien, Kreisen, Ellipsen, Splines\n"
                                          "  Konstruktionen     : Linien, Kreise, Ellipsen, Splines\n"
                                          "  Hilfskonstruktionen: Punkte");
    const std::vector<int32_t> kinds{0, 3, 7, 5, 6};
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(back.elements[i].first, kinds[i]) << i;
    const auto* body = dynamic_cast<const T32_Body*>(back.elements[2].second.get());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->get_number4(), 0);
}

TEST(V2uru_t32_programs, TheFileIsInTheFrameOfTheGivenWorld)
{
    clear_scratch();
    // A world turned by 90 degrees at (10, 0): the line from (10, 0) to
    // (10, 5) of the first world runs from (0, 0) to (5, 0) in its frame.
    // A weighted control point is taken there as the point it stands for:
    // (20, 10) of weight 2 is (10, 5), which is (5, 0) in the turned frame.
    const Engine_result r = run(R"kex(
turned = world_rota_scale(pt(10, 0), angle_absolute(90), len(1), len(1))
rational = spline_absolute(zl, {"solid", 0.5}, {w, {3, {0, 0, 0, 1}, {20, 10, 0, 2}, {20, 0, 0, 1}}, {2, {0, 3}, {1, 3}}, 2, 1, 1, false, false, 0})
save(output_t32(turned, {seg(pt(10, 0), pt(10, 5)), pt(10, 2), rational}, "turned.t32"), "turned")
)kex");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("saved turned true"), std::string::npos) << r.out;
    matches_reference("turned.t32", "turned");
}

TEST(V2uru_t32_programs, AFileThatCannotBeWrittenIsReportedAndTheCommandFails)
{
    clear_scratch();
    write_text("kept.t32", "old content\n");
    mkdir("folder.t32", 0755);
    const Engine_result r = run(R"kex(
l = seg(pt(0, 0), pt(1, 0))
save(output_t32(w, {l}, "missing/folder/x.t32"), "missing")
save(output_t32(w, {l}, "folder.t32"), "folder")
save(output_t32(w, {l}, "/dev/full"), "full")
save(output_t32(w, {l}, "kept.t32"), "kept")
)kex");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string both = r.out + r.err;
    EXPECT_NE(r.out.find("saved missing false"), std::string::npos) << both;
    EXPECT_NE(r.out.find("saved folder false"), std::string::npos) << both;
    EXPECT_NE(both.find("File  missing/folder/x.t32  cannot be opened for write access"), std::string::npos) << both;
    EXPECT_NE(both.find("File  ./folder.t32  cannot be opened for write access"), std::string::npos) << both;
    // Each of the writer's messages is a line of its own.
    EXPECT_NE(r.err.find("Can't open output file\n"), std::string::npos) << both;
    struct stat info;
    if (stat("/dev/full", &info) == 0) {
        EXPECT_NE(r.out.find("saved full false"), std::string::npos) << both;
        EXPECT_NE(both.find("File  /dev/full  could not be written"), std::string::npos) << both;
    }
    // A full disk is told once, also where the file stops half-way through
    // the elements.
    if (stat("/dev/full", &info) == 0) {
        const Engine_result many = run(R"kex(
lines = {}
i = 0
while i < 400 do
  lines = lines + {seg(pt(i, 0), pt(i, 1))}
  i = i + 1
end
save(output_t32(w, lines, "/dev/full"), "full of many")
)kex");
        const std::string all = many.out + many.err;
        EXPECT_NE(many.out.find("saved full of many false"), std::string::npos) << all;
        EXPECT_EQ(all.find("Status not ok"), std::string::npos) << all;
        const std::string told = "Can't write output file: the disk is full\n";
        const std::size_t at = all.find(told);
        EXPECT_NE(at, std::string::npos) << all;
        EXPECT_EQ(all.find(told, at + 1), std::string::npos) << all;
    }
    // A file that can be written replaces the old one.
    EXPECT_NE(r.out.find("saved kept true"), std::string::npos) << both;
    EXPECT_EQ(read_text("kept.t32").rfind("##0#\n0.42\n", 0), 0u);
}
