#pragma once

// The bitmap: pixels, colour table and the operations on them.

#include "raster/zbm_edge_grid.h"
#include "runtime/zor_types.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <string>
#include <vector>

class Zor_mif_buffer_class;
class Basic_image;

class Kex_symbol_rec;
class bitm_edge;
struct edge_map;
using bitm_edge_array = std::vector<std::unique_ptr<bitm_edge>>;

// The system's raster image: w x h pixels at 1, 8 or 24 bits a pixel and a
// colour map of 256 entries.
//
// Invariants:
// - valid() exactly when pic holds get_data_size() bytes and w, h > 0; an
//   empty image has no pixels at all (pic empty, w = h = 0 after reset).
// - Rows run from the top, pixels from the left. Depth 8: one colour index a
//   pixel. Depth 24: red, green, blue. Depth 1: rows of (w + 7) / 8 bytes,
//   pixel x in bit x % 8 of byte x / 8 (least significant bit first), a set
//   bit is index 1 (black), a clear bit index 0 (white).
// - background == no_background exactly when is_background is empty;
//   otherwise is_background holds w * h flags taken at the evaluation.
// - steps holds max_steps slots (null or a copy without history of its own);
//   number_steps is the cursor of the undo history.
//
// Without a display the colour services answer from the image's own colour
// map: the white index is 0, the black index 1 and two colours are the same
// only when their components are equal.
class Zor_bitmap {
public:
    static constexpr unsigned long no_background = static_cast<unsigned long>(-1);
    // The largest image at any memory limit (its 24-bit pixels stay below
    // 2 GB); below it, zbm_image_memory_limit bounds every image's buffer.
    static constexpr int64_t max_pixels = int64_t{1} << 29;

    Zor_bitmap();
    Zor_bitmap(const Zor_bitmap& other);
    Zor_bitmap(int w, int h, int depth, int colour, const uint8_t* data);
    explicit Zor_bitmap(const char* filename);
    ~Zor_bitmap();
    Zor_bitmap& operator=(const Zor_bitmap& other);
    bool operator==(const Zor_bitmap& other) const;

    // ---- Initialisation and copying
    zor_boolean init();
    zor_boolean reset();
    zor_boolean set(const Zor_bitmap& other, zor_boolean keep_undo);
    zor_boolean set(int w, int h, int depth, int colour, const uint8_t* data);
    zor_boolean set(const char* filename);
    void copy(const Zor_bitmap& other);
    void copy_data(const uint8_t* data, int w, int h);
    void copy_colormap(const uint8_t* r, const uint8_t* g, const uint8_t* b);
    void copy_strings(const Zor_bitmap& other);
    void init_colormap();
    Zor_bitmap* get_zor_bitmap() { return this; }
    // The pixels and colours of an image value (depth 8); defined with the
    // value's display side (library zor_basic_image_x).
    explicit Zor_bitmap(Basic_image& image);
    zor_boolean set(Basic_image& image);

    // ---- Access
    bool valid() const;
    // Bytes of the pixels at the image's depth; 0 when the size is not valid.
    int64_t get_data_size() const;
    int get_pixel(int x, int y, int* red, int* green, int* blue) const;
    zor_boolean draw_point(int x, int y, int colour);
    // Byte x + y * w of an 8-bit image becomes the index's low 8 bits; false
    // (nothing written) outside the image or on another depth.
    zor_boolean set_pixel(int x, int y, int index);
    void set_type(const char* text);
    void set_description(const char* text);

    // ---- Undo history
    zor_boolean store_undo();
    zor_boolean undo(int n);
    zor_boolean redo();
    zor_boolean clear_undo(int keep);

    void print_for_debug(const char* title) const;
    void print_pixels(const char* title) const;

    // ---- Colour map and colour statistics
    int color_statistics(int* counts) const;
    int get_number_of_colors() const;
    zor_boolean is_uni_color(int* index) const;
    zor_boolean is_monochrome(int* light, int* dark) const;
    zor_boolean is_black_and_white(zor_boolean* standard) const;
    zor_boolean is_greyscale() const;
    double get_lightness() const;
    zor_boolean find_color(int red, int green, int blue, int* index) const;
    zor_boolean add_color(int red, int green, int blue, int* index);
    zor_boolean add_color(int pixel);
    void clean_colormap();
    void create_default_colormap();
    void adapt_to_real_colormap();
    int get_background_color() const;
    int init_background_color();
    zor_boolean uneval_background_color();
    zor_boolean set_background_color(unsigned long pixel);
    zor_boolean set_black_and_white(zor_boolean standard, zor_boolean keep_background);
    zor_boolean change_color(int old_index, int pixel);
    // Every colour map index holding exactly the old colour takes the pixel
    // of the new colour (answered in `pixel` when given).
    zor_boolean change_color(int red, int green, int blue, int new_red, int new_green, int new_blue, int* pixel);
    // Each used colour becomes its inverse (greys their inverted lightness,
    // other colours the complementary hue) or its grey; with keep_background
    // the background colour stays.
    zor_boolean invert(zor_boolean keep_background);
    zor_boolean set_greyscale(zor_boolean keep_background);
    zor_boolean convert_24_to_8_bit();
    // Recolours the black of a drawing (the lowest used index holding
    // black) to `pixel`; -1 is the display's black.
    zor_boolean set_contour_color(int pixel);
    void print_color_statistics(const char* title) const;

