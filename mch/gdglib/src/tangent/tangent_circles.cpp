// Circles through points and tangent to lines and circles. In the plane of
// the elements each condition on the solution circle (centre X, radius rho)
// is an equation in (x, y, rho): a line at signed distance o rho, a circle
// at centre distance |rho + e r|. Differences of the circle equations are
// linear, so every choice of signs leaves a line of candidates in
// (x, y, rho) space cut by one quadric: at most two circles per choice.
// Each candidate is verified against the stated sides before it is kept.

#include "gdglib/gdg_tangent.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_memory.h"
#include "gdglib/gdg_solve.h"
#include "gdglib/gdg_tolerance.h"

#include <array>
#include <cmath>
#include <new>
#include <vector>

// Grows both arrays by one; entry k of solutions describes entry k of circles. The reallocation
// may move them, so pointers into the list do not survive an append.
void GDGTangentCircles::append(const GDGObject& circle, int32_t side1, int32_t side2, int32_t side3)
{
    const int32_t n = count + 1;
    circles = static_cast<GDGObject*>(gdg_realloc(circles, static_cast<size_t>(n), sizeof(GDGObject)));
    solutions = static_cast<GDGTangentCircleSolution*>(
        gdg_realloc(solutions, static_cast<size_t>(n), sizeof(GDGTangentCircleSolution)));
    circles[count] = circle;
    new (&solutions[count]) GDGTangentCircleSolution{{side1, side2, side3}, {}};
    count = n;
}

// Stamps the entries from first on and advances first to the end, so the next call touches just
// what was appended in between. This replaces the zero sides that append_circle stores.
void GDGTangentCircles::set_sides(int32_t& first, int32_t side1, int32_t side2, int32_t side3)
{
    for (int32_t k = first; k < count; ++k) {
        solutions[k].side[0] = side1;
        solutions[k].side[1] = side2;
        solutions[k].side[2] = side3;
    }
    first = count;
}

// Releases the two arrays but does not destruct the circle objects in them;
// GDGTangentCirclesDestruct does that first.
void GDGTangentCircles::clear()
{
    gdg_free(circles);
    gdg_free(solutions);
    *this = GDGTangentCircles{};
}

void GDGTangentCirclesDestruct(GDGTangentCircles* list)
{
    for (int32_t k = 0; k < list->count; ++k)
        GDGObjectDestruct(&list->circles[k]);
    list->clear();
}

