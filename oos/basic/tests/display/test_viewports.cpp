// The module's viewports without a display: the view transformation, the
// scroll codes, the rubber-band shapes, the viewport table's limit, the
// schemes and the events the windows' input becomes.

#include "bdi_fixture.h"

#include "basic_records/v_longstring.h"
#include "basic_records/v_selection_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_viewports.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/zor_value.h"
#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"
#include "dialog/dia_select.h"
#include "frame/vp_hooks.h"
#include "frame/vp_positions.h"
#include "frame/zor_shell_window.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cmath>

namespace {
// Adds nothing to the fixture; the tests that open windows share its model, its list of viewports
// and its record of reported messages.
class Viewports : public Bdi_test {};

// Projects the world point (x, y) at depth 0 and allows 1e-9 of a pixel for rounding, so the tests
// can state exact pixel positions.
void expect_pixel(const Basic_view_transform& t, double x, double y, double px, double py)
{
    double vx = 0, vy = 0;
    t.world_to_pixel(x, y, 0, &vx, &vy);
    EXPECT_NEAR(vx, px, 1e-9);
    EXPECT_NEAR(vy, py, 1e-9);
}
}  // namespace

// World y grows upwards and pixel y downwards, which is why the lower-left world corner lands at
// pixel y 600. At scale 6 the point (90, 90) lies 100 units from (-10, -10) on each axis, so it
// comes out 600 pixels to the right and 600 up, at (600, 0). The remaining 200 pixels of the width
// stay free at the right.
TEST(ViewTransform, TheDefaultViewFitsTheSquareIntoTheWindowWithItsCornerAtTheLowerLeft)
{
    Basic_view_transform t;
    t.width = 800;
    t.height = 600;
    basic_default_view_2d(t);
    EXPECT_DOUBLE_EQ(t.m[3][3], 6);  // the smaller of 600/100 and 800/100
    expect_pixel(t, -10, -10, 0, 600);
    expect_pixel(t, 90, 90, 600, 0);
    Basic_view_transform three;
    three.width = three.height = 400;
    // The 3D default has its own origin: in a square window the world point (-100, 100) is the
    // upper-left pixel.
    basic_default_view_3d(three);
    expect_pixel(three, -100, 100, 0, 0);
}

// The pan comes before the zoom so that the way back has to undo a shift and a scale together. The
// two corners and one inner pixel are enough to show an error in either.
TEST(ViewTransform, PanAndZoomGoBackAndForthBetweenPixelsAndWorld)
{
    Basic_view_transform t;
    t.width = 400;
    t.height = 300;
    basic_default_view_2d(t);
    t.pan(5, 7);
    EXPECT_TRUE(t.zoom(2.5));
    for (const auto& [px, py] : {std::pair{0.0, 0.0}, {123.0, 45.0}, {400.0, 300.0}}) {
        Basic_vec3 world, dir;
        t.pixel_to_world(px, py, false, &world, &dir);
        expect_pixel(t, world.x, world.y, px, py);
        // In a plane view the line of sight stays along z, whatever the pan and zoom.
        EXPECT_EQ(dir.z, 1);
    }
    // A refused factor returns false and leaves the scale exactly as it was, hence the comparison
    // without tolerance. The limit is not just zero: 1e-17 is refused as well, as it would leave a
    // scale too small to divide by.
    const double zoom = t.m[3][3];
    EXPECT_FALSE(t.zoom(0));
    EXPECT_FALSE(t.zoom(1e-17));
    EXPECT_EQ(t.m[3][3], zoom);
}

