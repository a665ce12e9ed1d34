// The factories and single instances that the registration puts into the
// node specs: every factory makes the class the naming rule gives its node,
// and every object value, visualisation method, enumeration and field has
// one instance.

#include "bas_fixture.h"

#include "basic_core/s_singletons.h"
#include "basic_schema/basic_nodes_tree.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_group.h"
#include "basic_schema/basic_nodes_actions_input.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Walks the node tree and has each factory or single instance in it checked against the naming
// rule, with further tests for the arguments of the factories and for the storage of the
// instances. This fixture fills the node specs by the registration first, then makes a model and
// sets its basket active; the tests hand that same basket to the object and action factories. Most
// of the coverage comes from nodes_of, which collects the nodes of the kinds asked together with
// their owners, since the rule needs both to give a class name.
class Basic_factories : public ::testing::Test {
protected:
    void SetUp() override
    {
        bas_register();
        model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
        // A fatal failure here ends SetUp and gtest then skips the test body, so neither the next
        // line nor basket() meets a null model.
        ASSERT_NE(model_, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
    }
    Zor_basket_rec* basket() const { return model_->get_user_rec(); }
    Zor_object* model_ = nullptr;
};

// Each node with the node that owns its list, for the kinds asked.
std::vector<std::pair<zor_node_rec*, zor_node_rec*>> nodes_of(std::initializer_list<int> kinds)
{
    std::vector<std::pair<zor_node_rec*, zor_node_rec*>> found;
    // Depth-first walk with its own stack, starting at the root, which has no owner. The root
    // itself is never added to the result.
    std::vector<std::pair<zor_node_rec*, zor_node_rec*>> stack = {{&n_basic, nullptr}};
    while (!stack.empty()) {
        // The pair is copied out, because pop_back would leave a reference to it dangling.
        auto [owner, above] = stack.back();
        stack.pop_back();
        // A child list starts with a header whose number is 0. On other nodes down can be a link
        // to a type, as with a parameter or an event with data. Following such a link would take
        // the siblings of that type for children and collect them again under a wrong owner.
        if (owner->down == nullptr || owner->down->number != 0)
            continue;
        // Headers hang below each other through down, and the members of each list follow their
        // header through right.
        for (zor_node_rec* header = owner->down; header != nullptr; header = header->down)
            for (zor_node_rec* n = header->right; n != nullptr; n = n->right) {
                // The skip comes before the push at the end of the loop, so nothing beneath such a
                // node is visited either.
                if ((n->number & dbm_runtime_node_mark) != 0)
                    continue;  // made at run time, not the module's own
                for (int k : kinds)
                    if (n->typ == k)
                        found.emplace_back(n, owner);
                // Pushed whatever its kind, since a node that was not asked for can still own some
                // that were.
                stack.emplace_back(n, owner);
            }
    }
    return found;
}

}  // namespace

TEST_F(Basic_factories, EveryFactoryMakesTheClassTheNamingRuleGives)
{
    int made = 0;
    for (auto [node, owner] : nodes_of({appl_objects_of_application, appl_values_of_application,
                                        appl_actions_of_application, appl_ref_object_of_par, appl_ref_value_of_par,
                                        appl_ref_enum_of_par, appl_events_of_application})) {
        const std::string rule = bas_rule_class(node, owner);
        switch (node->typ) {
        case appl_objects_of_application: {
            Zor_object* o = dbm_object_spec(node)->make_inst(basket(), nullptr, 0, nullptr, nullptr);
            EXPECT_EQ(bas_class_of(o), rule);
            EXPECT_EQ(o->get_main_type(), node);
            delete o;
            break;
        }
        case appl_values_of_application: {
            Zor_value* v = dbm_value_spec(node)->make_inst();
            // The module gives "symbolic_name" the factory of "filename".
            zor_node_rec* made_as = node == &n_basic_symbolic_name ? &n_basic_filename : node;
            // The variable rule does not serve here, because the expected name must come from the
            // substituted node. For the other values made_as is the node itself and both names
            // agree.
            EXPECT_EQ(bas_class_of(v), bas_rule_class(made_as, owner));
            EXPECT_EQ(v->get_node(), made_as);
            delete v;
            break;
        }
        case appl_actions_of_application: {
            Zor_action* a = dbm_action_spec(node)->make_inst(basket(), 0, nullptr, false, nullptr);
            EXPECT_EQ(bas_class_of(a), rule);
            EXPECT_EQ(a->get_node(), node);
            // The fourth argument was false, so no result object may have been made.
            EXPECT_EQ(a->select_result(), nullptr);
            delete a;
            break;
        }
        case appl_events_of_application: {
            Zor_event* e = dbm_event_spec(node)->make_inst();
            EXPECT_EQ(bas_class_of(e), rule);
            EXPECT_EQ(e->get_node(), node);
            // An event of a type with data owns a new value of that type.
            zor_node_rec* data = node->down;
            // For an event without data down is null, and the expected value is then null too.
            EXPECT_EQ(e->get_value() != nullptr ? e->get_value()->get_node() : nullptr, data) << rule;
            delete e;
            break;
        }
        default: {
            // A parameter is of its own class whatever node it is handed.
            Zor_par* p = dbm_par_spec(node)->make_inst(&n_basic_user);
            EXPECT_EQ(bas_class_of(p), rule);
            EXPECT_EQ(p->get_node(), node);
            delete p;
            break;
        }
        }
        ++made;
    }
    // The sum is 491. Without this check a walk that missed nodes, or found none, would still
    // pass.
    EXPECT_EQ(made, 4 + 63 + 100 + 173 + 151);
}

