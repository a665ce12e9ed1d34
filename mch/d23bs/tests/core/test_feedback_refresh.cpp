// The parameters' status-line feedback and the refresh of a model after a
// setting changed.

#include "act_fixture.h"

#include "d23bs_core/a_feedback.h"
#include "d23bs_core/s_refresh.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_length.h"
#include "d23bs_schema/d23bs_nodes_actions_string.h"
#include "d23bs_values/s_settings.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"
#include "runtime/zor_scoped_interface.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Status_line : D23bs_settings_interface {
    int32_t current_digits() override { return 3; }
    bool current_zeros() override { return false; }
    void show_status(const char* text, bool replace) override
    {
        if (replace)
            shown.clear();
        shown += text != nullptr ? text : "";
        ++calls;
    }
    std::string shown;
    int calls = 0;
};

}  // namespace

TEST(Feedback, AParameterShowsItsValueWithItsPrefixAndNothingWhenRemoved)
{
    act_register();
    Status_line status;
    D23bs_settings_interface* previous = d23bs_install_settings(&status, "test");
    Zor_action* abs = act_make(&n_d23bs_angle_abs, {{&n_d23bs_angle_abs_a, act_angle(-1)}});
    Zor_action* sum = act_make(&n_d23bs_length_sum, {{&n_d23bs_length_sum_l1, act_length(2.5)},
                                                     {&n_d23bs_length_sum_l2, act_length(1)}});
    d23bs_value_feedback(abs->find_par(&n_d23bs_angle_abs_a), abs, false, nullptr, nullptr);
    EXPECT_EQ(status.shown, "a = -57.296");
    d23bs_value_feedback(sum->find_par(&n_d23bs_length_sum_l1), sum, false, nullptr, nullptr);
    // The catalogue's text of the parameter node, by default its name.
    EXPECT_EQ(status.shown, "l12.5");
    const int calls = status.calls;
    d23bs_value_feedback(sum->find_par(&n_d23bs_length_sum_l2), sum, true, nullptr, nullptr);
    EXPECT_EQ(status.calls, calls);
    d23bs_install_settings(previous, "test");

    EXPECT_TRUE(d23bs_feedback_hands_over(&n_d23bs_length_sum_l1));
    EXPECT_FALSE(d23bs_feedback_hands_over(&n_d23bs_string_ofstring_start));
    EXPECT_FALSE(d23bs_feedback_hands_over(&n_d23bs_string_ofangle_a));
}

TEST(Refresh, WithoutWindowsTheModelIsEvaluatedAgainAndWithWindowsRedrawn)
{
    act_register();
    const zor_boolean batch = fut_batch;
    struct Frame : Pcl_frame_interface {
        int redraws = 0;
        void redraw_all() override { ++redraws; }
    } frame;
    const Zor_scoped_interface<Pcl_frame_interface> installed(&frame, "test");
    // After a setting everything is evaluated again; after an iteration or
    // tables read again what was left unevaluated. With windows both
    // redraw.
    const struct {
        const char* name;
        void (*refresh)(Zor_basket_rec*);
        bool again;
    } cases[] = {
        {"after a setting", d23bs_refresh_after_setting, true},
        {"the model's update", [](Zor_basket_rec*) { d23bs_update_model(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Zor_object* l1 = act_length(1);
        Zor_object* sum =
            act_make(&n_d23bs_length_sum, {{&n_d23bs_length_sum_l1, l1}, {&n_d23bs_length_sum_l2, act_length(2)}})
                ->select_result();
        ASSERT_EQ(act_length_of(sum), 3);
        // The input changed behind the object system's back, as a switched
        // setting changes what a value means.
        dynamic_cast<D23bs_length*>(l1)->record()->set_value(10);
        frame.redraws = 0;
        fut_batch = false;
        c.refresh(l1->get_basket());
        EXPECT_EQ(frame.redraws, 1);
        EXPECT_EQ(act_length_of(sum), 3);
        fut_batch = true;
        c.refresh(l1->get_basket());
        EXPECT_EQ(frame.redraws, 1);
        EXPECT_EQ(act_length_of(sum), c.again ? 12 : 3);
        // What a change left unevaluated is evaluated by both.
        sum->uneval(false);
        c.refresh(l1->get_basket());
        EXPECT_TRUE(sum->evaluated_on());
        EXPECT_EQ(act_length_of(sum), 12);
    }
    fut_batch = batch;
}
