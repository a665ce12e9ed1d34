// The drawing surface of a structure-tree viewport: construction, its X
// window and graphics context, the colour sets and registries, the mapping
// between tree units and window pixels, and the drawing primitives that
// the nodes and boxes draw with.

#include "lavis_tree/xb_viewport.h"

#include "lavis_tree/xb_info.h"
#include "lavis_tree/xb_node.h"
#include "viewport/xb_highlights.h"

#include "frame/zor_color.h"
#include "frame/zor_viewport_window.h"
#include "grs/grs.h"
#include "grs/grs_font.h"
#include "grs_screen/grs_screen.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

namespace {

const Zor_version stamp("cam/lavis/src/xb_viewport", __DATE__, __TIME__);

// The colour set of each display, with what the colour table answered for
// each index (a query of the server each time would cost a round trip).
struct Color_set_entry {
    Display* display = nullptr;
    xb_color_set set;
    // One slot for each index from 0 to 254; -1 means not asked yet, which no colour can equal
    // since colours are 24-bit values.
    std::vector<int64_t> rgb_of = std::vector<int64_t>(255, -1);
};

// Entries are held by pointer because viewports keep the address of the set inside; growing the
// vector must not move them.
std::vector<std::unique_ptr<Color_set_entry>>& color_sets()
{
    static std::vector<std::unique_ptr<Color_set_entry>> sets;
    return sets;
}

// Finds the entry from the address of its set, null for a set that is not from this table.
Color_set_entry* entry_of(const xb_color_set* set)
{
    for (auto& e : color_sets())
        if (&e->set == set)
            return e.get();
    return nullptr;
}

// Viewports on the same display share one set, made at the first request and kept until the
// program ends.
xb_color_set* color_set_of(Display* display)
{
    for (auto& e : color_sets())
        if (e->display == display)
            return &e->set;
    color_sets().push_back(std::make_unique<Color_set_entry>());
    color_sets().back()->display = display;
    return &color_sets().back()->set;
}

// The window registry; none until the graphics start-up makes it.
std::unique_ptr<xb_list_class>& window_registry()
{
    static std::unique_ptr<xb_list_class> registry;
    return registry;
}

// Keeps the low 31 bits, so that the key is never negative. X resource identifiers leave the top
// three bits clear, so different windows keep different keys.
int32_t window_key(Window window) { return static_cast<int32_t>(window & 0x7fffffffu); }

// Window coordinates as doubles, unrounded.
// The window points of one polygon or polyline, emptied for each: one
// buffer for every drawing call instead of one allocation each.
std::vector<Point>& window_points(int32_t count)
{
    // The reference is good only until the next call, which empties the same buffer.
    static std::vector<Point> points;
    points.clear();
    // One more than asked, for the point that closes an outline.
    points.reserve(std::size_t(count) + 1);
    return points;
}

Point to_window(const xb_viewport_class* v, int32_t x, int32_t y)
{
    return {x * v->get_scale() + v->get_x_offset(), y * v->get_scale() + v->get_y_offset()};
}


}  // namespace

// To be called when the display's colours change; otherwise set_color goes on using the answers it
// has stored.
void xb_forget_cached_colors(const xb_color_set* set)
{
    if (Color_set_entry* e = entry_of(set))
        e->rgb_of.assign(255, -1);
}

xb_viewport_class::xb_viewport_class(const char* name, Display* display, void* owner)
{
    construct(name, display, owner);
}

xb_viewport_class::xb_viewport_class(const char* name, Display* display, Window window, void* owner)
{
    construct(name, display, owner);
    if (window != 0)
        attach_window(window);
}

// Common part of both constructors. The root is made here and owned by the viewport, while the
// display and the owner are only referred to.
void xb_viewport_class::construct(const char* name, Display* display, void* owner)
{
    xb_read_layout_factors();
    if (name != nullptr)
        name_ = name;
    display_ = display;
    owner_ = owner;
    root_ = new xb_node_class;
    colors_ = color_set_of(display);
    max_scale_ = DBL_MAX;
    xb_note_viewport(this, true);
}

