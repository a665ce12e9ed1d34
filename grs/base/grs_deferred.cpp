// Deferred lists and dash registry. The lists grow as needed, so no count of
// deferred primitives can overflow them.
#include "grs/grs_deferred.h"

#include <cmath>

namespace {
struct deferred_lists {
    std::vector<grs_line_record> lines;
    std::vector<grs_circle_record> circles;
    std::vector<grs_arc_record> arcs;
    std::vector<grs_triangle_record> triangles;
    std::vector<grs_text_record> texts;
    std::vector<grs_blank_circle_record> blank_circles;
    std::vector<grs_blank_quad_record> blank_quads;
};

// One set for the whole process, built on first use: a flush on one grs_rec also draws what others
// recorded.
deferred_lists& lists()
{
    static deferred_lists l;
    return l;
}

// Width and device scale may differ by 0.00001; everything else, including the display, drawable
// and gc pointers, must match exactly.
bool same_pen(const grs_pen_state& a, const grs_pen_state& b)
{
    return a.color == b.color && std::fabs(a.width - b.width) <= 0.00001 && a.style == b.style &&
           a.mask == b.mask && a.display == b.display && a.drawable == b.drawable &&
           a.gc == b.gc && std::fabs(a.device_scale - b.device_scale) <= 0.00001;
}

// Appends the record; it owns its pen unless the run's owner has the same pen.
// run_owner is the index of the record holding the pen of the current run.
template <class R>
void append(std::vector<R>& list, R r, std::size_t* run_owner)
{
    // The comparison is with the owner of the run, not with the previous record, so small
    // differences cannot add up. Widths 1.0, 1.000008 and 1.000016 make the third record an owner,
    // though it is within tolerance of the second. An empty list makes the record an owner without
    // reading the index.
    r.pen.owns = list.empty() || !same_pen(list[*run_owner].pen, r.pen);
    list.push_back(std::move(r));
    if (list.back().pen.owns) *run_owner = list.size() - 1;
}

// One index per list that carries pens. Each points into its list and stays right because records
// are only appended. The blank lists need none, as they are drawn in the background colour.
std::size_t owner_line = 0;
std::size_t owner_circle = 0;
std::size_t owner_arc = 0;
std::size_t owner_triangle = 0;
std::size_t owner_text = 0;

// Draws the records in the order they were added, setting drawable and pen just for those that own
// one; the others rely on the pen still in force from their owner. Leaving out or reordering
// records would therefore draw with the wrong pen. Recording stays off afterwards, and the last
// pen stays set.
template <class R, class Draw>
void replay(grs_rec* d, std::vector<R>& list, Draw draw)
{
    d->set_recording(0);
    // The driver may record again while drawing; take the list first.
    std::vector<R> taken;
    taken.swap(list);
    for (const R& r : taken) {
        if (r.pen.owns) {
            // The drawable is set before the pen, so that the pen is applied to the record's own
            // target.
            d->set_drawable(r.pen.display, r.pen.drawable, r.pen.gc, r.pen.device_scale);
            d->set_pen_masked(r.pen.style, r.pen.width, r.pen.color, r.pen.mask);
        }
        draw(r);
    }
}
}  // namespace

grs_pen_state grs_current_pen(const grs_rec* d, void* display, void* drawable, void* gc)
{
    grs_pen_state p;
    p.display = display;
    p.drawable = drawable;
    p.gc = gc;
    const double inv = d->get_inverse_scale();
    // The scale is stored as the reciprocal of the driver's inverse scale: 0.25 gives 4. An
    // inverse of 0 gives 1 instead of a division by zero.
    p.device_scale = inv != 0.0 ? 1.0 / inv : 1.0;
    p.color = d->get_color();
    p.width = d->get_line_width();
    p.style = d->get_line_style();
    p.mask = d->get_pen_mask();
    return p;
}

