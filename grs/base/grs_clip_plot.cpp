/*
 * Holds a process-wide flag, a window pointer and two callbacks, which are null until set together
 * and are then read back one by one.
 */
#include "grs/grs_clip_plot.h"

uint8_t grs_clip_plotting = 0;
void* grs_clip_window = nullptr;

namespace {
grs_clip_line_callback line_callback = nullptr;
grs_clip_arc_callback arc_callback = nullptr;
}  // namespace

void grs_set_clip_callbacks(grs_clip_line_callback line, grs_clip_arc_callback arc)
{
    line_callback = line;
    arc_callback = arc;
}

grs_clip_line_callback grs_clip_line_handler() { return line_callback; }
grs_clip_arc_callback grs_clip_arc_handler() { return arc_callback; }
