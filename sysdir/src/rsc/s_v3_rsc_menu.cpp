/*
 * Fills scroll menus with rows and moves the visible part by buttons or by dragging. A bar state
 * holds a window, first to last counted from 1, over a total. The menu's filler calls
 * rsc_init_menu and then offers all its items in order; each is counted, but only those inside the
 * window are stored in the entry buttons, so a vertical move has to run the filler again. Columns
 * scroll sideways by characters, which needs just a redraw because the entries hold their texts.
 * The menu being filled is shared state, so fillings must not overlap.
 */
#include "v3_rsc/v3_rsc_menu.h"

#include "v3_base/v3_versions.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
const V3_source_version version("sysdir/src/rsc", __DATE__, __TIME__);

// The menu initialised last, with the next free entry of each column. It stays set after a
// filling, so items added later still go to that menu.
struct Current_menu {
    Rsc_form* form = nullptr;
    Rsc_object* menu = nullptr;
    Rsc_object* cursor[rsc_max_columns] = {};
};
Current_menu current;

Rsc_scroll* scroll_of(Rsc_object* object) { return object ? std::get_if<Rsc_scroll>(&object->data) : nullptr; }

Rsc_scroll_state* state_of(Rsc_object* bar) { return bar ? std::get_if<Rsc_scroll_state>(&bar->data) : nullptr; }

// The columns of a menu, from its first column along the siblings.
int columns_of(Rsc_object* menu, Rsc_object** columns)
{
    int n = 0;
    const Rsc_scroll* record = scroll_of(menu);
    // The walk ends at the first sibling of another kind. The limit matches the arrays that
    // callers provide.
    for (Rsc_object* c = record ? record->first : nullptr; c && c->kind == rsc_kind::scroll_column && n < rsc_max_columns;
         c = c->next)
        columns[n++] = c;
    return n;
}

template <class F> void for_each_entry(Rsc_object* column, F f)
{
    const Rsc_scroll* record = scroll_of(column);
    // Entries are the unbroken run of buttons from the first one, so an object of another kind
    // placed among them would cut the column short.
    for (Rsc_object* e = record ? record->first : nullptr; e && e->kind == rsc_kind::button; e = e->next)
        f(e);
}

Rsc_object* next_entry(Rsc_object* entry)
{
    // A null cursor means that the column is full, and further items for it are passed over.
    return entry && entry->next && entry->next->kind == rsc_kind::button ? entry->next : nullptr;
}

void set_object_callback(Rsc_object* object, int which, Rsc_action function)
{
    // The flag is set together with the function because clicking and drawing test the flag before
    // they call.
    if (which == 1) {
        object->draw_hook = function;
        object->flags |= rsc_flag::draw_hook;
    } else {
        object->action = function;
        object->flags |= rsc_flag::action;
    }
}

void put_item(Rsc_object* column, Rsc_object* entry, const char* text, int length, bool select, const void* user)
{
    auto* string = std::get_if<Rsc_string>(&entry->data);
    if (!string)
        return;
    // The length is the smallest of the requested one, the real one and the room left beside the
    // closing zero; a null text counts as empty.
    const std::size_t n = std::min<std::size_t>({static_cast<std::size_t>(std::max(length, 0)),
                                                 text ? std::strlen(text) : 0, sizeof string->text - 1});
    if (n)
        std::memcpy(string->text, text, n);
    string->text[n] = 0;
    string->length = static_cast<uint16_t>(n);
    string->user = user;
    // The total of a column's bar counts characters and grows to the longest text stored. Items
    // outside the window do not reach this point, so the sideways range follows the rows on show.
    if (Rsc_scroll_state* bar = state_of(scroll_of(column)->bar))
        bar->total = std::max<uint16_t>(bar->total, static_cast<uint16_t>(n));
    if (select) {
        // Each column has one selected entry at most; a later item with select set replaces an
        // earlier one.
        for_each_entry(column, [](Rsc_object* e) { e->state = static_cast<uint16_t>(e->state & ~rsc_state::selected); });
        entry->state |= rsc_state::selected;
    }
    entry->redraw = true;
}

