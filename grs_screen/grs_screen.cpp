// The screen driver's instances, set-up, pixel conversions and pen state.
// Attribute calls compare with the driver's copy of the GC and send one
// XChangeGC of the differences; the copy is read from the GC once after it
// is bound (or forgotten), not on every call.
#include "grs_screen/grs_screen.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "frame/zor_color.h"
#include "runtime/zor_rgb_list.h"
#include "grs/grs_deferred.h"
#include "grs_screen_stipples.h"

namespace {

// Alternating on and off lengths in pixels: dashes_3 draws 16, skips 4, draws 4, skips 4, a period
// of 28. The constructor keeps pointers to these arrays and sets the counts by hand, so a length
// added here needs its count changed there.
const char dashes_2[] = {16, 16};
const char dashes_3[] = {16, 4, 4, 4};
const char dashes_4[] = {16, 4, 4, 4, 4, 4};
const char dashes_5[] = {4, 4};

// The four fields that XSetLineAttributes writes together; a caller changing one of them has to
// know the other three.
constexpr unsigned long line_fields = GCLineWidth | GCLineStyle | GCCapStyle | GCJoinStyle;
// This set has to match the fields copy_gc_fields handles. A bit listed here but not copied there
// would be marked known while gc_values still held an old value.
constexpr unsigned long tracked_gc_fields = GCFunction | GCForeground | GCBackground | line_fields |
                                            GCFillStyle | GCFillRule | GCStipple;

}  // namespace

// The bounds stay inside the signed 16-bit range that X coordinates have on the wire.
bool grs_screen_rec::to_coord(double v, int32_t* out) { return grs_round_into(v, -30001, 30000, out); }
bool grs_screen_rec::to_extent(double v, int32_t* out) { return grs_round_into(v, 0, 30000, out); }
bool grs_screen_rec::to_width(double v, int32_t* out) { return grs_round_into(v, 0, 30000, out); }
bool grs_screen_rec::to_angle(double v, int32_t* out)
{
    // The bounds leave out -2147483648, the one int32_t whose negation overflows.
    return grs_round_into(v, -2147483647.0, 2147483647.0, out);
}
// Dash lengths go to X as chars, so the range is that of a signed char. Zero and negative results
// are accepted here and raised to 1 by build_user_dashes.
bool grs_screen_rec::to_dash(double v, int32_t* out) { return grs_round_into(v, -127, 127, out); }

// Styles 2 to 5 get their fixed dash lists here; slot 100 is shared by the styles above 100 and
// filled by build_user_dashes.
grs_screen_rec::grs_screen_rec(const char* name_) : grs_rec(name_, "scr", 0)
{
    capabilities = 0;
    unit_scale = 3.0;
    dash_lists[2] = dashes_2;
    dash_lists[3] = dashes_3;
    dash_lists[4] = dashes_4;
    dash_lists[5] = dashes_5;
    dash_counts[2] = 2;
    dash_counts[3] = 4;
    dash_counts[4] = 6;
    dash_counts[5] = 2;
}

grs_screen_rec::~grs_screen_rec() = default;

// The instances are function-local statics, built on the first call and kept until the program
// ends, so calling this again costs nothing. Code that walks the device list calls it first so
// that the screen devices exist.
void grs_screen_devices()
{
    static grs_screen_rec general("screen");
    static grs_screen_rec v0("screen_0"), v1("screen_1"), v2("screen_2"), v3("screen_3"),
        v4("screen_4"), v5("screen_5"), v6("screen_6"), v7("screen_7"), v8("screen_8"),
        v9("screen_9");
}

grs_screen_rec* grs_screen_device(const char* name)
{
    grs_screen_devices();
    // The short name is compared as well, so a device of another driver with the same name is
    // passed over and the downcast holds. A null name matches nothing and gives nullptr.
    for (grs_rec* d = grs_get_next_device(nullptr); d; d = d->get_next())
        if (name && std::strcmp(d->get_name(), name) == 0 && std::strcmp(d->get_short_name(), "scr") == 0)
            return static_cast<grs_screen_rec*>(d);
    return nullptr;
}

