// The clip run around a plot: begun for the active model, ended with
// everything it collected released.

#include "../core/obj_fixture.h"

#include "d2con_display/s_clip_plot.h"
#include "d2con_display/s_viewport_plot.h"

#include "d2con_core/s_clip_manager.h"
#include "d2con_core/s_globals.h"
#include "d23bs_core/s_plot_support.h"
#include "d23bs_core/s_plot_view.h"

#include "dbm/zor_basket.h"
#include "gdglib/gdg_pools.h"

#include <gtest/gtest.h>

// Ends a run that was never begun. The idle state asked for here is the same one a finished run
// must leave: inactive, marker -1, both lists empty.
TEST(D2conClipPlot, TheEndHookWithoutABeginLeavesTheManagerIdle)
{
    d2con_clip_plot_end();
    const clip_manager_D2con& m = globals_d2con_get_clip_manager();
    EXPECT_FALSE(m.is_active());
    EXPECT_EQ(m.marker, -1);
    EXPECT_TRUE(m.hidden_list.empty());
    EXPECT_TRUE(m.area_list.empty());
}

TEST(D2conClipPlot, ARunTakesTheActiveModelAndReleasesWhatItCollected)
{
    obj_register();
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    // Set to true first, so that the false read after the begin shows that the begin itself clears
    // the mode.
    m.set_mode(true);
    // Begun and ended as the plot commands do, through the 2D plot view.
    D23bs_plot_view_interface* before = d23bs_install_plot_view(&d2con_plot_view(), "test");
    d23bs_plot_before();
    EXPECT_TRUE(m.is_active());
    EXPECT_FALSE(m.get_mode());
    EXPECT_NE(m.marker, -1);
    EXPECT_EQ(m.get_basket(), dbm_get_active_basket());
    EXPECT_EQ(m.get_world(), d2con_get_first_world());
    EXPECT_NE(m.get_world(), nullptr);
    EXPECT_EQ(m.get_z_value(), d2con_get_zero_length());
    EXPECT_EQ(m.identity_transformation, globals_d2con_get_identity_transformation());

    // Something goes into each list during the run, so that the empty lists at the end prove a
    // release and not a run that collected nothing.
    m.add_hidden(GDGLineNew(), ISGDGLine);
    m.area_list.append(curve_rec::alloc(), ISGDGCurve_rec);
    d23bs_plot_after();
    // The view installed before is put back ahead of the checks, so a failing check cannot leave
    // this one behind.
    d23bs_install_plot_view(before, "test");
    EXPECT_FALSE(m.is_active());
    EXPECT_EQ(m.marker, -1);
    EXPECT_TRUE(m.hidden_list.empty());
    EXPECT_TRUE(m.area_list.empty());
}
