// Arc boxes, rectangle tests, the intersection of line records and the
// sides on which two lines were picked.

#include "v3_geo/g2d_elements.h"

#include "v3_geo/g2d_construct.h"
#include "v3_geo/g2d_errors.h"
#include "v3_geo/g2d_intersect.h"
#include "v3_geo/g2d_predicates.h"
#include "v3_geo/g2d_seams.h"

#include <cmath>

namespace {

// Finds the boxes of arcs, tests lines, arcs and contours against a device rectangle, and works
// out where two lines meet and on which side of that point each was picked. The rectangle tests
// first convert the rectangle through the installed coordinate layer, in the world of the element
// at hand, and then compare in world coordinates. An arc is judged by its box, a line by its two
// ends. The pick test works on copies of the line records, so the caller's lines stay unchanged.
void widen(g2d_box* box, double x, double y)
{
    box->x_max = std::fmax(box->x_max, x);
    box->x_min = std::fmin(box->x_min, x);
    box->y_max = std::fmax(box->y_max, y);
    box->y_min = std::fmin(box->y_min, y);
}

bool to_world(const double rectangle[4], const world_record* world, double out[4])
{
    const g2d_coordinate_layer* layer = g2d_coordinates();
    if (layer == nullptr) {
        return false;
    }
    // The conversion works in the current world, so the element's world has to be set before the
    // call.
    layer->set_state(world);
    layer->device_box_to_world(rectangle, out);
    return true;
}

bool box_inside(const g2d_box& box, double x1, double x2, double y1, double y2)
{
    // Touching the border counts as inside, and a NaN limit makes the test false.
    return box.x_min >= x1 && box.x_max <= x2 && box.y_min >= y1 && box.y_max <= y2;
}

bool arc_inside(const double world[4], const g2d_arc_record* arc)
{
    g2d_box box;
    g2d_arc_extent(arc->is_arc != 0, arc->centre, arc->radius, arc->start, arc->end, &box);
    return box_inside(box, world[0], world[1], world[2], world[3]);
}

bool line_inside(const double world[4], const g2d_line_record* line)
{
    // Both ends inside are enough, because a box holds the whole segment between two of its
    // points. An unbounded line is refused.
    return line->extent != 0 && g2d_point_in_box(line->start, world[0], world[1], world[2], world[3]) &&
           g2d_point_in_box(line->end, world[0], world[1], world[2], world[3]);
}

} // namespace

void g2d_arc_extent(bool is_arc, g2d_point centre, double radius, g2d_point start, g2d_point end, g2d_box* box)
{
    const double cx = centre.x;
    const double cy = centre.y;
    const g2d_box full{cx + radius, cx - radius, cy + radius, cy - radius};
    if (!is_arc) {
        *box = full;
        return;
    }
    double a = 0.0;
    double sweep = 0.0;
    g2d_arc_angles(centre, start, end, &a, &sweep);
    const int q_start = g2d_angle_quadrant(a);
    const int q_end = g2d_angle_quadrant(a + sweep);
    // Start and end in the same quadrant after more than a quarter turn means the arc went round
    // through all four extremes. From 80 degrees with a sweep of 290 it ends at 370, again in
    // quadrant 0, and the box is that of the full circle. A shorter arc within one quadrant goes
    // on to the walk below, which then adds nothing.
    if (sweep >= G2D_TWO_PI || (sweep > G2D_HALF_PI && q_start == q_end)) {
        *box = full;
        return;
    }
    const double sx = cx + radius * std::cos(a);
    const double sy = cy + radius * std::sin(a);
    *box = g2d_box{sx, sx, sy, sy};
    // A quadrant of the sum beyond 2 pi wraps; the walk below ends after at
    // most three steps whatever the two quadrants are.
    const int last = ((q_end % 4) + 4) % 4;
    // The remainder can be negative; adding 4 folds it into 0..3, so -1 becomes 3.
    int q = ((q_start % 4) + 4) % 4;
    // Leaving a quadrant crosses the axis at its end, and the extreme there joins the box: top,
    // left, bottom, right for quadrants 0 to 3. With centre (0, 0), radius 10, start 45 degrees
    // and sweep 90, only the top (0, 10) is added, and y runs from about 7.07 to 10.
    for (int steps = 0; q != last && steps < 4; ++steps) {
        switch (q) {
        case 0:
            widen(box, cx, cy + radius);
            break;
        case 1:
            widen(box, cx - radius, cy);
            break;
        case 2:
            widen(box, cx, cy - radius);
            break;
        default:
            widen(box, cx + radius, cy);
            break;
        }
        q = (q + 1) % 4;
    }
    widen(box, cx + radius * std::cos(a + sweep), cy + radius * std::sin(a + sweep));
}

void g2d_arc_extent_of(const g2d_arc_data* arc)
{
    g2d_arc_extent(true, arc->centre, arc->radius, arc->start, arc->end, arc->box);
}

bool g2d_arc_extent_in_box(g2d_point centre, double radius, g2d_point start, g2d_point end, double x1, double x2,
                           double y1, double y2)
{
    g2d_box box;
    g2d_arc_extent(true, centre, radius, start, end, &box);
    return box_inside(box, x1, x2, y1, y2);
}

bool g2d_line_in_rectangle(const double rectangle[4], const g2d_line_record* line)
{
    double world[4];
    // The order matters: to_world fills the array that line_inside reads, and without a coordinate
    // layer the answer is false.
    return to_world(rectangle, line->world, world) && line_inside(world, line);
}

