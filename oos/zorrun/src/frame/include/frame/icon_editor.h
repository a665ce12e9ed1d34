#pragma once

// The icon editor window.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

#include <cstdint>
#include <memory>
#include <string>

class Zor_bitmap;

// The icon editor: one process-wide object that the editor's KEX dialog
// drives. It edits `bitmap` pixel by pixel in an enlarged raster whose
// squares are raster_size screen pixels wide; every coordinate the dialog
// passes is a screen pixel of the raster and becomes a bitmap column or row
// by integer division (truncating towards zero).
//
// Invariants: outside a dialog `bitmap` is null. After
// set_palette_from_bitmap the palette lists the used colours other than the
// background, in index order, and every entry after them holds the
// background colour (bg_r, bg_g, bg_b), which ends the palette. Pixels are
// colour indices of the bitmap (without a display the colour services
// answer from its own colour map).
class Zor_icon_editor {
public:
    Zor_icon_editor();
    ~Zor_icon_editor();
    Zor_icon_editor(const Zor_icon_editor&) = delete;
    Zor_icon_editor& operator=(const Zor_icon_editor&) = delete;

    void init();
    zor_boolean init_session(zor_boolean select, zor_boolean load);
    int get_resized_size() const;
    int get_clipped_size() const;
    zor_boolean set_resized_size(int size);
    zor_boolean set_clipped_size(int size);
    // Edits that bitmap (not owned) and rebuilds the palette.
    zor_boolean set_bitmap(Zor_bitmap& image);
    // Binds an editing raster of width x height screen pixels: the bitmap is
    // resized to width / raster_size x height / raster_size.
    zor_boolean bind_raster(int width, int height, int raster);

    // ---- raster display
    void set_pixel(int x, int y, unsigned long pixel);
    int get_pixel(int x, int y) const;
    void draw_square(int x, int y, unsigned long pixel);
    void redraw();
    void draw_icon_area(zor_boolean force);

    // ---- drawing tools (screen pixels of the raster)
    unsigned long get_drawing_color(int column, int row, int button, bool for_fill = false) const;
    zor_boolean draw_point(int column, int row, int button);
    void method_draw_point(int x, int y, int button);
    void method_draw_line(int x1, int y1, int x2, int y2, int button);
    void method_draw_box(int x, int y, int width, int height, int button);
    void method_draw_circle(int x, int y, int width, int height, int button);
    void method_fill_area(int x, int y, int button);
    void method_clear();
    void method_invert();
    void method_set_greyscale();
    void method_set_black_and_white();
    void method_mirror_x();
    void method_mirror_y();
    void method_rotate(double degrees);
    zor_boolean method_zoom_in(int x, int y, int width, int height);
    zor_boolean method_pan(int dx, int dy);
    zor_boolean method_undo();
    zor_boolean method_redo();
    void method_draw_ellips(int x, int y, int width, int height, int button);
    void method_vectorize();
    // Texts and areas: the size in screen pixels of the rendered text or of
    // the area copied or cut; false (and an empty box) when nothing was.
    zor_boolean method_enter_text(const char* text, int* width, int* height);
    void method_text_area(int x, int y, int button);
    zor_boolean method_copy_area(int x, int y, int width, int height);
    zor_boolean method_cut_area(int x, int y, int width, int height);
    void method_paste_area(int x, int y);

    // ---- palette
    zor_boolean set_palette_from_bitmap();
    int get_nr_palette_colors() const;
    int get_palette_pixel(int red, int green, int blue) const;
    int get_palette_foreground() const;
    zor_boolean set_palette_foreground(int index, int red, int green, int blue);
    int method_pick_foreground(int x, int y);
    // {palette index, red, green, blue} of the pixel under the point.
    void method_pick_color(int x, int y, int* index, int* red, int* green, int* blue);

    // ---- files
    zor_boolean method_load_file(const char* name);
    zor_boolean method_save_file(const char* name);

    Zor_bitmap* bitmap = nullptr;
    uint8_t ra[256] = {};
    uint8_t ga[256] = {};
    uint8_t ba[256] = {};
    zor_boolean select_icon = false;
    zor_boolean load_icon = false;
    int raster_size = 1;
    int raster_border = 0;
    int scroll_nr = 0;
    int16_t app_nr = 0;
    double text_angle = 0;
    unsigned long foreground = 0;
    unsigned long background = 0;
    uint8_t bg_r = 0, bg_g = 0, bg_b = 0;
    int copy_paste_box[2] = {0, 0};
    zor_boolean raster_updated = false;
    int preview_w = 0;
    int preview_h = 0;
    int resized_size = -1;
    int clipped_size = -1;
    // The X font name texts are rendered in; empty: the bitmap's last one.
    std::string text_font;
    // The bitmap a reference dialog made for itself (bitmap then points at
    // it); released when that dialog ends.
    std::unique_ptr<Zor_bitmap> own_bitmap;

private:
    void fill(int column, int row, int pick, int button);
    void circle_points(int cx, int cy, int u, int v, int button);
    void rgb_of(unsigned long pixel, int* red, int* green, int* blue) const;
};

extern Zor_icon_editor icon_editor;

// Where the editor paints its raster squares: the editor's dialog window
// installs its subclass; the batch default paints nothing.
class Ied_display_interface {
public:
    static constexpr const char* interface_name = "icon editor display";
    // The icon editor's display installs it when it binds its widgets.
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~Ied_display_interface() = default;
    virtual void paint_square(int /*x*/, int /*y*/, unsigned long /*pixel*/) {}
    // Draws the bitmap into the preview (force: cleared first).
    virtual void draw_preview(zor_boolean /*force*/) {}
};

Ied_display_interface& ied_display();
// Installs the display (null puts the batch default back); answers the one
// installed before.
Ied_display_interface* ied_install_display(Ied_display_interface* display, const char* owner);

// The editing dialog on an icon's bitmap: true when the dialog's procedure
// "icon_editor" accepted, and then the bitmap holds the edited image.
zor_boolean ied_editor(int x, int y, int width, int height, Zor_bitmap* icon);
// The reference dialog: true and the chosen index when the procedure
// "icon" chose one.
zor_boolean ied_ref_icon(int x, int y, int nr_icons, int16_t app_nr, int16_t* index);
// Links the script types "IconEditor" and "Icon" into a program.
void ied_link_script_view();
// The script type "IconEditor", for the methods its display adds.
class Kex_object_type;
Kex_object_type* ied_script_type();
