// Overlap-free plotting of the annotation graphics and their primitives.
//
// The line index: a stored line of length at least `min_indexed_length`
// sits in the cell of its direction (modulo pi, cells of `angle_cell`
// radians) and of its carrier's offset from the origin, measured across
// that cell's direction (cells of `offset_cell` window units). A line whose
// both ends lie within the length tolerance of another's carrier has a
// direction within one cell of it, and its offset, measured across the
// same cell's direction, differs by at most the distance along the carrier
// times twice the cell width: the query visits the neighbouring direction
// cells and as many offset cells as that bound needs. Along its carrier a
// line sits in every cell of `along_cell` window units that it passes (a
// very long one in its carrier's list of long lines), so that of a row of
// collinear dimension lines only those near the new line are compared.
// Shorter lines, whose direction says little, are kept apart and always
// compared.

#include "v2uru_core/s_avoid_mult_plotting.h"

#include "d2con_core/s_arrows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr double eps = 0.00001;
constexpr double angle_cell = 1e-4;
constexpr double offset_cell = 32.0;
// Rounded up so that the last, incomplete cell counts too: pi / 0.0001 is 31415.93, which gives
// 31416 cells, numbered 0 to 31415.
const int64_t angle_cells = static_cast<int64_t>(std::ceil(std::numbers::pi / angle_cell));
constexpr double along_cell = 64.0;
constexpr int64_t most_along_cells = 64;
// Offset and along cell take 24 bits each in the key. The two highest along values in use are
// reserved for the lists below; clamp_cell stops short of them, so no real cell can be mistaken
// for a list.
constexpr int64_t field = int64_t(1) << 23;     // offset and along cells within +-field
constexpr int64_t long_lines = field - 1;       // the along cell of a carrier's long lines
constexpr int64_t all_lines = field - 2;        // the along cell of all lines of a carrier

// Gives an angle from 0 up to but not including pi, so that a line and the same line drawn
// backwards agree: (-1, 0) has the angle pi, which becomes 0 as for (1, 0).
double carrier_angle(const GDGLine& l)
{
    double t = std::atan2(l.s_vec.y, l.s_vec.x);
    if (t < 0.0)
        t += std::numbers::pi;
    // Also needed after the addition above: a tiny negative angle plus pi rounds to pi itself and
    // would fall outside the range.
    if (t >= std::numbers::pi)
        t -= std::numbers::pi;
    return t;
}

int64_t angle_cell_of(const GDGLine& l)
{
    return std::min<int64_t>(static_cast<int64_t>(carrier_angle(l) / angle_cell), angle_cells - 1);
}

// Limits the value before the conversion, since turning a double that is too large into an integer
// is undefined. Far away lines then share the outermost cell, which costs comparisons but loses no
// line.
int64_t clamp_cell(double c) { return static_cast<int64_t>(std::clamp(c, double(-field + 3), double(field - 3))); }

// The offset of p across the direction of an angle cell, in cells.
int64_t offset_cell_of(const GDGVector& p, int64_t cell)
{
    // Uses the middle direction of the cell and not that of the line, so that all lines compared
    // within one cell are measured alike. In cell 0 the point (100, 40) has the offset 0.005 - 40
    // = -39.995, which lies in offset cell -2.
    const double t = (static_cast<double>(cell) + 0.5) * angle_cell;
    return clamp_cell(std::floor((p.x * std::sin(t) - p.y * std::cos(t)) / offset_cell));
}

// Where p lies along the direction of an angle cell.
double along_of(const GDGVector& p, int64_t cell)
{
    const double t = (static_cast<double>(cell) + 0.5) * angle_cell;
    return p.x * std::cos(t) + p.y * std::sin(t);
}

// Packs the three numbers into one key. Adding field makes offset and along non-negative, and a
// direction cell below 2^15 with two times 24 bits fills 63 bits, so the key stays positive.
int64_t combine(int64_t cell, int64_t offset, int64_t along)
{
    return (cell * 2 * field + offset + field) * 2 * field + along + field;
}

