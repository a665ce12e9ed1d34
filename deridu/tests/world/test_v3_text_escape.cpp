// The "@" escapes of V3 texts, decoded and written back.

#include "v3_world/v3_text_escape.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The decode tests run through here. The buffer holds exactly `capacity` characters filled with
// 'X', and the count starts at -1, so a missing zero or an unset count fails the checks. The
// result is cut at the returned count, so the zero is not part of it.
std::string unescape(const std::string& text, std::size_t capacity = 256)
{
    std::string out(capacity, 'X');
    int count = -1;
    const int written = g2d_text_unescape(text.c_str(), text.size(), capacity, out.data(), &count);
    EXPECT_EQ(written, count);
    EXPECT_EQ(out[static_cast<std::size_t>(written)], '\0');
    return out.substr(0, static_cast<std::size_t>(written));
}

// Spells expected characters as codes, which keeps the tests independent of the encoding of this
// source. The step through unsigned char gives codes above 127 the same bits whether char is
// signed or not.
std::string bytes(std::initializer_list<int> codes)
{
    std::string s;
    for (int c : codes) {
        s.push_back(static_cast<char>(static_cast<unsigned char>(c)));
    }
    return s;
}

// The expectation is a std::string so that a row can use either a literal or bytes().
struct Decode_case {
    const char* text;
    std::string expected;
};

TEST(V3TextEscape, DecodesEverySequence)
{
    // Codes above 127 are those of ISO 8859-1, such as 252 for u with diaeresis. A number ends at
    // the first non-digit or after three digits, and "@321" gives 321 - 256 = 65, an "A".
    const Decode_case cases[] = {
        {"@u\"", bytes({252})},
        {"@ss", bytes({223})},
        {"@65", "A"},
        {"@0651", "A1"},          // three digits at most
        {"@321", bytes({65})},    // modulo 256
        {"@9x", bytes({9, 'x'})},
        {"@@", "@"},
        {"@#", bytes({24})},
        {"@=", bytes({25})},
        {"@/0", bytes({29})},
        {"@%", bytes({30})},
        {"@+-", bytes({31})},
        {"@m", bytes({181})},
        {"@|_", bytes({27})},
        {"@A\"@A'@A^@A`@A~", bytes({196, 193, 194, 192, 195})},
        {"@E\"@E'@E^@E`", bytes({203, 201, 202, 200})},
        {"@I\"@I'@I^@I`", bytes({207, 205, 206, 204})},
        {"@O\"@O'@O^@O`@O~", bytes({214, 211, 212, 210, 213})},
        {"@U\"@U'@U^@U`", bytes({220, 218, 219, 217})},
        {"@a\"@a'@a^@a`@a~", bytes({228, 225, 226, 224, 227})},
        {"@e\"@e'@e^@e`", bytes({235, 233, 234, 232})},
        {"@i\"@i'@i^@i`", bytes({239, 237, 238, 236})},
        {"@o\"@o'@o^@o`@o~", bytes({246, 243, 244, 242, 245})},
        {"@u\"@u'@u^@u`", bytes({252, 250, 251, 249})},
        {"Gr@u\"@sse", bytes({'G', 'r', 252, 223, 'e'})},
        // Not escapes: the "@" stays and the scan goes on after it.
        {"@x", "@x"},
        {"a@", "a@"},
        {"@E~", "@E~"},       // no tilde on E
        {"@u", "@u"},         // letter without its mark
        {"@s", "@s"},
        {"@+", "@+"},
        {"@/1", "@/1"},
        {"@|", "@|"},
        {"@@65", "@65"},      // the doubled "@" is consumed whole
    };
    for (const Decode_case& c : cases) {
        EXPECT_EQ(unescape(c.text), c.expected) << c.text;
    }
}

