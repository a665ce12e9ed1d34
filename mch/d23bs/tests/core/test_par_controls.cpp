// The links of the parameters' show controls: they run the module's
// feedback in the basic module's 2D and 3D viewports only, and tell the
// modules above whether they did.

// gtest first: the X headers the display side brings define names it uses.
#include <gtest/gtest.h>

#include "d23_register.h"
#include "basic_schema/basic_nodes_viewports.h"
#include "basic_records/v_selection_rec.h"
#include "d23bs_connect/d23bs_connect.h"
#include "d23bs_connect/s_plot_bands.h"
#include "d23bs_core/a_feedback.h"
#include "d23bs_core/s_par_feedback.h"
#include "d23bs_core/s_plot_support.h"
#include "d23bs_core/s_view_fit.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_output.h"
#include "d23bs_schema/d23bs_nodes_actions_string.h"
#include "d23bs_schema/d23bs_nodes_actions_viewing.h"
#include "d23bs_values/v_size_rec.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_par.h"
#include "dbm/zor_node.h"
#include "dialog/dia_cursor.h"
#include "dialog/dia_show.h"
#include "frame/zor_viewport_window.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

struct Call {
    Zor_par* par;
    zor_boolean remove;
    Zor_viewport_window* viewport;
};
std::vector<Call>& calls()
{
    static std::vector<Call> made;
    return made;
}
void record(Zor_par* par, Zor_action*, zor_boolean remove, Zor_viewport_window* viewport, const Dbm_reason*)
{
    calls().push_back({par, remove, viewport});
}

// A viewport of a type without its window (no display is needed for the
// type's answer).
std::unique_ptr<Zor_viewport_window> viewport_of(zor_node_rec* type)
{
    return std::make_unique<Zor_viewport_window>(nullptr, "vp", true, type, false, 0, false, 0, false, 10, false, 10);
}

}  // namespace

TEST(D23bs_par_controls, AShowLinkRunsTheFeedbackInTheBasicViewportsOnlyAndSaysSo)
{
    d23_register_modules();
    d23bs_install_par_controls();
    auto* marker = reinterpret_cast<Zor_par*>(&calls());
    const auto two_d = viewport_of(&n_basic_x_2d_viewport);
    const auto three_d = viewport_of(&n_basic_x_3d_viewport);
    const auto other = viewport_of(&n_d23bs_angle);

    // The module's own feedback is there from the start (without an action
    // it shows nothing), and a stand-in takes its place.
    EXPECT_EQ(d23bs_par_feedback(), &d23bs_value_feedback);
    EXPECT_TRUE(d23bs_show_link(marker, nullptr, false, two_d.get(), nullptr));

    const D23bs_par_feedback before = d23bs_set_par_feedback(&record);
    calls().clear();
    EXPECT_TRUE(d23bs_show_link(marker, nullptr, false, two_d.get(), nullptr));
    EXPECT_TRUE(d23bs_show_link(marker, nullptr, true, three_d.get(), nullptr));
    EXPECT_FALSE(d23bs_show_link(marker, nullptr, false, other.get(), nullptr));
    EXPECT_FALSE(d23bs_show_link(marker, nullptr, false, nullptr, nullptr));
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].viewport, two_d.get());
    EXPECT_FALSE(calls()[0].remove);
    EXPECT_EQ(calls()[1].viewport, three_d.get());
    EXPECT_TRUE(calls()[1].remove);

    // The nodes the schema marks carry the link, in the dialog's signature.
    const Zor_par_node_spec* a1 = dbm_par_spec(&n_d23bs_angle_sum_a1);
    ASSERT_NE(a1, nullptr);
    ASSERT_NE(a1->show_control_par, nullptr);
    calls().clear();
    reinterpret_cast<dia_show_control_par_fn>(a1->show_control_par)(marker, nullptr, false, two_d.get(), nullptr);
    reinterpret_cast<dia_show_control_par_fn>(a1->show_control_par)(marker, nullptr, false, other.get(), nullptr);
    EXPECT_EQ(calls().size(), 1u);
    EXPECT_EQ(dbm_par_spec(&n_d23bs_string_ofstring_si)->show_control_par, nullptr);
    EXPECT_NE(dbm_par_spec(&n_d23bs_view_center_c)->cursor_control_par, nullptr);
    EXPECT_EQ(dbm_par_spec(&n_d23bs_view_full_vp)->cursor_control_par, nullptr);
    d23bs_set_par_feedback(before);
    d23bs_set_par_feedback(nullptr);
    EXPECT_EQ(d23bs_par_feedback(), &d23bs_value_feedback);
}

namespace {

// A plot or view action whose selection parameters hold the press
// positions given (none: the parameter is not set).
struct Pick {
    zor_node_rec* node;
    double x, y;
};
Zor_action* action_with(zor_node_rec* node, std::initializer_list<Pick> picks)
{
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), node);
    for (const Pick& p : picks) {
        Basic_selection_rec selection;
        selection.press = {p.x, p.y, nullptr};
        selection.release = selection.press;
        EXPECT_TRUE(action->store_value_par(&selection, p.node)) << p.node->name;
    }
    return action;
}

}  // namespace

