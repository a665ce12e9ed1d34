// Objects prepared in another basket, relinking of copied baskets, copies
// into a model and configuration optionals.

#include "tst_fixture.h"

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_optional.h"
#include "traversal/dbm_relink.h"

// Carries small constructions of points from the fixture's basket into the basket of a second
// model: by relinking a whole basket, by preparing single objects, by copy_to_model and through a
// configuration optional on a parameter node. Source and copy share their unique number, which is
// how a counterpart is looked up or recognised. What a preparing step takes over depends on
// whether the target basket already holds an object under that number, so the order of the steps
// matters.
TEST_F(Dbm_test, CopiedBasketIsRelinkedToItsOwnObjects)
{
    Zor_object* a = xy(1, 2);
    Zor_object* b = offset(a, 3);
    b->set_name("b");
    zor_boolean refused = false;
    // Both attributes refer from a to b, so there is a reference between two copied objects to
    // redirect. The "$" makes a difference only once the target exists.
    a->set_user_attrib("$partner", b, refused, "p", dbm_attrib_string, false, false);
    a->set_user_attrib("plain", b, refused, "p", dbm_attrib_string, false, false);
    Zor_object* copy_model = dbm_new_model("copy", "", false, false, nullptr, nullptr);
    Zor_basket_rec* target = copy_model->get_user_rec();

    dbm_relink_copied_basket(target, basket(), true, false, false, dbm_invalid_marker);

    Zor_object* a2 = target->find_object_by_id(a->get_unique_nr());
    Zor_object* b2 = target->find_object_by_id(b->get_unique_nr());
    ASSERT_TRUE(a2 != nullptr && b2 != nullptr);
    EXPECT_NE(a2, a);
    EXPECT_TRUE(a2->is_without_creator());
    EXPECT_TRUE(a2->evaluated_on() && a2->valid_on() && !a2->first_eval_on());
    // The 1 of a plus the offset 3.
    EXPECT_EQ(x_of(b2), 4);
    EXPECT_STREQ(b2->get_name(), "b");
    // New targets take every attribute; references are bent to the copy.
    EXPECT_EQ(a2->find_user_attrib_by_name("$partner"), b2);
    EXPECT_EQ(a2->find_user_attrib_by_name("plain"), b2);
    // Relinking must change the copy only; the source still refers to its own b.
    EXPECT_EQ(a->find_user_attrib_by_name("$partner"), b);

    // Prepared again over existing targets only "$" attributes are taken.
    a->set_user_attrib("later", b, refused, "q", dbm_attrib_string, false, false);
    // The target already holds a2 under a's number, so this run meets an existing object and
    // leaves "later", which has no "$", behind.
    Dbm_prepare_context again{target, true, false, false, dbm_invalid_marker};
    Zor_object::prepare_in_basket(a, &again);
    EXPECT_EQ(a2->get_user_attrib("later"), nullptr);
}

// A value that answers "use_first_exec" learns in its copy whether the
// target is new or its basket's owner is still being made.
TEST_F(Dbm_test, PreparedValuesLearnWhetherTheTargetIsInItsFirstEvaluation)
{
    Zor_object* a = xy(1, 2);
    Zor_basket_rec* plain = dbm_new_model("plain", "", false, false, nullptr, nullptr)->get_user_rec();
    Zor_action* maker = dbm_create_pseudo_interactive_action(basket(), tst().a_point_xy);
    ASSERT_NE(maker, nullptr);
    ASSERT_TRUE(maker->first_exec_on());
    // A layer whose creating action runs for the first time.
    Zor_object* layer = dbm_new_model("being_made", "", false, false, nullptr, nullptr);
    layer->set_is_created_by(maker);
    Zor_basket_rec* being_made = layer->get_user_rec();
    // The order counts: both rows of a pair use the same basket, so the first creates the target
    // and the second finds it. Only the existing target in plain expects 0; in being_made the flag
    // stays 1, because the layer's creator is still in its first execution.
    const struct {
        const char* what;
        Zor_basket_rec* target;
        int flag;
    } cases[] = {
        {"new target", plain, 1},
        {"existing target", plain, 0},
        {"new target, owner being made", being_made, 1},
        {"existing target, owner being made", being_made, 1},
    };
    for (const auto& c : cases) {
        Dbm_prepare_context context{c.target, true, false, false, dbm_invalid_marker};
        Zor_object::prepare_in_basket(a, &context);
        auto* target = static_cast<Tst_point*>(c.target->find_object_by_id(a->get_unique_nr()));
        ASSERT_NE(target, nullptr) << c.what;
        EXPECT_EQ(target->pos.copied_with, c.flag) << c.what;
        EXPECT_EQ(target->pos.x, 1) << c.what;
    }
    // The tie to maker was made by hand, so it is undone before maker is freed and the layer does
    // not go on naming it as its creator.
    layer->set_is_created_by(nullptr);
    dbm_free_action(maker, true, false);
}

