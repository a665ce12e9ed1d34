// The result of a user-defined action whose definition's result is a
// template object: which of its properties the action leaves out (those the
// template result's own maker leaves out, when the action can take them
// over), and the properties carried between the action's result or effects
// and the definition's objects they stand for. The definition here: a
// "tool" (a value property "size" and an object property "part") made by
// an action that leaves its properties out, holding a "piece"; the
// schema's answers about the types come from a stand-in of the frame's.

#include "bas_fixture.h"

#include "basic_core/s_ud_forms.h"
#include "basic_core/s_ud_schema.h"
#include "basic_core/s_uda_run.h"
#include "basic_core/v_ud_definition.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_uda_rec.h"
#include "basic_core/v_user_rec.h"
#include "basic_core/o_group.h"
#include "basic_records/v_dreal.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/dbm_marker.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"
#include "schema_builder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace {

class Leaving_out : public Zor_action {
public:
    using Zor_action::Zor_action;
    zor_boolean SUPPRESS_PROP(zor_node_rec*, Zor_object*) override { return true; }
};
Zor_action* make_leaving_out(Zor_basket_rec* basket, uint32_t nr, Zor_id* id, zor_boolean result, zor_node_rec* node)
{
    return new Leaving_out(basket, node, nr, id, result, node);
}

struct Schema_answers : Basic_ud_schema_interface {
    std::set<const zor_node_rec*> with_props;
    std::set<const zor_node_rec*> one_input;
    bool has_or_inherits_props(const zor_node_rec* type) override { return with_props.count(type) != 0; }
    bool only_one_objval_with_input(const zor_node_rec* type) override { return one_input.count(type) != 0; }
};

// One definition and one action of it in a model of its own.
class Definition {
public:
    Definition(Schema_builder& b, bool made_piece)
    {
        piece = b.make(nullptr, "piece", appl_objects_of_application, 0, nullptr, &s_basic_user);
        tool = b.make(nullptr, "tool", appl_objects_of_application, att_object_user, nullptr, &s_basic_user);
        b.header(tool, 6);
        size = b.par(nullptr, tool, 1, "size", appl_ref_value_of_par, &n_basic_dreal);
        part = b.par(nullptr, tool, 1, "part", appl_ref_object_of_par, piece);
        b.par(nullptr, tool, 2, "content", appl_objvals_of_object, &n_basic_user_rec);
        make_tool = maker("make_tool", tool, b);
        make_piece = maker("make_piece", piece, b);

        model = dbm_new_model("m", "", false, false, nullptr, nullptr);
        record = static_cast<Basic_uda_rec*>(dbm_new_value(&n_basic_uda_rec));
        record->create_definition(0, 0, true);
        basic_current_uda() = Basic_ud_current{};
        dbm_set_active_basket(record->basket);
        Zor_action* tool_maker = dbm_create_pseudo_interactive_action(record->basket, make_tool);
        template_result = tool_maker->select_result();
        held = made_piece ? dbm_create_pseudo_interactive_action(record->basket, make_piece)->select_result()
                          : dbm_prepare_object(record->basket, piece, 0, nullptr, false, false);
        auto* r = new Basic_uda_result;
        r->kind = Basic_uda_result::by_obj;
        r->object = template_result;
        record->set_result(r, 0);
        // The record keeps the template result's parameter sequence.
        for (Zor_par* p = r->master_action; p != nullptr; p = p->get_next())
            if (p->get_node() == part)
                p->set_object(held);
        dbm_node_set_attribute(record->node, att_action_void, false);
        dbm_add_info_to_node(record->node, glob_udot_or_uda_info_id, static_cast<Zor_user_definition_rec*>(record));
        dbm_set_active_basket(model->get_user_rec());
        action = dbm_create_pseudo_interactive_action(model->get_user_rec(), record->node);
    }
    ~Definition()
    {
        dbm_free_object(model, 1);
        Zor_object* definition_model = record->basket->get_owner();
        dbm_remove_info_from_node(record->node, glob_udot_or_uda_info_id);
        if (Basic_uda_result* r = record->result())
            r->object->set_master_action(r->master_action);
        basic_ud_free_tree(record->node);
        record->node = nullptr;
        delete record;
        dbm_free_object(definition_model, 1);
    }

