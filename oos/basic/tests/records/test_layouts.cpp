// The records of the value classes, byte by byte, in both byte orders: each
// value is written, compared with its bytes and read back into a new value
// of its node, which must write the same bytes again.

#include "rec_fixture.h"
#include "rec_layouts.h"
#include "rec_value_file.h"

#include "basic_records/v_longstring.h"
#include "basic_records/v_matrix_4_by_4.h"
#include "basic_records/v_real.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/zor_value.h"
#include "kex/kex_symbol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Checks what the value classes write as records and what they refuse to read, first one record at
// a time and then as a whole model file. rec_layouts supplies a node, a function that fills its
// value, the version and the expected bytes; rec_record and rec_read do the writing and reading.
// Comparing the bytes of a second writing with those of the first spares a comparison of members
// for each class. The nodes must be registered before values are made from them.
TEST(Basic_record_layouts, EveryRecordHasItsBytesInBothByteOrdersAndReadsBack)
{
    rec_register();
    for (const Layout& l : rec_layouts()) {
        for (bool lsb : {false, true}) {
            SCOPED_TRACE(std::string(l.name) + (lsb ? " (least significant first)" : " (most significant first)"));
            std::unique_ptr<Zor_value> value(dbm_new_value(l.node));
            ASSERT_NE(value, nullptr);
            l.fill(value.get());
            const std::string bytes = rec_record(value.get(), lsb);
            // A layout without little_endian bytes has the same record in both byte orders, so the
            // big_endian text then serves for both.
            EXPECT_EQ(rec_hex(bytes), lsb && l.little_endian != nullptr ? l.little_endian : l.big_endian);
            std::unique_ptr<Zor_value> back(dbm_new_value(l.node));
            EXPECT_TRUE(rec_read(back.get(), bytes, l.version, lsb));
            EXPECT_EQ(rec_hex(rec_record(back.get(), lsb)), rec_hex(bytes));
        }
    }
}

TEST(Basic_record_layouts, UnknownRecordVersionsAndShortRecordsAreRefused)
{
    rec_register();
    // There are several grounds for refusal. A version the class does not know fails even with
    // bytes of the right length, as a boolean of version 1 does; version 0 records fail when they
    // end early, as a color with three bytes or a dynstring without its closing zero. The
    // shortstring has 32 characters before its zero.
    const struct {
        zor_node_rec* node;
        int version;
        const char* bytes;
    } refused[] = {
        {&n_basic_boolean, 1, "01"},
        {&n_basic_color, 1, "00 00 00 01"},
        {&n_basic_color, 0, "00 00 01"},
        {&n_basic_dreal, 0, "3f f8 00 00"},
        {&n_basic_dynstring, 0, "61 62"},
        {&n_basic_int, 1, "00 00 00 01"},
        {&n_basic_real, 0, "3f 00"},
        // Texts that do not fit their arrays.
        {&n_basic_shortstring, 0, "30 31 32 33 34 35 36 37 38 39 30 31 32 33 34 35 36 37 38 39 30 31 32 33 34 35 36 37 38 39 "
                                  "30 31 00"},
        {&n_basic_message_rec, 0, "71 00 79 00"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.node->name) + " " + r.bytes);
        std::unique_ptr<Zor_value> value(dbm_new_value(r.node));
        EXPECT_FALSE(rec_read(value.get(), rec_bytes(r.bytes), r.version, false));
    }
}

TEST(Basic_record_layouts, AMatrixIsSixteenDoublesAndReadsBackTheIdentity)
{
    rec_register();
    Basic_matrix_4_by_4 m;
    const std::string bytes = rec_record(&m, true);
    // Sixteen doubles of 8 bytes make 16 * 8 = 128, with nothing in front or behind.
    EXPECT_EQ(bytes.size(), 128u);
    Basic_matrix_4_by_4 back;
    // One element is spoilt first, so that the identity found afterwards comes from the record and
    // not from the constructor.
    back.elements[1] = 9;
    ASSERT_TRUE(rec_read(&back, bytes, 0, true));
    // The diagonal of four rows of four lies at 0, 5, 10 and 15, the indexes divisible by 5.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(back.elements[i], i % 5 == 0 ? 1.0 : 0.0) << i;
}

TEST(Basic_record_layouts, ALongTextOf255CharactersReadsBackAndALongerOneIsRefused)
{
    rec_register();
    Basic_longstring text;
    std::string longest(255, 'a');
    Kex_symbol_rec cell;
    // A script text that is too long is cut, here from 300 characters to 255, and still counts as
    // read. A record with 256 characters, tried at the end, is refused instead.
    cell.set_string(std::string(300, 'a').c_str());
    ASSERT_TRUE(text.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex));
    EXPECT_EQ(std::string(text.text), longest);
    const std::string bytes = rec_record(&text, false);
    // The 255 characters and the closing zero.
    EXPECT_EQ(bytes.size(), 256u);
    Basic_longstring back;
    EXPECT_TRUE(rec_read(&back, bytes, 0, false));
    EXPECT_FALSE(rec_read(&back, std::string(256, 'b') + '\0', 0, false));
}

TEST(Basic_record_layouts, ASingleReadBackIsTheSingleNotTheDouble)
{
    rec_register();
    Basic_real r;
    // 0.1 has no exact binary form, so the single differs from the double. The value read back
    // equals 0.1f, and widened to a double it is not 0.1.
    r.set(0.1);
    Basic_real back;
    ASSERT_TRUE(rec_read(&back, rec_record(&r, false), 0, false));
    EXPECT_TRUE(static_cast<const Zor_value&>(back) == r);
    EXPECT_NE(static_cast<double>(back.value), 0.1);
    EXPECT_EQ(back.value, 0.1f);
}

TEST(Basic_record_layouts, AFileOfEveryValueTypeIsReadAndWrittenAgainToTheSameBytes)
{
    rec_register();
    std::vector<std::unique_ptr<Zor_value>> values = rec_every_value();
    // The values as they are made come first and the filled ones follow, so a class can occur in
    // the file both with its initial and with set contents.
    for (const Layout& l : rec_layouts()) {
        values.emplace_back(dbm_new_value(l.node));
        l.fill(values.back().get());
    }
    const std::string first = rec_value_file(values);
    ASSERT_FALSE(first.empty());
    std::vector<std::unique_ptr<Zor_value>> back;
    bool complete = false;
    ASSERT_TRUE(rec_read_value_file(first, &back, &complete));
    // The return value alone is not enough: the reader also returns true when it stopped at a
    // record that failed, with only the values before it.
    EXPECT_TRUE(complete);
    // Ends the test when the numbers differ, since the loop below uses one index for both lists.
    ASSERT_EQ(back.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(back[i]->get_node(), values[i]->get_node()) << i;
    const std::string second = rec_value_file(back);
    EXPECT_EQ(rec_hex(second), rec_hex(first));
}
