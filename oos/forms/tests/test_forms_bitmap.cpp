// Bitmap widgets: properties read back and refused, drawing checked on the
// server, events through synthetic input, parents destroyed under them,
// and image files drawn into widgets.

#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "gui_harness.h"

#include "forms/forms.h"
#include "frame/zor_color.h"
#include "kex/kex.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

using forms_test::on_window;

// Runs short scripts that create and change FormBitmap widgets, then compares what they print, or
// the pixels their window shows, with expected values at display depths 8 and 24. Painting tests
// leave the form open with Show(0), so that shot() can process the pending events and take a
// screenshot that colour_at() samples. Input tests start a background command first, because
// Show(1) holds the script until the form is unloaded; the command therefore ends with a click on
// the stop button. Some expected colours depend on whether a colour table exists.
class BitmapAtDepth : public forms_test::At_depth {};

// Pasted into a script after its form f exists. The button starts at y 150 and is 20 high, so the
// form must reach beyond 170; the scripts that use it make it 180 high.
const char* const stop_button = R"(
function stop(b) b.ParentForm.Unload() end
stopper = FormCommandButton(f, 0, 150, 60, 20, "Stop")  stopper.Click = stop
)";
// Appended to other input, hence the leading space. The pause lets earlier events arrive first.
// (30, 160) is the middle of the 60 by 20 button at (0, 150), and clicking it unloads the form, so
// no input for the form can follow.
const char* const click_stop = " sleep 0.3 mousemove --window %1 30 160 click 1";

