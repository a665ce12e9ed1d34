// Driver construction, registry and the pen-state setters.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "grs/grs.h"
#include "grs/grs_deferred.h"
#include "grs/zor_build.h"
#include "runtime/fut.h"

namespace {
// Linked through the drivers' next pointers, newest first.
grs_rec* grs_device_list = nullptr;
grs_rec* grs_current_device = nullptr;
// Scratch space shared by all drivers: two users at the same time would overwrite each other's
// points, so its contents hold only until the next use.
Point grs_point_buffer[grs_point_buffer_size];

// Cuts a long text to fit and terminates it in every case, so size must be at least 1; a null
// source gives an empty text.
void copy_text(char* dst, std::size_t size, const char* src)
{
    std::size_t i = 0;
    if (src)
        for (; i + 1 < size && src[i]; ++i) dst[i] = src[i];
    dst[i] = 0;
}
}  // namespace

bool grs_output_to_screen = false;
const char* grs_creator_name = "VORLIN Tarsel";
double gra_fill_stroke_spacing = 1.0;

grs_rec::grs_rec(const char* name_, const char* short_name_, uint8_t plot_format_)
{
    copy_text(name, sizeof name, name_);
    copy_text(short_name, sizeof short_name, short_name_);
    plot_format = plot_format_;
    point_buffer = grs_point_buffer;
    std::snprintf(creator, sizeof creator, "%s[%s %s]  ",
                  grs_creator_name ? grs_creator_name : "Vorlin Tarsel", zor_build_platform(),
                  zor_build_date());
    next = grs_device_list;
    grs_device_list = this;
    // The first driver constructed becomes the current one and stays so until grs_set_device picks
    // another or it is destroyed.
    if (!grs_current_device) grs_current_device = this;
}

grs_rec::~grs_rec()
{
    // With fut_exit set, the list and the current device are left as they are, so neither may be
    // walked after that.
    if (fut_exit) return;
    for (grs_rec** p = &grs_device_list; *p; p = &(*p)->next)
        if (*p == this) {
            *p = next;
            break;
        }
    // The driver is already unlinked here, so the new head can't be the one being destroyed.
    if (grs_current_device == this) grs_current_device = grs_device_list;
}

// Null only asks for the current device and refreshes the screen flag. An unknown name returns
// null and keeps the current device, with the flag left false.
grs_rec* grs_set_device(const char* wanted)
{
    grs_output_to_screen = false;
    auto is_screen = [](const grs_rec* d) {
        // Only the first six characters count, so any name that begins with "screen" qualifies.
        return d && std::strncmp(d->get_name(), "screen", 6) == 0;
    };
    if (!wanted) {
        grs_output_to_screen = is_screen(grs_current_device);
        return grs_current_device;
    }
    for (grs_rec* d = grs_device_list; d; d = d->get_next())
        if (std::strcmp(d->get_name(), wanted) == 0) {
            grs_current_device = d;
            grs_output_to_screen = is_screen(d);
            return d;
        }
    return nullptr;
}

// Null starts the walk at the newest driver, and a null result ends it.
grs_rec* grs_get_next_device(grs_rec* driver)
{
    return driver ? driver->get_next() : grs_device_list;
}

void grs_rec::set_creator(const char* text)
{
    copy_text(creator, sizeof creator, text ? text : " VORLIN Tarsel 2008 ");
}

// The nine matrix values are copied, so the caller's array need not outlive the call. Without a
// matrix the other two arguments are ignored, and identity, scale 1 and no mirroring apply.
void grs_rec::set_transform(const double* matrix, double scale_, int32_t mirror)
{
    static const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (matrix) {
        transform_active = 255;
        std::memcpy(transform, matrix, sizeof transform);
        scale = scale_;
        mirror_kind = mirror;
    } else {
        transform_active = 0;
        std::memcpy(transform, identity, sizeof transform);
        scale = 1.0;
        mirror_kind = 0;
    }
}

