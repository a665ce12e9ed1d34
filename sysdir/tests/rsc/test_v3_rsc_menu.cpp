// Scroll menus: their expansion at load time, the filler protocol,
// scrolling and dragging.

#include "rsc_bytes.h"

#include "v3_rsc/v3_rsc_menu.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A form whose root holds one scroll menu (object 1) of the given size,
// with the given columns (boxes marked as scroll menus) inside it.
Rsc_form_list menu_form(uint16_t width, uint16_t height, uint16_t flags, std::vector<Rsc_test_object> columns = {})
{
    Rsc_test_object root;
    root.head = 1;
    Rsc_test_object menu;
    menu.next = 0;
    menu.flags = static_cast<uint16_t>(0x800 | flags);
    menu.width = width;
    menu.height = height;
    // Links in the file are indices into this vector: 0 is the root, 1 the menu, and column i
    // lands at 2 + i.
    std::vector<Rsc_test_object> tree{root, menu};
    if (!columns.empty()) {
        tree[1].head = 2;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            columns[i].flags |= 0x800;
            // The last child of a chain names its parent. With two columns, at 2 and 3, the first
            // points to 3 and the second back to 1, just as the menu's next is 0, the root.
            columns[i].next = i + 1 < columns.size() ? static_cast<uint16_t>(3 + i) : 1;
            tree.push_back(columns[i]);
        }
    }
    Rsc_bytes file;
    file.build({tree});
    Rsc_form_list list;
    rsc_build_forms(file.bytes, "menu.rsc", &list);
    return list;
}

// In the built form a chain of siblings ends in null instead of returning to the parent, so
// following next is enough. The tests index into the result, so its order matters.
std::vector<Rsc_object*> children(Rsc_object* o)
{
    std::vector<Rsc_object*> c;
    for (Rsc_object* k = o->child; k; k = k->next)
        c.push_back(k);
    return c;
}

struct Box {
    int number, kind, x, y, width, height;
};
// EXPECT lets one call report each wrong field, and the streamed number tells which object it was.
// The object is dereferenced unchecked, so the tests assert the number of parts first.
void expect_box(const Rsc_object* o, const Box& b)
{
    EXPECT_EQ(o->number, b.number);
    EXPECT_EQ(o->kind, b.kind) << o->number;
    EXPECT_EQ(o->x, b.x) << o->number;
    EXPECT_EQ(o->y, b.y) << o->number;
    EXPECT_EQ(o->width, b.width) << o->number;
    EXPECT_EQ(o->height, b.height) << o->number;
}

// rsc_word takes pixels first and then character cells of 8 x 16: the width is 4 + 12 * 8 = 100,
// the height 12 + 3 * 16 = 60.
TEST(Rsc_menu, a_menu_without_columns_gets_one_with_buttons_and_bars)
{
    Mes_print_capture capture;
    // 100 x 60 pixels, with an action flag that a menu may not have.
    Rsc_form_list list = menu_form(rsc_word(4, 12), rsc_word(12, 3), 0x400);
    ASSERT_EQ(list.forms.size(), 1u);
    EXPECT_EQ(capture.text(), "no action flag allowed in the object scrollmenu\n");
    Rsc_object* menu = rsc_form_object(list.first(), 1);
    EXPECT_EQ(menu->flags & 0x400, 0);
    // Raised to 85, snapped to two rows (77); 100 snapped to 97.
    expect_box(menu, {1, 33, 0, 0, 97, 77});
    const std::vector<Rsc_object*> parts = children(menu);
    // Generated parts are numbered downwards from -2: up, down, vertical bar, column. The column's
    // 72 and the buttons' 25 make the width of 97, and the bar gets the 2 pixels left between the
    // buttons, from 25 to 27.
    ASSERT_EQ(parts.size(), 4u);
    expect_box(parts[0], {-2, 27, 72, 0, 25, 25});
    expect_box(parts[1], {-3, 27, 72, 27, 25, 25});
    expect_box(parts[2], {-4, 35, 72, 25, 25, 2});
    expect_box(parts[3], {-5, 34, 0, 0, 72, 77});
    EXPECT_EQ(std::get<Rsc_frame>(parts[0]->data).character, 1);
    EXPECT_EQ(std::get<Rsc_frame>(parts[1]->data).character, 2);
    EXPECT_EQ(parts[0]->action, rsc_scroll_up);
    const Rsc_scroll_state* bar = rsc_menu_bar_state(menu);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->visible, 2);
    EXPECT_EQ(bar->last, 2);
    EXPECT_TRUE(bar->vertical);

    // The column: left, right, its horizontal bar, then one entry a row.
    const std::vector<Rsc_object*> column = children(parts[3]);
    // The numbering runs on from the column's own -5. Two rows of 26 end at 52, where the sideways
    // parts begin; these share the width as 25 + 22 + 25 = 72 and bring the height to 52 + 25 =
    // 77.
    ASSERT_EQ(column.size(), 5u);
    expect_box(column[0], {-6, 27, 0, 52, 25, 25});
    expect_box(column[1], {-7, 27, 47, 52, 25, 25});
    expect_box(column[2], {-8, 35, 25, 52, 22, 25});
    expect_box(column[3], {-9, 26, 0, 0, 72, 26});
    expect_box(column[4], {-10, 26, 0, 26, 72, 26});
    EXPECT_EQ(rsc_menu_bar_state(parts[3])->visible, 8);
    EXPECT_EQ(column[3]->flags, 0x11);
    EXPECT_TRUE(std::get<Rsc_string>(column[3]->data).menu_entry);
    // The scroll data points past the three sideways parts to the first entry, so a walk along
    // next from there meets entries only. filled() depends on this.
    EXPECT_EQ(std::get<Rsc_scroll>(parts[3]->data).first, column[3]);
}

