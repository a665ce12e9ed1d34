#pragma once

// The image value of the basic module: one raster image in the form in which
// X describes an image (header integers, one byte a pixel, the same bytes
// compressed, a colour map of up to 256 entries), and the stored versions of
// the model file the value lives in.
//
// Invariants:
// - `data_size` is the number of bytes `data` points to, `cdata_size` that of
//   `cdata`, `len_version` that of `version`; a count of 0 goes with a null
//   pointer once a value was reset or read.
// - `image_versions` holds `nr_image_versions` non-null versions, newest
//   first. A version always owns its data (`no_static_data`) and carries
//   its file history entry, its preview in `cdata` and the compressed model
//   file in `version`; it has no versions of its own.
// - With `no_static_data` copies into the value are deep: it gets its own
//   `cdata`, `version` and versions. Without it a copy shares the source's
//   pixel buffers, which must outlive it, and takes neither its version
//   bytes nor its versions (only their counts).
// - `version` and the versions with their array are always the value's own
//   (read or copied into it) and go with free_old_versions. Of the pixel
//   buffers a value frees only those it allocated itself (set_owned_data,
//   set_owned_cdata): a shared buffer is never freed through this value.
//   The history entry, `note` and the strings are always the value's own.
// - The record in a model file (write_to_file / read_from_file) is, in
//   order: the dummy byte, the history entry, `note`, the length and bytes
//   of `version`, the count and records of the versions (this same layout),
//   the eleven header integers, the used colour entries (count, then pixel,
//   red, green, blue as 4-byte integers), the length and bytes of `cdata`.
//   The dummy form has the same length with zero bytes for `version` and
//   `cdata`, so a record on disk can be swapped for it in place.
//
// The one model image `basic_model_image()` is what the model file writer
// writes right after the header of every model and the reader reads back;
// it holds a file's image only for the length of one operation and is
// reset after it.
//
// Files of this library: v_image.cpp (data model, reset, pool, pixel
// copies), v_image_support.cpp (colour entries, header comparison, bit
// order, indices to pixels), v_image_record.cpp (value operations and the
// record),
// v_image_versions.cpp (the version list), v_image_backup.cpp (reading a
// file's model image, backups), v_image_version_list.cpp (versions as texts
// and numbers, best match), v_image_version_files.cpp (version files),
// v_image_filename.cpp (the file name interface). The display side
// (colours on the X display, pixels, X images, previews, and the two
// version operations that need them) is the library in oos/basic/src/image_x.

#include "basic_values/v_basic_value.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_types.h"

#include <cstddef>
#include <cstdint>

class Zor_history_entry;
class Zor_mif_buffer_class;
class Zor_bitmap;
class Zor_color;
class Zor_colortable;
class Zor_viewport_window;
class Basic_user;
class Zor_fil_model_input_class;
class Zor_fil_model_output_class;
struct _XImage;
struct _XDisplay;
typedef struct _WidgetRec* Widget;

// One entry of the image's colour map; the same four values as an X colour.
struct Basic_colormap_entry {
    int32_t pixel = -1;  // -1: a free entry
    uint16_t red = 0;    // X scale, 0 to 65535
    uint16_t green = 0;
    uint16_t blue = 0;
};

inline constexpr int basic_colormap_size = 256;

// One entry of a colour change table: the colour to replace (pixel -1: the
// entry is not used) and what replaces it.
struct Basic_color_change {
    Basic_colormap_entry old_color;
    Basic_colormap_entry new_color;
};
// The value node of the image and its node version (only version 1 stores
// backups).
inline constexpr int32_t basic_image_node_id = 17622;
inline constexpr int basic_image_node_version = 1;

// The number of colour cells of the display's colormap, at most 256. Starts
// at 256; every reset of an image sets it to 256 again, the display
// operations to the display's count. The colour part of a record covers the
// first this many entries.
extern int basic_display_colors;

class Basic_image : public Basic_value {
public:
    Basic_image();
    // A reset value holding a copy of the raster image's pixels and colours
    // (nothing when the raster image cannot be taken; set_image reports it).
    explicit Basic_image(Zor_bitmap* bitmap);
    Basic_image(const Basic_image&) = delete;
    Basic_image& operator=(const Basic_image&) = delete;
    ~Basic_image() override;

