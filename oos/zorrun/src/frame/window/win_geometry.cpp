/*
 * Turns the defined position and size of a window into pixels within its parent, where a value may
 * be relative, absolute or negative.
 */
#include "frame/zor_window.h"

zor_dreal win_resolve_dimension(zor_boolean relative, zor_dreal definition, zor_dreal parent_dimension)
{
    if (relative)
        return definition * parent_dimension;
    if (definition >= 0)
        return definition;
    // A negative value counts back from the far side: -20 in a parent of 100 gives 80.
    return parent_dimension + definition;
}

Win_geometry win_compute_geometry(zor_boolean x_rel, zor_dreal x, zor_boolean y_rel, zor_dreal y, zor_boolean w_rel,
                                  zor_dreal w, zor_boolean h_rel, zor_dreal h, zor_dreal pw, zor_dreal ph)
{
    Win_geometry g;
    g.x = win_resolve_dimension(x_rel, x, pw);
    g.y = win_resolve_dimension(y_rel, y, ph);
    g.width = win_resolve_dimension(w_rel, w, pw);
    g.height = win_resolve_dimension(h_rel, h, ph);
    // With -150 in a parent of 100 the position would be -50, so it is set to 0; the size is not
    // limited.
    if (g.x < 0)
        g.x = 0;
    if (g.y < 0)
        g.y = 0;
    return g;
}
