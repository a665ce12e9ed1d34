// A model with the module's points and lines through a model file: saved,
// read into a new model and saved again to the same bytes, with the
// constructions intact.

#include "model_files.h"
#include "obj_fixture.h"

#include "d2con_core/o_data_objects.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_active_transformation.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"

#include "basic_schema/basic_nodes.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_userdefs.h"
#include "runtime/fut.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class D2conModelFile : public ::testing::Test {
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

}  // namespace

TEST_F(D2conModelFile, PointsAndLinesAreSavedReadAndSavedAgainToTheSameBytes)
{
    Zor_object* origin = d2con_get_world_origin(d2con_get_first_world());
    ASSERT_NE(origin, nullptr);
    Zor_object* p = d2con_create_point_relative(origin, 1.0, 2.0, false);
    Zor_object* q = d2con_create_point_relative(p, 3.0, 4.0, false);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
    p->set_name("p");
    q->set_name("q");
    Zor_object* line = d2con_create_line_pointpoint(p, q, nullptr, nullptr, nullptr, nullptr, "l");
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(save(model_->get_user_rec(), path("a.mod")));

    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    Zor_basket_rec* in = loaded->get_user_rec();
    auto* read_q = dynamic_cast<D2con_point*>(in->find_object_by_name("q"));
    auto* read_line = dynamic_cast<D2con_line*>(in->find_object_by_name("l"));
    ASSERT_NE(read_q, nullptr);
    ASSERT_NE(read_line, nullptr);
    EXPECT_EQ(read_q->record()->get_point(), GDGVector(4, 6, 0));
    EXPECT_DOUBLE_EQ(read_line->record()->s_vec.length(), 5.0);
    EXPECT_EQ(read_line->record()->constr_type, d2con_line_is_limited);
    // The loaded model's global objects are the file's, not a second set.
    EXPECT_EQ(in->find_object_by_name("first_world"),
              in->find_object_by_id(d2con_global_object_number(d2con_global::first_world)));

    ASSERT_TRUE(save(in, path("b.mod")));
    EXPECT_EQ(zor_test_file_bytes(path("b.mod")), zor_test_file_bytes(path("a.mod")));
}

// A content copied from another model keeps the other model's
// transformations in its globals: written, they name the model's own.
TEST_F(D2conModelFile, GlobalsNamingAnotherModelsTransformationAreWrittenWithTheirOwn)
{
    Zor_basket_rec* own = model_->get_user_rec();
    auto* globals = dynamic_cast<D2con_globals*>(globals_d2con_get_globals_object(nullptr));
    ASSERT_NE(globals, nullptr);
    Zor_object* own_identity = globals_d2con_get_identity_transformation();
    Zor_object* other = dbm_new_model("o", "", true, false, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    dbm_set_active_basket(other->get_user_rec());
    Zor_object* foreign = globals_d2con_get_identity_transformation();
    dbm_set_active_basket(own);
    ASSERT_NE(foreign, nullptr);
    ASSERT_NE(foreign->get_basket(), own);
    Zor_key key;
    D2con_globals_rec* record = globals->access_val(key);
    record->active_tsf = foreign;
    record->second_ref = foreign;
    globals->update_val(key, false);

    ASSERT_TRUE(save(own, path("a.mod")));
    EXPECT_EQ(globals->record()->active_tsf, own_identity);
    EXPECT_EQ(globals->record()->second_ref, own_identity);
    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    Zor_basket_rec* in = loaded->get_user_rec();
    auto* read = dynamic_cast<D2con_globals*>(in->find_object_by_id(d2con_global_object_number(d2con_global::globals)));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->record()->active_tsf,
              in->find_object_by_id(d2con_global_object_number(d2con_global::identity_transformation)));
    EXPECT_NE(read->record()->active_tsf, nullptr);
}
