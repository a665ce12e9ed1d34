// The module's side of the file layer as the layer reaches it: the
// locator's check-out opens a file for write access through the lock
// information, a file another user holds is refused, and the end of a run
// that holds nothing writes no file.

#include "rec_fixture.h"

#include "basic_records/s_file_hooks.h"
#include "basic_records/s_login.h"
#include "basic_records/v_loc_table.h"
#include "basic_records/v_lockinfo.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/dbm_models.h"
#include "file_io/fil_hooks.h"
#include "file_io/his_entry.h"
#include "file_io/loc_type_locator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Drives the file layer through its installed hooks and its locator and checks what arrives in the
// module's lock information. A test starts with a scratch configuration, the login name "first"
// and a model file on disk; a check-out then passes from the locator to the lock information, and
// the hooks are asked for the outcome. shared_list gives the path of the list file, whose presence
// tells whether anything was written. Lock information and login name outlast a test, so TearDown
// clears both.
class Basic_file_side : public ::testing::Test {
protected:
    void SetUp() override
    {
        rec_scratch_configuration();
        basic_set_login_name("first");
        fs::create_directories("models");
        model_ = fs::absolute("models/m.mod").string();
        rec_write(model_, "not read");
    }
    void TearDown() override
    {
        basic_lockinfo().release_session(nullptr);
        basic_lockinfo().list_session.clear();
        basic_set_login_name(nullptr);
    }
    static fs::path shared_list()
    {
        Zor_dynstring path;
        Basic_lockinfo::get_lockinfo_path(&path);
        return fs::path(path.content());
    }
    std::string model_;
};

TEST_F(Basic_file_side, TheRegistrationInstallsItAndAnEmptyRunWritesNoFile)
{
    EXPECT_NE(dynamic_cast<Basic_file_hooks*>(&fil_basic()), nullptr);
    EXPECT_EQ(fil_basic().settings_node(), &n_basic_filename);
    const fs::path list = shared_list();
    // A list left from earlier is removed first, so that the check at the end tells what
    // release_all itself did: it returns true and makes no file.
    fs::remove(list);
    EXPECT_TRUE(fil_basic().release_all("first"));
    EXPECT_FALSE(fs::exists(list)) << "a run that holds nothing writes no list";
}

TEST_F(Basic_file_side, TheDirectoryOfANewFileJoinsTheUsersLocationTable)
{
    const std::string directory = fs::absolute("models").lexically_normal().string();
    // The directory must be absent before the call, or finding it afterwards would prove nothing.
    // Both lookups and the new file's path use the same normalized absolute spelling.
    ASSERT_FALSE(user_loc_table().contains(directory.c_str(), false));
    glob_type_locator().add_directory_of_new_file((directory + "/new.mod").c_str());
    EXPECT_TRUE(user_loc_table().contains(directory.c_str(), false));
}

TEST_F(Basic_file_side, ACheckOutReservesTheFileForThisRunAndAnotherUsersFileIsRefused)
{
    zor_node_rec* model = dbm_blob_kind("model");
    ASSERT_TRUE(glob_type_locator().reserve_for_write(model_.c_str(), model, 1, ""));
    EXPECT_TRUE(fil_basic().reserved_by_this_run(model_.c_str()));
    EXPECT_TRUE(fil_basic().may_write(model_.c_str()));
    EXPECT_EQ(std::string(fil_basic().reservation_user(model_.c_str())), "first");
    // Starts at a number that is neither expected answer: 1 for a file held by this run, 2 for one
    // held by another user.
    int state = -1;
    EXPECT_TRUE(glob_type_locator().is_reserved(model_.c_str(), "", &state));
    EXPECT_EQ(state, 1);
    Zor_history_entry record;
    EXPECT_TRUE(fil_basic().reservation_record(model_.c_str(), &record));
    EXPECT_TRUE(fs::exists(shared_list()));

    // The same file held by another user.
    const std::string other = fs::absolute("models/o.mod").string();
    rec_write(other, "not read");
    // The entry for "second" is made directly in the lock information while the login name stays
    // "first", so one process can play both users.
    ASSERT_TRUE(basic_lockinfo().reserve(other.c_str(), false, model, "second"));
    EXPECT_TRUE(glob_type_locator().is_reserved(other.c_str(), "", &state));
    EXPECT_EQ(state, 2);
    Rec_capture messages;
    EXPECT_FALSE(fil_basic().may_write(other.c_str()));
    EXPECT_FALSE(glob_type_locator().reserve_for_write(other.c_str(), model, 1, ""));
    EXPECT_NE(messages.text.find("already reserved by other user"), std::string::npos) << messages.text;
    EXPECT_FALSE(fil_basic().reserved_by_this_run(other.c_str()));
}

}  // namespace
