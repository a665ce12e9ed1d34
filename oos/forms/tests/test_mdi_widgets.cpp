// MDI frames and children on real widgets, reached from C++: which
// decorations the X resources of a child give it and how they are tied
// together, the metrics a window keeps from the look it was built in, and
// the frame's own operations (stacking, hit test, scroll area, scroll bars,
// placing on show).

#include <gtest/gtest.h>

#include "forms_test_support.h"

#include "forms/forms.h"
#include "kex/kex.h"
#include "forms/forms_mdi.h"
#include "mdi/mdi_decor.h"

#include <X11/Xresource.h>
#include <Xm/Form.h>
#include <Xm/DragDrop.h>
#include <Xm/ScrollBar.h>
#include <Xm/Xm.h>

#include <string>

namespace {

class MdiWidgets : public forms_test::At_depth {
protected:
    void SetUp() override
    {
        forms_test::At_depth::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(area.load_text("f = FormDialog(640, 480)\nm = FormMDIFrame(f, 0, 0, 620, 460, true)\n"), 0);
        ASSERT_EQ(area.execute(), 0);
        Kex_symbol_rec value;
        ASSERT_EQ(area.kex_evaluate_expression("m", &value), 0);
        frame = mdi_frame_of_value(&value);
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        Forms_MDIChild::set_look_and_feel("motif");
        if (frame != nullptr) {
            Kex_symbol_rec ignored;
            area.kex_evaluate_expression("f.Unload()", &ignored);
        }
        forms_test::At_depth::TearDown();
    }

    // A child made by the script function, with its caption as its name.
    Forms_MDIChild* child(const std::string& caption, int x = 20, int y = 20, int w = 200, int h = 120)
    {
        const std::string call = "FormMDIChild(m, " + std::to_string(x) + ", " + std::to_string(y) + ", " +
                                 std::to_string(w) + ", " + std::to_string(h) + ", \"" + caption + "\")";
        Kex_symbol_rec value;
        if (area.kex_evaluate_expression(call.c_str(), &value) != 0)
            return nullptr;
        return mdi_child_of_value(&value);
    }
    static void resource(const std::string& line)
    {
        XrmDatabase db = XtDatabase(for_get_display());
        XrmPutLineResource(&db, line.c_str());
    }
    static Widget decor(Forms_MDIChild* c, int index)
    {
        MDI_base_decor* d = c->decoration(index);
        return d != nullptr ? d->base() : nullptr;
    }
    static unsigned char attachment(Widget w, const char* edge)
    {
        unsigned char a = 255;
        XtVaGetValues(w, edge, &a, nullptr);
        return a;
    }
    static Widget attached_to(Widget w, const char* edge)
    {
        Widget other = nullptr;
        XtVaGetValues(w, edge, &other, nullptr);
        return other;
    }

