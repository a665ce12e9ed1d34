// The model-level commands of the basic application over small models:
// names and their extensions, language, colour of a selection, saving,
// inserting a model and running a program.

#include "v3_user_support.h"

#include "v3_fixture.h"

#include "v3_basic/v3_basic_commands.h"

#include "v3_basickex/v3_basic_functions.h"

#include "v3_model/v3_model_file.h"
#include "v3_model/v3_open.h"
#include "v3_model/v3_scripts.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Small models are built or opened, one command is called, and the test looks at what it left in
// elements, files, dialog texts and printed output. Commands report through a status byte: tests
// set it to 255, a failure turns it to 0, and a command may do nothing when it arrives as 0. The
// top layer, dialog, journal and flags are globals shared by the commands, so tests put back what
// they change. Where a model must come from its file, the system is stopped and started between
// writing and reading.
class Status_dialog : public V3_dialog {
public:
    void show_status_text(const std::string& text) override { status.push_back(text); }
    std::vector<std::string> status;
};

class V3_basic_commands : public V3_basic_started {
protected:
    void TearDown() override
    {
        // The dialog is a member of the fixture, so the installed pointer is dropped before the
        // object goes away.
        v3_install_dialog(nullptr, nullptr);
        v3_model_read_depth = 0;
        V3_basic_started::TearDown();
    }
    // Collects the elements of one type below a container. Deleted ones are left out unless asked
    // for, so the counts in the tests are of living elements.
    std::vector<v3_element*> of_type(v3_element* container, v3_rule_node* type, bool deleted_too = false)
    {
        std::vector<v3_element*> out;
        v3_traverse(container, nullptr, type, 2, 0, deleted_too, [&](v3_element* e) { out.push_back(e); });
        return out;
    }
    Status_dialog dialog_;
};

TEST_F(V3_basic_commands, ExtensionsAreTakenOnlyFromNamesOfMoreThanFourCharacters)
{
    struct Case {
        const char* name;
        const char* extension;
        const char* result;
    } cases[] = {
        {"a.kex", ".kex", "a"},   {"A.KEX", ".kex", "A"},       {".kex", ".kex", ".kex"}, {"b.Kex", ".kex", "b"},
        {"m.TOP", ".top", "m"},   {"plan.top", ".kex", "plan.top"}, {"kex", ".kex", "kex"},
    };
    // Case is ignored, and a name that ends in some other extension is returned whole. With ".kex"
    // removed, "a.kex" of five characters gives "a", while ".kex" itself has just four and stays.
    for (const Case& c : cases)
        EXPECT_EQ(v3_strip_extension(c.name, c.extension), c.result) << c.name;
}

TEST_F(V3_basic_commands, AModelNameGetsItsExtensionAndMustBeReadable)
{
    std::ofstream(path("plan.top")) << "x";
    std::string name = path("plan");
    EXPECT_TRUE(v3_check_model_name(name, true, false));
    EXPECT_EQ(name, path("plan.top"));
    // The check changes the name in place; one that already has its extension must not get a
    // second.
    name = path("plan.top");
    EXPECT_TRUE(v3_check_model_name(name, true, false));
    EXPECT_EQ(name, path("plan.top"));
    // Without its log file, and a model that is not there.
    EXPECT_FALSE(v3_check_model_name(name, true, true));
    // The third argument also asks for a log file beside the model, under the same base name.
    std::ofstream(path("plan.log")) << "x";
    EXPECT_TRUE(v3_check_model_name(name, true, true));
    name = path("none");
    EXPECT_FALSE(v3_check_model_name(name, true, false));
}

TEST_F(V3_basic_commands, TheLanguageChangesTheTexts)
{
    ASSERT_NE(language_lookup("english"), nullptr);
    uint8_t status = 255;
    cmd_set_language("english", &status);
    EXPECT_STREQ(v3_error_text(49), "The layer is locked.");
    // Held as a copy, so the later comparisons do not depend on what happens to the current text.
    const std::string english = v3_error_text(49);
    cmd_set_language("klingon", &status);
    // An unknown language leaves the one in use unchanged.
    EXPECT_EQ(v3_error_text(49), english);
    cmd_set_language("deutsch", &status);
    EXPECT_NE(v3_error_text(49), english);
    // A failed status does nothing.
    status = 0;
    cmd_set_language("english", &status);
    EXPECT_NE(v3_error_text(49), english);
}

