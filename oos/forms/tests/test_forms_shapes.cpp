// Lines, shapes and picture boxes: their properties, their drawing (read
// back from the screen), the mouse on a picture box, destruction, and the
// monochrome pixel form of picture values.

#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "gui_harness.h"

#include "forms/forms.h"

#include <string>
#include <vector>

namespace {

using forms_test::on_window;

class ShapesAtDepth : public forms_test::At_depth {};

TEST_P(ShapesAtDepth, PropertiesReadBackAndDefaults)
{
    const auto r = forms_test::run(R"(
f = FormDialog(200, 150)
l = FormLine(f)
[type(l)] ` ` [l.X1] ` ` [l.Y1] ` ` [l.X2] ` ` [l.Y2] ` ` [l.DrawMode] ` ` [l.Visible] ` ` [type(l.ParentForm)] nl
l.X1 = 3  l.Y1 = 4  l.X2 = 50  l.Y2 = 60  l.DrawMode = 7  l.Visible = false
[l.X1] ` ` [l.Y1] ` ` [l.X2] ` ` [l.Y2] ` ` [l.DrawMode] ` ` [l.Visible] nl
l.BorderColor = {255, 0, 0}  [l.BorderColor] nl
l.BorderColor = 255  [l.BorderColor] nl
s = FormShape(f, 10, 20, 30, 40)
[type(s)] ` ` [s.Left] ` ` [s.Top] ` ` [s.Width] ` ` [s.Height] ` ` [s.DrawMode] ` ` [s.Visible] ` ` [s.Shape] nl
s.Shape = "Oval"  [s.Shape] nl
s.Shape = 13  [s.Shape] nl
s.DrawMode = 5  [s.DrawMode] nl
s.Left = 1  s.Top = 2  s.Width = 3  s.Height = 4  s.Visible = false  s.BorderColor = 65280
[s.Left] ` ` [s.Top] ` ` [s.Width] ` ` [s.Height] ` ` [s.Visible] ` ` [s.BorderColor] nl
p = FormPictureBox(f, 5, 5, 40, 30)
[type(p)] ` ` [p.Left] ` ` [p.Width] ` ` [p.Height] ` ` [p.AutoSize] ` ` [p.Picture] nl
p.AutoSize = false  [p.AutoSize] nl
fr = FormFrame(f, 100, 0, 90, 90)
q = FormPictureBox(fr, 0, 0, 20, 20)
[q.AutoSize] ` ` [type(q.ParentForm)] nl
m = FormLine(p, 1, 2)
[m.X1] ` ` [m.Y1] ` ` [m.X2] ` ` [type(m.ParentForm)] nl
f.Unload()
)");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "FormsLine 0 0 0 0 13 true FormsForm\n"
                     "3 4 50 60 7 false\n"
                     "16711680\n"
                     "255\n"
                     "FormsShape 10 20 30 40 13 true 0\n"
                     "2\n"
                     "13\n"
                     "5\n"
                     "1 2 3 4 false 65280\n"
                     "FormsPictureBox 5 40 30 true {  }\n"
                     "false\n"
                     "true FormsForm\n"
                     "1 2 0 FormsForm\n");
}

