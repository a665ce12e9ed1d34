#pragma once
// Output fonts: stroke fonts found by name in one process-wide list.
//
// A font's characters are small programs of 16-bit words in font units
// (x right, y up from the baseline, capitals `units` high): the advance
// width, then operations until a word 0:
//   1 x y            move the pen
//   2 x y            line from the pen
//   3 cx cy r a s    arc from angle a over sweep s (1/64 degree), pen to its end
//   4 cx cy r        full circle, pen stays
//   5 cx cy r a s    the same arc, pen to its start
// Any other non-zero word is skipped by itself.
//
// Invariants of a loaded font: `glyph_index` has max_code + 1 entries, and
// every non-negative entry (and the entry of code 32, which stands in for
// the negative ones and for codes above max_code) starts a program that
// ends with its word 0 inside the `word_count` words. Built-in tables hold
// this by construction; font files are checked before they are used.

#include <cstdint>
#include <span>
#include <vector>

struct Point;
class grs_rec;

// Multi-byte decoding of a loaded font: lead byte b0 and trail byte b1 give
// ((b0 + lead_offset) * lead_factor + (b1 + trail_offset) * trail_factor
//  + offset) * factor, modulo 65536.
struct grs_code_range {
    grs_code_range* next = nullptr;
    uint8_t lead_min = 0;
    uint8_t trail_min = 0;
    int16_t lead_offset = 0;
    int16_t lead_factor = 0;
    int16_t trail_offset = 0;
    int16_t trail_factor = 0;
    int16_t offset = 0;
    int16_t factor = 0;
};

// One stroke of a character's geometry; the caller frees the list with
// grs_geometry_free.
struct grs_geometry_node {
    int32_t kind = -1;  // -1 empty, 0 line, 1 circle, 2 arc, 3 polyline
    int32_t count = 0;  // 2 line, 1 circle, 3 arc, chords of a polyline
    double radius = 0.0;
    std::vector<Point> points;  // line ends; centre; centre, start, end; count + 1 points
    grs_geometry_node* next = nullptr;
};
void grs_geometry_free(grs_geometry_node* list);

class grs_font_rec {
public:
    // A font read from a font file when first looked up.
    grs_font_rec(const char* name, const char* path);
    // A font with given tables (not copied; they must outlive the font).
    // word_count bounds the programs so that no glyph reads past the table.
    grs_font_rec(const char* name, int16_t units, int32_t max_code, const int32_t* index,
                 const int16_t* words, int32_t word_count);
    virtual ~grs_font_rec();
    grs_font_rec(const grs_font_rec&) = delete;
    grs_font_rec& operator=(const grs_font_rec&) = delete;

    // Advance of the text in units of the text height.
    virtual double text_width(const char* text) const;
    // Advance of the character at text (units of the height); *bytes gets 1, 2 or 4.
    virtual double char_width(const char* text, int32_t* bytes) const;
    virtual int32_t char_count(const char* text) const;
    // Strokes the text through the driver; sets *end to where a following text starts.
    virtual void draw_text(grs_rec* driver, const char* text, const Point* pos, double angle,
                           double height, double width_factor, double slant, int32_t mirror,
                           Point* end) const;
    // Strokes one character at *origin; *advance grows by its advance (font units),
    // *origin receives the final pen position.
    virtual void draw_glyph(grs_rec* driver, int32_t code, Point* origin, double* advance,
                            double scale, double dx, double dy, double width_factor,
                            double slant, int32_t mirror) const;
    // Appends the strokes of the character at text, placed about (0, 0), to *list.
    virtual void glyph_geometry(grs_rec* driver, const char* text, double angle, double height,
                                double width_factor, double slant, int32_t mirror,
                                grs_geometry_node** list) const;

    // 0 loaded, 1 the file cannot be opened, 2 its contents are unusable
    // (reported with an "Error: " line), 3 the glyph words are cut short.
    int32_t load();

    const char* get_name() const { return name; }
    const char* get_path() const { return path; }
    grs_font_rec* get_next() const { return next; }
    bool is_loaded() const { return loaded != 0; }
    bool is_built_in() const { return built_in != 0; }
    // 0 light, 1 normal, 2 bold (from the name).
    int32_t get_weight() const { return weight; }
    int16_t get_units() const { return units; }
    int32_t get_max_code() const { return max_code; }
    const grs_code_range* get_code_ranges() const { return code_ranges; }
    // The PostScript driver has real fonts of these two names.
    bool is_postscript_font() const;
    // Stroke width of the glyphs at a text height, by weight class.
    double get_stroke_width(double height, double unit) const;

    // The glyph program of a code (after the fallbacks to code 32); empty
    // when the font has none.
    std::span<const int16_t> glyph_program(int32_t code) const;
    // The code of the character at text and its byte count.
    int32_t decode(const char* text, int32_t* bytes, bool escapes = true) const;

private:
    friend grs_font_rec* grs_font_list_head();

    char name[36] = {};
    uint8_t loaded = 0;
    grs_font_rec* next = nullptr;
    int16_t units = 1000;
    int32_t max_code = 255;
    const int32_t* glyph_index = nullptr;
    const int16_t* glyph_words = nullptr;
    int32_t word_count = 0;
    uint8_t weight = 1;
    uint8_t built_in = 0;
    grs_code_range* code_ranges = nullptr;
    char path[256] = {};
    bool path_too_long = false;
    // Tables read from a font file.
    std::vector<int32_t> index_store;
    std::vector<int16_t> word_store;

    void link();
    void free_ranges();
};

// The first font of that name (loaded on first use), or null.
grs_font_rec* grs_font_rec_lookup(const char* name);
// The font of that name, else the default font.
grs_font_rec* grs_font_rec_find(const char* name);
// The default font; falls back to "Helvetica".
grs_font_rec* grs_font_rec_get_default();
// The default becomes the font of that name (null included), which is returned.
grs_font_rec* grs_font_rec_set_default(const char* name);
// The head of the font list (newest first); walk it with get_next().
grs_font_rec* grs_font_list_head();
// Text width of the found font, 0 without any font.
double grs_font_text_width(const char* font_name, const char* text);

// A font file's contents: code ranges in file order, the glyph index and
// the glyph words, all written big-endian.
struct grs_font_file_data {
    std::vector<grs_code_range> ranges;
    std::vector<int32_t> index;
    std::vector<int16_t> words;
};
// Checks a font file image completely: 0 when it can be used, 2 when its
// contents are inconsistent, 3 when the glyph words are cut short; *reason
// says why.
int32_t grs_font_parse(std::span<const uint8_t> bytes, grs_font_file_data* out,
                       const char** reason);
// The file image of the data.
std::vector<uint8_t> grs_font_encode(const grs_font_file_data& data);
// Writes the data as a font file (replacing the file as a whole); false on failure.
bool grs_font_write(const char* path, const grs_font_file_data& data);
