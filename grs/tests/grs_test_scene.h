#pragma once
// The fixed scene the file drivers are compared on: lines, dashes, arcs,
// circles, ellipses, fills and texts with characters that need escaping.

#include "grs/grs.h"

// Without texts the scene does not depend on the stroke fonts.
inline void draw_test_scene(grs_rec& d, bool with_texts = true)
{
    d.set_pen(1, 0.5, 0x000000, 0, 0);
    const Point frame[5] = {{10, 10}, {200, 10}, {200, 140}, {10, 140}, {10, 10}};
    d.polyline(frame, 5);
    const Point a{20, 20}, b{90, 60};
    d.line(&a, &b);
    d.set_pen(2, 0.35, 0xFF0000, 0, 0);
    const Point c{20, 60}, e{90, 20};
    d.line(&c, &e);
    d.set_pen(5, 0.35, 0x0000FF, 0, 0);
    const Point f{20, 70}, g{90, 70};
    d.line(&f, &g);
    d.set_pen(1, 0.7, 0x008000, 0, 0);
    const Point centre{140, 45};
    d.fill_arc(&centre, 20, 0);
    const Point s{170, 45}, t{140, 15};
    d.arc_3p(&centre, &s, &t);  // quarter from +x towards -y (drawing angles)
    const Point ec{60, 100};
    d.ellips(&ec, 35, 15, 0.3);
    d.color(0x808080);
    const Point tri[4] = {{120, 80}, {190, 80}, {155, 130}, {120, 80}};
    d.fill_polygon(tri, 4, 0);
    d.color(0x000000);
    const Point dot{155, 95};
    d.fill_arc(&dot, 4, 255);
    if (!with_texts) return;
    const Point text_pos{20, 130};
    d.font("Helvetica", "Plot (1) \\ 50%", &text_pos, 0, 6, 1, 0, 0, nullptr);
    const Point rotated{100, 135};
    d.font("Helvetica", "A\xB0" "B", &rotated, 0.5, 4, 1, 0, 0, nullptr);
}
