// The input of one object value, driven by events queued on the test X
// server: a value event fills the object's value, a pick in a viewport that
// shows another model is refused with a warning, a draft that fails leaves
// no object behind, and an object freed while the input waits is not
// touched again. State block and input mask come back every time.

#include <gtest/gtest.h>

#include "dia_test_picks.h"
#include "dia_create_fixture.h"
#include "geo_schema.h"
#include "dia_run_support.h"
#include "gui_harness.h"

#include "dialog/dia_par_forms.h"
#include "dialog/dialog.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "frame/eve_messages.h"
#include "frame/win_startup.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstdlib>

namespace {


class Objval_input : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why_not;
        if (!dia_open_test_screen(&why_not))
            GTEST_SKIP() << why_not;
        model = geo_new_model("m");
        ASSERT_NE(model, nullptr);
        point = dbm_create_object(model->get_user_rec(), geo().o_point);
        ASSERT_NE(point, nullptr);
        point->close(true, true);
        ASSERT_EQ(model->get_user_rec()->find_object_by_id(point->get_unique_nr()), point);
        dia_install_interfaces();
        dia_clear_input_mask();
        dia_add_input_mask(geo().e_cancel);
        dia_get_input_mask(&mask_before);
        saved_codeset = geo().v_vec->codeset;
    }
    void TearDown() override
    {
        geo().v_vec->codeset = saved_codeset;
        dia_accept_event();
        dia_clear_input_mask();
        dia_uninstall_interfaces();
    }
    void expect_mask_and_state_back()
    {
        zor_event_mask mask;
        dia_get_input_mask(&mask);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(mask.words[i], mask_before.words[i]) << i;
        EXPECT_EQ(dia_state().par_kind, dia_par_kind_none);
        EXPECT_EQ(dia_state().par_node, nullptr);
    }
    static Zor_event* vec_event(double x, double y)
    {
        Zor_event* event = dbm_new_event(geo().e_value);
        auto* v = static_cast<Geo_vec*>(dbm_new_value(geo().v_vec));
        v->x = x;
        v->y = y;
        event->set_value(v);
        return event;
    }

    Zor_object* model = nullptr;
    Zor_object* point = nullptr;
    zor_event_mask mask_before;
    uint32_t saved_codeset = 0;
};

TEST_F(Objval_input, AValueEventOfTheValuesNodeFillsTheObjectsValue)
{
    geo().v_vec->codeset = att_value_working_window;
    eve_own_message(vec_event(3, 4));
    zor_boolean ok = false;
    dia_sub_select_objval_value(geo().ov_pos, point, &ok, nullptr, false, nullptr, false, nullptr, nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(geo_point(point)->pos.x, 3);
    EXPECT_EQ(geo_point(point)->pos.y, 4);
    EXPECT_FALSE(dia_has_event());
    expect_mask_and_state_back();

    // A value of another node is no answer: it stays for the dialog around.
    Zor_event* other = dbm_new_event(geo().e_value);
    other->set_value(dbm_new_value(geo().v_real));
    eve_own_message(other);
    dia_sub_select_objval_value(geo().ov_pos, point, &ok, nullptr, false, nullptr, false, nullptr, nullptr);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(dia_has_event());
}

TEST_F(Objval_input, APickInAViewportWithoutTheActiveModelIsRefused)
{
    geo().v_vec->codeset = att_value_working_window;
    // At fixed coordinates in a viewport of no view.
    eve_own_message(dia_test_pick_event(geo().e_select, {10, 20, nullptr}, {10, 20, nullptr}));
    Mes_print_capture out;
    zor_boolean ok = true;
    dia_sub_select_objval_value(geo().ov_pos, point, &ok, nullptr, false, nullptr, false, nullptr, nullptr);
    EXPECT_FALSE(ok);
    EXPECT_NE(out.text().find("Active model or layer is not visualised in this window"), std::string::npos);
    EXPECT_FALSE(dia_has_event());
    expect_mask_and_state_back();
}

TEST_F(Objval_input, AnObjectFreedWhileTheInputWaitsIsNotTouchedAgain)
{
    geo().v_vec->codeset = att_value_working_window;
    dia_add_input_mask(geo().e_ping);
    dia_get_input_mask(&mask_before);
    const uint32_t number = point->get_unique_nr();
    eve_own_message(new Dia_freeing_event(geo().e_ping, point));
    eve_own_message(vec_event(5, 6));
    zor_boolean ok = true;
    dia_sub_select_objval_value(geo().ov_pos, point, &ok, nullptr, false, nullptr, false, nullptr, nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(model->get_user_rec()->find_object_by_id(number), nullptr);
    // The answer stays for the dialog around, which re-checks what it holds.
    EXPECT_TRUE(dia_has_event());
    expect_mask_and_state_back();
}

TEST_F(Objval_input, WithoutAnInputMethodNothingWaits)
{
    geo().v_vec->codeset = 0;
    eve_own_message(vec_event(1, 1));
    zor_boolean ok = false;
    dia_sub_select_objval_value(geo().ov_pos, point, &ok, nullptr, false, nullptr, false, nullptr, nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(geo_point(point)->pos.x, 0);
    expect_mask_and_state_back();
}

} // namespace
