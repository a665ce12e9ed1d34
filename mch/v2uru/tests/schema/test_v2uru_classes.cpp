// The classes that the registration binds to the module's nodes: each
// factory and single instance is of the class that the naming rule gives
// its node (every name part cut to 18 characters), the module's sixteen
// script types stand at the head of the interpreter's list in reverse
// order, the events get consecutive ids, and the node specs are where the
// node kinds ask for them.

#include "v2s_fixture.h"

#include "v2uru_core/v2uru_classes_base.h"
#include "v2uru_core/o_text.h"
#include "v2uru_core/v2uru_glue.h"
#include "v2uru_core/v2uru_values.h"
#include "v2uru_schema/v2uru_nodes_tree.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_values.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_schema/v2uru_nodes_events.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "kex/kex_types.h"
#include "runtime/mes.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Compares the class of each instance that the registration ties to a schema node with the class
// name that the node's path implies. One helper builds the expected name from the path. The other
// makes an instance through the node's spec, or takes the single instance the node holds, and
// reads its class; the first test sets the two against each other over the whole tree. Each test
// begins with the registration and a new model whose basket is made active, as objects and actions
// are made in that basket. Further tests check single instances, script types, event ids,
// parameters and casts.
class V2uru_classes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs again before each test, while the script type list and the node bindings are
        // global: a repeated call must not add entries, or the exact list of sixteen names would
        // no longer match.
        v2s_register();
        model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
        ASSERT_NE(model_, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
    }
    Zor_basket_rec* basket() const { return model_->get_user_rec(); }
    Zor_object* model_ = nullptr;
};

