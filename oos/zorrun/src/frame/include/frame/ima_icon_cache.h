#pragma once

// Icons and the caches they are cut from.

#include "frame/ima_props.h"
#include "raster/zor_bitmap.h"
#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The toolkit's widget handle, as Xt declares it.
typedef struct _WidgetRec* Widget;

class Zor_icon_cache;
class Zor_mif_buffer_class;
class Kex_symbol_rec;
struct zor_node_rec;

// One icon: a bitmap at screen size (depth 8) cut from its cache's image,
// loaded from a file or given by a script. bitmap_index is 1-based, negative
// for a reference, -1 for a text icon (which has no parent).
class Zor_icon {
public:
    Zor_icon();
    Zor_icon(const Zor_icon& other);
    Zor_icon(const char* filename, int16_t applic_index, int16_t bitmap_index, Zor_icon_cache* cache);
    // Without copy the icon takes the bitmap (made with new) over.
    Zor_icon(Zor_bitmap* bitmap, int16_t applic_index, int16_t bitmap_index, Zor_icon_cache* cache, bool copy);
    Zor_icon(int width, int height, int16_t applic_index, int16_t bitmap_index, Zor_icon_cache* cache);
    ~Zor_icon();
    Zor_icon& operator=(const Zor_icon& other);
    bool operator==(const Zor_icon& other) const;

    void init();
    void init(const char* filename, int16_t applic_index, int16_t bitmap_index, Zor_icon_cache* cache);
    void init(Zor_bitmap* bitmap, int16_t applic_index, int16_t bitmap_index, Zor_icon_cache* cache, bool copy);
    void init(int width, int height, int16_t applic_index, int16_t bitmap_index, Zor_icon_cache* cache);
    void reset();
    void set(Zor_bitmap* bitmap, int16_t applic_index, int16_t bitmap_index, Zor_icon_cache* cache, bool copy);
    zor_boolean set_filename(const char* name, zor_boolean load);
    zor_boolean load(zor_boolean keep);
    zor_boolean set_changed(zor_boolean flag);
    zor_boolean has_changed() const;
    void copy(const Zor_icon& other);
    zor_boolean valid() const;
    void clear();
    zor_boolean draw_hatch(int step, int colour);
    // The icon as stored in a model: a version header and an uncompressed
    // pixel record.
    zor_boolean write_to_file(Zor_mif_buffer_class* buffer);
    void print_for_debug(const char* title) const;

    // Draws the icon at (x + 2, y + 2) of the window, w x h (-1: the screen
    // icon size), in the drawing state's colours (highlighted: on the
    // highlight colour). In black and white (asked, bw_only, or a 1-bit
    // screen) it goes through its 1-bit pixmap, made once; masked, only its
    // set bits are painted and the window shows through the rest. In colour
    // the pixels of its background leave the window visible with merge.
    // False when nothing was drawn (no window, no icon).
    zor_boolean draw(struct _XDisplay* display, unsigned long window, int x, int y, int w, int h,
                     zor_boolean highlighted, zor_boolean merge, zor_boolean black_white, zor_boolean masked);
    // The same into a managed widget's window.
    zor_boolean draw(Widget widget, int x, int y, int w, int h, zor_boolean highlighted, zor_boolean merge,
                     zor_boolean black_white, zor_boolean masked);
    // Frees the 1-bit pixmap (while its display is open).
    void release_pixmap();

    int16_t applic_index = 0;
    int16_t bitmap_index = 0;
    std::string filename;
    Zor_icon_cache* parent = nullptr;
    std::unique_ptr<Zor_bitmap> bitmap;
    unsigned long pixmap = 0;
    // The display the pixmap lives on, and the size it was made at.
    struct _XDisplay* pixmap_display = nullptr;
    int pixmap_width = 0, pixmap_height = 0;

private:
    void give_background();
};

// The X side of the icons' 1-bit pixmaps. The drawing code installs it as
// it makes the first pixmap; before that (the base) no icon has one to free.
class Ima_pixmap_interface {
public:
    static constexpr const char* interface_name = "icon pixmaps";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~Ima_pixmap_interface() = default;
    virtual void free_pixmap(Zor_icon& /*icon*/) {}
};
Ima_pixmap_interface& ima_pixmaps();
Ima_pixmap_interface* ima_install_pixmaps(Ima_pixmap_interface* pixmaps, const char* owner);

// The version header of cache files and of icons in models.
struct ima_version_header {
    static constexpr int current_version = 1;
    ima_version_header() { init(current_version, nullptr); }
    void init(int version, const char* path);
    // The 30 + L bytes of the header.
    std::vector<uint8_t> encode() const;
    zor_boolean write_to_file(Zor_mif_buffer_class* buffer) const;
    // Without the magic the file is of version 0 and the position is put
    // back. Sizes are checked against what is left.
    zor_boolean read_from_file(Zor_mif_buffer_class* buffer);
    zor_boolean read_from_file(int fd, const char* path);
    void print_for_debug(const char* title) const;

    int version = current_version;
    std::string application_name;
};

