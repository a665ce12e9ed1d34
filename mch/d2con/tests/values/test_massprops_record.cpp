// The mass-properties choice: its fourteen properties in the script and
// file forms and its default names.

#include "rec_cells.h"
#include "rec_fixture.h"

#include "d2con_values/v_massprops_rec.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// A blank follows each name, the last one too, so an empty name would show as two blanks in a row.
std::string names_of(const D2con_massprops_rec& m)
{
    std::string text;
    for (const Zor_dynstring& n : m.variable_names)
        text += std::string(n.content()) + " ";
    return text;
}
}  // namespace

TEST(D2con_massprops_record, ANewRecordWritesFourteenUnselectedEntries)
{
    rec_register();
    D2con_massprops_rec m;
    Kex_symbol_rec written;
    m.WRITE_TO_SYMBOL(&written, &dbm_no_reason);
    const std::string text = rec_text(&written);
    // rfind() from position 0 with result 0 is a prefix test: the list must begin with these two
    // entries. The closing double brace in the next check makes the third keyword the last entry.
    EXPECT_EQ(text.rfind("{{false, \"circumference\", \"\"}, {false, \"area\", \"\"}, ", 0), 0u) << text;
    EXPECT_NE(text.find("{false, \"radiiofgiration\", \"\"}}"), std::string::npos);
    D2con_massprops_rec back;
    ASSERT_TRUE(back.READ_FROM_SYMBOL(&written, &dbm_no_reason));
    EXPECT_EQ(back.selected, 0u);
}

TEST(D2con_massprops_record, EntriesSelectAndNamePropertiesAndAWrongKeywordStopsTheRead)
{
    rec_register();
    // An entry is a group of an optional boolean, a keyword and an optional name. Without the
    // boolean the property is selected, and without the name the old one stays. The bit number is
    // the property's index: area is 1, mass is 3.
    const struct {
        const char* why;
        Kex_symbol_rec cell;
        bool ok;
        uint32_t selected;
        const char* mass_name;
    } cases[] = {
        {"selected without name", rec_group({rec_group({rec_boolean(true), rec_string("area")})}), true, 1u << 1, "old"},
        {"keyword and name without boolean", rec_group({rec_group({rec_string("mass"), rec_string("M1")})}), true, 1u << 3,
         "M1"},
        {"capital keyword", rec_group({rec_group({rec_boolean(true), rec_string("Area")})}), false, 0, "old"},
        {"later entries not read after a failing one",
         rec_group({rec_group({rec_string("area")}), rec_group({rec_string("nothing")}), rec_group({rec_string("mass")})}),
         false, 1u << 1, "old"},
        {"name that is no string", rec_group({rec_group({rec_string("mass"), rec_integer(3)})}), false, 1u << 3, "old"},
        {"entry that is no group", rec_group({rec_string("mass")}), false, 0, "old"},
        {"empty group", rec_group({}), false, 0, "old"},
        {"unselected", rec_group({rec_group({rec_boolean(false), rec_string("mass"), rec_string("x")})}), true, 0, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        D2con_massprops_rec m;
        // Bit 5 is set beforehand to show that a read clears the old selection even when it fails.
        // What was taken before the failure stays: in the case with a number as name, bit 3 is
        // already set when the name is refused.
        m.selected = 1u << 5;
        m.variable_names[3] = "old";
        Kex_symbol_rec cell = c.cell;
        EXPECT_EQ(m.READ_FROM_SYMBOL(&cell, &dbm_no_reason), c.ok);
        EXPECT_EQ(m.selected, c.selected);
        EXPECT_STREQ(m.variable_names[3].content(), c.mass_name);
    }
}

TEST(D2con_massprops_record, DefaultNamesFillOnlyTheEmptyOnes)
{
    D2con_massprops_rec m;
    m.variable_names[1] = "Area";
    m.set_default_names();
    EXPECT_EQ(names_of(m), "U Area V m Ix Iy Ip Iz Wx Wy Mx My Mc Rg ");
}

TEST(D2con_massprops_record, TheFileFormHoldsTheWordAndTheNamesAndRefusesACutRecord)
{
    rec_register();
    D2con_massprops_rec m;
    m.selected = 0x0003;
    m.variable_names[0] = "U";
    for (bool lsb : {false, true}) {
        const Rec_form form{lsb, false, 0, 2};
        // The word takes four bytes in the form's byte order. The names follow as zero-terminated
        // text, the same in both orders: 55 00 is "U", and each empty name is a single zero.
        const std::string bytes = rec_write(&m, form);
        EXPECT_EQ(rec_hex(bytes), rec_hex(rec_bytes(std::string(lsb ? "03 00 00 00 " : "00 00 00 03 ") +
                                                    "55 00 00 00 00 00 00 00 00 00 00 00 00 00 00")));
        D2con_massprops_rec back;
        ASSERT_TRUE(rec_read(&back, bytes, form));
        EXPECT_TRUE(back.is_selected(0));
        EXPECT_TRUE(back.is_selected(1));
        EXPECT_FALSE(back.is_selected(2));
        EXPECT_STREQ(back.variable_names[0].content(), "U");
    }
    // Cut in the word, after the first name, and in a name without its zero.
    for (const char* cut : {"00 00", "00 00 00 03 55 00", "00 00 00 03 00 00 00 00 00 00 00 00 00 00 00 00 00 41"}) {
        SCOPED_TRACE(cut);
        D2con_massprops_rec back;
        back.variable_names[2] = "kept";
        // Unlike the script form, a refused file read stores nothing: the selection stays 0 even
        // where the word 00 00 00 03 was complete.
        EXPECT_FALSE(rec_read(&back, rec_bytes(cut), Rec_form{false, false, 0, 2}));
        EXPECT_STREQ(back.variable_names[2].content(), "kept");
        EXPECT_EQ(back.selected, 0u);
    }
}
