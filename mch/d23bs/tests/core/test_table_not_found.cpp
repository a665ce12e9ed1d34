// A table file that its id no longer finds in the location table, while the
// dialog runs: the user is asked to update the location table, may stop the
// search for the rest of the load, and is asked again in the next load.

#include "act_fixture.h"

#include "d23bs_core/s_table_locator.h"
#include "d23bs_schema/d23bs_nodes_enums.h"

#include "basic_records/v_filename.h"
#include "file_io/fil_hooks.h"
#include "file_io/loc_blob.h"
#include "runtime/mes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int>& reports()
{
    static std::vector<int> numbers;
    return numbers;
}
void collect(Zor_application*, int number, int, const char*, const char*) { reports().push_back(number); }

// The user's answers, in order, and what was asked; the dialog manager's
// busy states, each ended with whether the user stopped the search.
struct User : Fil_display_interface, Fil_basic_interface, D23bs_locator_dialog_interface {
    std::vector<int> answers;
    std::vector<std::string> asked;
    int updates = 0;
    bool update_confirmed = true;
    int busy = 0;
    std::vector<bool> ended;
    void begin_busy() override { ++busy; }
    void end_busy(bool stopped_by_user) override
    {
        // Asked only while busy.
        EXPECT_EQ(static_cast<std::size_t>(busy), ended.size() + 1);
        ended.push_back(stopped_by_user);
    }
    zor_boolean dialog_active() override { return true; }
    int choice(const char* text) override
    {
        EXPECT_EQ(static_cast<std::size_t>(busy), ended.size() + 1) << "asked while not busy";
        asked.emplace_back(text);
        if (answers.empty())
            return 1;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    zor_boolean locator_update() override
    {
        ++updates;
        return update_confirmed;
    }
};

class D23bs_table_not_found : public ::testing::Test {
protected:
    void SetUp() override
    {
        act_register();
        d23bs_install_locator_hooks();
        d23bs_table_search_restart();
        previous_display_ = fil_install_display(&user_, "test");
        previous_basic_ = fil_install_basic(&user_, "test");
        d23bs_install_locator_dialog(&user_, "test");
        reports().clear();
        previous_ = mes_set_visualiser(&collect);
        name_.set_path("/nowhere/bolts.udt");
    }
    void TearDown() override
    {
        mes_set_visualiser(previous_);
        fil_install_display(previous_display_, "test");
        fil_install_basic(previous_basic_, "test");
        d23bs_install_locator_dialog(nullptr, nullptr);
        d23bs_table_search_restart();
    }
    bool preread()
    {
        Zor_dynstring path;
        return loc_preread_zor_blob(false, &name_, 0x5a5a17, &path, &n_d23bs_zor_blob_type_enum_table, 0, nullptr);
    }
    bool checkout()
    {
        Zor_dynstring path;
        return loc_checkout_zor_blob(false, &name_, 0x5a5a17, &path, &n_d23bs_zor_blob_type_enum_table, nullptr,
                                     nullptr);
    }
    User user_;
    Fil_display_interface* previous_display_ = nullptr;
    Fil_basic_interface* previous_basic_ = nullptr;
    message_visualiser previous_ = nullptr;
    Basic_filename name_;
};

TEST_F(D23bs_table_not_found, StoppingTheSearchHoldsForTheRestOfTheLoad)
{
    user_.answers = {1};
    EXPECT_FALSE(preread());
    ASSERT_EQ(user_.asked.size(), 1u);
    EXPECT_NE(user_.asked[0].find("Model previously saved as /nowhere/bolts.udt"), std::string::npos)
        << user_.asked[0];
    EXPECT_NE(user_.asked[0].find("[        Update File Locator        ]"), std::string::npos);
    EXPECT_EQ(user_.updates, 0);
    // The user stopped it: the busy state ends without the STOP button.
    EXPECT_EQ(user_.ended, std::vector<bool>{true});
    // Neither asked nor reported again in this load; a checkout still says
    // that the file is missing.
    EXPECT_FALSE(preread());
    EXPECT_EQ(user_.asked.size(), 1u);
    EXPECT_TRUE(reports().empty());
    EXPECT_FALSE(checkout());
    EXPECT_EQ(reports(), std::vector<int>{83});
    // The next load asks again.
    d23bs_table_search_restart();
    user_.answers = {1};
    EXPECT_FALSE(preread());
    EXPECT_EQ(user_.asked.size(), 2u);
}

TEST_F(D23bs_table_not_found, AnUpdateThatAddsNothingOffersToSearchAgainOrToUpdateOnceMore)
{
    // Update; nothing found: update again (without the first question);
    // nothing found: search the earlier directories, in vain.
    user_.answers = {0, 1, 0};
    EXPECT_FALSE(preread());
    EXPECT_EQ(user_.updates, 2);
    ASSERT_EQ(user_.asked.size(), 3u);
    EXPECT_NE(user_.asked[1].find("not found in the locator directories you actually added"), std::string::npos);
    EXPECT_NE(user_.asked[2].find("File, previously saved as /nowhere/bolts.udt,"), std::string::npos);
    // A search in vain is no stop of the user's: the STOP button comes back.
    EXPECT_EQ(user_.ended, std::vector<bool>{false});
    // An update the user cancels stops the search too.
    d23bs_table_search_restart();
    user_.asked.clear();
    user_.update_confirmed = false;
    user_.answers = {0};
    EXPECT_FALSE(preread());
    EXPECT_EQ(user_.asked.size(), 1u);
    EXPECT_FALSE(preread());
    EXPECT_EQ(user_.asked.size(), 1u);
    EXPECT_EQ(user_.ended, (std::vector<bool>{false, true}));
}

}  // namespace
