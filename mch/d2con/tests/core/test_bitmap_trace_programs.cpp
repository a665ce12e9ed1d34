// Bitmaps traced into lines and arcs by `bitm_vectorize` in programs run by
// `engine -batch`: a filled square, a thick ring and a square with rounded
// corners in a turned, scaled and moved world come out where the bitmap
// shows them, the corners' arcs ending where the sides end; the journal holds the
// objects made and replays to the same model, and bitmaps that cannot be
// traced change nothing.

#include "engine_process.h"
#include "program_prelude.h"

#include "raster/zor_bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int side = 40;

// A white image of 40 x 40 pixels with the black pixels the predicate
// chooses (column, row from the top), written as a GIF file.
template <class Black>
void write_image(const std::string& name, Black black, int side = ::side)
{
    std::vector<uint8_t> pixels(static_cast<std::size_t>(side * side), 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (black(x, y))
                pixels[static_cast<std::size_t>(y * side + x)] = 1;
    Zor_bitmap image(side, side, 8, 0, pixels.data());
    image.r[0] = image.g[0] = image.b[0] = 255;
    image.r[1] = image.g[1] = image.b[1] = 0;
    ASSERT_TRUE(image.write_bitmap_file(name.c_str(), "gif", false)) << name;
}

void write_fixtures()
{
    // Columns and rows 10 to 29: the square spans pixel corners 10 to 30.
    write_image("square.gif", [](int x, int y) { return x >= 10 && x < 30 && y >= 10 && y < 30; });
    // A stroke two pixels wide: the pixels whose centres lie 11 to 13
    // pixels from the corner (20, 20).
    write_image("ring.gif", [](int x, int y) {
        const double d = std::hypot(x + 0.5 - 20, y + 0.5 - 20);
        return d >= 11 && d < 13;
    });
    write_image("blank.gif", [](int, int) { return false; });
    // A square of 60 pixels in 80, its corners rounded with 15 pixels.
    write_image(
        "rounded.gif",
        [](int x, int y) {
            const double cx = std::clamp(x + 0.5, 25.0, 55.0), cy = std::clamp(y + 0.5, 25.0, 55.0);
            return x >= 10 && x < 70 && y >= 10 && y < 70 && std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= 15;
        },
        80);
}

// bm_at(file, p): a bitmap 20 units wide with its first corner at the
// point. at(b, c, r): where the bitmap shows the corner c, r of its pixels
// (rows counted from its first corner). traced(): the lines and circles
// shown, one a line.
const std::string prelude = d2con_program_prelude + R"kex(o = search_obj("origin", model())
function bm_at(file, p)
  return (bitmap_load({}, search_obj("std_bitmap_z", model()), string_absolute(file), p, length_absolute(20)))
end
function at(b, c, r)
  return (xy(point_bitmap(b, len(c), len(r))))
end
function traced()
  t = ""
  for x in root.list_all do
    if x.deleted then t = t else
      if x.type.name = "line" then
        t = t + "line " + x.name + " (" + string(r6(x.x1)) + " " + string(r6(x.y1)) + ")(" + string(r6(x.x2)) + " " + string(r6(x.y2)) + ")" + nl
      end
      if x.type.name = "circle" then
        t = t + "circle " + x.name + " (" + string(r6(x.xc)) + " " + string(r6(x.yc)) + ") " + string(r6(x.r)) + nl
      end
    end
  end
  return (t)
end
)kex";
// w: a world turned by 30 degrees, scaled by 2, its origin at (30 10);
// bm(file, x, y): a bitmap 20 of its units wide (half a unit a pixel in
// the world, one unit in the model) with its first corner at (x y) in it.
const std::string turned_world = prelude + R"kex(w = world_rota_scale(point_relative(o, len(30), len(10)), ang(30), len(2), len(2))
wo = point_origin(w)
function bm(file, x, y)
  return (bm_at(file, point_relative(wo, len(x), len(y))))
end
)kex";

struct Point {
    double x = 0, y = 0;
};

Point parse_point(const std::string& text)
{
    Point p;
    std::istringstream in(text);
    char open = 0;
    in >> open >> p.x >> p.y;
    return p;
}

// The text after the marker up to the end of its line.
std::string after(const std::string& out, const std::string& marker)
{
    const std::size_t at = out.find(marker);
    if (at == std::string::npos)
        return "";
    const std::size_t from = at + marker.size();
    return out.substr(from, out.find('\n', from) - from);
}

// The block printed between the two markers.
std::string between(const std::string& out, const std::string& from, const std::string& to)
{
    const std::size_t a = out.find(from);
    const std::size_t b = a == std::string::npos ? a : out.find(to, a);
    return b == std::string::npos ? "" : out.substr(a + from.size(), b - a - from.size());
}

