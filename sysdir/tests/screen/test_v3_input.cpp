// Key bindings, the event records on file and the replay keys.

#include "v3_screen/v3_input.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// A few X names and their keysyms, as XStringToKeysym answers them.
std::uint32_t names(const std::string& name)
{
    static const std::map<std::string, std::uint32_t> table = {
        {"F1", 0xFFBE}, {"F2", 0xFFBF}, {"Return", 0xFF0D}, {"a", 0x61}, {"A", 0x41}, {"Delete", 0xFFFF},
        {"KP_Enter", 0xFF8D}, {"Undo", 0xFF65},
    };
    const auto it = table.find(name);
    // Zero stands for an unknown name, as with XStringToKeysym, and makes the parser drop the
    // text.
    return it == table.end() ? 0 : it->second;
}

TEST(V3KeyBindings, WordsAndModifiers)
{
    std::size_t used = 0;
    EXPECT_EQ(v3_next_keysym_word("  XK_Return   rest", used), "Return");
    // The count covers the spaces before and after the word too: 2 + 9 + 3 = 14, so the next call
    // can start at "rest". What stands before "XK_" and the prefix itself are left out of the
    // word.
    EXPECT_EQ(used, 14u);
    EXPECT_EQ(v3_next_keysym_word("apXK_Copy", used), "Copy");
    EXPECT_EQ(v3_next_keysym_word("SunXK_F36 ", used), "F36");
    EXPECT_EQ(used, 10u);
    EXPECT_EQ(v3_next_keysym_word("   ", used), "");

    struct Case {
        const char* word;
        bool known;
        int bit;
    };
    // The bits are those of the X modifier state: Shift 0, Control 2, Mod1 to Mod5 from 3 to 7.
    // Bit 1 is Lock, which has no word in this table.
    for (const Case c : {Case{"Shift", true, 0}, Case{"Shift_L", true, 0}, Case{"Control", true, 2},
                         Case{"Mod1", true, 3}, Case{"Mod5", true, 7}, Case{"Mod6", false, 0}, Case{"Ctrl", false, 0},
                         Case{"Mod", false, 0}, Case{"Shif", false, 0}}) {
        int bit = -1;
        EXPECT_EQ(v3_parse_modifier(c.word, bit), c.known) << c.word;
        if (c.known) {
            EXPECT_EQ(bit, c.bit) << c.word;
        }
    }
}

TEST(V3KeyBindings, ParsedEntriesMatchExactlyTheirMask)
{
    V3_key_bindings b;
    // The first word is the keysym produced, the last the key pressed, with modifiers between:
    // Shift and "a" together give Return.
    EXPECT_TRUE(b.add("XK_Return Shift XK_a", names));
    EXPECT_TRUE(b.add("F1 Control Mod1 F2", names));
    ASSERT_EQ(b.entries().size(), 2u);
    EXPECT_EQ(b.entries()[0].produced, 0xFFBEu) << "new entries go in front";
    EXPECT_EQ(b.entries()[0].modifiers, (1u << 2) | (1u << 3));

    // The state is reduced before it is compared: Lock becomes Shift and the button bits drop out.
    // What is left must equal the entry's mask, so an extra Control prevents the match.
    EXPECT_EQ(b.find(0x61, 1u), 0xFF0Du);
    EXPECT_EQ(b.find(0x61, 2u), 0xFF0Du) << "Caps Lock counts as Shift";
    EXPECT_FALSE(b.find(0x61, 0u)) << "no modifier: no match";
    EXPECT_FALSE(b.find(0x61, 1u | 4u)) << "Shift+Control is another mask";
    EXPECT_EQ(b.find(0xFFBF, 4u | 8u), 0xFFBEu);
    EXPECT_EQ(b.find(0x61, 1u | 0x100u), 0xFF0Du) << "button bits of the state take no part";
}

TEST(V3KeyBindings, UnknownWordsDropTheText)
{
    V3_key_bindings b;
    // One unknown word anywhere, as produced key, modifier or pressed key, refuses the whole text,
    // and no partial entry stays behind.
    for (const char* text : {"", "   ", "Nokey a", "Return Shift nokey", "Return Hyper a"})
        EXPECT_FALSE(b.add(text, names)) << "'" << text << "'";
    EXPECT_TRUE(b.entries().empty());
    // Only the produced keysym: an entry of key 0, which never matches.
    EXPECT_TRUE(b.add("Return", names));
    EXPECT_FALSE(b.find(0, 0));
    // A later key replaces an earlier one.
    EXPECT_TRUE(b.add("Return a A", names));
    EXPECT_EQ(b.find(0x41, 0), 0xFF0Du);
    EXPECT_FALSE(b.find(0x61, 0));
}

