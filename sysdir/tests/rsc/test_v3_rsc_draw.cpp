// Drawing objects onto a canvas that records what it is asked to draw.

#include "rsc_bytes.h"

#include "v3_rsc/v3_rsc_draw.h"
#include "v3_rsc/v3_rsc_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks what drawing a form object asks of its canvas, by comparing lists of strings. The canvas
// here paints nothing: it turns a call into one line of text, such as "outline 10 20 30 40 4", and
// appends it to ops, so the order of the calls is checked too. The tests build a form of one
// object from bytes with box() and one(), draw it and compare ops. Since ops only grows, a test
// clears it before a draw it wants to look at alone.
class Recording_canvas : public Rsc_canvas {
public:
    std::vector<std::string> ops;
    // The last flag has no name and is not recorded, so no expectation here depends on it.
    void fill(int32_t x, int32_t y, int32_t w, int32_t h, int line, int fill, int pattern, bool) override
    {
        add("fill", {x, y, w, h, line, fill, pattern});
    }
    void outline(int32_t x, int32_t y, int32_t w, int32_t h, int colour) override
    {
        add("outline", {x, y, w, h, colour});
    }
    // The text is cut to the given length here, so it needs no terminator.
    void text(int32_t x, int32_t baseline, const char* text, int length, int colour, int background) override
    {
        ops.push_back("text " + std::to_string(x) + " " + std::to_string(baseline) + " '" + std::string(text, length) +
                      "' " + std::to_string(colour) + " " + std::to_string(background));
    }
    void image(const void*, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t x, int32_t y, bool plane,
               bool invert) override
    {
        add("image", {sx, sy, w, h, x, y, plane, invert});
    }
    void text_cursor(int32_t x, int32_t baseline) override { add("cursor", {x, baseline}); }

private:
    void add(const char* what, std::initializer_list<int32_t> values)
    {
        std::string op = what;
        for (int32_t v : values)
            op += " " + std::to_string(v);
        ops.push_back(op);
    }
};

// A form of one object (number 1) inside a root at (250, 100).
struct One {
    // Owns the form. The two pointers below point into it and are good only as long as this list
    // lives.
    Rsc_form_list list;
    Rsc_form* form;
    Rsc_object* object;
};
// The root's head names object 1, and that object's next of 0 names the root again, which ends the
// list of children. Both pointers stay null when the build yields no form.
One one(Rsc_test_object o)
{
    Rsc_test_object root;
    root.head = 1;
    root.kind = 25;
    root.frame[1] = 0;
    o.next = 0;
    Rsc_bytes file;
    file.build({{root, o}});
    One f;
    rsc_build_forms(file.bytes, "one.rsc", &f.list);
    f.form = f.list.first();
    f.object = f.form ? rsc_form_object(f.form, 1) : nullptr;
    if (f.form) {
        f.form->foreground = 10;
        f.form->background = 11;
        f.form->highlight = 13;
    }
    return f;
}

// Sizes are split into character cells of 8 by 16 pixels and the pixels left over: a height of 20
// becomes rsc_word(4, 1), a width of 40 rsc_word(0, 5). x is passed in pixels alone.
Rsc_test_object box(uint16_t kind, int x, int y, int w, int h)
{
    Rsc_test_object o;
    o.kind = kind;
    o.x = rsc_word(x, 0);
    o.y = rsc_word(y % 16, y / 16);
    o.width = rsc_word(w % 8, w / 8);
    o.height = rsc_word(h % 16, h / 16);
    return o;
}

