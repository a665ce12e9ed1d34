// The widgets' X services on the test server: geometry with its rounding,
// distances of points from a widget, screen conversions, children, the
// windows of events and the purge of pending events.

#include "forms_test_support.h"

#include "forms/forms.h"

#include "runtime/mes_print.h"

#include <Xm/BulletinB.h>
#include <Xm/DrawingA.h>
#include <Xm/Label.h>
#include <X11/Shell.h>

#include <vector>

namespace {

// Each test starts from a fresh shell on the test server, holding a board with two labels at known
// places, and calls the services on those live widgets. Error paths are checked through the text
// that Mes_print_capture collects while it is in scope. The display comes from for_get_display and
// is not closed between tests, so events still pending in its queue must be purged before a test
// counts any. Results handed out as allocated memory are released by the test with XtFree or
// XDestroyImage.
class XServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP and a failed ASSERT return from SetUp at once, yet TearDown still runs, which
        // is why the members start as null.
        std::string why;
        if (!forms_test::use_display(24, &why))
            GTEST_SKIP() << why << " (scripts/test starts them)";
        ASSERT_NE(for_kex_init(), nullptr);
        display = for_get_display();
        ASSERT_NE(display, nullptr);
        shell = XtVaAppCreateShell("xservices", "Kex", topLevelShellWidgetClass, display, XtNwidth, 300,
                                   XtNheight, 200, nullptr);
        // A bulletin board's margins are the least gap between its edge and a child. At zero a
        // label may sit at y 0, as the geometry test asks.
        board = XtVaCreateManagedWidget("board", xmBulletinBoardWidgetClass, shell, XmNmarginWidth, 0,
                                        XmNmarginHeight, 0, XtNwidth, 300, XtNheight, 200, nullptr);
        // With XmNrecomputeSize False the label keeps its 100 x 20 when its font or text changes.
        // The distance cases count on these numbers.
        label = XtVaCreateManagedWidget("first", xmLabelWidgetClass, board, XtNx, 10, XtNy, 5, XtNwidth, 100,
                                        XtNheight, 20, XmNrecomputeSize, False, nullptr);
        other = XtVaCreateManagedWidget("second", xmLabelWidgetClass, board, XtNx, 150, XtNy, 50, XtNwidth, 40,
                                        XtNheight, 30, XmNrecomputeSize, False, nullptr);
        XtRealizeWidget(shell);
        // Window ids exist once the shell is realized, but the image grab also needs the label
        // mapped and viewable. The XSync with False keeps the arrived events in the queue.
        frm_wait_until_viewable(label);
        XSync(display, False);
    }
    void TearDown() override
    {
        // Destroying the shell takes the board and the labels with it.
        if (shell != nullptr)
            XtDestroyWidget(shell);
        if (display != nullptr)
            XSync(display, False);
    }

    // Sends itself an expose event of the window.
    void expose(Window w, int x)
    {
        // XSendEvent merely buffers the request, so a caller must XSync before it looks for the
        // event in the queue. The propagate argument False limits delivery to clients that
        // selected exposures on w itself.
        XEvent e{};
        e.xexpose.type = Expose;
        e.xexpose.display = display;
        e.xexpose.window = w;
        e.xexpose.x = x;
        e.xexpose.width = e.xexpose.height = 1;
        XSendEvent(display, w, False, ExposureMask, &e);
    }
    // Counts matching events without using them up: the whole queue is read out, then put back.
    int queued(int type, Window w)
    {
        XSync(display, False);
        int n = 0;
        std::vector<XEvent> all;
        while (XPending(display) > 0) {
            XEvent e;
            XNextEvent(display, &e);
            all.push_back(e);
            if (e.type == type && e.xany.window == w)
                ++n;
        }
        // XPutBackEvent pushes onto the head of the queue, so going backwards restores the order:
        // for A B C, pushing C, B, A leaves A B C.
        for (auto e = all.rbegin(); e != all.rend(); ++e)
            XPutBackEvent(display, &*e);
        return n;
    }

    Display* display = nullptr;
    Widget shell = nullptr, board = nullptr, label = nullptr, other = nullptr;
};