namespace {

// The plane of the elements.
struct Frame {
    // Origin, two in-plane axes and the normal. x and y ignore the part of p along n, so at(x(p),
    // y(p)) gives back p just for points in the plane.
    GDGVector o, u, v, n;
    double x(const GDGVector& p) const { return GDGVectorDot(GDGVectorSub(p, o), u); }
    double y(const GDGVector& p) const { return GDGVectorDot(GDGVectorSub(p, o), v); }
    GDGVector at(double px, double py) const
    {
        return GDGVectorAdd(o, GDGVectorAdd(GDGVectorScale(u, px), GDGVectorScale(v, py)));
    }
};

// One element in the plane: a line (unit normal and offset: nx x + ny y + off
// is the signed distance) or a circle with its side (a point is a circle of
// radius 0 with side +1).
struct Element {
    bool line = false;
    double nx = 0, ny = 0, off = 0;
    double cx = 0, cy = 0, r = 0;
    int side = 1;
    // What it was, for the touch points.
    bool point = false;
    GDGVector p;
    const GDGObject* object = nullptr;
};

Element point_element(const GDGVector& p, const Frame& f)
{
    Element e;
    e.point = true;
    e.p = p;
    e.cx = f.x(p);
    e.cy = f.y(p);
    return e;
}

// Keeps a pointer to o, which must therefore outlive the element.
Element curve_element(const GDGObject& o, int side, const Frame& f)
{
    Element e;
    e.object = &o;
    if (o.type == GDGLINE) {
        const GDGLine& l = *o.line();
        const double dx = GDGVectorDot(l.s_vec, f.u), dy = GDGVectorDot(l.s_vec, f.v);
        const double len = std::hypot(dx, dy);
        e.line = true;
        // The normal is the direction turned by a quarter. A line through (0, 2) along (1, 0) gets
        // normal (0, 1) and off -2, so a point at y = 5 has signed distance 3.
        e.nx = -dy / len;
        e.ny = dx / len;
        e.off = -(e.nx * f.x(l.start) + e.ny * f.y(l.start));
        e.side = 0;
    } else {
        const GDGArc& a = *o.arc();
        e.cx = f.x(a.center);
        e.cy = f.y(a.center);
        e.r = a.radius;
        e.side = side;
    }
    return e;
}

bool in_plane(const Frame& f, const GDGVector& p) { return gdg_is_equal(GDGVectorDot(GDGVectorSub(p, f.o), f.n), 0.0); }

// Lines lie in the plane and arcs are parallel to it.
bool object_in_plane(const Frame& f, const GDGObject& o)
{
    if (o.type == GDGLINE)
        return in_plane(f, o.line()->start) && in_plane(f, o.line()->end_point());
    return in_plane(f, o.arc()->center) && GDGVectorParallel(o.arc()->frame[2], f.n);
}

// Radius a circle centred at (x, y) needs to touch e. With side -1 it encloses e: centre distance
// 5 and r = 2 need 7. Otherwise it lies outside or inside e: the same numbers need 3, and distance
// 1 with r = 3 needs 2.
double required_distance(const Element& e, double x, double y)
{
    if (e.line)
        return std::fabs(e.nx * x + e.ny * y + e.off);
    const double d = std::hypot(x - e.cx, y - e.cy);
    return e.side < 0 ? d + e.r : std::fabs(d - e.r);
}

void append_circle(GDGTangentCircles* out, const Frame& f, double x, double y, double rho)
{
    rho = std::fabs(rho);
    const GDGVector c = f.at(x, y);
    // The search covers the whole list, so a circle found again under a later side triple is not
    // repeated and keeps the sides of the first.
    for (int32_t k = 0; k < out->count; ++k) {
        const GDGArc& a = *out->circles[k].arc();
        if (GDGVectorEqual(a.center, c) && gdg_is_equal(a.radius, rho))
            return;
    }
    const GDGArc arc = GDGArcSet(c, f.u, f.n, rho, 0.0, GDG_2PI);
    out->append(GDGObjectConstructCopy[GDGARC](&arc, nullptr), 0, 0, 0);
}

// A candidate is kept when every element sees it at its radius.
void verify_and_append(const std::array<Element, 3>& el, GDGTangentCircles* out, const Frame& f, double x, double y,
                       double rho)
{
    // Written as a negated comparison so that a NaN radius is rejected along with zero and
    // negative ones.
    if (!(rho > gdg_length_tolerance) || !std::isfinite(x) || !std::isfinite(y))
        return;
    // The squared equations also admit roots of the wrong side. Sign -1 with centre distance 1 and
    // r = 3 allows rho = 4 and rho = 2: the first encloses the element and fits side -1, the
    // second lies inside it and fits side 1.
    for (const Element& e : el)
        if (!gdg_is_equal(required_distance(e, x, y), rho))
            return;
    append_circle(out, f, x, y, rho);
}

double det3(const double m[3][3])
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Equation rows a . (x, y, rho) + d = 0 for one choice of signs.
struct Row {
    double a[3];
    double d;
};

// Solves for (x, y, rho) with the signs fixed. The first element that is not a line serves as
// reference, and the others give linear rows.
void solve_choice(const std::array<Element, 3>& el, const int sign[3], GDGTangentCircles* out, const Frame& f)
{
    int ref = -1;
    for (int i = 0; i < 3; ++i)
        if (!el[i].line) {
            ref = i;
            break;
        }
    std::vector<Row> rows;
    for (int i = 0; i < 3; ++i) {
        const Element& e = el[i];
        if (i == ref)
            continue;
        if (e.line) {
            // Signed distance equal to sign times rho, so the sign picks the side of the line on
            // which the centre lies.
            rows.push_back({{e.nx, e.ny, -double(sign[i])}, e.off});
        } else {
            const Element& c = el[ref];
            const double er = sign[i] * e.r, cr = sign[ref] * c.r;
            // Circle equation of e minus that of the reference. The terms x^2 + y^2 - rho^2
            // cancel, which leaves a row linear in the unknowns.
            rows.push_back({{-2 * (e.cx - c.cx), -2 * (e.cy - c.cy), -2 * (er - cr)},
                            (e.cx * e.cx + e.cy * e.cy - e.r * e.r) - (c.cx * c.cx + c.cy * c.cy - c.r * c.r)});
        }
    }
    if (ref < 0) {
        // Three lines: one linear system.
        const double m[3][3] = {{rows[0].a[0], rows[0].a[1], rows[0].a[2]},
                                {rows[1].a[0], rows[1].a[1], rows[1].a[2]},
                                {el[2].nx, el[2].ny, -double(sign[2])}};
        const double rhs[3] = {-rows[0].d, -rows[1].d, -el[2].off};
        const double det = det3(m);
        // Two parallel lines alone do not make this vanish. For lines with the same unit normal
        // and a third one perpendicular to them, det is the difference of the first two signs:
        // equal signs give 0, opposite ones 2 or -2, the circle between the lines.
        if (gdg_is_equal_prec(det, 0.0, 12))
            return;
        double z[3];
        for (int k = 0; k < 3; ++k) {
            double mk[3][3];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    mk[i][j] = j == k ? rhs[i] : m[i][j];
            // Cramer's rule: column k is replaced by the right-hand side.
            z[k] = det3(mk) / det;
        }
        verify_and_append(el, out, f, z[0], z[1], z[2]);
        return;
    }
    // Two linear rows: the candidates z0 + t w, w along both rows' null space.
    const Row& p = rows[0];
    const Row& q = rows[1];
    const double w[3] = {p.a[1] * q.a[2] - p.a[2] * q.a[1], p.a[2] * q.a[0] - p.a[0] * q.a[2],
                         p.a[0] * q.a[1] - p.a[1] * q.a[0]};
    const double ww = w[0] * w[0] + w[1] * w[1] + w[2] * w[2];
    const double scale = (p.a[0] * p.a[0] + p.a[1] * p.a[1] + p.a[2] * p.a[2]) *
                         (q.a[0] * q.a[0] + q.a[1] * q.a[1] + q.a[2] * q.a[2]);
    // By Lagrange's identity ww / scale is the squared sine of the angle between the rows, so the
    // test does not depend on their size and refuses sines up to 1e-10.
    if (!(ww > 1e-20 * scale))
        return; // dependent conditions: concentric or parallel configurations
    // Minimum-norm particular solution through the 2 x 2 Gram system.
    const double g11 = p.a[0] * p.a[0] + p.a[1] * p.a[1] + p.a[2] * p.a[2];
    const double g12 = p.a[0] * q.a[0] + p.a[1] * q.a[1] + p.a[2] * q.a[2];
    const double g22 = q.a[0] * q.a[0] + q.a[1] * q.a[1] + q.a[2] * q.a[2];
    // Equals ww up to rounding, so the test above also keeps this divisor away from zero.
    const double gd = g11 * g22 - g12 * g12;
    const double l1 = (-p.d * g22 + q.d * g12) / gd, l2 = (-q.d * g11 + p.d * g12) / gd;
    double z0[3];
    for (int k = 0; k < 3; ++k)
        z0[k] = l1 * p.a[k] + l2 * q.a[k];
    // The reference circle: x^2 + y^2 - rho^2 - 2 cx x - 2 cy y - 2 e r rho + cx^2 + cy^2 - r^2 = 0.
    const Element& c = el[ref];
    const double er = sign[ref] * c.r;
    auto quad = [&](const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] - a[2] * b[2]; };
    const double lin[3] = {-2 * c.cx, -2 * c.cy, -2 * er};
    // Putting z0 + t w into the reference equation gives k0 + k1 t + k2 t^2 = 0. The minus sign in
    // quad comes from the -rho^2 term.
    const double k0 = quad(z0, z0) + lin[0] * z0[0] + lin[1] * z0[1] + lin[2] * z0[2] + c.cx * c.cx +
                      c.cy * c.cy - c.r * c.r;
    const double k1 = 2 * quad(z0, w) + lin[0] * w[0] + lin[1] * w[1] + lin[2] * w[2];
    const double k2 = quad(w, w);
    const double coeff[3] = {k0, k1, k2};
    double roots[3];
    int mult[3];
    const int nroots = gdg_solve_quadratic(coeff, roots, mult);
    // The whole line of candidates fits, so there is no single circle to report.
    if (nroots == GDG_EVERY_X_SOLVES)
        return;
    for (int k = 0; k < nroots && k < 2; ++k)
        verify_and_append(el, out, f, z0[0] + roots[k] * w[0], z0[1] + roots[k] * w[1], z0[2] + roots[k] * w[2]);
}