TEST_P(BitmapAtDepth, PropertiesReadBackAndLimitsAreReported)
{
    // A refused setter prints an error and keeps the old value: Width 0 and Height -2 fail, then
    // Width 8 succeeds, which leaves 8 by 3. GetColor(8, 0) is therefore one column past the end.
    // c.BackColor prints nothing because c has received b's image, while e has neither image nor
    // parent and is refused each time.
    const auto r = forms_test::run(R"(
f = FormDialog(200, 150)
b = FormBitmap({4, 3, {255, 0, 0}}, f, 10, 20)
[type(b)] ` ` [b.Valid] ` ` [b.Width] ` ` [b.Height] ` ` [b.Left] ` ` [b.Top] ` ` [b.Visible] ` ` [b.Transparent] nl
[b.NumberOfColors] ` ` [b.Palette] ` ` [b.BackColor] ` ` [b.NumberUndo] nl
[b.Data] nl
b.Left = -1  b.Top = -5  [b.Left] ` ` [b.Top] nl
b.Width = 0  b.Height = -2  b.Width = 8  [b.Width] ` ` [b.Height] nl
[b.DrawPoint(1, 1, {0, 0, 255})] ` ` [b.GetColor(1, 1)] ` ` [b.NumberOfColors] nl
[b.DrawPoint(1, 1, {0, 0})] ` ` [b.DrawPoint(1, 1, {0, 0, 256})] nl
[b.GetColor(-1, 0)] nl
[b.GetColor(8, 0)] nl
b.Monochrome = false  b.Greyscale = false  [b.NumberOfColors] ` ` [b.Monochrome] ` ` [b.Greyscale] nl
b.Greyscale = true  [b.Greyscale] ` ` [b.Palette] nl
b.Monochrome = true  [b.Monochrome] nl
c = FormBitmap()
[c.Valid] ` ` [c.Width] nl
c.Data = {b}  [c.Valid] ` ` [c.Width] ` ` [c.Height] nl
c.BackColor = {1, 2, 3}
e = FormBitmap()
e.BackColor = {1, 2, 3}
e.Click = stop  e.DoubleClick = stop  e.Move = stop
[e.RemoveCallbacks()] nl
s = b.SubImage(100, 100, 4, 4, 1.0)
d = b.Duplicate()
[d.Width] ` ` [d.Height] ` ` [d.Left] ` ` [d.Top] ` ` [d.Visible] nl
function stop(x) end
f.Unload()
)");
    // Where the layer's display keeps a colour table (the indexed screen),
    // an image's indices are the table's pixels and its greys are the
    // table's nearest numbered colours, which hold no dark grey; elsewhere
    // the image's own map numbers and keeps them.
    const long table_red = col_get_pixel_from_rgb(255, 0, 0);
    // A negative pixel means that no table numbers the colours; the image then calls its first
    // colour 1. The lookup has to follow the script, whose form may be what creates the table.
    const std::string red = table_red >= 0 ? std::to_string(table_red) : "1";
    // Red is the lighter of the two greys: (200, 0, 0) gives 68 in a later test, and 68 * 255 /
    // 200 is about 87. The 39 comes from the blue point.
    std::string greys = "true { { 2, { 39, 39, 39 } }, { 3, { 87, 87, 87 } } }\n";
    if (table_red >= 0) {
        const long dark = col_get_pixel_from_rgb(39, 39, 39), light = col_get_pixel_from_rgb(87, 87, 87);
        const std::string d = "{ " + std::to_string(dark) + ", { 0, 75, 25 } }";
        const std::string l = "{ " + std::to_string(light) + ", { 80, 85, 75 } }";
        // The palette is listed by rising index, and which of the two pixels is lower depends on
        // the table, so the order is decided here.
        greys = "false { " + (dark < light ? d + ", " + l : l + ", " + d) + " }\n";
    }
    // One row of the 4 pixel wide image; the expected Data repeats it for each of the 3 rows.
    const std::string row = "{ " + red + ", " + red + ", " + red + ", " + red + " }";
    // Errors and printed values share one stream, so this comparison also fixes their order. The
    // duplicate takes size and place from b.
    EXPECT_EQ(r.out, "FormsBitmap true 4 3 10 20 false false\n"
                     "1 { { " + red + ", { 255, 0, 0 } } } { 255, 0, 0 } 0\n"
                     "{ 4, 3, { " + row + ", " + row + ", " + row + " }, { { " + red + ", { 255, 0, 0 } } } }\n"
                     "ERROR: Forms_Bitmap::set_Left - value must be >= 0.\n"
                     "ERROR: Forms_Bitmap::set_Top - value must be >= 0.\n"
                     "10 20\n"
                     "ERROR: Forms_Bitmap::set_Width - value must be > 0.\n"
                     "ERROR: Forms_Bitmap::set_Height - value must be > 0.\n"
                     "8 3\n"
                     "true { 0, 0, 255 } 2\n"
                     "false false\n"
                     "ERROR: Forms_Bitmap::method_GetColor - bitmap is invalid or specified coordinates too large.\n"
                     "{  }\n"
                     "ERROR: Forms_Bitmap::method_GetColor - bitmap is invalid or specified coordinates too large.\n"
                     "{  }\n"
                     "2 false false\n" +
                     greys +
                     "true\n"
                     "false 0\n"
                     "true 8 3\n"
                     "ERROR: Forms_Bitmap::set_BackColor - cannot change background color of invalid bitmap.\n"
                     "ERROR: Forms_Bitmap::set_Click - no parent widget exists.\n"
                     "ERROR: Forms_Bitmap::set_DoubleClick - no parent widget exists.\n"
                     "ERROR: Forms_Bitmap::set_Move - no parent widget exists.\n"
                     "ERROR: Forms_Bitmap::method_RemoveCallbacks - no parent widget exists.\n"
                     "false\n"
                     "ERROR: Zor_bitmap::get_sub_image - wrong clip rectangle: x:100 y:100 w:4 h:4  scale:1.000000  "
                     "size of source bitmap: 8 3 .\n"
                     "ERROR: Forms_Bitmap::method_GetSubImage - failed to get sub image.\n"
                     "8 3 10 20 false\n");
}

