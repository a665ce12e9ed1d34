// The interactive program's behaviour of the widgets, switched on and off in
// one process: colour round trips through the colour table, the one-shot
// icon colour substitution, the colour state kept around bitmap widgets,
// and the modal dialog styles of shell records.

#include <gtest/gtest.h>

#include "forms_test_support.h"

#include "core/x_engine_colours.h"
#include "core/x_shell_modal.h"

#include "forms/forms.h"
#include "frame/col_engine.h"
#include "frame/fsc_script.h"
#include "frame/ima_props.h"
#include "frame/zor_color.h"
#include "frame_connect/frame_connect.h"
#include "runtime/zor_rgb_list.h"
#include "kex/kex.h"
#include "kex/kex_textline.h"
#include "pcl/run_attrib.h"

#include <Xm/DialogS.h>
#include <Xm/Form.h>

#include <string>
#include <vector>

namespace {

// The true-colour mode follows the server, as the X start-up decides it:
// before the widget layer makes its colour table.
class EngineAtDepth : public forms_test::At_depth {
protected:
    void SetUp() override
    {
        forms_test::At_depth::SetUp();
        if (IsSkipped())
            return;
        if (col_get_default_colortable() == nullptr) {
            col_set_true_color_mode(GetParam() != 8);
            // The interactive program's layer makes its colour table with
            // its first form.
            zor_program_behaviour().engine = true;
            forms_test::run("f = FormDialog(50, 50) f.Unload()\n");
            zor_program_behaviour().engine = false;
        }
        // The layer opens its display once a process; opened by a case of
        // the converter's behaviour, it has made no table of the
        // interactive program.
        if (col_get_default_colortable() == nullptr)
            GTEST_SKIP() << "the widget layer of this process was opened without the interactive program's colour "
                            "table";
    }
    void TearDown() override
    {
        zor_program_behaviour().engine = false;
        kex_icon_colors_pending = 0;
        forms_test::At_depth::TearDown();
    }
};

const char* const label_form = "f = FormDialog(200, 100)\nl = FormLabel(f, 10, 10, \"colours\")\n";

TEST_P(EngineAtDepth, ColoursRoundTripInBothSettings)
{
    for (const bool engine : {false, true}) {
        SCOPED_TRACE(engine ? "engine" : "converter");
        zor_program_behaviour().engine = engine;
        const auto r = forms_test::run(std::string(label_form) + R"(
l.ForeColor = {255, 0, 0}  l.BackColor = {0, 0, 255}
[l.ForeColor] ` ` [l.BackColor] nl
l.BackColor = {204, 50, 50}  [l.BackColor] nl
l.ForeColor = {1, 2}
l.BackColor = {"a", "b", "c"}
[l.ForeColor] ` ` [l.BackColor] nl
f.Unload()
)");
        EXPECT_TRUE(r.has("{ 255, 0, 0 } { 0, 0, 255 }\n{ 204, 50, 50 }\n")) << r.out;
        EXPECT_TRUE(r.has("line 7 : Assigment for attribute of wrong type")) << r.out;
        EXPECT_TRUE(r.has("line 8 : Assigment for attribute of wrong type")) << r.out;
        EXPECT_TRUE(r.has("{ 255, 0, 0 } { 204, 50, 50 }\n")) << r.out;
    }
    ASSERT_NE(col_get_default_colortable(), nullptr) << "the layer made no colour table";
}

TEST_P(EngineAtDepth, TheEngineSnapsColoursToTheNumberedOnes)
{
    // A colour that is no numbered colour: the converter asks the server for
    // it, the interactive program takes the table's nearest colour.
    const std::string program = std::string(label_form) + "l.BackColor = {250, 3, 3}  [l.BackColor] nl f.Unload()\n";
    zor_program_behaviour().engine = true;
    EXPECT_TRUE(forms_test::run(program).has("{ 255, 0, 0 }"));
    zor_program_behaviour().engine = false;
    if (GetParam() != 8) { // a PseudoColor map may round it as well
        EXPECT_TRUE(forms_test::run(program).has("{ 250, 3, 3 }"));
    }
}

// The background colour a label gets from the assignment of `colour`.
std::string background_after(const std::string& colour)
{
    return forms_test::run(std::string(label_form) + "l.BackColor = " + colour + "  [l.BackColor]\nf.Unload()\n").out;
}

// What a script's reading of program.icon_colors asks the layers above.
void read_icon_colors()
{
    Kex_symbol_rec result;
    run_attrib_provided("program", nullptr, "icon_colors", "", &result);
}

TEST_P(EngineAtDepth, ReadingIconColorsSubstitutesOneBackgroundInTrueColour)
{
    frame_connect_model();
    const ima_display_state_rec kept = ima_display_state;
    // Blue as the screen shows it: the drawing state holds pixels.
    Zor_colortable* table = col_find_colortable(col_get_default_display());
    ASSERT_NE(table, nullptr);
    ima_display_state.background = col_translate_pixel(table->get_x_pixel(0x0000ffu));
    zor_program_behaviour().engine = true;
    const bool true_colour = col_get_true_color_mode();
    read_icon_colors();
    EXPECT_EQ(kex_icon_colors_pending, true_colour ? 1 : 0);
    // Black (pixel 0) becomes the icon background, once.
    EXPECT_EQ(background_after("{0, 0, 0}"), true_colour ? "{ 0, 0, 255 }" : "{ 0, 0, 0 }");
    EXPECT_EQ(kex_icon_colors_pending, 0);
    EXPECT_EQ(background_after("{0, 0, 0}"), "{ 0, 0, 0 }");
    // The pixel of colour 15 (white) becomes yellow.
    read_icon_colors();
    EXPECT_EQ(background_after("{255, 255, 255}"), true_colour ? "{ 255, 255, 0 }" : "{ 255, 255, 255 }");
    // Any other colour stays, and still uses the flag up.
    read_icon_colors();
    EXPECT_EQ(background_after("{255, 0, 0}"), "{ 255, 0, 0 }");
    EXPECT_EQ(background_after("{0, 0, 0}"), "{ 0, 0, 0 }");

    // Switched off: reading arms nothing, backgrounds stay.
    zor_program_behaviour().engine = false;
    read_icon_colors();
    EXPECT_EQ(kex_icon_colors_pending, 0);
    EXPECT_EQ(background_after("{0, 0, 0}"), "{ 0, 0, 0 }");
    ima_display_state = kept;
}

TEST_P(EngineAtDepth, IconColorsAnswerTheSixColoursOfTheIconCells)
{
    frame_connect_model();
    forms_test::run("f = FormDialog(10, 10)\nf.Unload()\n"); // the layer's display and colour table
    // The cells' pixels as the toolkit gives them: the pixels of numbered
    // colours (black, blue, white), and in true-colour mode also a pixel of
    // no colour position.
    const bool true_colour = col_get_true_color_mode();
    auto pixel_of = [](int r, int g, int b) {
        return col_translate_pixel(static_cast<unsigned long>(col_get_pixel_from_rgb(r, g, b)));
    };
    const ima_display_state_rec kept = ima_display_state;
    ima_display_state.foreground = pixel_of(0, 0, 0);
    ima_display_state.background = pixel_of(0, 0, 255);
    ima_display_state.top_shadow = pixel_of(255, 255, 255);
    ima_display_state.bottom_shadow = pixel_of(0, 0, 0);
    ima_display_state.highlight = pixel_of(0, 0, 255);
    ima_display_state.default_highlight = true_colour ? 0xc4c4c4 : pixel_of(255, 255, 255);
    Kex_symbol_rec result;
    ASSERT_TRUE(run_attrib_provided("program", nullptr, "icon_colors", "", &result));
    ima_display_state = kept;
    Kex_dyn_textline line;
    line.print_symbol(&result, 0, 0, 0, 1);
    line.flush_all();
    EXPECT_EQ(std::string(line.text().content()),
              std::string("{ { 0, 0, 0 }, { 0, 0, 255 }, { 255, 255, 255 }, { 0, 0, 0 }, { 0, 0, 255 }, ") +
                  (true_colour ? "{ 196, 196, 196 } }" : "{ 255, 255, 255 } }"));
}

struct Colour_snapshot {
    std::vector<Zor_colortable::Saved_entry> entries;
    std::vector<unsigned long> pixels;
    std::vector<std::uint32_t> words;
};

Colour_snapshot snapshot()
{
    Colour_snapshot s;
    if (Zor_colortable* t = col_get_default_colortable())
        s.entries = t->copy_entries();
    for (unsigned long i = 0; i < c_max_colors; ++i)
        s.pixels.push_back(col_translate_pixel(i));
    for (int i = 0; i < c_max_colors; ++i) {
        std::uint32_t word = 0;
        col_get_color_by_number(i, &word);
        s.words.push_back(word);
    }
    return s;
}

void expect_same(const Colour_snapshot& a, const Colour_snapshot& b)
{
    ASSERT_EQ(a.entries.size(), b.entries.size());
    for (std::size_t i = 0; i < a.entries.size(); ++i) {
        EXPECT_EQ(a.entries[i].bucket, b.entries[i].bucket);
        EXPECT_EQ(a.entries[i].rgb, b.entries[i].rgb);
        EXPECT_EQ(a.entries[i].index, b.entries[i].index);
    }
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_EQ(a.words, b.words);
}

TEST_P(EngineAtDepth, TheColourStateIsPutBackAsSaved)
{
    ASSERT_EQ(forms_test::run("f = FormDialog(50, 50) f.Unload()\n").status, 0);
    Zor_colortable* table = col_get_default_colortable();
    ASSERT_NE(table, nullptr);
    const Colour_snapshot before = snapshot();
    col_save_color_state();
    table->get_x_pixel(0x123457u); // a new entry
    ASSERT_TRUE(Zor_rgb_list::set_color_by_number(Zor_rgb_list::get_nr_rgb_values(), 0x010203u));
    const Colour_snapshot changed = snapshot();
    EXPECT_NE(changed.entries.size(), before.entries.size());
    EXPECT_NE(changed.words, before.words);
    col_restore_color_state();
    expect_same(snapshot(), before);
    // A second restore without a save changes nothing.
    table->get_x_pixel(0x123457u);
    const Colour_snapshot again = snapshot();
    col_restore_color_state();
    expect_same(snapshot(), again);
}

TEST_P(EngineAtDepth, BitmapWidgetsLeaveTheColourStateAsTheyFoundIt)
{
    zor_program_behaviour().engine = true;
    ASSERT_EQ(forms_test::run("f = FormDialog(50, 50) f.Unload()\n").status, 0);
    const Colour_snapshot before = snapshot();
    const auto r = forms_test::run(R"(
f = FormDialog(200, 150)
b = FormBitmap({4, 3, {201, 3, 99}}, f, 1, 2, 20, 10)
[b.Valid] nl
c = FormBitmap({4, 3, {18, 35, 52}}, f, "no")
b.BackColor = {0, 255, 0}
[b.BackColor] nl
f.Unload()
)");
    EXPECT_TRUE(r.has("true\n")) << r.out;
    EXPECT_TRUE(r.has("Invalid parameter sequence")) << r.out;
    expect_same(snapshot(), before);
    // A valid bitmap keeps its background in true-colour mode.
    if (col_get_true_color_mode())
        EXPECT_FALSE(r.has("{ 0, 255, 0 }")) << r.out;
    else
        EXPECT_TRUE(r.has("{ 0, 255, 0 }")) << r.out;
}

// The interactive program's first form gives the images their display
// (through its colour table); the images still draw shapes and texts on
// the server.
TEST_P(EngineAtDepth, ShapesAndTextsAreDrawnIntoImagesInTheEngine)
{
    zor_program_behaviour().engine = true;
    const auto r = forms_test::run(R"(
f = FormDialog(100, 100)
t = FormBitmap({30, 14, {255, 255, 255}})
[t.DrawText("Ab", 2, 2, {0, 0, 0}, "", 0.0, false)] ` ` [t.DrawCircle(15, 7, 5, {255, 0, 0})] ` ` [t.NumberOfColors] nl
f.Unload()
)");
    EXPECT_EQ(r.out, "true true 3\n");
}

TEST_P(EngineAtDepth, TrueColourKeepsSharedTooltipAndYellowPixels)
{
    ASSERT_EQ(forms_test::run("f = FormDialog(50, 50) f.Unload()\n").status, 0);
    if (!col_get_true_color_mode()) {
        EXPECT_EQ(col_tooltip_pixel(), 0u);
        EXPECT_EQ(col_yellow_pixel(), 0u);
        return;
    }
    struct Case {
        unsigned long pixel;
        int r, g, b;
    };
    for (const Case c : {Case{col_tooltip_pixel(), 255, 255, 231}, Case{col_yellow_pixel(), 255, 255, 0}}) {
        XColor x{};
        x.pixel = c.pixel;
        XQueryColor(for_get_display(), *col_get_default_colortable()->get_colormap(), &x);
        EXPECT_EQ(x.red >> 8, c.r);
        EXPECT_EQ(x.green >> 8, c.g);
        EXPECT_EQ(x.blue >> 8, c.b);
    }
    EXPECT_EQ(col_tooltip_pixel(), col_tooltip_pixel()); // asked for once
}

TEST_P(EngineAtDepth, ShellRecordsAreModalForTheModalDialogStyles)
{
    Widget top = for_kex_init();
    ASSERT_NE(top, nullptr);
    Widget dialog = XtVaCreatePopupShell("dialog", xmDialogShellWidgetClass, top, XtNwidth, 50, XtNheight, 50, nullptr);
    struct Case {
        unsigned char style;
        bool modal;
    };
    for (const Case c : {Case{XmDIALOG_MODELESS, false}, Case{XmDIALOG_PRIMARY_APPLICATION_MODAL, true},
                         Case{XmDIALOG_FULL_APPLICATION_MODAL, true}, Case{XmDIALOG_SYSTEM_MODAL, true}}) {
        Widget form = XtVaCreateWidget("mw", xmFormWidgetClass, dialog, XmNdialogStyle, c.style, nullptr);
        EXPECT_EQ(shell_rec{form}.is_modal(), c.modal) << int(c.style);
        XtDestroyWidget(form);
    }
    EXPECT_FALSE(shell_rec{}.is_modal());
    XtDestroyWidget(dialog);
    XtDestroyWidget(top);
}

INSTANTIATE_TEST_SUITE_P(Depths, EngineAtDepth, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace

namespace {

// The converter's widget layer on a display it opens itself, with its first
// form: the layer opens its display once a process.
class ConverterAtDepth : public forms_test::At_depth {
protected:
    void SetUp() override
    {
        if (for_get_app_context() != nullptr)
            GTEST_SKIP() << "the widget layer of this process has opened its display already";
        forms_test::At_depth::SetUp();
    }
};

TEST_P(ConverterAtDepth, TheFirstFormMakesTheColourTableThatWidgetsAndImagesShare)
{
    ASSERT_FALSE(zor_program_behaviour().engine);
    ASSERT_EQ(col_get_default_colortable(), nullptr);
    const auto r = forms_test::run("f = FormDialog(50, 50)\nl = FormLabel(f, 5, 5, \"x\")\nl.BackColor = {255, 0, 0}\n"
                                   "b = FormBitmap({2, 2, {255, 0, 0}})\n"
                                   "[l.BackColor] ` ` [b.Data] nl\nf.Unload()\n");
    Zor_colortable* table = col_find_colortable(for_get_display());
    // The test servers: depth 8 is PseudoColor; depth 24 has TrueColor only,
    // where no writable cells exist.
    if (GetParam() == 8) {
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(col_get_default_colortable(), table);
        // The image's index of red is the table's pixel of red.
        const std::string red = std::to_string(col_get_pixel_from_rgb(255, 0, 0));
        EXPECT_TRUE(r.has("{ 255, 0, 0 } { 2, 2, { { " + red + ", " + red + " }, { " + red + ", " + red + " } }, { { " +
                          red + ", { 255, 0, 0 } } } }\n"))
            << r.out;
    } else {
        EXPECT_EQ(table, nullptr);
        EXPECT_TRUE(r.has("{ 255, 0, 0 } { 2, 2, { { 1, 1 }, { 1, 1 } }, { { 1, { 255, 0, 0 } } } }\n")) << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, ConverterAtDepth, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace
