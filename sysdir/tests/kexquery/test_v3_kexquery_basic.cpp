// The basic application's elements made by name from a program, written
// and read back with the model, and queried from a program again.

#include "v3_user_support.h"

#include "v3_fixture.h"

#include "v3_kexquery/v3_kexquery.h"

#include "v3_kex/v3_kex.h"
#include "v3_kex/v3_kex_attributes.h"
#include "v3_kexlib/v3_kexlib.h"

#include "v3_model/v3_model_file.h"
#include "v3_model/v3_open.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class V3_query_basic : public V3_basic_started {
protected:
    void SetUp() override
    {
        V3_basic_started::SetUp();
        v3_kexlib_register();
        v3_kexquery_register();
        v3_kex_install_attribute_evaluator();
    }
    static std::string run(const std::string& program, int* status)
    {
        Mes_print_capture capture;
        *status = v3_kex_run_text(program.c_str());
        return capture.take();
    }
};

// The application's own creation of specially scripted definitions (the
// group and layer definitions): this stand-in records what it was handed.
std::string special_calls;
v3_kex_object_type special_creation("test special creation");
void special_dispatch(v3_kex_symbol* callee, v3_kex_symbol*, int count, v3_kex_symbol* result)
{
    special_calls += static_cast<v3_rule_node*>(callee->object.auxiliary)->text;
    special_calls += "_" + std::string(static_cast<v3_rule_node*>(callee->object.data)->text);
    special_calls += "/" + std::to_string(count) + " ";
    v3_kex_set_integer(result, 1);
}
v3_kex_interpreter special_interpreter("test special interpreter", special_dispatch, nullptr, &special_creation);

TEST_F(V3_query_basic, NilByNameAndATableReadBack)
{
    std::string name = path("model");
    {
        Mes_print_capture quiet;
        v3_open_model(name); // a new model: no file yet
    }
    ASSERT_NE(v3_top_layer, nullptr);
    int status = 0;
    // Nil is a hidden primitive: its elements are made deleted.
    EXPECT_EQ(run("n = nil_nil() [n.number] ` ` [n.prim_type] ` ` [n.def_type] ` ` [n.deleted]", &status),
              "32 nil nil true");
    EXPECT_EQ(status, 0);
    v3_fixture_basic_table(v3_top_layer, "parts.tab", "parts", 12)->name = v3_new_name("parts");
    ASSERT_TRUE(fil_write_all(v3_top_layer, name.c_str()));
    stop();
    ASSERT_TRUE(start());
    {
        Mes_print_capture quiet;
        ASSERT_EQ(v3_open_model(name), 0);
    }
    EXPECT_EQ(run("n = nil_nil() [parts.prim_type] ` ` [parts.def_type] ` ` [parts.par_file] ` ` [parts.par_name] ` ` "
                  "[parts.primnode.att_sel] ` ` [type(com_information.def_switch_parameters)] ` ` "
                  "[program.basenumber] ` ` [program.maxnumber] ` ` [program.language]",
                  &status),
              "tab tab parts.tab parts true node_type 34 35 deutsch");
    EXPECT_EQ(status, 0);
}

TEST_F(V3_query_basic, SpeciallyScriptedDefinitionsGoToTheirApplication)
{
    std::string name = path("model");
    {
        Mes_print_capture quiet;
        v3_open_model(name);
    }
    int status = 0;
    // Group and layer definitions carry the special-script flag: without
    // the application's own types they do not resolve.
    EXPECT_EQ(run("[pri_group.def_group.att_nac] g = group_group({})", &status),
              "true*** memory --- line 1 : unrecognised function called \n");
    EXPECT_EQ(status, 1);
    v3_kex_register_special_script_types(0, {&special_creation, nullptr, nullptr});
    special_calls.clear();
    EXPECT_EQ(run("[group_group({})] ` ` [layer_layer(\"sub\", 2)] ` ` [type(nil_nil())]", &status), "1 1 common_type");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(special_calls, "group_group/1 layer_layer/2 ");
    EXPECT_EQ(run("n = nil_nil() l = top edit(l, 1)", &status),
              "*** memory --- line 1 : this primitive can not be changed via kex \n");
    v3_kex_register_special_script_types(0, {});
}

// Answers 3 (close the model) to the question a save of a model with
// formal parameters asks.
class Closing_dialog : public V3_dialog {
public:
    int message(const std::string&) override { return 3; }
};

TEST_F(V3_query_basic, ThisUserIsFoundInsideUserElements)
{
    // The embedded model: a table that is its formal parameter, named
    // "this_user", and a second table, saved closed. Only "this_user" is
    // looked for inside user elements.
    std::string inner = path("inner");
    {
        Mes_print_capture quiet;
        v3_open_model(inner);
        v3_element* formal = v3_fixture_basic_table(v3_top_layer, "formal.tab", "formal", 8);
        formal->name = v3_new_name("this_user");
        v3_make_user_parameter(formal);
        v3_fixture_basic_table(v3_top_layer, "second.tab", "second", 8)->name = v3_new_name("second");
        Closing_dialog closing;
        v3_install_dialog(&closing, "test");
        ASSERT_TRUE(fil_write_all(v3_top_layer, inner.c_str()));
        v3_install_dialog(nullptr, nullptr);
    }
    stop();
    ASSERT_TRUE(start());
    std::string outer = path("outer");
    {
        Mes_print_capture quiet;
        v3_open_model(outer);
        v3_element* u = nullptr;
        v3_new_element(&u, v3_special().user, v3_special().user_definition, false, inner.c_str());
        ASSERT_NE(u, nullptr);
        u->parameters->content = v3_fixture_basic_table(v3_top_layer, "t.tab", "t", 8);
        v3_element_attach(v3_top_layer, u, true, 0, false);
        u->name = v3_new_name("embedding");
    }
    int status = 0;
    EXPECT_EQ(run("[this_user.prim_type] ` ` [this_user.user.name] ` ` [embedding.prim_type] ` ` "
                  "[len(embedding.inpars)] ` ` [embedding.inpars.first.prim_type] ` ` [type(second)]",
                  &status),
              "tab embedding user 1 tab invalid");
    EXPECT_EQ(status, 0);
}

} // namespace