    Kex_program_area area;
    Forms_MDIFrame* frame = nullptr;
};

enum { top_left, top_right, bottom_left, bottom_right, top, bottom, left, right, menu, minimize, maximize, title,
       icon, window_menu };

TEST_P(MdiWidgets, ResourcesOfAChildDecideItsDecorations)
{
    resource("*NoBorder.showBorder: False");
    resource("*NoTitle.showTitle: False");
    resource("*MaxOnly.showMenu: False");
    resource("*MaxOnly.showMinimize: False");
    Forms_MDIChild* full = child("Full");
    Forms_MDIChild* no_border = child("NoBorder");
    Forms_MDIChild* no_title = child("NoTitle");
    Forms_MDIChild* max_only = child("MaxOnly");
    ASSERT_TRUE(full && no_border && no_title && max_only);

    for (int i = top_left; i <= window_menu; ++i)
        EXPECT_NE(decor(full, i), nullptr) << i;
    // The icon lives in the work area beside the children, not in its child.
    EXPECT_EQ(XtParent(decor(full, icon)), frame->drawArea());
    EXPECT_EQ(XtParent(decor(full, title)), full->base());

    // Without a border there are no corners either, whatever showResize says;
    // the rest attaches to the form itself.
    for (int i = top_left; i <= right; ++i)
        EXPECT_EQ(decor(no_border, i), nullptr) << i;
    for (int i = menu; i <= window_menu; ++i)
        EXPECT_NE(decor(no_border, i), nullptr) << i;
    Widget client = no_border->clientArea();
    EXPECT_EQ(attachment(client, XmNleftAttachment), XmATTACH_FORM);
    EXPECT_EQ(attachment(client, XmNbottomAttachment), XmATTACH_FORM);
    EXPECT_EQ(attached_to(client, XmNtopWidget), decor(no_border, title));
    EXPECT_EQ(attachment(decor(no_border, menu), XmNtopAttachment), XmATTACH_FORM);

    // Without a title there are no buttons; the client starts below the top side.
    for (int i = menu; i <= title; ++i)
        EXPECT_EQ(decor(no_title, i), nullptr) << i;
    EXPECT_NE(decor(no_title, top), nullptr);
    EXPECT_EQ(attachment(no_title->clientArea(), XmNtopAttachment), XmATTACH_WIDGET);
    EXPECT_EQ(attached_to(no_title->clientArea(), XmNtopWidget), decor(no_title, top));

    // With only a maximize button the title runs from the left side to it.
    EXPECT_EQ(decor(max_only, menu), nullptr);
    EXPECT_EQ(decor(max_only, minimize), nullptr);
    ASSERT_NE(decor(max_only, maximize), nullptr);
    EXPECT_EQ(attached_to(decor(max_only, title), XmNrightWidget), decor(max_only, maximize));
    EXPECT_EQ(attached_to(decor(max_only, title), XmNleftWidget), decor(max_only, left));
}

TEST_P(MdiWidgets, AWindowKeepsTheMetricsOfTheLookItWasBuiltIn)
{
    Forms_MDIChild::set_look_and_feel("win");
    Forms_MDIChild* built_win = child("BuiltWin");
    Forms_MDIChild::set_look_and_feel("motif");
    Forms_MDIChild* built_motif = child("BuiltMotif");
    ASSERT_TRUE(built_win && built_motif);
    struct Size {
        Dimension w = 0, h = 0;
    };
    auto size = [](Widget w) {
        Size s;
        XtVaGetValues(w, XtNwidth, &s.w, XtNheight, &s.h, nullptr);
        return s;
    };
    // Corners are border plus title square, buttons their look's size.
    EXPECT_EQ(size(decor(built_win, top_left)).w, 26);
    EXPECT_EQ(size(decor(built_win, maximize)).w, 16);
    EXPECT_EQ(size(decor(built_win, maximize)).h, 14);
    EXPECT_EQ(size(decor(built_motif, top_left)).w, 29);
    EXPECT_EQ(size(decor(built_motif, maximize)).w, 23);
    // The close button of the "win" look sits right of the title, two pixels in.
    int offset = 0;
    XtVaGetValues(decor(built_win, menu), XmNrightOffset, &offset, nullptr);
    EXPECT_EQ(offset, 2);
    EXPECT_EQ(attached_to(decor(built_win, title), XmNrightWidget), decor(built_win, minimize));
}

TEST_P(MdiWidgets, FrameStacksFindsPlacesAndScrollsItsChildren)
{
    Forms_MDIChild* back = child("Back", 20, 20, 200, 120);
    Forms_MDIChild* front = child("Front", 60, 60, 200, 120);
    ASSERT_TRUE(back && front);
    EXPECT_EQ(frame->get_index(back), 0);
    EXPECT_TRUE(frame->is_top_child(front));
    EXPECT_EQ(frame->cascadeCounter(), 2);

    Kex_symbol_rec ignored;
    ASSERT_EQ(area.kex_evaluate_expression("f.Show(0)", &ignored), 0);
    forms_test::process_events_for(0.3);

    // Where both windows overlap the front one is hit; a minimised one never.
    Position rx = 0, ry = 0;
    XtTranslateCoords(front->base(), 20, 20, &rx, &ry);
    EXPECT_EQ(frame->find_child_at(rx, ry), front);
    front->minimize();
    EXPECT_EQ(frame->find_child_at(rx, ry), back);
    front->restore();
    EXPECT_EQ(frame->find_child_at(rx, ry), front);
    frame->_lowerChild(front);
    EXPECT_EQ(frame->get_index(front), 0);
    EXPECT_EQ(frame->find_child_at(rx, ry), back);
    frame->_raiseChild(front);
    EXPECT_TRUE(frame->is_top_child(front));
    EXPECT_EQ(frame->find_child_at(-5000, -5000), nullptr);

    // The work area is kept 300 pixels beyond the clip window each way.
    int cw = 0, ch = 0;
    frame->get_clip_size(&cw, &ch);
    ASSERT_GT(cw, 0);
    Dimension dw = 0, dh = 0;
    XtVaGetValues(frame->drawArea(), XtNwidth, &dw, XtNheight, &dh, nullptr);
    EXPECT_GE(dw, cw + 300);
    EXPECT_GE(dh, ch + 300);

    Widget bar = nullptr;
    XtVaGetValues(XtParent(frame->clipWindow()), XmNhorizontalScrollBar, &bar, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(XtIsManaged(bar));
    // The frame takes no drops: its scroll bars are no drop sites.
    EXPECT_FALSE(XmDropSiteRegistered(bar));
    frame->set_scrolled(False, False);
    EXPECT_TRUE(XtIsManaged(bar)) << "stored, not applied";
    frame->set_scrolled(False, True);
    EXPECT_TRUE(XtIsManaged(bar)) << "the same value again changes nothing";
    frame->set_scrolled(True, True);
    frame->set_scrolled(False, True);
    EXPECT_FALSE(XtIsManaged(bar));
    frame->set_scrolled(True, True);
    EXPECT_TRUE(XtIsManaged(bar));

    // Showing the frame again places every child anew, back to front,
    // continuing the cascade; a minimised child went to the back.
    front->minimize();
    EXPECT_EQ(frame->get_index(front), 0);
    frame->show();
    EXPECT_EQ(frame->cascadeCounter(), 4);
    int x = 0, y = 0;
    back->get_position(&x, &y);
    EXPECT_EQ(x, 70);
    EXPECT_EQ(y, 70);
    EXPECT_TRUE(front->isMinimized());
    EXPECT_TRUE(XtIsManaged(front->base()));
}

TEST_P(MdiWidgets, AFramePlacedAwayFromTheCornerShowsItsWorkAreaWhereTheFrameIs)
{
    Kex_symbol_rec value;
    ASSERT_EQ(area.kex_evaluate_expression("FormMDIFrame(f, 50, 40, 300, 200, false)", &value), 0);
    Forms_MDIFrame* placed = mdi_frame_of_value(&value);
    ASSERT_NE(placed, nullptr);
    Kex_symbol_rec ignored;
    ASSERT_EQ(area.kex_evaluate_expression("f.Show(0)", &ignored), 0);
    forms_test::process_events_for(0.3);
    Widget scrolled = XtParent(placed->clipWindow());
    Position fx = 0, fy = 0, sx = 0, sy = 0;
    XtTranslateCoords(placed->base(), 0, 0, &fx, &fy);
    XtTranslateCoords(scrolled, 0, 0, &sx, &sy);
    EXPECT_EQ(sx, fx);
    EXPECT_EQ(sy, fy);
    Position px = 0, py = 0;
    XtTranslateCoords(XtParent(placed->base()), 0, 0, &px, &py);
    EXPECT_EQ(fx - px, 50);
    EXPECT_EQ(fy - py, 40);
    Dimension fw = 0, fh = 0, sw = 0, sh = 0;
    XtVaGetValues(placed->base(), XtNwidth, &fw, XtNheight, &fh, nullptr);
    XtVaGetValues(scrolled, XtNwidth, &sw, XtNheight, &sh, nullptr);
    EXPECT_EQ(fw, 300);
    EXPECT_EQ(fh, 200);
    EXPECT_EQ(sw, fw) << "nothing cut off at the right";
    EXPECT_EQ(sh, fh) << "nothing cut off at the bottom";
}

TEST_P(MdiWidgets, MenuEntriesAndTheIconLabelFollowTheChild)
{
    resource("*Bare.showTitle: False");
    Forms_MDIChild* c = child("Named");
    Forms_MDIChild* bare = child("Bare");
    ASSERT_TRUE(c && bare);
    // Entries: restore, move, size, minimize, maximize, front, back, close.
    auto enabled = [&] {
        std::string e;
        for (int item = 0; item < 8; ++item)
            e += c->menuItemEnabled(item) ? '1' : '0';
        return e;
    };
    EXPECT_EQ(enabled(), "01111111");
    c->maximize();
    EXPECT_EQ(enabled(), "11110111");
    c->minimize();
    EXPECT_EQ(enabled(), "11001111");
    c->restore();
    EXPECT_EQ(enabled(), "01111111");

    auto* named_icon = static_cast<MDI_icon*>(c->decoration(icon));
    auto* bare_icon = static_cast<MDI_icon*>(bare->decoration(icon));
    ASSERT_TRUE(named_icon && bare_icon);
    EXPECT_STREQ(named_icon->label(), "Named") << "the title's text";
    c->setTitle("Other title");
    EXPECT_STREQ(named_icon->label(), "Other title");
    named_icon->setIconName("Icon name");
    EXPECT_STREQ(named_icon->label(), "Icon name");
    EXPECT_STREQ(bare_icon->label(), "Bare") << "no title: the child's name";
}

TEST_P(MdiWidgets, ADoubleClickOnTheMenuButtonClosesTheChild)
{
    Forms_MDIChild* c = child("Closing", 40, 40, 220, 140);
    ASSERT_NE(c, nullptr);
    c->Show();
    Kex_symbol_rec ignored;
    ASSERT_EQ(area.kex_evaluate_expression("f.Show(0)", &ignored), 0);
    forms_test::process_events_for(0.3);
    ASSERT_TRUE(XtIsManaged(c->base()));
    Position x = 0, y = 0;
    XtTranslateCoords(decor(c, menu), 11, 11, &x, &y);
    // A single click opens the window menu, whose release outside it
    // chooses nothing; a second press within 400 ms closes the child.
    const std::string to_button = "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y);
    forms_test::start_in_background(to_button + " sleep 0.2 click 1");
    forms_test::process_events_for(1.0);
    forms_test::wait_background();
    EXPECT_TRUE(XtIsManaged(c->base()));
    forms_test::start_in_background(to_button + " click --repeat 2 --delay 100 1");
    forms_test::process_events_for(1.0);
    forms_test::wait_background();
    EXPECT_FALSE(XtIsManaged(c->base()));
    EXPECT_FALSE(c->isMinimized());
    EXPECT_FALSE(c->isMaximized());
}

TEST_P(MdiWidgets, GeometryAndStackingFollowTheChildsState)
{
    Forms_MDIChild* a = child("A", 20, 20, 200, 120);
    Forms_MDIChild* b = child("B", 60, 60, 200, 120);
    Forms_MDIChild* c = child("C", 100, 100, 150, 100);
    ASSERT_TRUE(a && b && c);
    for (Forms_MDIChild* each : {a, b, c})
        each->Show();
    Kex_symbol_rec ignored;
    ASSERT_EQ(area.kex_evaluate_expression("f.Show(0)", &ignored), 0);
    forms_test::process_events_for(0.3);
    auto position = [](Widget w) {
        Position x = 0, y = 0;
        XtVaGetValues(w, XtNx, &x, XtNy, &y, nullptr);
        return std::to_string(x) + "," + std::to_string(y);
    };
    auto size = [](Widget w) {
        Dimension width = 0, height = 0;
        XtVaGetValues(w, XtNwidth, &width, XtNheight, &height, nullptr);
        return std::to_string(width) + "x" + std::to_string(height);
    };

    // A minimised child moves its icon, not its hidden window.
    c->minimize();
    c->setPosition(200, 150);
    EXPECT_EQ(position(decor(c, icon)), "200,150");
    EXPECT_EQ(position(c->base()), "100,100");

    // A new size ends the maximised state, also while minimised, where it
    // changes nothing on the screen.
    a->maximize();
    a->setSize(300, 200);
    EXPECT_FALSE(a->isMaximized());
    EXPECT_EQ(size(a->base()), "300x200");
    a->maximize();
    a->minimize();
    const std::string maximised = size(a->base());
    a->setSize(250, 150);
    EXPECT_FALSE(a->isMaximized());
    EXPECT_EQ(size(a->base()), maximised);

    // Lowering a normal child lowers the minimised ones after it.
    b->lower();
    EXPECT_EQ(frame->get_index(b), 2);

    // Maximised in a scrolled work area: at the scroll offset, as large as the clip window.
    Widget scrolled = XtParent(frame->clipWindow());
    Widget bars[2] = {nullptr, nullptr};
    XtVaGetValues(scrolled, XmNhorizontalScrollBar, &bars[0], XmNverticalScrollBar, &bars[1], nullptr);
    int offset[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        int value = 0, slider = 0, increment = 0, page = 0, maximum = 0;
        XmScrollBarGetValues(bars[i], &value, &slider, &increment, &page);
        XtVaGetValues(bars[i], XmNmaximum, &maximum, nullptr);
        offset[i] = (maximum - slider) / 2;
        ASSERT_GT(offset[i], 0);
        XmScrollBarSetValues(bars[i], offset[i], slider, increment, page, True);
    }
    forms_test::process_events_for(0.2);
    b->maximize();
    int cw = 0, ch = 0;
    frame->get_clip_size(&cw, &ch);
    EXPECT_EQ(position(b->base()), std::to_string(offset[0]) + "," + std::to_string(offset[1]));
    EXPECT_EQ(size(b->base()), std::to_string(cw) + "x" + std::to_string(ch));
}

INSTANTIATE_TEST_SUITE_P(Depths, MdiWidgets, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Depth" + std::to_string(info.param);
                         });

} // namespace
