// Which viewports sketching runs in.

#include "d2con_display/s_sketch_viewports.h"

#include "d2con_core/s_globals.h"

#include "frame/zor_viewport_window.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <iterator>

bool sketch_is_3d_viewport(const Zor_viewport_window* viewport)
{
    return d2con_3d_link_on() && viewport != nullptr && viewport->is_a("D3bg_d3bg_3d_viewport");
}

// With the 3D link on, a viewport counts as current while its address stands in glob_viewport_arr.
// Only addresses are compared, so the pointer is not followed.
bool sketch_viewport_is_current(const Zor_viewport_window* viewport)
{
    if (!d2con_3d_link_on())
        return true;
    // Null is tested apart, since an empty slot in the array would match it.
    if (viewport != nullptr && std::find(std::begin(glob_viewport_arr), std::end(glob_viewport_arr), viewport) !=
                                   std::end(glob_viewport_arr))
        return true;
    if (fut_diagnostic_output) {
        mes_print(".... INTERNAL ERROR: obsolete vp ....");
        mes_flush();
    }
    return false;
}

bool sketch_is_sketch_viewport(const Zor_viewport_window* viewport)
{
    if (viewport == nullptr)
        return false;
    if (!d2con_3d_link_on())
        return viewport->is_a("D2con_d2_viewport");
    // The address test comes first because is_a follows the pointer, which an obsolete viewport
    // must not reach.
    return sketch_viewport_is_current(viewport) &&
           (viewport->is_a("D2con_d2_viewport") || sketch_is_3d_viewport(viewport));
}