TEST_F(XServices, GeometryIsRoundedToWholePixels)
{
    // The wanted size is rounded before comparing: 100.4 and 19.6 become 100 and 20, which match,
    // while 100.5 becomes 101 and does not.
    EXPECT_TRUE(frm_has_size(label, 100.4, 19.6));
    EXPECT_FALSE(frm_has_size(label, 100.5, 20));
    frm_set_size(label, 120.5, 30.2);
    double w = 0, h = 0;
    frm_get_widget_size(label, &w, &h);
    EXPECT_EQ(w, 121);
    EXPECT_EQ(h, 30);
    frm_set_position(label, 12.5, -0.4);
    // Starting from 1 shows that the 0 read back for y was really written; it comes from -0.4
    // rounded.
    double x = 1, y = 1;
    frm_get_widget_position(label, &x, &y);
    EXPECT_EQ(x, 13);
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(frm_has_position(label, 13.2, 0));
    EXPECT_EQ(frm_find_ancestor(label, topLevelShellWidgetClass), shell);
    // The search begins at the parent, so a shell is not its own ancestor.
    EXPECT_EQ(frm_find_ancestor(shell, topLevelShellWidgetClass), nullptr);
    EXPECT_STREQ(frm_get_class_name(label), "XmLabel");
    EXPECT_STREQ(frm_get_widget_name(other), "second");
    char* text = frm_get_label_text(other);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "second");
    XtFree(text);
    int dw = 0, dh = 0;
    for_get_display_width_and_height(display, &dw, &dh);
    EXPECT_EQ(dw, 1280);
    EXPECT_EQ(dh, 1024);
}

TEST_F(XServices, DistancesAreTheOvershootBeyondTheWidgetsRectangle)
{
    struct Case {
        int x, y, distance;
    };
    // Points are relative to the label's corner, and the larger overshoot of the two axes counts.
    // For 110,27 the point is 10 beyond the width of 100 and 7 below the height of 20, giving 10.
    // The edges belong to the widget, so 100,20 gives 0.
    for (const Case& c : {Case{50, 10, 0}, Case{0, 0, 0}, Case{100, 20, 0}, Case{-5, 3, 5}, Case{110, 27, 10},
                          Case{-3, -8, 8}, Case{101, -2, 2}}) {
        EXPECT_EQ(for_distance_from_rel_pos(label, c.x, c.y), c.distance) << c.x << "," << c.y;
    }
    int ax = 0, ay = 0;
    ASSERT_TRUE(for_rel_to_abs_pos(label, 0, 0, &ax, &ay));
    int rx = -1, ry = -1;
    ASSERT_TRUE(for_abs_to_rel_pos(label, ax + 7, ay + 9, &rx, &ry));
    EXPECT_EQ(rx, 7);
    EXPECT_EQ(ry, 9);
    int gx = 0, gy = 0;
    for_get_absolute_position(label, &gx, &gy);
    EXPECT_EQ(gx, ax);
    // Relative to the label this is -4,2: inside vertically, 4 to the left.
    EXPECT_EQ(for_distance_from_abs_pos(label, ax - 4, ay + 2), 4);

    Mes_print_capture out;
    EXPECT_EQ(for_distance_from_rel_pos(nullptr, 0, 0), -1);
    // An unmanaged child is no longer mapped; like a null widget it gives -1, which cannot be
    // confused with the 0 of a point inside.
    XtUnmanageChild(other);
    EXPECT_EQ(for_distance_from_rel_pos(other, 0, 0), -1);
    // The cast picks the overload for windows; a plain 0 could also be a null widget.
    EXPECT_FALSE(for_rel_to_abs_pos(Window(0), 0, 0, &ax, &ay));
    EXPECT_NE(out.text().find("ERROR: for_distance_from_rel_pos - argument 'widget' is null."), std::string::npos);
    EXPECT_NE(out.text().find("ERROR: for_rel_to_abs_pos - specified window is 0."), std::string::npos);
}

TEST_F(XServices, ChildrenComeFromTheWindowTree)
{
    Widget* children = nullptr;
    int count = 0;
    ASSERT_TRUE(for_get_children(board, &children, &count, false));
    ASSERT_EQ(count, 2);
    // The X server lists children in stacking order, so the test accepts either order.
    EXPECT_TRUE((children[0] == label && children[1] == other) || (children[0] == other && children[1] == label));
    XtFree(reinterpret_cast<char*>(children));
    ASSERT_TRUE(for_get_children(shell, &children, &count, true));
    EXPECT_EQ(count, 3); // the board and its two labels
    XtFree(reinterpret_cast<char*>(children));
    // Having no children is a success with count 0 and a null array, unlike the wrong call below,
    // which returns false.
    ASSERT_TRUE(for_get_children(label, &children, &count, true));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(children, nullptr);
    Mes_print_capture out;
    EXPECT_FALSE(for_get_children(label, nullptr, &count, false));
    EXPECT_NE(out.text().find("ERROR: for_get_children - wrong call of function for_get_children"), std::string::npos);
}