TEST_F(V3_basic_commands, ColouringASelectionSetsOwnColours)
{
    v3_element* top = v3_fixture_top("model");
    v3_element* a = v3_fixture_basic_table(top, "a.tab", "a", 8);
    v3_element* b = v3_fixture_basic_table(top, "b.tab", "b", 8);
    a->colour = -3;
    uint8_t status = 255;
    cmd_colour_selection({a, b}, 6, true, &status);
    // The command counts colours from 1 and elements store them from 0, so 6 becomes 5, whatever
    // colour the element had before.
    EXPECT_EQ(a->colour, 5);
    EXPECT_EQ(b->colour, 5);
    // Colour 1 is the inherited colour 0; colour 0 chooses nothing.
    cmd_colour_selection({a}, 1, true, &status);
    EXPECT_EQ(a->colour, 0);
    cmd_colour_selection({b}, 0, true, &status);
    EXPECT_EQ(b->colour, 5);
    Mes_print_capture capture;
    // With the third argument false the command refuses: it prints error text 30 and leaves the
    // colour as it was.
    cmd_colour_selection({b}, 3, false, &status);
    EXPECT_EQ(b->colour, 5);
    EXPECT_NE(capture.text().find(v3_error_text(30)), std::string::npos) << capture.text();
    // Neither display mark may stay set on an element once the command is done with it.
    EXPECT_EQ(b->display & (v3_display_erased | v3_display_highlighted), 0);
}

TEST_F(V3_basic_commands, SavingWritesUnderTheNameAndKeepsTheTopLayersName)
{
    Mes_print_capture quiet;
    std::string model = path("model");
    v3_open_model(model);
    v3_fixture_basic_table(v3_top_layer, "a.tab", "a", 8);
    // Taken before saving, since the layer must keep this name even though the file is written
    // under another.
    const std::string before = v3_layer_of(v3_top_layer)->name;
    v3_install_dialog(&dialog_, "test");
    uint8_t status = 255;
    const std::string copy = path("copy.top");
    cmd_save_model(copy, &status);
    EXPECT_EQ(status, 255);
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(v3_layer_of(v3_top_layer)->name, before);
    ASSERT_FALSE(dialog_.status.empty());
    EXPECT_EQ(dialog_.status.back(), before + v3_prompt_text(90) + copy);
    // An empty name writes nothing.
    cmd_save_model("", &status);
    EXPECT_EQ(status, 255);
    // The copy reads back with its table.
    stop();
    // After a restart the table can come only from the saved file, not from the model that was in
    // memory.
    ASSERT_TRUE(start());
    std::string again = copy;
    ASSERT_EQ(v3_open_model(again), 0);
    EXPECT_EQ(of_type(v3_top_layer, v3_special().table).size(), 1u);
}

