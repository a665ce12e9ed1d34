// The display side of the making of user definitions, on the test X
// servers of depth 8 and 24 with the program's own event queue: the browse
// hands the pick that ended it over to its caller (with the value the pick
// carried), leaves any other event to the enclosing dialog and puts the
// input mask back.

#include "../records_x/record_forms_fixture.h"

#include "basic_core/s_ud_dialog.h"
#include "basic_display/basic_display.h"
#include "basic_records/v_object_reference.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/zor_object.h"
#include "dialog/dia_events.h"
#include "dialog/dia_state.h"

#include <cstring>
#include <memory>

namespace {

class Definition_dialog : public Record_forms {
protected:
    void SetUp() override
    {
        Record_forms::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        basic_display_install();
        dia_set_gui_ready(true);
        model_ = dbm_new_model("defined", "", false, false, nullptr, nullptr);
        picked_ = dbm_create_object(model_->get_user_rec(), &n_basic_scalar);
        picked_->close(false, true);
    }
    void TearDown() override
    {
        dia_accept_event();
        dia_set_gui_ready(false);
        Record_forms::TearDown();
    }
    // An event of the node waiting when the browse starts, as the pick of
    // a user in it would be.
    Zor_event* waiting(zor_node_rec& node)
    {
        Zor_event* event = dbm_new_event(&node);
        if (auto* reference = dynamic_cast<Basic_object_reference*>(event->get_value()))
            reference->object = picked_;
        EXPECT_TRUE(dia_set_pending_event(event));
        return event;
    }
    Zor_object* model_ = nullptr;
    Zor_object* picked_ = nullptr;
};

} // namespace

TEST_P(Definition_dialog, TheBrowseHandsThePickOverAndLeavesOtherEventsPending)
{
    zor_event_mask before{};
    dia_get_input_mask(&before);
    waiting(n_basic_set_obj_event);
    std::unique_ptr<Zor_event> picked(basic_ud_dialog().browse_for(&n_basic_set_obj_event));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->get_node(), &n_basic_set_obj_event);
    auto* reference = dynamic_cast<Basic_object_reference*>(picked->get_value());
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->object, picked_);
    EXPECT_FALSE(dia_has_event()) << "the pick was taken";
    zor_event_mask after{};
    dia_get_input_mask(&after);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "the input mask is put back";

    Zor_event* other = waiting(n_basic_del_obj_event);
    EXPECT_EQ(basic_ud_dialog().browse_for(&n_basic_set_obj_event), nullptr);
    EXPECT_TRUE(dia_has_event());
    EXPECT_EQ(dia_poll_event(), other) << "another event stays for the enclosing dialog";
}

INSTANTIATE_TEST_SUITE_P(Depths, Definition_dialog, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });
