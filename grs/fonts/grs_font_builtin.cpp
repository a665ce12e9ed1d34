// The six built-in fonts over the two generated glyph tables.
#include "grs/grs_font.h"

namespace {
#include "grs_courier_glyphs.inc"
#include "grs_helvetica_glyphs.inc"

// Takes the array by reference, so its length is known at compile time and the word count follows
// the included table; a plain pointer does not match the parameter.
template <std::size_t N>
constexpr int32_t words_of(const int16_t (&)[N])
{
    return static_cast<int32_t>(N);
}
}  // namespace

// The records are static locals: the first call constructs them, later calls do nothing, and they
// last until the program ends. Within a family the three names are handed the same index and word
// tables, so a change to one table reaches three fonts.
void grs_font_make_built_ins()
{
    // Constructed in this order, so "HelveticaBold" heads the list.
    static grs_font_rec courier_light("CourierLight", 1000, 255, courier_glyph_index,
                                      courier_glyph_words, words_of(courier_glyph_words));
    static grs_font_rec courier("Courier", 1000, 255, courier_glyph_index, courier_glyph_words,
                                words_of(courier_glyph_words));
    static grs_font_rec courier_bold("CourierBold", 1000, 255, courier_glyph_index,
                                     courier_glyph_words, words_of(courier_glyph_words));
    static grs_font_rec helvetica_light("HelveticaLight", 1000, 255, helvetica_glyph_index,
                                        helvetica_glyph_words, words_of(helvetica_glyph_words));
    static grs_font_rec helvetica("Helvetica", 1000, 255, helvetica_glyph_index,
                                  helvetica_glyph_words, words_of(helvetica_glyph_words));
    static grs_font_rec helvetica_bold("HelveticaBold", 1000, 255, helvetica_glyph_index,
                                       helvetica_glyph_words, words_of(helvetica_glyph_words));
}
