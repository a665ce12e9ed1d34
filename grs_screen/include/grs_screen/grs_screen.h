#pragma once
// The screen driver: draws into an X drawable through Xlib on a GC the
// caller owns. Coordinates are usually window pixels already; everything
// sent to X is rounded and checked against X's 16-bit range first, and what
// does not fit is clipped, sent relative or broken into chords.
//
// Lines are held back and sent together: consecutive lines of one GC state
// go out as one XDrawSegments when anything else is drawn, the GC or the
// drawable changes, or at flush_lines() and close(); while lines are
// captured (capture_lines), solid full circles wait beside them the same
// way and go out as one XDrawArcs. A caller that draws on
// the same drawable or GC by itself, or reads the pixels, flushes first.
//
// Invariants: `gc_values` mirrors the GC fields the driver has read or set
// (those of `gc_known`), so attribute calls send only the differences and
// read the GC back only for fields not known. Binding a GC (set_drawable)
// reads it afresh; whoever changes a bound GC by itself calls
// grs_screen_forget_gc (or binds it again) before the driver sets anything; `dash_counts[s]` entries of
// `dash_lists[s]` are valid for styles 2 to 5 and, when non-zero, 100.
//
// Include after GoogleTest in tests: Xlib defines None and Bool.

#include <X11/Xlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "grs/grs.h"
#include "grs_screen/grs_screen_segment.h"

struct grs_pen_state;

// The GC state a batch of solid lines is drawn with: the drawable, the GC
// and the fields of it the driver sets for lines.
struct grs_line_state {
    Drawable drawable = 0;
    GC gc = nullptr;
    int function = 0;
    unsigned long foreground = 0;
    unsigned long background = 0;
    int line_width = 0;
    int cap_style = 0;
    int join_style = 0;
    int fill_rule = 0;
    bool operator==(const grs_line_state&) const = default;
};

// A polyline or filled polygon kept in a run: its points are the next
// `count` of the run's figure points.
struct grs_kept_figure {
    bool filled = false;
    int8_t shape = 0;  // of a filled one: Complex, Nonconvex or Convex
    uint32_t count = 0;
};

// Lines kept to be drawn again: consecutive solid lines of one state (the
// zero-length ones as points, which may go beside the segments as held
// lines do), the solid full circles drawn among them as arcs, and the
// polylines and filled polygons drawn among them, each by itself. Under one
// state every pixel's result is the same whatever the order they are drawn
// in.
struct grs_line_run {
    grs_line_state state;
    std::vector<XSegment> segments;
    std::vector<XPoint> points;
    std::vector<XArc> arcs;
    std::vector<grs_kept_figure> figures;
    std::vector<XPoint> figure_points;
};

// Final: line() applies the base class's transformation inline.
class grs_screen_rec final : public grs_rec {
public:
    explicit grs_screen_rec(const char* name);
    ~grs_screen_rec() override;

