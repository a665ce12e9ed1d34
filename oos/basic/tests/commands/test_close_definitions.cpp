// A model that closes while a loaded user-defined action's template still
// names objects of it: the template is left naming objects of its own
// basket, never the objects the close freed.

#include "cmd_fixture.h"

#include "basic_core/s_model_commands.h"
#include "basic_core/v_ud_definition.h"
#include "basic_records/v_dreal.h"
#include "basic_records/v_group_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zor_test_paths.h"

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// collect(g) on a template holding a scalar x and a group g of it.
const char* const define_collect = R"(function n(k)
  return ({0, 0, 0, 990 + k})
end
function sc(v)
  s = new_object(application.o_scalar)
  set_objval(s, "val", v)
  return (s)
end
ud_begin(false)
x = sc(1)
g = group_create({x}, "g")
r = scalar_plus(x, x)
pg = {n(3), "prop_or_par_obj", g, {}, "g", {"no_icon"}}
form = {n(1), n(2), {}, {"no_icon"}, "uda_result_obj", r, {pg}, {}, "collect", false}
node = ud_install(new_value(application.v_uda_rec, form))
`own file ` [ud_save(node, "collect.uda")] nl
ud_end()
)";

template <class T>
T* objval(Zor_object* object, zor_node_rec& node)
{
    return dynamic_cast<T*>(object->GET_OBJVAL(&node));
}

// The objects of a type in the basket, in its order.
std::vector<Zor_object*> all_of(Zor_basket_rec* basket, zor_node_rec* type)
{
    std::vector<Zor_object*> found;
    basket->traverse_by_type(
        type, [](Zor_object* o, void* data) { static_cast<std::vector<Zor_object*>*>(data)->push_back(o); }, &found);
    return found;
}

Zor_object* scalar(Zor_basket_rec* basket, double value, uint32_t number = 0)
{
    Zor_object* s = number != 0 ? dbm_prepare_object(basket, &n_basic_scalar, number, nullptr, false, false)
                                : dbm_create_object(basket, &n_basic_scalar);
    objval<Basic_dreal>(s, n_basic_scalar_val)->data = value;
    s->close(false, true);
    return s;
}

}  // namespace

TEST(CloseDefinitions, AClosedModelsObjectsInATemplateBecomeItsOwnOrDeletedCopiesOfThem)
{
    clear_scratch();
    write_text("define.kex", define_collect);
    const Engine_result defined = run_program({REC_RUNNER, "-config_dir", "site", "-config_dir_user", "user", "define.kex"});
    ASSERT_TRUE(contains(defined.out, "own file Writing")) << defined.out << defined.err;

    cmd_register();
    zor_node_rec* node = dbm_load_uda_file("collect.uda", false);
    Basic_ud_definition* definition = basic_ud_definition_of(node);
    ASSERT_TRUE(definition != nullptr && definition->basket != nullptr);
    Zor_basket_rec* template_basket = definition->basket;
    const std::vector<Zor_object*> groups = all_of(template_basket, &n_basic_group);
    ASSERT_EQ(groups.size(), 1u);
    Zor_object* g = groups[0];
    // x is made by no action, r by the sum.
    Zor_object* x = nullptr;
    Zor_action* sum = nullptr;
    for (Zor_object* o : all_of(template_basket, &n_basic_scalar)) {
        if (o->get_is_created_by() == nullptr)
            x = o;
        else
            sum = o->get_is_created_by();
    }
    ASSERT_TRUE(x != nullptr && sum != nullptr);
    Zor_par* second = sum->find_par(&n_basic_scalar_plus_y);
    ASSERT_NE(second, nullptr);

    // The model's objects in the template's group, as the last run of the
    // action leaves them, one of them under the number of x.
    Zor_object* model = dbm_new_model("work", "", true, false, nullptr, dbm_blob_kind("model"));
    Zor_basket_rec* work = model->get_user_rec();
    Zor_object* a = scalar(work, 3);
    Zor_object* b = scalar(work, 4);
    Zor_object* like_x = scalar(work, 9, x->get_unique_nr());
    const uint32_t a_number = a->get_unique_nr();
    const uint32_t b_number = b->get_unique_nr();
    auto* list = objval<Basic_group_rec>(g, n_basic_group_list);
    ASSERT_NE(list, nullptr);
    list->clear();
    for (Zor_object* o : {a, b, like_x})
        list->store_object(o, false);
    // And the sum's second summand: b.
    ASSERT_TRUE(second->set_object(b));

    ASSERT_TRUE(basic_close_model_by_action(false, model, false, false, "", nullptr));
    ASSERT_EQ(list->count(), 3);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Zor_object* member = list->at(i);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->get_basket(), template_basket);
        EXPECT_TRUE(member->deleted_on());
        EXPECT_EQ(member->get_unique_nr(), i == 0 ? a_number : b_number);
        EXPECT_EQ(objval<Basic_dreal>(member, n_basic_scalar_val)->data, i == 0 ? 3 : 4);
    }
    // The number of x finds x; the summand is the group's copy of b.
    EXPECT_EQ(list->at(2), x);
    EXPECT_EQ(second->get_object(), list->at(1));
    EXPECT_FALSE(x->deleted_on());
}