// The item just counted, when it falls into the window of rows.
bool counted_visible()
{
    Rsc_scroll_state* state = current.menu ? rsc_menu_bar_state(current.menu) : nullptr;
    if (!state)
        return false;
    // Items outside the window are counted as well, since the bar needs the full total. The count
    // stops at its largest value instead of wrapping to 0, which would bring items back into the
    // window. With first = 5 and last = 14, the fifth to fourteenth items are stored.
    if (state->total < UINT16_MAX)
        ++state->total;
    return state->total >= state->first && state->total <= state->last;
}

void redraw_column_bars(Rsc_object* menu)
{
    Rsc_object* columns[rsc_max_columns];
    const int n = columns_of(menu, columns);
    for (int i = 0; i < n; ++i)
        if (Rsc_object* bar = scroll_of(columns[i])->bar)
            bar->redraw = true;
}

void refill(Rsc_form* form, Rsc_object* menu)
{
    scroll_of(menu)->bar->redraw = true;
    // The filler works at once here, so the entries are up to date before any drawing. The column
    // bars are marked afterwards because the new rows can have other lengths.
    menu->action(form, menu);
    redraw_column_bars(menu);
}

void scroll_vertical(Rsc_form* form, Rsc_object* button, int delta)
{
    Rsc_object* menu = button ? button->parent : nullptr;
    Rsc_scroll_state* state = menu && menu->kind == rsc_kind::scroll_menu ? rsc_menu_bar_state(menu) : nullptr;
    // Moving stops when the window touches either end. Both limits shift together and keep the
    // window's size: 1 to 10 of 40 becomes 2 to 11. The button has to be a direct child of the
    // menu, as the menu is found through its parent.
    if (!state || (delta > 0 && state->last >= state->total) || (delta < 0 && state->first < 2))
        return;
    state->first = static_cast<uint16_t>(state->first + delta);
    state->last = static_cast<uint16_t>(state->last + delta);
    refill(form, menu);
}

void redraw_entries(Rsc_object* column)
{
    scroll_of(column)->bar->redraw = true;
    for_each_entry(column, [](Rsc_object* e) { e->redraw = true; });
}

void scroll_horizontal(Rsc_object* button, int delta)
{
    // Here the parent is a column and the window counts characters. No filler is needed, because
    // drawing picks the visible part from the stored text.
    Rsc_object* column = button ? button->parent : nullptr;
    Rsc_scroll_state* state = column && column->kind == rsc_kind::scroll_column ? rsc_menu_bar_state(column) : nullptr;
    if (!state || (delta > 0 && state->last >= state->total) || (delta < 0 && state->first < 2))
        return;
    state->first = static_cast<uint16_t>(state->first + delta);
    state->last = static_cast<uint16_t>(state->last + delta);
    redraw_entries(column);
}

void bars_to_top(Rsc_object* menu)
{
    Rsc_object* columns[rsc_max_columns];
    const int n = columns_of(menu, columns);
    for (int i = 0; i < n; ++i)
        if (Rsc_scroll_state* bar = rsc_menu_bar_state(columns[i])) {
            // Sideways positions are reset along with the vertical one, so the rows appear from
            // their first character.
            bar->first = 1;
            bar->last = bar->visible;
        }
    redraw_column_bars(menu);
}

} // namespace

bool rsc_set_menu_filler(Rsc_object* menu, Rsc_action filler)
{
    if (!menu || menu->kind != rsc_kind::scroll_menu)
        return false;
    // The filler takes the action slot of the menu without setting the action flag, as drawing and
    // scrolling call it directly.
    menu->action = filler;
    return true;
}

