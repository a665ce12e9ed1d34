/*
 * Computes the lines and rectangles of a cursor figure from its kind, a position and a recorded
 * press. It makes no X calls and keeps no state; the caller draws the returned shape.
 */
#include "frame/win_events.h"

#include "runtime/zor_round.h"

#include <cmath>
#include <cstdlib>

namespace {

// The far ends of the long lines are fixed, not the window's size.
constexpr int far_x = 1600;
constexpr int far_y = 1200;

// An X outline covers one pixel more than its width, so this one is centred: x = 100 gives the
// columns 97 to 103.
void square(Win_cursor_shape& s, int x, int y) { s.rectangles.push_back({x - 3, y - 3, 6, 6}); }

} // namespace

Win_cursor_shape win_cursor_shape(Win_cursor_figure figure, zor_dreal fx, zor_dreal fy, const Win_cursor_press& press)
{
    Win_cursor_shape s;
    const int x = zor_round_to_int(fx), y = zor_round_to_int(fy);
    const int px = zor_round_to_int(press.x), py = zor_round_to_int(press.y);
    switch (figure) {
    case Win_cursor_figure::none:
        break;
    case Win_cursor_figure::crosshair:
        s.segments.push_back({0, y, far_x, y});
        s.segments.push_back({x, 0, x, far_y});
        break;
    case Win_cursor_figure::cross_mark:
        s.segments.push_back({x - 5, y, x + 5, y});
        s.segments.push_back({x, y - 5, x, y + 5});
        square(s, x, y);
        break;
    case Win_cursor_figure::vertical:
        s.segments.push_back({x, 0, x, far_y});
        square(s, x, y);
        break;
    case Win_cursor_figure::horizontal:
        s.segments.push_back({0, y, far_x, y});
        square(s, x, y);
        break;
    case Win_cursor_figure::lines_right_down:
        s.segments.push_back({x, y, far_x, y});
        s.segments.push_back({x, y, x, far_y});
        break;
    case Win_cursor_figure::lines_left_up:
        s.segments.push_back({0, y, x, y});
        s.segments.push_back({x, 0, x, y});
        break;
    case Win_cursor_figure::rubber_line:
        // Without a press in this window there is no starting point, and only the square is drawn.
        if (press.present && press.same_window)
            s.segments.push_back({px, py, x, y});
        square(s, x, y);
        break;
    case Win_cursor_figure::rubber_rectangle:
        // Before a press a square marks the position. After a press in another window the shape
        // stays empty.
        if (!press.present) {
            square(s, x, y);
        } else if (press.same_window) {
            // The pointer may be on any side of the press: a press at 50, 80 and a pointer at 20,
            // 100 give the corner 20, 80 and the size 30 by 20.
            s.rectangles.push_back({std::min(px, x), std::min(py, y), std::abs(x - px), std::abs(y - py)});
        }
        break;
    case Win_cursor_figure::rubber_rectangle_proportional:
        // The width is a divisor below, so it must be above zero.
        if (press.present && press.same_window && press.window_width > 0) {
            const int w = zor_round_to_int(std::fabs(fx - press.x));
            const int h = zor_round_to_int(w * press.window_height / press.window_width);
            // The height follows from the width in the window's proportions, and the pointer's y
            // only chooses up or down. In a window of 400 by 200, a press at 100, 100 and a
            // pointer at 200, 90 give 100 by 50 with the top at 50.
            const int left = x > px ? px : x;
            const int top = y > py ? py : py - h;
            s.rectangles.push_back({left, top, w, h});
        }
        square(s, x, y);
        break;
    }
    return s;
}