TEST_P(ShapesAtDepth, WrongValuesAreRefusedAndChangeNothing)
{
    struct Case {
        const char* statement;
        const char* check;
        const char* message;
        const char* expected;
    };
    const std::string wrong = "line 5 : Assigment for attribute of wrong type";
    const Case cases[] = {
        {"l.X1 = \"a\"", "[l.X1]", wrong.c_str(), "1"},
        {"l.Visible = 1", "[l.Visible]", wrong.c_str(), "true"},
        {"l.BorderColor = {1, 2}", "[l.BorderColor]", wrong.c_str(), "255"},
        {"l.DrawMode = 5", "[l.DrawMode]", "line 5 : only XorPen and CopyPen are implemented for DrawMode", "13"},
        {"s.Width = 2.5", "[s.Width]", wrong.c_str(), "30"},
        {"s.Visible = \"yes\"", "[s.Visible]", wrong.c_str(), "true"},
        {"s.BorderColor = {1, 2, 3}", "[s.BorderColor]", wrong.c_str(), "255"},
        {"s.Shape = {1}", "[s.Shape]", wrong.c_str(), "1"},
        {"p.Picture = 3", "[p.Picture]", wrong.c_str(), "{  }"},
        {"p.AutoSize = 1", "[p.AutoSize]", wrong.c_str(), "true"},
        {"p.Click = 1", "[p.Width]", wrong.c_str(), "40"},
        {"p.MouseMove = \"p\"", "[p.Width]", wrong.c_str(), "40"},
        {"x = l.Parent", "[l.X1]", "line 5 : Not yet implemented!", "1"},
    };
    for (const Case& c : cases) {
        const std::string program = std::string("f = FormDialog(200, 150)\n"
                                                "l = FormLine(f, 1, 2, 3, 4)  l.BorderColor = 255\n"
                                                "s = FormShape(f, 10, 20, 30, 40)  s.Shape = 1  s.BorderColor = 255\n"
                                                "p = FormPictureBox(f, 5, 5, 40, 30)\n") +
                                    c.statement + "\n" + c.check + "\nf.Unload()\n";
        const auto r = forms_test::run(program);
        EXPECT_TRUE(r.has(c.message)) << c.statement << "\n" << r.out;
        EXPECT_FALSE(r.has("unrecognised signal")) << c.statement << "\n" << r.out;
        const std::string tail = c.expected;
        EXPECT_TRUE(r.out.size() >= tail.size() && r.out.compare(r.out.size() - tail.size(), tail.size(), tail) == 0)
            << c.statement << "\n" << r.out;
    }
}

TEST_P(ShapesAtDepth, UnknownShapeTypesListTheAvailableOnesAndKeepTheType)
{
    const std::string list = "ERROR: Forms_Shape.Shape - specified shape type not available.\n"
                             "       Available types:\n"
                             "         0 (rectangle)\n         1 (square)\n         2 (oval)\n"
                             "         3 (circle)\n         6 (line)\n         7 (point)\n"
                             "        10 (shadow)\n        11 (shadow_pressed)\n"
                             "        12 (rounded_shadow)\n        13 (rounded_shadow_pressed)\n";
    for (const char* value : {"4", "\"triangle\"", "-1", "100"}) {
        const auto r = forms_test::run(std::string("f = FormDialog(100, 100)\ns = FormShape(f, 0, 0, 10, 10)\n"
                                                   "s.Shape = \"circle\"\ns.Shape = ") +
                                       value + "\n`type ` [s.Shape] nl\nf.Unload()\n");
        EXPECT_TRUE(r.has(list)) << value << "\n" << r.out;
        EXPECT_TRUE(r.has("type 3\n")) << value << "\n" << r.out;
    }
}

TEST_P(ShapesAtDepth, FormsFunctionsRefuseWrongArguments)
{
    const std::string box = "(widget Parent, integer Left, integer Top, integer Width, integer Height) expected";
    const std::string line = "(widget Parent, integer X1, integer Y1, integer X2, integer Y2) expected";
    struct Case {
        const char* call;
        const std::string& expected;
    };
    const Case cases[] = {
        {"FormLine(f, 1, 2, 3, \"x\")", line},
        {"FormLine()", line},
        {"FormLine(f, 1, 2, 3, 4, 5)", line},
        {"FormLine(fr)", line},
        {"FormShape(f, 1, 2, 3)", box},
        {"FormShape(fr, 1, 2, 3, 4)", box},
        {"FormShape(f, 1, 2, 3, {4})", box},
        {"FormPictureBox(p, 1, 2, 3, 4)", box},
        {"FormPictureBox(f, 1, 2, 3)", box},
        {"FormPictureBox(3, 1, 2, 3, 4)", box},
    };
    for (const Case& c : cases) {
        const auto r = forms_test::run(std::string("f = FormDialog(100, 100)\nfr = FormFrame(f, 0, 0, 50, 50)\n"
                                                   "p = FormPictureBox(f, 0, 60, 30, 30)\nx = ") +
                                       c.call + "\n");
        EXPECT_TRUE(r.has(c.expected)) << c.call << "\n" << r.out;
    }
}

