/*
 * Replaces scroll menus in a form's tree with working ones: up and down buttons, a vertical bar
 * and columns of entries, which may have a horizontal bar of their own. rsc_expand_scroll_objects
 * walks the tree and passes a menu to expand_menu, which fixes the sizes, has build_column fill
 * the columns and sets them side by side. New objects go into form->objects but can be reached
 * from the tree only after link has rewritten the parent's chain. Pointers and references are held
 * across these additions, so that container must not move its elements.
 */
#include "s_v3_rsc_internal.h"

#include "v3_rsc/v3_rsc_menu.h"

#include "v3_base/v3_versions.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <vector>

namespace {
const V3_source_version version("sysdir/src/rsc", __DATE__, __TIME__);

// expand_menu and make_bar also write this size as a plain 25, so a change here has to be made
// there too.
constexpr int32_t button_size = 25;
constexpr int32_t row_height = 26;

Rsc_object* make(Rsc_form* form, Rsc_object* parent, uint16_t kind, uint16_t flags, int32_t x, int32_t y,
                 int32_t width, int32_t height)
{
    Rsc_object* object = &form->objects.emplace_back();
    // The counter runs downward and gives the made objects of a form different numbers. child and
    // next are left for link to set.
    object->number = --form->generated;
    object->parent = parent;
    object->kind = kind;
    object->flags = flags;
    object->x = x;
    object->y = y;
    object->width = width;
    object->height = height;
    return object;
}

Rsc_object* make_button(Rsc_form* form, Rsc_object* parent, uint8_t glyph, int32_t x, int32_t y, Rsc_action action)
{
    Rsc_object* button = make(form, parent, rsc_kind::box_char, rsc_flag::action, x, y, button_size, button_size);
    Rsc_frame frame;
    frame.thickness = 1;
    frame.inside = true;
    frame.character = glyph;
    button->data = frame;
    button->action = action;
    return button;
}

Rsc_object* make_bar(Rsc_form* form, Rsc_object* parent, bool vertical, uint16_t visible, int32_t x, int32_t y,
                     int32_t width, int32_t height)
{
    Rsc_object* bar = make(form, parent, rsc_kind::scroll_bar, rsc_flag::action, x, y, width, height);
    Rsc_scroll_state state;
    state.visible = visible;
    // The visible range counts from 1 and includes both ends: 3 visible rows are 1 to 3.
    state.first = 1;
    state.last = visible;
    state.vertical = vertical;
    // The thumb is 25 across the bar and 10 along the direction in which it moves.
    state.thumb_width = vertical ? 25 : 10;
    state.thumb_height = vertical ? 10 : 25;
    bar->data = state;
    bar->action = vertical ? rsc_drag_vertical : rsc_drag_horizontal;
    return bar;
}

// The chain is rebuilt from the list alone, so a child left out of it drops out of the tree. The
// last child's next is cleared, or an old link could lead on to a wrong object.
void link(Rsc_object* parent, const std::vector<Rsc_object*>& children)
{
    parent->child = children.empty() ? nullptr : children.front();
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->parent = parent;
        children[i]->next = i + 1 < children.size() ? children[i + 1] : nullptr;
    }
}

std::vector<Rsc_object*> children_of(const Rsc_object* object)
{
    std::vector<Rsc_object*> children;
    for (Rsc_object* c = object->child; c; c = c->next)
        children.push_back(c);
    return children;
}

// The reference points into object->data and holds until that is assigned again. A plain frame is
// kept when the data becomes a scroll record; other data gives way to a default frame.
Rsc_scroll& scroll_record(Rsc_object* object)
{
    if (auto* scroll = std::get_if<Rsc_scroll>(&object->data))
        return *scroll;
    Rsc_frame frame;
    if (auto* f = std::get_if<Rsc_frame>(&object->data))
        frame = *f;
    object->data = Rsc_scroll{frame, nullptr, nullptr};
    return std::get<Rsc_scroll>(object->data);
}

void build_column(Rsc_form* form, Rsc_object* column, uint16_t rows)
{
    const bool with_bar = column->state & rsc_state::horizontal_bar;
    // With 3 rows and a bar this is 78 + 25 = 103, the same height expand_menu works out for a
    // menu of 3 rows.
    column->height = row_height * rows + (with_bar ? button_size : 0);
    // A width of 63 leaves 63 - 50 = 13 pixels between the two buttons, room for the 10-pixel
    // thumb.
    if (with_bar)
        column->width = std::max<int32_t>(column->width, 63);
    column->kind = rsc_kind::scroll_column;
    Rsc_scroll& record = scroll_record(column);
    std::vector<Rsc_object*> children;
    if (with_bar) {
        const int32_t bottom = column->height - button_size;
        children.push_back(make_button(form, column, 3, 0, bottom, rsc_scroll_left));
        children.push_back(make_button(form, column, 4, column->width - button_size, bottom, rsc_scroll_right));
        // The bar counts characters of 8 pixels, less one: a column 72 wide gets 72 / 8 - 1 = 8.
        const int32_t chars = std::max<int32_t>(column->width / 8 - 1, 0);
        record.bar = make_bar(form, column, false, static_cast<uint16_t>(chars), button_size, bottom,
                              column->width - 2 * button_size, button_size);
        children.push_back(record.bar);
    }
    const uint16_t entry_flags = static_cast<uint16_t>(rsc_flag::selectable | rsc_flag::radio |
                                                       (column->flags & rsc_flag::exit));
    for (uint16_t row = 0; row < rows; ++row) {
        Rsc_object* entry = make(form, column, rsc_kind::button, entry_flags, 0, row_height * row, column->width,
                                 row_height);
        Rsc_string text;
        text.menu_entry = true;
        entry->data = text;
        if (row == 0)
            record.first = entry;
        children.push_back(entry);
    }
    // The column's own children are gathered before link replaces the chain, and they follow the
    // new entries.
    for (Rsc_object* c : children_of(column))
        children.push_back(c);
    link(column, children);
}