    // A new scalar of the definition, and a parameter of the action that
    // stands for it (the record's last).
    Zor_object* scalar_parameter()
    {
        dbm_set_active_basket(record->basket);
        Zor_object* scalar = dbm_create_object(record->basket, &n_basic_scalar);
        scalar->close(false, true);
        prop_or_par_info_rec* stands = Basic_prop_or_par_rec::new_item();
        stands->kind = prop_or_par_obj;
        stands->object = scalar;
        return record->append_par(stands, 0, false) ? scalar : nullptr;
    }

    zor_node_rec* piece = nullptr;
    zor_node_rec* tool = nullptr;
    zor_node_rec* size = nullptr;
    zor_node_rec* part = nullptr;
    zor_node_rec* make_tool = nullptr;
    zor_node_rec* make_piece = nullptr;
    Zor_object* model = nullptr;
    Basic_uda_rec* record = nullptr;
    Zor_object* template_result = nullptr;
    Zor_object* held = nullptr;
    Zor_action* action = nullptr;

private:
    static zor_node_rec* maker(const char* name, zor_node_rec* type, Schema_builder& b)
    {
        zor_node_rec* a = b.make(nullptr, name, appl_actions_of_application, 0, nullptr,
                                 b.spec<Zor_action_node_spec>(&make_leaving_out));
        b.header(a, 2);
        b.append(a, 1, b.make(nullptr, "result", appl_ref_result_of_action, 0, type));
        return a;
    }
};

class Uda_results : public ::testing::Test {
protected:
    void SetUp() override
    {
        bas_register_and_start();
    }
    void TearDown() override { builder_.clear(); }
    static double size_of(Zor_object* object, zor_node_rec* size)
    {
        Basic_dreal value;
        return object->GET_PROPERTY(size, &value) ? value.data : -1;
    }
    static void set_size(Zor_object* object, zor_node_rec* size, double data)
    {
        Basic_dreal value;
        value.data = data;
        object->SET_PROPERTY(size, &value);
    }
    Schema_builder builder_;
};

}  // namespace