// The twelve big-endian words that follow the version header.
struct ima_image_header {
    ima_image_header() { init(nullptr); }
    void init(const Zor_icon_cache* cache);
    zor_boolean store(Zor_icon_cache* cache, zor_boolean fresh) const;
    zor_boolean check_header(int version) const;
    std::vector<uint8_t> encode() const;
    void decode(const uint8_t* bytes);
    void print_for_debug(const char* title) const;

    int32_t last_index = 0, icon_width = 0, icon_height = 0, format = 0, offset = 0, width = 0, height = 0,
            bitmap_pad = 0, bytes_per_line = 0, byte_order = 0, bit_order = 0, unit = 0;
};

// The icons of one application module (or a user cache, or icons loaded
// for picking) side by side in cells of 48 x 48 pixels of one image.
//
// Invariants: icons, changed (and reference, where the cache counts
// references) have one entry per slot of the capacity, never fewer than
// last_index; the cell of slot s is at column s mod c, row s div c with
// c = image width / 48; a changed flag is set while the slot's icon differs
// from its cell. fp is -1 outside a read or write of the cache file.
class Zor_icon_cache : public Zor_bitmap {
public:
    static constexpr int cell_size = 48;
    static constexpr int first_capacity = 1280;
    static constexpr int application_caches = 40;
    static constexpr int user_caches = 20;
    static constexpr int all_caches = application_caches + user_caches;

    Zor_icon_cache();
    Zor_icon_cache(int width, int height, zor_boolean with_references, int columns, int rows);
    Zor_icon_cache(Zor_bitmap** bitmaps, int count);
    Zor_icon_cache(const char* directory, const char* filter);
    ~Zor_icon_cache();
    Zor_icon_cache(const Zor_icon_cache&) = delete;
    Zor_icon_cache& operator=(const Zor_icon_cache&) = delete;

    zor_boolean init();
    zor_boolean init(int width, int height, zor_boolean with_references, int columns, int rows);
    zor_boolean init(Zor_bitmap** bitmaps, int count);
    zor_boolean init(const char* directory, const char* filter);
    void reset();

    // ---- slots and icons
    Zor_icon* get_icon(int index, const char* text = nullptr);
    static Zor_icon* get_icon(int applic_index, int index, const char* text);
    zor_boolean set_icon(Zor_bitmap* bitmap, int index, bool copy);
    static zor_boolean set_icon(Zor_bitmap* bitmap, int applic_index, int index, bool copy);
    static zor_boolean set_icon(const char* filename, int applic_index, int index, zor_boolean load);
    static zor_boolean set_icon(const char* filename, const char* application_name, int index, zor_boolean load);
    static zor_boolean set_icon(const char* filename, zor_node_rec* node, zor_boolean load);
    int find_free_index();
    zor_boolean expand();
    zor_boolean store_icon(Zor_bitmap* bitmap, int16_t* index_cell);
    static zor_boolean store_icon(Zor_bitmap* bitmap, int applic_index, int16_t* index_cell);
    zor_boolean copy_icon(int to_index, Zor_icon_cache* from_cache, int from_index);
    static zor_boolean copy_icon(int to_applic, int16_t* index_cell, int from_applic, int from_index);
    void clear_icon(int index);
    static void clear(int applic_index);
    static void remove_icon(int applic_index, int index);
    // Lets the user pick one of cache 0's icons in the reference dialog; the
    // cell becomes a reference to it.
    static zor_boolean select_ref_icon(int applic_index, int16_t* index_cell);
    // Edits the icon the cell names in the icon editor's dialog; a cell
    // without an own icon (0 or a reference) gets a new slot.
    static zor_boolean edit_icon(int applic_index, int16_t* index_cell);
    static int16_t relink_icon(int index, const std::vector<int16_t>& map);
    static int16_t merge_icon(int index, std::vector<int16_t>& map);
    static int read_user_icons();
    static Zor_icon_cache* get_icon_cache(int index);
    static int get_applic_index(const char* name);
    static int get_icon_kind(int applic_index, int bitmap_index);
    // The icon background colour (the drawing state's background pixel).
    static unsigned long get_background();
    // The display-free part of the drawing session: cache 0 with reference
    // counts and 80 x 16 cells, every cache numbered 0-59.
    static zor_boolean init_session_headless(int width, int height, zor_boolean application);
    // The drawing state from a widget of the main window: the colours of a
    // push button "ima_icon" made under it, the icon font's height, then
    // the caches as init_session_headless and the icon editor's session.
    static zor_boolean init_session(Widget widget, int width, int height, zor_boolean application);

    zor_boolean has_changed() const;
    void reset_changed();
    int get_width() const;
    int get_height() const;
    int get_depth() const;
    int capacity() const { return static_cast<int>(icons.size()); }
    zor_boolean counts_references() const { return !reference.empty(); }
    void print_for_debug(const char* title = nullptr) const;

