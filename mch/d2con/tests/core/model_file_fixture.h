#pragma once

// A test with a fresh model of its own, as the batch program makes one, and
// a temporary folder for the model files it saves and loads.

#include "model_files.h"
#include "obj_fixture.h"

#include "basic_schema/basic_nodes_enums.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_userdefs.h"
#include "runtime/fut.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class D2conSavedModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        obj_register();
        const char* tmp = std::getenv("TMPDIR");
        dir_ = std::string(tmp != nullptr ? tmp : "/tmp") + "/d2cXXXXXX";
        ASSERT_NE(::mkdtemp(dir_.data()), nullptr);
        fut_batch = true;
        fil_connect_object_system();
        fil_set_build_date("100824");
        model_ = dbm_new_model("m", "", true, false, nullptr, nullptr);
        ASSERT_NE(model_, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
    }
    void TearDown() override
    {
        const std::string command = "rm -rf '" + dir_ + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    std::string path(const char* name) const { return dir_ + "/" + name; }
    static bool save(Zor_basket_rec* in, const std::string& file)
    {
        return zor_test_save_model(&n_basic_zor_blob_type_enum_model, in, file);
    }
    // As the program loads a model: the new model gets the applications'
    // objects first, then the file is read into it.
    static Zor_object* load(const std::string& file, bool* ok)
    {
        return zor_test_load_model(&n_basic_zor_blob_type_enum_model, file, true, ok);
    }

    std::string dir_;
    Zor_object* model_ = nullptr;
};