// Each case runs in a program of its own, so a value changed by one assignment cannot influence
// the next. The callback properties are checked through the width, which shows that the image
// survived the refusal.
TEST_P(BitmapAtDepth, WrongTypesAreRefusedAndChangeNothing)
{
    struct Case {
        const char* statement;
        const char* check;
        const char* expected;
    };
    const Case cases[] = {
        {"b.Data = \"picture.gif\"", "[b.Width]", "4"},
        {"b.Data = 5", "[b.Width]", "4"},
        {"b.Left = \"1\"", "[b.Left]", "10"},
        {"b.Top = 1.5", "[b.Top]", "20"},
        {"b.Width = true", "[b.Width]", "4"},
        {"b.Visible = \"x\"", "[b.Visible]", "false"},
        {"b.Transparent = 1", "[b.Transparent]", "false"},
        {"b.BackColor = 5", "[b.BackColor]", "{ 255, 0, 0 }"},
        {"b.Monochrome = 1", "[b.NumberOfColors]", "1"},
        {"b.Greyscale = \"yes\"", "[b.Greyscale]", "false"},
        {"b.Click = 3", "[b.Width]", "4"},
        {"b.DoubleClick = {1}", "[b.Width]", "4"},
        {"b.Move = \"p\"", "[b.Width]", "4"},
    };
    for (const Case& c : cases) {
        const std::string program = std::string("f = FormDialog(200, 150)\n"
                                                "b = FormBitmap({4, 3, {255, 0, 0}}, f, 10, 20)\n"
                                                "x = 0\n") +
                                    c.statement + "\n" + c.check + "\nf.Unload()\n";
        const auto r = forms_test::run(program);
        EXPECT_TRUE(r.has("line 4 : Assigment for attribute of wrong type")) << c.statement << "\n" << r.out;
        const std::string tail = c.expected;
        // The check is the last thing printed, without a newline, so the output must end with the
        // old value. This also shows that the script goes on after a refused assignment.
        EXPECT_TRUE(r.out.ends_with(tail)) << c.statement << "\n" << r.out;
    }
    // A method argument of another type matches no parameter list.
    const auto r = forms_test::run("b = FormBitmap({4, 3, {255, 0, 0}})\nb.Rotate(90, 0, 0)\n");
    // The integer 90 is not accepted where Rotate wants a real.
    EXPECT_TRUE(r.has("method argument error : valid arguments are : (real, integer, integer)")) << r.out;
}

TEST_P(BitmapAtDepth, FormBitmapRefusesWrongArguments)
{
    const std::string refusal = "Invalid parameter sequence : (group Data, object Parent, integer Left, integer Top, "
                                "integer Width, integer Height) expected";
    // In order: data that is no group, a parent that is no object, a negative Left, a zero Width,
    // and seven arguments where six are the limit.
    for (const char* call : {"FormBitmap(\"file\")", "FormBitmap({2, 2, {1, 2, 3}}, 5)",
                             "FormBitmap({2, 2, {1, 2, 3}}, f, -1)", "FormBitmap({2, 2, {1, 2, 3}}, f, 0, 0, 0, 5)",
                             "FormBitmap({2, 2, {1, 2, 3}}, f, 0, 0, 5, 5, 1)"}) {
        const auto r = forms_test::run(std::string("f = FormDialog(100, 100)\nx = ") + call + "\nf.Unload()\n");
        EXPECT_TRUE(r.has(refusal)) << call << "\n" << r.out;
    }
    // Width and height resize an image that is there, or make a new one.
    const auto r = forms_test::run(R"(
f = FormDialog(100, 100)
a = FormBitmap({2, 2, {1, 2, 3}}, f, 0, 0, 6, 5)
n = FormBitmap({}, f, 3, 4, 7, 9)
[a.Width] ` ` [a.Height] ` ` [a.GetColor(5, 4)] ` ` [n.Width] ` ` [n.Height] ` ` [n.Left] ` ` [n.Top] ` ` [type(a.Parent)] nl
f.Unload()
)");
    // Pixel (5, 4) is the last one of the 2 by 2 image after it was stretched to 6 by 5, so its
    // colour shows that the resize filled the whole area. The empty group gives n a new 7 by 9
    // image.
    EXPECT_TRUE(r.has("6 5 { 1, 2, 3 } 7 9 3 4 FormsForm\n")) << r.out;
}

