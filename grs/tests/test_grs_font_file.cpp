// Font files: the big-endian layout, loading on first look-up, and files
// that are damaged or hostile, which are refused with an "Error: " line.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "grs/grs_font.h"
#include "runtime/mes_print.h"

namespace {

// Codes 0..39; only the blank (32) and "!" (33) have programs.
grs_font_file_data small_font()
{
    grs_font_file_data d;
    d.index.assign(40, -1);
    d.words = {385, 1, 385, 0, 0,                      // blank
               600, 1, 0, 0, 2, 600, 1000, 1, 600, 0, 0};  // a stroke
    d.index[32] = 0;
    d.index[33] = 5;
    return d;
}

void write_bytes(const std::string& path, const std::vector<uint8_t>& b)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

void put32(std::vector<uint8_t>& b, std::size_t at, uint32_t v)
{
    b[at] = static_cast<uint8_t>(v >> 24);
    b[at + 1] = static_cast<uint8_t>(v >> 16);
    b[at + 2] = static_cast<uint8_t>(v >> 8);
    b[at + 3] = static_cast<uint8_t>(v);
}

TEST(FontFile, LayoutIsBigEndianRangesCountsIndexWords)
{
    grs_font_file_data d;
    grs_code_range r;
    r.lead_min = 0x81;
    r.trail_min = 0x40;
    r.lead_offset = -0x81;
    r.lead_factor = 188;
    r.trail_offset = -0x40;
    r.trail_factor = 1;
    r.offset = 256;
    r.factor = 1;
    d.ranges.push_back(r);
    d.index = {0};
    d.words = {0x1234, -2};
    const std::vector<uint8_t> expected = {
        0, 0, 0, 0x81, 0, 0, 0, 0x40,           // lead and trail minimum
        0, 0, 0xFF, 0x7F, 0, 0, 0, 188,         // lead offset -0x81 (low 16 bits), factor
        0, 0, 0xFF, 0xC0, 0, 0, 0, 1,           // trail offset, factor
        0, 0, 1, 0, 0, 0, 0, 1,                 // offset, factor
        0, 0, 0, 0, 0, 0, 0, 0,                 // end of the ranges
        0, 0, 0, 1, 0, 0, 0, 2,                 // count, n
        0, 0, 0, 0,                             // index
        0x12, 0x34, 0xFF, 0xFE};                // words
    EXPECT_EQ(grs_font_encode(d), expected);
}

TEST(FontFile, WrittenFileLoadsOnFirstLookUpWithItsRangesInReverseOrder)
{
    grs_font_file_data d = small_font();
    // Three ranges: only the last two of the file are consulted, the last first.
    for (const uint8_t lead : {0x70, 0x80, 0x90}) {
        grs_code_range r;
        r.lead_min = lead;
        r.lead_factor = 0;
        r.trail_factor = 0;
        r.offset = 33;  // every matching pair decodes to "!"
        r.factor = 1;
        d.ranges.push_back(r);
    }
    ASSERT_TRUE(grs_font_write("small.fnt", d));
    grs_font_rec font("SmallFile", "small.fnt");
    EXPECT_FALSE(font.is_loaded());
    ASSERT_EQ(grs_font_rec_lookup("SmallFile"), &font);
    EXPECT_TRUE(font.is_loaded());
    EXPECT_FALSE(font.is_built_in());
    EXPECT_EQ(font.get_max_code(), 39);
    ASSERT_NE(font.get_code_ranges(), nullptr);
    EXPECT_EQ(font.get_code_ranges()->lead_min, 0x90);

    struct row {
        const char* text;
        int32_t bytes;
        double width;
    } rows[] = {
        {"!", 1, 0.6},
        {"A", 1, 0.385},            // above the index: the blank
        {"\x95\x41", 1, 0.6},       // first range of the chain (last in the file)
        {"\x85\x41", 1, 0.6},       // second range
        {"\x75\x41", 1, 0.385},     // only the third range would match
    };
    for (const row& r : rows) {
        int32_t n = 0;
        EXPECT_DOUBLE_EQ(font.char_width(r.text, &n), r.width) << r.text;
        EXPECT_EQ(n, r.bytes) << r.text;
    }
}

TEST(FontFile, CodesOfTwoBytesTakeTheirTrailByteButNeverTheEnd)
{
    grs_font_file_data d = small_font();
    grs_code_range r;
    r.lead_min = 0x80;
    r.lead_factor = 1;
    r.offset = 300;  // 300 + lead: two-byte codes
    r.factor = 1;
    d.ranges.push_back(r);
    ASSERT_TRUE(grs_font_write("wide.fnt", d));
    grs_font_rec font("WideFile", "wide.fnt");
    ASSERT_NE(grs_font_rec_lookup("WideFile"), nullptr);
    EXPECT_EQ(font.char_count("\x90\x41\x90\x41"), 2);
    // A lone lead byte at the end is one character; the terminator stays
    // (what lies behind it must not be read as more text).
    const char text[] = {'!', '\x90', '\0', '\x90', '\x41', '\0'};
    EXPECT_EQ(font.char_count(text), 2);
    EXPECT_DOUBLE_EQ(font.text_width(text), 0.6 + 0.385);
}

TEST(FontFile, MissingFileGivesNullAndTheDefaultFont)
{
    grs_font_rec font("NoSuchFile", "does/not/exist.fnt");
    EXPECT_EQ(grs_font_rec_lookup("NoSuchFile"), nullptr);
    EXPECT_EQ(grs_font_rec_find("NoSuchFile"), grs_font_rec_get_default());
    EXPECT_STREQ(grs_font_rec_get_default()->get_name(), "Helvetica");
    EXPECT_EQ(font.load(), 1);
}

TEST(FontFile, OverlongPathIsRefusedRatherThanCut)
{
    const std::string path = std::string(300, 'p') + ".fnt";
    Mes_print_capture printed;
    grs_font_rec font("LongPath", path.c_str());
    EXPECT_EQ(font.load(), 1);
    EXPECT_NE(printed.text().find("Error: "), std::string::npos);
}

// Damaged and hostile files: each is refused before any of it is used.
TEST(FontFile, HostileFilesAreRefusedWithAnErrorLine)
{
    const std::vector<uint8_t> good = grs_font_encode(small_font());
    // Offsets in the image of small_font(): no ranges, the end mark at 0.
    const std::size_t at_count = 8, at_n = 12, at_index = 16;
    const std::size_t at_words = at_index + 40 * 4;
    struct hostile {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t status;
    };
    std::vector<hostile> cases;
    auto edited = [&](const char* what, int32_t status, auto edit) {
        std::vector<uint8_t> b = good;
        edit(b);
        cases.push_back({what, b, status});
    };
    edited("huge glyph count", 2, [&](auto& b) { put32(b, at_count, 0x7FFFFFFF); });
    edited("count wraps when multiplied", 2, [&](auto& b) { put32(b, at_count, 0x40000001); });
    edited("no entry for the blank", 2, [&](auto& b) {
        put32(b, at_count, 10);
        b.resize(at_index + 10 * 4 + 16 * 2);
        for (std::size_t i = 0; i < 10; ++i) put32(b, at_index + 4 * i, 0);
        std::copy(good.begin() + static_cast<long>(at_words), good.end(), b.begin() + at_index + 40);
    });
    edited("huge word count", 3, [&](auto& b) { put32(b, at_n, 0xFFFFFFF0); });
    edited("word count one too many", 3, [&](auto& b) { put32(b, at_n, 17); });
    edited("zero words", 2, [&](auto& b) { put32(b, at_n, 0); });
    edited("index past the words", 2, [&](auto& b) { put32(b, at_index + 33 * 4, 16); });
    edited("index far past the words", 2, [&](auto& b) { put32(b, at_index + 33 * 4, 0x7FFFFFFF); });
    edited("blank has no glyph", 2, [&](auto& b) { put32(b, at_index + 32 * 4, 0xFFFFFFFF); });
    edited("program without its word 0", 2, [&](auto& b) { b[b.size() - 1] = 7; });
    edited("operands run past the words", 2, [&](auto& b) {
        // The final word 0 of "!" becomes a line whose operands lie beyond the file.
        b[at_words + 2 * 15 + 1] = 2;
    });
    edited("negative radius", 2, [&](auto& b) {
        // "!" becomes a circle of radius -1.
        const int16_t words[] = {600, 4, 0, 0, -1, 0, 0, 0, 0, 0, 0};
        for (std::size_t i = 0; i < 11; ++i) {
            b[at_words + 2 * (5 + i)] = static_cast<uint8_t>(static_cast<uint16_t>(words[i]) >> 8);
            b[at_words + 2 * (5 + i) + 1] = static_cast<uint8_t>(words[i] & 0xFF);
        }
    });
    edited("bytes after the words", 2, [&](auto& b) { b.push_back(0); });
    cases.push_back({"ranges without an end", std::vector<uint8_t>(64, 0x11), 2});
    // Every cut of the good file.
    for (std::size_t n = 0; n < good.size(); ++n)
        cases.push_back({"cut", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)), -1});

    for (const hostile& h : cases) {
        SCOPED_TRACE(std::string(h.what) + ", " + std::to_string(h.bytes.size()) + " bytes");
        const char* reason = nullptr;
        const int32_t status = grs_font_parse(h.bytes, nullptr, &reason);
        if (h.status >= 0)
            EXPECT_EQ(status, h.status);
        else
            EXPECT_NE(status, 0);
        EXPECT_NE(reason, nullptr);
        write_bytes("hostile.fnt", h.bytes);
        Mes_print_capture printed;
        grs_font_rec font("Hostile", "hostile.fnt");
        EXPECT_EQ(grs_font_rec_lookup("Hostile"), nullptr);
        EXPECT_FALSE(font.is_loaded());
        EXPECT_EQ(printed.text().rfind("Error: font file hostile.fnt cannot be used: ", 0), 0u)
            << printed.text();
        // Texts in it fall back to the default font.
        EXPECT_EQ(grs_font_rec_find("Hostile"), grs_font_rec_get_default());
    }
    const char* reason = nullptr;
    EXPECT_EQ(grs_font_parse(good, nullptr, &reason), 0) << reason;
}

}  // namespace
