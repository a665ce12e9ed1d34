// The form of the object groups, the installation's script form, on the
// test X servers of depth 8 and 24: OK hands back a group that holds
// objects; without any picked it hands back nothing and waits for the
// pick, and the types selected become the first choice either way.

#include <gtest/gtest.h>

#include "script_form_fixture.h"

#include "basic_records/v_group_rec.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_value.h"
#include "frame_menu/dui_kex_form.h"
#include "frame_popups/for_popups.h"

#include <Xm/Form.h>

#include <memory>
#include <string>

namespace {

class Group_form : public Script_form {
protected:
    Widget open(Zor_value* value) { return Script_form::open(value, "v_group_rec.kex"); }
};

TEST_P(Group_form, OkWithoutObjectsWaitsForThePickAndOkWithThemHandsTheGroupBack)
{
    Zor_object* model = dbm_new_model("picked", "", false, false, nullptr, nullptr);
    ASSERT_NE(model, nullptr);
    for (const bool picked : {false, true}) {
        SCOPED_TRACE(picked ? "an object picked" : "nothing picked");
        std::unique_ptr<Zor_value> value(dbm_new_value(&n_basic_group_rec));
        auto* group = dynamic_cast<Basic_group_rec*>(value.get());
        ASSERT_NE(group, nullptr);
        if (picked)
            group->store_object(model);
        Widget area = open(value.get());
        ASSERT_NE(area, nullptr) << out_->text();
        Widget ok = XtNameToWidget(area, "OK");
        ASSERT_NE(ok, nullptr);
        activate(ok);
        std::unique_ptr<Zor_event> event = next_event();
        if (!picked) {
            EXPECT_EQ(event, nullptr);
            EXPECT_TRUE(viewable(dialog_));
            EXPECT_TRUE(shows(area, "Pick the objects in a viewport")) << out_->text();
        } else {
            ASSERT_NE(event, nullptr) << out_->text();
            EXPECT_EQ(event->get_node(), &n_basic_value_event);
            auto* handed = dynamic_cast<Basic_group_rec*>(event->get_value());
            ASSERT_NE(handed, nullptr);
            EXPECT_TRUE(*handed == *group);
            EXPECT_FALSE(shows(area, "Pick the objects in a viewport"));
        }
        XtDestroyWidget(dialog_);
        dialog_ = nullptr;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, Group_form, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace
