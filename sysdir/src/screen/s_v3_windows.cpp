#include "v3_screen/v3_windows.h"

#include "v3_base/v3_versions.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <cstdlib>

namespace {
const V3_source_version version("sysdir/src/screen/s_v3_windows", __DATE__, __TIME__);

V3_window_table table;
std::uint32_t accepted = 0;

void set(V3_window& w, std::uint32_t window_class, int x, int y)
{
    w.window_class = window_class;
    w.x = x;
    w.y = y;
}

bool popup_on(const V3_window& p, unsigned long drawable)
{
    return p.text_position != 0 && p.drawable == drawable;
}
} // namespace

V3_window_table& v3_windows()
{
    return table;
}

std::uint32_t& v3_accepted_classes()
{
    return accepted;
}

void v3_init_window_table(int width, int height, bool monochrome)
{
    V3_window_table& t = table;
    const unsigned long top_drawable = t.top.drawable;
    const unsigned long graphic_drawable = t.graphic.drawable;
    unsigned long pixmaps[v3_popup_count];
    std::copy(std::begin(t.popup_pixmap), std::end(t.popup_pixmap), pixmaps);
    t = V3_window_table{};
    std::copy(std::begin(pixmaps), std::end(pixmaps), t.popup_pixmap);

    t.top.width = width;
    t.top.height = height;
    t.top.foreground = 4;
    t.top.background = 0;
    t.top.highlight = 5;
    t.top.drawable = top_drawable;

    V3_window& proto = t.rect_all;
    proto.window_class = v3_wc::rect_all;
    proto.x = proto.y = 10;
    proto.width = proto.height = 50;
    proto.foreground = 6;
    proto.background = 7;
    proto.highlight = 9;
    proto.drawable = top_drawable;
    proto.vertical_position = 50;

    struct Button {
        V3_window* w;
        std::uint32_t window_class;
        int x;
        bool dark;
    };
    const Button buttons[] = {
        {&t.field[0], v3_wc::field1, 61, false}, {&t.field[1], v3_wc::field2, 115, false},
        {&t.field[2], v3_wc::field3, 169, false}, {&t.command, v3_wc::command, 227, true},
        {&t.abort, v3_wc::abort, 10, false},      {&t.create, v3_wc::create, 291, true},
        {&t.edit, v3_wc::edit, 345, true},        {&t.del, v3_wc::del, 399, true},
        {&t.redraw, v3_wc::redraw, 463, true},    {&t.layer, v3_wc::layer, 517, true},
        {&t.names, v3_wc::names, 571, true},
    };
    for (const Button& b : buttons) {
        *b.w = proto;
        set(*b.w, b.window_class, b.x, 10);
        if (b.dark)
            b.w->background = 0;
    }
    t.global[0] = proto;
    t.global[0].window_class = v3_wc::global1;
    t.global[0].background = 0;
    for (int k = 1; k < 6; ++k) {
        t.global[k] = t.global[0];
        t.global[k].window_class = v3_wc::global1 >> k;
    }
    t.stop = t.global[0];
    t.stop.window_class = v3_wc::stop;

    t.column[0] = proto;
    set(t.column[0], v3_wc::column1, 7, 68);
    t.column[0].vertical_position = height;
    for (int k = 1; k < 4; ++k) {
        t.column[k] = t.column[0];
        set(t.column[k], v3_wc::column1 << k, 7 + 54 * k, 68);
    }

    t.graphic = t.column[0];
    set(t.graphic, v3_wc::graphic, 227, 65);
    t.graphic.foreground = 4;
    t.graphic.background = 0;
    t.graphic.highlight = monochrome ? 9 : 5;
    t.graphic.drawable = graphic_drawable;
    t.text = t.column[0];
    set(t.text, v3_wc::text, 227, 0);
    t.text.height = 23;
    t.text.foreground = 4;
    t.text.background = 0;
    t.text.highlight = 5;
    t.status = t.text;
    t.status.window_class = v3_wc::status;
    t.panel = t.column[0];
    set(t.panel, 0, 5, 7);
    t.panel.width = 216;
    t.top_box = t.panel;
    t.top_box.height = 56;

    for (int i = 0; i < v3_popup_count; ++i) {
        t.popup[i] = t.column[0];
        set(t.popup[i], v3_wc::popup1 << i, 0, 0);
        t.popup[i].width = v3_popup_width;
        t.popup[i].height = v3_popup_height;
        t.popup[i].foreground = 10;
        t.popup[i].background = 11;
        t.popup[i].highlight = 13;
        t.popup[i].drawable = pixmaps[i];
    }
    v3_layout_windows();
}