// Every choice of line sides and circle branches of one side triple.
void solve(const std::array<Element, 3>& el, GDGTangentCircles* out, const Frame& f)
{
    std::vector<int> options[3];
    // A radius of 0 makes both signs equal, so one is enough. For three lines, flipping the three
    // signs gives the same centre with -rho, which verify_and_append drops.
    for (int i = 0; i < 3; ++i) {
        const Element& e = el[i];
        if (e.line)
            options[i] = {1, -1};
        else if (e.r == 0.0)
            options[i] = {1};
        else if (e.side < 0)
            options[i] = {-1};
        else
            options[i] = {1, -1}; // outside it, or inside it
    }
    for (int s0 : options[0])
        for (int s1 : options[1])
            for (int s2 : options[2]) {
                const int sign[3] = {s0, s1, s2};
                solve_choice(el, sign, out, f);
            }
}

// The plane frame: an arc's own frame, else the lines' plane, else the points'.
bool frame_of(const std::array<const GDGObject*, 3>& objects, const std::array<GDGVector, 3>& points, int k,
              Frame& f)
{
    const GDGObject* arc = nullptr;
    const GDGObject* line = nullptr;
    const GDGObject* line2 = nullptr;
    // The k curves occupy the last k slots and the points the first 3 - k. A third line is not
    // needed for the normal; the plane test at the end covers it.
    for (int i = 3 - k; i < 3; ++i) {
        const GDGObject* o = objects[i];
        if (o->type == GDGARC && !arc)
            arc = o;
        else if (o->type == GDGLINE && !line)
            line = o;
        else if (o->type == GDGLINE && !line2)
            line2 = o;
    }
    if (arc) {
        f.o = arc->arc()->center;
        f.u = GDGVectorNormalize(arc->arc()->frame[0]);
        f.n = GDGVectorNormalize(arc->arc()->frame[2]);
    } else if (line) {
        const GDGLine& l = *line->line();
        f.o = l.start;
        f.u = GDGVectorNormalize(l.s_vec);
        // A null n means the plane is still open. It is sought in turn from two crossing lines,
        // from the offset between parallel ones, and from a point off the line.
        GDGVector n = GDGNullVector;
        if (line2 && !GDGVectorParallel(l.s_vec, line2->line()->s_vec))
            n = GDGVectorCross(f.u, line2->line()->s_vec);
        else if (line2)
            n = GDGVectorCross(f.u, GDGVectorSub(line2->line()->start, l.start));
        for (int i = 0; i < 3 - k && GDGVectorIsNull(n); ++i)
            n = GDGVectorCross(f.u, GDGVectorSub(points[i], l.start));
        // Everything seen so far lies on one line, so any plane through it will do.
        if (GDGVectorIsNull(n))
            n = GDGVectorOrthogonal(f.u);
        if (GDGVectorIsNull(n))
            return false;
        f.n = GDGVectorNormalize(n);
    } else {
        const GDGVector d1 = GDGVectorSub(points[1], points[0]), d2 = GDGVectorSub(points[2], points[0]);
        const GDGVector n = GDGVectorCross(GDGVectorNormalize(d1), GDGVectorNormalize(d2));
        // Coincident or collinear points have no circle through them. The length of n is the sine
        // of the angle at points[0].
        if (GDGVectorIsNull(d1) || GDGVectorIsNull(d2) || gdg_is_equal_angle(GDGVectorLength(n), 0.0))
            return false;
        f.o = points[0];
        f.u = GDGVectorNormalize(d1);
        f.n = GDGVectorNormalize(n);
    }
    f.v = GDGVectorCross(f.n, f.u);
    // The frame came from some of the elements; the rest must lie in it too, or there is no
    // solution.
    for (int i = 0; i < 3 - k; ++i)
        if (!in_plane(f, points[i]))
            return false;
    for (int i = 3 - k; i < 3; ++i)
        if (!object_in_plane(f, *objects[i]))
            return false;
    return true;
}

