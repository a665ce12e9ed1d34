// User elements: a model with a user element that embeds a second model,
// made interactively and read back from its file; the binding of the
// embedded model's formal parameter, its relinking, the journal form, a
// missing embedded model, and the embedded model's program, which runs only
// when the user's option asks for it and never while a model is read.

#include "v3_user_support.h"

#include "v3_fixture.h"

#include "v3_basic/v3_basic.h"
#include "v3_basic/v3_user.h"

#include "v3_model/v3_model_file.h"
#include "v3_model/v3_open.h"
#include "v3_model/v3_scripts.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Answers 3 to the question a save of a model with formal parameters asks
// (close the model), and keeps the messages.
class Closing_dialog : public V3_dialog {
public:
    int message(const std::string& text) override
    {
        messages.push_back(text);
        return 3;
    }
    void show_status_text(const std::string& text) override { status = text; }
    void clear_status_text() override { status.clear(); }
    std::vector<std::string> messages;
    std::string status = "(untouched)";
};

class Recording_runner : public V3_script_runner {
public:
    int run_file(const std::string& path, int, const char* const*) override
    {
        runs.push_back(path + " as " + (watched && watched->name ? watched->name->text : "(no name)"));
        return 0;
    }
    std::vector<std::string> runs;
    v3_element* watched = nullptr;
};

class V3_user_element : public V3_basic_started {
protected:
    void TearDown() override
    {
        v3_install_dialog(nullptr, nullptr);
        v3_install_script_runner(nullptr, nullptr);
        v3_user_programs_option() = false;
        V3_basic_started::TearDown();
    }

    // The embedded model: a table that is its formal parameter and a group
    // that holds it; saved closed. The tables start again afterwards, as in
    // a new process.
    void write_inner(const std::string& name)
    {
        Mes_print_capture quiet;
        std::string file = path(name);
        v3_open_model(file);
        v3_element* formal = v3_fixture_basic_table(v3_top_layer, "formal.tab", "formal", 8);
        group(v3_top_layer, {formal});
        v3_make_user_parameter(formal);
        v3_install_dialog(&dialog_, "test");
        ASSERT_TRUE(fil_write_all(v3_top_layer, file.c_str()));
        v3_install_dialog(nullptr, nullptr);
        stop();
        ASSERT_TRUE(start());
    }
    v3_element* new_user(const std::string& name)
    {
        v3_element* u = nullptr;
        v3_new_element(&u, v3_special().user, v3_special().user_definition, false, name.c_str());
        return u;
    }
    // The outer model opened, with a user element of "inner" attached whose
    // parameter is the given element (a new table when none).
    v3_element* outer_with_user(v3_element* parameter = nullptr)
    {
        std::string outer = path("outer");
        v3_open_model(outer);
        v3_element* u = new_user(path("inner"));
        if (!u)
            return nullptr;
        u->parameters->content = parameter ? parameter : v3_fixture_basic_table(v3_top_layer, "t.tab", "t", 8);
        v3_element_attach(v3_top_layer, u, true, 0, false);
        return u;
    }
    static std::vector<v3_element*> inside(v3_element* container, v3_rule_node* type)
    {
        std::vector<v3_element*> out;
        v3_traverse(container, nullptr, type, 2, 0, true, [&](v3_element* e) { out.push_back(e); });
        return out;
    }
    // The element the inner group holds.
    static v3_element* member_of_group(v3_element* user)
    {
        std::vector<v3_element*> groups = inside(user, v3_special().group);
        if (groups.size() != 1)
            return nullptr;
        v3_value_slot* members = v3_get_par_slot(groups[0], 52);
        return members && members->sub() ? members->sub()->element() : nullptr;
    }
    static uint8_t evaluate(v3_element* e)
    {
        v3_invalidate_with_dependants(e);
        uint8_t status = 0;
        v3_basic_evaluate(e, &status);
        return status;
    }

    Closing_dialog dialog_;
};