// The matrix n must stay the inverse of the rotation in m. For a pure rotation the inverse is the
// transpose, so n[i][j] is compared with m[j][i]; code that turns m without n would break the way
// from pixel to world.
TEST(ViewTransform, RotationsKeepTheInverseAndAZeroRotationChangesNothing)
{
    Basic_view_transform t;
    t.width = t.height = 400;
    basic_default_view_3d(t);
    Basic_view_transform before = t;
    // Three zero angles must leave each element bit for bit the same, so this loop compares
    // exactly instead of within a tolerance.
    t.rotate(0, 0, 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(t.m[i][j], before.m[i][j]);
    t.rotate(0.3, -0.7, 1.1);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_DOUBLE_EQ(t.n[i][j], t.m[j][i]);
    // A point goes to the screen and back to where it was on the screen.
    double px = 0, py = 0;
    // A pixel carries no depth, so the world point that comes back need not be (10, 20, 30). It
    // only has to lie on the same line of sight, which is why it is projected again and compared
    // on the screen.
    t.world_to_pixel(10, 20, 30, &px, &py);
    Basic_vec3 world, dir{0, 0, 1};
    t.pixel_to_world(px, py, true, &world, &dir);
    double qx = 0, qy = 0;
    t.world_to_pixel(world.x, world.y, world.z, &qx, &qy);
    EXPECT_NEAR(qx, px, 1e-9);
    EXPECT_NEAR(qy, py, 1e-9);
    // The direction has to come back with length 1, since a scaled one would falsify distances
    // measured along it.
    EXPECT_NEAR(std::hypot(dir.x, dir.y, dir.z), 1, 1e-12);
}

// The method answers with a result code instead of failing: use_default tells the caller that the
// points fix no view.
TEST(ViewTransform, PointsOnOneLineOrAgainstTheDirectionAskForTheDefaultView)
{
    Basic_view_transform t;
    t.width = t.height = 100;
    using R = Basic_view_transform::Points_result;
    // All three points have x = 0 and z = 0, so they span no plane.
    EXPECT_EQ(t.set_from_points({0, 0, 1}, {0, 0, 0}, {0, 5, 0}, {0, 10, 0}), R::use_default);
    // These are the points accepted in the next call; only the sign of the direction differs, so
    // the refusal comes from the direction alone.
    EXPECT_EQ(t.set_from_points({0, 0, -1}, {0, 0, 0}, {0, 5, 0}, {5, 0, 0}), R::use_default);
    EXPECT_EQ(t.set_from_points({0, 0, 1}, {0, 0, 0}, {0, 5, 0}, {5, 0, 0}), R::set);
    // The points are 5 units apart along each axis and the window is 100 pixels wide, so the scale
    // is 100 / 5 = 20.
    EXPECT_DOUBLE_EQ(t.m[3][3], 20);
}

// The window is 400 by 300, so a tenth is 40 pixels across and 30 down, and half the height is
// 150. Codes 0 to 3 move by tenths, 4 and 5 by half the height, and 6 stands for the codes that
// have no meaning.
TEST_F(Viewports, ScrollCodesPanByTenthsAndHalvesAndUnknownCodesPanNothing)
{
    Bdi_viewport* vp = open(400, 300);
    struct Case {
        int code;
        double dx, dy;
    };
    for (const Case c : {Case{0, 0, -30}, {1, 0, 30}, {2, 40, 0}, {3, -40, 0}, {4, 0, -150}, {5, 0, 150}, {6, 0, 0}}) {
        SCOPED_TRACE(c.code);
        // The pans add up over the loop, so the shift is read again before each code and only the
        // difference is checked.
        const double x = vp->get_transform().m[0][3], y = vp->get_transform().m[1][3];
        vp->scroll(c.code);
        EXPECT_DOUBLE_EQ(vp->get_transform().m[0][3] - x, c.dx);
        EXPECT_DOUBLE_EQ(vp->get_transform().m[1][3] - y, c.dy);
    }
}

// The transformation itself just returns false for such a factor; at the viewport the user is told
// as well, by message 4.
TEST_F(Viewports, AZoomOfZeroIsReportedAndChangesNothing)
{
    Bdi_viewport* vp = open();
    const double zoom = vp->get_transform().m[3][3];
    vp->zoom(0);
    EXPECT_EQ(vp->get_transform().m[3][3], zoom);
    EXPECT_EQ(bdi_reported(), (std::vector<std::string>{"4 Impossible to set zoom factor 0"}));
}

TEST(RubberBand, TheOutlinesFollowThePressedCornerAndKeepTheirSizes)
{
    // The zoom rectangle has the viewport's proportions, on the side of the pointer.
    EXPECT_EQ(basic_rubber_zoom_shape(200, 150, 100, 100, 400, 300), (Basic_rubber_rect{100, 75, 100, 75}));
    // In these four cases the pointer is 100 pixels beside and 50 above or below the fixed corner
    // (200, 150). With 400 to 300 a width of 100 needs a height of 75, so the rectangle reaches
    // beyond the pointer instead of ending at its 50.
    EXPECT_EQ(basic_rubber_zoom_shape(200, 150, 300, 200, 400, 300), (Basic_rubber_rect{200, 150, 100, 75}));
    EXPECT_EQ(basic_rubber_zoom_shape(200, 150, 300, 100, 400, 300), (Basic_rubber_rect{200, 75, 100, 75}));
    EXPECT_EQ(basic_rubber_zoom_shape(200, 150, 100, 200, 400, 300), (Basic_rubber_rect{100, 150, 100, 75}));
    // Within 10 pixels of the fixed corner the outline stays 10 by 10.
    EXPECT_EQ(basic_rubber_span_shape(50, 50, 53, 47), (Basic_rubber_rect{50, 47, 10, 10}));
    // Dragged to the left and down, the outline begins at the smaller x and the smaller y, and its
    // size is the plain distance: 50 - 20 = 30 and 90 - 50 = 40.
    EXPECT_EQ(basic_rubber_span_shape(50, 50, 20, 90), (Basic_rubber_rect{20, 50, 30, 40}));
    // A press in the lower right quarter keeps the upper-left corner.
    double fx = 0, fy = 0;
    // The rectangle runs from (10, 20) to (110, 100), so its middle is (60, 60). The press at (70,
    // 60) lies exactly on the middle in y, and the middle counts as the lower half.
    basic_rubber_fixed_corner(10, 20, 100, 80, 70, 60, &fx, &fy);
    EXPECT_EQ(fx, 10);
    EXPECT_EQ(fy, 20);
    // A press at the upper left keeps the opposite corner, 10 + 100 and 20 + 80. The press may lie
    // outside: y 10 is above the top edge at 20.
    basic_rubber_fixed_corner(10, 20, 100, 80, 30, 10, &fx, &fy);
    EXPECT_EQ(fx, 110);
    EXPECT_EQ(fy, 100);
    // The mark is 6 pixels square around the pointer, so it begins 3 pixels before it: 10 - 3 = 7.
    EXPECT_EQ(basic_rubber_pointer_mark(10, 10), (Basic_rubber_rect{7, 7, 6, 6}));
}

// The limit counts windows, not views: the view for the surplus window can still be made, and only
// the window is refused. The output pointer then stays null.
TEST_F(Viewports, TheEleventhViewportIsRefusedBeforeAnyWindowIsMade)
{
    for (int i = 0; i < c_max_viewports; ++i)
        open();
    Zor_object* view = basic_create_view(model_, nullptr);
    ASSERT_NE(view, nullptr);
    Zor_viewport_window* made = nullptr;
    EXPECT_FALSE(basic_create_viewport(view, nullptr, false, {}, {}, {}, {}, &made, false));
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(bdi_reported(), (std::vector<std::string>{"1 You have reached the maximum number of windows allowed"}));
    // A freed entry is taken again: the lowest one.
    viewports_.erase(viewports_.begin() + 2);
    // Erasing the third viewport freed table entry 2, so the new window gets number 2. The view
    // and its window must point at each other afterwards.
    ASSERT_TRUE(basic_create_viewport(view, nullptr, false, {}, {}, {}, {}, &made, false));
    EXPECT_EQ(made->get_vp_number(), 2);
    EXPECT_EQ(static_cast<Zor_object*>(made->get_corresponding_view()), view);
    EXPECT_EQ(basic_view_link(view)->window, made);
    // The fixture's list does not hold this window, so the test deletes it. Its destruction must
    // clear the view's link, or the view would keep a dangling pointer.
    delete made;
    EXPECT_EQ(basic_view_link(view)->window, nullptr);
}

// Covers what a scheme makes and which schemes may be used; the second question depends on the
// global 3D switch.
TEST_F(Viewports, SchemesMakeTheirViewportsAndTheAllowanceFollowsThe3dSwitch)
{
    ASSERT_TRUE(basic_create_viewport_scheme(model_, &n_basic_vp_scheme_d2_and_struct));
    int made = 0;
    // The types are gathered in table order, so the check also fixes that the plane viewport is
    // made before the 3D one.
    std::vector<zor_node_rec*> types;
    for (Zor_viewport_window* vp : glob_viewport_arr)
        if (vp != nullptr) {
            ++made;
            types.push_back(vp->get_vptype_node());
        }
    EXPECT_EQ(types, (std::vector<zor_node_rec*>{&n_basic_x_2d_viewport, &n_basic_x_3d_viewport}));
    // Deleting a null pointer does nothing, so the empty entries need no test.
    for (Zor_viewport_window*& vp : glob_viewport_arr)
        delete vp;
    struct Case {
        zor_node_rec* scheme;
        bool with_3d, allowed;
    };
    // The plane scheme works without 3D and the 3D scheme only with it. The combined scheme is
    // refused even with 3D on, although it can be created above, and the default scheme and a null
    // one are refused too.
    for (const Case c : {Case{&n_basic_vp_scheme_d2, false, true}, {&n_basic_vp_scheme_d3, false, false},
                         {&n_basic_vp_scheme_d3, true, true}, {&n_basic_vp_scheme_d2_and_struct, true, false},
                         {&n_basic_vp_scheme_default, false, false}, {nullptr, false, false}}) {
        fut_3d_is_active = c.with_3d;
        EXPECT_EQ(voi_vp_scheme_is_allowed(c.scheme, false), c.allowed) << (c.scheme ? c.scheme->name : "none");
    }
    // The second argument decides whether a refusal is reported: the calls in the loop passed
    // false and left no message, while the last call passes true and must give message 56.
    fut_3d_is_active = false;
    EXPECT_TRUE(bdi_reported().empty());
    voi_vp_scheme_is_allowed(&n_basic_vp_scheme_d3, true);
    EXPECT_EQ(bdi_reported(), (std::vector<std::string>{"56 Window scheme 'd3' cannot be used in this context."}));
}

// The unknown scheme counts as handled: the call returns true and a usable viewport exists. The
// complaint is printed, not reported, so the capture has to be in place before the call.
TEST_F(Viewports, AnUnknownSchemeSaysSoAndMakesOneDefaultViewport)
{
    Mes_print_capture out;
    // A field of another enumeration.
    EXPECT_TRUE(basic_create_viewport_scheme(model_, &n_basic_icon_new));
    EXPECT_NE(out.text().find("ERROR: basic_create_viewport_scheme - scheme 'new' not yet implemented, creating one "
                              "default viewport.\n"),
              std::string::npos)
        << out.text();
    int made = 0;
    // Counts and deletes in one pass, since these windows are not in the fixture's list.
    for (Zor_viewport_window*& vp : glob_viewport_arr)
        if (vp != nullptr) {
            ++made;
            delete vp;
        }
    EXPECT_EQ(made, 1);
}

TEST_F(Viewports, AViewWithoutViewportTypeMakesNoViewport)
{
    Zor_object* view = basic_create_view(model_, nullptr);
    // A new view gets a type even when none is asked for, so the type has to be taken out of the
    // link by hand to reach this case.
    basic_view_link(view)->vptype = nullptr;
    EXPECT_FALSE(basic_create_viewport(view, nullptr, false, {}, {}, {}, {}, nullptr, false));
    EXPECT_EQ(bdi_reported(), (std::vector<std::string>{"2 No window type specified"}));
}

// Follows an input from the frame's plain arguments to the module's event and its value. Each
// event made belongs to the caller, hence the unique pointers.
TEST_F(Viewports, ClicksAndLinesBecomeTheModulesEventsWithTheirData)
{
    Bdi_viewport* vp = open();
    Frame_event_args click;
    click.kind = Frame_event_kind::select;
    click.x1 = 10;
    click.y1 = 20;
    click.vp1 = vp;
    click.x2 = 30;
    click.y2 = 40;
    click.vp2 = vp;
    std::unique_ptr<Zor_event> select(frame_events().make_event(click));
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->get_node(), &n_basic_select_event);
    // The first point of the arguments becomes the press and the second the release; coordinates
    // from both are checked so that a swap would show.
    auto* rec = dynamic_cast<Basic_selection_rec*>(select->get_value());
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->press.x, 10);
    EXPECT_EQ(rec->release.y, 40);
    EXPECT_EQ(rec->release.viewport, vp);
    // The dialog copies the pick into the event it makes of it.
    std::unique_ptr<Zor_event> copy(dia_select_interface().copy_selection_event(&n_basic_sel_name_event, select.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(dia_select_interface().event_viewport(copy.get()), vp);

    Frame_event_args line;
    line.kind = Frame_event_kind::text;
    line.text = std::string(300, 'x');
    std::unique_ptr<Zor_event> text(frame_events().make_event(line));
    ASSERT_NE(text, nullptr);
    auto* longstring = dynamic_cast<Basic_longstring*>(text->get_value());
    ASSERT_NE(longstring, nullptr);
    // The text record holds 255 characters, so a line of 300 is cut to its first 255 and not
    // refused.
    EXPECT_EQ(std::string(longstring->text), std::string(255, 'x'));
}

TEST_F(Viewports, TheStartUpOpensTheModelsFirstViewFullSize)
{
    Zor_object* view = basic_create_view(model_, &n_basic_x_3d_viewport);
    Frame_view_positions_interface& positions = frame_view_positions();
    EXPECT_EQ(positions.first_view_of_current_model(), view);
    EXPECT_EQ(positions.view_type_name(view), "x_3d_viewport");
    loaded_view_positions().open_windows(nullptr);
    // Opening returns no window, so the one made is found through the link of the view.
    Zor_viewport_window* made = basic_view_link(view)->window;
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->is_a("Basic_x_3d_viewport"));
    // A 3D viewport also answers to the plane viewport's type, so code that must tell them apart
    // has to ask for the 3D type.
    EXPECT_TRUE(made->is_a("Basic_x_2d_viewport"));
    delete made;
}