// The order matters. The viewport is struck off first, so that nodes dying with the root no longer
// find it. The frame is erased while the overview link and the graphics context still exist,
// because erasing binds the driver back to this window. Details are not destroyed; they only lose
// their overview.
xb_viewport_class::~xb_viewport_class()
{
    xb_note_viewport(this, false);
    if (root_ != nullptr)
        root_->destroy();
    root_ = nullptr;
    if (window_ != 0 && window_registry())
        window_registry()->remove_data(this);
    if (overview_ != nullptr) {
        erase_detail_frame();
        overview_->details_.remove_data(this);
    }
    for (auto* d = static_cast<xb_viewport_class*>(details_.first()); d != nullptr;
         d = static_cast<xb_viewport_class*>(details_.next()))
        d->overview_ = nullptr;
    details_.clear();
    if (gc_ != nullptr && display_ != nullptr)
        XFreeGC(display_, gc_);
}

// Resets scale and offsets even when there is no window to attach. With one, it replaces the
// graphics context, enters the viewport in the registry and points the screen driver at the
// window.
void xb_viewport_class::attach_window(Window window)
{
    window_ = window;
    scale_ = 0.33;
    x_offset_ = y_offset_ = 200;
    if (display_ == nullptr || window == 0)
        return;
    if (gc_ != nullptr)
        XFreeGC(display_, gc_);
    gc_ = XCreateGC(display_, window, 0, nullptr);
    XSetForeground(display_, gc_, BlackPixel(display_, 0));
    XSetBackground(display_, gc_, WhitePixel(display_, 0));
    // Before the registry is created a window is attached without an entry, and xb_find_viewport
    // will not find it.
    if (window_registry())
        window_registry()->append(window_key(window), this);
    grs_screen_devices();
    driver_ = grs_set_device("screen");
    if (driver_ != nullptr)
        driver_->set_drawable(display_, reinterpret_cast<void*>(window_), gc_, 3.0);
}

// A null name keeps the present one.
void xb_viewport_class::set_name(const char* name)
{
    if (name != nullptr)
        name_ = name;
}

void xb_viewport_class::set_scale_and_offsets(double scale, int32_t x_offset, int32_t y_offset)
{
    scale_ = scale;
    x_offset_ = x_offset;
    y_offset_ = y_offset;
}

// Both directions drop the fraction, so a round trip may be off. With scale 0.5 and offset 200, x
// = 1001 gives pixel 700, which maps back to 1000.
void xb_viewport_class::tree_to_window(int32_t x, int32_t y, int32_t* px, int32_t* py) const
{
    *px = xb_truncate_to_int(x * scale_ + x_offset_);
    *py = xb_truncate_to_int(y * scale_ + y_offset_);
}

void xb_viewport_class::window_to_tree(int32_t px, int32_t py, int32_t* x, int32_t* y) const
{
    // A scale of 0 (a damaged saved state) maps everything onto the origin.
    *x = scale_ != 0 ? xb_truncate_to_int((px - static_cast<double>(x_offset_)) / scale_) : 0;
    *y = scale_ != 0 ? xb_truncate_to_int((py - static_cast<double>(y_offset_)) / scale_) : 0;
}

// Never yields less than 1 in either direction, so callers may divide by the size. Without a
// window it reports an error and gives 50 by 50.
void xb_viewport_class::get_vp_window_size(double* width, double* height) const
{
    if (viewport_window_ == nullptr) {
        mes_printf("INTERNAL ERROR: get_vp_window_size - vp is null\n");
        mes_flush();
        *width = *height = 50;
        return;
    }
    *width = viewport_window_->get_view_width();
    *height = viewport_window_->get_view_height();
    if (*width <= 0)
        *width = 1;
    if (*height <= 0)
        *height = 1;
}

