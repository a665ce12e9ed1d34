// The main window's area geometry and the ruler row, without a display.

#include <gtest/gtest.h>

#include "frame_main/dui_layout.h"
#include "frame/ima_props.h"

#include "runtime/fau.h"
#include "runtime/fut.h"

#include <cstring>
#include <string>

namespace {

struct Settings {
    bool ruler, ruler2, left, bottom;
};

Dui_layout layout_of(Settings s, double w = 1000, double h = 800)
{
    Dui_layout_input in = dui_layout_input_from(ima_props_rec(), w, h);
    in.ruler_on = s.ruler;
    in.ruler2_on = s.ruler2;
    in.menu_on_the_left = s.left;
    in.status_at_bottom = s.bottom;
    return dui_compute_first_level_areas(in);
}

std::string str(const Dui_area& a)
{
    return "(" + std::to_string(int(a.x)) + "," + std::to_string(int(a.y)) + "," + std::to_string(int(a.width)) +
           "," + std::to_string(int(a.height)) + ")";
}

std::string str(const Dui_layout& l)
{
    return "m1" + str(l.m1) + " m2" + str(l.m2) + " m3" + str(l.m3) + " tw" + str(l.tw) + " iw" + str(l.iw) +
           " lw" + str(l.lw) + " ww" + str(l.ww);
}

// The browser's cells are as wide as a name's cell (60) while icons are
// smaller: four of them and five borders make the menu area 245 wide.
TEST(MainLayout, DefaultIconsGiveTheFourColumnWidthAndRulerHeight)
{
    const ima_props_rec props;
    EXPECT_EQ(dui_browser_cell_width(props.get_icon_width_with_border()), 60);
    EXPECT_EQ(dui_four_column_width(dui_browser_cell_width(props.get_icon_width_with_border()), props.get_border()),
              245);
    EXPECT_EQ(dui_ruler_height_of(props.get_icon_height_with_border(), props.get_border()), 29);
}

TEST(MainLayout, AreasForEveryArrangementOfRulersMenuAndStatusLines)
{
    struct Case {
        Settings s;
        const char* expected;
    };
    const Case cases[] = {
        // Status row under the ruler, menu on the right.
        {{true, false, false, false},
         "m1(755,64,245,736) m2(0,0,1000,29) m3(0,29,1000,29) tw(0,29,455,35) iw(455,31,300,31) "
         "lw(755,31,245,31) ww(0,64,755,736)"},
        // Status lines at the bottom; the layer status under the menu area.
        {{true, false, false, true},
         "m1(755,29,245,736) m2(0,0,1000,29) m3(0,29,755,29) tw(0,765,455,35) iw(455,767,300,31) "
         "lw(755,767,245,31) ww(0,29,755,736)"},
        // The second ruler across the width pushes everything below it down.
        {{true, true, false, false},
         "m1(755,93,245,707) m2(0,0,1000,29) m3(0,29,1000,29) tw(0,58,455,35) iw(455,60,300,31) "
         "lw(755,60,245,31) ww(0,93,755,707)"},
        // At the bottom it sits beside the menu area: only the work window moves.
        {{true, true, false, true},
         "m1(755,29,245,736) m2(0,0,1000,29) m3(0,29,755,29) tw(0,765,455,35) iw(455,767,300,31) "
         "lw(755,767,245,31) ww(0,58,755,707)"},
        // Menu on the left: the second ruler overlaps the menu area by a pixel.
        {{true, true, true, true},
         "m1(0,29,245,736) m2(0,0,1000,29) m3(244,29,755,29) tw(245,765,455,35) iw(700,767,300,31) "
         "lw(0,767,245,31) ww(245,58,755,707)"},
        {{true, false, true, false},
         "m1(0,64,245,736) m2(0,0,1000,29) m3(0,29,1000,29) tw(0,29,455,35) iw(455,31,300,31) "
         "lw(755,31,245,31) ww(245,64,755,736)"},
        // Without the first ruler everything starts at the top.
        {{false, false, false, false},
         "m1(755,35,245,765) m2(0,0,1000,29) m3(0,0,1000,29) tw(0,0,455,35) iw(455,2,300,31) "
         "lw(755,2,245,31) ww(0,35,755,765)"},
        {{false, true, false, true},
         "m1(755,0,245,765) m2(0,0,1000,29) m3(0,0,755,29) tw(0,765,455,35) iw(455,767,300,31) "
         "lw(755,767,245,31) ww(0,29,755,736)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("ruler ") + char('0' + c.s.ruler) + " ruler2 " + char('0' + c.s.ruler2) +
                     " left " + char('0' + c.s.left) + " bottom " + char('0' + c.s.bottom));
        EXPECT_EQ(str(layout_of(c.s)), c.expected);
    }
}

TEST(MainLayout, LargerIconsHeightenTheRulersAndWidenTheMenuAreaPastANamesCell)
{
    struct Case {
        int icon_size;
        const char* expected;
        double m1_y;
    };
    const Case cases[] = {
        // WB 36, narrower than a name's cell: FCW 245, RH 37.
        {32,
         "m1(755,72,245,728) m2(0,0,1000,37) m3(0,37,1000,37) tw(0,37,455,35) iw(455,39,300,31) "
         "lw(755,39,245,31) ww(0,72,755,728)",
         72},
        // WB 68: FCW 4 * 68 + 5 = 277, RH 69.
        {64,
         "m1(723,104,277,696) m2(0,0,1000,69) m3(0,69,1000,69) tw(0,69,423,35) iw(423,71,300,31) "
         "lw(723,71,277,31) ww(0,104,723,696)",
         104},
    };
    for (const Case& c : cases) {
        ima_props_rec props;
        props.set_icon_size_quadratic(c.icon_size);
        Dui_layout_input in = dui_layout_input_from(props, 1000, 800);
        in.ruler_on = true;
        in.ruler2_on = false;
        in.menu_on_the_left = false;
        in.status_at_bottom = false;
        EXPECT_EQ(str(dui_compute_first_level_areas(in)), c.expected) << c.icon_size;
        EXPECT_EQ(dui_compute_win_m1_y(in), c.m1_y) << c.icon_size;
    }
}

TEST(MainLayout, IconAdmissionFollowsSizeAnd3D)
{
    const bool saved_3d = fut_3d_is_active;
    const ima_props_rec saved = ima_props;
    struct Case {
        bool calculate_only, small_only, d3_only;
        int icon_size;
        bool d3;
        bool expected;
    };
    const Case cases[] = {
        {true, false, false, 24, true, false},  {false, false, false, 32, false, true},
        {false, true, false, 24, false, true},  {false, true, false, 32, false, false},
        {false, false, true, 24, false, false}, {false, true, true, 24, true, true},
        {false, true, true, 32, true, false},
    };
    for (const Case& c : cases) {
        ima_props.set_icon_size_quadratic(c.icon_size);
        fut_3d_is_active = c.d3;
        EXPECT_EQ(bool(dui_check_create_icon(c.calculate_only, c.small_only, c.d3_only)), c.expected)
            << c.calculate_only << c.small_only << c.d3_only << " size " << c.icon_size << " 3d " << c.d3;
    }
    ima_props = saved;
    fut_3d_is_active = saved_3d;
}

int index_of(const char* name)
{
    for (int i = 0; i < dui_ruler_icon_count; ++i)
        if (std::strcmp(dui_ruler_icon_defs[i].widget_name, name) == 0)
            return i;
    return -1;
}

TEST(MainLayout, RulerRowClosesUpOverMissingIconsAndKeepsTheGaps)
{
    ASSERT_EQ(dui_ruler_icon_count, 33);
    EXPECT_STREQ(dui_ruler_icon_defs[dui_stop_icon_index].widget_name, "win_stop");

    // Small icons without 3D: no 3D icons, no gap before the shading icons.
    Dui_ruler_row row = dui_compute_ruler_row(true, false, 28, 1);
    EXPECT_DOUBLE_EQ(row.index[index_of("win_paste")], 14);
    EXPECT_LT(row.index[index_of("win_viewrotate")], 0);
    EXPECT_DOUBLE_EQ(row.index[index_of("win_pan")], 15.2);
    EXPECT_DOUBLE_EQ(row.index[index_of("win_zoomundo")], 19.2);
    EXPECT_LT(row.index[index_of("win_wire")], 0);
    EXPECT_DOUBLE_EQ(row.index[index_of("win_winhori")], 20.4);
    EXPECT_DOUBLE_EQ(row.index[index_of("win_logo")], 23.6);
    EXPECT_DOUBLE_EQ(row.used_width, 28 * 24.6 + 25.6);

    // Small icons with 3D: every icon, and the extra gap before "win_wire".
    row = dui_compute_ruler_row(true, true, 28, 1);
    for (int i = 0; i < dui_ruler_icon_count; ++i)
        EXPECT_GE(row.index[i], 0) << dui_ruler_icon_defs[i].widget_name;
    EXPECT_DOUBLE_EQ(row.index[index_of("win_viewface")], 24.2);
    EXPECT_DOUBLE_EQ(row.index[index_of("win_wire")], 25.4);
    EXPECT_DOUBLE_EQ(row.index[index_of("win_logo")], 32.8);

    // Wide icons with 3D: the small ones are missing and so is that gap.
    row = dui_compute_ruler_row(false, true, 36, 1);
    for (const char* gone : {"win_viewrotate", "win_pan", "win_dynzoom", "win_viewske", "win_zoomobject",
                             "win_viewface", "win_wire", "win_hidden", "win_shaded", "win_winstandard"})
        EXPECT_LT(row.index[index_of(gone)], 0) << gone;
    EXPECT_DOUBLE_EQ(row.index[index_of("win_zoomall")], 15.2);
    EXPECT_DOUBLE_EQ(row.index[index_of("win_winhori")], 19.4);
    EXPECT_DOUBLE_EQ(row.index[index_of("win_logo")], 22.6);
}

TEST(MainLayout, IconSlotsFromIndexAndTheRightEndSlot)
{
    EXPECT_DOUBLE_EQ(dui_icon_xpos_of(0, 28, 1, 1000), 1);
    EXPECT_DOUBLE_EQ(dui_icon_xpos_of(1, 28, 1, 1000), 30);
    EXPECT_DOUBLE_EQ(dui_icon_xpos_of(15.2, 28, 1, 1000), 28 * 15.2 + 16.2);
    EXPECT_DOUBLE_EQ(dui_icon_xpos_of(-1, 28, 1, 1000), 972);
}

TEST(MainLayout, RedefiningBeforeTheAreasExistDoesNothing)
{
    // No window exists in this program: a crash or a created window would show.
    dui_redefine_first_level_son_areas();
    EXPECT_EQ(glob_win_m1, nullptr);
    EXPECT_EQ(glob_win_ww, nullptr);
}

} // namespace

#include "dbm/zor_application.h"
#include "dbm/zor_node.h"

#include <unistd.h>

namespace {

// An application without an icon cache file: the graphical start cannot go on.
TEST(MainLayoutDeathTest, MissingIconCacheOfAnApplicationEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // The message goes to standard output, which the check does not read.
            dup2(2, 1);
            fut_batch = true;
            static Zor_application application(dbm_new_node(), nullptr, "noicons", "V0");
            zor_boolean status = true;
            dui_prepare_gui(&status);
        },
        ::testing::ExitedWithCode(1), "Unable to load icons for application noicons!");
}

TEST(MainLayout, PreparingWithAFalseStatusDoesNothing)
{
    // Nothing is read, so a registered application without icons is no fault.
    static Zor_application application(dbm_new_node(), nullptr, "unread", "V0");
    zor_boolean status = false;
    dui_prepare_gui(&status);
    EXPECT_FALSE(status);
    EXPECT_FALSE(fau_graphic_available);
}

} // namespace
