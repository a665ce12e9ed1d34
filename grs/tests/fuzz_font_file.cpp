// libFuzzer target: every input is checked as a font file; one that is
// accepted is measured, stroked (plain, slanted, mirrored) and turned into
// geometry, so that whatever the check lets through is safe to interpret.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    grs_font_file_data font_data;
    const char* reason = nullptr;
    if (grs_font_parse({data, size}, &font_data, &reason) != 0) return 0;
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