    // ---- Depth changes and dithering
    zor_boolean change_depth(int new_depth);
    zor_boolean convert_1_to_8_bit();
    zor_boolean convert_8_to_1_bit();
    zor_boolean dither();

    // ---- Resizing
    zor_boolean resize(int new_w, int new_h);
    zor_boolean resize_if_needed();

    // ---- Geometric transforms
    zor_boolean mirror_at_y_axis();
    zor_boolean mirror_at_x_axis();
    zor_boolean rotate(double angle, const int* centre);
    zor_boolean zoom_in(int* corner1, int* corner2);
    zor_boolean pan(int dx, int dy);
    zor_boolean extend(int new_w, int new_h);
    // A new image owned by the caller, or null.
    Zor_bitmap* get_sub_image(int x, int y, int w, int h, double scale, zor_boolean clean) const;
    // Tiles of dx x dy pixels, row by row, each scaled; a tile that cannot be
    // cut is null. False (and no tiles) for an invalid image or increments
    // that are not positive or larger than the image.
    zor_boolean split(int dx, int dy, std::vector<std::unique_ptr<Zor_bitmap>>* images, double scale) const;
    // The centre new_w x new_h of a 1-bit array in the depth-1 layout; the
    // bits unchanged when nothing is to be cut.
    static std::vector<uint8_t> clip_user_icon(const std::vector<uint8_t>& bits, int w, int h, int new_w, int new_h);
    // Fills the whole image with a colour index; -1 is the background.
    zor_boolean clear(int colour);
    // Draws this image into `target` at (x, y) in the size w x h (-1: this
    // image's size); with `transparent` this image's background is left
    // out, `contrast` paints in the contrast colour of what lies beneath.
    zor_boolean draw(Zor_bitmap& target, int x, int y, int w, int h, zor_boolean transparent, zor_boolean contrast);

    // ---- Painting. A box or frame is clipped to the image; outline shapes
    // (kinds 0 rectangle, 1 square, 2 ellipse, 3 circle, 6 line, 7 point)
    // are drawn by the display, so they look as on the screen. Colour -1 is
    // black for shapes, the background for boxes; `draw` false erases with
    // the background.
    zor_boolean draw_filled_box(int x, int y, int w, int h, int colour);
    zor_boolean draw_frame(int frame_w, int frame_h, int colour);
    zor_boolean draw_shape(int kind, int x, int y, int w, int h, int colour, zor_boolean draw, zor_boolean contrast);
    zor_boolean draw_rectangle(int x, int y, int w, int h, int colour, zor_boolean draw, zor_boolean contrast);
    zor_boolean draw_square(int x, int y, int w, int h, int colour, zor_boolean draw, zor_boolean contrast);
    zor_boolean draw_ellips(int cx, int cy, int rx, int ry, int colour, zor_boolean draw, zor_boolean contrast);
    zor_boolean draw_circle(int cx, int cy, int radius, int colour, zor_boolean draw, zor_boolean contrast);
    zor_boolean draw_line(int x1, int y1, int x2, int y2, int colour, zor_boolean draw, zor_boolean contrast);
    // Shows the image in a viewing window with the text above its
    // description (through the installed viewer; false without one).
    zor_boolean view(const char* text) const;
    // Pads the image to a square of the display's white, centred.
    zor_boolean make_quadratic();
    // Scales one-bit icon rows (the depth-1 layout); empty for bad arguments.
    static std::vector<uint8_t> resize_user_icon(const uint8_t* bits, int w, int h, int new_w, int new_h);