// Up to 1024 points share the built-in array; more go to a heap array that grows and does not
// shrink. After a call for 3000, one for 2000 reuses the array and one for 5000 replaces it.
// Growing drops the old contents and invalidates pointers handed out before, so fill the buffer
// after asking for it.
XPoint* grs_screen_rec::x_buffer(int32_t n)
{
    if (n <= 1024) return x_points;
    if (n > x_points_big_size) {
        x_points_big = std::make_unique<XPoint[]>(static_cast<std::size_t>(n));
        x_points_big_size = n;
    }
    return x_points_big.get();
}

// --- set-up --------------------------------------------------------------

int32_t grs_screen_rec::set_drawable(void* display_, void* drawable_, void* gc_, double d)
{
    // Lines still held belong to the old drawable and GC, so they must go out before the members
    // are replaced.
    settle();
    display = static_cast<Display*>(display_);
    // An X drawable is an integer id carried in a pointer argument; pen_state makes the reverse
    // conversion.
    drawable = static_cast<Drawable>(reinterpret_cast<std::uintptr_t>(drawable_));
    gc = static_cast<GC>(gc_);
    // The caller may have changed its GC since: everything is read again.
    gc_known = 0;
    update_direct_lines();
    // A zero or invalid density would make the reciprocal infinite.
    if (d != 0.0 && std::isfinite(d)) {
        unit_scale = d;
        inverse_scale = 1.0 / d;
    }
    // The return value is -1 with or without a usable drawable, so it tells the caller nothing
    // about success.
    if (!attached()) return -1;
    read_gc(GCFunction | GCForeground | GCBackground | line_fields | GCFillStyle | GCFillRule |
            GCStipple);
    const int screen = DefaultScreen(display);
    // On a one-bit default screen colours are switched off, and attribute calls then use
    // default_foreground.
    if (use_colors && DefaultDepth(display, screen) == 1) use_colors = 0;
    // A GC whose foreground and background differ supplies the default pair. If they are equal,
    // drawing would be invisible, so the pair from an earlier call is kept, and if that is equal
    // too, white on black is used.
    if (gc_values.foreground != gc_values.background) {
        default_foreground = gc_values.foreground;
        default_background = gc_values.background;
    } else if (default_foreground == default_background) {
        default_foreground = WhitePixel(display, screen);
        default_background = BlackPixel(display, screen);
    }
    return -1;
}

// Sets the transformation and clears the drawable. It returns true even when nothing is attached
// or the geometry cannot be read; the clearing is then skipped.
bool grs_screen_rec::open(const char*, double, double, const double* matrix, double scale_,
                          int32_t mirror, uint8_t, const char*)
{
    settle();
    set_transform(matrix, scale_, mirror);
    if (!attached()) return true;
    // Filled with the GC's background rather than XClearWindow, which a
    // pixmap would answer with an error.
    unsigned w = 0, h = 0;
    if (!geometry(&w, &h)) return true;
    // The fill below is undone from gc_values, so these fields must be known before they are
    // changed.
    read_gc(GCFunction | GCForeground | GCBackground | GCFillStyle);
    XGCValues v = gc_values;
    // Under another function, such as GXor, the fill would combine with the old pixels instead of
    // replacing them.
    v.function = GXcopy;
    v.foreground = gc_values.background;
    v.fill_style = FillSolid;
    XChangeGC(display, gc, GCFunction | GCForeground | GCFillStyle, &v);
    XFillRectangle(display, drawable, gc, 0, 0, w, h);
    // The temporary change bypassed send, so gc_values still describes the GC as it was and can
    // restore it directly.
    XChangeGC(display, gc, GCFunction | GCForeground | GCFillStyle, &gc_values);
    return true;
}

bool grs_screen_rec::geometry(unsigned* w, unsigned* h)
{
    Window root = 0;
    int x = 0, y = 0;
    unsigned border = 0, depth = 0;
    // Without an attached drawable no request is made and the outputs stay untouched, which is why
    // callers set them to zero first.
    return attached() && XGetGeometry(display, drawable, &root, &x, &y, w, h, &border, &depth);
}

double grs_screen_rec::get_height()
{
    unsigned w = 0, h = 0;
    return geometry(&w, &h) ? h : 0.0;
}

double grs_screen_rec::get_width()
{
    unsigned w = 0, h = 0;
    return geometry(&w, &h) ? w : 0.0;
}