    double get_height() override;
    double get_width() override;
    void set_line_style(int32_t style) override;
    void set_fill_pattern(int32_t pattern) override;
    void color(int32_t rgb) override;
    void set_line_width(double width) override;
    void set_pen(int32_t style, double width, int32_t rgb, uint8_t highlight,
                 uint8_t no_text_bg) override;
    void set_pen_masked(int32_t style, double width, int32_t rgb, uint8_t mask) override;
    void set_fill_style(int32_t pattern, uint8_t highlight, uint8_t no_text_bg) override;
    void set_hatch(int32_t packed_kind, double spacing, double angle, int32_t rgb, Point origin,
                   uint8_t mask) override;
    void point(const Point* p, int32_t kind, double size) override;
    // The path of 10^6 lines, inline for callers that hold the driver: a
    // line whose pixels lie in 0 .. 30000 is rounded straight into the held
    // batch; every other line takes line_general() (which transforms again:
    // handing it the pixels would keep them in memory on the fast path).
    void line(const Point* a, const Point* b) override
    {
        if (direct_lines && !zigzag) {
            XSegment& slot = pending_segments[pending_count];
            if (grs_round_segment(pixels_of(*a), pixels_of(*b), &slot) &&
                (slot.x1 != slot.x2 || slot.y1 != slot.y2)) {
                if (++pending_count == pending_limit) send_pending_lines();
                return;
            }
        }
        line_general(a, b);
    }
    void line_deferred(const Point* a, const Point* b) override;
    void polyline(const Point* pts, int32_t n) override;
    void fill_arc(const Point* centre, double radius, uint8_t filled) override;
    void fill_arc_deferred(const Point* centre, double radius, uint8_t filled) override;
    void arc_3p(const Point* centre, const Point* start, const Point* end) override;
    void arc_3p_deferred(const Point* centre, const Point* start, const Point* end) override;
    void arc_angles(const Point* centre, double radius, double start, double sweep) override;
    void arc_sweep(const Point* centre, const Point* start, double sweep) override;
    void blank_quad(const Point* corners) override;
    void blank_circle(const Point* centre, double radius) override;
    void text_background(const char* font_name, const char* text, const Point* pos, double angle,
                         double height, double width_factor, double slant, int32_t mirror,
                         Point* end, double descent, double margin) override;
    void font(const char* font_name, const char* text, const Point* pos, double angle,
              double height, double width_factor, double slant, int32_t mirror,
              Point* end) override;
    void fill_rectangle(const Point* corner, double w, double h, uint8_t filled) override;
    void triangle(const Point* a, const Point* b, const Point* c, uint8_t filled) override;
    void triangle_deferred(const Point* a, const Point* b, const Point* c,
                           uint8_t filled) override;
    void fill_polygon(const Point* pts, int32_t n, int32_t shape) override;
    bool open(const char* target, double height, double width, const double* transform,
              double scale, int32_t mirror, uint8_t option, const char* title) override;
    int32_t set_drawable(void* display, void* drawable, void* gc, double device_scale) override;
    int32_t close() override;
    void flush_lines() override;
    void flush_blank_quads() override;
    void flush_blank_circles() override;
    double get_device_scale() override;

    // Pixel conversions: round half away from zero; a value outside the
    // range (NaN included) stores the nearest limit and answers false.
    static bool to_coord(double v, int32_t* out);   // -30001 .. 30000
    static bool to_extent(double v, int32_t* out);  // 0 .. 30000
    static bool to_width(double v, int32_t* out);   // 0 .. 30000
    static bool to_angle(double v, int32_t* out);   // +-2147483647
    static bool to_dash(double v, int32_t* out);    // -127 .. 127

    // Bits 1 x < 0, 2 x > 30000, 8 y < 0, 4 y > 30000.
    static int32_t outcode(Point p);
    // Non-zero when the box p, q lies wholly beyond one side.
    static int32_t box_outside(Point p, Point q);
    // Brings the segment into |x|, |y| < 30000 where it crosses that square.
    static void clip_to_range(Point* p, Point* q);
    // First vertex of a chord polygon: where the circle crosses the first of
    // x = 0, x = 2000, y = 0, y = 2000 (polar angle, 0 when none).
    static double circle_start_angle(Point c, double r);
    // Figures of item_words words each that one XDrawSegments, XDrawPoints
    // or XDrawArcs request may carry, given the server's maximum request
    // length and its extended one (0 without BIG-REQUESTS), in words.
    static std::size_t items_per_request(long max_words, long extended_max_words,
                                         long item_words);

    void build_user_dashes(int32_t style);
    // Sends the lines held back to their drawable.
    void send_pending_lines();

