#pragma once

// A 2D viewport of 200 pixels a side on a test X server (depth 8 or 24,
// the parameter), its world 0..100 in both directions, black with a red
// highlight, and its pixels compared with the empty window.

#include "gui_harness.h"

#include "../core/obj_fixture.h"
#include "d2_window_viewport.h"

#include "d2con_connect/d2con_connect.h"
#include "d2con_display/d2con_display.h"
#include "d2con_display/s_show_display.h"
#include "d2con_display/s_show_helpers.h"

#include "basic_core/o_view.h"
#include "basic_core/s_display.h"
#include "basic_display/basic_display.h"
#include "basic_display/s_view_links.h"
#include "basic_schema/basic_nodes_objects.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_graphinst.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_show_info.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "frame/zor_color.h"
#include "gdglib/gdg_records.h"
#include "grs_screen/grs_screen.h"
#include "runtime/fut.h"

#include "x_drawing_area.h"

#include <Xm/Xm.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

constexpr int side = 200;
using Picture = std::vector<unsigned long>;

class Show_x_fixture : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        const std::string name = gui::display_for_depth(GetParam());
        if (name.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam();
        ASSERT_TRUE(x_.open(name, "d2show", "D2show", side));
        display_ = x_.display;
        shell_ = x_.shell;
        Widget area = x_.area;

        fut_batch = true;
        obj_register();
        basic_display_install();
        d2con_connect_install();
        origin_ = d2con_get_world_origin(d2con_get_first_world());
        ASSERT_NE(origin_, nullptr);
        basket_ = dbm_get_active_basket();
        auto* view = dynamic_cast<Basic_view*>(dbm_create_object(basket_, &n_basic_view));
        ASSERT_NE(view, nullptr);
        // Black background, red highlight: the helpers' pen differs from
        // the background in every depth.
        // On a server without an 8-bit visual the frame takes true colours,
        // the colour numbers as pixels.
        col_set_true_color_mode(DefaultDepth(display_, DefaultScreen(display_)) > 8);
        colours_ = std::make_unique<Zor_colortable>(shell_, DefaultColormapOfScreen(XtScreen(shell_)));
        vp_ = std::make_unique<D2_window_viewport>(side);
        basic_view_link_make(view).user = basket_->get_owner();
        ASSERT_TRUE(vp_->attach(area, view));
        vp_->set_background_color(Zor_color(0, 0, 0));
        vp_->set_highlight_color(Zor_color(255, 0, 0));
        basic_apply_default_vis_methods(vp_.get());
        // World (0..100) on the 200 pixels: 2 pixels a unit, y upwards.
        vp_->set_view({0, 0, 1}, {0, 0, 0}, {0, 100, 0}, {100, 0, 0});
        for (Zor_object* o = basket_->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            gra_set_not_visible(o, vp_.get());
        XClearWindow(vp_->get_x_display(), vp_->get_x_window());
        vp_->redraw_now();
        blank_ = read_back();
        // Every comparison below takes this for the empty window: anything
        // an earlier case left drawn here would hide the same drawing anew.
        ASSERT_TRUE(std::all_of(blank_.begin(), blank_.end(), [&](unsigned long p) { return p == blank_.front(); }))
            << "the window is not empty before the case";
    }
    void TearDown() override
    {
        vp_.reset();
        colours_.reset();
    }
    Zor_object* point(double x, double y) { return d2con_create_point_relative(origin_, x, y, false); }
    // Drawn as the program draws what it made, shown in the viewport.
    void show(Zor_object* o)
    {
        void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
        ASSERT_TRUE(gra_draw_object_first_time(o, &reason));
        gra_set_visible(o, vp_.get());
        gra_set_present(o, vp_.get());
        gra_set_shown(o);
    }
    Picture read_back()
    {
        if (grs_rec* driver = vp_->output().driver)
            driver->flush_lines();
        XSync(vp_->get_x_display(), False);
        return x_read_back(vp_->get_x_display(), vp_->get_x_window(), side);
    }
    // The window pixel of a world position.
    void window_of(double x, double y, int* px, int* py)
    {
        double wx = 0, wy = 0;
        vp_->world_to_viewport(x, y, 0.0, &wx, &wy);
        *px = static_cast<int>(std::lround(wx));
        *py = static_cast<int>(std::lround(wy));
    }
    // Whether a pixel within `reach` of the window position changed
    // against the empty window.
    bool drawn_near(const Picture& p, double wx, double wy, int reach = 1)
    {
        for (int y = static_cast<int>(wy) - reach; y <= static_cast<int>(wy) + reach; ++y)
            for (int x = static_cast<int>(wx) - reach; x <= static_cast<int>(wx) + reach; ++x)
                if (x >= 0 && y >= 0 && x < side && y < side && p[std::size_t(y) * side + x] != blank_[std::size_t(y) * side + x])
                    return true;
        return false;
    }
    bool drawn_at_world(const Picture& p, double x, double y, int reach = 1)
    {
        int px = 0, py = 0;
        window_of(x, y, &px, &py);
        return drawn_near(p, px, py, reach);
    }
    // Changed pixels within a box of the world.
    long changed_in(const Picture& p, double x1, double y1, double x2, double y2)
    {
        int ax = 0, ay = 0, bx = 0, by = 0;
        window_of(x1, y1, &ax, &ay);
        window_of(x2, y2, &bx, &by);
        long n = 0;
        for (int y = std::min(ay, by); y <= std::max(ay, by); ++y)
            for (int x = std::min(ax, bx); x <= std::max(ax, bx); ++x)
                if (x >= 0 && y >= 0 && x < side && y < side)
                    n += p[std::size_t(y) * side + x] != blank_[std::size_t(y) * side + x] ? 1 : 0;
        return n;
    }
    long changed(const Picture& p)
    {
        long n = 0;
        for (std::size_t i = 0; i < p.size(); ++i)
            n += p[i] != blank_[i] ? 1 : 0;
        return n;
    }
    // An ellipse of the first world, whole.
    Zor_object* ellipse(double x, double y, double a, double b)
    {
        auto* e = dynamic_cast<D2con_ellips*>(dbm_create_object(basket_, &n_d2con_ellips));
        if (e == nullptr)
            return nullptr;
        Zor_key key;
        D2con_ellips_rec* r = e->access_geo(key);
        int16_t status = 0;
        r->set({x, y, 0}, 0, a, b, status);
        r->world = d2con_get_first_world();
        e->update_geo(key, false);
        e->close(true, true);
        return status == 0 && e->eval() ? e : nullptr;
    }
    // A record made as the dialog makes it for its cursor feedback.
    show_info_rec record(const void* reason = &dbm_cursor_reason)
    {
        show_info_rec r;
        r.init(reason);
        return r;
    }

    X_drawing_area x_;
    Display* display_ = nullptr;
    Widget shell_ = nullptr;
    std::unique_ptr<Zor_colortable> colours_;
    std::unique_ptr<D2_window_viewport> vp_;
    Zor_basket_rec* basket_ = nullptr;
    Zor_object* origin_ = nullptr;
    Picture blank_;
};