double grs_screen_rec::get_device_scale()
{
    // The density is worked out once and kept; without a display the stored value is returned as
    // it is.
    if (pixels_per_mm < 0.0001 && display) {
        const int screen = DefaultScreen(display);
        const int mm = DisplayHeightMM(display, screen);
        // A server that reports no physical size leaves the density unknown.
        if (mm > 0) pixels_per_mm = DisplayHeight(display, screen) / mm;
    }
    return pixels_per_mm;
}

// --- GC bookkeeping ------------------------------------------------------

namespace {

// Copies the fields the mask names (those the driver keeps track of).
void copy_gc_fields(XGCValues* dst, const XGCValues& src, unsigned long mask)
{
    if (mask & GCFunction) dst->function = src.function;
    if (mask & GCForeground) dst->foreground = src.foreground;
    if (mask & GCBackground) dst->background = src.background;
    if (mask & GCLineWidth) dst->line_width = src.line_width;
    if (mask & GCLineStyle) dst->line_style = src.line_style;
    if (mask & GCCapStyle) dst->cap_style = src.cap_style;
    if (mask & GCJoinStyle) dst->join_style = src.join_style;
    if (mask & GCFillStyle) dst->fill_style = src.fill_style;
    if (mask & GCFillRule) dst->fill_rule = src.fill_rule;
    if (mask & GCStipple) dst->stipple = src.stipple;
}

}  // namespace

// Fetches just the fields not yet known: asking for function and foreground when the function is
// known reads the foreground alone. If the read fails, the fields stay unknown and the next call
// tries again.
void grs_screen_rec::read_gc(unsigned long mask)
{
    const unsigned long missing = mask & ~gc_known;
    if (!missing) return;
    XGCValues v{};
    if (XGetGCValues(display, gc, missing, &v)) {
        // v holds valid values for the missing fields alone, so copying with the wider mask would
        // overwrite known fields with zeros.
        copy_gc_fields(&gc_values, v, missing);
        gc_known |= missing;
    }
}

// Sends the masked fields of v in one request and brings the copy into step. With an empty mask
// nothing is sent, so callers may pass the differences they found without testing them.
void grs_screen_rec::send(const XGCValues& v, unsigned long mask)
{
    if (!mask) return;
    XGCValues out = v;
    // The runs' states carry these fields; a change of any other is not
    // replayed.
    constexpr unsigned long run_fields =
        GCFunction | GCForeground | GCBackground | line_fields | GCFillStyle;
    if ((mask & ~run_fields) != 0) not_captured();
    captured_requests_of([&] { XChangeGC(display, gc, mask, &out); });
    copy_gc_fields(&gc_values, v, mask);
    // A field just set is known even if it was never read, which saves a later read.
    gc_known |= mask & tracked_gc_fields;
}

void grs_screen_forget_gc(GC gc)
{
    if (!gc) return;
    grs_screen_devices();
    // Several devices may be bound to the same GC, so the walk goes on after a match.
    for (grs_rec* d = grs_get_next_device(nullptr); d; d = d->get_next())
        if (std::strcmp(d->get_short_name(), "scr") == 0) {
            auto* screen = static_cast<grs_screen_rec*>(d);
            if (screen->get_gc() == gc) screen->forget_gc();
        }
}

unsigned long grs_screen_rec::pixel_of(int32_t rgb, int* function)
{
    const uint32_t word = static_cast<uint32_t>(rgb);
    const uint32_t kind = word >> 24;
    // The top byte selects the drawing function: 0x05000012 has kind 5 and gives GXor, 0x00808080
    // has kind 0 and gives GXcopy. This comes before the cache test so that a cached pixel still
    // delivers its function.
    if (function) *function = kind >= 4 && kind <= 7 ? GXor : GXcopy;
    // The colour set last, while no colour changed since: the same pixel.
    if (last_pixel.valid && last_pixel.rgb == rgb && last_pixel.display == display &&
        last_pixel.changes == zor_color_changes())
        return last_pixel.pixel;
    Zor_colortable* table = col_find_colortable(display);
    // The fallback is not cached, so a colour table that appears later is used at the next call.
    if (!table) return default_foreground;
    // An ordinary colour shows as the nearest numbered colour, which the
    // table has a pixel for.
    const uint32_t key = kind == 0 ? static_cast<uint32_t>(zor_color_snap(rgb)) : word;
    const unsigned long pixel = col_translate_pixel(table->get_x_pixel(key));
    // Taken after the lookup, which may have entered the word in the table.
    last_pixel = {true, rgb, display, zor_color_changes(), pixel};
    return pixel;
}

