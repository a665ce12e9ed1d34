// The edit dialog on an action of a user-defined action: while it runs,
// scripts see that action as the running one, the one of the dialog around
// comes back at its end, the action's loaded program is released and the
// module hears that the edit of its result ended.

#include "dia_edit_fixture.h"
#include "dia_test_put_back.h"

#include "pcl/pcl_hooks.h"

#include <vector>

namespace {

// In the module's place: the cases see which action the dialog makes the
// running one and which programs it releases, and need no UDA file.
class Uda_host : public Pcl_basic_interface {
public:
    Zor_action* running = nullptr;
    std::vector<Zor_action*> released;
    zor_boolean uda_runs_script(Zor_action*, zor_boolean) override { return true; }
    Zor_action* running_uda() override { return running; }
    Zor_action* set_running_uda(Zor_action* action) override
    {
        Zor_action* before = running;
        running = action;
        return before;
    }
    void uda_release_script(Zor_action* action) override { released.push_back(action); }
    void post_edit(Zor_object* object) override { edited.push_back(object); }
    std::vector<Zor_object*> edited;
};

// Notes, inside the dialog's wait, which action scripts see running.
class Looking_event : public Zor_event {
public:
    explicit Looking_event(Zor_action** seen) : Zor_event(geo().e_ping), seen_(seen) {}
    void EXECUTE() override { *seen_ = pcl_basic().running_uda(); }

private:
    Zor_action** seen_;
};

class Edit_uda : public Edit_fixture {
protected:
    void SetUp() override
    {
        Edit_fixture::SetUp();
        if (IsSkipped())
            return;
        previous_ = pcl_install_basic(&host_, "tests");
        saved_ = geo().a_point_offset->codeset;
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            geo().a_point_offset->codeset = saved_;
            dia_test_put_back(pcl_install_basic, previous_);
        }
        Edit_fixture::TearDown();
    }
    Uda_host host_;
    Pcl_basic_interface* previous_ = nullptr;
    uint32_t saved_ = 0;
};

TEST_P(Edit_uda, TheEditedDummyRunsWhileTheDialogWaitsAndItsProgramIsReleasedAtTheEnd)
{
    Zor_object* a = point(50, 50);
    Zor_action* outer = dia_test_run_action(geo().a_point_offset, {dia_test_object(a), dia_test_real(1)});
    Zor_action* action = dia_test_run_action(geo().a_point_offset, {dia_test_object(a), dia_test_real(3)});
    ASSERT_NE(action, nullptr);
    ASSERT_NE(outer, nullptr);
    dia_add_input_mask(geo().e_ping);
    for (const bool user_defined : {true, false}) {
        dbm_node_set_attribute(geo().a_point_offset, att_action_user, user_defined);
        host_.running = outer; // the dialog around runs another one
        host_.released.clear();
        host_.edited.clear();
        Zor_action* seen = nullptr;
        eve_own_message(new Looking_event(&seen));
        post("up_event");
        dia_edit_object(geo().o_point, action->select_result());
        EXPECT_EQ(seen, user_defined ? action : nullptr) << user_defined;
        EXPECT_EQ(host_.running, outer) << user_defined;
        EXPECT_EQ(host_.released, user_defined ? std::vector<Zor_action*>{action} : std::vector<Zor_action*>{})
            << user_defined;
        // The end of the edit is the module's to handle, not the object's.
        EXPECT_EQ(host_.edited,
                  user_defined ? std::vector<Zor_object*>{action->select_result()} : std::vector<Zor_object*>{})
            << user_defined;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, Edit_uda, ::testing::Values(8, 24));

} // namespace
