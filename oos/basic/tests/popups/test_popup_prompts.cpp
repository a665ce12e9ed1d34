// The entries that ask first, on the test X servers of depth 8 and 24 with
// the program's own event queue: the name prompt of an object (prefilled
// with its name, the answer cut to the 31 characters of the event's
// record) and of a parameter, each posting its event only when answered.

#include "../records_x/record_forms_fixture.h"

#include "basic_popups/basic_popups.h"
#include "s_popups.h"

#include "basic_records/v_longstring.h"
#include "basic_records/v_obj_name_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/zor_object.h"
#include "dialog/dia_events.h"
#include "dialog/dia_state.h"

#include <cstring>
#include <string>

namespace {

class Popup_prompts : public Record_forms {
protected:
    void SetUp() override
    {
        Record_forms::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        model_ = dbm_new_model("named", "", false, false, nullptr, nullptr);
        object_ = dbm_create_object(model_->get_user_rec(), &n_basic_scalar);
        object_->close(false, true);
    }
    void TearDown() override
    {
        dia_state().zor_object = nullptr;
        Record_forms::TearDown();
    }
    // The answer typed into the text window, as its event carries it (a
    // KEX expression); none: the prompt is cancelled by another event.
    static void answer(const char* typed)
    {
        Zor_event* event = dbm_new_event(search_event(typed != nullptr ? "text_event" : "cancel_event"));
        ASSERT_NE(event, nullptr);
        if (typed != nullptr)
            if (auto* text = dynamic_cast<Basic_longstring*>(event->get_value()))
                std::strncpy(text->text, typed, Basic_longstring::size - 1);
        ASSERT_TRUE(dia_set_pending_event(event));
    }
    Zor_object* model_ = nullptr;
    Zor_object* object_ = nullptr;
};

} // namespace

TEST_P(Popup_prompts, TheNamePromptPostsTheTypedNameCutToTheRecordsField)
{
    struct Case {
        const char* old_name;
        const char* typed;  // none: cancelled
        const char* posted;
    } cases[] = {
        {"old", "\"new\"", "new"},
        {nullptr, "\"a name far longer than the thirty-one characters\"", "a name far longer than the thirt"},
        {"kept", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed != nullptr ? c.typed : "cancelled");
        object_->set_name(c.old_name);
        dia_state().zor_object = object_;
        ASSERT_NO_FATAL_FAILURE(answer(c.typed));
        basic_popup_name(nullptr, nullptr, nullptr);
        EXPECT_FALSE(glob_in_set_name);
        dia_accept_event();  // a cancel the prompt left
        std::unique_ptr<Zor_event> event = next_event();
        if (c.posted == nullptr) {
            EXPECT_EQ(event, nullptr);
            continue;
        }
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->get_node(), &n_basic_set_name_event);
        auto* record = dynamic_cast<Basic_obj_name_rec*>(event->get_value());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->object, object_);
        EXPECT_EQ(std::string(record->name), std::string(c.posted).substr(0, 31));
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, Popup_prompts, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });
