// Clicks and keys on a form: the selection rules, the edit focus and the
// decisions of a modal run.

#include "rsc_bytes.h"

#include "v3_rsc/v3_rsc_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Root at (250, 100) 200 x 100: a toggle (1), a radio group (2) of 3 and
// a default 4, two fields (5, 6), a default exit (7) and a label (8).
Rsc_form_list panel(bool default_exit = true, bool second_field = true)
{
    auto object = [](uint16_t kind, uint16_t flags, int x, int y, int w, int h) {
        Rsc_test_object o;
        o.kind = kind;
        o.flags = flags;
        o.x = rsc_word(x, 0);
        o.y = rsc_word(y % 16, y / 16);
        o.width = rsc_word(w % 8, w / 8);
        o.height = rsc_word(h % 16, h / 16);
        o.text = "t";
        o.templ = "Name: ____";
        o.validation = "XXXX";
        return o;
    };
    std::vector<Rsc_test_object> tree{
        object(20, 0, 0, 0, 200, 100),
        object(26, 0x1, 10, 10, 40, 20),
        object(25, 0, 60, 10, 80, 40),
        object(26, 0x11, 0, 0, 40, 20),
        object(26, 0x13, 40, 0, 40, 20),
        object(29, 0x8, 10, 60, 100, 16),
        object(29, second_field ? 0x8 : 0, 120, 60, 60, 16),
        object(26, default_exit ? 0x7 : 0x5, 150, 80, 40, 16),
        object(28, 0, 10, 40, 40, 16),
    };
    tree[0].head = 1;
    const uint16_t next[] = {0xFFFF, 2, 5, 4, 2, 6, 7, 8, 0};
    for (std::size_t k = 0; k < tree.size(); ++k)
        tree[k].next = next[k];
    tree[2].head = 3;
    Rsc_bytes file;
    file.build({tree});
    Rsc_form_list list;
    rsc_build_forms(file.bytes, "panel.rsc", &list);
    return list;
}

// A click at a point of the form, relative to the root's corner.
Rsc_object* click(Rsc_form* form, int x, int y, bool* stay, bool* done)
{
    Rsc_event event;
    return rsc_pick_object(form->root->x + x, form->root->y + y, form, form->root, event, stay, done);
}

TEST(Rsc_form, clicks_follow_the_selection_rules)
{
    Rsc_form_list list = panel();
    Rsc_form* form = list.first();
    ASSERT_NE(form, nullptr);
    Rsc_object* toggle = rsc_form_object(form, 1);
    Rsc_object* group = rsc_form_object(form, 2);
    bool stay = false, done = false;
    const struct {
        int x, y;
        int picked;
        bool stay;
        bool toggle_selected;
        uint16_t radio;
    } clicks[] = {
        {10, 10, 1, true, true, 0xFFFF},   // the toggle's corner
        {50, 30, 1, true, false, 0xFFFF},  // its far corner: edges belong to it
        {61, 11, 3, true, false, 3},       // the radio group's first button
        {105, 20, 4, true, false, 4},      // the second takes over
        {105, 20, 4, true, false, 4},      // a selected radio button stays
        {20, 45, 8, false, false, 4},      // a label: nothing to act on
        {195, 5, 0, false, false, 4},      // the root's empty corner
    };
    for (const auto& c : clicks) {
        Rsc_object* picked = click(form, c.x, c.y, &stay, &done);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->number, c.picked) << c.x << "," << c.y;
        EXPECT_EQ(stay, c.stay) << c.x << "," << c.y;
        EXPECT_EQ(rsc_is_selected(toggle), c.toggle_selected) << c.x << "," << c.y;
        EXPECT_EQ(rsc_selected_radio(group), c.radio) << c.x << "," << c.y;
        EXPECT_FALSE(done);
    }
    // A hidden object is passed over: the click goes to its parent.
    rsc_hide_object(form, rsc_form_object(form, 3), true);
    EXPECT_EQ(click(form, 61, 11, &stay, &done), group);
    // The default radio object is selected when the groups are settled.
    rsc_select_object(form, rsc_form_object(form, 3), true);
    EXPECT_EQ(rsc_selected_radio(group), 3);
    rsc_settle_radio_groups(form->root);
    EXPECT_EQ(rsc_selected_radio(group), 4);
    EXPECT_FALSE(rsc_is_selected(rsc_form_object(form, 3)));
    // Exit objects end the run without changing their state.
    EXPECT_EQ(click(form, 160, 90, &stay, &done)->number, 7);
    EXPECT_TRUE(done);
    EXPECT_FALSE(rsc_is_selected(rsc_form_object(form, 7)));
}