void v3_layout_windows()
{
    V3_window_table& t = table;
    const int w = t.top.width;
    const int h = t.top.height;
    for (int k = 0; k < 6; ++k)
        t.global[k].x = w - 114 - 54 * k;
    t.stop.x = w - 57;
    for (V3_window& c : t.column)
        c.height = h - 76;
    t.panel.height = h - 14;
    t.graphic.height = std::max(h - 101, 1);
    t.graphic.width = std::max(w - 234, 1);
    t.graphic.vertical_position = t.graphic.height;
    t.text.y = h - 30;
    // Signed, and never below 0: a narrow window must not wrap the widths.
    t.text.width = std::max((3 * w - 690) / 4 - 7, 0);
    t.status.x = t.text.x + t.text.width + 6;
    t.status.y = h - 30;
    t.status.width = std::max((w - 238) / 4, 0);
}

bool v3_point_in_rect(int x, int y, const V3_window& w)
{
    return x >= w.x && y >= w.y && x <= w.x + w.width && y <= w.y + w.height && y <= w.y + w.vertical_position;
}

bool v3_any_popup_open()
{
    return std::any_of(std::begin(table.popup), std::end(table.popup),
                       [](const V3_window& p) { return p.text_position != 0; });
}

std::uint32_t v3_graphic_class_at(int x, int y)
{
    for (const V3_window& p : table.popup)
        if (popup_on(p, table.graphic.drawable) && v3_point_in_rect(x, y, p))
            return p.window_class;
    return v3_wc::graphic;
}

std::uint32_t v3_class_at(int& x, int& y)
{
    V3_window_table& t = table;
    if (v3_point_in_rect(x, y, t.graphic)) {
        x -= t.graphic.x;
        y -= t.graphic.y;
        for (int i = v3_popup_count - 1; i >= 0; --i)
            if (popup_on(t.popup[i], t.graphic.drawable) && v3_point_in_rect(x, y, t.popup[i]))
                return t.popup[i].window_class;
        return v3_wc::graphic;
    }
    for (int i = v3_popup_count - 1; i >= 0; --i)
        if (popup_on(t.popup[i], t.top.drawable) && v3_point_in_rect(x, y, t.popup[i]))
            return t.popup[i].window_class;
    const V3_window* order[] = {
        &t.column[0], &t.column[1], &t.column[2], &t.column[3], &t.command, &t.stop,      &t.field[0],
        &t.field[1],  &t.field[2],  &t.text,      &t.status,    &t.edit,    &t.del,       &t.create,
        &t.redraw,    &t.global[0], &t.global[1], &t.global[2], &t.global[3], &t.global[4], &t.global[5],
        &t.layer,     &t.names,     &t.rect_all,
    };
    for (const V3_window* w : order)
        if (v3_point_in_rect(x, y, *w))
            return w->window_class;
    return v3_wc::nothing;
}

V3_window* v3_window_of_class(std::uint32_t window_class)
{
    V3_window_table& t = table;
    V3_window* all[] = {
        &t.rect_all,  &t.field[0],  &t.field[1],  &t.field[2],  &t.abort,     &t.command,   &t.create,
        &t.edit,      &t.del,       &t.redraw,    &t.layer,     &t.names,     &t.global[0], &t.global[1],
        &t.global[2], &t.global[3], &t.global[4], &t.global[5], &t.stop,      &t.column[0], &t.column[1],
        &t.column[2], &t.column[3], &t.graphic,   &t.text,      &t.status,    &t.popup[0],  &t.popup[1],
        &t.popup[2],  &t.popup[3],
    };
    for (V3_window* w : all)
        if (w->window_class == window_class)
            return w;
    return nullptr;
}