// Passed on to the details and through them to their own details. It uses the cursor of details_,
// so it must not be called inside a first_detail/next_detail loop on the same viewport.
void xb_viewport_class::set_orientation(uint32_t orientation)
{
    orientation_ = orientation;
    for (auto* d = static_cast<xb_viewport_class*>(details_.first()); d != nullptr;
         d = static_cast<xb_viewport_class*>(details_.next()))
        d->set_orientation(orientation);
}

// Makes the current driver draw in this window and returns it. If there is no driver, display,
// window or context, the driver is returned as it is, possibly null and not bound.
grs_rec* xb_viewport_class::bind_driver()
{
    driver_ = grs_set_device(nullptr);
    if (driver_ == nullptr || display_ == nullptr || window_ == 0 || gc_ == nullptr)
        return driver_;
    // Binding reads the graphics context again: done only when the driver
    // was drawing elsewhere since.
    auto* screen = dynamic_cast<grs_screen_rec*>(driver_);
    // A driver of another kind cannot be asked for its target, so it is bound every time.
    const bool rebound = screen == nullptr || screen->get_display() != display_ ||
                         screen->get_drawable() != window_ || screen->get_gc() != gc_ ||
                         screen->get_unit_scale() != 3.0;
    if (rebound)
        driver_->set_drawable(display_, reinterpret_cast<void*>(window_), gc_, 3.0);
    // Solid lines of width 1; while the driver stays on this window's own
    // context, what it holds already is not sent again (each setting reads
    // the context back from the server's copy).
    if (rebound || driver_->get_line_style() != 1)
        driver_->set_line_style(1);
    if (rebound || driver_->get_line_width() != 1.0)
        driver_->set_line_width(1.0);
    return driver_;
}

// During a pass the driver already held is used again. Outside one it is fetched but not bound, so
// the drawing calls rely on an earlier bind_driver() or set_color().
grs_rec* xb_viewport_class::pass_driver()
{
    if (in_pass_)
        return driver_;
    driver_ = grs_set_device(nullptr);
    return driver_;
}

// Outside a pass this also binds the driver to the window, so it has to come before the drawing it
// colours. The answer for each index is stored, and an index above 254 is ignored.
void xb_viewport_class::set_color(uint32_t index)
{
    if (index > 254)
        return;
    grs_rec* driver = in_pass_ ? driver_ : bind_driver();
    if (driver == nullptr || display_ == nullptr)
        return;
    Color_set_entry* cache = entry_of(colors_);
    int64_t rgb = cache != nullptr ? cache->rgb_of[index] : -1;
    if (rgb < 0) {
        Zor_colortable* table = col_find_colortable(display_);
        if (table == nullptr)
            table = col_get_default_colortable();
        if (table != nullptr) {
            rgb = table->get_color(index).get_rgb() & 0xffffffu;
        } else {
            // Without the frame's colour table the server says what the cell holds.
            XColor c{};
            c.pixel = index;
            XQueryColor(display_, DefaultColormap(display_, DefaultScreen(display_)), &c);
            // The server returns 16 bits a channel and the upper 8 are kept: red 0xffff, green
            // 0x8000 and blue 0 give 0xff8000.
            rgb = ((c.red >> 8) << 16) | ((c.green >> 8) << 8) | (c.blue >> 8);
        }
        if (cache != nullptr)
            cache->rgb_of[index] = rgb;
    }
    driver->color(static_cast<int32_t>(rgb));
}

void xb_viewport_class::set_background(unsigned long pixel)
{
    if (display_ != nullptr && gc_ != nullptr) {
        XSetBackground(display_, gc_, col_translate_pixel(pixel));
        grs_screen_forget_gc(gc_);
    }
}