TEST_P(BitmapAtDepth, ImageOperationsAndTheClipboardWorkOnTheirArguments)
{
    // With transparency on, Invert leaves the white background alone and turns only the black
    // point white, so both pixels read white. With it off, everything becomes black. StoreUndo has
    // to come before DrawLine, because Undo(1) goes back to the stored image and so turns the
    // green pixel black again.
    const auto r = forms_test::run(R"(
f = FormDialog(100, 100)
b = FormBitmap({4, 4, {255, 255, 255}})
b.DrawPoint(0, 0, {0, 0, 0})
b.Transparent = true
b.Invert()
[b.GetColor(1, 1)] ` ` [b.GetColor(0, 0)] nl
b.Transparent = false
b.Invert()
[b.GetColor(1, 1)] nl
[b.StoreUndo()] ` ` [b.DrawLine(0, 3, 3, 3, {0, 255, 0})] ` ` [b.GetColor(1, 3)] ` ` [b.NumberUndo] nl
[b.Undo(1)] ` ` [b.GetColor(1, 3)] nl
c = FormBitmap({2, 2, {0, 0, 255}})
b.DrawFilledRectangle(0, 0, 2, 2, {255, 0, 0})
[c.Copy(b, 0, 0, 2, 2)] ` ` [c.GetColor(0, 0)] nl
[b.Paste(c, 0, 0, false)] ` ` [c.GetColor(0, 0)] ` ` [b.GetColor(3, 3)] nl
[b.ChangeColor({255, 0, 0}, {0, 255, 255})] ` ` [b.GetColor(0, 0)] ` ` [b.ChangeColor({0, 0}, {1, 2, 3})] ` ` [b.ChangeColor({0, 0, 256}, {1, 2, 3})] nl
[b.Resize(8, 2)] ` ` [b.Width] ` ` [b.Height] ` ` [b.Extend(10, 4)] ` ` [b.Width] ` ` [b.Height] nl
f.Unload()
)");
    // Copy reads from its argument: c stays blue while the red square of b is taken. Paste writes
    // into its argument: c turns red and b keeps its black pixel at (3, 3). ChangeColor refuses a
    // colour with two components or with a component of 256.
    EXPECT_EQ(r.out, "{ 255, 255, 255 } { 255, 255, 255 }\n"
                     "{ 0, 0, 0 }\n"
                     "true true { 0, 255, 0 } 1\n"
                     "true { 0, 0, 0 }\n"
                     "true { 0, 0, 255 }\n"
                     "true { 255, 0, 0 } { 0, 0, 0 }\n"
                     "true { 0, 255, 255 } false false\n"
                     "true 8 2 true 10 4\n");
}

TEST_P(BitmapAtDepth, ShapesAndTextsAreDrawnByTheServerIntoTheImage)
{
    // The colour {0, 0} lacks a component, so the second DrawText fails. The rectangle is drawn
    // last and starts at (0, 0), which makes that corner blue. Zooming in on a 10 by 10 part keeps
    // the image 30 wide.
    const auto r = forms_test::run(R"(
f = FormDialog(100, 100)
t = FormBitmap({30, 14, {255, 255, 255}})
[t.DrawText("Ab", 2, 2, {0, 0, 0}, "", 0.0, false)] ` ` [t.NumberOfColors] ` ` [t.DrawText("Ab", 2, 2, {0, 0}, "", 0.0, false)] nl
[t.DrawCircle(15, 7, 5, {255, 0, 0})] ` ` [t.DrawEllips(15, 7, 8, 3, {0, 255, 0})] ` ` [t.DrawRectangle(0, 0, 29, 13, {0, 0, 255})] ` ` [t.NumberOfColors] ` ` [t.GetColor(0, 0)] nl
[t.MirrorX()] ` ` [t.MirrorY()] ` ` [t.Pan(2, 0)] ` ` [t.ZoomIn(0, 0, 10, 10)] ` ` [t.Width] nl
f.Unload()
)");
    // Text in black, then red, green and blue figures: five colours.
    EXPECT_EQ(r.out, "true 2 false\n"
                     "true true true 5 { 0, 0, 255 }\n"
                     "true true true true 30\n");
}