bool rsc_set_callback(Rsc_object* object, int which, Rsc_action function)
{
    if (!object)
        return false;
    // For a menu or a column the function goes to the entries. The menu's own action is its filler
    // and must not be overwritten by a click callback.
    if (object->kind == rsc_kind::scroll_menu) {
        Rsc_object* columns[rsc_max_columns];
        const int n = columns_of(object, columns);
        for (int i = 0; i < n; ++i)
            for_each_entry(columns[i], [&](Rsc_object* e) { set_object_callback(e, which, function); });
    } else if (object->kind == rsc_kind::scroll_column) {
        for_each_entry(object, [&](Rsc_object* e) { set_object_callback(e, which, function); });
    } else {
        set_object_callback(object, which, function);
    }
    return true;
}

Rsc_scroll_state* rsc_menu_bar_state(Rsc_object* menu_or_column)
{
    const Rsc_scroll* record = scroll_of(menu_or_column);
    return record ? state_of(record->bar) : nullptr;
}

void rsc_init_menu(Rsc_form* form, Rsc_object* menu)
{
    Rsc_scroll_state* state = menu && menu->kind == rsc_kind::scroll_menu ? rsc_menu_bar_state(menu) : nullptr;
    if (!state)
        return;
    current = Current_menu{form, menu, {}};
    // Only the total starts again; first and last stay, so that a refill after scrolling shows the
    // new window.
    state->total = 0;
    Rsc_object* columns[rsc_max_columns];
    const int n = columns_of(menu, columns);
    for (int i = 0; i < n; ++i) {
        if (Rsc_scroll_state* bar = rsc_menu_bar_state(columns[i]))
            bar->total = 0;
        current.cursor[i] = scroll_of(columns[i])->first;
        for_each_entry(columns[i], [](Rsc_object* e) {
            auto* string = std::get_if<Rsc_string>(&e->data);
            if (!string)
                return;
            std::strcpy(string->text, " ");
            // Drawing goes by the length, so an entry that gets no item in this filling appears
            // empty.
            string->length = 0;
            string->user = nullptr;
            e->state = static_cast<uint16_t>(e->state & ~rsc_state::selected);
            e->redraw = true;
        });
    }
}

void rsc_add_menu_entry(const char* text, int length, bool select, const void* user)
{
    if (!counted_visible())
        return;
    Rsc_object* columns[rsc_max_columns];
    // The item has been counted by now, even if there is no entry left to hold it.
    if (columns_of(current.menu, columns) < 1 || !current.cursor[0])
        return;
    put_item(columns[0], current.cursor[0], text, length, select, user);
    current.cursor[0] = next_entry(current.cursor[0]);
}

void rsc_add_menu_row(int n, const Rsc_menu_item* items)
{
    if (!counted_visible())
        return;
    Rsc_object* columns[rsc_max_columns];
    // Items beyond the number of columns are dropped. A row counts once, however many columns it
    // has.
    n = std::min(n, columns_of(current.menu, columns));
    for (int i = 0; i < n; ++i) {
        // Columns can have different numbers of entries, so one may be full while the others still
        // take items.
        if (!current.cursor[i])
            continue;
        put_item(columns[i], current.cursor[i], items[i].text, items[i].length, items[i].select, items[i].user);
        current.cursor[i] = next_entry(current.cursor[i]);
    }
}

void rsc_menu_to_top(Rsc_form*, Rsc_object* menu)
{
    Rsc_scroll_state* state = menu && menu->kind == rsc_kind::scroll_menu ? rsc_menu_bar_state(menu) : nullptr;
    if (!state)
        return;
    // Only the window is set; the filler is not run here. The rows change when the menu is next
    // drawn or scrolled.
    state->first = 1;
    state->last = state->visible;
    scroll_of(menu)->bar->redraw = true;
    bars_to_top(menu);
}