TEST_F(Uda_results, AnObjectPropertyTheTemplatesMakerLeavesOutIsLeftOutWhenTheModelCanTakeItOver)
{
    struct Row {
        const char* what;
        bool counterpart;  // the model holds an object of the held one's number
        bool made;         // an action of the definition makes the held object
        bool one_input;    // one object value of its type has input methods
        bool props;        // its type has properties
        bool left_out;
    };
    const Row rows[] = {
        {"the model's counterpart", true, true, false, true, true},
        {"a free object of one input and no properties", false, false, true, false, true},
        {"a free object whose type has properties", false, false, true, true, false},
        {"a free object of other input", false, false, false, false, false},
        {"a made object", false, true, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Definition d(builder_, row.made);
        ASSERT_NE(d.action, nullptr);
        Zor_object* result = d.action->select_result();
        ASSERT_NE(result, nullptr);
        Zor_object* held = nullptr;
        d.record->store_result_properties();
        ASSERT_TRUE(d.template_result->GET_PROPERTY(d.part, held));
        ASSERT_EQ(held, d.held);
        if (row.counterpart) {
            Zor_object* c = dbm_prepare_object(d.model->get_user_rec(), d.piece, held->get_unique_nr(), nullptr, false,
                                               false);
            ASSERT_NE(c, nullptr);
            c->close(true, true);
        }
        ASSERT_EQ(d.action->get_model() != nullptr &&
                      d.action->get_model()->find_counterpart(d.record->basket, held) != nullptr,
                  row.counterpart);
        Schema_answers answers;
        if (row.one_input)
            answers.one_input.insert(d.piece);
        if (row.props)
            answers.with_props.insert(d.piece);
        Basic_ud_schema_interface* before = basic_install_ud_schema(&answers, "uda results test");
        EXPECT_EQ(d.action->SUPPRESS_PROP(d.part, result), row.left_out);
        basic_install_ud_schema(before, "uda results test");
        // Without the frame's answers only a counterpart lets it go.
        EXPECT_EQ(d.action->SUPPRESS_PROP(d.part, result), row.counterpart);
        dbm_set_active_basket(nullptr);
    }
}

// Without the copies the user's own property of the result was replaced by
// the template's at every execution, and a new effect's object property
// named the definition's object.
TEST_F(Uda_results, TheResultIsReplayedWithItsOwnPropertiesAndANewEffectsObjectsLieInTheUsersModel)
{
    Definition d(builder_, false);
    ASSERT_NE(d.action, nullptr);
    Schema_answers answers;
    answers.with_props.insert(d.tool);
    Basic_ud_schema_interface* before = basic_install_ud_schema(&answers, "uda results test");

    Zor_object* result = d.action->select_result();
    set_size(d.template_result, d.size, 1);
    set_size(result, d.size, 7);
    // An effect: another tool of the definition, holding the piece.
    Zor_object* effect = dbm_create_pseudo_interactive_action(d.record->basket, d.make_tool)->select_result();
    set_size(effect, d.size, 5);
    effect->set_object_property(d.held, d.part);
    auto* effects = dynamic_cast<Basic_group*>(dbm_prepare_object(d.record->basket, &n_basic_group, 0, nullptr, false, false));
    ASSERT_NE(effects, nullptr);
    effects->list()->store_object(effect);
    d.record->effects = effects;

    // The first execution is the action's close.
    ASSERT_TRUE(d.action->close(true, false));
    EXPECT_EQ(size_of(result, d.size), 7);
    EXPECT_EQ(size_of(d.template_result, d.size), 7);
    std::vector<Zor_object*> made = d.action->get_effects();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(size_of(made[0], d.size), 5);
    Zor_object* part = nullptr;
    ASSERT_TRUE(made[0]->GET_PROPERTY(d.part, part));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->get_model(), d.action->get_model());
    EXPECT_EQ(part->get_unique_nr(), d.held->get_unique_nr());

    // Made before, the effect keeps what the user gave it.
    set_size(made[0], d.size, 9);
    zor_boolean ok = true;
    d.action->EXECUTE(ok);
    EXPECT_EQ(size_of(made[0], d.size), 9);
    // The definition's effect was evaluated with it, and has its own back
    // for a save of the definition.
    EXPECT_EQ(size_of(effect, d.size), 9);
    d.record->store_result_properties();
    EXPECT_EQ(size_of(effect, d.size), 5);
    d.action->EXECUTE(ok);
    EXPECT_EQ(size_of(made[0], d.size), 9);
    basic_install_ud_schema(before, "uda results test");
    dbm_set_active_basket(nullptr);
}

// The objects a result's content holds are copies of the definition's, and
// identified like them: by the result's own copies of what they were made
// of, never by the definition's objects (an object of the content that
// cannot be identified so loses its record).
TEST_F(Uda_results, TheObjectsInsideAResultAreIdentifiedByTheResultsOwnObjects)
{
    Definition d(builder_, false);
    ASSERT_NE(d.action, nullptr);
    Zor_object* result = d.action->select_result();
    Zor_basket_rec* from = d.template_result->get_user_rec();
    Zor_basket_rec* into = result->get_user_rec();
    ASSERT_NE(from, nullptr);
    ASSERT_NE(into, nullptr);
    const auto make = [&](Zor_basket_rec* basket, uint32_t number, Zor_object* made_of) {
        Zor_id* id = made_of != nullptr ? dbm_make_id(d.action, 1, 1, &made_of) : nullptr;
        Zor_object* o = dbm_prepare_object(basket, &n_basic_scalar, number, id, false, false);
        o->close(true, true);
        return o;
    };
    Zor_object* a = make(from, 0, nullptr);
    Zor_object* b = make(from, 0, a);
    Zor_object* lone = make(from, 0, nullptr);
    Zor_object* c = make(from, 0, lone);
    // The copies in the result still name the definition's objects.
    Zor_object* a_copy = make(into, a->get_unique_nr(), nullptr);
    Zor_object* b_copy = make(into, b->get_unique_nr(), a);
    Zor_object* c_copy = make(into, c->get_unique_nr(), lone);

    basic_uda_relink_instance(d.template_result, result, d.action, d.record->basket);
    ASSERT_NE(b_copy->get_id(), nullptr);
    EXPECT_EQ(b_copy->get_id()->refs()[0].object, a_copy);
    EXPECT_EQ(b_copy->get_id()->semantic_nr, 1);
    EXPECT_EQ(c_copy->get_id(), nullptr);
    EXPECT_EQ(into->find_object_by_id(b_copy->get_unique_nr(), false), b_copy);
    dbm_set_active_basket(nullptr);
}