TEST_F(Dbm_test, PreparingOverAnObjectOfAnotherTypeIsReported)
{
    Zor_object* a = xy(1, 2);
    Zor_object* copy_model = dbm_new_model("copy", "", false, false, nullptr, nullptr);
    Zor_basket_rec* target = copy_model->get_user_rec();
    Zor_object* squatter = dbm_create_object(target, tst().o_marker);
    // The number is set before the append, so the marker enters the basket already under a's
    // number.
    squatter->set_unique_number(a->get_unique_nr());
    target->append(squatter);
    // Marks the source with a flag that can be recognised on the marker afterwards.
    a->set_deleted();
    Dbm_prepare_context context{target, true, false, false, dbm_invalid_marker};
    Mes_print_capture out;
    Zor_object::prepare_in_basket(a, &context);
    EXPECT_NE(out.text().find("Preparing an object with invalid unique_nr, unique_nr already used for object of different type"),
              std::string::npos);
    EXPECT_TRUE(squatter->deleted_on());  // flags are taken all the same
}

TEST_F(Dbm_test, CopyIntoAnotherModelTakesWhatTheObjectDependsOn)
{
    Zor_object* a = xy(1, 0);
    Zor_object* b = offset(a, 1);
    Zor_object* c = offset(b, 1);
    Zor_object* other = dbm_new_model("other", "", false, false, nullptr, nullptr);
    // Only c is asked for. Its value rests on b and that of b on a, so both must come along: 1 + 1
    // + 1 gives the 3 expected below.
    Zor_object* copy = c->copy_to_model(other->get_user_rec(), true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->get_unique_nr(), c->get_unique_nr());
    EXPECT_EQ(x_of(copy), 3);
    for (Zor_object* o : {a, b})
        EXPECT_NE(other->get_user_rec()->find_object_by_id(o->get_unique_nr()), nullptr);
}

// Copies wait for their property check until the outermost copy ends; a
// copy freed in between must not be checked later.
TEST_F(Dbm_test, FreedCopiesAreNotCheckedByALaterCopy)
{
    Zor_object* a = xy(1, 0);
    Zor_object* b = offset(a, 1);
    Zor_object* first = dbm_new_model("first", "", false, false, nullptr, nullptr);
    Dbm_prepare_context context{first->get_user_rec(), true, false, false, dbm_invalid_marker};
    Zor_object::prepare_in_basket(a, &context);  // a step taken outside any copy
    ASSERT_NE(first->get_user_rec()->find_object_by_id(a->get_unique_nr()), nullptr);
    // The prepared copy of a goes with its model while no outermost copy has yet ended; the
    // copy_to_model below is the first that does.
    dbm_free_object(first, 1);
    Zor_object* second = dbm_new_model("second", "", false, false, nullptr, nullptr);
    Zor_object* copy = b->copy_to_model(second->get_user_rec(), true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(x_of(copy), 2);
}

TEST_F(Dbm_test, ConfigurationOptionalIsCopiedIntoTheModelOnFirstUse)
{
    zor_node_rec* p_node = tst().par(tst().a_point_offset, "p");
    dbm_node_set_attribute(p_node, att_par_system_cfg_optional, true);
    Zor_object* configuration = dbm_new_model("configuration", "", false, false, nullptr, nullptr);
    // The active basket is switched just for the xy call, so that the origin is built in the
    // configuration model.
    dbm_set_active_basket(configuration->get_user_rec());
    Zor_object* origin = xy(9, 0);
    dbm_set_active_basket(basket());
    dbm_set_optional_object(p_node, origin, dbm_optional_level_system, nullptr);

    Zor_action* a = dbm_create_pseudo_interactive_action(basket(), tst().a_point_offset);
    // No object was stored for this parameter; creating the action already filled it from the
    // optional.
    Zor_object* used = a->find_par(p_node)->get_object();
    ASSERT_NE(used, nullptr);
    EXPECT_NE(used, origin);
    EXPECT_EQ(used->get_basket(), basket());
    EXPECT_EQ(used->get_unique_nr(), origin->get_unique_nr());
    EXPECT_EQ(x_of(used), 9);
    // The second time the model's copy is found.
    Zor_action* b = dbm_create_pseudo_interactive_action(basket(), tst().a_point_offset);
    EXPECT_EQ(b->find_par(p_node)->get_object(), used);
    dbm_free_action(a, true, true);
    dbm_free_action(b, true, true);
    // The attribute sits on a node shared by every a_point_offset action, so it is taken off
    // again.
    dbm_node_set_attribute(p_node, att_par_system_cfg_optional, false);
}
