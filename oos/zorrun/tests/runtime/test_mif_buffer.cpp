/*
 * Checks a byte buffer that writes and reads chars, shorts, ints, floats, doubles and strings in
 * either byte order. The tests cover its three ways of meeting a full block: growing its own,
 * refusing when the caller's block is fixed, and handing the block on through an overridden
 * overflow. Reading starts by moving the position back or by laying a second buffer over the same
 * bytes. The last test compares Zor_mif_run, which writes several items with one announced size,
 * against the single writers.
 */
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<unsigned char> bytes_of(const Zor_mif_buffer_class& b)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.get_block());
    return {p, p + b.get_used_size()};
}

// A buffer that hands full blocks on, as the model file writer does.
class Flushing_buffer : public Zor_mif_buffer_class {
public:
    Flushing_buffer(char* block, int32_t size) : Zor_mif_buffer_class(block, size) {}
    // Called when the next item does not fit. The bytes up to the current position are saved, not
    // the whole block, since an item may leave a gap at the end. Returning true lets the write go
    // on in the restarted block.
    zor_boolean overflow(int32_t) override
    {
        flushed.append(get_block(), static_cast<std::size_t>(get_position()));
        restart_block();
        return true;
    }
    // Holds the blocks handed on so far; what still sits in the block has to be added by the test.
    std::string flushed;
};

} // namespace

TEST(MifBuffer, WordLayoutsInBothByteOrders)
{
    struct Case {
        bool lsb_first;
        std::vector<unsigned char> expected;
    };
    // The items follow one another without padding: 1 + 2 + 4 + 4 + 8 + 3 = 22 bytes. The flag
    // reverses the bytes within a number but leaves the string alone. 1.5 is 3f c0 00 00 as an
    // IEEE float.
    const Case cases[] = {
        {false, {0x7f, 0x01, 0x02, 0xfe, 0xdc, 0xba, 0x98, 0x3f, 0xc0, 0x00, 0x00,
                 0x40, 0x09, 0x21, 0xfb, 0x54, 0x44, 0x2d, 0x18, 'a', 'b', 0}},
        {true, {0x7f, 0x02, 0x01, 0x98, 0xba, 0xdc, 0xfe, 0x00, 0x00, 0xc0, 0x3f,
                0x18, 0x2d, 0x44, 0x54, 0xfb, 0x21, 0x09, 0x40, 'a', 'b', 0}},
    };
    for (const Case& c : cases) {
        // Four bytes are far too few for the 22 written, so this also makes the buffer grow.
        Zor_mif_buffer_class b(4);
        b.set_byte_order_flag(c.lsb_first);
        b.put_char(0x7f);
        b.write_short(0x0102);
        b.put_int(static_cast<int32_t>(0xfedcba98u));
        b.put_float(1.5);
        b.put_double(3.141592653589793);
        b.put_string("ab");
        EXPECT_EQ(bytes_of(b), c.expected) << c.lsb_first;

        // The reader works on the memory of b, so b must outlive it, and it needs the same byte
        // order flag as the writer.
        Zor_mif_buffer_class r(b.get_block(), b.get_used_size());
        r.set_byte_order_flag(c.lsb_first);
        EXPECT_EQ(r.get_char(), 0x7f);
        EXPECT_EQ(r.get_short(), 0x0102);
        EXPECT_EQ(r.get_int(), static_cast<int32_t>(0xfedcba98u));
        EXPECT_EQ(r.get_float(), 1.5);
        EXPECT_EQ(r.get_double(), 3.141592653589793);
        Zor_dynstring s;
        EXPECT_TRUE(r.get_string(s));
        EXPECT_EQ(s, "ab");
        EXPECT_FALSE(r.read_error());
    }
}

TEST(MifBuffer, ShortsAreSignExtendedAndFloatsNarrowed)
{
    Zor_mif_buffer_class b;
    b.write_short(-2);
    b.put_float(0.1);
    b.set_position(0);
    // Stored as ff fe; without sign extension this would read as 65534.
    EXPECT_EQ(b.get_short(), -2);
    // 0.1 loses precision when stored as a float, so the value read equals 0.1f widened to double
    // and not 0.1.
    EXPECT_EQ(b.get_float(), static_cast<double>(0.1f));
}

TEST(MifBuffer, FixedWidthStringsArePaddedWithZeros)
{
    Zor_mif_buffer_class b;
    // A width of n takes n + 1 bytes: "abcdef" is cut to three characters and a zero, and "x" is
    // followed by three zeros.
    b.put_string("abcdef", 3); // at most n characters, always terminated
    b.put_string("x", 3);
    b.put_string("abc", 3);
    b.put_string(Zor_dynstring("dyn"));
    const std::vector<unsigned char> expected = {'a', 'b', 'c', 0,   'x', 0,   0,   0,
                                                 'a', 'b', 'c', 0,   'd', 'y', 'n', 0};
    EXPECT_EQ(bytes_of(b), expected);
}

