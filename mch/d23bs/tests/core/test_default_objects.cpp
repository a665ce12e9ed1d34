// The module's default objects of a new model: made under their fixed
// numbers with their names, values and deletion marks, kept (and their
// values set back) when a model holds them already, and saved, read and
// saved again to the same bytes.

#include "d23_register.h"
#include "model_files.h"

#include "basic_schema/basic_nodes_enums.h"
#include "d23bs_core/o_blstring.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_number.h"
#include "d23bs_core/o_wcoord.h"
#include "d23bs_core/s_application.h"
#include "d23bs_core/s_default_objects.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_prop.h"

#include "dbm/dbm_journal.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/fil_userdefs.h"
#include "runtime/fut.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class D23bs_defaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        d23_register_modules();
        const char* tmp = std::getenv("TMPDIR");
        dir_ = std::string(tmp != nullptr ? tmp : "/tmp") + "/d23XXXXXX";
        ASSERT_NE(::mkdtemp(dir_.data()), nullptr);
        fut_config_dir_user = dir_.c_str();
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
    Zor_basket_rec* basket() const { return model_->get_user_rec(); }
    std::string path(const char* name) const { return dir_ + "/" + name; }
    Zor_object* number(Zor_basket_rec* in, int n) const
    {
        return in->find_object_by_id(d23bs_default_object_number(d23bs_application(), n));
    }
    bool save(Zor_basket_rec* in, const std::string& file)
    {
        return zor_test_save_model(&n_basic_zor_blob_type_enum_model, in, file);
    }
    // As the program loads a model: the applications make the defaults of
    // the new model first (the empty object, never written, among them),
    // then the file is read into it.
    Zor_object* load(const std::string& file, bool* ok)
    {
        return zor_test_load_model(&n_basic_zor_blob_type_enum_model, file, true, ok);
    }
    static std::string bytes(const std::string& file) { return zor_test_file_bytes(file); }

    std::string dir_;
    Zor_object* model_ = nullptr;
};

double length_of(Zor_object* o)
{
    auto* l = dynamic_cast<D23bs_length*>(o);
    return l != nullptr ? l->record()->value : -1.0;
}
double number_of(Zor_object* o)
{
    auto* n = dynamic_cast<D23bs_number*>(o);
    return n != nullptr ? n->record()->data : -1.0;
}

// The defaults as a model holds them: number, name, type, deletion mark and,
// for the objects whose value is fixed, that value.
void expect_defaults(Zor_basket_rec* model, Zor_object* (*at)(Zor_basket_rec*, int))
{
    const struct {
        int n;
        const char* name;
        zor_node_rec* type;
        bool deleted;
    } defaults[] = {
        {3, "length1_1", &n_d23bs_length, true}, {4, "length2_1", &n_d23bs_length, true},
        {6, "empty_string", &n_d23bs_string, false}, {7, "zero_coord", &n_d23bs_coord, false},
        {8, "number_1", &n_d23bs_number, true},
    };
    for (const auto& d : defaults) {
        Zor_object* o = at(model, d.n);
        ASSERT_NE(o, nullptr) << d.name;
        EXPECT_STREQ(o->get_name(), d.name);
        EXPECT_EQ(o->get_main_type(), d.type) << d.name;
        EXPECT_EQ(o->deleted_on(), d.deleted) << d.name;
        EXPECT_EQ(model->find_object_by_name(d.name), o) << d.name;
    }
    EXPECT_EQ(length_of(at(model, 3)), 1.0);
    EXPECT_EQ(length_of(at(model, 4)), 1.0);
    EXPECT_EQ(number_of(at(model, 8)), 1.0);
    auto* text = dynamic_cast<D23bs_blstring*>(at(model, 6));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->record()->data.content(), "");
    auto* origin = dynamic_cast<D23bs_wcoord*>(at(model, 7));
    ASSERT_NE(origin, nullptr);
    EXPECT_EQ(origin->record()->x, 0.0);
    EXPECT_EQ(origin->record()->y, 0.0);
    EXPECT_EQ(origin->record()->z, 0.0);
    Zor_object* nil = at(model, 1);
    ASSERT_NE(nil, nullptr);
    EXPECT_EQ(nil->get_main_type(), &n_d23bs_nilprim);
    EXPECT_FALSE(nil->deleted_on());
    // The angle and the proportion are the results of their actions.
    for (auto [name, action] : {std::pair{"zero_angle", &n_d23bs_angle_horizontalpl}, {"one_prop", &n_d23bs_prop_one}}) {
        Zor_object* o = model->find_object_by_name(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_NE(o->get_is_created_by(), nullptr) << name;
        EXPECT_EQ(o->get_is_created_by()->get_node(), action) << name;
        EXPECT_FALSE(o->deleted_on()) << name;
    }
}

Zor_object* default_in(Zor_basket_rec* model, int n)
{
    return model->find_object_by_id(d23bs_default_object_number(d23bs_application(), n));
}

}  // namespace

