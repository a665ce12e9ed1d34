// B-spline pieces in Newton form over the knots.

#include "v3_world/v3_bspline.h"

#include "v3_base/v3_versions.h"

namespace {

// Builds and evaluates one span of a spline at a time. The knots come first, then
// bspline_next_span finds a non-empty span, bspline_table_update shifts in as many control points
// as the cursor moved, and bspline_evaluate reads the value off the table. Cursor and point index
// must advance together, since both address the same knots.
const V3_source_version version("s_v3_bspline", __DATE__, __TIME__);

}  // namespace

void bspline_clear_table(bspline_table* table, int d)
{
    for (int r = 0; r <= d; ++r) {
        for (int c = 0; c <= d; ++c) {
            table->t[r][c] = g2d_point{};
        }
    }
}

void bspline_uniform_knots(double* knots, int n, int d)
{
    for (int k = 0; k <= n + d; ++k) {
        knots[k] = k - d;
    }
}

// For n = 5 and d = 3 the knots are 0 0 0 0 1 2 2 2 2.
void bspline_clamped_knots(double* knots, int n, int d)
{
    for (int k = 0; k <= n + d; ++k) {
        knots[k] = k <= d ? 0.0 : (k < n ? k - d : n - d);
    }
}

// With d = 2, the points A B C D become C D A B C D. Needs at least d points and an `out` that
// does not overlap them.
void bspline_periodic_points(const g2d_point* points, int d, int* n, g2d_point* out)
{
    const int count = *n;
    for (int i = 0; i < d; ++i) {
        out[i] = points[count - d + i];
    }
    for (int i = 0; i < count; ++i) {
        out[d + i] = points[i];
    }
    *n = count + d;
}

bool bspline_next_span(const double* knots, int knot_count, int* cursor, int* step)
{
    for (int i = *cursor + 1; i < knot_count; ++i) {
        // Repeated knots enclose no span and are stepped over: in a clamped cubic, cursor 0 moves
        // to 4 with step 4, which refills all d + 1 rows.
        if (i > 0 && knots[i] > knots[i - 1]) {
            *step = i - *cursor;
            *cursor = i;
            return true;
        }
    }
    return false;
}

void bspline_table_update(int step, const g2d_point* points, int* point, const double* knots, int d,
                          bspline_table* table)
{
    auto& t = table->t;
    for (int r = 0; r <= d - step; ++r) {
        for (int c = 0; c <= d; ++c) {
            t[r][c] = t[r + step][c];
        }
    }
    for (int i = d - step + 2; i <= d + 1; ++i) {
        t[i - 1][0] = points[*point];
        ++*point;
        const int k = *point;
        for (int j = 2; j <= i; ++j) {
            // Positive for the entries on and below the diagonal, because their knot interval
            // contains the non-empty span.
            const double span = knots[d + k - j + 1] - knots[k - 1];
            const g2d_point& upper = t[i - 1][j - 2];
            const g2d_point& lower = t[i - 2][j - 2];
            g2d_point& out = t[i - 1][j - 1];
            out.x = (upper.x - lower.x) / span;
            out.y = (upper.y - lower.y) / span;
            out.z = (upper.z - lower.z) / span;
        }
    }
}

g2d_point bspline_evaluate(const double* knots, double u, int span, int d, bspline_table* table)
{
    auto& t = table->t;
    for (int i = 2; i <= d + 1; ++i) {
        const double w = u - knots[span - d - 2 + i];
        // Downwards, as each row needs the row below already updated in this column. Only entries
        // above the diagonal change, so the same table serves further u and the next update.
        for (int j = i - 1; j >= 1; --j) {
            const g2d_point& higher = t[j][i - 1];
            const g2d_point& lower = t[j - 1][i - 2];
            g2d_point& out = t[j - 1][i - 1];
            out.x = higher.x * w + lower.x;
            out.y = higher.y * w + lower.y;
            out.z = higher.z * w + lower.z;
        }
    }
    return t[0][d];
}
