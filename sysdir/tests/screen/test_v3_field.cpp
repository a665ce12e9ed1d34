// The text logic of a field edited key by key.

#include "v3_screen/v3_field.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Edits a field's text by single keys without a display and checks the text, the cursor and the
// bell. Field holds the buffer, length and cursor that v3_field_apply_key changes in place, so a
// sequence of key() calls acts like typing into one field. Escape and Undo also share a buffer
// outside the field, which is why tests of them reset it first. Two-byte text is tested by calling
// the function directly, since key() does not pass that mode.
struct Field {
    explicit Field(const char* initial, int capacity_ = 10, int cursor_ = -1) : capacity(capacity_)
    {
        std::strcpy(text, initial);
        length = static_cast<int>(std::strlen(initial));
        // A negative cursor stands for the end of the text, so Field("abc") starts at 3.
        cursor = cursor_ < 0 ? length : cursor_;
    }
    V3_field_key_result key(std::uint32_t keysym, char ch = 0, bool full = false)
    {
        return v3_field_apply_key(keysym, ch, full, capacity, text, length, cursor);
    }
    std::string str() const { return std::string(text, static_cast<std::size_t>(length)); }
    // Must hold the capacity and a NUL; the largest field here has capacity 299 and just fits.
    char text[300] = {};
    int capacity;
    int length = 0;
    int cursor = 0;
};

TEST(V3Field, CursorKeysAndBells)
{
    struct Case {
        const char* initial;
        int cursor;
        std::uint32_t key;
        int cursor_after;
        bool bell;
    };
    // Each moving key is tried once where it can move and once at its limit, where the cursor
    // stays and the bell rings. An unknown key such as 0xFF50 changes nothing and is silent.
    const Case cases[] = {
        {"abc", 3, v3_key::right, 3, true},  {"abc", 1, v3_key::right, 2, false},
        {"abc", 0, v3_key::left, 0, true},   {"abc", 2, v3_key::left, 1, false},
        {"abc", 1, v3_key::end, 3, false},   {"abc", 3, v3_key::end, 3, true},
        {"abc", 2, v3_key::begin, 0, false}, {"abc", 0, v3_key::begin, 0, true},
        {"abc", 1, v3_key::tab, 1, true},    {"abc", 1, 0xFF50, 1, false}, // Home: nothing
    };
    for (const Case& c : cases) {
        Field f(c.initial, 10, c.cursor);
        const auto r = f.key(c.key);
        SCOPED_TRACE(testing::Message() << std::hex << c.key << " at " << c.cursor);
        EXPECT_EQ(f.cursor, c.cursor_after);
        EXPECT_EQ(r.bell, c.bell);
        EXPECT_EQ(f.str(), c.initial);
    }
}

TEST(V3Field, DeletingAndReturn)
{
    Field f("abcdef", 10, 3);
    // Backspace takes the character before the cursor, 'c', and moves back to 2; Delete then takes
    // the one at the cursor, 'd', and stays.
    EXPECT_FALSE(f.key(v3_key::backspace).bell);
    EXPECT_EQ(f.str(), "abdef");
    EXPECT_EQ(f.cursor, 2);
    EXPECT_FALSE(f.key(v3_key::del).bell);
    EXPECT_EQ(f.str(), "abef");
    EXPECT_STREQ(f.text, "abef") << "the NUL moved along";

    Field start("abc", 10, 0);
    EXPECT_TRUE(start.key(v3_key::backspace).bell);
    EXPECT_EQ(start.str(), "abc");
    Field end("abc");
    EXPECT_TRUE(end.key(v3_key::del).bell);

    Field r("abcdef", 10, 3);
    // Return ends the text at the cursor: with the cursor at 3, "abcdef" becomes "abc" and the
    // rest is lost.
    EXPECT_TRUE(r.key(v3_key::ret).returned);
    EXPECT_EQ(r.length, 3);
    EXPECT_STREQ(r.text, "abc");
    Field enter("ab", 10, 1);
    EXPECT_TRUE(enter.key(v3_key::kp_enter).returned);
    EXPECT_STREQ(enter.text, "a");
}

TEST(V3Field, Inserting)
{
    Field f("ac", 4, 1);
    f.key('b', 'b');
    EXPECT_STREQ(f.text, "abc");
    EXPECT_EQ(f.cursor, 2);
    // The cursor stands at 2 after 'b', so 'd' goes before 'c'. That makes four characters, the
    // whole capacity.
    f.key('d', 'd');
    EXPECT_STREQ(f.text, "abdc");
    // A full buffer ignores the key without a bell.
    const auto full = f.key('e', 'e');
    EXPECT_FALSE(full.bell);
    EXPECT_STREQ(f.text, "abdc");
    // A field whose drawn text reaches the edge rings.
    Field edge("ab");
    EXPECT_TRUE(edge.key('c', 'c', true).bell);
    EXPECT_STREQ(edge.text, "ab");
    // A key without a character inserts nothing.
    Field none("ab");
    none.key(0x1000041, 0);
    EXPECT_STREQ(none.text, "ab");
    EXPECT_EQ(none.length, 2);
}