TEST_P(BitmapAtDepth, AShapeWidgetIsDrawnIntoTheImageWithItsPlaceAndColour)
{
    // 16711680 is 0xff0000, which is red 255 with no green or blue. The shape starts at (2, 3) and
    // measures 10 by 6, so its opposite corner is (12, 9). Pixel (6, 5) lies inside the outline
    // and (20, 3) to the right of it.
    const auto r = forms_test::run(R"(
f = FormDialog(100, 100)
s = FormShape(f, 2, 3, 10, 6)
s.BorderColor = 16711680
t = FormBitmap({30, 14, {255, 255, 255}})
[t.DrawShape(s)] ` ` [t.GetColor(2, 3)] ` ` [t.GetColor(12, 9)] ` ` [t.GetColor(6, 5)] ` ` [t.GetColor(20, 3)] nl
f.Unload()
)");
    // The outline in the shape's colour at its corners (as X draws a
    // rectangle: one pixel beyond the width and height), the inside and the
    // rest untouched.
    EXPECT_EQ(r.out, "true { 255, 0, 0 } { 255, 0, 0 } { 255, 255, 255 } { 255, 255, 255 }\n") << r.out;
}

// The mean colour of a square of the screenshot.
struct Rgb {
    int r = 0, g = 0, b = 0;
};
// Reads a single pixel. Rows follow each other without padding, three bytes to a pixel: in an
// image 200 wide, (15, 35) starts at byte (35 * 200 + 15) * 3 = 21045. There is no range check, so
// x and y must lie inside the image.
Rgb colour_at(const gui::Image& image, int x, int y)
{
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(x)) * 3;
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

// The script has already returned, so the form's events are handled only while this function
// processes them. The first round lets the window appear, the second lets it paint before the
// picture is taken. EXPECT is used because gtest's ASSERT macros cannot stand in a function that
// returns a value.
gui::Image shot(const std::string& title)
{
    forms_test::process_events_for(0.4);
    const unsigned long window = gui::wait_window(forms_test::display(), title);
    forms_test::process_events_for(0.3);
    gui::Image image;
    EXPECT_TRUE(gui::screenshot(forms_test::display(), window, image));
    return image;
}

TEST_P(BitmapAtDepth, PaintedIntoItsParentOnceMappedAndErasedWhenHidden)
{
    // Visible before the form is shown: painted when it is mapped. The
    // second image is made visible and hidden again before: never painted.
    const auto r = forms_test::run(R"(
f = FormDialog(200, 150)
f.Caption = "Paint"
b = FormBitmap({40, 30, {255, 0, 0}}, f, 10, 20)
b.DrawFilledRectangle(20, 0, 20, 30, {0, 0, 255})
b.Visible = true
h = FormBitmap({30, 30, {0, 255, 0}}, f, 120, 20)
h.Visible = true  h.Visible = false
f.Show(0)
)");
    ASSERT_EQ(r.status, 0) << r.out;
    gui::Image image = shot("Paint");
    // This must stop the test, since colour_at() indexes the pixels directly and a failed
    // screenshot may have none.
    ASSERT_GT(image.width, 160);
    // The image covers x 10 to 49 and y 20 to 49 of the form, and its blue half starts at x 30. So
    // x 15 is red, 45 is blue and 60 lies beyond it, while 130 falls within the hidden image at
    // 120 to 149.
    const Rgb red = colour_at(image, 15, 35), blue = colour_at(image, 45, 35), hidden = colour_at(image, 130, 35);
    const Rgb outside = colour_at(image, 60, 35);
    EXPECT_TRUE(red.r > 200 && red.g < 40 && red.b < 40) << red.r << "," << red.g << "," << red.b;
    EXPECT_TRUE(blue.r < 40 && blue.g < 40 && blue.b > 200) << blue.r << "," << blue.g << "," << blue.b;
    EXPECT_FALSE(hidden.g > 200 && hidden.r < 40) << "hidden image painted";
    EXPECT_FALSE(outside.r > 200 && outside.g < 40) << "painted beyond the image";
}

