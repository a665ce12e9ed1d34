// The records of the module's values byte by byte, in both byte orders, and
// the records their readers refuse.

#include "val_fixture.h"

#include "d23bs_values/v_digits_rec.h"
#include "d23bs_values/v_fillstyle_rec.h"
#include "d23bs_values/v_mkm_symb_name.h"
#include "d23bs_values/v_styletype_rec.h"

#include "dbm/zor_value.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(D23bs_record_bytes, EveryRecordHasItsBytesInBothByteOrdersAndReadsBack)
{
    val_register();
    for (const Val_layout& l : val_layouts()) {
        // lsb chooses the byte order both for writing and for reading back; false puts the most
        // significant byte first.
        for (bool lsb : {false, true}) {
            SCOPED_TRACE(std::string(l.name) + (lsb ? " (least significant first)" : " (most significant first)"));
            std::unique_ptr<Zor_value> value = val_make(l.class_name);
            ASSERT_NE(value, nullptr);
            l.fill(value.get());
            const std::string bytes = val_record(value.get(), lsb);
            // A layout without little_endian bytes is expected to look the same in both orders, so
            // its big_endian text serves for both.
            EXPECT_EQ(val_hex(bytes), lsb && l.little_endian != nullptr ? l.little_endian : l.big_endian);
            std::unique_ptr<Zor_value> back = val_make(l.class_name);
            // The reader is given the version belonging to the class along with the bytes.
            EXPECT_TRUE(val_read(back.get(), bytes, lsb, val_version_of(l.class_name)));
            // The copy is checked by writing it again. This also works for classes whose ==
            // reports an error and gives false for two separate records.
            EXPECT_EQ(val_hex(val_record(back.get(), lsb)), val_hex(bytes));
        }
    }
}

// A refused record leaves the value as it was: it writes its old bytes.
TEST(D23bs_record_bytes, ShortAndDamagedRecordsAreRefusedAndLeaveTheValue)
{
    val_register();
    // The bytes are most significant first. Some values fit their field in the file but not the
    // record: size code 00 00 01 04 is 260, which cut to one byte would be 4, a valid A4, and dash
    // value 00 01 00 00 is 65536, which cut to 16 bits would be 0. A line style record is a
    // thickness of eight bytes, here 0.5, and a style of four. Style 7 needs a second style after
    // it, style 100 (64 in hex) a dash count and four bytes for each dash.
    const struct {
        const char* class_name;
        const char* bytes;
        const char* why;
    } refused[] = {
        {"an_rec", "3f f8 00 00", "short double"},
        {"len_rec", "", "nothing"},
        {"coord_rec", "3f f0 00 00 00 00 00 00 40 00 00 00 00 00 00 00 bf e0", "short third double"},
        {"digits_rec", "00 00 00 00 c8", "200 places would wrap to -66"},
        {"digits_rec", "00 00 00 00 89", "137 places"},
        {"digits_rec", "00 00 00 00 10", "16 places"},
        {"digits_rec", "00 ff ff ff ff", "negative places"},
        {"digits_rec", "02 00 00 00 03", "a flag other than 0 and 1"},
        {"digits_rec", "01 00 00", "short"},
        {"fillstyle_rec", "00 00 00 00 03", "hatch kind 3"},
        {"fillstyle_rec", "01 00 00 00", "short"},
        {"font_rec", "48 65 6c", "text without its end"},
        {"format_rec", "", "nothing"},
        {"size_rec", "00 00 00 04 40 6a 40 00 00 00 00 00 40 72 90 00 00 00", "short height"},
        {"size_rec", "00 00 00 06 40 6a 40 00 00 00 00 00 40 72 90 00 00 00 00 00", "code 6, no sheet"},
        {"size_rec", "00 00 01 04 40 6a 40 00 00 00 00 00 40 72 90 00 00 00 00 00", "code 260, beyond a byte"},
        {"size_rec", "ff ff ff ff 7f f8 00 00 00 00 00 00 40 72 90 00 00 00 00 00", "free width not a number"},
        {"att_list", "61", "text without its end"},
        {"mkm_symb_name", "00 2f 64 00 61 00", "extension missing"},
        {"mkm_symb_name", "02 00 00 00", "item flag 2"},
        {"mkm_symb_name", "01 6b 00 00 00 00 01 00 ff ff", "item block cut short"},
        {"styletype_rec", "3f e0 00 00 00 00 00 00 00 00", "short style"},
        {"styletype_rec", "3f e0 00 00 00 00 00 00 00 00 00 07", "style 7 without its second style"},
        {"styletype_rec", "3f e0 00 00 00 00 00 00 00 00 00 65", "style 101 without its marker"},
        {"styletype_rec", "3f e0 00 00 00 00 00 00 00 00 00 64 00 00 00 02 00 00 00 04", "dash list cut short"},
        {"styletype_rec", "3f e0 00 00 00 00 00 00 00 00 00 64 7f ff ff ff", "dash count past the end"},
        {"styletype_rec", "3f e0 00 00 00 00 00 00 00 00 00 64 ff ff ff ff", "negative dash count"},
        {"styletype_rec", "3f e0 00 00 00 00 00 00 00 00 00 64 00 00 00 01 00 01 00 00", "dash value above 16 bits"},
        {"table_rec", "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 09 00", "storage kind 9"},
        {"table_rec", "00 00 00 00 00 00 00 00 00 00 00 00", "id cut short"},
        {"table_rec", "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00 00 01 ff ff ff ff",
         "negative column count"},
        {"table_rec", "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00 00 01 61 00 00 00 00 07 00 00 00 0a",
         "column type 7"},
        {"table_rec", "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00 00 01 61 00 00 00 00 02 00 00 00 00",
         "text column of length 0"},
        {"table_rec", "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02 00 7f ff ff ff 00 00 00 01 61 00 00 00 00 00 00 00 00 0a",
         "more lines than the record holds"},
        {"table_rec", "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00 00 01 00 00 00 01 62 00 00 00 00 02 00 00 00 08 61 62 63",
         "text cell without its end"},
        {"table_rec", "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00 00 01 00 00 00 01 62 00 00 00 00 02 00 00 00 02 61 62 63 00",
         "text longer than its column"},
        {"table_rec", "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00 00 01 00 00 00 01 6e 00 00 00 00 03 00 00 00 0c 64 00 00 00 00 03 4d 36 00 00",
         "nested column keyed by nested tables"},
        {"table_rec", "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00 00 01 00 00 00 01 6e 00 00 00 00 03 00 00 00 0c 64 00 00 00 00 02 4d 36 00",
         "nested-table byte missing"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.class_name) + ": " + r.why);
        std::unique_ptr<Zor_value> value = val_make(r.class_name);
        // The bytes of the untouched value, written before the attempt, are the measure for the
        // check after it.
        const std::string before = val_record(value.get(), false);
        EXPECT_FALSE(val_read(value.get(), val_bytes(r.bytes), false, val_version_of(r.class_name)));
        // This catches a reader that stores the first fields before it finds a later one damaged,
        // as with a good width followed by a short height.
        EXPECT_EQ(val_hex(val_record(value.get(), false)), val_hex(before));
    }
}