const char* v3_window_class_label(std::uint32_t window_class)
{
    switch (window_class) {
    case v3_wc::rect_all: return "wc_ra: Rectangle/All";
    case v3_wc::field1: return "wc_f1: field 1";
    case v3_wc::field2: return "wc_f2: field 2";
    case v3_wc::field3: return "wc_f3: field 3";
    case v3_wc::command: return "wc_co: command";
    case v3_wc::create: return "wc_cr: Create";
    case v3_wc::edit: return "wc_ed: Edit";
    case v3_wc::del: return "wc_de: Delete";
    case v3_wc::redraw: return "wc_re: Redraw";
    case v3_wc::layer: return "wc_la: Layer";
    case v3_wc::names: return "wc_na: Names";
    case v3_wc::global6: return "wc_g6: global 6";
    case v3_wc::global1 >> 4: return "wc_g5: global 5";
    case v3_wc::global1 >> 3: return "wc_g4: global 4";
    case v3_wc::global1 >> 2: return "wc_g3: global 3";
    case v3_wc::global1 >> 1: return "wc_g2: global 2";
    case v3_wc::global1: return "wc_g1: global 1";
    case v3_wc::stop: return "wc_st: STOP";
    case v3_wc::column1: return "wc_c1: column 1";
    case v3_wc::column1 << 1: return "wc_c2: column 2";
    case v3_wc::column1 << 2: return "wc_c3: column 3";
    case v3_wc::column1 << 3: return "wc_c4: column 4";
    case v3_wc::text: return "wc_tw: text window";
    case v3_wc::status: return "wc_sw: status window";
    case v3_wc::popup1: return "wc_p1: popup";
    case v3_wc::popup1 << 1: return "wc_p2: popup";
    case v3_wc::popup1 << 2: return "wc_p3: popup";
    case v3_wc::popup1 << 3: return "wc_p4: popup";
    case v3_wc::changed: return "wc_wc: command";
    default: return "wc_invalid";
    }
}

void v3_print_window_class(std::uint32_t window_class, const char* title)
{
    mes_printf("\n*** %s: %s\n", title ? title : "", v3_window_class_label(window_class));
}

int v3_choose_popup()
{
    const V3_window* p = table.popup;
    if (p[0].text_position == 0)
        return 0;
    if (p[1].text_position == 0)
        return 1;
    return p[2].text_position != 0 ? 3 : 2;
}

void v3_popup_open(int x, int y, int width, int height, int columns, int rows, unsigned long target,
                   V3_popup_grid& grid)
{
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    const int cell_width = width / columns;
    const int grid_height = rows * (height / rows);
    const int index = v3_choose_popup();
    V3_window& p = table.popup[index];
    p.text_position = std::max(grid_height, 1);
    accepted |= p.window_class;
    p.x = x;
    p.y = y;
    p.width = columns * cell_width + 1;
    p.height = grid_height + 1;
    grid.record = &p;
    // A popup taken again while in use keeps its own pixmap.
    grid.saved = table.popup_pixmap[index];
    p.drawable = target;
    grid.columns = columns;
    grid.rows = rows;
    grid.cell_width = cell_width;
    grid.cell_height = grid_height / rows;
    grid.x = x;
    grid.y = y;
}

void v3_popup_close(V3_popup_grid& grid)
{
    if (!grid.record)
        return;
    for (int i = 0; i < v3_popup_count; ++i) {
        V3_window& p = table.popup[i];
        if (p.window_class != grid.record->window_class)
            continue;
        accepted &= ~p.window_class;
        p.x = p.y = p.width = p.height = 0;
        p.text_position = 0;
        p.drawable = table.popup_pixmap[i];
    }
    grid.record = nullptr;
}

V3_drag_rect v3_drag_rectangle(int x0, int y0, int x1, int y1, int graphic_height)
{
    const int ya = graphic_height - y0;
    const int yb = graphic_height - y1;
    return {std::min(x0, x1), std::min(ya, yb), std::abs(x1 - x0), std::abs(yb - ya)};
}

int v3_grid_item_at(const V3_popup_grid& grid, int x, int y)
{
    if (grid.columns <= 0 || grid.rows <= 0 || grid.cell_width <= 0 || grid.cell_height <= 0)
        return 0;
    if (x < grid.x || y < grid.y)
        return 0;
    const int column = (x - grid.x) / grid.cell_width;
    const int row = (y - grid.y) / grid.cell_height;
    if (column >= grid.columns || row >= grid.rows)
        return 0;
    return row * grid.columns + column + 1;
}

bool v3_option_state_not_2(int state)
{
    return state != 2;
}

bool v3_option_state_not_8(int state)
{
    return state != 8;
}