TEST_P(BitmapAtDepth, MovingAndHidingRepaintTheParent)
{
    // Here the changes come after Show, unlike in the test before. The move takes b from x 10 to
    // 39 over to x 100 to 129, and n is shown and hidden again at (10, 80).
    const auto r = forms_test::run(R"(
f = FormDialog(200, 150)
f.Caption = "Move"
b = FormBitmap({30, 30, {255, 0, 0}}, f, 10, 20)
f.Show(0)
b.Visible = true
b.Left = 100
n = FormBitmap({30, 30, {0, 255, 0}}, f, 10, 80)
n.Visible = true
n.Visible = false
)");
    ASSERT_EQ(r.status, 0) << r.out;
    gui::Image image = shot("Move");
    const Rgb old_place = colour_at(image, 20, 30), new_place = colour_at(image, 110, 30), gone = colour_at(image, 20, 90);
    // The form's own colour is not known here, so an erased place is only required not to show the
    // image's colour.
    EXPECT_FALSE(old_place.r > 200 && old_place.g < 40) << "old place not erased";
    EXPECT_TRUE(new_place.r > 200 && new_place.g < 40) << new_place.r << "," << new_place.g << "," << new_place.b;
    EXPECT_FALSE(gone.g > 200 && gone.r < 40) << "hidden image left on the form";
}

TEST_P(BitmapAtDepth, ClicksInsideTheImageCallEveryProcedureInImageCoordinates)
{
    // Subtracting the image's place gives the expected coordinates: (15, 25) becomes (5, 5) for b
    // at (10, 20), and (130, 30) becomes (10, 10) for h at (120, 20). The X button 3 reaches the
    // procedure as 2. h is never made visible, yet its Click procedure is called.
    forms_test::start_in_background(on_window(
        "Clicks", "mousemove --window %1 15 25 click 1 sleep 0.1 mousemove --window %1 100 100 click 1 sleep 0.1 "
                  "mousemove --window %1 49 49 click 3 sleep 0.1 mousemove --window %1 130 30 click 1" +
                      std::string(click_stop)));
    const auto r = forms_test::run(R"(
log = ""
function one(bm, button, shift, x, y) log = log + "one:" + string(button) + "@" + string(x) + "," + string(y) + " " end
function two(bm, button, shift, x, y) log = log + "two " end
function hidden(bm, button, shift, x, y) log = log + "hidden:" + string(x) + "," + string(y) + " " end
f = FormDialog(200, 180)
f.Caption = "Clicks"
b = FormBitmap({40, 30, {255, 0, 0}}, f, 10, 20)
b.Visible = true
b.Click = one  b.Click = two
h = FormBitmap({20, 20, {0, 0, 255}}, f, 120, 20)
h.Click = hidden
)" + std::string(stop_button) + R"(
f.Show(1)
[log] nl
)");
    // (100, 100) lies outside both images; (49, 49) is the last pixel of b.
    EXPECT_TRUE(r.has("one:1@5,5 two one:2@39,29 two hidden:10,10 \n") ||
                r.has("two one:1@5,5 two one:2@39,29 hidden:10,10 \n"))
        << r.out;
}