TEST_F(V3_user_element, AnEmbeddedModelIsBoundRelinkedJournalledAndReadBack)
{
    write_inner("inner");
    const std::string inner = path("inner.top");
    Mes_print_capture capture;
    std::string outer = path("outer");
    v3_open_model(outer);
    v3_element* first = v3_fixture_basic_table(v3_top_layer, "first.tab", "first", 8);
    v3_element* second = v3_fixture_basic_table(v3_top_layer, "second.tab", "second", 8);

    v3_element* u = new_user(inner);
    ASSERT_NE(u, nullptr) << capture.text();
    EXPECT_FALSE(v3_is_deleted(u));
    EXPECT_STREQ(v3_layer_of(u)->name, inner.c_str());
    EXPECT_EQ(v3_layer_of(u)->closed, 1);
    // Its own definition, made from the template; one formal parameter.
    ASSERT_NE(u->definition, v3_special().user_definition);
    EXPECT_STREQ(u->definition->text, "symbol");
    EXPECT_EQ(u->definition->number, 54);
    EXPECT_TRUE(v3_flag(u->definition, 68, 0));
    EXPECT_TRUE(v3_flag(u->definition, 68, 6));
    ASSERT_NE(v3_first_child(u->definition), nullptr);
    EXPECT_EQ(v3_first_child(u->definition)->next2, nullptr);
    ASSERT_NE(u->parameters, nullptr);
    // The embedded model's elements are the user element's contents.
    v3_element* formal = member_of_group(u);
    ASSERT_NE(formal, nullptr);
    EXPECT_EQ(formal->model, u);

    // The parameter is the first table: the group inside refers to it; a
    // second evaluation leaves it so; then the second table replaces it.
    u->parameters->content = first;
    v3_element_attach(v3_top_layer, u, true, 0, false);
    EXPECT_FALSE(v3_is_deleted(u));
    EXPECT_EQ(evaluate(u), 255) << capture.text();
    EXPECT_EQ(member_of_group(u), first);
    EXPECT_EQ(evaluate(u), 255);
    EXPECT_EQ(member_of_group(u), first);
    u->parameters->content = second;
    EXPECT_EQ(evaluate(u), 255);
    EXPECT_EQ(member_of_group(u), second);

    // The journal line: the embedded model's path, then each parameter.
    V3_journal& j = v3_journal();
    j.file = std::fopen(path("outer.tst").c_str(), "w+");
    ASSERT_NE(j.file, nullptr);
    j.enabled = true;
    v3_journal_element(u, u->number, false, true);
    std::fflush(j.file);
    const std::string line = v3_file_bytes(path("outer.tst"));
    EXPECT_EQ(line, " e" + std::to_string(u->number) + " =  user_symbol (  \"" + inner + "\"  ,  e" +
                        std::to_string(second->number) + "  )\n");
    std::fclose(j.file);
    j = V3_journal{};

    ASSERT_TRUE(fil_write_all(v3_top_layer, outer.c_str()));
    const std::string written = v3_file_bytes(path("outer.top"));
    stop();
    ASSERT_TRUE(start());

    // Read back: the user element reads its model and takes its parameter
    // from the file.
    std::string again = path("outer");
    ASSERT_EQ(v3_open_model(again), 0) << capture.text();
    std::vector<v3_element*> users = inside(v3_top_layer, v3_special().user);
    ASSERT_EQ(users.size(), 1u) << capture.text();
    v3_element* read = users[0];
    EXPECT_FALSE(v3_is_deleted(read));
    EXPECT_STREQ(v3_layer_of(read)->name, inner.c_str());
    EXPECT_TRUE(v3_flag(read->definition, 66, 2));
    EXPECT_TRUE(v3_flag(read->definition, 70, 2));
    ASSERT_NE(read->parameters, nullptr);
    v3_element* table = read->parameters->element();
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(static_cast<const char*>(v3_get_par_element(table, 155)), "second.tab");
    EXPECT_STREQ(static_cast<const char*>(v3_get_par_element(table, 69)), "second");
    EXPECT_EQ(evaluate(read), 255);
    EXPECT_EQ(member_of_group(read), table);
    std::string copy = path("copy");
    ASSERT_TRUE(fil_write_all(v3_top_layer, copy.c_str()));
    EXPECT_EQ(v3_file_bytes(path("copy.top")), written);
}

std::vector<std::string> forwarded;
int record_event(int code, v3_rule_node* node, v3_element* element, v3_value_slot*)
{
    forwarded.push_back(std::to_string(code) + " " + std::to_string(node->number) + " " + element->primitive->text);
    return 7;
}

TEST_F(V3_user_element, ParameterEventsGoToTheInnerElementTheParameterFeeds)
{
    write_inner("inner");
    Mes_print_capture capture;
    v3_element* u = outer_with_user();
    ASSERT_NE(u, nullptr);
    ASSERT_EQ(evaluate(u), 255);
    // The inner group's member entry (rule node 53) takes the events.
    V3_param_event_hook& hook = v3_param_event_hook();
    hook.node = v3_type_node(0, 53);
    hook.function = record_event;
    forwarded.clear();
    EXPECT_EQ(appl_param_event(5, v3_first_child(u->definition), u, u->parameters), 7);
    EXPECT_EQ(appl_param_event(3, v3_first_child(u->definition), u, u->parameters), 0);
    hook = V3_param_event_hook{};
    EXPECT_EQ(forwarded, (std::vector<std::string>{"5 53 group"}));
}