void grs_add_line_record(const grs_line_record& r) { append(lists().lines, r, &owner_line); }
void grs_add_circle_record(const grs_circle_record& r) { append(lists().circles, r, &owner_circle); }
void grs_add_arc_record(const grs_arc_record& r) { append(lists().arcs, r, &owner_arc); }
void grs_add_triangle_record(const grs_triangle_record& r)
{
    append(lists().triangles, r, &owner_triangle);
}
void grs_add_text_record(const grs_text_record& r)
{
    grs_text_record copy = r;
    // Font names are cut to 31 bytes, on a copy, so the caller's record stays whole.
    if (copy.font_name.size() > 31) copy.font_name.resize(31);
    append(lists().texts, std::move(copy), &owner_text);
}
// Null names and texts are recorded as empty ones, but pos must point to a position. The driver is
// read only when no pen is given.
void grs_record_text(const grs_rec* driver, const char* font_name, const char* text,
                     const Point* pos, double angle, double height, double width_factor,
                     double slant, int32_t mirror, const grs_pen_state* pen)
{
    grs_text_record r;
    r.font_name = font_name ? font_name : "";
    r.text = text ? text : "";
    r.position = *pos;
    r.angle = angle;
    r.height = height;
    r.width_factor = width_factor;
    r.slant = slant;
    r.mirror = mirror;
    r.pen = pen ? *pen : grs_current_pen(driver);
    grs_add_text_record(r);
}

void grs_add_blank_circle_record(const grs_blank_circle_record& r)
{
    lists().blank_circles.push_back(r);
}
void grs_add_blank_quad_record(const grs_blank_quad_record& r) { lists().blank_quads.push_back(r); }

// Hands the records over by swapping with an empty vector, so a second call returns nothing until
// new quads are added.
std::vector<grs_blank_quad_record> grs_take_blank_quads()
{
    std::vector<grs_blank_quad_record> taken;
    taken.swap(lists().blank_quads);
    return taken;
}

std::vector<grs_blank_circle_record> grs_take_blank_circles()
{
    std::vector<grs_blank_circle_record> taken;
    taken.swap(lists().blank_circles);
    return taken;
}

grs_deferred_counts grs_deferred_count()
{
    const deferred_lists& l = lists();
    return {l.lines.size(),     l.circles.size(),       l.arcs.size(),       l.triangles.size(),
            l.texts.size(),     l.blank_circles.size(), l.blank_quads.size()};
}

// While recording, the points and the current pen are copied, so the caller's points may go out of
// scope and later pen changes do not affect the record. The other deferred calls below work the
// same way.
void grs_rec::line_deferred(const Point* a, const Point* b)
{
    if (recording)
        grs_add_line_record({*a, *b, grs_current_pen(this)});
    else
        line(a, b);
}

void grs_rec::fill_arc_deferred(const Point* centre, double radius, uint8_t filled)
{
    if (recording)
        grs_add_circle_record({*centre, radius, filled, grs_current_pen(this)});
    else
        fill_arc(centre, radius, filled);
}

void grs_rec::arc_3p_deferred(const Point* centre, const Point* start, const Point* end)
{
    if (recording)
        grs_add_arc_record({*centre, *start, *end, grs_current_pen(this)});
    else
        arc_3p(centre, start, end);
}

void grs_rec::triangle_deferred(const Point* a, const Point* b, const Point* c, uint8_t filled)
{
    if (recording)
        grs_add_triangle_record({*a, *b, *c, filled, grs_current_pen(this)});
    else
        triangle(a, b, c, filled);
}

void grs_rec::flush_lines()
{
    replay(this, lists().lines, [this](const grs_line_record& r) { line(&r.start, &r.end); });
    owner_line = 0;
}

void grs_rec::flush_circles()
{
    replay(this, lists().circles, [this](const grs_circle_record& r) {
        // Any nonzero fill flag is passed on as 255.
        fill_arc(&r.centre, r.radius, static_cast<uint8_t>(r.filled ? 255 : 0));
    });
    owner_circle = 0;
}

void grs_rec::flush_arcs()
{
    replay(this, lists().arcs,
           [this](const grs_arc_record& r) { arc_3p(&r.centre, &r.start, &r.end); });
    owner_arc = 0;
}

void grs_rec::flush_triangles()
{
    replay(this, lists().triangles, [this](const grs_triangle_record& r) {
        triangle(&r.a, &r.b, &r.c, static_cast<uint8_t>(r.filled ? 255 : 0));
    });
    owner_triangle = 0;
}

void grs_rec::flush_texts()
{
    replay(this, lists().texts, [this](const grs_text_record& r) {
        // The end position reported by font is not needed, as every text carries its own start.
        Point end;
        font(r.font_name.c_str(), r.text.c_str(), &r.position, r.angle, r.height, r.width_factor,
             r.slant, r.mirror, &end);
    });
    owner_text = 0;
}