// Prefers the colour table's pixel for white, then the display's white pixel; without a display
// the result is 0.
uint32_t xb_viewport_class::white_index() const
{
    Zor_colortable* table = display_ != nullptr ? col_find_colortable(display_) : nullptr;
    if (table != nullptr)
        return static_cast<uint32_t>(table->get_x_pixel(0xffffffu));
    return display_ != nullptr ? static_cast<uint32_t>(WhitePixel(display_, 0)) : 0;
}

// The points are x, y pairs in tree units, so the array holds twice count numbers. A closed line
// repeats its first point: 4 points are sent as 5.
void xb_viewport_class::draw_polyline(int32_t count, const int32_t* points, bool closed)
{
    driver_ = pass_driver();
    if (driver_ == nullptr || count <= 0 || window_ == 0)
        return;
    std::vector<Point>& p = window_points(count);
    for (int32_t i = 0; i < count; ++i)
        p.push_back(to_window(this, points[2 * i], points[2 * i + 1]));
    if (closed)
        p.push_back(p.front());
    driver_->polyline(p.data(), static_cast<int32_t>(p.size()));
}

// Fills with the colour set before the call, then draws the border. The outline colour stays
// current afterwards, so the caller has to set its own again before drawing more.
void xb_viewport_class::draw_filled_polygon(int32_t count, const int32_t* points, uint32_t)
{
    driver_ = pass_driver();
    if (driver_ == nullptr || count <= 0 || window_ == 0)
        return;
    std::vector<Point>& p = window_points(count);
    for (int32_t i = 0; i < count; ++i)
        p.push_back(to_window(this, points[2 * i], points[2 * i + 1]));
    p.push_back(p.front());
    driver_->fill_polygon(p.data(), static_cast<int32_t>(p.size()), 1);
    // Leaves the shared point buffer alone, so p can be used again for the border.
    set_color(colors_->outline_color);
    driver_->polyline(p.data(), static_cast<int32_t>(p.size()));
}

// Draws each line of the text below the previous one, starting xb_text_ascent below y. An empty
// line still takes its height, and the text keeps the colour that was set last.
void xb_viewport_class::draw_text(const char* text, int32_t x, int32_t y, uint32_t)
{
    driver_ = pass_driver();
    if (driver_ == nullptr || text == nullptr || window_ == 0)
        return;
    // Cut to whole pixels twice, so the height changes in whole steps with the scale.
    const double h = std::trunc(0.9 * std::trunc(xb_layout_unit * scale_));
    Point base{x * scale_ + x_offset_, xb_text_ascent * scale_ + y_offset_ + y * scale_};
    const grs_font_rec* font = grs_font_rec_get_default();
    const char* font_name = font != nullptr ? font->get_name() : "Helvetica";
    const std::string all(text);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = all.find('\n', start);
        const std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        Point after{};
        driver_->font(font_name, line.c_str(), &base, 0.0, h, 1.0, 0.0, 0, &after);
        if (end == std::string::npos)
            break;
        start = end + 1;
        // The base is already in window pixels, so the line height is added without scaling.
        base.y += h;
    }
}

void xb_viewport_class::draw_window_text(const char*, int32_t, int32_t) {}

// Converting a double outside the int range is undefined, so large values stop at 2147483647 or
// -2147483647 and NaN gives 0. Others lose their fraction towards zero: -3.9 gives -3. As the
// smallest int never results, the result can be negated without overflow.
int32_t xb_truncate_to_int(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483647.0)
        return -2147483647;
    return static_cast<int32_t>(v);
}

// A second call keeps the registry and its entries.
void xb_create_viewport_registry()
{
    if (!window_registry())
        window_registry() = std::make_unique<xb_list_class>();
}

// Drops the entries only; the viewports live on, and their destructors check for the registry
// before using it.
void xb_delete_viewport_registry() { window_registry().reset(); }

// Null both for an unknown window and when there is no registry.
xb_viewport_class* xb_find_viewport(Window window)
{
    if (!window_registry())
        return nullptr;
    return static_cast<xb_viewport_class*>(window_registry()->find(window_key(window)));
}