TEST_F(D23bs_defaults, ANewModelHoldsTheDefaultObjectsUnderTheirNumbers)
{
    expect_defaults(basket(), &default_in);
    Zor_action* angle = basket()->find_action_by_id(d23bs_default_object_number(d23bs_application(), 2));
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->select_result(), basket()->find_object_by_name("zero_angle"));
    Zor_action* prop = basket()->find_action_by_id(d23bs_default_object_number(d23bs_application(), 5));
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->select_result(), basket()->find_object_by_name("one_prop"));
    // The numbers are the same in every model.
    Zor_object* other = dbm_new_model("other", "", true, false, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(default_in(other->get_user_rec(), 3), nullptr);
    EXPECT_EQ(default_in(other->get_user_rec(), 3)->get_unique_nr(), number(basket(), 3)->get_unique_nr());
}

TEST_F(D23bs_defaults, AModelHoldingTheDefaultsKeepsThemAndGetsTheirValuesBack)
{
    Zor_object* length = number(basket(), 3);
    Zor_object* angle = basket()->find_object_by_name("zero_angle");
    auto* typed = dynamic_cast<D23bs_length*>(length);
    ASSERT_NE(typed, nullptr);
    Zor_key key;
    typed->access_val(key)->value = 5.0;
    typed->update_val(key, false);
    angle->set_name("renamed");
    length->set_undeleted();
    const bool journal_was_on = dbm_protocol_on();

    d23bs_make_default_objects(basket(), d23bs_application());

    EXPECT_EQ(number(basket(), 3), length);
    EXPECT_EQ(length_of(length), 1.0);
    // Found objects are neither marked nor named again.
    EXPECT_FALSE(length->deleted_on());
    EXPECT_EQ(basket()->find_object_by_name("renamed"), angle);
    EXPECT_EQ(basket()->find_object_by_name("zero_angle"), nullptr);
    EXPECT_EQ(dbm_protocol_on(), journal_was_on);
}

TEST_F(D23bs_defaults, AModelWithTheDefaultsIsSavedReadAndSavedAgainToTheSameBytes)
{
    ASSERT_TRUE(save(basket(), path("a.mod")));
    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    expect_defaults(loaded->get_user_rec(), &default_in);
    ASSERT_TRUE(save(loaded->get_user_rec(), path("b.mod")));
    EXPECT_EQ(bytes(path("b.mod")), bytes(path("a.mod")));
}

// An object of a type that has the object value of its base ("string" of
// "blstring", "coord" of "wcoord") keeps its value through a file.
TEST_F(D23bs_defaults, AnObjectOfASubtypeKeepsItsValueThroughAFile)
{
    auto* text = dynamic_cast<D23bs_blstring*>(dbm_create_object(basket(), &n_d23bs_string));
    auto* point = dynamic_cast<D23bs_wcoord*>(dbm_create_object(basket(), &n_d23bs_coord));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(point, nullptr);
    text->close(true, true);
    point->close(true, true);
    Zor_key key;
    text->access_val(key)->data = Zor_dynstring("abc");
    text->update_val(key, false);
    point->access_val(key)->x = 2.5;
    point->update_val(key, false);
    text->set_name("t");
    point->set_name("p");
    ASSERT_TRUE(save(basket(), path("a.mod")));
    bool ok = false;
    Zor_object* loaded = load(path("a.mod"), &ok);
    ASSERT_TRUE(ok);
    auto* read_text = dynamic_cast<D23bs_blstring*>(loaded->get_user_rec()->find_object_by_name("t"));
    auto* read_point = dynamic_cast<D23bs_wcoord*>(loaded->get_user_rec()->find_object_by_name("p"));
    ASSERT_NE(read_text, nullptr);
    ASSERT_NE(read_point, nullptr);
    EXPECT_STREQ(read_text->record()->data.content(), "abc");
    EXPECT_EQ(read_point->record()->x, 2.5);
}

// The keyed update writes the edit of an object into the journal only when
// asked and only once the object is past its first evaluation.
TEST_F(D23bs_defaults, AnUpdateJournalsTheEditOfAnEvaluatedObjectOnlyWhenAsked)
{
    auto* length = dynamic_cast<D23bs_length*>(dbm_create_object(basket(), &n_d23bs_length));
    ASSERT_NE(length, nullptr);
    length->set_name("l");
    ASSERT_TRUE(dbm_open_protocol_file(path("j.kex").c_str()));
    Zor_key key;
    length->access_val(key)->value = 2.0;
    ASSERT_TRUE(length->first_eval_on());
    length->update_val(key, true);
    length->close(true, true);
    ASSERT_FALSE(length->first_eval_on());
    length->access_val(key)->value = 3.0;
    length->update_val(key, false);
    const std::size_t before = bytes(path("j.kex")).size();
    length->access_val(key)->value = 4.0;
    length->update_val(key, true);
    dbm_close_protocol();
    const std::string journal = bytes(path("j.kex"));
    std::size_t edits = 0;
    for (auto at = journal.find("edit ("); at != std::string::npos; at = journal.find("edit (", at + 1))
        ++edits;
    EXPECT_EQ(edits, 1u) << journal;
    // The edit is the last update's: the ones before it wrote nothing.
    EXPECT_GE(journal.find("edit ("), before) << journal;
    EXPECT_NE(journal.find(", 4.0)", journal.find("edit (")), std::string::npos) << journal;
    EXPECT_EQ(journal.find("3.0"), std::string::npos) << journal;
}