// The class the rule names: "V2uru_", then the names on the path from the
// top-level node, each cut to 18 characters, joined by "_".
std::string class_by_rule(const zor_node_rec* n)
{
    // The cut applies to each part, not to the joined name: the path
    // "measure/abcdefghijklmnopqrst" gives "V2uru_measure_abcdefghijklmnopqr", the second part
    // losing its last two letters.
    std::string cls = "V2uru";
    std::string path = v2s_path(n);
    size_t from = 0;
    while (from <= path.size()) {
        const size_t slash = path.find('/', from);
        const std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        cls += "_" + part.substr(0, 18);
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
    return cls;
}

// Relies on the parameter kinds lying side by side in the enumeration; a kind outside these bounds
// would fall through to "none" in class_made.
bool is_par_kind(int typ) { return typ >= appl_ref_object_of_par && typ <= appl_alt_of_par; }

// The class of the instance the node's spec makes or holds, "none" when it
// has none.
std::string class_made(const zor_node_rec* n, Zor_basket_rec* basket)
{
    // Objects, values, actions and events are made anew, so a unique_ptr frees each one once its
    // class name is read.
    switch (n->typ) {
    case appl_objects_of_application: {
        std::unique_ptr<Zor_object> o(
            dbm_object_spec(n)->make_inst(basket, nullptr, 0, nullptr, const_cast<zor_node_rec*>(n)));
        return v2s_class_of(o.get());
    }
    case appl_values_of_application: {
        std::unique_ptr<Zor_value> v(dbm_value_spec(n)->make_inst());
        return v2s_class_of(v.get());
    }
    case appl_actions_of_application: {
        std::unique_ptr<Zor_action> a(dbm_action_spec(n)->make_inst(basket, 0, nullptr, false, nullptr));
        return v2s_class_of(a.get());
    }
    case appl_events_of_application: {
        std::unique_ptr<Zor_event> e(dbm_event_spec(n)->make_inst());
        return v2s_class_of(e.get());
    }
    // From here on the node holds the one instance: it is only looked at, never deleted. The
    // pointer comes untyped, so the node kind must choose the right base class for the cast.
    case appl_objvals_of_object:
        return v2s_class_of(static_cast<Zor_objval*>(dbm_node_instance(n)));
    case appl_visualisation_methods_of_object:
        return v2s_class_of(static_cast<Zor_vis_method*>(dbm_node_instance(n)));
    case appl_enums_of_application:
        return v2s_class_of(static_cast<Zor_enum*>(dbm_node_instance(n)));
    case appl_enum_fields_of_enum:
        return v2s_class_of(static_cast<Zor_enum_field*>(dbm_node_instance(n)));
    default:
        break;
    }
    if (is_par_kind(n->typ)) {
        // The factory takes nothing from its argument.
        std::unique_ptr<Zor_par> p(dbm_par_spec(n)->make_inst(&n_v2uru_measure));
        // The text returned here has spaces and can equal no name built from a path, so a factory
        // bound to the wrong node fails the comparison even if its class name would fit.
        if (p == nullptr || p->get_node() != n)
            return "a class of another node";
        return v2s_class_of(p.get());
    }
    return "none";
}

TEST_F(V2uru_classes, EveryNodeWithAClassGetsTheOneItsPathNames)
{
    std::set<std::string> classes;
    int specs = 0;
    for (const zor_node_rec* n : v2s_whole_tree().nodes) {
        const std::string made = class_made(n, basket());
        // A node without a spec must also yield no instance.
        if (n->special == nullptr) {
            EXPECT_EQ(made, "none") << v2s_path(n);
            continue;
        }
        ++specs;
        EXPECT_EQ(made, class_by_rule(n)) << v2s_path(n);
        // Two sibling names that agree in their first 18 characters would be cut to the same class
        // name; the failed insert shows that.
        EXPECT_TRUE(classes.insert(made).second) << made << " serves two nodes";
    }
    // The fixed count catches a tree walk that comes back short, which the loop alone would pass.
    // It changes whenever a node with a spec is added or removed.
    EXPECT_EQ(specs, 588);
    // The cut shows where a name is longer than 18 characters.
    for (const char* cls : {"V2uru_posmeas_besidemeas", "V2uru_measure_radiusofse", "V2uru_measure_diamofcirc",
                            "V2uru_radlen_enu_is_longradiusmeasu", "V2uru_radlen_enu_is_shortradiusmeas",
                            "V2uru_measure_chain_pks_p_dm_dm", "V2uru_graphinst_movemirr_st_set_tex",
                            "V2uru_iterate_setl_ms", "V2uru_measure_wplc1plc2", "V2uru_optional_textheigh",
                            "V2uru_symbol_weld_content_list_of_content_pre_symbol", "V2uru_weld_type_building_site"})
        EXPECT_EQ(classes.count(cls), 1u) << cls;
    // Of the enumeration fields exactly two names are cut.
    int cut = 0;
    // A name of exactly 18 characters stays whole, hence the strict comparison; each longer one
    // adds 1 to the sum.
    for (const zor_node_rec* e : v2s_list(&n_v2uru, appl_enums_of_application))
        for (const zor_node_rec* f : v2s_list(e, appl_enum_fields_of_enum))
            cut += std::string(f->name).size() > 18;
    EXPECT_EQ(cut, 2);
}

TEST_F(V2uru_classes, SingleInstancesAreBoundToTheirNodes)
{
    int singletons = 0;
    for (const zor_node_rec* n : v2s_whole_tree().nodes)
        if (dbm_node_instance(n) != nullptr)
            ++singletons;
    EXPECT_EQ(singletons, 113);
    for (const zor_node_rec* n : {&n_v2uru_mir_mnone, &n_v2uru_toltextrep_normal})
        EXPECT_NE(dbm_node_instance(n), nullptr);
    // No two nodes share an instance.
    std::set<void*> instances;
    // Nodes without an instance are skipped, as their null pointers would count as one shared
    // instance.
    for (const zor_node_rec* n : v2s_whole_tree().nodes)
        if (void* i = dbm_node_instance(n)) {
            EXPECT_TRUE(instances.insert(i).second) << v2s_path(n);
        }
}

TEST_F(V2uru_classes, TheSixteenScriptTypesStandInReverseOrderAndAreKnownByName)
{
    std::vector<std::string> names;
    // Types without the prefix are passed over, so this compares the order of the module's types
    // among themselves.
    for (const Kex_object_type* t = object_type_list; t != nullptr; t = t->nxt)
        if (std::string(t->name).rfind("V2uru_", 0) == 0)
            names.emplace_back(t->name);
    const std::vector<std::string> expected = {
        "V2uru_textproperty",   "V2uru_nc_rec",        "V2uru_fork_rec",     "V2uru_balloonattrib_rec",
        "V2uru_balloondisp_rec", "V2uru_obj_par_obj_rec", "V2uru_textfile",   "V2uru_text_rec",
        "V2uru_rawval_rec",     "V2uru_symbol_rec",    "V2uru_posball_rec",  "V2uru_posmeas_rec",
        "V2uru_posttext_rec",   "V2uru_cotabcontrol_rec", "V2uru_control_rec", "V2uru_measure_rec"};
    EXPECT_EQ(names, expected);
    ASSERT_NE(Kex_object_type::find("V2uru_textfile"), nullptr);
    EXPECT_EQ(dbm_value_spec(&n_v2uru_textfile)->kex_type_name, std::string("V2uru_textfile"));
}

TEST_F(V2uru_classes, TheTwoEventsHaveConsecutiveIds)
{
    const Zor_event_node_spec* done = dbm_event_spec(&n_v2uru_TRANDONE);
    const Zor_event_node_spec* error = dbm_event_spec(&n_v2uru_TRANERROR);
    ASSERT_TRUE(done != nullptr && error != nullptr);
    // Without this check, ids of -1 and 0 would pass as consecutive.
    ASSERT_GE(done->event_id, 0);
    EXPECT_EQ(error->event_id, done->event_id + 1);
    std::unique_ptr<Zor_event> e(error->make_inst());
    EXPECT_EQ(v2s_class_of(e.get()), "V2uru_TRANERROR");
    // The sum is 64211808; 2912 is below 16384 (1 << 14), so the two parts do not overlap.
    EXPECT_EQ(e->get_node()->number, (3919 << 14) + 2912);
}

TEST_F(V2uru_classes, AnActionOfANodeBringsItsParametersAndNoResultWhenNotAsked)
{
    std::unique_ptr<Zor_action> chain(
        dbm_action_spec(&n_v2uru_measure_chain)->make_inst(basket(), 0, nullptr, false, nullptr));
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(v2s_class_of(chain.get()), "V2uru_measure_chain");
    EXPECT_EQ(chain->get_node(), &n_v2uru_measure_chain);
    EXPECT_EQ(chain->select_result(), nullptr);
    std::vector<std::string> pars;
    for (Zor_par* p = chain->get_pars(); p != nullptr; p = p->get_next())
        pars.push_back(v2s_class_of(p));
    EXPECT_EQ(pars, (std::vector<std::string>{"V2uru_measure_chain_a", "V2uru_measure_chain_pks",
                                               "V2uru_measure_chain_pos"}));
    // An override node is the action's node; its class stays.
    std::unique_ptr<Zor_action> other(dbm_action_spec(&n_v2uru_measure_chain)
                                          ->make_inst(basket(), 0, nullptr, false, &n_v2uru_measure_wchain));
    // The last argument sets only the node that the action reports; the class follows from the
    // spec whose make_inst was called. The node alone therefore does not tell an action's class.
    EXPECT_EQ(other->get_node(), &n_v2uru_measure_wchain);
    EXPECT_EQ(v2s_class_of(other.get()), "V2uru_measure_chain");
    for (zor_node_rec* none : {&n_v2uru_angle_isometric, &n_v2uru_posttext_pnul, &n_v2uru_weldfork_nofork}) {
        std::unique_ptr<Zor_action> a(dbm_action_spec(none)->make_inst(basket(), 0, nullptr, false, nullptr));
        EXPECT_EQ(a->get_pars(), nullptr) << none->name;
    }
}

TEST_F(V2uru_classes, AParameterReportsTheAnyKindUntilItIsPrepared)
{
    std::unique_ptr<Zor_par> p(dbm_par_spec(&n_v2uru_measure_h)->make_inst(nullptr));
    EXPECT_EQ(p->get_node(), &n_v2uru_measure_h);
    EXPECT_EQ(p->get_node()->down->name, std::string("length"));
    EXPECT_TRUE(p->is_anypar());
}

TEST_F(V2uru_classes, CastsHandNoneOnAndRefuseAnotherClass)
{
    EXPECT_EQ(cast_to_ref_v2uru_measure(nullptr), nullptr);
    EXPECT_EQ(cast_to_ref_v2uru_fork_rec(nullptr), nullptr);
    std::unique_ptr<Zor_value> fork(new_v2uru_fork_rec());
    ASSERT_NE(fork, nullptr);
    // Both sides are compared as pointers to the base class, since the cast returns the derived
    // type.
    EXPECT_EQ(static_cast<Zor_value*>(cast_to_ref_v2uru_fork_rec(fork.get())), fork.get());
    Zor_object* text = dbm_object_spec(&n_v2uru_text)->make_inst(basket(), nullptr, 0, nullptr, &n_v2uru_text);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(static_cast<Zor_object*>(cast_to_ref_v2uru_text(text)), text);

    // The refused casts are expected, so messages are off around them. The checks in between are
    // EXPECTs, which let the test run on to the line that restores the saved visualiser; otherwise
    // later tests would run without messages.
    message_visualiser saved = disable_messages();
    EXPECT_EQ(cast_to_ref_v2uru_measure(text), nullptr);
    EXPECT_EQ(cast_to_ref_v2uru_nc_rec(fork.get()), nullptr);
    enable_messages(saved);
    // The test owns this object through a plain pointer, so it is deleted by hand after its last
    // use.
    delete text;
}

}  // namespace