// Gives the X line width for a drawing width. A negative width or one outside to_width's range
// becomes 0. A result of 1 is also returned as 0, X's thin line, so 1 pixel gives 0 and 2 pixels
// give 2.
int32_t grs_screen_rec::pixel_width(double w, bool widen)
{
    double t = 0.0;
    transform_length(w, &t);
    int32_t px = 0;
    if (display_widths)
        px = 1;
    else if (!to_width(t, &px) || w < 0)
        px = 0;
    // Without colours, highlighting shows as thickness: widths up to 2 pixels become 3, while a
    // line of 5 stays at 5.
    if (widen && highlight && !use_colors && px <= 2) px = 3;
    return px == 1 ? 0 : px;
}

void grs_screen_rec::send_dashes(int32_t style)
{
    if (style > 100) style = 100;
    // X rejects an empty dash list, so a style without one is left alone. For styles above 100,
    // build_user_dashes must have run first, since they all read slot 100.
    if (style < 2 || style > 100 || dash_counts[style] <= 0 || !dash_lists[style]) return;
    // Dash lists are not among the fields a run's state carries.
    not_captured();
    XSetDashes(display, gc, 0, dash_lists[style], dash_counts[style]);
}

// Adds the line style and cap differences to v and mask without sending them. The result tells the
// caller to call send_dashes after send. A style above 100 whose dashes could not be built comes
// out solid.
bool grs_screen_rec::want_style(int32_t s, XGCValues* v, unsigned long* mask)
{
    if (s > 100) {
        build_user_dashes(s);
        s = 100;
    }
    const bool dashed = (s >= 2 && s <= 5) || (s == 100 && dash_counts[100] > 0);
    const int style = dashed ? LineOnOffDash : LineSolid;
    // Round caps would reach into the gaps and close short ones on wide lines, so dashed lines get
    // butt caps.
    const int cap = dashed ? CapButt : CapRound;
    if (gc_values.line_style != style) {
        v->line_style = style;
        *mask |= GCLineStyle;
    }
    if (gc_values.cap_style != cap) {
        v->cap_style = cap;
        *mask |= GCCapStyle;
    }
    return dashed;
}

// --- attributes ----------------------------------------------------------

void grs_screen_rec::set_line_width(double w)
{
    settle();
    line_width = w;
    if (!attached()) return;
    // XSetLineAttributes sets all four line fields, so the three that stay must be known and
    // passed back unchanged.
    read_gc(line_fields);
    const int32_t px = pixel_width(w, true);
    if (px != gc_values.line_width) {
        captured_requests_of([&] {
            XSetLineAttributes(display, gc, static_cast<unsigned>(px), gc_values.line_style,
                               gc_values.cap_style, gc_values.join_style);
        });
        gc_values.line_width = px;
    }
}

void grs_screen_rec::color(int32_t c)
{
    // Drawing directly, the held lines wait while the colour stays: they
    // are sent below before the GC changes.
    if (!direct_lines) settle();
    if (highlight && use_colors) {
        uint32_t w = 0;
        // Highlighting replaces the colour with number 7 if that can be looked up. current_color
        // keeps its earlier value in this branch, whereas set_pen stores the colour asked for.
        if (col_get_color_by_number(7, &w)) c = static_cast<int32_t>(w);
    } else {
        current_color = c;
    }
    if (!attached()) return;
    read_gc(GCFunction | GCForeground | GCBackground);
    XGCValues v = gc_values;
    unsigned long mask = 0;
    int function = gc_values.function;
    unsigned long pixel = 0;
    // Drawing in the background pixel erases. Neither this case nor the one without colours
    // touches function, so the GC's present one stays.
    if (no_text_background)
        pixel = gc_values.background;
    else if (use_colors)
        pixel = pixel_of(c, &function);
    else
        pixel = default_foreground;
    if (pixel != gc_values.foreground) {
        v.foreground = pixel;
        mask |= GCForeground;
    }
    if (function != gc_values.function) {
        v.function = function;
        mask |= GCFunction;
    }
    if (mask) settle();
    send(v, mask);
}