TEST_F(Viewports, AViewReadWithTheModelIsShownInsteadOfANewOne)
{
    // A view object the display never made, as a model file brings it.
    Zor_object* stored = dbm_create_object(basket(), &n_basic_view);
    stored->close(false, true);
    // The object was created directly, not through basic_create_view, so it has no link yet. This
    // must be checked before the next call, because asking for the first view is what sets the
    // link up.
    ASSERT_EQ(basic_view_link(stored), nullptr);
    EXPECT_EQ(frame_view_positions().first_view_of_current_model(), stored);
    ASSERT_NE(basic_view_link(stored), nullptr);
    // Its record names the model and the viewport type.
    EXPECT_EQ(basic_view_link(stored)->user, model_);
    EXPECT_EQ(basic_view_link(stored)->vptype, static_cast<Basic_view*>(stored)->record()->vp_type);
    EXPECT_NE(basic_view_link(stored)->vptype, nullptr);
}

TEST_F(Viewports, ANamedViewIsAViewOfTheModelWithItsName)
{
    Zor_object* view = basic_create_named_view(model_, &n_basic_x_3d_viewport, "plan", nullptr, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->get_name(), "plan");
    EXPECT_EQ(view->get_basket(), basket());
    EXPECT_EQ(frame_view_positions().view_type(view), &n_basic_x_3d_viewport);
    EXPECT_EQ(frame_view_positions().view_owner(view), model_);
    // Both type and name may be null; the view then has no name at all, not an empty one.
    EXPECT_EQ(basic_create_named_view(model_, nullptr, nullptr, nullptr, 0)->get_name(), nullptr);
}

