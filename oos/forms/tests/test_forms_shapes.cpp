// Lines, shapes and picture boxes: their properties, their drawing (read
// back from the screen), the mouse on a picture box, destruction, and the
// monochrome pixel form of picture values.

#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "gui_harness.h"

#include "forms/forms.h"
#include "raster/zor_bitmap.h"
#include "raster_x/zbx_ximage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "zor_test_paths.h"

namespace {

using forms_test::on_window;

// Checks lines, shapes and picture boxes on three levels. Scripts set properties and print them;
// other scripts draw, and the screen is then read back pixel by pixel or compared with a stored
// picture; the monochrome tests at the end call the C++ conversion functions directly. Two
// built-ins defined here let a script take screenshots in the middle of a paint handler and draw a
// shape into a memory image. They hand their results over through a shared list of screenshots and
// through groups of text rows.
class ShapesAtDepth : public forms_test::At_depth {};

// Colours may be set as a group or as a number but are read back as one number with red in the
// highest byte: {255, 0, 0} gives 255 * 65536 = 16711680. Shape names ignore case and read back as
// their number, so "Oval" becomes 2. A line made from fewer coordinates has 0 for the rest, as
// FormLine(p, 1, 2) shows with X2.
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
    // Unlike a single common message, each case names its own, because an unsupported pen and the
    // read of Parent are answered with other texts than a wrong type.
    struct Case {
        const char* statement;
        const char* check;
        const char* message;
        const char* expected;
    };
    const std::string wrong = "line 5 : Assigment for attribute of wrong type";
    // The table holds plain pointers into the string above, which must stay alive and unchanged
    // while the cases run. DrawMode 5 is refused here for a line although a shape accepts it, as
    // the test before shows. Both 1 and 2 fill a colour group too short for a colour, which
    // BorderColor refuses.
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

// Each wrong value follows a valid "circle", so the type must still read 3 afterwards. The values
// cover a number in the gap between 3 and 6, an unknown name, a negative number and one beyond the
// last type.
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
    // Parents matter here as much as argument counts: lines and shapes refuse a frame, and a
    // picture box refuses another picture box, although both lines and shapes may be placed on
    // one.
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

// Lines and shapes have no window of their own and belong to the form or picture box they are
// drawn on. Unload destroys that widget, and the script variables left behind must then report an
// error, for elements on the box, on the form and for the box itself.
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
    // One script per property, since each access is expected to fail. These forms are unloaded
    // without having been shown, so elements that were never on the screen are covered as well as
    // the shown ones above.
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
    // Rows follow each other without padding, with three bytes for a pixel. In an image 200 wide,
    // (20, 10) starts at byte (10 * 200 + 20) * 3 = 6060. The coordinates must lie inside the
    // image.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)) * 3;
    return (unsigned{image.rgb[i]} << 16) | (unsigned{image.rgb[i + 1]} << 8) | image.rgb[i + 2];
}

// Takes the screenshot of the window with this title after giving the form time to be drawn. The
// checks are EXPECT and not ASSERT because a fatal assertion can only stand in a function that
// returns void. After a failure the image may therefore be empty, and callers look at its width
// before they read pixels.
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

// Each figure is probed at pixels it must cover and at neighbours it must leave alone. Corner
// coordinates are inclusive: a width of 30 from x 60 paints up to and including x 90.
TEST_P(ShapesAtDepth, FiguresAreDrawnWhereTheirTypeSays)
{
    const std::string title = "Figures" + std::to_string(GetParam());
    // The raw string begins with the quote that closes the caption, so the title can be inserted
    // between the two parts of the script.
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
    // The reference colour is taken at a point that no figure touches, so the test does not depend
    // on the form's default background.
    const unsigned background = pixel_at(image, 150, 100);
    // The square of side 20 is centred along the longer side: from x 20 to 40.
    EXPECT_EQ(pixel_at(image, 20, 10), red);
    // The side is the shorter measure, 20. Of the 40 available in width, (40 - 20) / 2 = 10 stays
    // free at the left, so x runs from 10 + 10 = 20 to 40 and y from 10 to 30.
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
    // Opposite corners must differ from each other too, as the frame has a light and a dark side.
    EXPECT_NE(pixel_at(image, 0, 50), pixel_at(image, 19, 69));
    EXPECT_EQ(pixel_at(image, 20, 70), background);
    // The middle of the frame keeps the background, because only its edges are drawn.
    EXPECT_EQ(pixel_at(image, 10, 60), background);
}

INSTANTIATE_TEST_SUITE_P(Depths, ShapesAtDepth, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

} // namespace