void grs_screen_rec::set_line_style(int32_t s)
{
    settle();
    line_style = s;
    // Style 6 sets the zigzag flag and falls outside the dashed range below, so the GC itself
    // draws it solid.
    zigzag = s == 6 ? 255 : 0;
    if (!attached()) return;
    read_gc(line_fields);
    if (s > 100) {
        build_user_dashes(s);
        s = 100;
    }
    if ((s >= 2 && s <= 5) || (s == 100 && dash_counts[100] > 0)) {
        if (gc_values.line_style != LineOnOffDash) {
            XSetLineAttributes(display, gc, static_cast<unsigned>(gc_values.line_width),
                               LineOnOffDash, gc_values.cap_style, gc_values.join_style);
            gc_values.line_style = LineOnOffDash;
        }
        // The dashes are sent even if the GC was already dashed, because going from style 3 to 4
        // changes the list but not the line style.
        send_dashes(s);
    } else if (gc_values.line_style != LineSolid) {
        captured_requests_of([&] {
            XSetLineAttributes(display, gc, static_cast<unsigned>(gc_values.line_width), LineSolid,
                               CapRound, gc_values.join_style);
        });
        gc_values.line_style = LineSolid;
        gc_values.cap_style = CapRound;
    }
}

void grs_screen_rec::build_user_dashes(int32_t style)
{
    if (user_dash_style == style) return;
    // Recorded before the outcome is known, so a style that fails is not tried again until another
    // has been asked for.
    user_dash_style = style;
    int32_t n = 0;
    const double* lengths = get_dash_list(style, &n);
    const double k = get_device_scale();
    bool ok = lengths != nullptr && n > 0;
    std::unique_ptr<char[]> bytes;
    if (ok) {
        bytes = std::make_unique<char[]>(static_cast<std::size_t>(n));
        for (int32_t i = 0; i < n && ok; ++i) {
            int32_t v = 0;
            // The factor 0.1 turns tenths of a millimetre into millimetres: a length of 10 at 4
            // pixels per mm gives 4 pixels. Results of zero or less become 1, as X does not accept
            // a zero dash.
            ok = to_dash(lengths[i] * 0.1 * k, &v);
            bytes[static_cast<std::size_t>(i)] = static_cast<char>(v <= 0 ? 1 : v);
        }
    }
    if (ok) {
        // The move frees the previous array, so the pointer in slot 100 has to be replaced along
        // with it.
        user_dash_buffer = std::move(bytes);
        dash_lists[100] = user_dash_buffer.get();
        dash_counts[100] = n;
    } else {
        // A zero count is what makes the style functions treat the style as solid; the old buffer
        // stays allocated but unused.
        dash_counts[100] = 0;
    }
}

void grs_screen_rec::set_fill_pattern(int32_t k)
{
    settle();
    if (!attached()) {
        // Unattached, a pattern from -1 to 3 is just remembered and any other leaves the stored
        // one.
        fill_pattern = k >= -1 && k <= 3 ? k : fill_pattern;
        return;
    }
    read_gc(GCFillStyle | GCStipple);
    // Stipples apply to highlighted drawing that is not erasing. As this precedes the range test,
    // pattern 9 without highlighting gives a solid fill, while with highlighting it changes
    // nothing.
    if (!highlight || no_text_background) k = -1;
    if (k > 3) return;
    if (k < 0) {
        fill_pattern = -1;
        if (gc_values.fill_style != FillSolid) {
            XSetFillStyle(display, gc, FillSolid);
            gc_values.fill_style = FillSolid;
        }
        return;
    }
    const Pixmap stipple = grs_screen_stipple(display, k);
    if (!stipple) return;
    // The stipple is not part of a run's state, so a run drawn with it could not be replayed.
    not_captured();
    fill_pattern = k;
    if (gc_values.fill_style != FillStippled) {
        XSetFillStyle(display, gc, FillStippled);
        gc_values.fill_style = FillStippled;
    }
    if (gc_values.stipple != stipple) {
        XSetStipple(display, gc, stipple);
        gc_values.stipple = stipple;
    }
}

void grs_screen_rec::set_fill_style(int32_t pattern, uint8_t hl, uint8_t no_text_bg)
{
    // Both flags are stored first because color and set_fill_pattern read them.
    no_text_background = no_text_bg;
    highlight = hl;
    if (no_text_background) color(current_color);
    set_fill_pattern(pattern);
}