TEST(Rsc_menu, columns_are_sorted_and_placed_side_by_side)
{
    Rsc_test_object wide, narrow;
    wide.x = rsc_word(5, 0);
    wide.y = rsc_word(3, 0);
    wide.width = rsc_word(40, 0);
    wide.flags = 0x4;
    narrow.x = rsc_word(50, 0);
    narrow.y = rsc_word(3, 0);
    narrow.width = rsc_word(30, 0);
    // In the file the right column comes first.
    Rsc_form_list list = menu_form(rsc_word(4, 12), rsc_word(1, 8), 0, {narrow, wide});
    ASSERT_EQ(list.forms.size(), 1u);
    Rsc_object* menu = rsc_form_object(list.first(), 1);
    // Across: a gap of 5, the wide column to 45, a gap, the narrow one to 80, a gap, the bar from
    // 85 to 110 and a last gap give 115. The height is 1 + 8 * 16 = 129 with 3 added above and
    // below.
    expect_box(menu, {1, 33, 0, 0, 70 + 25 + 5 * 4, 129 + 6});
    const std::vector<Rsc_object*> parts = children(menu);
    ASSERT_EQ(parts.size(), 5u);
    expect_box(parts[0], {-2, 27, 85, 3, 25, 25});
    // Buttons and bar together are as high as a column: 25 + 54 + 25 = 104, which is four rows of
    // 26.
    expect_box(parts[2], {-4, 35, 85, 28, 25, 54});
    expect_box(parts[1], {-3, 27, 85, 82, 25, 25});
    // Columns from the file keep their file numbers, so sorting by x puts object 3 before object
    // 2.
    expect_box(parts[3], {3, 34, 5, 3, 40, 104});
    expect_box(parts[4], {2, 34, 50, 3, 30, 104});
    EXPECT_EQ(std::get<Rsc_scroll>(menu->data).first, parts[3]);
    // The exit flag of a column goes to its entries.
    EXPECT_EQ(parts[3]->child->flags, 0x15);
    // An entry has 0x11 by itself; with the column's 0x4 that becomes 0x15.
    EXPECT_EQ(parts[4]->child->flags, 0x11);
    // Only the four entries: unlike the generated column above, a column from the file has no
    // sideways parts here.
    EXPECT_EQ(children(parts[3]).size(), 4u);
}

// The list the filler shows.
std::vector<std::string> items;
// Every item is offered on each run, and the menu keeps those that fall into its window.
// rsc_add_menu_entry is not told the menu, so rsc_init_menu has to come first. The user pointers
// refer into items, which must not be resized while they are in use.
void filler(Rsc_form* form, Rsc_object* menu)
{
    rsc_init_menu(form, menu);
    for (std::size_t i = 0; i < items.size(); ++i)
        rsc_add_menu_entry(items[i].c_str(), static_cast<int>(items[i].size()), false,
                           &items[i]);
}

