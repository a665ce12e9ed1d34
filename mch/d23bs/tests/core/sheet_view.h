#pragma once

// A stand-in viewport for the plot and view commands: a window of 800 x 600
// pixels showing world millimetres, `ppu` pixels a millimetre, the world
// point (ox, oy) at its lower left corner. Its drawing is a list of world
// segments, drawn through whatever driver it is given.

#include "d23bs_core/s_plot_view.h"

#include "grs/grs.h"

#include <vector>

struct Segment {
    double x1, y1, x2, y2;
};

class Sheet_view : public D23bs_plot_view_interface {
public:
    Zor_viewport_window* window() { return reinterpret_cast<Zor_viewport_window*>(this); }

    bool can_plot(Zor_viewport_window* w) override { return w == window(); }
    bool is_2d(Zor_viewport_window* w) override { return w == window(); }
    bool is_structure(Zor_viewport_window* w) override { return structure && w == window(); }
    void size(Zor_viewport_window*, double* w, double* h) override
    {
        *w = width;
        *h = height;
    }
    void viewport_to_world(Zor_viewport_window*, double px, double py, double* x, double* y) override
    {
        *x = ox + px / ppu;
        *y = oy + (height - py) / ppu;
    }
    void world_to_viewport(Zor_viewport_window*, double x, double y, double* px, double* py) override
    {
        *px = (x - ox) * ppu;
        *py = height - (y - oy) * ppu;
    }
    double world_to_viewport_length_x(Zor_viewport_window*, double l) override { return l * ppu; }
    double world_to_viewport_length_y(Zor_viewport_window*, double l) override { return l * ppu; }
    // About the window's centre; refused beyond max_ppu.
    void zoom(Zor_viewport_window* w, double f) override
    {
        if (ppu * f > max_ppu)
            return;
        double cx = 0.0, cy = 0.0;
        viewport_to_world(w, width / 2, height / 2, &cx, &cy);
        ppu *= f;
        ox = cx - width / 2 / ppu;
        oy = cy - height / 2 / ppu;
    }
    void pan(Zor_viewport_window*, double dx, double dy) override
    {
        ox -= dx / ppu;
        oy -= dy / ppu;
    }
    void redraw(Zor_viewport_window*) override { ++redrawn; }
    void draw_plot(Zor_viewport_window* w, grs_rec* driver) override
    {
        ++drawn;
        for (const Segment& s : segments) {
            Point a{}, b{};
            world_to_viewport(w, s.x1, s.y1, &a.x, &a.y);
            world_to_viewport(w, s.x2, s.y2, &b.x, &b.y);
            driver->line(&a, &b);
        }
    }

    double width = 800.0;
    double height = 600.0;
    double ppu = 1.0;
    double max_ppu = 1e300;
    double ox = 0.0;
    double oy = 0.0;
    bool structure = false;
    int drawn = 0;
    int redrawn = 0;
    std::vector<Segment> segments;
};

