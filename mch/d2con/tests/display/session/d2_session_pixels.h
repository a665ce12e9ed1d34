#pragma once

// Pictures of a session demo's window compared near a place of the screen.

#include "session_base.h"

#include <X11/Xlib.h>

#include <cstddef>

namespace d2_session_pixels {

// The pixels that differ between two pictures of the demo's window in the
// square of `half` pixels round the root position (x, y).
inline int changed_round(frame_test::Demo_client& demo, const gui::Image& a, const gui::Image& b, int x, int y,
                         int half)
{
    int ox = 0, oy = 0;
    if (Display* d = gui::open_display(demo.display())) {
        Window child = 0;
        XTranslateCoordinates(d, demo.window(), DefaultRootWindow(d), 0, 0, &ox, &oy, &child);
        XCloseDisplay(d);
    }
    int n = 0;
    for (int j = -half; j <= half; ++j)
        for (int i = -half; i <= half; ++i) {
            const int px = x - ox + i, py = y - oy + j;
            if (px < 0 || py < 0 || px >= a.width || py >= a.height || a.width != b.width || a.height != b.height)
                continue;
            const std::size_t k = (static_cast<std::size_t>(py) * a.width + px) * 3;
            n += a.rgb[k] != b.rgb[k] || a.rgb[k + 1] != b.rgb[k + 1] || a.rgb[k + 2] != b.rgb[k + 2] ? 1 : 0;
        }
    return n;
}

} // namespace d2_session_pixels