TEST(Rsc_draw, boxes_frames_and_their_selection)
{
    Recording_canvas canvas;
    // Thickness 3 gives three outlines, going inwards: each starts one pixel further in and is two
    // pixels smaller both ways.
    rsc_draw_box(canvas, 10, 20, 30, 40, 4, 0, 3, 0, false, true);
    EXPECT_EQ(canvas.ops, (std::vector<std::string>{"outline 10 20 30 40 4", "outline 11 21 28 38 4",
                                                    "outline 12 22 26 36 4"}));
    canvas.ops.clear();
    // With the first flag set the second outline goes outwards, to (9, 19). The fill comes first,
    // so the outlines lie on top of it, and at 31 by 41 it is one pixel larger than the box both
    // ways.
    rsc_draw_box(canvas, 10, 20, 30, 40, 4, 0, 2, 3, true, false);
    EXPECT_EQ(canvas.ops, (std::vector<std::string>{"fill 10 20 31 41 4 0 3", "outline 10 20 30 40 4",
                                                    "outline 9 19 32 42 4"}));

    // A selected invisible box with pattern 0 is filled solid in the highlight.
    Rsc_test_object ibox = box(25, 8, 8, 40, 20);
    ibox.state = 0x1;
    ibox.frame[1] = 1;
    One f = one(ibox);
    ASSERT_NE(f.object, nullptr);
    canvas.ops.clear();
    rsc_draw_object(canvas, f.form, f.object, false);
    // The root's corner (250, 100) plus the box's (8, 8) gives (258, 108). Highlight 13 is both
    // line and fill colour, while the frame keeps foreground 10.
    EXPECT_EQ(canvas.ops, (std::vector<std::string>{"fill 258 108 41 21 13 13 7", "outline 258 108 40 20 10"}));
    // On a fixed-colour display a selected pattern keeps the background.
    Rsc_test_object patterned = box(20, 8, 8, 40, 20);
    patterned.state = 0x1;
    patterned.frame[3] = 0x20;
    One p = one(patterned);
    // The settings are shared by all drawing, so the flag is put back right after the draw, before
    // anything is checked.
    rsc_draw_settings().fixed_colours = true;
    canvas.ops.clear();
    rsc_draw_object(canvas, p.form, p.object, false);
    rsc_draw_settings().fixed_colours = false;
    EXPECT_EQ(canvas.ops.front(), "fill 258 108 41 21 10 11 2");
}

TEST(Rsc_draw, outlines_shadows_and_hidden_objects)
{
    Rsc_test_object o = box(20, 0, 0, 40, 10);
    // Asks for an outline and a shadow together. The outline runs 4 pixels outside the box: 250 -
    // 4 = 246, and 40 + 8 = 48 wide. The body is filled last and covers the shadow except for a
    // strip at the right and the bottom.
    o.state = 0x30;
    o.frame[1] = 0;
    One f = one(o);
    Recording_canvas canvas;
    rsc_draw_object(canvas, f.form, f.object, false);
    // The shadow of a low box is 4 pixels off, in pattern 6.
    EXPECT_EQ(canvas.ops, (std::vector<std::string>{"outline 246 96 48 18 10", "fill 254 104 41 11 10 11 6",
                                                    "fill 250 100 41 11 11 11 7"}));
    canvas.ops.clear();
    f.object->flags |= rsc_flag::hidden;
    rsc_draw_object(canvas, f.form, f.form->root, true);
    EXPECT_EQ(canvas.ops.size(), 0u); // the root's frame is 0 wide and not filled
}

TEST(Rsc_draw, buttons_and_strings)
{
    // An empty button: its frame alone.
    Rsc_test_object empty = box(26, 0, 0, 40, 20);
    empty.text = "";
    One e = one(empty);
    Recording_canvas canvas;
    rsc_draw_object(canvas, e.form, e.object, false);
    EXPECT_EQ(canvas.ops, (std::vector<std::string>{"fill 250 100 41 21 11 11 7", "outline 250 100 40 20 10"}));

    // A default exit button has a border of three, outside; its text is
    // centred without a background.
    Rsc_test_object ok = box(26, 0, 0, 40, 20);
    ok.flags = 0x7;
    ok.text = "OK";
    One b = one(ok);
    canvas.ops.clear();
    rsc_draw_object(canvas, b.form, b.object, false);
    // Two characters of 8 pixels take 16 of the 40, so the text starts at 250 + 12 = 262.
    EXPECT_EQ(canvas.ops, (std::vector<std::string>{"fill 250 100 41 21 11 11 7", "outline 250 100 40 20 10",
                                                    "outline 249 99 42 22 10", "outline 248 98 44 24 10",
                                                    "text 262 114 'OK' 10 -1"}));
}

void filler(Rsc_form* form, Rsc_object* menu)
{
    // This has to come first: rsc_add_menu_entry is given no menu and adds to the one being set
    // up.
    rsc_init_menu(form, menu);
    rsc_add_menu_entry("abcdef", 6, false, nullptr);
}