// Touch points of the solutions from `first` on, with the flip of the third side.
void touch_points(const std::array<Element, 3>& el, GDGTangentCircles* out, int32_t first)
{
    for (int32_t k = first; k < out->count; ++k) {
        GDGTangentCircleSolution& s = out->solutions[k];
        const GDGArc& c = *out->circles[k].arc();
        // The order matters: a flip of side[2] made for the first or second element is already in
        // place when the third one reads its own side.
        for (int i = 0; i < 3; ++i) {
            const Element& e = el[i];
            if (e.point) {
                s.touch[i] = e.p;
            } else if (e.line) {
                s.touch[i] = e.object->line()->project_point(c.center, false);
            } else {
                const GDGArc& a = *e.object->arc();
                if (GDGVectorEqual(c.center, a.center)) {
                    // With a common centre there is no direction towards the solution. Side -2
                    // marks this case, and the point at parameter 0 stands for the touch; the flip
                    // below leaves a -2 alone.
                    s.side[i] = -2;
                    s.touch[i] = GDGObjectPointAt[GDGARC](e.object, 0.0);
                    continue;
                }
                const GDGVector dir = GDGVectorNormalize(GDGVectorSub(c.center, a.center));
                const double sd = s.side[i] < 0 ? -1.0 : 1.0;
                // Side 1 puts the touch on the ray towards the solution's centre, side -1
                // diametrically opposite. For centre distance 5, radius 2 and side -1 that point
                // is 7 from the solution's centre, the radius of the enclosing circle.
                GDGVector t = GDGVectorAdd(a.center, GDGVectorScale(dir, sd * a.radius));
                // A touch point must lie on the solution circle; if this one does not, the other
                // end of the arc's diameter is taken.
                if (!gdg_is_equal(gdg_point_distance(c.center, t), c.radius)) {
                    t = GDGVectorSub(a.center, GDGVectorScale(dir, sd * a.radius));
                    // Models and commands select solutions by this flip of the third side.
                    if (s.side[2] == 1 || s.side[2] == -1)
                        s.side[2] = -s.side[2];
                }
                s.touch[i] = t;
            }
        }
    }
}