// With both ends within the tolerance of a carrier, a line can be turned against it by about twice
// the tolerance over its length. From 20000 times the tolerance upwards that is at most one
// direction cell, which is what the query searches on either side.
double min_indexed_length() { return 2.0 * gdg_length_tolerance / angle_cell; }

GDGVector middle(const GDGLine& l) { return l.point_at(0.5); }

// Measures the distance to the unlimited carrier, so p may lie far beyond the ends of l. The cross
// product divided by the length is that distance; without a length there is no carrier, and the
// distance to the start point decides.
bool on_carrier(const GDGVector& p, const GDGLine& l)
{
    const double len = l.length();
    if (len == 0.0)
        return GDGVectorLength(GDGVectorSub(p, l.start)) < gdg_length_tolerance;
    const double d = std::fabs((p.x - l.start.x) * l.s_vec.y - (p.y - l.start.y) * l.s_vec.x) / len;
    return d < gdg_length_tolerance;
}

GDGLine two_points(const GDGVector& a, const GDGVector& b)
{
    GDGLine l;
    l.start = a;
    l.s_vec = GDGVectorSub(b, a);
    return l;
}

}  // namespace

bool PlottedArrowhead::equals(const PlottedArrowhead& o) const
{
    return std::fabs(base_x - o.base_x) < eps && std::fabs(base_y - o.base_y) < eps && std::fabs(tip_x - o.tip_x) < eps &&
           std::fabs(tip_y - o.tip_y) < eps && towards_base == o.towards_base && std::fabs(size - o.size) < eps;
}

bool PlottedCircle::equals(const PlottedCircle& o) const
{
    return std::fabs(x - o.x) < eps && std::fabs(y - o.y) < eps && std::fabs(radius - o.radius) < eps;
}

// One store for the whole program, made at the first call. What has been plotted stays in it, and
// goes on suppressing repeats, until reset is called.
AvoidMultPlotting& avoidMultPlotting()
{
    static AvoidMultPlotting instance;
    return instance;
}

void v2uru_reset_avoid_mult_plotting() { avoidMultPlotting().reset(); }

GDGLine v2uru_make_window_line(Point p1, Point p2)
{
    return two_points(GDGVector(p1.x, p1.y, 0.0), GDGVector(p2.x, p2.y, 0.0));
}

// Suppression applies when all bits of the plot flag are set and the driver's name does not
// contain "postscript". The driver is tested for null before its name is read.
bool AvoidMultPlotting::isActive(const V2uru_output& out)
{
    return (out.flags & v2uru_plot_flag) == v2uru_plot_flag && out.driver != nullptr &&
           std::strstr(out.driver->get_name(), "postscript") == nullptr;
}

// The indexes hold positions in the three vectors, so all of them have to be emptied together. The
// extent starts again at zero, because it widens the search for lines that are stored.
void AvoidMultPlotting::reset()
{
    lines_.clear();
    circles_.clear();
    arrowheads_.clear();
    line_index_.clear();
    circle_index_.clear();
    arrowhead_index_.clear();
    short_lines_.clear();
    max_extent_ = 0.0;
}

// Cells are four eps wide, so two values that differ by less than eps lie in the same cell or in
// adjacent ones; dx and dy select the neighbours. 0.0001 / 0.00004 = 2.5 falls in cell 2.
int64_t AvoidMultPlotting::point_key(double x, double y, int64_t dx, int64_t dy)
{
    // The limit of 1e9 keeps both parts within 32 bits, so different cells have different keys.
    // Positions beyond it share a cell, and the equals test tells them apart.
    const int64_t cx = static_cast<int64_t>(std::clamp(std::floor(x / (4 * eps)), -1e9, 1e9)) + dx;
    const int64_t cy = static_cast<int64_t>(std::clamp(std::floor(y / (4 * eps)), -1e9, 1e9)) + dy;
    return cx * (int64_t(1) << 32) + cy;
}