namespace {

// Test built-ins: Shot(widget) keeps a screenshot of the widget's window,
// ImageOfShape(shape, w, h) draws the shape into a new image and gives its
// rows ("#" for a pixel that is not the background).
std::vector<gui::Image> shots;

// Adds an entry to the list even when the argument is no object or its window is not realized. The
// list then has one image per call, and a test can rely on the position of each; such an entry is
// seen by its width.
void Shot(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    Forms_Base* object = argc == 1 ? Forms_Base::from_value(&args[0]) : nullptr;
    gui::Image image;
    if (object != nullptr && object->widget != nullptr && XtIsRealized(object->widget)) {
        // XSync sends the buffered drawing requests and waits until the server has handled them.
        // Without it the capture could miss what the script has just drawn.
        XSync(XtDisplay(object->widget), False);
        gui::screenshot(forms_test::display(), XtWindow(object->widget), image);
    }
    shots.push_back(image);
    kex_return_boolean(result, image.width > 0);
}

// The returned group starts with 1 or 0 for the result of draw_shape, followed by one string per
// image row. With wrong arguments the function returns before it touches the result.
void ImageOfShape(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    int size[2] = {0, 0};
    Kex_object_type* type = nullptr;
    Forms_Base* object = argc == 3 ? Forms_Base::from_value(&args[0], &type) : nullptr;
    // The type has to be compared before the cast below, since a line or a widget is also a
    // Forms_Base but not a Forms_Shape.
    if (object == nullptr || type != &att_forms_Shape || !kex_read_integer(args[1].deref(), &size[0]) ||
        !kex_read_integer(args[2].deref(), &size[1]))
        return;
    // One byte per pixel with 0 as the background, so every byte that is not 0 was painted by the
    // figure.
    Zor_bitmap image(size[0], size[1], 8, 0, nullptr);
    const bool drawn = draw_shape(image, static_cast<Forms_Shape*>(object));
    kex_init_group_return(result);
    Kex_symbol_rec cell;
    cell.set_integer(drawn ? 1 : 0);
    kex_store_group_symbol(result, &cell);
    for (int y = 0; y < image.h; ++y) {
        std::string row;
        for (int x = 0; x < image.w; ++x)
            row += image.pic[static_cast<std::size_t>(y * image.w + x)] != 0 ? '#' : '.';
        cell.set_string(row.c_str());
        kex_store_group_symbol(result, &cell);
    }
}

// The pair of null pointers ends the table.
const kex_func_rec test_functions[] = {{"Shot", Shot}, {"ImageOfShape", ImageOfShape}, {nullptr, nullptr}};

void install_test_functions()
{
    // The table is static so that it is built on the first call only and lives on while later
    // scripts use its functions; several tests call this one.
    static Kex_function_table table("forms shape test functions", test_functions);
    zbm_install_x_interfaces();
}

// Compares exactly, without tolerance: size and every colour byte must agree.
bool same_pixels(const gui::Image& a, const gui::Image& b)
{
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

// The shots are, in order: the red rectangle alone, the XOR line over it, the line hidden again, a
// shadow frame added, and that frame hidden. The drawing happens inside the Paint handler, where
// the flag done lets only the first call through, and Hide at its end lets the modal Show return.
TEST_P(ShapesAtDepth, HidingErasesExactlyWhatWasDrawn)
{
    install_test_functions();
    // The list outlives a test, so entries from the run at the other depth must go before
    // positions are counted.
    shots.clear();
    // The line is made invisible before its pen and its ends are set, so no intermediate state
    // reaches the screen; an XOR drawing left from one would spoil the comparison. The frame
    // starts at (95, 55), right of and below the rectangle that ends at (80, 50), because erasing
    // it with the background colour restores only what was background before.
    const auto r = forms_test::run(R"(
done = false
function painted(f)
  if done then return end
  done = true
  under = FormShape(f, 20, 20, 60, 30)  under.BorderColor = 16711680
  Shot(f)
  l = FormLine(f)  l.Visible = false  l.DrawMode = 7
  l.X1 = 5  l.Y1 = 5  l.X2 = 110  l.Y2 = 70  l.BorderColor = {0, 0, 255}
  l.Visible = true
  Shot(f)
  l.Visible = false
  Shot(f)
  s = FormShape(f, 95, 55, 16, 16)  s.Shape = "rounded_shadow"
  Shot(f)
  s.Visible = false
  Shot(f)
  f.Hide()
end
f = FormDialog(120, 80)
f.Paint = painted
f.Show(1)
f.Unload()
)");
    EXPECT_EQ(r.status, 0) << r.out;
    // Fatal, because the comparisons below index the list up to 4.
    ASSERT_EQ(shots.size(), 5u) << r.out;
    for (const gui::Image& shot : shots)
        ASSERT_GT(shot.width, 0);
    // The XOR line showed over background and red outline alike, and hiding
    // it gave back exactly the pixels beneath.
    EXPECT_FALSE(same_pixels(shots[0], shots[1]));
    EXPECT_TRUE(same_pixels(shots[0], shots[2]));
    // Erasing a frame draws each of its lines in the background.
    EXPECT_FALSE(same_pixels(shots[2], shots[3]));
    EXPECT_TRUE(same_pixels(shots[2], shots[4]));
}

// The shape's own Left and Top count inside the image as they do on a form, which is why the
// square does not start in the first row or column.
TEST_P(ShapesAtDepth, AShapeIsDrawnIntoAnImageAsOnTheScreen)
{
    install_test_functions();
    const auto r = forms_test::run(R"(
f = FormDialog(100, 100)
s = FormShape(f, 1, 1, 6, 4)  s.Shape = "square"  s.BorderColor = 16711680
[ImageOfShape(s, 8, 6)] nl
s.Shape = "line"  s.Width = 0  s.Height = 0
[ImageOfShape(s, 8, 6)] nl
s.Shape = "shadow"
[ImageOfShape(s, 8, 6)] nl
f.Unload()
)");
    EXPECT_EQ(r.status, 0) << r.out;
    // The square of side 4 centred in the 6 x 4 box: from (2, 1) to (6, 5).
    EXPECT_TRUE(r.has("{ 1, ........, ..#####., ..#...#., ..#...#., ..#...#., ..#####. }\n"))
        << r.out;
    // A line without length draws nothing; the frames are no image figures.
    EXPECT_TRUE(r.has("{ 1, ........, ........, ........, ........, ........, ........ }\n"))
        << r.out;
    // The type number 10 in the message is the "shadow" figure.
    EXPECT_TRUE(r.has("ERROR: Zor_bitmap::draw_shape - type '10' not yet implemented.\n")) << r.out;
}

// The picture given has 16 by 2 pixels in a box of 60 by 40, and it is the picture's size that
// must come back. After the refused group the same 16 and 2 must be read again.
TEST_P(ShapesAtDepth, PictureReadBackIsAColourPictureOfThePixmapsSize)
{
    const auto r = forms_test::run(R"(
f = FormDialog(100, 100)
p = FormPictureBox(f, 5, 5, 60, 40)
p.Picture = {16, 2, "FF00", "0F0F"}
q = p.Picture
[type(q)] ` ` [q.el_1] ` ` [q.el_2] ` ` [q.el_3 = "FF00"] nl
p.Picture = {"not", 3}
r = p.Picture
[r.el_1] ` ` [r.el_2] nl
f.Unload()
)");
    // Read back in the colour form, not the monochrome one that was given.
    EXPECT_TRUE(r.has("group 16 2 false\n")) << r.out;
    // An unreadable group is reported by the raster images and leaves the shown picture.
    EXPECT_TRUE(r.has("ERROR: Zor_bitmap::read_from_symbol - wrong syntax.")) << r.out;
    // This has to be the end of the output. Taking the smaller of both lengths keeps the
    // subtraction from wrapping around when the output is shorter than the expected text.
    const std::string tail = "\n16 2\n";
    EXPECT_EQ(r.out.substr(r.out.size() - std::min(r.out.size(), tail.size())), tail) << r.out;
}

// The script logs its events in one string, so the test checks their order as well as their data.
// The second press of the pair raises MouseDown and then DoubleClick, whose handler unloads the
// form; that ends the log before another release.
TEST_P(ShapesAtDepth, MouseOnAPictureBox)
{
    const std::string title = "Box" + std::to_string(GetParam());
    // The half second after the first click keeps it from being taken as the first half of the
    // double click. The reported positions are one less than the distance from the box's Left and
    // Top: 25 - 10 - 1 = 14 and 15 - 10 - 1 = 4.
    forms_test::start_in_background(on_window(title, "mousemove --window %1 25 15 click 4 click 1 sleep 0.5 "
                                                     "mousemove --window %1 27 16 sleep 0.3 "
                                                     "click --repeat 2 --delay 40 1"));
    // The move handler logs only the first event at x 16, which is 27 - 10 - 1, so further motion
    // events do not change the log. It gets button 0, as no button is held during the move.
    const auto r = forms_test::run("log = \"\"\nmoved = false\n"
                                   "function down(p, b, s, x, y) log = log + \"down\" + string(b) + \"@\" + string(x) "
                                   "+ \",\" + string(y) + \" \" end\n"
                                   "function up(p, b, s, x, y) log = log + \"up\" + string(b) + \" \" end\n"
                                   "function clicked(p) log = log + \"click \" end\n"
                                   "function moving(p, b, s, x, y) if x = 16 and not moved then moved = true  "
                                   "log = log + \"move\" + string(b) + \" \" end end\n"
                                   "function double(p, b, s, x, y) log = log + \"double\" + string(b) + \" \"  "
                                   "p.ParentForm.Unload() end\n"
                                   "f = FormDialog(120, 80)\nf.Caption = \"" +
                                   title + R"("
p = FormPictureBox(f, 10, 10, 60, 40)
p.MouseDown = down
p.MouseUp = up
p.Click = clicked
p.MouseMove = moving
p.DoubleClick = double
f.Show(1)
[log] nl
)");
    // The wheel raises nothing; the first press of a pair only remembers its time.
    EXPECT_TRUE(r.has("down1@14,4 up1 click move0 down1@16,5 up1 click down1@16,5 double1 \n")) << r.out;
    EXPECT_FALSE(r.has("unrecognised signal")) << r.out;
}

} // namespace

namespace {

// The monochrome pixel form needs no display.
struct Mono_case {
    // The pixel rows as text, top row first; their number also serves as the height.
    std::vector<std::string> rows;
    int width;     // -1: not given in the value
    int expect_w;  // 0: refused
    // The expected bytes, row by row, with the leftmost pixel in the lowest bit. Empty means that
    // the bytes are not compared.
    std::vector<uint8_t> bits;
};

// Builds the group {width, height, row, ...}, or the rows alone when the width is -1.
void make_value(const Mono_case& c, Kex_symbol_rec* value)
{
    kex_init_group_return(value);
    Kex_symbol_rec cell;
    if (c.width >= 0) {
        cell.set_integer(c.width);
        kex_store_group_symbol(value, &cell);
        cell.set_integer(static_cast<int>(c.rows.size()));
        kex_store_group_symbol(value, &cell);
    }
    for (const std::string& row : c.rows) {
        cell.set_string(row.c_str());
        kex_store_group_symbol(value, &cell);
    }
}

// A row is either hexadecimal, with four pixels per digit, or has one character per pixel. Without
// a width the length of the first row decides: 8 digits give 32 pixels and 19 give 76, but 24
// characters give 24.
TEST(MonochromePixels, RowsReadInTheirFormByTheFirstRowsLength)
{
    const std::string chars24 = "1 0x                    ";
    // Blank and "0" are clear pixels while "1" and "x" are set, so pixels 0 and 3 give the byte 1
    // + 8 = 0x09.
    const Mono_case cases[] = {
        {{"FF00", "0F0F"}, 16, 16, {0xFF, 0x00, 0xF0, 0xF0}},
        {{"80"}, -1, 8, {0x01}},
        {{"12345678"}, -1, 32, {0x48, 0x2C, 0x6A, 0x1E}},
        {{chars24}, -1, 24, {0x09, 0x00, 0x00}},
        {{std::string(19, '1')}, -1, 76, {}},
        {{"FF00"}, 8, 0, {}},
        {{}, -1, 0, {}},
    };
    for (const Mono_case& c : cases) {
        Kex_symbol_rec value;
        make_value(c, &value);
        int w = 0, h = 0;
        std::vector<uint8_t> bits;
        const bool ok = for_read_monochrome_pixels(&value, &w, &h, &bits);
        // The message must not take the first row of the case that has none.
        EXPECT_EQ(ok, c.expect_w != 0) << (c.rows.empty() ? "" : c.rows[0]);
        if (!ok)
            continue;
        EXPECT_EQ(w, c.expect_w);
        EXPECT_EQ(h, static_cast<int>(c.rows.size()));
        if (!c.bits.empty()) {
            EXPECT_EQ(bits, c.bits) << c.rows[0];
        }
    }
}

// Three values that fail for different reasons: a group with two rows although its height says 1,
// a group whose third element is a number instead of a row, and a plain integer that is no group.
TEST(MonochromePixels, GroupsOfOtherShapesAreRefused)
{
    Kex_symbol_rec extra;
    make_value({{"FF"}, 8, 8, {}}, &extra);
    Kex_symbol_rec more;
    more.set_string("00");
    kex_store_group_symbol(&extra, &more);
    Kex_symbol_rec not_string;
    kex_init_group_return(&not_string);
    more.set_integer(3);
    kex_store_group_symbol(&not_string, &more);
    kex_store_group_symbol(&not_string, &more);
    kex_store_group_symbol(&not_string, &more);
    Kex_symbol_rec none;
    none.set_integer(1);
    int w = 0, h = 0;
    std::vector<uint8_t> bits;
    EXPECT_FALSE(for_read_monochrome_pixels(&extra, &w, &h, &bits));
    EXPECT_FALSE(for_read_monochrome_pixels(&not_string, &w, &h, &bits));
    EXPECT_FALSE(for_read_monochrome_pixels(&none, &w, &h, &bits));
}

// The same byte 0x01 is written in both forms; only the leftmost pixel is set, which gives "80" or
// a "1" followed by seven blanks.
TEST(MonochromePixels, WrittenInBothFormsAndReadBack)
{
    Kex_symbol_rec hex;
    for_write_monochrome_pixels(8, 1, false, {0x01}, &hex);
    Kex_symbol_rec chars;
    for_write_monochrome_pixels(8, 1, true, {0x01}, &chars);
    // Steps over width and height to the first row. The "?" stands for an element without text, so
    // that the comparison fails instead of reading a null pointer.
    auto row = [](const Kex_symbol_rec& group) {
        element_pointer at = nullptr;
        kex_group_get_first(&group, &at);
        kex_group_next(&at);
        kex_group_next(&at);
        const char* text = kex_get_string_readonly(at);
        return std::string(text != nullptr ? text : "?");
    };
    EXPECT_EQ(row(hex), "80");
    EXPECT_EQ(row(chars), "1       ");
    EXPECT_EQ(kex_group_length(&hex), 3);
    // Written hexadecimal rows read back to the same bits.
    const std::vector<uint8_t> bits = {0x81, 0x42, 0x1F, 0x00};
    Kex_symbol_rec written;
    for_write_monochrome_pixels(16, 2, false, bits, &written);
    int w = 0, h = 0;
    std::vector<uint8_t> back;
    ASSERT_TRUE(for_read_monochrome_pixels(&written, &w, &h, &back));
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(back, bits);
}

} // namespace

namespace {

// Has its own display check in the test body, which skips the test when the wanted depth cannot be
// used.
class ShapesPicture : public ::testing::TestWithParam<int> {};

// Every figure, a line of each pen and a picture box with a picture and
// elements of its own, compared coarsely with a reference picture.
TEST_P(ShapesPicture, EveryFigureLooksAsBefore)
{
    std::string why;
    if (!forms_test::use_display(GetParam(), &why))
        GTEST_SKIP() << why;
    const std::string title = "Shapes" + std::to_string(GetParam());
    // The ten figures start at x 8 and are 30 apart, so the last one starts at 278 and its width
    // of 20 stays inside the 320 of the form. Line k is hidden while its pen changes, so it is
    // drawn with pen 7 only. The circle and line m use the coordinates of the picture box: m runs
    // from its lower left corner (0, 49) to the upper right one.
    const auto r = forms_test::run("f = FormDialog(320, 160)\nf.Caption = \"" + title + R"("
types = {0, 1, 2, 3, 6, 7, 10, 11, 12, 13}
x = 8
for t in types
  s = FormShape(f, x, 10, 20, 30)  s.Shape = t  s.BorderColor = 128
  x = x + 30
end
l = FormLine(f, 10, 60, 300, 60)  l.BorderColor = {200, 0, 0}
k = FormLine(f, 10, 66, 300, 90)  k.Visible = false  k.DrawMode = 7  k.Visible = true
p = FormPictureBox(f, 10, 100, 120, 50)
p.AutoSize = false
p.Picture = {16, 4, "F00F", "0FF0", "0FF0", "F00F"}
p.Width = 120  p.Height = 50
c = FormShape(p, 60, 5, 40, 40)  c.Shape = "circle"  c.BorderColor = 32768
m = FormLine(p, 0, 49, 119, 0)
f.Show(0)
)");
    ASSERT_EQ(r.status, 0) << r.out;
    const gui::Image image = shot_of(title);
    ASSERT_GT(image.width, 0);
    EXPECT_TRUE(gui::matches_reference(image,
                                       std::string(ZOR_TEST_DATA) + "/references/shapes_depth" +
                                           std::to_string(GetParam()) + ".png",
                                       "shapes_depth" + std::to_string(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Depths, ShapesPicture, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

} // namespace