TEST_P(BitmapAtDepth, DoubleClicksAndMovesOverTheImage)
{
    // The pause of 0.5 seconds separates the single click from the pair, whose presses are 60
    // milliseconds apart; without it the first click could count towards a double click.
    forms_test::start_in_background(on_window(
        "Double", "mousemove --window %1 20 30 click 1 sleep 0.5 click --repeat 2 --delay 60 1 sleep 0.2 "
                  "mousemove --window %1 25 32 sleep 0.1 mousemove --window %1 150 100" +
                      std::string(click_stop)));
    const auto r = forms_test::run(R"(
doubles = 0  moves = ""
function twice(bm, button, shift, x, y) doubles = doubles + 1 end
function moved(bm, button, shift, x, y) moves = moves + string(button) + "@" + string(x) + "," + string(y) + " " end
f = FormDialog(200, 180)
f.Caption = "Double"
b = FormBitmap({40, 30, {255, 0, 0}}, f, 10, 20)
b.DoubleClick = twice
b.Move = moved
)" + std::string(stop_button) + R"(
f.Show(1)
[doubles] nl
[moves] nl
)");
    // One single click, then a double click: the second press of the pair.
    EXPECT_TRUE(r.has("1\n")) << r.out;
    // Form position (25, 32) less the image's place (10, 20) is (15, 12), and 0 stands for a move
    // with no button held. The last move, to (150, 100), would appear as 140,80 if it were passed
    // on.
    EXPECT_TRUE(r.has("0@15,12 ")) << r.out;
    EXPECT_FALSE(r.has("@140,")) << "a move outside the image called the procedure\n" << r.out;
}

TEST_P(BitmapAtDepth, SnapshotTakesAWidgetsWindowAndTransparencyKeepsTheBackground)
{
    // The snapshot starts outside the form but keeps its full size of 30 by 20. A bitmap is no
    // widget to take a picture from, so the second call fails and s keeps its image. In t the
    // white background stays white through both conversions because it is transparent.
    const auto r = forms_test::run(R"(
f = FormDialog(200, 150)
f.Caption = "Snap"
p = FormBitmap({30, 20, {0, 0, 255}}, f, 0, 0)
p.Visible = true
f.Show(0)
p.Redraw()
s = FormBitmap()
[s.Snapshot(f, -5, -5, 30, 20, false)] ` ` [s.Valid] ` ` [s.Width] ` ` [s.Height] ` ` [s.GetColor(10, 10)] nl
[s.Snapshot(s, 0, 0, 1, 1, false)] ` ` [s.Width] nl
t = FormBitmap({6, 6, {255, 255, 255}})
t.DrawFilledRectangle(1, 1, 4, 4, {200, 0, 0})
t.Transparent = true
t.Greyscale = true
[t.GetColor(0, 0)] ` ` [t.GetColor(2, 2)] nl
t.Monochrome = true
[t.GetColor(0, 0)] ` ` [t.Monochrome] nl
f.Unload()
)");
    EXPECT_TRUE(r.has("true true 30 20 { 0, 0, 255 }\n")) << r.out;
    EXPECT_TRUE(r.has("ERROR: Forms_Bitmap::method_Snapshot - unable to get widget from first parameter.\n"
                      "true 30\n"))
        << r.out;
    // The grey of (200, 0, 0) is 68, on a display with a colour table its
    // nearest numbered colour.
    const std::string grey = col_get_default_colortable() != nullptr ? "{ 80, 85, 75 }" : "{ 68, 68, 68 }";
    EXPECT_TRUE(r.has("{ 255, 255, 255 } " + grey + "\n{ 255, 255, 255 } true\n")) << r.out;
}

