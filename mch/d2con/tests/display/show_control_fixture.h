#pragma once

// Show routines called as the dialog calls them: through the show control
// of the parameter's node spec, with the status line they write caught.

#include "show_x_fixture.h"

#include "d2con_dispatch/d2con_dispatch.h"
#include "d23bs_values/s_settings.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "dialog/dia_show.h"

#include <gtest/gtest.h>

#include <string>

// The status line as the show routines write it, for the object's life.
struct Status_line : D23bs_settings_interface {
    Status_line() : previous(&d23bs_set_settings(*this)) {}
    ~Status_line() override { d23bs_set_settings(*previous); }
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
