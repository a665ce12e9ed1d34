// Parameter icons from text: 48 rows of 6 bytes, the leftmost pixel of a
// byte in bit 0; hexadecimal digits two a byte (the first in the low half),
// pixel characters eight a byte.

#include "d23bs_core/s_compat_inputs.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// One text with its reader, hex or pixels, and the few bytes of the icon that it sets.
struct Case {
    const char* what;
    bool hex;
    std::string text;
    std::vector<std::pair<std::size_t, uint8_t>> bytes;  // index, value; every other byte is 0
};

}  // namespace

TEST(ParameterIcons, TextsFillTheBytesRowByRow)
{
    const std::string x_row = "X" + std::string(47, '0');
    // A hex digit's highest bit is its leftmost pixel, so its bits land mirrored: 8 gives 0x01,
    // and in "fFa" the a (1010) gives 0x05 in the low half of byte 1. For pixels, " 0.0 0 *" sets
    // positions 2 and 7, 0x04 + 0x80 = 0x84.
    const std::vector<Case> cases = {
        {"hex 8 then 0", true, "80", {{0, 0x01}}},
        {"hex 0 then 8", true, "08", {{0, 0x10}}},
        {"hex 1 is the fourth pixel", true, "10", {{0, 0x08}}},
        {"hex letters of either case", true, "fFa", {{0, 0xFF}, {1, 0x05}}},
        {"hex skips what is no digit", true, "x8-g\n0 1", {{0, 0x01}, {1, 0x08}}},
        {"hex second row at byte 6", true, std::string(12, '0') + "8", {{6, 0x01}}},
        {"pixels one X and zeros", false, x_row, {{0, 0x01}}},
        {"pixels blank and 0 are clear", false, " 0.0 0 *", {{0, 0x84}}},
        {"pixels skip control characters", false, "\n\tX\r\nX", {{0, 0x03}}},
        {"pixels second line is the second row", false, std::string(48, ' ') + "\n" + "X", {{6, 0x01}}},
        {"pixels ninth is the next byte", false, "        X", {{1, 0x01}}},
    };
    for (const Case& c : cases) {
        const D23bs_icon_bits bits = c.hex ? d23bs_icon_from_hex(c.text) : d23bs_icon_from_pixels(c.text);
        // 48 rows of 6 bytes make 288. A wrong size ends the test here, before the bytes are
        // compared.
        ASSERT_EQ(bits.size(), 288u) << c.what;
        std::vector<uint8_t> expected(288, 0);
        for (const auto& [at, value] : c.bytes)
            expected[at] = value;
        EXPECT_EQ(bits, expected) << c.what;
    }
}

// An icon takes 576 hex digits or 2304 pixel characters, so 1000 and 3000 run past its end; the
// surplus must neither grow the result nor wrap round to its start.
TEST(ParameterIcons, FillingStopsAfterTheLastRow)
{
    const D23bs_icon_bits hex = d23bs_icon_from_hex(std::string(1000, 'F'));
    EXPECT_EQ(hex, std::vector<uint8_t>(288, 0xFF));
    const D23bs_icon_bits pixels = d23bs_icon_from_pixels(std::string(3000, '#'));
    EXPECT_EQ(pixels, std::vector<uint8_t>(288, 0xFF));
    // Text without digits still yields an icon of full size, all clear.
    EXPECT_EQ(d23bs_icon_from_hex(""), std::vector<uint8_t>(288, 0));
}