// What the cursor link hands the cursor controller in a basic 2D viewport
// for each parameter the plot and view commands pick with a rubber band.
TEST(D23bs_par_controls, ThePlotAndViewParametersGetTheirRubberBandsAndAnchors)
{
    d23_register_modules();
    d23bs_install_par_controls();
    const auto two_d = viewport_of(&n_basic_x_2d_viewport);
    const zor_fref_cursor_routine untouched = &win_cursor_cross_mark;
    struct Case {
        zor_node_rec* action;
        std::initializer_list<Pick> picks;
        zor_node_rec* par;
        zor_fref_cursor_routine move;
        zor_fref_cursor_routine drag;
        bool anchored;  // the routines draw from an anchor
        double anchor_x, anchor_y;
        bool drag_anchored;
    };
    const Case cases[] = {
        // A first corner: its lines, and a drag spans the rectangle from its
        // own press.
        {&n_d23bs_output_plotscaled, {}, &n_d23bs_output_plotscaled_leftup, &win_cursor_lines_right_down,
         &d23bs_plot_corner_drag_band, false, 0, 0, false},
        // Picked after the other corner: the sheet's rectangle from there.
        {&n_d23bs_output_plotscaled,
         {{&n_d23bs_output_plotscaled_rightbottom, 40, 30}},
         &n_d23bs_output_plotscaled_leftup,
         &d23bs_plot_corner_band,
         &d23bs_plot_corner_drag_band,
         true,
         40,
         30,
         false},
        {&n_d23bs_output_plotscaled, {}, &n_d23bs_output_plotscaled_rightbottom, &d23bs_plot_corner_band,
         &win_cursor_none, false, 0, 0, false},
        {&n_d23bs_output_plotscaled,
         {{&n_d23bs_output_plotscaled_leftup, 10, 20}},
         &n_d23bs_output_plotscaled_rightbottom,
         &d23bs_plot_corner_band,
         &d23bs_plot_corner_band,
         true,
         10,
         20,
         true},
        {&n_d23bs_output_plotformatt, {}, &n_d23bs_output_plotformatt_window, &d23bs_plot_frame_band, &win_cursor_none,
         false, 0, 0, false},
        {&n_d23bs_output_formated_NT, {}, &n_d23bs_output_formated_NT_sel, &win_cursor_crosshair,
         &win_cursor_rubber_line, false, 0, 0, false},
        {&n_d23bs_view_center, {}, &n_d23bs_view_center_c, &win_cursor_crosshair, &d23bs_view_centre_band, false, 0,
         0, false},
        // The Windows placeholder's corners leave the outputs as they are.
        {&n_d23bs_output_scaled_NT, {}, &n_d23bs_output_scaled_NT_leftup, untouched, untouched, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        Zor_action* action = action_with(c.action, c.picks);
        ASSERT_NE(action, nullptr) << c.par->name;
        Zor_par* par = action->find_par(c.par);
        ASSERT_NE(par, nullptr) << c.par->name;
        zor_fref_cursor_routine move = untouched, drag = untouched;
        int marker = 0;
        void* move_data = &marker;
        void* drag_data = &marker;
        const auto link = reinterpret_cast<dia_par_cursor_fn>(dbm_par_spec(c.par)->cursor_control_par);
        ASSERT_NE(link, nullptr) << c.par->name;
        link(par, true, action, nullptr, two_d.get(), nullptr, &move, &drag, &move_data, &drag_data, true, nullptr);
        EXPECT_EQ(move, c.move) << c.par->name;
        EXPECT_EQ(drag, c.drag) << c.par->name;
        if (c.move == untouched) {
            EXPECT_EQ(move_data, &marker);
            continue;
        }
        if (c.anchored) {
            ASSERT_NE(move_data, nullptr) << c.par->name;
            EXPECT_EQ(static_cast<D23bs_pixel_point*>(move_data)->x, c.anchor_x) << c.par->name;
            EXPECT_EQ(static_cast<D23bs_pixel_point*>(move_data)->y, c.anchor_y) << c.par->name;
        } else {
            EXPECT_EQ(move_data, nullptr) << c.par->name;
        }
        EXPECT_EQ(drag_data, c.drag_anchored ? move_data : nullptr) << c.par->name;
    }
    // The first corner takes the sheet's proportions for the bands.
    Zor_action* scaled = action_with(&n_d23bs_output_plotscaled, {});
    D23bs_size_rec size;
    ASSERT_TRUE(scaled->store_value_par(&size, &n_d23bs_output_plotscaled_size));
    d23bs_set_plot_frame(1, 1);
    zor_fref_cursor_routine move = nullptr, drag = nullptr;
    d23bs_par_cursor(scaled->find_par(&n_d23bs_output_plotscaled_leftup), true, scaled, nullptr, two_d.get(), nullptr,
                     &move, &drag, nullptr, nullptr, true, nullptr);
    EXPECT_EQ(d23bs_plot_frame_width(), size.get_width());
    EXPECT_EQ(d23bs_plot_frame_height(), size.get_height());
    EXPECT_GT(size.get_width(), 1);
    // Another viewport type is the modules' above.
    EXPECT_FALSE(d23bs_cursor_link(scaled->find_par(&n_d23bs_output_plotscaled_leftup), true, scaled, nullptr,
                                   viewport_of(&n_d23bs_angle).get(), nullptr, &move, &drag, nullptr, nullptr, true,
                                   nullptr));
}