TEST(V3EventRecords, TwelveLittleEndianBytes)
{
    const V3_event_record r{-2, 300, 0xFF0D, 'B'};
    std::uint8_t bytes[v3_event_record_size];
    v3_encode_event(r, bytes);
    // -2 is 0xFFFE and 300 is 0x012C, each stored low byte first; the keysym takes four bytes and
    // the character one. The last three bytes are filled with zeros.
    const std::vector<std::uint8_t> expected = {0xFE, 0xFF, 0x2C, 0x01, 0x0D, 0xFF, 0x00, 0x00, 'B', 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 12), expected);
    V3_event_record back;
    ASSERT_TRUE(v3_decode_event(bytes, back));
    EXPECT_EQ(back, r);
    // Byte 10 is one of the three filling bytes, and any value but zero there makes the record
    // invalid.
    bytes[10] = 1;
    EXPECT_FALSE(v3_decode_event(bytes, back));
}

TEST(V3EventRecords, EachAnswerIsWrittenWhenTheNextComes)
{
    std::vector<std::uint8_t> file;
    V3_event_recorder recorder;
    recorder.set_sink([&](const std::uint8_t* d, std::size_t n) { file.insert(file.end(), d, d + n); });
    recorder.save({1, 2, 0x61, 0});
    EXPECT_EQ(file, std::vector<std::uint8_t>(12, 0)) << "the first record is all zero";
    // This call writes the record saved before it, {1, 2, 0x61, 0}, while {3, 4, 0, 'B'} is held
    // back. So the file has two records after two saves, and the newest is not among them.
    recorder.save({3, 4, 0, 'B'});
    ASSERT_EQ(file.size(), 24u);

    V3_event_replay replay;
    ASSERT_TRUE(replay.load(file.data(), file.size()));
    EXPECT_TRUE(replay.on());
    const auto first = replay.next();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->screen_changed());
    EXPECT_EQ(replay.next(), (V3_event_record{1, 2, 0x61, 0}));
    // Asking past the last record gives nothing and switches the replay off.
    EXPECT_FALSE(replay.next());
    EXPECT_FALSE(replay.on());
}

TEST(V3EventRecords, DamagedFilesAreRefused)
{
    Mes_print_capture out;
    V3_event_replay replay;
    // 13 is not a multiple of the record size 12.
    const std::vector<std::uint8_t> short_file(13, 0);
    EXPECT_FALSE(replay.load(short_file.data(), short_file.size()));
    EXPECT_NE(out.take().find("13 bytes"), std::string::npos);
    std::vector<std::uint8_t> spare(24, 0);
    // Byte 23 is the last filling byte of the second record. The good first record does not help:
    // the file is refused as a whole and the replay stays off.
    spare[23] = 7;
    EXPECT_FALSE(replay.load(spare.data(), spare.size()));
    EXPECT_NE(out.take().find("record 2"), std::string::npos);
    EXPECT_FALSE(replay.on());
    EXPECT_FALSE(replay.next());
}

TEST(V3EventReplay, ReplayKeys)
{
    V3_event_replay r;
    using E = V3_event_replay::Key_effect;
    EXPECT_TRUE(r.step_mode);
    EXPECT_EQ(r.key('4'), E::wait_more);
    // 'g' leaves step mode and goes on; the space further down goes on too but turns step mode
    // back on. Digits set the pause and keep waiting.
    EXPECT_EQ(r.key('g'), E::go_on);
    EXPECT_FALSE(r.step_mode);
    EXPECT_EQ(r.delay_seconds(), 0) << "digit 4: no pause";
    r.key('5');
    EXPECT_EQ(r.delay_seconds(), 1);
    r.key('9');
    EXPECT_EQ(r.delay_seconds(), 1);
    EXPECT_EQ(r.key('x'), E::wait_more);
    EXPECT_EQ(r.key(' '), E::go_on);
    EXPECT_TRUE(r.step_mode);
    for (char c : {'h', 'q', 's', 'H', 'Q', 'S'})
        EXPECT_EQ(r.key(c), E::stop_replay) << c;
}

TEST(V3Input, ButtonsAndKeysThatEndTheWait)
{
    EXPECT_EQ(v3_button_letter(1), 'b');
    EXPECT_EQ(v3_button_letter(2), 'a');
    EXPECT_EQ(v3_button_letter(3), 'c');
    for (unsigned wheel : {0u, 4u, 5u, 6u, 7u})
        EXPECT_EQ(v3_button_letter(wheel), 0) << wheel;
    // Both ends of the refused ranges are tried, 0xFFE1 to 0xFFEE (Shift, Control and the like)
    // and 0xFE01 to 0xFE0F. The next loop takes the values just outside them, 0xFFE0, 0xFFEF and
    // 0xFE10, which do end the wait.
    for (std::uint32_t k : {0u, 0xFFE1u, 0xFFEEu, 0xFE01u, 0xFE0Fu, 0xFF7Eu, 0xFF7Fu})
        EXPECT_FALSE(v3_key_ends_wait(k)) << std::hex << k;
    for (std::uint32_t k : {0x61u, 0xFF0Du, 0xFFE0u, 0xFFEFu, 0xFE10u, 0xFF69u})
        EXPECT_TRUE(v3_key_ends_wait(k)) << std::hex << k;
}

} // namespace