TEST_F(V3_user_element, AParameterOfTheWrongTypeDeletesTheElement)
{
    write_inner("inner");
    Mes_print_capture capture;
    v3_element* g = nullptr;
    v3_new_element(&g, v3_special().group, v3_special().group_definition, false, nullptr);
    v3_element* u = outer_with_user(g);
    ASSERT_NE(u, nullptr);
    v3_install_dialog(&dialog_, "test");
    EXPECT_EQ(evaluate(u), 0);
    EXPECT_TRUE(v3_is_deleted(u));
    ASSERT_FALSE(dialog_.messages.empty());
    EXPECT_EQ(dialog_.messages.back(), v3_prompt_text(122));
    // No parameter at all is no valid element either.
    u->display &= static_cast<uint8_t>(~v3_display_deleted);
    u->parameters->content = nullptr;
    EXPECT_EQ(evaluate(u), 0);
}

TEST_F(V3_user_element, AMissingEmbeddedModelLeavesTheElementDeleted)
{
    write_inner("inner");
    Mes_print_capture capture;
    ASSERT_NE(outer_with_user(), nullptr);
    // Interactively: no element.
    EXPECT_EQ(new_user(path("nowhere")), nullptr);
    std::string outer = path("outer");
    ASSERT_TRUE(fil_write_all(v3_top_layer, outer.c_str()));
    stop();
    ASSERT_TRUE(start());
    std::filesystem::remove(path("inner.top"));

    // From the file: the embedded model is reported missing; the user
    // element is kept, deleted, and the rest of the model is read.
    std::string again = path("outer");
    EXPECT_EQ(v3_open_model(again), 0);
    EXPECT_NE(capture.text().find(": %" + path("inner.top")), std::string::npos) << capture.text();
    EXPECT_EQ(capture.text().find("Incompatible userelement"), std::string::npos) << capture.text();
    std::vector<v3_element*> users = inside(v3_top_layer, v3_special().user);
    ASSERT_EQ(users.size(), 1u);
    EXPECT_TRUE(v3_is_deleted(users[0]));
    const int32_t number = users[0]->number;
    std::vector<v3_element*> tables = inside(v3_top_layer, v3_special().table);
    ASSERT_EQ(tables.size(), 1u);
    const int32_t parameter = tables[0]->number;
    // Saved so, nothing is lost: with its model back the element is read
    // with its parameter.
    ASSERT_TRUE(fil_write_all(v3_top_layer, again.c_str()));
    write_inner("inner");
    EXPECT_EQ(v3_open_model(again), 0);
    users = inside(v3_top_layer, v3_special().user);
    ASSERT_EQ(users.size(), 1u) << capture.text();
    EXPECT_EQ(users[0]->number, number);
    ASSERT_NE(users[0]->parameters, nullptr);
    ASSERT_NE(users[0]->parameters->element(), nullptr);
    EXPECT_EQ(users[0]->parameters->element()->number, parameter);
    EXPECT_FALSE(users[0]->state & v3_state_incompatible);

    // The caller's failure flag is raised.
    v3_element* e = nullptr;
    v3_new_element_quiet(&e, v3_special().user, v3_special().user_definition, false, nullptr);
    bool failed = false;
    v3_user_init_element(e, 40, path("nowhere").c_str(), 0, &failed, 1);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(v3_is_deleted(e));
    failed = false;
    v3_user_init_element(e, 41, "", 0, &failed, 1);
    EXPECT_TRUE(failed);
    // A name longer than its field is cut to it.
    const std::string long_name = "/" + std::string(400, 'x');
    v3_user_init_element(e, 42, long_name.c_str(), 0, &failed, 1);
    EXPECT_EQ(std::string(v3_layer_of(e)->name), long_name.substr(0, v3_layer_name_size - 1));
}

TEST_F(V3_user_element, AModelThatEmbedsItselfEndsAtTheNestingLimit)
{
    Mes_print_capture capture;
    std::string self = path("self");
    v3_open_model(self);
    ASSERT_TRUE(fil_write_all(v3_top_layer, self.c_str()));
    v3_element* u = new_user(self);
    ASSERT_NE(u, nullptr);
    v3_element_attach(v3_top_layer, u, true, 0, false);
    ASSERT_TRUE(fil_write_all(v3_top_layer, self.c_str()));
    stop();
    ASSERT_TRUE(start());
    EXPECT_EQ(v3_open_model(self), 0);
    std::vector<v3_element*> users = inside(v3_top_layer, v3_special().user);
    ASSERT_EQ(users.size(), 1u) << capture.text();
    EXPECT_TRUE(v3_is_deleted(users[0]));
}