void grs_rec::flush_blank_quads()
{
    const std::vector<grs_blank_quad_record> taken = grs_take_blank_quads();
    // Without this return an empty list would still switch the colour there and back.
    if (taken.empty()) return;
    // Blanks carry no pen, so the colour has to be changed here and put back for the drawing that
    // follows.
    const int32_t saved = current_color;
    color(background_color);
    for (const auto& r : taken) blank_quad(r.corners);
    color(saved);
}

void grs_rec::flush_blank_circles()
{
    const std::vector<grs_blank_circle_record> taken = grs_take_blank_circles();
    if (taken.empty()) return;
    const int32_t saved = current_color;
    color(background_color);
    for (const auto& r : taken) blank_circle(&r.centre, r.radius);
    color(saved);
}

void grs_rec::flush_blanks()
{
    flush_blank_quads();
    flush_blank_circles();
}

// Draws kind by kind, so the order between kinds is not that of recording: a line recorded after a
// triangle is still drawn before it, and texts come last. Blanks are not included; they have
// flush_blanks.
void grs_rec::flush_deferred()
{
    flush_lines();
    flush_circles();
    flush_arcs();
    flush_triangles();
    flush_texts();
}

grs_dash_registry& grs_dashes()
{
    static grs_dash_registry registry;
    return registry;
}

// Returns the id of an equal pattern if there is one above 100, else stores a copy of the values
// under a new id. 0 means that nothing was given to store, so a caller can take it as failure.
int32_t grs_dash_registry::add(int32_t n, const double* values)
{
    if (n <= 0 || !values) return 0;
    const int32_t found = find_equal(n, values);
    if (found > 100) return found;
    const int32_t id = next_id();
    entries.push_back({id, std::vector<double>(values, values + n)});
    return id;
}

// The pointer leads into the registry's own storage and must not be freed. An unknown id gives
// null and a count of 0.
const double* grs_dash_registry::find(int32_t id, int32_t* n) const
{
    for (const entry& e : entries)
        if (e.id == id) {
            if (n) *n = static_cast<int32_t>(e.values.size());
            return e.values.data();
        }
    if (n) *n = 0;
    return nullptr;
}

// Patterns match when they have the same count and each value differs by less than 0.0001 from the
// one in the same place, so {1, 2} and {2, 1} are different. The first match wins, and 0 means
// none.
int32_t grs_dash_registry::find_equal(int32_t n, const double* values) const
{
    for (const entry& e : entries) {
        if (static_cast<int32_t>(e.values.size()) != n) continue;
        bool equal = true;
        for (int32_t i = 0; i < n && equal; ++i)
            equal = std::fabs(e.values[static_cast<std::size_t>(i)] - values[i]) < 0.0001;
        if (equal) return e.id;
    }
    return 0;
}

// Looks up by position rather than by id, for walking through all entries; outside the range every
// output is set to 0.
const double* grs_dash_registry::get_entry(int32_t index, int32_t* n, int32_t* id) const
{
    if (index < 0 || index >= size()) {
        if (n) *n = 0;
        if (id) *id = 0;
        return nullptr;
    }
    const entry& e = entries[static_cast<std::size_t>(index)];
    if (n) *n = static_cast<int32_t>(e.values.size());
    if (id) *id = e.id;
    return e.values.data();
}

int32_t grs_rec::define_dash_list(uint16_t n, const uint16_t* lengths, uint8_t absolute)
{
    if (n == 0 || !lengths) return 0;
    const double k = get_device_scale();
    std::vector<double> values(n);
    for (uint16_t i = 0; i < n; ++i) {
        // Relative lengths are multiplied by 10 and divided by the device scale: 8 at a scale of
        // 20 becomes 4. Absolute ones, or any at a scale of 0, are taken as they are.
        double v = absolute || k == 0.0 ? lengths[i] : lengths[i] * 10.0 / k;
        // A length of 0 becomes 0.001, so that every stored value is positive.
        values[i] = v < 0.001 ? 0.001 : v;
    }
    return grs_dashes().add(n, values.data());
}

const double* grs_rec::get_dash_list(int32_t id, int32_t* n) { return grs_dashes().find(id, n); }