TEST(Rsc_form, a_run_ends_by_exit_return_button_three_or_outside)
{
    const struct {
        const char* what;
        bool default_exit;
        bool hook;
        Rsc_event event;
        bool ends;
        uint16_t result;
        bool bell;
    } cases[] = {
        {"Return outside", true, false, {0, 0, rsc_key_return, 0, false}, true, 7, false},
        {"Return outside, no default exit", false, false, {0, 0, rsc_key_return, 0, false}, true, 0, false},
        {"Return over the form, nothing edited", true, false, {260, 110, rsc_key_return, 0, true}, false, 0, true},
        {"button 3 released over the form", true, false, {260, 110, 0, 'C', true}, true, 7, false},
        {"button 3 released, no default exit", false, false, {260, 110, 0, 'C', true}, true, 0, false},
        {"a click outside", true, false, {10, 10, 0, 0, false}, true, 0, false},
        {"a click outside with a hook", true, true, {10, 10, 0, 0, false}, false, 0, false},
        {"a click on the exit", false, false, {400, 180, 0, 0, true}, true, 7, false},
        {"a click on a label", true, false, {261, 141, 0, 0, true}, false, 0, true},
        {"a click on a label with a hook", true, true, {261, 141, 0, 0, true}, false, 0, false},
    };
    for (const auto& c : cases) {
        Rsc_form_list list = panel(c.default_exit);
        Rsc_form* form = list.first();
        if (c.hook)
            form->hook = [](Rsc_form*) { return true; };
        uint16_t result = 12345;
        bool bell = false;
        EXPECT_EQ(rsc_form_event(form, c.event, &result, &bell), c.ends) << c.what;
        if (c.ends)
            EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(bell, c.bell) << c.what;
    }
}

TEST(Rsc_form, an_absent_form_ends_with_no_object)
{
    uint16_t result = 0;
    bool bell = true;
    EXPECT_TRUE(rsc_form_event(nullptr, Rsc_event{}, &result, &bell));
    EXPECT_EQ(result, 0xFFFF);
    Rsc_form empty;
    result = 0;
    EXPECT_TRUE(rsc_form_event(&empty, Rsc_event{}, &result, &bell));
    EXPECT_EQ(result, 0xFFFF);
    EXPECT_FALSE(bell);
}

// A field editor that types the key's character at the cursor.
void typing(uint32_t key, int, char* text, int32_t* length, int32_t* cursor, char)
{
    text[*length] = static_cast<char>(key);
    ++*length;
    ++*cursor;
}

TEST(Rsc_form, the_focus_moves_with_clicks_and_tab)
{
    Rsc_form_list list = panel();
    Rsc_form* form = list.first();
    Rsc_object* first = rsc_form_object(form, 5);
    Rsc_object* second = rsc_form_object(form, 6);
    bool stay = true;
    rsc_edit_key(form, 'a', &stay);
    EXPECT_FALSE(stay); // no field is edited yet
    bool done = false;
    click(form, 20, 65, &stay, &done);
    EXPECT_EQ(form->edit.object, first);
    EXPECT_TRUE(form->edit.active);
    EXPECT_EQ(form->edit.start, 6);
    EXPECT_EQ(form->edit.length, 4);
    EXPECT_EQ(form->edit.cursor, 1);
    rsc_edit_key(form, rsc_key_tab, &stay);
    EXPECT_EQ(form->edit.object, second);
    rsc_edit_key(form, rsc_key_tab, &stay);
    EXPECT_EQ(form->edit.object, first); // from the root again

    // Typing stops at the field's input positions.
    rsc_set_field_editor(typing);
    for (char c : std::string("bcdef"))
        rsc_edit_key(form, static_cast<uint32_t>(c), &stay);
    rsc_set_field_editor(nullptr);
    const char* text = nullptr;
    EXPECT_EQ(rsc_get_text(first, &text), 4);
    EXPECT_STREQ(text, "tbcd");
    EXPECT_EQ(form->edit.cursor, 4);

    // Setting the text from outside ends the editing.
    rsc_set_text(form, first, 3, "new text");
    EXPECT_EQ(rsc_get_text(first, &text), 3);
    EXPECT_STREQ(text, "new");
    EXPECT_FALSE(form->edit.active);

    // With one editable field, Tab keeps the focus on it.
    Rsc_form_list single = panel(true, false);
    Rsc_form* one = single.first();
    rsc_take_focus(one, rsc_form_object(one, 5));
    rsc_edit_key(one, rsc_key_tab, &stay);
    EXPECT_EQ(one->edit.object, rsc_form_object(one, 5));
    EXPECT_EQ(rsc_get_text(rsc_form_object(one, 2), &text), 0);
    rsc_set_text(one, nullptr, 1, "x");
}

} // namespace