struct Traced {
    std::vector<std::pair<Point, Point>> lines;
    std::vector<std::pair<Point, double>> circles;
    std::vector<std::string> names;
};

Traced parse_traced(const std::string& block)
{
    Traced t;
    std::istringstream in(block);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, name;
        words >> kind >> name;
        const std::string rest = line.substr(std::min(line.size(), kind.size() + name.size() + 2));
        if (kind == "line") {
            const std::size_t split = rest.find(")(");
            t.lines.emplace_back(parse_point(rest.substr(0, split + 1)), parse_point(rest.substr(split + 1)));
        } else if (kind == "circle") {
            const std::size_t close = rest.find(')');
            t.circles.emplace_back(parse_point(rest.substr(0, close + 1)), std::stod(rest.substr(close + 1)));
        } else {
            continue;
        }
        t.names.push_back(name);
    }
    return t;
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A pixel in the model's units, with room for the printed rounding.
constexpr double pixel = 1 + 1e-5;

const char* const trace_program = R"kex(sq = bm("square.gif", 5, -3)
ri = bm("ring.gif", -20, 4)
`corners ` [at(sq, 10, 10)] [at(sq, 30, 10)] [at(sq, 30, 30)] [at(sq, 10, 30)] nl
`centre ` [at(ri, 20, 20)] nl
bitm_vectorize(sq)
`square` nl [traced()] `end` nl
bitm_vectorize(ri)
`both` nl [traced()] `end` nl
)kex";

}  // namespace