// The circles of one element triple for every side triple of its arcs, in
// order: first arc's sides outermost, +1 before -1; radius-0 arcs only +1.
void run(const std::array<const GDGObject*, 3>& objects, const std::array<GDGVector, 3>& points, int k,
         GDGTangentCircles* out)
{
    for (int i = 3 - k; i < 3; ++i)
        if (objects[i]->type != GDGLINE && objects[i]->type != GDGARC)
            return; // ellipses and splines have no solver
    Frame f;
    if (!frame_of(objects, points, k, f))
        return;
    std::vector<int> sides[3];
    for (int i = 0; i < 3; ++i) {
        // Points and lines carry side 0 in the result; their choices of sign are made inside
        // solve.
        if (i < 3 - k || objects[i]->type == GDGLINE)
            sides[i] = {0};
        else
            sides[i] = objects[i]->arc()->radius == 0.0 ? std::vector<int>{1} : std::vector<int>{1, -1};
    }
    // start stays put for touch_points, while first is moved on by set_sides after each side
    // triple.
    const int32_t start = out->count;
    int32_t first = out->count;
    for (int s0 : sides[0])
        for (int s1 : sides[1])
            for (int s2 : sides[2]) {
                std::array<Element, 3> el;
                const int s[3] = {s0, s1, s2};
                for (int i = 0; i < 3; ++i)
                    el[i] = i < 3 - k ? point_element(points[i], f) : curve_element(*objects[i], s[i], f);
                solve(el, out, f);
                out->set_sides(first, s0, s1, s2);
            }
    // The elements are rebuilt with side 1 because touch_points takes the sides from the solutions
    // and uses these just for kind and geometry.
    std::array<Element, 3> el;
    for (int i = 0; i < 3; ++i)
        el[i] = i < 3 - k ? point_element(points[i], f) : curve_element(*objects[i], 1, f);
    touch_points(el, out, start);
}

