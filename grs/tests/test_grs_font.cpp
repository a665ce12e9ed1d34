// Output fonts: the built-in tables, decoding, measuring, stroking through a
// driver, character geometry and the font list.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "grs/grs_font.h"
#include "grs/grs_hpgl.h"
#include "grs_test_support.h"
#include "runtime/mes_print.h"

namespace {

// Looks the name up exactly, without the fall-back to the default font that grs_font_rec_find has,
// so that a missing built-in font shows as a failure.
grs_font_rec& font(const char* name)
{
    grs_font_rec* f = grs_font_rec_lookup(name);
    EXPECT_NE(f, nullptr) << name;
    return *f;
}

// Cuts one character's program out of the table: the advance, then op codes with their operands,
// up to and including the closing 0. It has to walk op by op because operands may be 0 too: the
// blank {385, 1, 385, 0, 0} ends at its fifth word, not at its fourth.
std::vector<int16_t> program(const grs_font_rec& f, int32_t code)
{
    const std::span<const int16_t> p = f.glyph_program(code);
    std::size_t n = 1;
    // Operand counts by op code: 1 and 2 take a point, 4 a centre and a radius, 3 and 5 take five
    // words; entry 0 is not used.
    const int operands[6] = {0, 2, 2, 5, 3, 5};
    while (n < p.size() && p[n] != 0) n += 1 + (p[n] > 0 && p[n] < 6 ? operands[p[n]] : 0);
    // If no closing 0 turned up, n has reached or passed the end, and the minimum keeps the copy
    // within the span.
    return {p.begin(), p.begin() + static_cast<long>(std::min(n + 1, p.size()))};
}

TEST(BuiltInFonts, GivenRowsOfTheProportionalTable)
{
    const grs_font_rec& h = font("Helvetica");
    // Units are thousandths of the text height. Code 65 reads: advance 1000, move to (115, 0),
    // line to (500, 1000), line to (885, 0), move to (231, 308), line to (769, 308), move to
    // (1000, 0), end.
    const std::vector<std::pair<int32_t, std::vector<int16_t>>> rows = {
        {32, {385, 1, 385, 0, 0}},
        {65, {1000, 1, 115, 0, 2, 500, 1000, 2, 885, 0, 1, 231, 308, 2, 769, 308, 1, 1000, 0, 0}},
        {79, {1231, 4, 615, 500, 500, 1, 1231, 0, 0}},
        {29, {1231, 1, 115, 0, 2, 1115, 1000, 4, 615, 500, 500, 1, 1115, 1000, 1, 1231, 0, 0}},
        {30, {636, 4, 212, 884, 116, 1, 636, 0, 0}},
        {31, {750, 1, 189, 215, 2, 580, 215, 1, 385, 324, 2, 385, 715, 1, 580, 520, 2, 189, 520,
              1, 750, 0, 0}},
    };
    for (const auto& [code, words] : rows) EXPECT_EQ(program(h, code), words) << code;
    for (int32_t c = '0'; c <= '9'; ++c) EXPECT_EQ(h.glyph_program(c)[0], 769) << c;
    for (int32_t c = 20; c <= 23; ++c) EXPECT_EQ(h.glyph_program(c)[0], 1430) << c;
    // These codes share the space's program: they advance by 385 and draw nothing.
    std::set<int32_t> blanks = {26, 28};
    for (int32_t c = 0; c <= 19; ++c) blanks.insert(c);
    for (int32_t c = 128; c <= 160; ++c) blanks.insert(c);
    for (const int32_t c : blanks) EXPECT_EQ(program(h, c), (std::vector<int16_t>{385, 1, 385, 0, 0})) << c;
}

TEST(BuiltInFonts, CourierIsFixedPitchWithTwoExceptions)
{
    const grs_font_rec& c = font("Courier");
    EXPECT_EQ(c.glyph_program(0)[0], 889);
    for (int code = 1; code < 256; ++code) {
        // Codes from 128 up become negative where char is signed and must still find their own
        // advance. Code 0 is left out of the loop because as text it would be an empty string.
        const char text[2] = {static_cast<char>(code), 0};
        const double expected = code == 17 ? 0.0 : code == 127 ? 0.385 : 0.889;
        EXPECT_DOUBLE_EQ(c.char_width(text, nullptr), expected) << code;
    }
}

// Every program of both tables ends inside the table with a move to its
// advance; Courier has only moves and lines; every mark that is not a blank
// draws something.
TEST(BuiltInFonts, EveryGlyphIsCompleteAndDrawsWhatItShould)
{
    for (const char* name : {"Helvetica", "Courier"}) {
        const grs_font_rec& f = font(name);
        std::set<int16_t> ops;
        for (int32_t code = 0; code < 256; ++code) {
            const std::vector<int16_t> p = program(f, code);
            ASSERT_GE(p.size(), 5u) << name << " " << code;
            ASSERT_EQ(p.back(), 0) << name << " " << code;
            const std::vector<int16_t> tail(p.end() - 4, p.end());
            EXPECT_EQ(tail, (std::vector<int16_t>{1, p[0], 0, 0})) << name << " " << code;
            std::size_t strokes = 0;
            // Steps over the operands so that they are not taken for op codes; the bound leaves
            // the closing 0 out of the set.
            for (std::size_t i = 1; i + 1 < p.size();) {
                ops.insert(p[i]);
                strokes += p[i] != 1;
                i += 1 + (p[i] == 1 || p[i] == 2 ? 2 : p[i] == 4 ? 3 : 5);
            }
            const bool mark = (code >= 20 && code <= 127 && code != 26 && code != 28 && code != 32 &&
                               code != 127) || code >= 161;
            if (mark) {
                EXPECT_GT(strokes, 0u) << name << " " << code;
            }
        }
        if (std::string(name) == "Courier")
            EXPECT_EQ(ops, (std::set<int16_t>{1, 2}));
        else
            EXPECT_EQ(ops, (std::set<int16_t>{1, 2, 3, 4, 5}));
    }
}

TEST(FontDecoding, EscapesAndTheirNearMisses)
{
    const grs_font_rec& h = font("Helvetica");
    struct row {
        const char* text;
        int32_t chars;
        double width;
    } rows[] = {
        {"@065", 1, 1.0},                  // "A"
        {"@0655", 2, 1.0 + 0.769},         // "A" and "5"
        {"@999", 1, 0.385},                // above the table: the blank
        {"@06", 3, 0},                     // fewer than four bytes
        {"@0x5", 4, 0},                    // not three digits
        {"A@", 2, 0},
    };
    for (const row& r : rows) {
        EXPECT_EQ(h.char_count(r.text), r.chars) << r.text;
        double plain = 0;
        // A width of 0 in a row marks text without a valid escape: its expected width is the sum
        // over its bytes, measured one at a time.
        if (r.width == 0) {
            for (const char* p = r.text; *p; ++p) {
                const char one[2] = {*p, 0};
                plain += h.char_width(one, nullptr);
            }
        }
        EXPECT_DOUBLE_EQ(h.text_width(r.text), r.width != 0 ? r.width : plain) << r.text;
    }
    int32_t bytes = 0;
    // The byte count tells a caller how far to move on in the text: 4 for an escape.
    EXPECT_DOUBLE_EQ(h.char_width("@065", &bytes), 1.0);
    EXPECT_EQ(bytes, 4);
}

TEST(FontList, LookUpIsExactAndTheDefaultFallsBackToHelvetica)
{
    EXPECT_EQ(grs_font_rec_lookup("helvetica"), nullptr);
    EXPECT_STREQ(grs_font_rec_find("helvetica")->get_name(), "Helvetica");
    // The built-in fonts, newest first.
    std::vector<std::string> names;
    for (grs_font_rec* f = grs_font_list_head(); f; f = f->get_next()) names.push_back(f->get_name());
    const std::vector<std::string> tail = {"HelveticaBold", "Helvetica", "HelveticaLight",
                                           "CourierBold", "Courier", "CourierLight"};
    ASSERT_GE(names.size(), tail.size());
    // Only the end of the list is compared, as fonts made later are put in front of the built-in
    // ones.
    EXPECT_EQ(std::vector<std::string>(names.end() - 6, names.end()), tail);
    EXPECT_EQ(font("CourierLight").get_weight(), 0);
    EXPECT_EQ(font("Courier").get_weight(), 1);
    EXPECT_EQ(font("HelveticaBold").get_weight(), 2);
    EXPECT_TRUE(font("Courier").is_postscript_font());
    EXPECT_FALSE(font("CourierBold").is_postscript_font());

    EXPECT_STREQ(grs_font_rec_set_default("Courier")->get_name(), "Courier");
    EXPECT_STREQ(grs_font_rec_find("nothing")->get_name(), "Courier");
    // An unknown name gives null and also drops the earlier choice: the default is Helvetica
    // again, not Courier.
    EXPECT_EQ(grs_font_rec_set_default("nothing"), nullptr);
    EXPECT_STREQ(grs_font_rec_get_default()->get_name(), "Helvetica");
    {
        // A font of the same name shadows the built-in one while it lives.
        static const int32_t index[33] = {};
        // The index holds only zeros, and the one program it points to advances by 500 of 1000, so
        // "AB" measures 2 * 0.5 = 1.0.
        static const int16_t words[] = {500, 1, 500, 0, 0};
        grs_font_rec shadow("Helvetica", 1000, 32, index, words, 5);
        EXPECT_EQ(grs_font_rec_set_default("Helvetica"), &shadow);
        EXPECT_DOUBLE_EQ(grs_font_rec_find("x")->text_width("AB"), 1.0);
    }
    // Leaving the block destroys the shadow while it is the default, so its end must also make the
    // built-in font the default again.
    EXPECT_STREQ(grs_font_rec_get_default()->get_name(), "Helvetica");
    EXPECT_DOUBLE_EQ(grs_font_rec_get_default()->text_width("AB"), 1.0 + 0.923);
}

TEST(FontDrawing, ArcsStayArcsOnlyWhenTheGlyphIsUndistorted)
{
    const grs_font_rec& h = font("Helvetica");
    using calls = std::vector<logging_driver::call>;
    auto draw = [&](const char* text, double width_factor, double slant, int32_t mirror) {
        logging_driver d;
        const Point at{0, 0};
        // Height 1000 makes one drawing unit equal to one table unit.
        h.draw_text(&d, text, &at, 0, 1000, width_factor, slant, mirror, nullptr);
        return d.calls;
    };
    auto ops = [](const calls& c) {
        std::string s;
        for (const auto& one : c) s += one.op + " ";
        return s;
    };
    // A stretch or a slant turns a circle into an ellipse, which arc_3p cannot express, so the two
    // bows of "B" then come out as polylines.
    EXPECT_EQ(ops(draw("B", 1, 0, 0)), "line line arc_3p line line arc_3p line ");
    EXPECT_EQ(ops(draw("B", 1.5, 0, 0)), "line line polyline line line polyline line ");
    EXPECT_EQ(ops(draw("B", 1, 0.2, 0)), "line line polyline line line polyline line ");
    EXPECT_EQ(ops(draw("O", 1, 0, 0)), "fill_arc ");
    EXPECT_EQ(ops(draw("O", 1, 0.2, 0)), "polyline ");
    // Width factor 0 counts as 1; the escape draws its character.
    const calls zero = draw("BA", 0, 0, 0), one = draw("BA", 1, 0, 0), esc = draw("@066A", 1, 0, 0);
    ASSERT_EQ(zero.size(), one.size());
    ASSERT_EQ(esc.size(), one.size());
    for (std::size_t i = 0; i < one.size(); ++i)
        for (std::size_t j = 0; j < one[i].pts.size(); ++j) {
            EXPECT_DOUBLE_EQ(zero[i].pts[j].x, one[i].pts[j].x);
            EXPECT_DOUBLE_EQ(esc[i].pts[j].y, one[i].pts[j].y);
        }
    // Mirrored in y the arcs run the other way: start and end change places.
    const calls plain = draw("B", 1, 0, 0), flipped = draw("B", 1, 0, 1);
    // Entry 2 is the first arc of "line line arc_3p"; its points are centre, start and end.
    const logging_driver::call& a = plain[2];
    const logging_driver::call& b = flipped[2];
    ASSERT_EQ(b.op, "arc_3p");
    EXPECT_NEAR(b.pts[1].x, a.pts[2].x, 1e-9);
    EXPECT_NEAR(b.pts[1].y, -a.pts[2].y, 1e-9);
    EXPECT_NEAR(b.pts[2].y, -a.pts[1].y, 1e-9);
    // Stretched polygons follow the radius: 2 pi / acos(499 / 500) = 99.3, so a
    // circle of radius 500 has 99 chords.
    EXPECT_EQ(draw("O", 1.5, 0, 0)[0].pts.size(), 100u);
}

TEST(FontDrawing, EndPointLiesBeyondTheLastAdvanceInTheTextsDirection)
{
    const grs_font_rec& h = font("Helvetica");
    logging_driver d;
    const Point at{5, 7};
    Point end;
    h.draw_text(&d, "AB", &at, 0, 10, 1, 0, 0, &end);
    // Advances and the extra 0.16 are in text heights: 5 + 10 * 2.083 = 25.83.
    EXPECT_NEAR(end.x, 5 + 10 * (1.0 + 0.923 + 0.16), 1e-9);
    EXPECT_NEAR(end.y, 7, 1e-9);
    // Upwards (drawing y grows downwards), stretched.
    h.draw_text(&d, "AB", &at, M_PI / 2, 10, 2, 0, 0, &end);
    EXPECT_NEAR(end.x, 5, 1e-9);
    // The width factor stretches the advances but not the 0.16: 7 - 10 * (3.846 + 0.16) = -33.06.
    EXPECT_NEAR(end.y, 7 - 10 * (2 * (1.0 + 0.923) + 0.16), 1e-9);
    // Every stroke of "A" lies inside its box.
    logging_driver box;
    h.draw_text(&box, "A", &at, 0, 10, 1, 0, 0, nullptr);
    ASSERT_EQ(box.ops(), "line line line ");
    for (const auto& c : box.calls)
        for (const Point& p : c.pts) {
            // The strokes of "A" run from 115 to 885 in the table, so at height 10 from 1.15 to
            // 8.85 right of the start.
            EXPECT_GE(p.x, 5 + 1.15 - 1e-9);
            EXPECT_LE(p.x, 5 + 8.85 + 1e-9);
            EXPECT_GE(p.y, 7 - 10 - 1e-9);
            EXPECT_LE(p.y, 7 + 1e-9);
        }
}

TEST(FontGeometry, StrokesOfOneCharacterAboutTheOrigin)
{
    const grs_font_rec& h = font("Helvetica");
    logging_driver d;
    // Spells a list as its node kinds; in the expectations below 0 is a line, 1 a circle, 2 an arc
    // and 3 a polyline.
    auto kinds = [](const grs_geometry_node* n) {
        std::string s;
        for (; n; n = n->next) s += std::to_string(n->kind) + " ";
        return s;
    };
    grs_geometry_node* list = nullptr;
    h.glyph_geometry(&d, "A", 0, 1000, 1, 0, 0, &list);
    ASSERT_EQ(kinds(list), "0 0 0 ");
    EXPECT_DOUBLE_EQ(list->points[0].x, 115);
    // The table's y grows upwards and the drawing's downwards, so the apex at 1000 comes out as
    // -1000.
    EXPECT_DOUBLE_EQ(list->points[1].y, -1000);
    h.glyph_geometry(&d, "O", 0, 10, 1, 0, 0, &list);  // appended
    EXPECT_EQ(kinds(list), "0 0 0 1 ");
    EXPECT_DOUBLE_EQ(list->next->next->next->radius, 5);
    // The caller has to free the list, and one call on the head covers the appended nodes too.
    grs_geometry_free(list);

    // The arcs of "B" join the lines around them.
    list = nullptr;
    h.glyph_geometry(&d, "B", 0, 1000, 1, 0, 0, &list);
    ASSERT_EQ(kinds(list), "0 0 2 0 0 2 0 ");
    std::vector<const grs_geometry_node*> n;
    for (const grs_geometry_node* p = list; p; p = p->next) n.push_back(p);
    // Nodes 2 and 5 are the arcs in "0 0 2 0 0 2 0", so both have a neighbour on either side.
    for (const std::size_t arc : {2u, 5u}) {
        const Point before = n[arc - 1]->points[1], after = n[arc + 1]->points[0];
        const Point s = n[arc]->points[1], e = n[arc]->points[2];
        // An arc may be stored against the direction of the pen, so either of its ends may meet
        // the line before it. The comparison is exact: a gap from rounding would count as a break.
        const bool joined_before = (s.x == before.x && s.y == before.y) || (e.x == before.x && e.y == before.y);
        const bool joined_after = (s.x == after.x && s.y == after.y) || (e.x == after.x && e.y == after.y);
        EXPECT_TRUE(joined_before && joined_after) << arc;
    }
    grs_geometry_free(list);

    // Stretched arcs become polylines; the escape is not decoded here.
    list = nullptr;
    h.glyph_geometry(&d, "B", 0, 1000, 2, 0, 0, &list);
    EXPECT_EQ(kinds(list), "0 0 3 0 0 3 0 ");
    grs_geometry_free(list);
    list = nullptr;
    // Just the first character is taken, so the text gives the same nodes as a lone "@".
    h.glyph_geometry(&d, "@065", 0, 1000, 1, 0, 0, &list);
    grs_geometry_node* at_sign = nullptr;
    h.glyph_geometry(&d, "@", 0, 1000, 1, 0, 0, &at_sign);
    EXPECT_EQ(kinds(list), kinds(at_sign));
    grs_geometry_free(list);
    grs_geometry_free(at_sign);
}

// Drivers that have no text primitive of their own stroke texts through the
// output fonts.
TEST(FontDrawing, BaseReductionAndPlotterStrokeTheirTexts)
{
    logging_driver d;
    const Point at{10, 10};
    d.font("Helvetica", "H", &at, 0, 5, 1, 0, 0, nullptr);
    EXPECT_EQ(d.ops(), "line line line ");
    d.calls.clear();
    // Drawing here does not fall back to the default font: an unknown name draws nothing.
    d.font("NoSuchFont", "H", &at, 0, 5, 1, 0, 0, nullptr);
    EXPECT_EQ(d.ops(), "");

    grs_hpgl_rec plotter("hpgl_text", "hpg", 0, true);
    Mes_print_capture quiet;
    ASSERT_TRUE(plotter.open("text.hpg", 150, 210, nullptr, 1, 0, 0, ""));
    plotter.font("Helvetica", "I", &at, 0, 5, 1, 0, 0, nullptr);
    plotter.close();
    const std::string file = read_file("text.hpg");
    // The file is read after the close, when the driver is done with it; pd is the HP-GL
    // instruction that lowers the pen, so it shows that the text was stroked.
    EXPECT_NE(file.find("pd;"), std::string::npos) << file;
}

}  // namespace