TEST(D2conBitmapTracePrograms, ASquareAndARingAreTracedWhereTheBitmapShowsThem)
{
    clear_scratch();
    write_fixtures();
    write_text("trace.kex", turned_world + trace_program);
    const Engine_result r = run_engine({"-batch", "-start", "trace.kex"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;

    std::vector<Point> corners;
    {
        std::string text = after(r.out, "corners ");
        for (std::size_t at = text.find('('); at != std::string::npos; at = text.find('(', at + 1))
            corners.push_back(parse_point(text.substr(at)));
    }
    ASSERT_EQ(corners.size(), 4u) << r.out;
    // The placement itself: the square's sides are 20 pixels.
    EXPECT_NEAR(distance(corners[0], corners[1]), 20, 1e-5) << r.out;
    EXPECT_NEAR(distance(corners[0], corners[3]), 20, 1e-5) << r.out;

    const Traced square = parse_traced(between(r.out, "square\n", "end\n"));
    ASSERT_EQ(square.lines.size(), 4u) << r.out;
    EXPECT_TRUE(square.circles.empty()) << r.out;
    for (const Point& c : corners) {
        int near = 0;
        for (const auto& [a, b] : square.lines)
            near += (distance(a, c) <= pixel ? 1 : 0) + (distance(b, c) <= pixel ? 1 : 0);
        EXPECT_EQ(near, 2) << "two line ends within a pixel of (" << c.x << " " << c.y << ")\n" << r.out;
    }
    // Each object bears the name the tracer gave its piece.
    for (std::size_t i = 0; i < square.names.size(); ++i)
        EXPECT_EQ(square.names[i], "SpecialLine_" + std::to_string(i)) << r.out;

    // The ring: arcs around its centre in the middle of its stroke.
    const Point centre = parse_point(after(r.out, "centre "));
    const Traced both = parse_traced(between(r.out, "both\n", "end\n"));
    EXPECT_EQ(both.lines.size(), 4u) << "the square's lines stay as they were\n" << r.out;
    ASSERT_FALSE(both.circles.empty()) << r.out;
    EXPECT_EQ(both.names.back(), "Circle_0") << r.out;
    for (const auto& [c, radius] : both.circles) {
        EXPECT_LE(distance(c, centre), pixel) << "(" << c.x << " " << c.y << ")\n" << r.out;
        EXPECT_NEAR(radius, 12, pixel) << r.out;
    }
}

TEST(D2conBitmapTracePrograms, InATurnedWorldTheRoundedCornersAreArcsOnThePointsTheSidesEndOn)
{
    clear_scratch();
    write_fixtures();
    write_text("rounded.kex", turned_world + R"kex(bitm_vectorize(bm("rounded.gif", 5, -3))
function f(v)
  return (string(v, 1, 15, "f"))
end
for x in root.list_all do
  if x.deleted then x = x else
    if x.type.name = "line" then
      `side ` [f(x.x1)] ` ` [f(x.y1)] nl `side ` [f(x.x2)] ` ` [f(x.y2)] nl
      `ends ` [x.par_p1.session_number] ` ` [x.par_p2.session_number] nl
    end
    if x.type.name = "circle" then
      `corner ` [f(x.x1)] ` ` [f(x.y1)] nl `corner ` [f(x.x3)] ` ` [f(x.y3)] nl
      `through ` [x.par_p.session_number] nl
    end
  end
end
)kex");
    const Engine_result r = run_engine({"-batch", "-start", "rounded.kex"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::vector<Point> sides, corners;
    // The point objects the sides end on, and the first point of each arc.
    std::vector<std::string> ends, firsts;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "ends" || kind == "through") {
            for (std::string number; words >> number;)
                (kind == "ends" ? ends : firsts).push_back(number);
            continue;
        }
        Point p;
        if (!(words >> p.x >> p.y))
            continue;
        if (kind == "side")
            sides.push_back(p);
        else if (kind == "corner")
            corners.push_back(p);
    }
    ASSERT_EQ(sides.size(), 8u) << r.out;
    ASSERT_EQ(corners.size(), 8u) << r.out;
    // Each end of a side is the end of an arc, and each end of an arc the
    // end of a side.
    const auto nearest = [](const Point& p, const std::vector<Point>& to) {
        double best = 1e300;
        for (const Point& q : to)
            best = std::min(best, distance(p, q));
        return best;
    };
    for (const Point& p : sides)
        EXPECT_LT(nearest(p, corners), 1e-9) << "(" << p.x << " " << p.y << ")\n" << r.out;
    for (const Point& p : corners)
        EXPECT_LT(nearest(p, sides), 1e-9) << "(" << p.x << " " << p.y << ")\n" << r.out;
    // There the arc starts on the very point a side ends on.
    ASSERT_EQ(firsts.size(), 4u) << r.out;
    for (const std::string& first : firsts)
        EXPECT_EQ(std::count(ends.begin(), ends.end(), first), 1) << first << "\n" << r.out;
}

TEST(D2conBitmapTracePrograms, TheJournalRecordsTheTracedObjectsSoThatLaterStatementsCanReferToThem)
{
    clear_scratch();
    write_fixtures();
    // In the first world: the journal cannot yet replay references to the
    // origin point that another world makes of itself.
    write_text("make.kex", prelude + R"kex(bitm_vectorize(bm_at("square.gif", point_relative(o, len(5), len(-3))))
bitm_vectorize(bm_at("ring.gif", point_relative(o, len(-20), len(4))))
bitm_vectorize(bm_at("rounded.gif", point_relative(o, len(30), len(30))))
for x in root.list_all do
  if x.type.name = "circle" then name(x, "rim") end
  if x.type.name = "line" then
    if x.name = "SpecialLine_1" then name(x, "side") end
  end
end
`renamed` nl [traced()] `end` nl
)kex");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string journal = read_text("j.kex");
    EXPECT_EQ(journal.find("bitm_vectorize"), std::string::npos) << journal;
    EXPECT_NE(journal.find("line_pointpoint ("), std::string::npos) << journal;
    EXPECT_NE(journal.find("\"SpecialLine_0\""), std::string::npos) << journal;
    // The rounded corners are arcs through points the sides end on.
    EXPECT_NE(journal.find("circle_3elements ("), std::string::npos) << journal;

    write_text("replay.kex", prelude + "kex(\"j.kex\")\n`replayed` nl [traced()] `end` nl\n");
    const Engine_result replayed = run_engine({"-batch", "-start", "replay.kex"});
    ASSERT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_EQ(replayed.out.find("***"), std::string::npos) << "the replay reports nothing\n" << replayed.out;
    const std::string original = between(made.out, "renamed\n", "end\n");
    ASSERT_NE(original.find("line side ("), std::string::npos) << made.out;
    ASSERT_NE(original.find("circle rim ("), std::string::npos) << made.out;
    EXPECT_EQ(between(replayed.out, "replayed\n", "end\n"), original) << replayed.out;
}

TEST(D2conBitmapTracePrograms, WhatCannotBeTracedIsRefusedWithAMessageAndChangesNothing)
{
    struct Case {
        const char* statement;
        const char* message;
        int status;
    };
    const std::vector<Case> cases = {
        {"bitm_vectorize(bm(\"blank.gif\", 0, 0))", "ERROR: D2con_bitmap_rec::vectorize - all found edges have length 0.",
         0},
        {"bitm_vectorize(wo)", "Invalid parameter type : bitm_vectorize Parameter with name  bitmap of type  bitmap", 4},
    };
    for (const Case& c : cases) {
        clear_scratch();
        write_fixtures();
        write_text("refused.kex", turned_world + c.statement + "\n`[traced ` [traced()] `]` nl\n");
        const Engine_result r = run_engine({"-batch", "-start", "refused.kex"});
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.statement << "\n" << r.out;
        EXPECT_NE(r.out.find("[traced ]"), std::string::npos) << c.statement << "\n" << r.out;
    }
}