// The list owns the form and the objects that the other members point to, so these pointers are
// good only as long as it lives.
struct Filled {
    Rsc_form_list list;
    Rsc_form* form;
    Rsc_object* menu;
    Rsc_object* up;
    Rsc_object* down;
    Rsc_object* bar;
    std::vector<Rsc_object*> entries;
};
// A menu of four rows filled with n items.
Filled filled(int n)
{
    items.clear();
    for (int i = 1; i <= n; ++i)
        items.push_back("item " + std::to_string(i));
    Filled f;
    // The height of 129 is four rows of 26 and 25 for the sideways parts.
    f.list = menu_form(rsc_word(4, 12), rsc_word(1, 8), 0);
    f.form = f.list.first();
    f.menu = rsc_form_object(f.form, 1);
    // Relies on the order of the generated children: up, down, bar, column.
    f.up = f.menu->child;
    f.down = f.up->next;
    f.bar = f.down->next;
    for (Rsc_object* e = std::get<Rsc_scroll>(f.bar->next->data).first; e; e = e->next)
        f.entries.push_back(e);
    EXPECT_TRUE(rsc_set_menu_filler(f.menu, filler));
    // The filler is stored as the menu's action, so calling that action is what fills the entries.
    f.menu->action(f.form, f.menu);
    return f;
}

std::vector<std::string> shown(const Filled& f)
{
    std::vector<std::string> texts;
    for (Rsc_object* e : f.entries)
        texts.push_back(std::get<Rsc_string>(e->data).text);
    return texts;
}

TEST(Rsc_menu, the_filler_keeps_the_visible_window)
{
    Filled few = filled(3);
    EXPECT_EQ(shown(few), (std::vector<std::string>{"item 1", "item 2", "item 3", " "}));
    EXPECT_EQ(std::get<Rsc_string>(few.entries[1]->data).user, &items[1]);
    EXPECT_EQ(std::get<Rsc_string>(few.entries[3]->data).user, nullptr);
    // Three items fit into four rows, so neither button may move the window. The unused row stays
    // blank, without a user pointer.
    few.down->action(few.form, few.down);
    few.up->action(few.form, few.up);
    EXPECT_EQ(shown(few), (std::vector<std::string>{"item 1", "item 2", "item 3", " "}));

    Filled many = filled(10);
    EXPECT_EQ(rsc_menu_bar_state(many.menu)->total, 10);
    for (int i = 0; i < 3; ++i)
        many.down->action(many.form, many.down);
    EXPECT_EQ(shown(many), (std::vector<std::string>{"item 4", "item 5", "item 6", "item 7"}));
    // The last possible window starts at 10 - 4 + 1 = 7, so the fourth of these presses, from 7,
    // changes nothing. The buttons refill the entries themselves.
    for (int i = 0; i < 4; ++i)
        many.down->action(many.form, many.down);
    EXPECT_EQ(shown(many), (std::vector<std::string>{"item 7", "item 8", "item 9", "item 10"}));
    many.up->action(many.form, many.up);
    EXPECT_EQ(shown(many).front(), "item 6");
    rsc_menu_to_top(many.form, many.menu);
    many.menu->action(many.form, many.menu);
    EXPECT_EQ(shown(many).front(), "item 1");
    rsc_menu_to_end(many.form, many.menu);
    many.menu->action(many.form, many.menu);
    EXPECT_EQ(shown(many).front(), "item 7");
}