TEST(MifBuffer, StringIntoASmallBufferFailsInsideTheString)
{
    const char data[] = "hello\0next";
    Zor_mif_buffer_class r(const_cast<char*>(data), sizeof data);
    char small[4];
    int32_t count = -1;
    EXPECT_FALSE(r.get_string(small, sizeof small, &count));
    EXPECT_STREQ(small, "hel"); // cut and terminated
    EXPECT_EQ(count, 3);
    // The position stays at the first character not delivered, so a further call could fetch the
    // rest. When the string fits, as below, the position also passes its zero: 5 + 1 = 6.
    EXPECT_EQ(r.get_position(), 3);

    r.set_position(0);
    char fits[6];
    zor_boolean ok = false;
    EXPECT_TRUE(r.get_string(fits, sizeof fits, &ok));
    EXPECT_TRUE(ok);
    EXPECT_STREQ(fits, "hello");
    EXPECT_EQ(r.get_position(), 6);
}

TEST(MifBuffer, ReadingPastTheEndGivesZerosAndAFlag)
{
    const char data[] = {1, 2, 3};
    Zor_mif_buffer_class r(const_cast<char*>(data), sizeof data);
    EXPECT_EQ(r.get_int(), 0);
    EXPECT_TRUE(r.read_error());
    EXPECT_EQ(r.get_position(), 0); // nothing consumed
    // The flag is cleared so that the check after get_double proves a new failure.
    r.clear_read_error();
    EXPECT_EQ(r.get_short(), 0x0102);
    EXPECT_EQ(r.get_double(), 0.0);
    EXPECT_TRUE(r.read_error());
    char out[4];
    EXPECT_FALSE(r.get_bytes(out, 2));
    // The position is 2 of 3, so one more byte can be read but not two. The failed get_bytes
    // consumed nothing, which is why get_char still finds the 3.
    EXPECT_TRUE(r.would_pass_end(2));
    EXPECT_FALSE(r.would_pass_end(1));
    EXPECT_EQ(r.get_char(), 3);
    Zor_dynstring s("old");
    EXPECT_FALSE(r.get_string(s)); // no terminating zero left
    // A failed read empties the target; the old content does not survive.
    EXPECT_EQ(s, "");
}

TEST(MifBuffer, GrowingBufferKeepsItsBytes)
{
    Zor_mif_buffer_class b(2);
    for (int32_t i = 0; i < 1000; ++i)
        ASSERT_TRUE(b.put_int(i));
    EXPECT_EQ(b.get_used_size(), 4000);
    EXPECT_GE(b.size(), 4000);
    // Moves the position back to the start. The block address is fetched after the writes because
    // growing may have moved the block.
    b.set_free_area(b.get_block());
    for (int32_t i = 0; i < 1000; ++i)
        ASSERT_EQ(b.get_int(), i);
    EXPECT_TRUE(b.get_free_flag());
}

TEST(MifBuffer, FixedBlockRefusesWhatCannotFit)
{
    char block[16];
    // The buffer is told of 6 bytes in an array of 16. The first int takes 4 and leaves 2, too few
    // for another, while block + 7 below is a valid pointer that lies outside the buffer.
    Zor_mif_buffer_class b(block, 6);
    EXPECT_TRUE(b.put_int(1));
    Mes_print_capture captured;
    EXPECT_FALSE(b.put_int(2));
    EXPECT_FALSE(b.put_string("too long for it"));
    const std::string out = captured.take();
    EXPECT_NE(out.find("attempt to write big entity to mif_buffer - must be split !"), std::string::npos);
    EXPECT_EQ(b.get_position(), 4); // nothing half-written
    b.set_free_area(block + 7);
    EXPECT_NE(captured.take().find("position outside the buffer"), std::string::npos);
    EXPECT_EQ(b.get_position(), 4);
}

TEST(MifBuffer, OverflowHandsFullBlocksOn)
{
    char block[8];
    Flushing_buffer b(block, sizeof block);
    // 0x41424344 is "ABCD" with the high byte first. Two ints fill the block, and it is handed on
    // when the next one arrives: at the third and the fifth int. The fifth stays in the block, so
    // the position is 4.
    for (int32_t i = 0; i < 5; ++i)
        b.put_int(0x41424344 + i);
    EXPECT_EQ(b.get_flushed_blocks(), 2);
    EXPECT_EQ(b.flushed, "ABCDABCEABCFABCG");
    EXPECT_EQ(b.get_position(), 4);
    Mes_print_capture captured;
    // Handing the block on cannot help here, as 10 bytes exceed even an empty block of 8.
    EXPECT_FALSE(b.put_bytes("0123456789", 10)); // larger than a whole block
    EXPECT_NE(captured.take().find("must be split"), std::string::npos);
    EXPECT_TRUE(b.set_position_if_changed(block + 1));
    EXPECT_FALSE(b.set_position_if_changed(block + 1));
}