// f is shown, so b is the painted image; g never is, so w is the one still waiting when its parent
// goes.
TEST_P(BitmapAtDepth, ParentDestroyedUnderAVisibleBitmapWithCallbacks)
{
    // Every state: visible and painted, waiting for the map, with callback
    // records; the parent goes and the bitmap stays an image.
    const auto r = forms_test::run(R"(
function p(bm, button, shift, x, y) end
f = FormDialog(200, 150)
b = FormBitmap({20, 20, {255, 0, 0}}, f, 10, 20)
b.Visible = true
b.Click = p  b.Move = p  b.DoubleClick = p
g = FormDialog(100, 100)
w = FormBitmap({20, 20, {0, 255, 0}}, g, 0, 0)
w.Visible = true
f.Show(0)
f.Unload()
g.Unload()
[b.Valid] ` ` [b.Width] ` ` [b.Visible] ` ` [w.Valid] nl
b.Click = p
[b.RemoveCallbacks()] nl
b.Visible = true  b.Left = 5  [b.Redraw()] ` ` [b.Erase()] ` ` [b.Left] nl
k = FormDialog(100, 100)
b.Parent = k
[type(b.Parent)] nl
b.Click = p
[b.DetachParent()] ` ` [b.Visible] nl
k.Unload()
b.Parent = g
)");
    // Losing the parent hides b but keeps its pixels. Without a parent, callbacks are refused,
    // while Left, Redraw and Erase still succeed. A new parent makes Click acceptable again, and
    // detaching from it leaves b hidden.
    EXPECT_TRUE(r.has("true 20 false true\n"
                      "ERROR: Forms_Bitmap::set_Click - no parent widget exists.\n"
                      "ERROR: Forms_Bitmap::method_RemoveCallbacks - no parent widget exists.\n"
                      "false\n"
                      "true true 5\n"
                      "FormsForm\n"
                      "true false\n"))
        << r.out;
    // A destroyed form's value is no parent.
    EXPECT_TRUE(r.has("ERROR: Forms_Bitmap::set_Parent - unsuitable object of type 'FormsForm")) << r.out;
}

TEST_P(BitmapAtDepth, BitmapDrawPaintsAFileIntoAFormWhenItIsMapped)
{
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char scratch[] = "/tmp/zor_bitmap_draw_XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    const std::string file = std::string(scratch) + "/blue.gif";
    const auto r = forms_test::run(R"(
f = FormDialog(200, 150)
f.Caption = "Drawn"
b = FormBitmap({10, 10, {0, 0, 255}})
[b.Write(")" + file + R"(", "", false)] nl
bitmap_draw(")" + file + R"(", f, 20, 30, 50, 40)
c = FormBitmap({ b })
[c.Width] ` ` [c.GetColor(3, 3)] nl
f.Show(0)
)");
    EXPECT_EQ(r.out, "true\n10 { 0, 0, 255 }\n");
    gui::Image image = shot("Drawn");
    // The area spans x 20 to 69 and y 30 to 69. (60, 60) lies 40 and 30 pixels into it, beyond the
    // file's own 10 by 10, so blue there shows that the image was scaled to the area.
    const Rgb inside = colour_at(image, 60, 60), outside = colour_at(image, 80, 90);
    EXPECT_TRUE(inside.b > 200 && inside.r < 40 && inside.g < 40) << inside.r << "," << inside.g << "," << inside.b;
    EXPECT_FALSE(outside.b > 200 && outside.r < 40) << "drawn beyond its area";
    // An unreadable file, a file name of the wrong type and a missing widget all get the same
    // syntax message.
    for (const char* call : {"bitmap_draw(\"/nonexistent.gif\", f)", "bitmap_draw(5, f)", "bitmap_draw(\"x.gif\")"}) {
        const auto e = forms_test::run(std::string("f = FormDialog(100, 100)\n") + call + "\nf.Unload()\n");
        EXPECT_TRUE(e.has("ERROR: KEX function 'bitmap_draw':\n       Syntax: bitmap_draw (string:filename, "
                          "Form|Zor_viewport_window|Window:widget, \\[,int:x, int:y, int:w, int:h, "
                          "boolean:transparent] )"))
            << call << "\n" << e.out;
    }
    // rmdir removes only an empty directory, so the file has to go first.
    std::remove(file.c_str());
    rmdir(scratch);
}

INSTANTIATE_TEST_SUITE_P(Depths, BitmapAtDepth, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

} // namespace