    // While a capture list is set, every line the driver holds back is also
    // appended to it, to the last run when the state is the same and no
    // break came between, and so is every unfilled full circle drawn as one
    // arc (held back too); a line or circle drawn dashed or with a fill
    // style is not kept and clears capture_complete(). Null ends the
    // capture.
    void capture_lines(std::vector<grs_line_run>* runs);
    // The next kept line starts a run of its own (something was drawn
    // between that the runs do not hold).
    void break_capture() { capture_break = true; }
    bool capture_complete() const { return capture_ok; }
    // Also starts counting anew the requests the driver sent for what the
    // runs hold (their lines, the GC fields of their states).
    void reset_capture_complete()
    {
        capture_ok = true;
        captured_requests = 0;
    }
    // The requests the driver sent since reset_capture_complete() that the
    // runs account for: together with the caller's count of all requests
    // sent, whether anything else reached X.
    unsigned long captured_request_count() const { return captured_requests; }
    // The GC state now, as a kept line would carry it.
    grs_line_state line_state() const;
    // Keeps the GC state now as a run of its own (without figures) when it
    // differs from that of the last run or a break came since, so that a
    // replay leaves the GC as
    // the drawing did; under dashes or a fill style clears
    // capture_complete().
    void keep_line_state();
    // Draws a kept run on the current display: the GC of the run gets the
    // run's line state (through the driver, so its copy of the GC stays
    // true), then one XDrawSegments, one XDrawPoints and one XDrawArcs.
    void draw_run(const grs_line_run& run);

    // The GC was changed by someone else: its fields are read again when
    // next needed.
    void forget_gc() { gc_known = 0; }

    Display* get_display() const { return display; }
    Drawable get_drawable() const { return drawable; }
    GC get_gc() const { return gc; }
    const XGCValues& get_gc_values() const { return gc_values; }
    int32_t get_dash_count(int32_t style) const
    {
        return style >= 0 && style <= 100 ? dash_counts[style] : 0;
    }
    const char* get_dash_entries(int32_t style) const
    {
        return style >= 0 && style <= 100 ? dash_lists[style] : nullptr;
    }
    int32_t get_user_dash_style() const { return user_dash_style; }
    unsigned long get_default_foreground() const { return default_foreground; }
    unsigned long get_default_background() const { return default_background; }

private:
    // Segments held before they go out together (1 MB of them; Xlib cuts
    // them into requests of the size the server takes).
    static constexpr std::size_t pending_limit = 131072;

    bool attached() const { return display != nullptr && gc != nullptr; }
    // Sets direct_lines after the display, the GC or the capture changed.
    void update_direct_lines();
    void line_general(const Point* a, const Point* b);
    // The base class's transformation, inline.
    Point pixels_of(const Point& a) const
    {
        if (!transform_active) return a;
        return {transform[0] * a.x + transform[1] * a.y + transform[2],
                transform[3] * a.x + transform[4] * a.y + transform[5]};
    }
    // Called before anything else reaches X, so the held lines keep their place.
    void settle()
    {
        if (pending_count || !pending_points.empty() || !pending_arcs.empty()) send_pending_lines();
    }
    void hold_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // hold_line of each of the n - 1 sides of a polyline, in order.
    void hold_polyline(const XPoint* pts, int32_t n);
    void keep_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The run a kept line or arc goes to; none (capture_complete cleared)
    // under dashes or a fill style.
    grs_line_run* capture_run();
    // Keeps and holds a full circle's arc while capturing; false when it is
    // to be drawn at once.
    bool hold_captured_arc(const XArc& arc);
    // Keeps a polyline or filled polygon of window points while capturing
    // (false when it cannot be kept) and draws it, its request counted.
    void draw_figure(const XPoint* pts, int32_t n, bool filled, int shape);
    // Whether a thin line's pixels are the same drawn alone or in a batch
    // of any order and grouping: width 0 (no joins), the last point drawn,
    // and a function for which a pixel drawn twice is drawn once.
    bool thin_batchable() const
    {
        return gc_values.line_width == 0 && gc_values.cap_style != CapNotLast &&
               (gc_values.function == GXcopy || gc_values.function == GXor);
    }
    // XDrawSegments, XDrawPoints and XDrawArcs in requests the server
    // takes (Xlib sends each call as one request once it may be a big one).
    void request_segments(const XSegment* segments, std::size_t n);
    void request_points(const XPoint* points, std::size_t n);
    void request_arcs(const XArc* arcs, std::size_t n);
    std::size_t most_per_request(long item_words) const;
    bool geometry(unsigned* w, unsigned* h);
    // Transforms n points into t and converts them into xp; false at the
    // first that does not fit 16 bits.
    bool transform_and_convert(const Point* pts, Point* t, XPoint* xp, int32_t n);
    // Runs draw with the GC drawing in its background pixel, then restores.
    template <class F> void with_background_pen(F draw);
    void read_gc(unsigned long mask);
    // Pixel and function of a colour word (highlight replacement done by the caller).
    unsigned long pixel_of(int32_t rgb, int* function);
    int32_t pixel_width(double w, bool widen);
    // Sends the changed line style (solid or dashes) into *v / *mask.
    bool want_style(int32_t style, XGCValues* v, unsigned long* mask);
    void send(const XGCValues& v, unsigned long mask);
    void send_dashes(int32_t style);
    void draw_lines(const XPoint* pts, int32_t n, int mode);
    void fill_background_polygon(XPoint* pts, int32_t n);
    void chord_polyline(Point c, double r, double from, double sweep, int32_t n, bool filled,
                        bool y_up);
    void chords_in_drawing(Point c, double r, double from, double sweep);
    void pixel_arc(Point c, double r, double x_start, double x_extent);
    // Draws the arc from angle a over s (screen angles, pixels) with the
    // three-tier scheme; c0/r0 are the untransformed centre and radius.
    void arc_tiers(Point c, double r, double a, double s, Point c0, double r0, double a0,
                   double s0, double x_start, double x_extent);
    XPoint* x_buffer(int32_t n);
    grs_pen_state pen_state() const;

