// A node's message record: the same record back from a script cell and from
// the model file buffer; a wrong cell or a short buffer changes nothing.

#include <gtest/gtest.h>

#include "kex/kex.h"
#include "runtime/mes_io.h"
#include "runtime/mif_buffer.h"

#include <string>

namespace {

// Expected values in the tests below are worked out from these fields; the file size 32 depends on
// the length of each text, so a changed string changes that sum.
message_io_rec sample()
{
    message_io_rec r;
    r.application = "geo";
    r.number = 16701;
    r.mes_class = 10;
    r.texts[0] = "Point";
    r.texts[1] = "Pick a point";
    r.texts[2] = "";
    return r;
}

// A failed evaluation is reported with its text, but the caller still gets the cell: gtest's
// ASSERT macros cannot be used in a function that returns a value.
Kex_symbol_rec evaluate(const char* text)
{
    Kex_program_area area;
    Kex_symbol_rec cell;
    EXPECT_EQ(area.kex_evaluate_expression(text, &cell), 0) << text;
    return cell;
}

TEST(MessageRecord, AScriptCellGivesTheSameRecordBack)
{
    const message_io_rec r = sample();
    Kex_symbol_rec cell;
    r.write_to_symbol(&cell);
    ASSERT_EQ(cell.type(), symbol_group);
    // Six members: application, number, class and the three texts.
    EXPECT_EQ(kex_group_length(&cell), 6);
    message_io_rec back;
    ASSERT_TRUE(back.read_from_symbol(&cell));
    EXPECT_TRUE(back == r);

    // Read into the record already filled above, so the old values must be replaced.
    Kex_symbol_rec typed = evaluate("{\"basic\", 3, 5, \"a\", \"b\", \"c\"}");
    ASSERT_TRUE(back.read_from_symbol(&typed));
    EXPECT_EQ(back.application, "basic");
    EXPECT_EQ(back.number, 3);
    EXPECT_EQ(back.texts[2], "c");
}

TEST(MessageRecord, ACellOfAnotherFormIsRefusedAndChangesNothing)
{
    // In order: no group, an empty one, five members, seven, then six with one wrong type each:
    // number, class, second text, application.
    for (const char* text : {"\"geo\"", "{}", "{\"geo\", 1, 2, \"a\", \"b\"}", "{\"geo\", 1, 2, \"a\", \"b\", \"c\", \"d\"}",
                             "{\"geo\", \"1\", 2, \"a\", \"b\", \"c\"}", "{\"geo\", 1, 2.5, \"a\", \"b\", \"c\"}",
                             "{\"geo\", 1, 2, \"a\", 7, \"c\"}", "{1, 1, 2, \"a\", \"b\", \"c\"}"}) {
        message_io_rec r = sample();
        Kex_symbol_rec cell = evaluate(text);
        EXPECT_FALSE(r.read_from_symbol(&cell)) << text;
        EXPECT_TRUE(r == sample()) << text;
    }
    message_io_rec r = sample();
    EXPECT_FALSE(r.read_from_symbol(nullptr));
}

TEST(MessageRecord, TheFileFormReadsBackAndAShortBufferFailsWithoutChange)
{
    Zor_mif_buffer_class out;
    ASSERT_TRUE(sample().write_to_file(&out));
    // "geo" takes 3 + 1 bytes, the two words 4 each, "Point" 5 + 1, "Pick a point" 12 + 1 and the
    // empty text 1: 32 in all.
    const int32_t used = out.get_used_size();
    // application, two words, three texts, each text with its zero byte
    EXPECT_EQ(used, 4 + 8 + 6 + 13 + 1);

    Zor_mif_buffer_class in(out.get_block(), used);
    message_io_rec back;
    ASSERT_TRUE(back.read_from_file(&in));
    EXPECT_TRUE(back == sample());
    EXPECT_EQ(in.get_position(), used);

    // Every cut of the record is refused, at the same position.
    for (int32_t n = 0; n < used; ++n) {
        // At n = 31 only the last text's zero byte is missing, so nothing may be stored before the
        // whole record is read.
        Zor_mif_buffer_class cut(out.get_block(), n);
        message_io_rec r;
        r.application = "kept";
        EXPECT_FALSE(r.read_from_file(&cut)) << n;
        EXPECT_EQ(r.application, "kept") << n;
        EXPECT_EQ(cut.get_position(), 0) << n;
    }
}

} // namespace