TEST(Rsc_draw, menu_entries_scroll_sideways_and_bars_show_their_window)
{
    Rsc_test_object menu = box(20, 0, 0, 100, 129);
    menu.flags = 0x800;
    One f = one(menu);
    ASSERT_TRUE(rsc_set_menu_filler(f.object, filler));
    Recording_canvas canvas;
    rsc_draw_object(canvas, f.form, f.object, false);
    // The parts of a menu are found by position: the third child is the vertical bar, the one
    // after it the column that holds the entries.
    Rsc_object* bar = f.object->child->next->next;
    Rsc_object* column = bar->next;
    Rsc_object* entry = std::get<Rsc_scroll>(column->data).first;
    Rsc_scroll_state* horizontal = rsc_menu_bar_state(column);
    // first counts from 1. Going from 1 to 2 only uses up the 8 pixel margin before the text, 259
    // to 251; from 3 on, characters drop off the left. The space after the number keeps a longer
    // number from matching.
    const struct {
        int first;
        std::string text;
    } margins[] = {{1, "text 259 "}, {2, "text 251 "}, {3, "text 251 "}};
    const char* shown[] = {"'abcdef'", "'abcdef'", "'bcdef'"};
    for (int i = 0; i < 3; ++i) {
        horizontal->first = static_cast<uint16_t>(margins[i].first);
        canvas.ops.clear();
        rsc_draw_object(canvas, f.form, entry, false);
        ASSERT_EQ(canvas.ops.size(), 3u);
        EXPECT_EQ(canvas.ops[2].rfind(margins[i].text, 0), 0u) << canvas.ops[2];
        // The quotes are part of the search, so 'bcdef' is not found inside 'abcdef'.
        EXPECT_NE(canvas.ops[2].find(shown[i]), std::string::npos) << canvas.ops[2];
    }

    // 40 entries, 10 visible from the 11th, on a bar of 200 pixels: a thumb
    // of 50 at 50.
    Rsc_scroll_state* vertical = rsc_menu_bar_state(f.object);
    // The thumb's height is 200 * 10 / 40 = 50, and its offset 200 * (11 - 1) / 40 = 50.
    vertical->total = 40;
    vertical->visible = 10;
    vertical->first = 11;
    bar->height = 200;
    canvas.ops.clear();
    rsc_draw_object(canvas, f.form, bar, false);
    EXPECT_EQ(vertical->thumb_y, 50);
    EXPECT_EQ(vertical->thumb_height, 50);
    // The thumb's last outline lies one pixel inside it, hence the + 1 and a height of 48 for 50.
    EXPECT_EQ(canvas.ops.back(), "outline " + std::to_string(250 + bar->x + 1) + " " + std::to_string(100 + 25 + 50 + 1) +
                                     " 23 48 10");
}

TEST(Rsc_draw, a_field_takes_the_focus_and_shows_its_cursor)
{
    Rsc_test_object field = box(29, 0, 0, 120, 16);
    field.flags = 0x8;
    field.text = "ab";
    field.templ = "Name: ____";
    field.validation = "XXXX";
    One f = one(field);
    Recording_canvas canvas;
    rsc_draw_object(canvas, f.form, f.object, false);
    EXPECT_EQ(f.form->edit.object, f.object);
    ASSERT_EQ(canvas.ops.size(), 4u);
    // The template's 10 characters take 80 of 120 pixels, so it starts 20 in, at 270. Input begins
    // at its seventh character, 270 + 48 = 318, and the cursor stands behind "ab" at 318 + 16 =
    // 334.
    EXPECT_EQ(canvas.ops[1], "text 270 112 'Name: ____' 10 11");
    EXPECT_EQ(canvas.ops[2], "text 318 112 'ab' 10 11");
    EXPECT_EQ(canvas.ops[3], "cursor 334 112");
    // Marked objects are drawn again once.
    f.form->shown = true;
    f.object->redraw = true;
    canvas.ops.clear();
    rsc_draw_marked(canvas, f.form);
    EXPECT_EQ(canvas.ops.size(), 4u);
    canvas.ops.clear();
    // The first call used up the mark, so this one finds nothing to draw.
    rsc_draw_marked(canvas, f.form);
    EXPECT_TRUE(canvas.ops.empty());
}

} // namespace