TEST_F(XServices, EventsNameTheWindowTheyAreAbout)
{
    XEvent e{};
    e.type = ConfigureNotify;
    // The first field is where the event was reported, the second the window that changed. Reading
    // xany.window would give 11 here, so this type needs its own case.
    e.xconfigure.event = 11;
    e.xconfigure.window = 22;
    EXPECT_EQ(frm_get_event_window(&e), 22u);
    e = XEvent{};
    e.type = ButtonPress;
    e.xbutton.window = 33;
    EXPECT_EQ(frm_get_event_window(&e), 33u);
    // The 33 of the button event is still in the structure, yet the answer must be 0, as a
    // NoExpose names a drawable.
    e.type = NoExpose;
    EXPECT_EQ(frm_get_event_window(&e), 0u);
    Mes_print_capture out;
    e.type = 99;
    EXPECT_EQ(frm_get_event_window(&e), 0u);
    EXPECT_EQ(frm_get_event_window(nullptr), 0u);
    EXPECT_NE(out.text().find("ERROR: frm_get_event_window - unexpected type of event:99."), std::string::npos);
    EXPECT_EQ(std::string(frm_window_widget_name(XtWindow(label))), "first");
    EXPECT_EQ(std::string(frm_gc_function_name(GXxor)), "GXxor");
    // The X drawing functions run from 0 to 15, so 16 is the first value without a name.
    EXPECT_EQ(std::string(frm_gc_function_name(16)), "UNKNOWN");
    EXPECT_FALSE(for_is_exceed(display));
    EXPECT_FALSE(for_is_exceed5(display));
}

TEST_F(XServices, APurgeKeepsTheNewestOfAWindowAndLeavesOtherWindowsAlone)
{
    const Window mine = XtWindow(label), theirs = XtWindow(other);
    // Mapping the labels may have left exposures in the queue; they would spoil the counts below.
    frm_remove_pending_events(display, Expose, mine, false);
    frm_remove_pending_events(display, Expose, theirs, false);
    for (int i = 0; i < 3; ++i)
        expose(mine, i);
    expose(theirs, 9);
    XSync(display, False);
    EXPECT_TRUE(frm_is_event_pending(display, mine, Expose));
    Mes_print_capture out;
    frm_remove_pending_events(display, Expose, mine, true);
    // Three were sent and one is kept, so two lines are printed; 12 is the type number of Expose.
    EXPECT_EQ(out.text(), "....removed 12\n....removed 12\n");
    EXPECT_EQ(queued(Expose, mine), 1);
    EXPECT_EQ(queued(Expose, theirs), 1);
    // Any type, for a window that goes: nothing of it is left, the other keeps its own.
    frm_remove_pending_events(display, -1, mine, false);
    EXPECT_FALSE(frm_is_event_pending(display, mine, Expose));
    EXPECT_TRUE(frm_is_event_pending(display, theirs, Expose));
}

TEST_F(XServices, TheImageGrabReadsTheWidgetsPixels)
{
    XImage* image = frm_get_image(display, XtWindow(label), 0, 0, 10, 8, AllPlanes, ZPixmap, false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 10);
    EXPECT_EQ(image->height, 8);
    XDestroyImage(image);
    // Outside the window: no image and no X error report.
    Mes_print_capture out;
    // XGetImage answers such a rectangle with a BadMatch error, so the empty output matters as
    // much as the null.
    EXPECT_EQ(frm_get_image(display, XtWindow(label), 500, 500, 10, 10, AllPlanes, ZPixmap, false), nullptr);
    EXPECT_EQ(out.text(), "");
}

} // namespace