// Whether the saved values an instance's property evaluation and an
// action's execution made are all done; entries of others do not count.
TEST(Uda_replay, EntriesAreDoneWhenThoseOfTheCurrentInstanceAndActionAre)
{
    // Only their addresses are compared.
    alignas(std::max_align_t) static char places[3][64];
    auto* object = reinterpret_cast<Zor_object*>(places[0]);
    auto* action = reinterpret_cast<Zor_action*>(places[1]);
    auto* other = reinterpret_cast<Zor_object*>(places[2]);
    struct Entry {
        Zor_object* object;
        Zor_action* action;
        bool done;
    };
    struct Case {
        const char* what;
        int marker;
        Zor_object* instance;
        Zor_action* executing;
        std::vector<Entry> entries;
        bool done;
    };
    const Case cases[] = {
        {"no values kept", dbm_invalid_marker, object, action, {{object, nullptr, true}}, false},
        {"neither instance nor action", 3, nullptr, nullptr, {}, false},
        {"all of both done", 3, object, action, {{object, nullptr, true}, {nullptr, action, true}}, true},
        {"one of the instance open", 3, object, action, {{object, nullptr, true}, {object, nullptr, false}}, false},
        {"one of the action open", 3, object, action, {{nullptr, action, false}}, false},
        {"only another's open", 3, object, nullptr, {{other, nullptr, false}, {object, nullptr, true}}, true},
        {"an action's entry without a current action", 3, object, nullptr, {{nullptr, action, false}}, true},
        {"nothing saved", 3, nullptr, action, {}, true},
    };
    Basic_uda_context& c = basic_uda_context();
    for (const Case& k : cases) {
        c.marker = k.marker;
        Basic_uda_keep<Zor_object*> instance(basic_udot_prop_context().user_object, k.instance);
        Basic_uda_keep<Zor_action*> executing(c.executing_action, k.executing);
        c.saved_values.clear();
        for (const Entry& e : k.entries) {
            c.saved_values.emplace_back();
            c.saved_values.back().object = e.object;
            c.saved_values.back().action = e.action;
            c.saved_values.back().done = e.done;
        }
        EXPECT_EQ(basic_uda_dummy_entries_done(), k.done) << k.what;
    }
    c.marker = dbm_invalid_marker;
    c.saved_values.clear();
}

namespace {
struct Text_sink : Mes_print_sink {
    void write(const char* data, std::size_t size) override { text.append(data, size); }
    std::string text;
};
}  // namespace

// After a copy through a file the actions of a result's content lost the
// objects their parameters held outside it: an empty object parameter takes
// the object of the user-defined action's parameter that stands for what
// the definition's action held, and one without counterpart is reported.
TEST_F(Uda_results, AnEmptyObjectParameterInsideAResultTakesTheActionsParameterObject)
{
    Definition d(builder_, false);
    zor_node_rec* use = &n_basic_scalar_plus;
    zor_node_rec* input = &n_basic_scalar_plus_x;
    Zor_object* wanted = d.scalar_parameter();
    ASSERT_NE(wanted, nullptr);
    Zor_basket_rec* users = d.model->get_user_rec();
    dbm_set_active_basket(users);
    Zor_action* action = dbm_create_pseudo_interactive_action(users, d.record->node);
    ASSERT_NE(action, nullptr);
    Zor_object* given = dbm_create_object(users, &n_basic_scalar);
    given->close(false, true);
    Zor_par* given_par = nullptr;
    for (Zor_par* p = action->get_pars(); p != nullptr; p = p->get_next())
        if (p->get_node() == d.record->last_par)
            given_par = p;
    ASSERT_NE(given_par, nullptr);
    ASSERT_TRUE(given_par->set_object(given));

    Zor_object* result = d.action->select_result();
    Zor_basket_rec* from = d.template_result->get_user_rec();
    Zor_basket_rec* into = result->get_user_rec();
    ASSERT_NE(from, nullptr);
    ASSERT_NE(into, nullptr);
    Zor_action* in_definition = dbm_create_pseudo_interactive_action(from, use);
    ASSERT_NE(in_definition, nullptr);
    ASSERT_TRUE(in_definition->find_par(input)->set_object(wanted));
    ASSERT_TRUE(in_definition->find_par(&n_basic_scalar_plus_y)->set_object(wanted));
    Zor_action* copied = dbm_prepare_action(into, use, in_definition->get_unique_nr(), false, nullptr, false);
    Zor_action* stray = dbm_create_pseudo_interactive_action(into, use);
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(stray, nullptr);
    ASSERT_EQ(copied->find_par(input)->get_object(), nullptr);
    // As a read leaves them: in their baskets, the copy's parameter empty.
    from->append(in_definition);
    into->append(copied);
    into->append(stray);

    Text_sink printed;
    Mes_print_sink& previous = mes_set_print_sink(printed);
    basic_uda_relink_actions(d.template_result, result, action, d.record->basket);
    mes_set_print_sink(previous);
    EXPECT_EQ(copied->find_par(input)->get_object(), given);
    EXPECT_EQ(copied->find_par(&n_basic_scalar_plus_y)->get_object(), given);
    EXPECT_EQ(stray->find_par(input)->get_object(), nullptr);
    // One line for each of the stray action's two parameters.
    EXPECT_EQ(printed.text, "UDA::execute --> can not relink unresolved object parameter !\n"
                            "UDA::execute --> can not relink unresolved object parameter !\n");
    dbm_set_active_basket(nullptr);
}

