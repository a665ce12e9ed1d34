/*
 * Turns a set of pixels into the sides that separate them from the cells around, then follows
 * those sides from pixel to pixel to gather chains. Each cell is one byte of flags, holding the
 * pixel, its treated state, and its top side (horizontal) and left side (vertical). The calls go
 * in order: a map sized from the bitmap, create_lines to fill it, then trace_loops. Tracing uses
 * the map up, because treating a pixel removes its sides, so create_lines must run again before
 * another trace.
 */
#include "raster/zbm_edge.h"

#include "raster/zor_bitmap.h"

#include "runtime/mes_print.h"

line_map::line_map(const Zor_bitmap* bitmap)
{
    init();
    if (bitmap)
        create_map(bitmap);
}

void line_map::init()
{
    cells.clear();
    w = h = 0;
    edge = nullptr;
}

void line_map::create_map(const Zor_bitmap* bitmap)
{
    // A refused bitmap leaves the present map untouched here, while through recreate_map the old
    // one is already gone. INT32_MAX is refused because adding one would overflow.
    if (!bitmap || bitmap->w <= 0 || bitmap->h <= 0 || bitmap->w == INT32_MAX || bitmap->h == INT32_MAX) {
        mes_print("ERROR: line_map::create_map() - bitmap is empty or null.\n");
        return;
    }
    w = bitmap->w + 1;
    h = bitmap->h + 1;
    // The factors are widened before multiplying: a 50000 by 50000 image needs 50001 * 50001
    // cells, more than an int can hold.
    cells.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
}

void line_map::recreate_map(const Zor_bitmap* bitmap)
{
    if (!cells.empty())
        delete_map();
    create_map(bitmap);
}

void line_map::delete_map()
{
    cells.clear();
    // clear() alone would keep the capacity; this asks for the memory to be given back.
    cells.shrink_to_fit();
    init();
}

void line_map::clear() { std::fill(cells.begin(), cells.end(), uint8_t{0}); }

void line_map::change_bits(uint8_t bits, int x, int y, bool set)
{
    if (!inside(x, y))
        return;
    uint8_t& c = cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
    c = set ? static_cast<uint8_t>(c | bits) : static_cast<uint8_t>(c & ~bits);
}

// Unsetting the flag does not bring the sides back. The pixel bit stays in either case, and
// find_next_line relies on it when the walk goes on from a treated pixel.
void line_map::mark_treated(int x, int y, bool flag)
{
    change_bits(treated_bit, x, y, flag);
    if (!flag)
        return;
    clear_line(x, y, true);
    clear_line(x, y + 1, true);
    clear_line(x, y, false);
    clear_line(x + 1, y, false);
}

void line_map::create_lines(const bitm_edge* set)
{
    // Only the pointer is kept, for the count in check_all_treated's message, so the set must
    // outlive the tracing.
    edge = set;
    clear();
    if (!set)
        return;
    for (const bitm_vertex* v = set->first; v; v = v->next)
        create_rectangle(v->x, v->y);
}

void line_map::create_rectangle(int x, int y)
{
    // The right and bottom sides sit in the next cell, so the pixel itself
    // must lie inside the image, one short of the map's size.
    if (!inside(x, y) || x + 1 >= w || y + 1 >= h) {
        mes_printf("ERROR: wrong call of function line_map::create_rectangle: x:%d y:%d <-> w:%d h:%d\n", x, y, w, h);
        return;
    }
    create_line(x, y, true);
    create_line(x, y + 1, true);
    create_line(x, y, false);
    create_line(x + 1, y, false);
    set_pixel(x, y, true);
}

void line_map::create_line(int x, int y, bool horizontal)
{
    if (!inside(x, y)) {
        mes_printf("ERROR: wrong call of function line_map::create_line: x:%d y:%d <-> w:%d h:%d\n", x, y, w, h);
        return;
    }
    // Toggling leaves just the outer border. Pixels (3,2) and (4,2) share the vertical line at
    // (4,2): the first sets it, the second removes it. A pixel listed twice would cancel its own
    // sides, so the set must hold no duplicates.
    change_bits(horizontal ? horizontal_bit : vertical_bit, x, y, !is_line(x, y, horizontal));
}

bool line_map::get_pixel_of_line(int x, int y, bool horizontal, int* px, int* py) const
{
    if (!inside(x, y))
        return false;
    // A line at (x, y) lies between that cell and the one above it, or to its left if vertical.
    const int ox = horizontal ? x : x - 1;
    const int oy = horizontal ? y - 1 : y;
    if (is_pixel(x, y)) {
        *px = x;
        *py = y;
        return true;
    }
    if (is_pixel(ox, oy)) {
        *px = ox;
        *py = oy;
        return true;
    }
    mes_print(horizontal ? "ERROR: line_map::get_pixel_of_line - pixel of horizontal line not found.\n"
                         : "ERROR: line_map::get_pixel_of_line - pixel of vertical line not found.\n");
    return false;
}