TEST_F(V3_user_element, TheEmbeddedModelsProgramRunsOnlyWhenTheOptionAsksForIt)
{
    write_inner("inner");
    std::ofstream(path("inner.kex")) << "message(\"ran\")\n";
    Recording_runner runner;
    v3_install_script_runner(&runner, "test");
    Mes_print_capture capture;
    ASSERT_NE(outer_with_user(), nullptr);
    std::string outer = path("outer");
    ASSERT_TRUE(fil_write_all(v3_top_layer, outer.c_str()));
    stop();
    ASSERT_TRUE(start());
    // The option is read from the installation's configuration; even with
    // it on, reading the model runs nothing.
    std::ofstream(path("v3_options.txt")) << "# options\nrun_user_element_programs yes\n";
    v3_load_user_program_option();
    EXPECT_TRUE(v3_user_programs_option());
    std::string again = path("outer");
    ASSERT_EQ(v3_open_model(again), 0) << capture.text();
    EXPECT_TRUE(runner.runs.empty());

    std::vector<v3_element*> users = inside(v3_top_layer, v3_special().user);
    ASSERT_EQ(users.size(), 1u);
    v3_element* u = users[0];
    runner.watched = u;
    v3_user_programs_option() = false;
    EXPECT_EQ(evaluate(u), 255);
    EXPECT_TRUE(runner.runs.empty());
    v3_user_programs_option() = true;
    EXPECT_EQ(evaluate(u), 255);
    ASSERT_EQ(runner.runs.size(), 1u);
    EXPECT_EQ(runner.runs[0], path("inner.kex") + " as this_user");
    EXPECT_EQ(u->name, nullptr);

    // Off unless a configuration says yes.
    std::filesystem::remove(path("v3_options.txt"));
    v3_load_user_program_option();
    EXPECT_FALSE(v3_user_programs_option());
}

TEST_F(V3_user_element, WithoutShapesThereIsNoDistanceAndTheContentsAreDrawnAndFreedWithTheElement)
{
    write_inner("inner");
    Mes_print_capture capture;
    v3_element* u = outer_with_user();
    ASSERT_NE(u, nullptr);
    ASSERT_EQ(evaluate(u), 255);
    v3_element* nearest = u;
    bool found = true;
    EXPECT_EQ(v3_user_distance(u, 1, 2, &nearest, &found), 1e31);
    EXPECT_FALSE(found);
    EXPECT_EQ(nearest, nullptr);
    bool inside_ok = false;
    const int32_t rectangle[12] = {};
    EXPECT_TRUE(v3_user_inside_rectangle(rectangle, u, &inside_ok));
    EXPECT_TRUE(inside_ok);
    // Only user elements answer the rectangle test.
    EXPECT_FALSE(v3_user_inside_rectangle_entry(rectangle, v3_top_layer, &inside_ok));

    // Drawn highlighted, the status line shows its model's file; erased, it
    // is only cleared.
    v3_install_dialog(&dialog_, "test");
    u->display = v3_display_highlighted;
    v3_user_draw(u);
    EXPECT_EQ(dialog_.status, path("inner"));
    u->display |= v3_display_erased;
    v3_user_draw(u);
    EXPECT_EQ(dialog_.status, "");

    // Edit state: remembered between kinds 10 and 11.
    v3_user_state_change(u, 10);
    EXPECT_EQ(v3_user_being_edited(), u);
    // Created while it is edited, a user element's contents become the
    // edited one's; an empty name takes the default definition name.
    v3_default_user_definition_name() = path("inner");
    v3_element* nested = new_user("");
    ASSERT_NE(nested, nullptr);
    EXPECT_STREQ(v3_layer_of(nested)->name, path("inner").c_str());
    v3_user_state_change(nested, 17);
    const std::vector<v3_element*> nested_groups = inside(nested, v3_special().group);
    ASSERT_EQ(nested_groups.size(), 1u);
    EXPECT_EQ(nested_groups[0]->model, u);
    v3_user_state_change(u, 11);
    EXPECT_EQ(v3_user_being_edited(), nullptr);
    v3_default_user_definition_name().clear();
    EXPECT_EQ(new_user(""), nullptr); // no name: no element

    // Freeing frees the contents.
    const int32_t before = pool_in_use(v3_pools().element);
    ASSERT_EQ(inside(u, v3_special().group).size(), 1u);
    v3_free_element(u);
    // The user element, its group and its formal table.
    EXPECT_EQ(pool_in_use(v3_pools().element), before - 3);
}

} // namespace