double grs_rec::scale_reciprocal()
{
    double len = 0.0;
    transform_length(1.0, &len);
    // Keeps the divisor away from zero while preserving its sign, so the result never exceeds 1e9
    // in size; the negated test also catches NaN, which becomes 1e-9.
    if (!(std::fabs(len) >= 1e-9)) len = len < 0 ? -1e-9 : 1e-9;
    return 1.0 / len;
}

double grs_rec::get_height() { return height; }
double grs_rec::get_width() { return width; }

void grs_rec::set_line_style(int32_t style)
{
    line_style = style;
    // Style 6 is the zigzag line; any other style switches the flag off again.
    zigzag = style == 6 ? 255 : 0;
}

void grs_rec::set_fill_pattern(int32_t pattern) { fill_pattern = pattern; }
void grs_rec::color(int32_t rgb) { current_color = rgb; }
void grs_rec::set_line_width(double w) { line_width = w; }
void grs_rec::set_highlight(uint8_t flag) { highlight = flag; }
void grs_rec::set_text_as_calls(uint8_t flag) { text_as_calls = flag; }

void grs_rec::set_pen(int32_t style, double w, int32_t rgb, uint8_t hl, uint8_t no_text_bg)
{
    no_text_background = no_text_bg;
    set_highlight(hl);
    color(rgb);
    set_line_width(w);
    set_fill_pattern(-1);
    set_line_style(style);
}

// Bits 1 and 2 select the colour, 4 the width and 8 the style: mask 5 sets colour and width but
// leaves the style alone. The fill pattern is reset whatever the mask says.
void grs_rec::set_pen_masked(int32_t style, double w, int32_t rgb, uint8_t mask)
{
    pen_mask = mask;
    if (mask & 3) color(rgb);
    if (mask & 4) set_line_width(w);
    if (mask & 8) set_line_style(style);
    set_fill_pattern(-1);
}

void grs_rec::set_fill_style(int32_t pattern, uint8_t hl, uint8_t no_text_bg)
{
    no_text_background = no_text_bg;
    set_highlight(hl);
    set_fill_pattern(pattern);
}

void grs_rec::set_hatch(int32_t packed_kind, double spacing, double angle, int32_t rgb,
                        Point origin, uint8_t mask)
{
    if (mask & 3) color(rgb);
    hatch_spacing = spacing;
    hatch_angle = angle;
    // The kind sits in the upper 16 bits, so 0x00020000 gives 2, which region_hatch_ends draws as
    // two crossing line families. The unsigned cast keeps a negative value from being
    // sign-extended by the shift.
    fill_kind = static_cast<uint16_t>(static_cast<uint32_t>(packed_kind) >> 16);
    hatch_origin = origin;
}

// The base only stores the transform and the size and can't fail; the names and the flag are
// ignored.
bool grs_rec::open(const char*, double h, double w, const double* matrix, double scale_,
                   int32_t mirror, uint8_t, const char*)
{
    set_transform(matrix, scale_, mirror);
    height = h;
    width = w;
    return true;
}

int32_t grs_rec::close() { return -1; }

int32_t grs_rec::set_drawable(void*, void*, void*, double device_scale)
{
    // A zero scale would make the reciprocal infinite; keep the old one.
    if (device_scale != 0.0 && std::isfinite(device_scale)) inverse_scale = 1.0 / device_scale;
    return -1;
}

double grs_rec::get_device_scale() { return 1.0; }

// Borrows the owner's buffer for up to grs_point_buffer_size points and allocates only beyond
// that. Two borrowed arrays of one owner alive together would share the same storage.
grs_rec::point_array::point_array(grs_rec* owner, int32_t n)
    : pts(owner->point_buffer), owned(false)
{
    if (n > grs_point_buffer_size) {
        pts = new Point[static_cast<std::size_t>(n)];
        owned = true;
    }
}

grs_rec::point_array::~point_array()
{
    if (owned) delete[] pts;
}