void rsc_menu_to_end(Rsc_form*, Rsc_object* menu)
{
    Rsc_scroll_state* state = menu && menu->kind == rsc_kind::scroll_menu ? rsc_menu_bar_state(menu) : nullptr;
    if (!state)
        return;
    if (state->total > state->visible) {
        // With a total of 40 and 10 visible the window becomes 31 to 40. The total is the one
        // counted in the last filling, so the menu must have been filled before.
        state->first = static_cast<uint16_t>(state->total - state->visible + 1);
        state->last = state->total;
    } else {
        state->first = 1;
        state->last = state->visible;
    }
    scroll_of(menu)->bar->redraw = true;
    bars_to_top(menu);
}

// These four have the form of an object action, so they can be set on buttons; each call moves by
// one row or one character.
void rsc_scroll_up(Rsc_form* form, Rsc_object* button) { scroll_vertical(form, button, -1); }
void rsc_scroll_down(Rsc_form* form, Rsc_object* button) { scroll_vertical(form, button, 1); }
void rsc_scroll_left(Rsc_form*, Rsc_object* button) { scroll_horizontal(button, -1); }
void rsc_scroll_right(Rsc_form*, Rsc_object* button) { scroll_horizontal(button, 1); }

void rsc_drag_bar_to(Rsc_form* form, Rsc_object* bar, int32_t p)
{
    Rsc_scroll_state* state = state_of(bar);
    // Leaving when everything fits also guarantees a total above 0 for the divisions below.
    if (!state || state->visible >= state->total)
        return;
    // The 64-bit values keep the products of position and total from overflowing.
    const int64_t t = state->total;
    const int64_t v = state->visible;
    const int64_t size = state->vertical ? bar->height : bar->width;
    if (size <= 0)
        return;
    // The pointer is the middle of the thumb; the order of the integer
    // steps is part of the result.
    int64_t first = state->vertical ? t * (p - size * v / t / 2) / size + 1 : (p - size * v / t / 2) * t / size + 1;
    // For a vertical bar of 200 with 10 of 100 rows visible, half the thumb is 10 pixels, so p =
    // 110 gives first = 100 * 100 / 200 + 1 = 51 and last = 60. At p = 195 the result 93 to 102 is
    // pulled back to 91 to 100, and at p = 5 it is raised to 1 to 10.
    int64_t last = first + v - 1;
    if (first > 0 && last > t) {
        last = t;
        first = t - v + 1;
    }
    if (first <= 0) {
        first = 1;
        last = v;
    }
    state->first = static_cast<uint16_t>(first);
    state->last = static_cast<uint16_t>(last);
    Rsc_object* owner = bar->parent;
    // A vertical bar belongs to the menu and needs new rows from the filler; a horizontal one
    // belongs to a column, whose entries only have to be painted again.
    if (state->vertical) {
        if (owner && owner->kind == rsc_kind::scroll_menu)
            refill(form, owner);
    } else if (owner && owner->kind == rsc_kind::scroll_column) {
        redraw_entries(owner);
    }
}

// The shared pointer position for the drag actions below, which receive no event of their own. It
// must be up to date before they run, in the same coordinates as the position of the root object.
Rsc_pointer& rsc_pointer()
{
    static Rsc_pointer pointer;
    return pointer;
}

void rsc_absolute_position(const Rsc_object* object, int32_t* x, int32_t* y)
{
    int32_t sx = 0, sy = 0;
    // The sum includes the object's own position, unlike the drawing origin, which covers only its
    // parents.
    for (; object; object = object->parent) {
        sx += object->x;
        sy += object->y;
    }
    *x = sx;
    *y = sy;
}

void rsc_drag_vertical(Rsc_form* form, Rsc_object* bar)
{
    int32_t x = 0, y = 0;
    rsc_absolute_position(bar, &x, &y);
    // Subtracting the bar's absolute position gives the distance from its start, which is what
    // rsc_drag_bar_to expects.
    rsc_drag_bar_to(form, bar, rsc_pointer().y - y);
}

void rsc_drag_horizontal(Rsc_form* form, Rsc_object* bar)
{
    int32_t x = 0, y = 0;
    rsc_absolute_position(bar, &x, &y);
    rsc_drag_bar_to(form, bar, rsc_pointer().x - x);
}