namespace {

TEST_F(XServices, TopLevelFormsRememberTheSizeOfTheirShellUntilItGoes)
{
    auto* form = new Forms_Form(220, 130, true);
    // This local hides the fixture's shell, which TearDown still destroys.
    Widget shell = for_get_shell(form->widget);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(frm_stored_width(shell), 220);
    EXPECT_EQ(frm_stored_height(shell), 130);
    form->set_Width(300);
    EXPECT_EQ(frm_stored_width(shell), 300);
    EXPECT_EQ(frm_stored_height(shell), 130);
    // Width and height are forgotten separately, and 0 stands for nothing stored.
    frm_forget_width(shell);
    EXPECT_EQ(frm_stored_width(shell), 0);
    EXPECT_EQ(frm_stored_height(shell), 130);
    // The caption of a top-level form also names its icon; a dialog's does not.
    auto icon_name = [](Widget w) {
        // XtVaGetValues leaves the variable alone when the widget lacks the resource, hence the
        // null start. The string belongs to the shell, so it is copied.
        String name = nullptr;
        XtVaGetValues(w, XtNiconName, &name, nullptr);
        return std::string(name != nullptr ? name : "");
    };
    form->set_Caption("Top");
    EXPECT_EQ(form->get_Caption(), "Top");
    EXPECT_EQ(icon_name(shell), "Top");
    auto* dialog = new Forms_Form(100, 80, false);
    Widget dialog_shell = for_get_shell(dialog->widget);
    const std::string before = icon_name(dialog_shell);
    dialog->set_Caption("Dialog");
    EXPECT_EQ(dialog->get_Caption(), "Dialog");
    EXPECT_EQ(icon_name(dialog_shell), before);
    dialog->Unload();
    form->Unload();
    // Unloading is completed by running events. The width was already forgotten above, so the
    // height of 130 is what shows the entry going with the shell.
    forms_test::process_events_for(0.2);
    EXPECT_EQ(frm_stored_height(shell), 0); // forgotten with the shell
}

TEST_F(XServices, FontsAreSetByNameAndAnEmptyNameRestoresTheFirstOne)
{
    // An empty name before any change keeps the widget's font and records it.
    EXPECT_TRUE(for_set_font("", label));
    char* name = for_get_fontname(label);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "");
    XtFree(name);

    EXPECT_TRUE(for_set_font("fixed", label));
    name = for_get_fontname(label);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "fixed");
    XtFree(name);
    // Taken before the board and the label change again; the later pointer comparison shows that
    // neither call reached this sibling.
    XmFontList initial = for_get_fontlist(other);
    EXPECT_TRUE(for_set_font("fixed", board));
    EXPECT_NE(for_get_fontlist(board), nullptr);

    EXPECT_TRUE(for_set_font("", label));
    name = for_get_fontname(label);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "") << "back to the first font";
    XtFree(name);
    EXPECT_EQ(for_get_fontlist(other), initial) << "another widget is untouched";

    {
        Mes_print_capture captured;
        EXPECT_FALSE(for_set_font("-no-such-font-*", label));
        // An empty name is a wrong call here, although for_set_font accepts it as the request to
        // restore.
        EXPECT_EQ(for_load_font("", display), nullptr);
        EXPECT_FALSE(for_set_font("fixed", nullptr));
        // Comparing the full text also proves that a failed load is reported once: for_set_font
        // returns false without adding a message.
        EXPECT_EQ(captured.text(), "WARNING: for_load_font - unable to load font\n           -no-such-font-*.\n"
                                   "ERROR: wrong call of function for_load_font.\n"
                                   "ERROR: wrong call of function for_set_font.\n");
    }
    // A widget kind without fonts: warnings, and the change counts as done.
    Widget area = XtVaCreateManagedWidget("area", xmDrawingAreaWidgetClass, board, XtNwidth, 20, XtNheight, 20,
                                          nullptr);
    Mes_print_capture captured;
    // True does not prove that a font was set: for this kind of widget the font list stays null
    // and the warning is the only sign.
    EXPECT_TRUE(for_set_font("fixed", area));
    EXPECT_EQ(for_get_fontlist(area), nullptr);
    const std::string text = captured.text();
    EXPECT_NE(text.find("WARNING: for_set_font - widget type 'XmDrawingArea' not yet implemented. Name of the "
                        "widget: 'area'.\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("WARNING: for_get_fontlist - widget type 'XmDrawingArea' not yet implemented."),
              std::string::npos)
        << text;
}

} // namespace