TEST_F(V3_basic_commands, AnInsertedModelBecomesALayerOfTheCurrentModel)
{
    {
        // The capture ends with this block, so output from the preparation does not mix with the
        // output checked later.
        Mes_print_capture quiet;
        std::string inner = path("inner");
        v3_open_model(inner);
        v3_fixture_basic_table(v3_top_layer, "i.tab", "i", 8);
        ASSERT_TRUE(fil_write_all(v3_top_layer, inner.c_str()));
        stop();
        ASSERT_TRUE(start());
        std::string outer = path("outer");
        v3_open_model(outer);
    }
    // A temporary file takes the journal, so the line written by the command can be read back
    // below.
    v3_journal().file = std::tmpfile();
    v3_journal().enabled = true;
    // Counted beforehand because the test is about the one layer that is added, whatever the model
    // held at the start.
    const std::size_t layers_before = of_type(v3_top_layer, v3_special().layer).size();
    uint8_t status = 255;
    Mes_print_capture capture;
    cmd_insert_model(path("inner"), true, &status);
    EXPECT_EQ(status, 255) << capture.text();
    const std::vector<v3_element*> layers = of_type(v3_top_layer, v3_special().layer);
    ASSERT_EQ(layers.size(), layers_before + 1);
    EXPECT_EQ(of_type(v3_top_layer, v3_special().table).size(), 1u);
    // The inserted model has no parameters, so no user element may be created for it.
    EXPECT_TRUE(of_type(v3_top_layer, v3_special().user).empty());
    std::FILE* f = v3_journal().file;
    // Output must be flushed and the file repositioned before the same stream is read.
    std::fflush(f);
    std::rewind(f);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    const std::string text = line;
    // A search from the end limited to position 0 tests for a prefix. The number after it depends
    // on the model, so just the fixed parts of the line are compared.
    EXPECT_EQ(text.rfind(" for i in e0.list_layer where .number = base_outnumber + ", 0), 0u) << text;
    EXPECT_NE(text.find(" do e"), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(V3_basic_commands, AModelWithParametersIsNotInsertedWhileDrawing)
{
    {
        Mes_print_capture quiet;
        std::string inner = path("inner");
        v3_open_model(inner);
        v3_element* formal = v3_fixture_basic_table(v3_top_layer, "f.tab", "f", 8);
        // This parameter is what sets this model apart from the one inserted successfully in the
        // test before.
        v3_make_user_parameter(formal);
        ASSERT_TRUE(fil_write_all(v3_top_layer, inner.c_str()));
        stop();
        ASSERT_TRUE(start());
        std::string outer = path("outer");
        v3_open_model(outer);
    }
    // Batch mode is off for this one call and set again before the checks, so a failing check
    // cannot leave it off.
    v3_flags().batch = false;
    uint8_t status = 255;
    Mes_print_capture capture;
    cmd_insert_model(path("inner"), true, &status);
    v3_flags().batch = true;
    EXPECT_EQ(status, 0);
    const std::string text = capture.text();
    // The message is checked in two pieces, its opening lines and its closing line.
    EXPECT_NE(text.find("\nUser not created:  Probably you tried to load it as modell  \n"
                        "in the mode 'add to the current model'. If you want to load   \n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("ent name, 'without parameters'.                               \n"), std::string::npos);
    // The general error text must follow from the command as well as the detailed message above.
    EXPECT_NE(text.find(v3_error_text(39)), std::string::npos);
    // The element stays (its failed value marked it deleted) and no layer came.
    EXPECT_EQ(of_type(v3_top_layer, v3_special().user, true).size(), 1u);
    EXPECT_TRUE(of_type(v3_top_layer, v3_special().layer).empty());
}

TEST_F(V3_basic_commands, AProgramRunsButNeverWhileAModelIsRead)
{
    const std::string program = path("s.kex");
    std::ofstream(program) << "[6 * 7]\n";
    uint8_t status = 255;
    {
        Mes_print_capture capture;
        EXPECT_EQ(cmd_run_script(program, &status), 0);
        // The value of the bracketed expression is all that is printed, without a line break.
        EXPECT_EQ(capture.text(), "42");
        EXPECT_EQ(status, 255);
    }
    v3_model_read_depth = 1;
    Mes_print_capture capture;
    // While a model is being read the program is refused with -3 and the status becomes 0. The
    // search for 42 then shows that it did not run at all.
    EXPECT_EQ(cmd_run_script(program, &status), -3);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(capture.text().find("42"), std::string::npos) << capture.text();
    // A program that fails makes the command fail.
    v3_model_read_depth = 0;
    std::ofstream(path("bad.kex")) << "x = 1 +\n";
    status = 255;
    // The unfinished expression gives -2, so callers can tell a failing program from one that was
    // refused.
    EXPECT_EQ(cmd_run_script(path("bad.kex"), &status), -2);
    EXPECT_EQ(status, 0);
}

TEST_F(V3_basic_commands, OpeningAnotherModelSavesTheCurrentOneOnlyWhenAsked)
{
    Mes_print_capture quiet;
    std::string second = path("second");
    v3_open_model(second);
    v3_fixture_basic_table(v3_top_layer, "s.tab", "s", 8);
    ASSERT_TRUE(fil_write_all(v3_top_layer, second.c_str()));
    stop();
    ASSERT_TRUE(start());
    std::string first = path("first");
    v3_open_model(first);
    v3_fixture_basic_table(v3_top_layer, "f.tab", "f", 8);
    // Copied as a string because the layer it comes from is replaced when another model is opened.
    const std::string first_file = std::string(v3_layer_of(v3_top_layer)->name);

    uint8_t status = 255;
    // With false as first argument the current model stays open, as its unchanged name shows.
    cmd_open_model(false, path("second"), &status);
    EXPECT_EQ(std::string(v3_layer_of(v3_top_layer)->name), first_file);
    // Abandoning it writes nothing.
    cmd_open_or_insert(2, path("second"), true, &status);
    EXPECT_EQ(status, 255);
    EXPECT_NE(std::string(v3_layer_of(v3_top_layer)->name), first_file);
    EXPECT_EQ(of_type(v3_top_layer, v3_special().table).size(), 1u);
    // The first model was never saved, so a file under its name would mean that abandoning it had
    // written it.
    EXPECT_FALSE(std::filesystem::exists(first_file));
    // Saving first writes the current model under its name.
    cmd_open_or_insert(1, path("first"), true, &status);
    EXPECT_TRUE(std::filesystem::exists(path("second.top")));
    // The table count shows that the second model is back with its content after the other one was
    // opened.
    cmd_open_model(true, path("second"), &status);
    EXPECT_EQ(of_type(v3_top_layer, v3_special().table).size(), 1u);
}

// Records status messages, which arrive through a different dialog call from the status texts kept
// by the other recorder.
class Message_dialog : public V3_dialog {
public:
    void show_status_message(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

TEST_F(V3_basic_commands, ParametersOfTheUserDefinitionAreSwitched)
{
    Message_dialog dialog;
    v3_install_dialog(&dialog, "test");
    v3_element* top = v3_fixture_top("model");
    v3_element* a = v3_fixture_basic_table(top, "a.tab", "a", 8);
    uint8_t status = 255;
    cmd_switch_parameter(1, &status);
    // Without a user definition there is nothing to switch: the command fails and reports once,
    // through the dialog.
    EXPECT_EQ(status, 0);
    ASSERT_EQ(dialog.messages.size(), 1u);
    EXPECT_EQ(dialog.messages[0], v3_error_text(38));

    v3_make_user_parameter(a);
    // The definition's first parameter, reached by the links that the fixture call above has just
    // filled.
    v3_rule_node* parameter = top->definition->sub2->next2;
    ASSERT_NE(parameter, nullptr);
    // The starting state is read and not assumed. One call must invert it, and a second call must
    // bring it back.
    const bool before = v3_flag(parameter, 67, 3);
    status = 255;
    cmd_switch_parameter(1, &status);
    EXPECT_EQ(status, 255);
    EXPECT_NE(v3_flag(parameter, 67, 3), before);
    cmd_switch_parameter(1, &status);
    EXPECT_EQ(v3_flag(parameter, 67, 3), before);
    cmd_switch_parameter(2, &status); // no second one
    // A number past the last parameter must not touch the first one.
    EXPECT_EQ(v3_flag(parameter, 67, 3), before);

    Mes_print_capture capture;
    // Refused with false as first argument, with the same error text 30 as the colour command.
    cmd_display_settings(false, &status);
    EXPECT_NE(capture.text().find(v3_error_text(30)), std::string::npos);
    // The dialog is local and is destroyed before TearDown runs, so it has to be uninstalled here.
    v3_install_dialog(nullptr, nullptr);
}

} // namespace