TEST_F(Basic_factories, AnActionMakesItsParametersInOrderAndItsResultOnlyWhenAsked)
{
    // The true asks for a result, which this action does not have.
    Zor_action* close = dbm_action_spec(&n_basic_model_close)->make_inst(basket(), 0, nullptr, true, nullptr);
    std::vector<std::string> names;
    for (Zor_par* p = close->get_pars(); p != nullptr; p = p->get_next()) {
        names.push_back(dbm_node_name(p->get_node()));
        EXPECT_TRUE(p->is_valuepar());
        ASSERT_NE(p->get_value(), nullptr);
        zor_node_rec* type = p->get_node()->down;
        // The down link of a parameter node is its type. The value carries that type, except that
        // symbolic_name again yields a value of filename.
        EXPECT_EQ(p->get_value()->get_node(), type == &n_basic_symbolic_name ? &n_basic_filename : type);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"keep_write_access", "model", "save", "eval", "file", "comment"}));
    EXPECT_EQ(close->select_result(), nullptr);  // a void action has none, asked or not
    delete close;

    Zor_action* plus = dbm_action_spec(&n_basic_scalar_plus)->make_inst(basket(), 0, nullptr, false, nullptr);
    EXPECT_EQ(plus->select_result(), nullptr);
    Zor_par* x = plus->get_pars();
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(bas_class_of(x), "Basic_scalar_plus_x");
    EXPECT_EQ(x->kind(), typ_object);
    // An object parameter starts empty, unlike the value parameters above, which have their value
    // from the start.
    EXPECT_EQ(x->get_object(), nullptr);
    EXPECT_EQ(bas_class_of(x->get_next()), "Basic_scalar_plus_y");
    delete plus;

    Zor_action* group = dbm_action_spec(&n_basic_group_create)->make_inst(basket(), 0, nullptr, true, nullptr);
    ASSERT_NE(group->select_result(), nullptr);
    EXPECT_EQ(group->select_result()->get_main_type(), &n_basic_group);
    EXPECT_EQ(bas_class_of(group->select_result()), "Basic_group");
    // This action carries a result object and is released through dbm_free_action, while the two
    // without a result are deleted directly.
    dbm_free_action(group, true, true);
}

TEST_F(Basic_factories, AnActionTakesTheNodeAndNumberItIsGivenOrItsOwn)
{
    Zor_action_node_spec* spec = dbm_action_spec(&n_basic_model_load);
    Zor_action* own = spec->make_inst(basket(), 0, nullptr, false, nullptr);
    // Number 0 makes the action draw a number of its own, and a null node leaves it with the node
    // of its spec. Here both are given, so the load factory yields an action with node model_save
    // and number 4711.
    Zor_action* other = spec->make_inst(basket(), 4711, nullptr, false, &n_basic_model_save);
    EXPECT_EQ(own->get_node(), &n_basic_model_load);
    EXPECT_NE(own->get_unique_nr(), 0u);
    EXPECT_EQ(other->get_node(), &n_basic_model_save);
    EXPECT_EQ(other->get_unique_nr(), 4711u);
    delete own;
    delete other;
}

TEST_F(Basic_factories, TheUserFactoryMakesObjectsOfUserDefinedTypesWithTheirOwnNode)
{
    // A local node outside the tree. The typed object refers to it by address, so the object has
    // to be deleted before this goes out of scope.
    zor_node_rec type{};
    type.name = "a_user_type";
    type.typ = appl_objects_of_application;
    Zor_object* plain = dbm_object_spec(&n_basic_user)->make_inst(basket(), nullptr, 0, nullptr, nullptr);
    Zor_object* typed = dbm_object_spec(&n_basic_user)->make_inst(basket(), nullptr, 0, nullptr, &type);
    EXPECT_EQ(plain->get_main_type(), &n_basic_user);
    EXPECT_EQ(typed->get_main_type(), &type);
    // Only the main type follows the node given; the C++ class stays that of the factory.
    EXPECT_EQ(bas_class_of(typed), "Basic_user");
    delete plain;
    delete typed;
}