// The curve goes into the last slot, where run expects it for k = 1; the null vector fills a slot
// that is not read.
void point_point_curve(const GDGVector& a, const GDGVector& b, const GDGObject& c, GDGTangentCircles* out)
{
    run({nullptr, nullptr, &c}, {a, b, GDGNullVector}, 1, out);
}

void point_curve_curve(const GDGVector& a, const GDGObject& c1, const GDGObject& c2, GDGTangentCircles* out)
{
    run({nullptr, &c1, &c2}, {a, GDGNullVector, GDGNullVector}, 2, out);
}

// Table entries for pairs with an ellipse; they leave the list as it was.
void none_ppc(const GDGVector&, const GDGVector&, const GDGObject&, GDGTangentCircles*) {}
void none_pcc(const GDGVector&, const GDGObject&, const GDGObject&, GDGTangentCircles*) {}

} // namespace

void GDGCirclesThreePoints(const GDGVector& a, const GDGVector& b, const GDGVector& d, GDGTangentCircles* out)
{
    run({nullptr, nullptr, nullptr}, {a, b, d}, 0, out);
}

const GDGCirclesPointPointCurveFn GDGCirclesPointPointCurve[3] = {point_point_curve, point_point_curve, none_ppc};
// Indexed by 3 * first type + second type. Entries 0, 1, 3 and 4 are the pairs of lines and arcs.
const GDGCirclesPointCurveCurveFn GDGCirclesPointCurveCurve[9] = {
    point_curve_curve, point_curve_curve, none_pcc, point_curve_curve, point_curve_curve,
    none_pcc,          none_pcc,          none_pcc, none_pcc};

// Needs no table: run itself turns away types other than lines and arcs.
void GDGCirclesCurveCurveCurve(const GDGObject& c1, const GDGObject& c2, const GDGObject& c3, GDGTangentCircles* out)
{
    run({&c1, &c2, &c3}, {GDGNullVector, GDGNullVector, GDGNullVector}, 3, out);
}

// The last k elements are read as objects, the others as points. On success the caller owns the
// circles array; otherwise count is 0 and circles is null. False covers both bad input and no
// solution.
bool gdg_circles_of_three_elements(const GDGCircleElement& e1, const GDGCircleElement& e2,
                                   const GDGCircleElement& e3, int k, int& count, GDGArc*& circles)
{
    count = 0;
    circles = nullptr;
    const GDGCircleElement* e[3] = {&e1, &e2, &e3};
    if (k < 0 || k > 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        const bool object = i >= 3 - k;
        if (object && (!e[i]->object || !gdg_is_valid_type(e[i]->object->type)))
            return false;
    }
    GDGTangentCircles list;
    auto type = [](const GDGCircleElement* x) { return x->object->type; };
    switch (k) {
    case 0: GDGCirclesThreePoints(e1.point, e2.point, e3.point, &list); break;
    case 1:
        // Types from 3 on would index past the table; they leave the list empty and so give false.
        if (type(&e3) < 3)
            GDGCirclesPointPointCurve[type(&e3)](e1.point, e2.point, *e3.object, &list);
        break;
    case 2:
        if (type(&e2) < 3 && type(&e3) < 3)
            GDGCirclesPointCurveCurve[3 * type(&e2) + type(&e3)](e1.point, *e2.object, *e3.object, &list);
        break;
    default: GDGCirclesCurveCurveCurve(*e1.object, *e2.object, *e3.object, &list); break;
    }
    if (list.count > 0) {
        // The arcs are copied out before the list is destructed. Sides and touch points are not
        // passed on.
        circles = static_cast<GDGArc*>(gdg_calloc(static_cast<size_t>(list.count), sizeof(GDGArc)));
        for (int32_t i = 0; i < list.count; ++i)
            new (&circles[i]) GDGArc(*list.circles[i].arc());
        count = list.count;
    }
    GDGTangentCirclesDestruct(&list);
    return count > 0;
}