// Stores the line and enters its position in the index. drawLinePrivate calls it just for pieces
// it has drawn, so the store describes what is on the plot.
void AvoidMultPlotting::addLine(const GDGLine& line)
{
    if (lines_.capacity() == 0)
        lines_.reserve(5000);
    const auto index = static_cast<uint32_t>(lines_.size());
    lines_.push_back(line);
    if (line.length() < min_indexed_length()) {
        short_lines_.push_back(index);
        return;
    }
    const int64_t cell = angle_cell_of(line);
    const GDGVector m = middle(line);
    // The query derives from this how far the offsets of two collinear lines can differ. It must
    // be updated for each indexed line, or a match far from the origin could be missed.
    max_extent_ = std::max(max_extent_, std::hypot(m.x, m.y));
    const int64_t o = offset_cell_of(m, cell);
    // Each indexed line is in this list besides its along cells, for queries that are too long to
    // visit cell by cell.
    line_index_[combine(cell, o, all_lines)].push_back(index);
    const double t0 = along_of(line.start, cell), t1 = along_of(line.end_point(), cell);
    const int64_t a0 = clamp_cell(std::floor(std::min(t0, t1) / along_cell));
    const int64_t a1 = clamp_cell(std::floor(std::max(t0, t1) / along_cell));
    // A line from 0 to 200 along its carrier sits in the cells 0 to 3. One that spans more than 65
    // cells goes into a single list instead, which the query reads in addition to the cells.
    if (a1 - a0 > most_along_cells) {
        line_index_[combine(cell, o, long_lines)].push_back(index);
        return;
    }
    for (int64_t a = a0; a <= a1; ++a)
        line_index_[combine(cell, o, a)].push_back(index);
}

void AvoidMultPlotting::addCircle(const PlottedCircle& circle)
{
    circle_index_[point_key(circle.x, circle.y, 0, 0)].push_back(static_cast<uint32_t>(circles_.size()));
    circles_.push_back(circle);
}

void AvoidMultPlotting::addArrowhead(const PlottedArrowhead& a)
{
    arrowhead_index_[point_key(a.tip_x, a.tip_y, 0, 0)].push_back(static_cast<uint32_t>(arrowheads_.size()));
    arrowheads_.push_back(a);
}