TEST(V3TextEscape, LengthEndsTheScanAndCutsSequencesShort)
{
    char out[16];
    int count = 0;
    // Only "@u" is read: the mark lies beyond the length.
    EXPECT_EQ(g2d_text_unescape("@u\"", 2, sizeof out, out, &count), 2);
    // A sequence cut off by the length stays as written, just like one cut off by the end of the
    // text.
    EXPECT_STREQ(out, "@u");
    // Digits beyond the length are not read.
    EXPECT_EQ(g2d_text_unescape("@65", 2, sizeof out, out, &count), 1);
    // The octal literal is the character with code 6: "@6" was decoded as a number, so this is not
    // the digit '6'.
    EXPECT_EQ(out[0], '\6');
    // A zero before the length ends the text.
    EXPECT_EQ(g2d_text_unescape("ab\0cd", 5, sizeof out, out, &count), 2);
    EXPECT_STREQ(out, "ab");
}

TEST(V3TextEscape, CapacityKeepsRoomForTheZero)
{
    char out[8];
    std::memset(out, 'X', sizeof out);
    int count = -1;
    EXPECT_EQ(g2d_text_unescape("abcdef", 6, 4, out, &count), 3);
    EXPECT_EQ(count, 3);
    EXPECT_STREQ(out, "abc");
    // Capacity 4 covers indices 0 to 3, three characters and the zero, so index 4 must keep its
    // fill.
    EXPECT_EQ(out[4], 'X');
    // A sequence counts as the one character it gives.
    EXPECT_EQ(g2d_text_unescape("@u\"@ssz", 7, 3, out, &count), 2);
    // Seven characters of input shrink to two, which with the zero fill capacity 3; the "z" finds
    // no room.
    EXPECT_EQ(std::string(out), bytes({252, 223}));
    EXPECT_EQ(g2d_text_unescape("abc", 3, 1, out, &count), 0);
    EXPECT_STREQ(out, "");
    // With capacity 0 there is no room even for the zero, so the buffer must stay as it was,
    // unlike capacity 1, which gives an empty text.
    out[0] = 'X';
    EXPECT_EQ(g2d_text_unescape("abc", 3, 0, out, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(out[0], 'X');
}

TEST(V3TextEscape, EscapeDoublesAtSignsAndDecodesBack)
{
    // The last text looks like two escapes but is meant literally. It becomes "@@65@@u" plus the
    // quote, and the doubled signs keep the decoder from reading a number or an umlaut.
    const std::string texts[] = {"a@b", "@", "@@x@", "no sign", bytes({'M', 252, 'n'}), "@65@u\""};
    for (const std::string& text : texts) {
        char escaped[64];
        const int n = g2d_text_escape(text.c_str(), escaped, sizeof escaped);
        EXPECT_EQ(static_cast<std::size_t>(n), std::strlen(escaped));
        EXPECT_EQ(unescape(escaped), text) << text;
    }
    char out[16];
    EXPECT_EQ(g2d_text_escape("a@b", out, sizeof out), 4);
    EXPECT_STREQ(out, "a@@b");
}

TEST(V3TextEscape, EscapeNeverExceedsCapacityNorSplitsAPair)
{
    // The capacity includes the zero: "ab@c" with 5 holds "ab", the pair and the zero, while "@"
    // alone would need 3.
    struct Case {
        const char* text;
        std::size_t capacity;
        const char* expected;
    };
    const Case cases[] = {
        {"abcdef", 4, "abc"},
        {"ab@c", 4, "ab"},      // "@@" and the zero would need 5
        {"ab@c", 5, "ab@@"},
        {"@", 2, ""},
        {"abc", 1, ""},
    };
    for (const Case& c : cases) {
        // Larger than any capacity in the table, so the element just behind the capacity exists
        // and can serve as a guard.
        char out[16];
        std::memset(out, 'X', sizeof out);
        const int n = g2d_text_escape(c.text, out, c.capacity);
        EXPECT_STREQ(out, c.expected) << c.text << " " << c.capacity;
        // The return value is the length actually written, not the length the whole text would
        // need, as snprintf would answer.
        EXPECT_EQ(static_cast<std::size_t>(n), std::strlen(c.expected));
        EXPECT_EQ(out[c.capacity], 'X');
    }
    char untouched = 'X';
    EXPECT_EQ(g2d_text_escape("abc", &untouched, 0), 0);
    EXPECT_EQ(untouched, 'X');
}

}  // namespace