TEST(MifBuffer, IntsOnAFileDescriptorAreBigEndian)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    EXPECT_TRUE(mif_write_int(fds[1], 0x01020304));
    EXPECT_TRUE(mif_write_int(fds[1], -2));
    ASSERT_EQ(write(fds[1], "\x05\x06", 2), 2);
    // With the writing end closed, the last read meets the end of the data after two bytes instead
    // of waiting for more.
    close(fds[1]);
    unsigned char raw[4];
    ASSERT_EQ(read(fds[0], raw, 4), 4);
    EXPECT_EQ(std::vector<unsigned char>(raw, raw + 4), (std::vector<unsigned char>{1, 2, 3, 4}));
    int32_t value = 0;
    EXPECT_TRUE(mif_read_int(fds[0], &value));
    EXPECT_EQ(value, -2);
    EXPECT_FALSE(mif_read_int(fds[0], &value)); // only two bytes left
    close(fds[0]);
}

// A run stores the bytes the single writers store, whether the block has
// room for it, has none (a growing buffer, a buffer that hands its block
// on), is told too few bytes, or cannot take all of them.
TEST(MifBuffer, RunWritesTheBytesOfSingleItems)
{
    // Generic, so the same calls drive both a run and the Single adapter. The items take 1 + 2 + 4
    // + 8 + 3 + 1 = 19 bytes, 16 of them without the string.
    const auto items = [](auto& w) {
        w.put_char('x');
        w.put_short(-3);
        w.put_int(0x01020304);
        w.put_double(-2.5);
        w.put_string(Zor_dynstring("ab"));
        w.put_char('y');
    };
    // Gives the buffer the method names of a run. Once a write fails, ok stops the later ones, as
    // a run does.
    struct Single {
        Zor_mif_buffer_class& b;
        bool ok = true;
        void put_char(char v) { ok = ok && b.put_char(v); }
        void put_short(int16_t v) { ok = ok && b.write_short(v); }
        void put_int(int32_t v) { ok = ok && b.put_int(v); }
        void put_double(double v) { ok = ok && b.put_double(v); }
        void put_string(const Zor_dynstring& v) { ok = ok && b.put_string(v); }
    };
    for (const bool lsb : {false, true}) {
        Zor_mif_buffer_class expected;
        expected.set_byte_order_flag(lsb);
        Single single{expected};
        items(single);
        items(single);
        ASSERT_TRUE(single.ok);
        const std::vector<unsigned char> want = bytes_of(expected);
        // Announced sizes: exact, short by a few bytes, none at all.
        for (const int32_t announced : {16, 10, 0}) {
            // Two rounds need 38 bytes: 4096 holds both, 20 holds the first round of 19, and 3 has
            // to grow within the first.
            for (const int32_t block : {4096, 20, 3}) {
                Zor_mif_buffer_class b(block);
                b.set_byte_order_flag(lsb);
                for (int twice = 0; twice < 2; ++twice) {
                    Zor_mif_run run(&b, announced);
                    items(run);
                    EXPECT_TRUE(run.ok());
                }
                EXPECT_EQ(bytes_of(b), want) << lsb << " " << announced << " " << block;
                EXPECT_EQ(b.get_position(), static_cast<int32_t>(want.size()));
            }
        }
        char window[12];
        // The window of 12 bytes is smaller than the announced 16, so the run cannot get its whole
        // room at once even from an empty block.
        Flushing_buffer f(window, sizeof window);
        f.set_byte_order_flag(lsb);
        for (int twice = 0; twice < 2; ++twice) {
            Zor_mif_run run(&f, 16);
            items(run);
            EXPECT_TRUE(run.ok());
        }
        // The bytes since the last overflow are still in the window and have to be added before
        // comparing.
        f.flushed.append(window, static_cast<std::size_t>(f.get_position()));
        EXPECT_EQ(f.flushed, std::string(want.begin(), want.end())) << lsb;
    }
    // A block that takes only part of the run: the items that fit are
    // stored, the first that does not fails, and none after it is written.
    char small[9];
    Zor_mif_buffer_class fixed(small, sizeof small);
    Mes_print_capture captured;
    {
        Zor_mif_run run(&fixed, 16);
        items(run);
        EXPECT_FALSE(run.ok());
    }
    // Char, short and int take 1 + 2 + 4 = 7 of the 9 bytes, and the double fails. The final 'y'
    // would fit in the two bytes left but is not written, so the output has no hole.
    EXPECT_EQ(fixed.get_position(), 7);
    EXPECT_NE(captured.take().find("must be split"), std::string::npos);
    // A run without a buffer accepts calls, writes nothing and reports failure through ok.
    Zor_mif_run none(nullptr, 4);
    none.put_int(1);
    EXPECT_FALSE(none.ok());
}