bool g2d_arc_in_rectangle(const double rectangle[4], const g2d_arc_record* arc)
{
    double world[4];
    return to_world(rectangle, arc->world, world) && arc_inside(world, arc);
}

bool g2d_contour_in_rectangle(const double rectangle[4], const g2d_segment* chain, std::uint8_t* flag)
{
    *flag = G2D_OK;
    // The chain has to end with a null next. An empty chain counts as inside, a segment of another
    // kind as outside, and the first segment outside ends the walk.
    for (const g2d_segment* s = chain; s != nullptr; s = s->next) {
        bool inside = false;
        if (s->kind == G2D_SEGMENT_LINE) {
            inside = g2d_line_in_rectangle(rectangle, &s->geometry.line);
        } else if (s->kind == G2D_SEGMENT_ARC) {
            inside = g2d_arc_in_rectangle(rectangle, &s->geometry.arc);
        }
        if (!inside) {
            return false;
        }
    }
    return true;
}

void g2d_line_intersection(const g2d_line_record* l1, const g2d_line_record* l2, std::uint8_t* ok, g2d_point* out)
{
    *ok = G2D_OK;
    const g2d_line& a = l1->line;
    const g2d_line& b = l2->line;
    const double d = a.a * b.b - a.b * b.a;
    // The negated comparison also sends a NaN determinant into the error branch.
    if (!(std::fabs(d) > 1e-11)) {
        g2d_error_message(std::fabs(a.c - b.c) < G2D_EPS ? G2D_ERROR_SAME_LINE : G2D_ERROR_NO_INTERSECTION, ok);
        return;
    }
    const g2d_point x = g2d_make_point((a.b * b.c - b.b * a.c) / d, -(a.a * b.c - b.a * a.c) / d);
    // g2d_between looks at the dominant axis alone, which is enough here because x already lies on
    // both lines. Unbounded lines skip the test, and out is written only after both pass.
    if (!std::isfinite(x.x) || !std::isfinite(x.y) || (l1->extent != 0 && !g2d_between(x, l1->start, l1->end)) ||
        (l2->extent != 0 && !g2d_between(x, l2->start, l2->end))) {
        g2d_error_message(G2D_ERROR_NO_INTERSECTION, ok);
        return;
    }
    *out = x;
}

namespace {

// The side of one pick: 1 when its foot lies at or beyond x in the line's
// direction.
std::uint8_t pick_side(const g2d_line_record* line, g2d_point x, g2d_point pick)
{
    const g2d_coordinate_layer* layer = g2d_coordinates();
    // Without a coordinate layer the pick is used as it stands, as a world point.
    g2d_point world_pick = pick;
    if (layer != nullptr) {
        layer->set_state(line->world);
        layer->device_point_to_world(pick, &world_pick);
    }
    g2d_point foot;
    g2d_foot_of_perpendicular(world_pick, line->start, line->end, &foot);
    // Foot and crossing both lie on the line, so the sign of the product tells whether the foot
    // comes after or before the crossing.
    const double dot = (foot.x - x.x) * (line->end.x - line->start.x) + (foot.y - x.y) * (line->end.y - line->start.y);
    return dot >= 0.0 ? 1 : 0;
}

} // namespace

void g2d_lines_pick_sides(const g2d_line_record* l1, const g2d_line_record* l2, g2d_point pick1, g2d_point pick2,
                          std::uint8_t* side1, std::uint8_t* side2)
{
    std::uint8_t status = G2D_OK;
    g2d_point x;
    // The lines count as unbounded here, so x may lie beyond the ends of a segment. Parallel lines
    // also leave a pending error message, besides the 255 on both sides.
    g2d_intersect_lines(l1->line, l2->line, &status, &x);
    if (status == 0) {
        *side1 = 255;
        *side2 = 255;
        return;
    }
    // Unbounded lines are measured on a copy centred at the intersection.
    g2d_line_record scratch1 = *l1;
    g2d_line_record scratch2 = *l2;
    if (l1->extent == 0) {
        g2d_line_recentre(&scratch1, x.x, x.y);
    }
    if (l2->extent == 0) {
        g2d_line_recentre(&scratch2, x.x, x.y);
    }
    *side1 = pick_side(&scratch1, x, pick1);
    *side2 = pick_side(&scratch2, x, pick2);
}

// Moves an unbounded line's two points so that (x, y) lies midway between them. Level and upright
// lines change along their own axis only and get a fixed length of 2000. An oblique line keeps its
// direction and doubles its span: (0, 0) to (3, 4) recentred at (10, 10) becomes (7, 6) to (13,
// 14), length 10. Another direction class changes nothing.
void g2d_line_recentre(g2d_line_record* line, double x, double y)
{
    switch (line->direction_class) {
    case 1:
        line->start.x = x - 1000.0;
        line->end.x = x + 1000.0;
        line->line.length = 2000.0;
        break;
    case 0:
        line->start.y = y - 1000.0;
        line->end.y = y + 1000.0;
        line->line.length = 2000.0;
        break;
    case 2: {
        const double dx = line->end.x - line->start.x;
        const double dy = line->end.y - line->start.y;
        line->start.x = x - dx;
        line->start.y = y - dy;
        line->end.x = x + dx;
        line->end.y = y + dy;
        line->line.length = g2d_distance(line->start, line->end);
        break;
    }
    default:
        break;
    }
}
