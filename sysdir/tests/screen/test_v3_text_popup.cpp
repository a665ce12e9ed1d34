// The layout of text popups and which answer field a position hits.

#include "v3_screen/v3_text_popup.h"

#include <gtest/gtest.h>

namespace {

// Lays out popup strings and then hit-tests pixel positions against such a layout. A % ends a line
// and text after the last line end counts only for the width. Brackets enclose the answer fields,
// with < > marking the default. Fields are numbered from 1, so the hit test can answer 0 for a
// miss.
TEST(V3TextPopup, LinesFieldsAndTheDefault)
{
    const V3_popup_layout l = v3_layout_text_popup("Save the model ?%[ yes ]  < no >%");
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[0].text, "Save the model ?");
    EXPECT_EQ(l.lines[1].text, "  yes      no  ") << "brackets are drawn as blanks";
    EXPECT_EQ(l.lines[0].number, 2);
    EXPECT_EQ(l.lines[1].number, 3);
    ASSERT_EQ(l.fields.size(), 2u);
    EXPECT_EQ(l.fields[0].first, 0);
    EXPECT_EQ(l.fields[0].last, 6);
    EXPECT_FALSE(l.fields[0].is_default);
    EXPECT_EQ(l.fields[1].first, 9);
    EXPECT_EQ(l.fields[1].last, 14);
    EXPECT_EQ(l.default_field, 2);
    EXPECT_EQ(l.longest, 16);
    EXPECT_EQ(l.line_count, 4);
}

TEST(V3TextPopup, LineEndsAndUnendedLines)
{
    const V3_popup_layout l = v3_layout_text_popup("first\nsecond%never shown");
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[1].text, "second");
    EXPECT_EQ(l.lines[1].number, 4) << "a line end leaves an empty line";
    // "first" stands on row 2, its line end moves on two rows to 4, and the % one more to 5.
    EXPECT_EQ(l.line_count, 2 + 2 + 1);
    EXPECT_EQ(l.longest, 11) << "the unended line still counts for the width";

    EXPECT_EQ(v3_layout_text_popup("no field here%").default_field, -1);
    EXPECT_TRUE(v3_layout_text_popup("").lines.empty());
    // Only the first 1023 characters are laid out.
    const V3_popup_layout cut = v3_layout_text_popup(std::string(1023, 'a') + "%");
    // The % is character 1024 and is cut off, so the letters remain an unended line.
    EXPECT_TRUE(cut.lines.empty());
}

TEST(V3TextPopup, FieldUnderThePointer)
{
    const V3_popup_layout l = v3_layout_text_popup("Stop ?%[ yes ]  < no >%");
    V3_popup_geometry g;
    g.x = 100;
    g.y = 50;
    g.width = 200;
    g.cell_width = 10;
    g.line_height = 20;
    // Line 3 (the fields') is 15 long: x0 = 100 + (200 - 150) / 2 + 5 =
    // 130, its top = 50 + 2 * 20 - 10 = 80; the fields span columns 0 to 6
    // and 9 to 14, open at both ends.
    struct Case {
        int x, y, field;
    };
    // Field 2 runs from 130 + 9 * 10 = 220 to 130 + 14 * 10 = 270, so 221 and 269 hit but 270
    // misses.
    for (const Case c : {Case{131, 81, 1}, Case{189, 119, 1}, Case{130, 90, 0}, Case{190, 90, 0}, Case{221, 90, 2},
                         Case{269, 90, 2}, Case{270, 90, 0}, Case{150, 80, 0}, Case{150, 120, 0}, Case{150, 60, 0}}) {
        EXPECT_EQ(v3_popup_field_at(l, g, c.x, c.y), c.field) << c.x << "," << c.y;
    }
}

} // namespace