// Looks for a stored line that covers part of L. Returns -1 if L is covered entirely, 0 if nothing
// overlaps it, else the number of uncovered pieces in parts, which needs room for two. It stops at
// the first overlap; the caller has to query the pieces again for further ones.
int AvoidMultPlotting::findNotCovered(const GDGLine& L, GDGLine* parts) const
{
    // Positions along L are computed from one coordinate, so it must be one in which L has an
    // extent, as the code below divides by it.
    int coordinate;
    if (std::fabs(L.s_vec.x) >= eps)
        coordinate = 0;
    else if (std::fabs(L.s_vec.y) >= eps)
        coordinate = 1;
    else
        return 0;  // no direction: never covered

    // The candidate list is a member reused from query to query to avoid allocations. Its content
    // is finished with before drawLinePrivate descends into the pieces, so the recursion may
    // overwrite it.
    candidates_.assign(short_lines_.begin(), short_lines_.end());
    const int64_t cell = angle_cell_of(L);
    const GDGVector m = middle(L);
    // How far apart the offsets of two collinear lines may lie.
    const double spread = (max_extent_ + std::hypot(m.x, m.y) + L.length()) * 3.0 * angle_cell + 1.0;
    // With an extent of 1000, a middle 500 from the origin and a length of 500 the spread is 2000
    // * 0.0003 + 1 = 1.6 units, so one offset cell on either side is visited.
    const int64_t reach = static_cast<int64_t>(std::ceil(spread / offset_cell));
    auto take = [&](int64_t key) {
        const auto it = line_index_.find(key);
        if (it != line_index_.end())
            candidates_.insert(candidates_.end(), it->second.begin(), it->second.end());
    };
    for (int64_t dc = -1; dc <= 1; ++dc) {
        // The direction cells close into a ring: before cell 0 comes cell 31415, since a direction
        // just below pi is nearly that of one just above 0. Offset and along position are
        // recomputed for each cell, because across that seam their signs change.
        const int64_t c = ((cell + dc) % angle_cells + angle_cells) % angle_cells;
        const int64_t o = offset_cell_of(m, c);
        const double t0 = along_of(L.start, c), t1 = along_of(L.end_point(), c);
        const int64_t a0 = clamp_cell(std::floor((std::min(t0, t1) - spread) / along_cell));
        const int64_t a1 = clamp_cell(std::floor((std::max(t0, t1) + spread) / along_cell));
        for (int64_t d = -reach; d <= reach; ++d) {
            if (a1 - a0 > most_along_cells) {
                take(combine(c, o + d, all_lines));
                continue;
            }
            take(combine(c, o + d, long_lines));
            for (int64_t a = a0; a <= a1; ++a)
                take(combine(c, o + d, a));
        }
    }
    // A line found through several along cells appears more than once, so repeats are removed.
    // Sorting by position also makes the result independent of the hash order: the line plotted
    // earliest is tried first.
    std::sort(candidates_.begin(), candidates_.end());
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());

    const GDGVector start = L.start, end = L.end_point();
    const double lc = coordinate == 0 ? L.s_vec.x : L.s_vec.y;
    const double ls = coordinate == 0 ? start.x : start.y;
    for (uint32_t i : candidates_) {
        const GDGLine& S = lines_[i];
        const GDGVector s0 = S.start, s1 = S.end_point();
        if (!on_carrier(s0, L) || !on_carrier(s1, L))
            continue;
        // The ends of the stored line as fractions of L, with 0 at its start and 1 at its end. The
        // stored line may run either way, hence the ordering into lo and hi.
        const double t1 = ((coordinate == 0 ? s0.x : s0.y) - ls) / lc;
        const double t2 = ((coordinate == 0 ? s1.x : s1.y) - ls) / lc;
        const double lo = std::min(t1, t2), hi = std::max(t1, t2);
        if (lo < eps && hi > 1.0 - eps)
            return -1;
        // Lines that merely touch at an end, or lie beyond it on the same carrier, cover nothing.
        if (hi < eps || lo > 1.0 - eps)
            continue;
        if (hi > 1.0 - eps) {
            parts[0] = two_points(start, L.point_at(lo));
            return 1;
        }
        if (lo < eps) {
            parts[0] = two_points(L.point_at(hi), end);
            return 1;
        }
        // The stored line lies inside L and leaves a piece on either side: for L from 0 to 100 and
        // a stored line from 30 to 60 the pieces are 0 to 30 and 60 to 100.
        parts[0] = two_points(start, L.point_at(lo));
        parts[1] = two_points(L.point_at(hi), end);
        return 2;
    }
    return 0;
}

// Draws what is not yet covered, splitting the line at each overlap and testing the pieces in
// turn. A piece is drawn and stored once nothing overlaps it. For a line that is fully covered n
// is -1, so the loop does not run and nothing is drawn or stored.
void AvoidMultPlotting::drawLinePrivate(const V2uru_output& out, const GDGLine& line, bool collectable, int depth)
{
    GDGLine parts[2];
    // The depth bounds the recursion; at 64 the piece is drawn whole without a further query,
    // which at worst plots something twice.
    const int n = depth < 64 ? findNotCovered(line, parts) : 0;
    if (n == 0) {
        const GDGVector e = line.end_point();
        const Point a{line.start.x, line.start.y}, b{e.x, e.y};
        if (collectable)
            v2uru_draw_line_collectable(out, a, b);
        else
            v2uru_draw_line(out, a, b);
        addLine(line);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const GDGLine part = parts[i];
        drawLinePrivate(out, part, collectable, depth + 1);
    }
}