    // ---- The two clipboards of the process: a piece of an image, and the
    // last rendered text (black on the display's white). Of source or
    // target, the image is taken when given, else the file.
    static std::unique_ptr<Zor_bitmap> clipboard;
    static std::unique_ptr<Zor_bitmap> text_clipboard;
    static zor_boolean clipboard_copy(Zor_bitmap* source, const char* filename, int x, int y, int w, int h);
    static zor_boolean clipboard_cut(Zor_bitmap* source, const char* filename, int x, int y, int w, int h);
    static zor_boolean clipboard_paste(Zor_bitmap* target, const char* filename, int x, int y,
                                       zor_boolean transparent, zor_boolean contrast);
    // Renders a text in a font (X font name; null: the last one, first "6x10").
    static zor_boolean clipboard_copy_text(const char* text, const char* font);
    // Pastes the text clipboard at (x, y) in a colour (-1 black), turned by
    // `angle` degrees about its top-left corner.
    static zor_boolean clipboard_paste_text(Zor_bitmap* target, const char* filename, int x, int y, int colour,
                                            zor_boolean contrast, double angle);
    zor_boolean draw_text(const char* text, int x, int y, const char* font, int colour, zor_boolean contrast,
                          double angle);
    // The contrast pixel of a pixel value: white over dark, black over light.
    int contrast_pixel(int pixel) const;

    // ---- Files
    zor_boolean read_bitmap_file(const char* filename);
    zor_boolean write_bitmap_file(const char* filename, const char* type, zor_boolean verbose);
    zor_boolean read_bmp_bitmap(const char* filename);
    zor_boolean write_bmp_bitmap(const char* filename);
    zor_boolean read_gif_bitmap(const char* filename);
    zor_boolean write_gif_bitmap(const char* filename);
    zor_boolean read_xbm_bitmap(const char* filename);
    zor_boolean write_xbm_bitmap(const char* filename);
    zor_boolean read_tif_bitmap(const char* filename);
    zor_boolean write_tif_bitmap(const char* filename, int compression);
    // An icon cache file (through the icon caches; false without them).
    zor_boolean read_zor_bitmap(const char* filename);
    zor_boolean write_zor_bitmap(const char* filename);
    // The preview image of a model file, or of one of its stored versions
    // (`version` null or empty: the file itself).
    zor_boolean read_mod_bitmap(const char* filename, const char* version);
    zor_boolean read_mod_bitmap(const char* filename) { return read_mod_bitmap(filename, nullptr); }
    // Every image file of the directory whose name matches the pattern, each
    // with its path as comment, in name order; true whenever a directory is
    // named. `images` is empty when none could be read.
    static zor_boolean read_directory(const char* directory, const char* pattern,
                                      std::vector<std::unique_ptr<Zor_bitmap>>* images, int* count);
    zor_boolean read_from_file(int fd);
    zor_boolean read_from_file(Zor_mif_buffer_class* buffer);
    zor_boolean write_to_file(int fd, zor_boolean compress);
    zor_boolean write_to_file(Zor_mif_buffer_class* buffer, zor_boolean compress);
    zor_boolean write_kex_bitmap(const char* filename, zor_boolean colored);

    // ---- Script view
    zor_boolean write_to_symbol(Kex_symbol_rec* result, zor_boolean colored, zor_boolean invert, zor_boolean pixel_chars,
                                zor_boolean hatch, int hatch_step, int hatch_color) const;
    zor_boolean read_from_symbol(const Kex_symbol_rec* value);
    zor_boolean write_info_to_symbol(Kex_symbol_rec* result) const;
    zor_boolean write_colors_to_symbol(Kex_symbol_rec* result) const;
    zor_boolean draw_hatch(int step, int colour);
    zor_boolean draw_line_pixels(int x1, int y1, int x2, int y2, int colour);

    // Readers of files held in memory: the file readers above read the file
    // and call these, so that the fuzz targets reach the same code.
    zor_boolean read_bmp_memory(const uint8_t* data, std::size_t size, const char* name);
    zor_boolean read_gif_memory(const uint8_t* data, std::size_t size, const char* name);
    zor_boolean read_xbm_memory(const char* text, std::size_t size);
    zor_boolean read_record_memory(const uint8_t* data, std::size_t size);
    zor_boolean read_tif_memory(const uint8_t* data, std::size_t size, const char* name = "memory");
    // The encoders: the whole file's bytes, false when the image cannot be
    // written in that form.
    zor_boolean encode_bmp(std::vector<uint8_t>* out);
    zor_boolean encode_gif(std::vector<uint8_t>* out) const;
    zor_boolean encode_xbm(const char* name, std::string* out) const;
    zor_boolean encode_tif(int compression, std::vector<uint8_t>* out) const;

    // ---- Raster-to-vector tracing
    // Thins the image into black lines one pixel wide (for two colours the
    // dark strokes, otherwise the boundaries of the coloured regions) and,
    // when `edges` is given, traces them into chains in drawing order; the
    // caller owns the edges. `spare` has no effect. False only for an empty
    // image, which then stays as it was.
    zor_boolean vectorize(zor_boolean write_back, int spare, int* count, bitm_edge_array* edges,
                          zor_boolean keep_background);
    // Operations on arrays of edges; merged edges are skipped.
    zor_boolean remove_duplicates_in_edges(bitm_edge_array& edges, int tolerance);
    void connect_edge_array(bitm_edge_array& edges, int distance);
    zor_boolean straighten_edge_array(bitm_edge_array& edges);
    zor_boolean sort_edge_array(bitm_edge_array& edges, zor_boolean flag);
    void split_edge_array(bitm_edge_array& edges, int tolerance);
    zor_boolean merge_edge_array(bitm_edge_array& edges, int tolerance);