void grs_screen_rec::set_hatch(int32_t packed_kind, double spacing, double angle, int32_t rgb,
                               Point origin, uint8_t mask)
{
    // Bit 1 sets the colour in the GC, bit 2 merely remembers it, and either one takes the
    // spacing. Angle, kind and origin are taken whatever the mask.
    if (mask & 1)
        color(rgb);
    else if (mask & 2)
        current_color = rgb;
    if (mask & 3) hatch_spacing = spacing;
    hatch_angle = angle;
    // The kind is in the upper 16 bits: 0x00030001 gives 3. The unsigned cast keeps a set top bit
    // from being extended by the shift.
    fill_kind = static_cast<uint16_t>(static_cast<uint32_t>(packed_kind) >> 16);
    hatch_origin = origin;
}

// Sets the whole pen, collecting every difference into one XChangeGC where separate attribute
// calls would each send their own. The members are stored even when nothing is attached.
void grs_screen_rec::set_pen(int32_t s, double w, int32_t c, uint8_t hl, uint8_t no_text_bg)
{
    settle();
    no_text_background = no_text_bg;
    highlight = hl;
    current_color = c;
    if (highlight && use_colors) {
        uint32_t word = 0;
        if (col_get_color_by_number(7, &word)) c = static_cast<int32_t>(word);
    }
    line_width = w;
    fill_pattern = -1;
    line_style = s;
    zigzag = s == 6 ? 255 : 0;
    if (!attached()) return;
    read_gc(GCFunction | GCForeground | GCBackground | line_fields | GCFillStyle);
    XGCValues v = gc_values;
    unsigned long mask = 0;
    int function = gc_values.function;
    unsigned long pixel = gc_values.background;
    if (!no_text_background) pixel = use_colors ? pixel_of(c, &function) : default_foreground;
    if (pixel != gc_values.foreground) v.foreground = pixel, mask |= GCForeground;
    if (function != gc_values.function) v.function = function, mask |= GCFunction;
    const int32_t px = pixel_width(w, true);
    if (px != gc_values.line_width) v.line_width = px, mask |= GCLineWidth;
    if (gc_values.fill_style != FillSolid) v.fill_style = FillSolid, mask |= GCFillStyle;
    const bool dashed = want_style(s, &v, &mask);
    send(v, mask);
    // The dash list needs a request of its own and follows the change of line style.
    if (dashed) send_dashes(s);
}

// Bit 1 sets the colour, bit 2 merely remembers it, bit 4 sets the width and bit 8 the style. The
// fill becomes solid whatever the mask.
void grs_screen_rec::set_pen_masked(int32_t s, double w, int32_t c, uint8_t mask_bits)
{
    settle();
    pen_mask = mask_bits;
    fill_pattern = -1;
    if (mask_bits & 3) current_color = c;
    if (mask_bits & 4) line_width = w;
    if (mask_bits & 8) {
        line_style = s;
        zigzag = s == 6 ? 255 : 0;
    }
    if (!attached()) return;
    read_gc(GCFunction | GCForeground | GCBackground | line_fields | GCFillStyle);
    XGCValues v = gc_values;
    unsigned long mask = 0;
    if (mask_bits & 1) {
        // With a null function pointer the GC's drawing function stays as it is, even for a colour
        // of kind 4 to 7.
        const unsigned long pixel = use_colors ? pixel_of(c, nullptr) : default_foreground;
        if (pixel != gc_values.foreground) v.foreground = pixel, mask |= GCForeground;
    }
    if (mask_bits & 4) {
        // Unlike in set_pen, highlighting does not thicken the line here.
        const int32_t px = pixel_width(w, false);
        if (px != gc_values.line_width) v.line_width = px, mask |= GCLineWidth;
    }
    if (gc_values.fill_style != FillSolid) v.fill_style = FillSolid, mask |= GCFillStyle;
    const bool dashed = (mask_bits & 8) && want_style(s, &v, &mask);
    send(v, mask);
    if (dashed) send_dashes(s);
}

grs_pen_state grs_screen_rec::pen_state() const
{
    // The drawable goes out in the same pointer form in which set_drawable received it.
    return grs_current_pen(this, display, reinterpret_cast<void*>(static_cast<std::uintptr_t>(drawable)),
                           gc);
}