TEST_F(Basic_factories, EachSingletonNodeHasOneInstanceOfItsOwnClass)
{
    // Holds addresses, so two nodes sharing one instance would make the set smaller than the
    // number of nodes.
    std::set<const void*> instances;
    for (auto [node, owner] : nodes_of({appl_objvals_of_object, appl_visualisation_methods_of_object,
                                        appl_enums_of_application, appl_enum_fields_of_enum})) {
        void* first = dbm_node_instance(node);
        ASSERT_NE(first, nullptr) << dbm_node_name(node);
        EXPECT_EQ(dbm_node_instance(node), first);
        instances.insert(first);
        std::string made;
        // The instance comes as a void pointer without type information, so the kind of the node
        // must pick the base class to cast to.
        switch (node->typ) {
        case appl_objvals_of_object: made = bas_class_of(static_cast<Zor_objval*>(first)); break;
        case appl_visualisation_methods_of_object: made = bas_class_of(static_cast<Zor_vis_method*>(first)); break;
        case appl_enums_of_application: made = bas_class_of(static_cast<Zor_enum*>(first)); break;
        default: made = bas_class_of(static_cast<Zor_enum_field*>(first)); break;
        }
        EXPECT_EQ(made, bas_rule_class(node, owner));
    }
    // Proves both that the walk found enough nodes and that their instances are distinct.
    EXPECT_EQ(instances.size(), 155u);
    EXPECT_EQ(bas_class_of(static_cast<Zor_enum_field*>(dbm_node_instance(&n_basic_delete_enum_move_with_substruc))),
              "Basic_delete_enum_move_with_substruc");
}

TEST_F(Basic_factories, AFieldConvertsNothingIntoAValue)
{
    auto* yes = static_cast<Zor_enum_field*>(dbm_node_instance(&n_basic_bool_enum_yes));
    EXPECT_EQ(yes->CONVERT(nullptr), nullptr);
}

// ---- the storage of single instances ---------------------------------------------------------

namespace {
// Log of destructor runs, in the order in which they happen.
std::vector<int>& destroyed()
{
    static std::vector<int> order;
    return order;
}
// Enters its number in the log when destroyed, so a double destruction would show as an extra
// entry.
struct Counted {
    explicit Counted(int n) : n_(n) {}
    ~Counted() { destroyed().push_back(n_); }
    int n_;
};
}  // namespace

TEST(Basic_singletons, AreDestroyedOnceInTheReverseOrderOfTheirConstruction)
{
    static Static_instance<Counted> a, b, c;
    Static_destruction list;
    // A slot is empty until construct is called; its declaration alone builds no object.
    EXPECT_EQ(a.get(), nullptr);
    for (Static_instance<Counted>* slot : {&a, &b, &c}) {
        slot->construct(int(slot == &a ? 1 : slot == &b ? 2 : 3));
        // The order of the pushes sets the order of destruction: 1, 2, 3 go in, and 3, 2, 1 come
        // out.
        list.push(*slot);
    }
    list.push(b);  // entered once only
    EXPECT_EQ(a.construct(9)->n_, 1);  // a built slot keeps its object
    list.destroy_all();
    EXPECT_EQ(destroyed(), (std::vector<int>{3, 2, 1}));
    // Neither a second run over the list nor a direct destroy of a slot already emptied may reach
    // a destructor again, so the log stays at three entries.
    list.destroy_all();
    a.destroy();
    EXPECT_EQ(destroyed().size(), 3u);
    EXPECT_TRUE(list.empty());
}

TEST_F(Basic_factories, TheEventsWithoutWorkOfTheirOwnRunQuietly)
{
    for (zor_node_rec* node : {&n_basic_stop_draw_event, &n_basic_stop_zoom_event, &n_basic_stop_locator_event,
                               &n_basic_ctrl_button1_event}) {
        Zor_event* e = dbm_new_event(node);
        ASSERT_NE(e, nullptr);
        // Made anew for each event and just before EXECUTE, so that the text checked belongs to
        // this one run.
        Mes_print_capture out;
        e->EXECUTE();
        EXPECT_EQ(out.text(), "") << dbm_node_name(node);
        delete e;
    }
}