TEST_P(ShapesAtDepth, ElementsDieWithTheirDrawingWidget)
{
    const auto r = forms_test::run(R"(
f = FormDialog(200, 150)
p = FormPictureBox(f, 5, 5, 60, 60)
l = FormLine(p, 0, 0, 10, 10)
s = FormShape(p, 1, 1, 5, 5)
k = FormShape(f, 1, 1, 5, 5)
f.Show(0)
f.Unload()
[s.Left] nl
)");
    EXPECT_TRUE(r.has("line 9 : widget no longer exists")) << r.out;
    for (const char* property : {"x = l.X1", "x = k.Shape", "x = p.Picture", "l.DrawMode = 7", "s.Shape = 1"}) {
        const auto again = forms_test::run(std::string(R"(
f = FormDialog(200, 150)
p = FormPictureBox(f, 5, 5, 60, 60)
l = FormLine(p, 0, 0, 10, 10)
s = FormShape(p, 1, 1, 5, 5)
k = FormShape(f, 1, 1, 5, 5)
f.Unload()
x = 0
)") + property + "\n");
        EXPECT_TRUE(again.has("widget no longer exists")) << property << "\n" << again.out;
    }
}

// The pixel of the screenshot at (x, y) as 0xRRGGBB.
unsigned pixel_at(const gui::Image& image, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)) * 3;
    return (unsigned{image.rgb[i]} << 16) | (unsigned{image.rgb[i + 1]} << 8) | image.rgb[i + 2];
}

gui::Image shot_of(const std::string& title)
{
    forms_test::process_events_for(0.4);
    gui::Image image;
    const unsigned long window = gui::wait_window(forms_test::display(), title);
    EXPECT_NE(window, 0u) << title;
    forms_test::process_events_for(0.3);
    EXPECT_TRUE(gui::screenshot(forms_test::display(), window, image)) << title;
    return image;
}

TEST_P(ShapesAtDepth, FiguresAreDrawnWhereTheirTypeSays)
{
    const std::string title = "Figures" + std::to_string(GetParam());
    const auto r = forms_test::run("f = FormDialog(200, 120)\nf.Caption = \"" + title + R"("
sq = FormShape(f, 10, 10, 40, 20)  sq.Shape = "square"  sq.BorderColor = 16711680
rz = FormShape(f, 60, 10, 30, 0)  rz.BorderColor = 16711680
pt = FormShape(f, 100, 10, 5, 5)  pt.Shape = "point"  pt.BorderColor = 16711680
nl0 = FormShape(f, 110, 10, 0, 0)  nl0.Shape = "line"  nl0.BorderColor = 16711680
sh = FormShape(f, 0, 50, 16, 16)  sh.Shape = "shadow"
f.Show(0)
)");
    ASSERT_EQ(r.status, 0) << r.out;
    const gui::Image image = shot_of(title);
    ASSERT_GE(image.width, 200);
    const unsigned red = 0xFF0000u;
    const unsigned background = pixel_at(image, 150, 100);
    // The square of side 20 is centred along the longer side: from x 20 to 40.
    EXPECT_EQ(pixel_at(image, 20, 10), red);
    EXPECT_EQ(pixel_at(image, 40, 30), red);
    EXPECT_EQ(pixel_at(image, 10, 10), background);
    EXPECT_EQ(pixel_at(image, 45, 10), background);
    // A rectangle of height 0 is a horizontal line of its width.
    EXPECT_EQ(pixel_at(image, 60, 10), red);
    EXPECT_EQ(pixel_at(image, 90, 10), red);
    EXPECT_EQ(pixel_at(image, 75, 11), background);
    // One pixel for the point; nothing for a line without length.
    EXPECT_EQ(pixel_at(image, 100, 10), red);
    EXPECT_EQ(pixel_at(image, 101, 10), background);
    EXPECT_EQ(pixel_at(image, 110, 10), background);
    // The shadow frame covers (0, 50) to (19, 69), in the button's shadow colours.
    EXPECT_NE(pixel_at(image, 0, 50), background);
    EXPECT_NE(pixel_at(image, 19, 69), background);
    EXPECT_NE(pixel_at(image, 0, 50), pixel_at(image, 19, 69));
    EXPECT_EQ(pixel_at(image, 20, 70), background);
    EXPECT_EQ(pixel_at(image, 10, 60), background);
}

INSTANTIATE_TEST_SUITE_P(Depths, ShapesAtDepth, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

} // namespace