    // ---- The tracer's grid: the edge owning cell (x, y), or null.
    bitm_edge* real_edge(int x, int y) const;
    void set_real_edge(bitm_edge* edge, int x, int y);

    // ---- Data (the fields of the image)
    std::vector<uint8_t> pic;
    int w = 0;
    int h = 0;
    uint8_t r[256] = {};
    uint8_t g[256] = {};
    uint8_t b[256] = {};
    char type[256] = {};
    char description[256] = {};
    std::string comment;  // empty: no comment
    std::vector<std::unique_ptr<Zor_bitmap>> steps;
    int number_steps = 0;
    int max_steps = 0;
    uint8_t black = 1;
    uint8_t white = 0;
    int depth = 8;
    unsigned long background = no_background;
    std::vector<uint8_t> is_background;
    int max_size = -1;
    double xsize = 0;
    double ysize = 0;
    // While the tracer runs: h rows of w cells naming the owning edge's
    // record (map), and h rows of w bytes, each black or white (mat2).
    // Neither is copied with the image.
    // Empty outside the tracer.
    zbm_edge_grid map;
    std::vector<uint8_t> mat2;

private:
    void take_pixels(std::vector<uint8_t>&& pixels, int new_w, int new_h);
};

// The checked byte count of a w x h image at a depth; false (and 0) when the
// size is not positive, the depth unknown, the image above max_pixels or its
// bytes above zbm_image_memory_limit. The last two are said in an "ERROR: "
// line, which zbm_take_size_refusal answers once (for callers that silence
// the printing).
bool zbm_checked_data_size(int64_t w, int64_t h, int depth, std::size_t* bytes);
std::string zbm_take_size_refusal();

// The most bytes that the pixels of one image may take: the limit set by
// zbm_set_image_memory_limit, else the environment variable ZOR_IMAGE_MEMORY
// (megabytes), else 1 GB. 0 goes back to the environment or the default.
uint64_t zbm_image_memory_limit();
void zbm_set_image_memory_limit(uint64_t bytes);

zor_boolean is_bitmap_type(const char* type);
// The type for writing a file name ("" without extension, "tif" for an
// extension that names no type).
std::string get_bitmap_type(const char* filename);
void set_bw_colormap(uint8_t* r, uint8_t* g, uint8_t* b, zor_boolean standard);
std::vector<uint8_t> convert_1bit_to_8bit_data(int w, int h, const uint8_t* bits, zor_boolean standard);
std::vector<uint8_t> convert_8bit_to_1bit_data(int w, int h, const uint8_t* pixels, zor_boolean standard);
// Resizes a black-and-white 8-bit array (standard: 0 white, 1 black;
// otherwise the colours of the values in the map r, g, b decide). The
// pixels come back unchanged for invalid arguments or an equal size.
std::vector<uint8_t> resize_8bit_bw(const std::vector<uint8_t>& pixels, int w, int h, int new_w, int new_h,
                                    zor_boolean standard, const uint8_t* r = nullptr, const uint8_t* g = nullptr,
                                    const uint8_t* b = nullptr);
// Prints the first n entries of a colour map.
void print_colormap(int n, const char* title, const uint8_t* r, const uint8_t* g, const uint8_t* b);
// Black-and-white dithering over the tone curve; empty on failure.
std::vector<uint8_t> Zor_bitmap_dither(const uint8_t* pixels, int w, int h, const uint8_t* r, const uint8_t* g,
                                       const uint8_t* b, int black, int white);
// Row strings of one-bit rows (the standard layout, a set bit black): one
// character a pixel ("1" black, blank white) or two upper-case hexadecimal
// digits for each eight pixels.
std::vector<std::string> zbm_write_row_strings(int w, int h, const uint8_t* bits, zor_boolean pixel_chars);
// Reads row strings into one-bit rows. `width` is the width the value gives,
// or -1; the notation follows from it (or from the first row's length).
// False for rows that do not fit the notation or the width.
bool zbm_read_row_strings(const std::vector<std::string>& rows, int width, int* w_out, std::vector<uint8_t>* bits);
// Makes the script functions of images known to programs (the table
// "the_bitmap_functions"), once; the widget layer calls it when it installs
// its image functions.
void zbm_register_bitmap_functions();

// The tone table of the dithering (256 entries).
const uint8_t* zbm_tone_table();