    Display* display = nullptr;
    Drawable drawable = 0;
    GC gc = nullptr;
    const char* dash_lists[101] = {};
    std::unique_ptr<char[]> user_dash_buffer;
    int32_t dash_counts[101] = {};
    int32_t user_dash_style = 0;
    unsigned long default_foreground = 0;
    unsigned long default_background = 0;
    double pixels_per_mm = 0.0;
    XGCValues gc_values{};
    // The fields of gc_values that are true to the GC.
    unsigned long gc_known = 0;
    // The pixel pixel_of found last, valid while zor_color_changes() stays.
    struct {
        bool valid = false;
        int32_t rgb = 0;
        Display* display = nullptr;
        uint64_t changes = 0;
        unsigned long pixel = 0;
    } last_pixel;
    XPoint x_points[1024] = {};
    std::unique_ptr<XPoint[]> x_points_big;
    int32_t x_points_big_size = 0;
    // Lines (and zero-length ones as points) of the current GC state on the
    // current drawable, not yet sent. A full batch is sent at once, so
    // pending_count < pending_limit between calls.
    std::unique_ptr<XSegment[]> pending_segments;
    std::size_t pending_count = 0;
    // Attached, not capturing, and the batch allocated: line() may fill it.
    bool direct_lines = false;
    std::vector<XPoint> pending_points;
    // Full circles held while capturing, of the same GC state as the lines.
    std::vector<XArc> pending_arcs;
    std::vector<grs_line_run>* capture = nullptr;
    bool capture_ok = true;
    unsigned long captured_requests = 0;
    // Runs f, counting the requests it sends while capturing as captured.
    template <class F> void captured_requests_of(F f);
    // Something the runs cannot hold reaches the GC while capturing.
    void not_captured()
    {
        if (capture != nullptr) capture_ok = false;
    }
    bool capture_break = true;
};

template <class F>
void grs_screen_rec::captured_requests_of(F f)
{
    if (capture == nullptr || display == nullptr) {
        f();
        return;
    }
    const unsigned long before = NextRequest(display);
    f();
    captured_requests += NextRequest(display) - before;
}

// "screen" and "screen_0" .. "screen_9".
void grs_screen_devices();
// Forgets what the drivers built on a display (its fill-pattern stipples);
// call before the display is closed.
void grs_screen_forget_display(Display* display);
// Every driver bound to gc forgets what it knew of it: call after changing
// a GC a driver may be bound to other than through the driver.
void grs_screen_forget_gc(GC gc);
// The instance of that name (for callers that hold a specific viewport).
grs_screen_rec* grs_screen_device(const char* name);
