#pragma once

// Show routines called as the dialog calls them: through the show control
// of the parameter's node spec, with the status line they write caught.

#include "show_x_fixture.h"

#include "d2con_dispatch/d2con_dispatch.h"
#include "d23bs_core/s_create.h"
#include "d23bs_values/s_settings.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "dialog/dia_show.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The status line as the show routines write it, for the object's life.
struct Status_line : D23bs_settings_interface {
    Status_line() : previous(d23bs_install_settings(this, "test")) {}
    ~Status_line() override { d23bs_install_settings(previous, "test"); }
    Status_line(const Status_line&) = delete;
    Status_line& operator=(const Status_line&) = delete;
    void show_status(const char* text, bool replace) override { line = replace ? text : line + text; }
    std::string line;
    D23bs_settings_interface* previous;
};

// The node's show control on the action's parameter of the node.
inline void show_through_control(Zor_action* action, zor_node_rec* node, bool remove, Zor_viewport_window* viewport,
                                 const void* reason)
{
    Zor_par_node_spec* spec = dbm_par_spec(node);
    ASSERT_NE(spec, nullptr);
    ASSERT_NE(spec->show_control_par, nullptr);
    Zor_par* par = action->find_par(node);
    ASSERT_NE(par, nullptr);
    reinterpret_cast<dia_show_control_par_fn>(spec->show_control_par)(par, action, remove, viewport,
                                                                      static_cast<const Dbm_reason*>(reason));
}

// The test viewport with the module's dispatchers installed, so that the
// parameters have their show controls.
class Show_control_x_fixture : public Show_x_fixture {
protected:
    void SetUp() override
    {
        Show_x_fixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        d2con_dispatch_install();
    }
};

// Show routines checked by the pixels of their helpers: a table row names
// the action, the parameter and the world positions where the helper must
// and must not be drawn, and the status line's text.
class Helper_shows_x_fixture : public Show_control_x_fixture {
protected:
    Zor_object* line(double x1, double y1, double x2, double y2)
    {
        return d2con_create_line_pointpoint(point(x1, y1), point(x2, y2), nullptr, nullptr, nullptr, nullptr,
                                            nullptr);
    }
    static Zor_object* value(zor_node_rec* type, double v)
    {
        return d23bs_create_number_object(type, nullptr, 0, v, false, true);
    }
    struct Drawn {
        const char* what;
        Zor_action* action;
        zor_node_rec* node;
        std::vector<std::pair<double, double>> on, off;
        const char* status;
        const void* reason = &dbm_cursor_reason;
    };
    // Drawn at every world position of `on` and at none of `off`, its value
    // on the status line, gone once drawn again (the removal writes no
    // status).
    void expect_drawn(const Drawn& c)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.action, nullptr);
        Status_line status;
        show_through_control(c.action, c.node, false, vp_.get(), c.reason);
        const Picture p = read_back();
        for (const auto& [x, y] : c.on)
            EXPECT_TRUE(drawn_at_world(p, x, y, 2)) << "not drawn at " << x << " " << y;
        for (const auto& [x, y] : c.off)
            EXPECT_FALSE(drawn_at_world(p, x, y, 2)) << "drawn at " << x << " " << y;
        EXPECT_EQ(status.line, c.status);
        show_through_control(c.action, c.node, true, vp_.get(), c.reason);
        EXPECT_EQ(changed(read_back()), 0) << "left behind";
        EXPECT_EQ(status.line, c.status) << "the removal writes nothing";
    }
};
