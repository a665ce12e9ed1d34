// The save question of the window manager's close, for each kind of model:
// without anyone to ask, a model that may be saved is saved with the
// question's comment; the others are left as they are.

#include "cmd_fixture.h"

#include "basic_core/o_user.h"
#include "basic_core/s_model_commands.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "file_io/his_entry.h"
#include "file_io/his_history.h"

#include <gtest/gtest.h>

#include <string>

// Each case starts in an empty directory: the scratch directory of a
// case stays from an earlier run.
class WindowManagerClose : public ::testing::Test {
protected:
    void SetUp() override { clear_scratch(); }
};

TEST_F(WindowManagerClose, OnlyAModelThatMayBeSavedIsSavedWithTheQuestionsComment)
{
    struct Case {
        const char* name;
        bool read_only;
        bool definition;
        bool saved;
    };
    const Case cases[] = {
        {"kept", false, false, true},
        {"std", false, false, false},     // the start-up model, shown in no viewport
        {"reserved", true, false, false}, // not reserved for writing here
        {"master", false, true, false},   // a user definition's content
    };
    zor_node_rec* kind = nullptr;
    for (const Case& c : cases) {
        const std::string path = std::string(c.name) + ".mod";
        ASSERT_TRUE(cmd_make_layered_model(path));
        kind = dbm_blob_kind("model");
        Zor_object* model = dbm_new_model(c.name, path.c_str(), false, false, nullptr, kind);
        {
            Zor_fil_model_input_class reader(kind, model->get_user_rec(), path.c_str(), false,
                                             Zor_fil_model_input_class::source_file, nullptr, true);
            ASSERT_TRUE(reader.ok());
            reader.read(false, false);
            ASSERT_TRUE(reader.ok());
        }
        auto* content = static_cast<Basic_user*>(model)->content();
        content->read_only = c.read_only;
        content->user_def_basket = c.definition;
        const std::string before = read_text(path);
        basic_ask_save_model_on_close(model);
        Zor_history_entry latest;
        glob_zor_history.get_latest_entry(path.c_str(), &latest);
        const std::string text = latest.entry.content() != nullptr ? latest.entry.content() : "";
        EXPECT_EQ(text.find("Saved after pressing WM close button.") != std::string::npos, c.saved) << c.name;
        if (!c.saved) {
            EXPECT_EQ(read_text(path), before) << c.name;
        }
        dbm_free_object(model, 1);
    }
}