// With 20 items, four rows and a bar of 100, the thumb is 100 * 4 / 20 = 20 high. A pointer at 50
// puts its top at 40, which skips 40 * 20 / 100 = 8 items, so item 9 is first. The result is held
// between 1 and 20 - 4 + 1 = 17.
TEST(Rsc_menu, dragging_takes_the_pointer_as_the_thumbs_middle)
{
    const struct {
        int p, first;
    } cases[] = {{50, 9}, {0, 1}, {10, 1}, {100, 17}, {-40, 1}, {500, 17}};
    for (const auto& c : cases) {
        Filled f = filled(20);
        f.bar->height = 100;
        rsc_drag_bar_to(f.form, f.bar, c.p);
        const Rsc_scroll_state* state = rsc_menu_bar_state(f.menu);
        EXPECT_EQ(state->first, c.first) << c.p;
        EXPECT_EQ(state->last, c.first + 3) << c.p;
        EXPECT_EQ(shown(f).front(), "item " + std::to_string(c.first)) << c.p;
    }
    // The bar's own callback reads the pointer against the bar's place.
    Filled f = filled(20);
    f.bar->height = 100;
    int32_t x = 0, y = 0;
    rsc_absolute_position(f.bar, &x, &y);
    // The callback takes the pointer from this shared place, not from an argument. An offset of 50
    // from the bar's top must give the same item 9 as above.
    rsc_pointer() = {x + 3, y + 50};
    f.bar->action(f.form, f.bar);
    EXPECT_EQ(shown(f), (std::vector<std::string>{"item 9", "item 10", "item 11", "item 12"}));
    // Nothing to drag when everything fits.
    Filled few = filled(4);
    rsc_drag_bar_to(few.form, few.bar, 40);
    EXPECT_EQ(rsc_menu_bar_state(few.menu)->first, 1);
}

TEST(Rsc_menu, a_selected_item_is_the_only_selected_entry)
{
    Filled f = filled(3);
    rsc_init_menu(f.form, f.menu);
    // Marked after rsc_init_menu, so it is the adding that must clear them. Entry 3 gets no item
    // at all and still has to lose its mark.
    f.entries[0]->state |= rsc_state::selected;
    f.entries[3]->state |= rsc_state::selected;
    for (std::size_t i = 0; i < items.size(); ++i)
        rsc_add_menu_entry(items[i].c_str(), static_cast<int>(items[i].size()), i == 2, &items[i]);
    int selected = 0;
    // The sum counts entries because the selected bit has the value 1.
    for (Rsc_object* e : f.entries)
        selected += e->state & rsc_state::selected;
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(f.entries[2]->state & rsc_state::selected);
}

TEST(Rsc_menu, columns_scroll_sideways_over_the_longest_text)
{
    Filled f = filled(2);
    items[1] = std::string(20, 'x');
    // The longest text is measured while filling, so the changed item counts only after another
    // run.
    f.menu->action(f.form, f.menu);
    Rsc_object* column = f.bar->next;
    const Rsc_scroll_state* state = rsc_menu_bar_state(column);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->total, 20);
    EXPECT_EQ(state->visible, 8);
    Rsc_object* left = column->child;
    Rsc_object* right = left->next;
    left->action(f.form, left);
    EXPECT_EQ(state->first, 1);
    for (int i = 0; i < 15; ++i)
        right->action(f.form, right);
    // Sideways the window is counted in characters: 20 - 8 + 1 = 13 is the last start, so 15
    // presses from 1 stop there. The state pointer fetched earlier shows the new values.
    EXPECT_EQ(state->first, 13);
    EXPECT_EQ(state->last, 20);
    EXPECT_TRUE(f.entries[0]->redraw);
}

TEST(Rsc_menu, callbacks_reach_every_entry)
{
    Filled f = filled(1);
    const Rsc_action chosen = [](Rsc_form*, Rsc_object*) {};
    // Slot 0 set on a menu goes to its entries and raises their action flag; the menu's own action
    // remains the filler. Slot 1 is the draw hook.
    EXPECT_TRUE(rsc_set_callback(f.menu, 0, chosen));
    for (Rsc_object* e : f.entries) {
        EXPECT_EQ(e->action, chosen);
        EXPECT_TRUE(e->flags & rsc_flag::action);
    }
    EXPECT_EQ(f.menu->action, filler);
    EXPECT_TRUE(rsc_set_callback(f.up, 1, chosen));
    EXPECT_EQ(f.up->draw_hook, chosen);
    EXPECT_TRUE(f.up->flags & rsc_flag::draw_hook);
    EXPECT_FALSE(rsc_set_callback(nullptr, 0, chosen));
    EXPECT_FALSE(rsc_set_menu_filler(f.up, filler));
}

} // namespace