// The starting line itself need not be set, since mark_treated has usually cleared it; only a
// pixel beside it is required. The first candidate found wins, so the table order decides which
// way the walk turns.
bool line_map::find_next_line(int x, int y, bool horizontal, int* nx, int* ny, bool* nhorizontal) const
{
    if (!inside(x, y)) {
        mes_printf("ERROR: wrong call of function line_map::find_next_line: x:%d y:%d <-> w:%d h:%d\n", x, y, w, h);
        return false;
    }
    struct Candidate {
        int dx, dy;
        bool horizontal;
    };
    // The last two candidates of each table depend on which pixel owns the line.
    static const Candidate horizontal_common[6] = {{-1, 1, true},  {1, 1, true},  {-1, -1, true},
                                                   {1, -1, true}, {-1, 0, true}, {1, 0, true}};
    static const Candidate vertical_common[6] = {{-1, 1, false}, {1, 1, false}, {-1, -1, false},
                                                 {1, -1, false}, {0, 1, false}, {0, -1, false}};
    Candidate tail[2];
    if (horizontal) {
        if (is_pixel(x, y)) {
            tail[0] = {0, 1, false};
            tail[1] = {1, 1, false};
        } else if (is_pixel(x, y - 1)) {
            tail[0] = {0, -1, false};
            tail[1] = {1, -1, false};
        } else {
            return false;
        }
    } else {
        if (is_pixel(x, y)) {
            tail[0] = {1, 1, true};
            tail[1] = {1, 0, true};
        } else if (is_pixel(x - 1, y)) {
            tail[0] = {-1, 1, true};
            tail[1] = {-1, 0, true};
        } else {
            return false;
        }
    }
    const Candidate* common = horizontal ? horizontal_common : vertical_common;
    for (int i = 0; i < 8; ++i) {
        const Candidate& c = i < 6 ? common[i] : tail[i - 6];
        if (is_line(x + c.dx, y + c.dy, c.horizontal)) {
            *nx = x + c.dx;
            *ny = y + c.dy;
            *nhorizontal = c.horizontal;
            return true;
        }
    }
    return false;
}

void line_map::trace_loop_intern(int x, int y, bool horizontal, bitm_edge* chain)
{
    if (!inside(x, y)) {
        mes_printf("ERROR: wrong call of function line_map::trace_loop_intern: x:%d y:%d <-> w:%d h:%d\n", x, y, w, h);
        return;
    }
    // Each step marks a pixel treated, which clears the line that led to it,
    // so the walk ends; it is a loop, not a recursion, for long boundaries.
    while (chain) {
        chain->store(x, y, false);
        mark_treated(x, y, true);
        int lx = 0, ly = 0, px = 0, py = 0;
        bool line_horizontal = false;
        if (!find_next_line(x, y, horizontal, &lx, &ly, &line_horizontal) ||
            !get_pixel_of_line(lx, ly, line_horizontal, &px, &py))
            return;
        x = px;
        y = py;
        horizontal = line_horizontal;
    }
}

// With just (0,0) and (1,0) set, treating (0,0) leaves the outer sides of (1,0). The vertical
// search reaches the horizontal line at (1,1), whose pixel is (1,0), and that joins the chain.
std::unique_ptr<bitm_edge> line_map::trace_loop(int x, int y)
{
    if (!inside(x, y)) {
        mes_printf("ERROR: wrong call of function line_map::trace_loop: x:%d y:%d <-> w:%d h:%d\n", x, y, w, h);
        return nullptr;
    }
    auto chain = std::make_unique<bitm_edge>();
    chain->store(x, y, false);
    mark_treated(x, y, true);
    // The second walk picks up sides the first left standing, and its pixels go into the same
    // chain.
    for (const bool horizontal : {false, true}) {
        int lx = 0, ly = 0, px = 0, py = 0;
        bool line_horizontal = false;
        if (find_next_line(x, y, horizontal, &lx, &ly, &line_horizontal) &&
            get_pixel_of_line(lx, ly, line_horizontal, &px, &py))
            trace_loop_intern(px, py, line_horizontal, chain.get());
    }
    return chain;
}

std::unique_ptr<bitm_edge> line_map::trace_loops()
{
    std::unique_ptr<bitm_edge> loops;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Pixels whose sides all cancelled are still untreated, so they too can start a chain.
            if (!is_pixel(x, y) || is_treated(x, y))
                continue;
            auto loop = trace_loop(x, y);
            if (!loop)
                continue;
            if (loops)
                loops->add(*loop);
            else
                loops = std::move(loop);
        }
    }
    // The result is not used: leftover pixels are reported, but the loops are still returned.
    check_all_treated();
    return loops;
}

bool line_map::check_all_treated() const
{
    int untreated = 0;
    for (const uint8_t c : cells)
        if ((c & pixel_bit) && !(c & treated_bit))
            ++untreated;
    if (untreated == 0)
        return true;
    mes_printf("ERROR: not all pixels treated: nr of pixels:%d  not treated:%d\n", edge ? edge->stored : 0, untreated);
    return false;
}