// A template result whose content holds an action that uses a definition
// object outside the content: the first execution copies the content again
// through a file, which brings the action along (the copy in memory leaves
// it out); the copy's parameters never name the definition's object.
TEST_F(Uda_results, AResultsContentReachingOutsideIsCopiedAgainThroughAFileAtTheFirstExecution)
{
    Definition d(builder_, false);
    Zor_object* wanted = d.scalar_parameter();
    ASSERT_NE(wanted, nullptr);
    Zor_basket_rec* from = d.template_result->get_user_rec();
    ASSERT_NE(from, nullptr);
    dbm_set_active_basket(from);
    Zor_action* inside = dbm_create_pseudo_interactive_action(from, &n_basic_scalar_plus);
    ASSERT_NE(inside, nullptr);
    ASSERT_TRUE(inside->find_par(&n_basic_scalar_plus_x)->set_object(wanted));
    ASSERT_TRUE(inside->find_par(&n_basic_scalar_plus_y)->set_object(wanted));
    ASSERT_TRUE(inside->close(true, false));
    // Named, its result goes into a file, and with it its action.
    ASSERT_NE(inside->select_result(), nullptr);
    inside->select_result()->set_name("sum");
    from->extended = true;

    Zor_basket_rec* users = d.model->get_user_rec();
    dbm_set_active_basket(users);
    Zor_action* action = dbm_create_pseudo_interactive_action(users, d.record->node);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->first_exec_on());
    Zor_object* given = dbm_create_object(users, &n_basic_scalar);
    given->close(false, true);
    for (Zor_par* p = action->get_pars(); p != nullptr; p = p->get_next())
        if (p->get_node() == d.record->last_par) {
            ASSERT_TRUE(p->set_object(given));
        }

    Text_sink printed;
    Mes_print_sink& previous = mes_set_print_sink(printed);
    zor_boolean ok = true;
    action->EXECUTE(ok);
    mes_set_print_sink(previous);
    EXPECT_TRUE(ok);
    Zor_object* result = action->select_result();
    ASSERT_NE(result, nullptr);
    auto* into = dynamic_cast<Basic_user_rec*>(result->get_user_rec());
    ASSERT_NE(into, nullptr);
    // Back to copies in memory once done.
    EXPECT_FALSE(into->copy_by_file);
    EXPECT_TRUE(into->copy_option_1);
    Zor_action* copied = into->find_counterpart_action(from, inside);
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied, inside);
    for (zor_node_rec* input : {&n_basic_scalar_plus_x, &n_basic_scalar_plus_y}) {
        Zor_object* held = copied->find_par(input)->get_object();
        EXPECT_NE(held, wanted);
        EXPECT_TRUE(held == nullptr || held->get_model() == d.model->get_user_rec()->get_model());
    }
    dbm_set_active_basket(nullptr);
}