void expand_menu(Rsc_form* form, Rsc_object* menu)
{
    if (menu->flags & rsc_flag::action) {
        menu->flags = static_cast<uint16_t>(menu->flags & ~rsc_flag::action);
        mes_printf("no action flag allowed in the object scrollmenu\n");
    }
    menu->height = std::max<int32_t>(menu->height, 85);
    // The minimum of 85 gives 2 rows. A height of 120 gives 95 / 26 = 3 rows and is cut to 25 + 78
    // = 103, where the 25 is the band for a horizontal bar.
    const uint16_t rows = static_cast<uint16_t>((menu->height - 25) / row_height);
    menu->height = 25 + row_height * rows;
    menu->width = std::max<int32_t>(menu->width, 88);
    // What is left beside the vertical bar is cut to whole characters of 8 pixels: 100 becomes 25
    // + 8 * 9 = 97.
    menu->width = 25 + 8 * ((menu->width - 25) / 8);
    Rsc_scroll& record = scroll_record(menu);

    std::vector<Rsc_object*> originals = children_of(menu);
    const int32_t side = menu->width - button_size;
    Rsc_object* up = make_button(form, menu, 1, side, 0, rsc_scroll_up);
    Rsc_object* down = make_button(form, menu, 2, side, menu->height - 2 * button_size, rsc_scroll_down);
    // Buttons and bar together are as high as the rows: with a height of 103 they take 25 + 28 +
    // 25 = 78, or 3 rows of 26.
    record.bar = make_bar(form, menu, true, rows, side, button_size, button_size, menu->height - 3 * button_size);
    std::vector<Rsc_object*> children{up, down, record.bar};

    // A menu without children gets a single column with a horizontal bar, placed left of the
    // buttons.
    if (originals.empty()) {
        Rsc_object* column = make(form, menu, rsc_kind::scroll_menu, static_cast<uint16_t>(menu->flags & rsc_flag::exit),
                                  0, 0, side, menu->height);
        column->state = rsc_state::horizontal_bar;
        Rsc_frame frame;
        frame.thickness = 0;
        frame.inside = true;
        column->data = Rsc_scroll{frame, nullptr, nullptr};
        build_column(form, column, rows);
        record.first = column;
        children.push_back(column);
        link(menu, children);
        return;
    }

    // The sort is stable, so children with the same x keep their order from the file.
    std::stable_sort(originals.begin(), originals.end(),
                     [](const Rsc_object* a, const Rsc_object* b) { return a->x < b->x; });
    // The leftmost child, whatever its kind, sets the gap and the top margin for the whole menu.
    const int32_t gap = originals.front()->x;
    const int32_t top = originals.front()->y;
    int32_t sum = 0;
    int32_t columns = 0;
    std::vector<Rsc_object*> others;
    for (Rsc_object* child : originals) {
        // Other kinds of object, and columns past rsc_max_columns, are left as they are and go to
        // the end of the chain.
        if (child->kind != rsc_kind::scroll_menu || columns == rsc_max_columns) {
            others.push_back(child);
            continue;
        }
        build_column(form, child, rows);
        ++columns;
        // With a gap of 4 and columns 80 and 63 wide, the columns start at 4 and 88, the buttons
        // at 143 + 12 = 155, and the menu is 143 + 25 + 16 = 184 wide.
        child->x = sum + gap * columns;
        child->y = top;
        sum += child->width;
        if (!record.first)
            record.first = child;
        children.push_back(child);
    }
    up->x = sum + gap * (columns + 1);
    up->y = top;
    record.bar->x = up->x;
    record.bar->y = top + button_size;
    down->x = up->x;
    down->y = record.bar->y + record.bar->height;
    menu->width = sum + button_size + gap * (columns + 2);
    menu->height += 2 * top;
    children.insert(children.end(), others.begin(), others.end());
    link(menu, children);
}

} // namespace

void rsc_expand_scroll_objects(Rsc_form* form, Rsc_object* object)
{
    for (; object; object = object->next) {
        // The walk does not go down into a menu it has just expanded, since expand_menu has dealt
        // with its children. object->next is still good afterwards, because link changes the chain
        // below the menu and not the menu's own.
        if (object->kind == rsc_kind::scroll_menu)
            expand_menu(form, object);
        else
            rsc_expand_scroll_objects(form, object->child);
    }
}