// The window is 100 wide, so a split at 3 is moved to 10 and one at 95 to 90, while 40 is taken as
// it is.
TEST_F(Viewports, ASplitKeepsTenPixelsOnEitherSideAndRefusesTooSmallAWindow)
{
    Zor_shell_window parent(nullptr, "work", false, 0, false, 0, false, 800, false, 600);
    struct Case {
        double position, kept;
    };
    for (const Case c : {Case{3, 10}, Case{95, 90}, Case{40, 40}}) {
        SCOPED_TRACE(c.position);
        Basic_x_2d_viewport old(&parent, "old", true, &n_basic_x_2d_viewport, false, 20, false, 30, false, 100, false,
                                80);
        old.set_shown_object(static_cast<Basic_view*>(basic_create_view(model_, nullptr)));
        Zor_viewport_window* made = nullptr;
        ASSERT_TRUE(basic_split_viewport_vertical(c.position, basic_create_view(model_, nullptr), &old, &made));
        ASSERT_NE(made, nullptr);
        // The old window keeps the left part (its frame: border and title
        // around the drawing area).
        zor_boolean xr = true, yr = true, wr = true, hr = true;
        double x = 0, y = 0, w = 0, h = 0;
        old.get_definition(&xr, &x, &yr, &y, &wr, &w, &hr, &h);
        // The old window gives up one pixel at the split: kept at 40 it is 39 wide. The new one
        // begins at 20 + 40 = 60 and is 100 - 40 = 60 wide, so it ends at 120, where the old one
        // ended.
        EXPECT_EQ(w, c.kept - 1);
        EXPECT_EQ(h, 80 + 2 * vp_border_width + vp_title_height);
        EXPECT_EQ(made->get_x(), 20 + c.kept);
        EXPECT_EQ(made->get_y(), 30);
        EXPECT_EQ(made->get_width(), 100 - c.kept);
        EXPECT_EQ(made->get_height(), 80);
        delete made;
    }
    // A height of 15 cannot leave 10 pixels on both sides, as that takes 20, so no position would
    // do. The split is refused with message 98 and makes no window.
    Basic_x_2d_viewport low(&parent, "low", true, &n_basic_x_2d_viewport, false, 0, false, 0, false, 100, false, 15);
    Zor_viewport_window* made = nullptr;
    EXPECT_FALSE(basic_split_viewport_horizontal(8, basic_create_view(model_, nullptr), &low, &made));
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(bdi_reported(), (std::vector<std::string>{"98 This window has become too small to perform this action"}));
}