TEST(V3Field, EscapeAndUndo)
{
    v3_field_reset_undo();
    Field f("hello", 10, 2);
    f.key(v3_key::escape);
    EXPECT_EQ(f.length, 0);
    EXPECT_EQ(f.cursor, 0);
    EXPECT_STREQ(f.text, "");
    f.key('x', 'x');
    // Undo replaces the whole text, including the 'x' typed since, and puts the cursor at 0. The
    // saved text is not used up.
    f.key(v3_key::undo);
    EXPECT_STREQ(f.text, "hello");
    EXPECT_EQ(f.cursor, 0);
    f.key(v3_key::undo);
    EXPECT_STREQ(f.text, "hello") << "Undo again gives the same text";
}

TEST(V3Field, UndoIsCutToTheField)
{
    // Escape in a long field, Undo in a short one: the short buffer holds
    // its capacity and its NUL, never more.
    v3_field_reset_undo();
    Field big("abcdefghijklmnopqrstuvwxyz", 200);
    big.key(v3_key::escape);
    // Capacity 5 plus the NUL is 6 bytes. The '#' filling leaves no zero byte behind, so the
    // string can end correctly just if Undo writes the NUL.
    char small[6];
    std::memset(small, '#', sizeof small);
    int length = 0, cursor = 0;
    v3_field_apply_key(v3_key::undo, 0, false, 5, small, length, cursor);
    EXPECT_EQ(length, 5);
    EXPECT_STREQ(small, "abcde");

    // The undo buffer itself keeps at most 259 characters.
    Field huge(std::string(290, 'q').c_str(), 299);
    huge.key(v3_key::escape);
    EXPECT_EQ(v3_field_undo_text().size(), static_cast<std::size_t>(v3_undo_capacity));
}

TEST(V3Field, TranslatedKeys)
{
    // These codes win over the character passed in, here 'z'. The cast is needed because plain
    // char may be signed and would make 176 negative.
    for (std::uint32_t k : {176u, 177u, 196u, 214u, 220u, 223u, 228u, 246u, 252u})
        EXPECT_EQ(static_cast<unsigned char>(v3_translate_key(k, false, 'z')), k);
    EXPECT_EQ(v3_translate_key(0xFFB5, false, 0), '5') << "keypad 5";
    EXPECT_EQ(v3_translate_key(0xFFAB, false, 0), '+');
    EXPECT_EQ(v3_translate_key('q', false, 'Q'), 'Q') << "live keys give the X event's character";
    EXPECT_EQ(v3_translate_key('q', true, 'Q'), 'q') << "replayed keys give themselves";
}

} // namespace

namespace {

TEST(V3Field, TwoByteCharacters)
{
    // "a", one two-byte character, "b".
    const char initial[] = "a\xB0\xA1" "b";
    Field f(initial, 10, 1);
    f.key(v3_key::right, 0, false);
    EXPECT_EQ(f.cursor, 2) << "one byte at a time without the mode";
    f.cursor = 1;
    // The last argument turns on the two-byte mode: the cursor jumps from 1 to 3 over both bytes,
    // and Delete and Backspace remove both together.
    v3_field_apply_key(v3_key::right, 0, false, f.capacity, f.text, f.length, f.cursor, true);
    EXPECT_EQ(f.cursor, 3);
    v3_field_apply_key(v3_key::left, 0, false, f.capacity, f.text, f.length, f.cursor, true);
    EXPECT_EQ(f.cursor, 1);
    v3_field_apply_key(v3_key::del, 0, false, f.capacity, f.text, f.length, f.cursor, true);
    EXPECT_STREQ(f.text, "ab");
    EXPECT_EQ(f.length, 2);

    Field g(initial, 10, 3);
    v3_field_apply_key(v3_key::backspace, 0, false, g.capacity, g.text, g.length, g.cursor, true);
    EXPECT_STREQ(g.text, "ab");
    EXPECT_EQ(g.cursor, 1);
}

TEST(V3Field, TextRuns)
{
    const std::vector<V3_text_run> runs = v3_text_runs("ab\xB0\xA1\xB0\xA2" "c\xB0");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FALSE(runs[0].two_byte);
    EXPECT_EQ(runs[0].bytes, "ab");
    ASSERT_TRUE(runs[1].two_byte);
    ASSERT_EQ(runs[1].codes.size(), 2u);
    // 0xB0 * 94 + 0xA1 - 15166 is 16544 + 161 - 15166 = 1539; the next character gives 1540.
    // Neighbouring second bytes give neighbouring codes.
    EXPECT_EQ(runs[1].codes[0], 0xB0 * 94 + 0xA1 - 15166);
    EXPECT_EQ(runs[1].codes[1], 0xB0 * 94 + 0xA2 - 15166);
    EXPECT_EQ(runs[2].bytes, "c\xB0") << "a lone high byte is a one-byte character";
}

} // namespace
