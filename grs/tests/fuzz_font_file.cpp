// libFuzzer target: every input is checked as a font file; one that is
// accepted must hold what its own counts say (its code ranges, glyph index
// entries and glyph words make up the whole file) and is measured, stroked
// (plain, slanted, mirrored) and turned into geometry, so that whatever
// the check lets through is safe to interpret.
#include <cstddef>
#include <cstdint>
#include <string>

#include "grs/grs.h"
#include "grs/grs_font.h"

namespace {

// Counts the strokes it receives and draws nothing.
class counting_driver : public grs_rec {
public:
    counting_driver() : grs_rec("fuzz_count", "fuz", 0) {}
    void line(const Point*, const Point*) override { ++strokes; }
    void polyline(const Point*, int32_t n) override { strokes += static_cast<std::size_t>(n); }
    void arc_3p(const Point*, const Point*, const Point*) override { ++strokes; }
    void fill_arc(const Point*, double, uint8_t) override { ++strokes; }
    std::size_t strokes = 0;
};

uint32_t word_at(const uint8_t* data, std::size_t at)
{
    return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) | data[at + 3];
}

// The file's own counts, walked from its words (a code range of 32 bytes,
// up to the range that ends them; the glyph counts; the index and the words
// they count): false when those parts do not make up the whole file.
bool own_counts(const uint8_t* data, std::size_t size, std::size_t& ranges, uint32_t& count, uint32_t& words)
{
    std::size_t at = 0;
    ranges = 0;
    for (;; ++ranges, at += 32) {
        if (at + 8 > size)
            return false;
        if ((word_at(data, at) & 0xFFFFu) == 0 && (word_at(data, at + 4) & 0xFFFFu) == 0)
            break;
    }
    at += 8;
    if (at + 8 > size)
        return false;
    count = word_at(data, at);
    words = word_at(data, at + 4);
    return at + 8 + 4 * std::size_t(count) + 2 * std::size_t(words) == size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    grs_font_file_data font_data;
    const char* reason = nullptr;
    if (grs_font_parse({data, size}, &font_data, &reason) != 0) return 0;
    std::size_t ranges = 0;
    uint32_t count = 0, words = 0;
    if (!own_counts(data, size, ranges, count, words) || ranges != font_data.ranges.size() ||
        count != font_data.index.size() || words != font_data.words.size())
        __builtin_trap();
    static counting_driver driver;
    grs_font_rec font("FuzzFont", 1000, static_cast<int32_t>(font_data.index.size()) - 1,
                      font_data.index.data(), font_data.words.data(),
                      static_cast<int32_t>(font_data.words.size()));
    // Texts over every byte value, the escape and its near misses.
    std::string text;
    for (int c = 1; c < 256; ++c) text += static_cast<char>(c);
    text += "@065@9@12";
    font.text_width(text.c_str());
    font.char_count(text.c_str());
    const Point at{10, 10};
    Point end;
    font.draw_text(&driver, text.c_str(), &at, 0.3, 5, 1, 0, 0, &end);
    font.draw_text(&driver, text.c_str(), &at, 0, 5, 1.5, 0.2, 2, &end);
    for (const char* p = text.c_str(); *p; ++p) {
        grs_geometry_node* list = nullptr;
        font.glyph_geometry(&driver, p, 0, 5, 1, 0, 1, &list);
        font.glyph_geometry(&driver, p, 0, 5, 2, 0.1, 0, &list);
        grs_geometry_free(list);
    }
    return 0;
}