TEST(D23bs_record_bytes, ATextOfTheItemBlockOf80CharactersIsRefusedAnd79Fit)
{
    val_register();
    // 79 characters and the terminating zero make 80 bytes; 80 characters need one more.
    for (std::size_t length : {79u, 80u}) {
        SCOPED_TRACE(length);
        const std::string text(length, 'k');
        // The flag byte 1 announces an item block. The text and its end come first, followed by
        // zero bytes for the other fields, so that only the length of this text differs between
        // the two runs. The zeros are added as characters or counted strings, because a "\0"
        // literal would append nothing.
        std::string bytes = std::string(1, '\1') + text + '\0' + std::string(4, '\0') + '\0' + std::string(4, '\0') +
                            '\0' + std::string(12, '\0') + '\0' + '\0' + '\0' + '\0' + '\0';
        D23bs_mkm_symb_name name;
        EXPECT_EQ(val_read(&name, bytes, false), length == 79);
        // After a refusal the name has no item block at all, not a partly filled one.
        EXPECT_EQ(name.item() != nullptr, length == 79);
    }
}

TEST(D23bs_record_bytes, ACombinedStyleReadsBackWithItsSecondStyleAndNestedOnesStopAtTheirBound)
{
    val_register();
    D23bs_styletype_rec combined;
    // The flag is not part of the written record: it is set here and expected to be false after
    // reading back.
    combined.set_broken_allowed(true);
    // This name stands for style 7, the combined one. It brings its own second style, dashed,
    // which is number 2 below.
    combined.set_style_name("solid_invisiblepart_dashed");
    D23bs_styletype_rec back;
    ASSERT_TRUE(val_read(&back, val_record(&combined, true), true));
    // The second style is used through this pointer further down, so a missing one has to end the
    // test here.
    ASSERT_NE(back.get_second_style(), nullptr);
    EXPECT_EQ(back.get_style(), 7);
    EXPECT_EQ(back.get_second_style()->get_style(), 2);
    EXPECT_FALSE(back.get_broken_allowed());
    // A record of nothing but style-7 headers would nest without end.
    std::string endless;
    // Each twelve bytes are thickness 0.5 and style 7, so each header is the second style of the
    // one before. The reader has to give up at its bound instead of descending 2000 levels.
    for (int i = 0; i < 2000; ++i)
        endless += val_bytes("3f e0 00 00 00 00 00 00 00 00 00 07");
    EXPECT_FALSE(val_read(&back, endless, false));
    // back still holds the style from the first reading: the refused record replaced nothing.
    EXPECT_EQ(back.get_second_style()->get_style(), 2);
    // A script's list nested as deep writes a record that reads back.
    std::string list = "{\"dotted\", 0.1}";
    // Each turn makes the list so far the second style of a new one, so the dotted style ends up
    // inside 40 combined ones.
    for (int i = 0; i < 40; ++i)
        list = "{\"solid_invisiblepart_dashed\", 0.5, " + list + "}";
    Kex_symbol_rec cell;
    ASSERT_EQ(kex_evaluate_expression(list.c_str(), &cell), 0);
    D23bs_styletype_rec deep;
    EXPECT_TRUE(deep.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex));
    const std::string bytes = val_record(&deep, false);
    D23bs_styletype_rec deep_back;
    ASSERT_TRUE(val_read(&deep_back, bytes, false));
    // The written record is compared with its own copy, so this shows that the writer's depth is
    // within the reader's bound, not how many of the 40 levels were kept from the script.
    EXPECT_EQ(val_hex(val_record(&deep_back, false)), val_hex(bytes));
}