void AvoidMultPlotting::drawLine(const V2uru_output& out, Point p1, Point p2, bool collectable)
{
    // Outside such a plot the line goes straight to the driver and is not remembered, so it has no
    // influence on later plots.
    if (!isActive(out)) {
        if (collectable)
            v2uru_draw_line_collectable(out, p1, p2);
        else
            v2uru_draw_line(out, p1, p2);
        return;
    }
    drawLinePrivate(out, v2uru_make_window_line(p1, p2), collectable, 0);
}

void AvoidMultPlotting::drawCircle(const V2uru_output& out, Point centre, double radius)
{
    if (isActive(out)) {
        const PlottedCircle c{centre.x, centre.y, radius};
        // The centre may lie near the border of its cell and an equal one just across it, so the
        // eight neighbours are searched too. Without them some repeats would be drawn again.
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
                if (const auto it = circle_index_.find(point_key(c.x, c.y, dx, dy)); it != circle_index_.end())
                    for (uint32_t i : it->second)
                        if (circles_[i].equals(c))
                            return;
        addCircle(c);
    }
    v2uru_draw_circle_collectable(out, centre, radius);
}

void AvoidMultPlotting::drawArrowhead(const V2uru_output& out, Point base, Point tip, bool towards_base, double size,
                                      bool fill, bool collectable)
{
    if (isActive(out)) {
        // Arrowheads are looked up by their tip; base, size and direction are compared by equals,
        // so two arrowheads that meet tip to tip from opposite sides are both drawn.
        const PlottedArrowhead a{base.x, base.y, tip.x, tip.y, towards_base, size};
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
                if (const auto it = arrowhead_index_.find(point_key(a.tip_x, a.tip_y, dx, dy));
                    it != arrowhead_index_.end())
                    for (uint32_t i : it->second)
                        if (arrowheads_[i].equals(a))
                            return;
        addArrowhead(a);
    }
    D2con_arrow_output arrows;
    arrows.driver = out.driver;
    arrows.pixels_per_unit = out.pixels_per_unit;
    if (arrows.driver != nullptr)
        d2con_draw_arrowhead(arrows, base, tip, towards_base, size, fill, collectable, 0.5);
}

// ---- primitives -----------------------------------------------------------------------------------

void v2uru_draw_line(const V2uru_output& out, Point p1, Point p2)
{
    if (out.driver != nullptr)
        out.driver->line(&p1, &p2);
}

void v2uru_draw_line_collectable(const V2uru_output& out, Point p1, Point p2)
{
    if (out.driver != nullptr)
        out.driver->line_deferred(&p1, &p2);
}

void v2uru_draw_arc_3p_collectable(const V2uru_output& out, Point centre, Point start, Point end)
{
    if (out.driver != nullptr)
        out.driver->arc_3p_deferred(&centre, &start, &end);
}

void v2uru_draw_circle_collectable(const V2uru_output& out, Point centre, double radius)
{
    if (out.driver != nullptr)
        out.driver->fill_arc_deferred(&centre, radius, 0);
}

// The position is both input and output: it is moved to the end the driver reports, so that a
// following text can continue there. With no driver or no text it stays unchanged.
void v2uru_draw_text(const V2uru_output& out, const char* font_name, const char* text, Point* position, double angle,
                     double height, double width_factor, double slant)
{
    if (out.driver == nullptr || text == nullptr)
        return;
    // Starts from the given position, so the caller's value survives if the driver does not set an
    // end.
    Point end = *position;
    out.driver->font(font_name, text, position, angle, height, width_factor, slant, 0, &end);
    *position = end;
}