    // Records of the pool "image", 100 a chunk; records of derived classes
    // (larger) come from the object system's sized pools.
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    // ---- value operations -------------------------------------------------------
    void COPY(const Zor_value* source, int flag) override;
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason) override;
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason) override;
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class* input) override;
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class* output) override;
    zor_node_rec* get_node() const override;
    bool operator==(const Zor_value& other) const override;

    // Deep where this value owns its data, sharing otherwise. Null or the
    // value itself: nothing.
    void copy(const Basic_image* src);
    // The record above from the stream given (the reader's), for the
    // stored node version of the record; false when it ran past the bytes
    // there.
    zor_boolean read_from_file(Zor_mif_buffer_class* in, int stored_version);
    // The record into the stream given (the writer's); resets the value
    // afterwards unless value_to_buffer asked for it.
    zor_boolean write_to_file(Zor_mif_buffer_class* out, int flag);
    // Every field to its reset value; does not free `data` and `cdata`.
    void reset();
    // The part of reset() that concerns the pixels: the header, sizes and
    // pixel pointers reset and the colour map emptied; versions, history
    // entry, strings and background stay.
    void pixel_reset();

    // ---- record pieces (for derived records that write their own layout) ----------
    void write_header(Zor_mif_buffer_class* out) const;
    zor_boolean read_header(Zor_mif_buffer_class* in);
    // Counts the used entries among the first basic_display_colors (and
    // stores the count in nr_of_colors), then writes the count and the
    // entries.
    void write_colormap(Zor_mif_buffer_class* out);
    zor_boolean read_colormap(Zor_mif_buffer_class* in);
    void write_cdata(Zor_mif_buffer_class* out) const;
    zor_boolean read_cdata(Zor_mif_buffer_class* in);
    void write_strings(Zor_mif_buffer_class* out) const;
    zor_boolean read_strings(Zor_mif_buffer_class* in);

    // ---- header and colour-map helpers --------------------------------------------
    void reset_header();
    void empty_colormap();
    // The number of used entries among the first basic_display_colors; stored
    // in nr_of_colors.
    int count_colors();
    void copy_colormap(const Basic_image* src);
    // Depth 8 and pixels present.
    zor_boolean has_8bit_pixels() const;
    // The eleven header integers taken from another image or from an X
    // image, which names them alike.
    template <class Header>
    void take_header(const Header& source)
    {
        width = source.width;
        height = source.height;
        xoffset = source.xoffset;
        format = source.format;
        byte_order = source.byte_order;
        bitmap_unit = source.bitmap_unit;
        bitmap_bit_order = source.bitmap_bit_order;
        bitmap_pad = source.bitmap_pad;
        depth = source.depth;
        bytes_per_line = source.bytes_per_line;
        bits_per_pixel = source.bits_per_pixel;
    }
    // The eleven header integers and `cdata_size` agree (not `data_size`);
    // false without another image.
    zor_boolean same_header(const Basic_image* other) const;
    // The five words of where the record lay in its model file, set to 0;
    // the image itself.
    Basic_image* clear_record_position();
    // Every entry in use moves to the place of its pixel (a later one of
    // the same pixel wins; one whose pixel has no place is dropped), as a
    // colour map read in file order needs; `nr_of_colors` is left at 0.
    void sort_colormap();
    // Every entry in use is grey within 10 (16-bit units); true for a map
    // without entries.
    zor_boolean is_grey_colormap() const;
    // Pixels present and both sides above 0.
    zor_boolean valid() const;

    // ---- pixel bytes ------------------------------------------------------------------
    // For LSBFirst bit order each of the n bytes reversed bit by bit; for
    // MSBFirst nothing.
    void swap_bits(char* bytes, int n) const;
    // The colour index of a pixel byte (reversed bit by bit for LSBFirst,
    // but for a ZPixmap, whose byte of depth 8 is one whole pixel).
    int colour_index_of(unsigned char byte) const;
    // For depth 8: every byte of the pixel data, a colour index, becomes
    // the pixel of its entry (a pixel that does not fit into a byte leaves
    // it as it is).
    void pixels_to_colormap();

    // ---- pixel copies --------------------------------------------------------------
    // Header integers, sizes, the pixel pointers (shared) and the colour map
    // of the source; an own copy of `cdata` when this value owns its data.
    void copy_pixeldata(const Basic_image* src);
    // `cdata_size` and a new copy of the source's compressed pixels.
    void Basic_image_copy_cdata(const Basic_image* src);
    // Buffers the value allocated itself: `data` or `cdata` takes them, and
    // they are freed when replaced, by reset and by the destructor. Buffers
    // shared with another value are never freed here.
    void set_owned_data(char* bytes, int size);
    void set_owned_cdata(char* bytes, int size);
    void release_owned_pixels();

    // ---- the stored versions ---------------------------------------------------------
    void free_old_versions(zor_boolean version, zor_boolean history, zor_boolean versions);
    // The history numbers (or copies of the entries) of the stored versions
    // that have an entry, in new arrays owned by the caller (null and 0 when
    // none); with a null array pointer only the number of stored versions.
    static void get_versions(const Basic_image* image, int* count, int** numbers);
    static void get_versions(const Basic_image* image, int* count, Zor_history_entry** entries);
    void get_versions(int* count, int** numbers) const { get_versions(this, count, numbers); }
    void get_versions(int* count, Zor_history_entry** entries) const { get_versions(this, count, entries); }
    // The stored version with that number as a new deep copy (the caller's),
    // the value itself for 0, null otherwise.
    Basic_image* backup(int number);
    // The record through the model file writer's value-to-buffer service, into
    // a new array (delete[]), without the reset that follows a write.
    zor_boolean value_to_buffer(char** bytes, int* length);

    // ---- model file versions ---------------------------------------------------------
    // The file name values are the basic module's (Basic_filename), reached
    // through Basic_filename_interface (v_image_filename.h).
    void remove_versions(Zor_value* options);
    static zor_boolean extract_image(Zor_dynstring& filename, Basic_value** image, zor_boolean copy,
                                     zor_boolean uncompress, zor_boolean need_pixels);
    static zor_boolean store_backup_possible(Zor_dynstring& filename);
    static zor_boolean store_backup(Zor_dynstring& filename, Zor_value* options);
    static zor_boolean latest_version_string(Zor_dynstring& filename, Zor_dynstring& text);
    static zor_boolean extract_version_strings(Zor_dynstring& filename, Zor_dynstring** texts, int* count);
    static zor_boolean extract_version_numbers(Zor_dynstring& filename, int** numbers, int* count);
    static zor_boolean find_best_matching_version(Zor_dynstring& filename, Zor_dynstring& wanted,
                                                  Zor_dynstring& found, zor_boolean* is_latest);
    static void select_version(Zor_value* name);
    // Writes the version the name asks for into a file of its own and points
    // the name at it; false when a version was asked for and could not be
    // written (the name is then left as it was). A name without version, or
    // naming the file's current version, is left alone and answers true.
    static zor_boolean extract_version(Zor_value* name);
    static zor_boolean extract_version_history(Zor_dynstring& filename, Zor_dynstring& text,
                                               Zor_dynstring& version);
    static zor_boolean compose_version_filename(Zor_value* name, int number, const char* bytes, int length,
                                                zor_boolean* already);
    static void compose_version_name(const char* name, int number, int sub, Zor_dynstring& result);
    static zor_boolean backup_implemented(const char* caller);
    // Before a save: the backup of the model's file on disk (store_backup
    // with the options), then the model's new preview into the model image.
    // Defined with the display side (image_x/versions).
    static void backup_and_preview(Basic_user* model, Zor_value* options);
    // The preview of a model file, or of its stored version `version` (a
    // number, or empty for the file itself; a name such as model@@3.mod
    // names the version too), as a new X image in *image that owns its
    // pixels (XDestroyImage). Defined with the display side.
    static zor_boolean ximage_from_version(Zor_dynstring& filename, _XImage** image, Zor_dynstring& version);

    // ---- the display side: colours on the X display, pixels, X images, previews ----
    // (declared here, defined in files of their own: library zor_basic_image_x,
    // oos/basic/src/image_x). Without a display the colours are answered from
    // the image's own colour map, whose free entries take new colours.

    // Colours (image_x/colours/v_image_colors.cpp).
    // The display of the viewport's drawing widget, without a viewport the
    // application's (none when there is no display).
    static _XDisplay* get_display(Zor_viewport_window* viewport);
    static Zor_colortable* get_zor_colortable(Zor_viewport_window* viewport);
    static Zor_color get_zor_color(const int32_t* pixel, Zor_viewport_window* viewport);
    // 256 colours; -1 (an undefined colour) for free entries.
    void get_zor_colors(Zor_color* colors) const;
    // X colours travel as colour-map entries (pixel -1: none).
    static Basic_colormap_entry get_x_color(const Zor_color* color, Zor_viewport_window* viewport);
    static Basic_colormap_entry special_x_color(int kind);
    static zor_boolean x_alloc_color(Basic_colormap_entry* color);
    Basic_colormap_entry col_bitmap_bg();
    // 256 change entries.
    void change_color(const Basic_color_change* changes);
    void color_statistics(int counts[basic_colormap_size]) const;
    double get_lightness() const;
    void set_grey();
    void set_inverse();
    double set_lightness(double target);
    double adjust_lightness(double target);
    zor_boolean is_black_and_white(zor_boolean check) const;
    void set_black_and_white(zor_boolean check);
    void query_colormap();
    void alloc_color_entry(const Basic_colormap_entry* entry);
    // The former 256 entries, in a new array the caller deletes (delete[]).
    Basic_colormap_entry* realloc_colors();

    // Pixels and X images (image_x/pixels/v_image_pixels.cpp).
    zor_boolean set_image(Zor_bitmap* bitmap, zor_boolean copy);
    void Basic_image_copy_data(const Basic_image* src);
    void mirror_at_x_axis();
    void mirror_at_y_axis();
    zor_boolean compress_data();
    zor_boolean uncompress_data(zor_boolean copy);
    int compute_data_size();
    void set_from_ximage(_XImage* image, Widget widget);
    zor_boolean create_ximage(_XImage** image);
    zor_boolean read_bitmap_file(const char* name, int max_size);
    _XImage* ximage_from_bitmap(zor_boolean verbose);
    void bitmap_string(Zor_dynstring* text, const char* title) const;
    // The owned pixels and compressed pixels freed, then reset.
    void clear();
    // The model image becomes the preview of the model shown in the
    // viewports (image_x/pixels/v_image_preview.cpp).
    void take_model_preview(Basic_user* model);

    // Debug output (image_x/pixels/v_image_debug.cpp).
    void print_for_debug(const char* title) const;
    void print_data_for_debug(const char* path) const;
    void print_pixels(const char* title) const;
    static void print_ximage(const _XImage* image, const char* title);
    static void print_colormap(const Basic_colormap_entry* entries, const char* title);
    static void print_widget_colormap(Widget widget, const char* title);

    // ---- data model (declaration order is part of the design) --------------------------
    int width = 0;
    int height = 0;
    int xoffset = 0;
    int format = 2;
    int byte_order = 1;
    int bitmap_unit = 32;
    int bitmap_bit_order = 1;
    int bitmap_pad = 32;
    int depth = 8;
    int bytes_per_line = 0;
    int bits_per_pixel = 1;
    int data_size = 0;
    int cdata_size = 0;
    double xsize = 0.0;
    double ysize = 0.0;
    char* data = nullptr;
    char* cdata = nullptr;
    _XImage* ximage = nullptr;
    int nr_of_colors = 0;
    Basic_colormap_entry colormap[basic_colormap_size];
    Widget widget = nullptr;
    zor_boolean clear_after_read = true;
    zor_boolean no_static_data = false;
    zor_boolean is_image_dummy = false;
    zor_boolean no_uncompress = false;
    int len_version = 0;
    char* version = nullptr;
    Zor_history_entry* history_entry = nullptr;
    Zor_dynstring note;
    Basic_image** image_versions = nullptr;
    int nr_image_versions = 0;
    int value_offset = 0;
    int tmp_value_len = 0;
    int length_word_offset = 0;
    int stored_version = 0;
    int version_byte_offset = 0;
    Zor_dynstring type;
    Zor_dynstring filename;
    Zor_dynstring description;
    Basic_colormap_entry background;

private:
    zor_boolean read_record(Zor_mif_buffer_class* in, int stored_version);
    char* owned_data_ = nullptr;
    char* owned_cdata_ = nullptr;
};

// Colour entries: all 256 of a table copied into another; one made free
// (pixel -1, black); whether two are alike (each component within 1000).
void image_copy_colormap_entries(const Basic_colormap_entry* from, Basic_colormap_entry* to);
void image_clear_color_entry(Basic_colormap_entry* entry);
zor_boolean image_colors_close(const Basic_colormap_entry& a, const Basic_colormap_entry& b);
// The byte at the position becomes the low 8 bits of the value.
void image_set_byte(char* bytes, int position, int value);
// Whether a stored-file kind is one whose files carry a preview image:
// "model", "udot" or "uda".
zor_boolean image_is_model_file_kind(const zor_node_rec* node);

// The model image, made on first need; lives until the program ends.
Basic_image* basic_model_image();