    // ---- cache files
    zor_boolean read_from_file(const char* path, zor_boolean ascii, zor_boolean fresh, zor_boolean report);
    zor_boolean write_to_file(const char* path, zor_boolean ascii);
    static zor_boolean read_from_file(int applic_index, const char* path, zor_boolean ascii);
    static zor_boolean write_to_file(int applic_index, const char* name, zor_boolean ascii, zor_boolean crash);
    static int read_loaded_icons(const char* path);
    static int read_directory(const char* directory, const char* filter);
    static zor_boolean read_merged_icons(const char* path);
    // Copies the slot's icon into its cell of the image (at 48 x 48).
    zor_boolean write_icon(int index);

    // Draws the icon of a 0-based slot (cut from the image when the slot has
    // no icon object yet) as Zor_icon::draw; w or h -1 is the cache's icon
    // size.
    zor_boolean draw_icon(struct _XDisplay* display, unsigned long window, int slot, int x, int y, int w, int h,
                          zor_boolean highlighted, zor_boolean merge, zor_boolean black_white, zor_boolean masked);
    zor_boolean draw_icon(Widget widget, int slot, int x, int y, int w, int h, zor_boolean highlighted,
                          zor_boolean merge, zor_boolean black_white, zor_boolean masked);

    // ---- icons stored in models
    static zor_boolean read_icon_from_file(Zor_mif_buffer_class* buffer, int16_t* applic_cell, int16_t* index_cell,
                                           zor_boolean skip);
    static zor_boolean write_icon_to_file(Zor_mif_buffer_class* buffer, int applic_index, int index);
    static void init_icons_from_file();

    // ---- script values
    static zor_boolean read_icon_from_symbol(const Kex_symbol_rec* symbol, int16_t* applic_cell, int16_t* index_cell);
    static zor_boolean write_icon_to_symbol(Kex_symbol_rec* symbol, int applic_index, int bitmap_index,
                                            const char* text, zor_boolean flag1, zor_boolean flag2,
                                            zor_boolean flag3, zor_boolean hatch, int hatch_step, int hatch_colour);

    int16_t last_index = 0;
    int16_t icon_width = 0;
    int16_t icon_height = 0;
    int16_t max_size_x = 0;
    int16_t max_size_y = 0;
    std::vector<int16_t> reference;  // empty: the cache does not count
    std::vector<std::unique_ptr<Zor_icon>> icons;
    int16_t applic_index = -1;
    std::unique_ptr<ima_version_header> version;
    std::unique_ptr<ima_image_header> image_header;
    int fp = -1;
    std::vector<uint8_t> changed;

private:
    friend struct ima_image_header;
    zor_boolean read_steps(const char* path, zor_boolean fresh);
    zor_boolean write_steps(int fd);
    void resize_tables(int slots);
};

// The 20 user caches (indices 40-59), filled one after the other.
class Zor_user_icon_bitmap {
public:
    Zor_user_icon_bitmap();
    int16_t find_free_index();
    zor_boolean set_user_icon(Zor_bitmap* bitmap, int16_t* applic_cell, int16_t* index_cell);
    zor_boolean set_user_icon(int width, int height, const uint8_t* data, int16_t* applic_cell, int16_t* index_cell);
    zor_boolean copy_user_icon(int16_t* applic_cell, int16_t* index_cell, int from_applic, int from_index);
    // Edits the user icon the cells name (or a new one, blank or copied from
    // the source icon) in the icon editor's dialog; the cells receive it.
    zor_boolean edit_user_icon(int16_t* applic_cell, int16_t* index_cell, int from_applic, int from_index);

    int16_t current_index = 0;

private:
    // The cache and slot the cells name, or a fresh slot; false (cells 0)
    // when there is none.
    Zor_icon_cache* choose_slot(int16_t* applic_cell, int16_t* index_cell, int* slot);
};

// Edits an icon of a cache at the editor's size; true when the user kept
// the edit.
zor_boolean ima_edit_icon_intern(int applic_index, int bitmap_index, int16_t* applic_cell, int16_t* index_cell,
                                 bool user);

// Made at start-up once the application caches are read; null before.
extern Zor_user_icon_bitmap* glob_user_icon_bitmap;
// Creates glob_user_icon_bitmap (once) and stores the icons that models
// read before.
void ima_create_user_icon_bitmap();

// The cache table and the two caches that stand apart.
Zor_icon_cache* ima_icon_caches();
Zor_icon_cache& ima_loaded_icons();
Zor_icon_cache& ima_merged_icons();
// The cache offered for picking (the loaded icons or a user cache), or null.
Zor_icon_cache* ima_get_reference_icons();
void ima_set_reference_icons(Zor_icon_cache* cache);
// Drops every cache's contents and the user icons (tests and program end).
void ima_reset_all_caches();
// The widget of a form argument ("FormsForm", "FormsFrame", "FormsLabel" or
// "FormsPictureBox"); false for any other value.
zor_boolean ima_read_form_widget(const Kex_symbol_rec* argument, void** widget);
// Connects the raster layer ("bitm" files, icon changes from scripts) to
// the icon caches.
void ima_install_interfaces();
