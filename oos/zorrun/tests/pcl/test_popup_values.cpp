// The popups of a file name, a colour and a language, with a dialog that
// answers at once: their argument errors, how the file name is filled from
// the arguments before the dialog sees it, what a confirmed and a cancelled
// dialog give the script, and the refusal without the basic module's
// values. The values are the module's, filled and read through its answer.

#include "pcl_fixture.h"

#include "basic_records/s_color_schemes.h"
#include "basic_records/v_color.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_language_rec.h"

#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "kex/kex.h"
#include "pcl/pcl.h"
#include "pcl/pcl_popup_values.h"
#include "runtime/fut.h"

#include <functional>
#include <string>

namespace {

// The value dialog: records what it was shown and answers through `answer`
// (false: the user cancelled).
struct Answering_dialog : Pcl_dialog_interface {
    zor_boolean gui_ready() override { return true; }
    zor_boolean select_simple_value(zor_node_rec* node, Zor_value* value, const char* title,
                                    zor_boolean title_given) override
    {
        ++asked;
        shown_node = node;
        shown_title = title != nullptr ? title : "(none)";
        shown_title_given = title_given;
        if (auto* file = dynamic_cast<Basic_filename*>(value); node == geo().v_filename && file != nullptr)
            shown_file = std::string(file->dir_name().content()) + "|" + file->file_name().content() + "|" +
                         file->file_ext().content() + "|" + file->file_filter.content() + "|" +
                         file->io_reason().content();
        return answer ? answer(value) : false;
    }
    int asked = 0;
    zor_node_rec* shown_node = nullptr;
    std::string shown_title;
    bool shown_title_given = false;
    std::string shown_file;
    std::function<bool(Zor_value*)> answer;
};

class Popups : public testing::Test {
protected:
    void SetUp() override
    {
        fut_batch = false;
        model_ = geo_new_model();
        pcl_install_dialog(&dialog, "test");
        module_values_ = &pcl_popup_values();
        basic_language_table().clear();
        basic_language_table().add("En", "english");
        basic_language_table().add("De", "deutsch");
        basic_language_table().add("Fr", "francais");
    }
    void TearDown() override
    {
        basic_language_table().clear();
        pcl_install_popup_values(module_values_, "basic");
        pcl_install_dialog(nullptr, nullptr);
        fut_batch = true;
    }

    // The call's result as text: a string quoted, an integer as it is, a
    // group as a program prints it, "none" when the call gave nothing.
    static std::string call(const std::string& expression)
    {
        Kex_program_area area;
        Kex_symbol_rec result;
        if (area.kex_evaluate_expression(expression.c_str(), &result) != 0)
            return "failed";
        if (result.type() == symbol_string)
            return "\"" + std::string(result.get_string_value()) + "\"";
        if (result.type() == symbol_integer)
            return std::to_string(result.get_integer_value());
        if (result.type() == symbol_invalid)
            return "none";
        return pcl_symbol_to_text(&result).content();
    }

    Answering_dialog dialog;
    Zor_object* model_ = nullptr;
    Pcl_popup_values_interface* module_values_ = nullptr;
};

TEST_F(Popups, WrongArgumentsAreReportedAndNothingIsShown)
{
    struct Case {
        const char* call;
        const char* expected;
    };
    const Case cases[] = {
        {"popup_filename(\"a\", \"b\", \"c\", \"d\", \"e\", \"f\")",
         "popup_filename : argument error : too many arguments | 16513"},
        {"popup_filename(1, 2, 3, 4, 5, 6)", "popup_filename : argument error : too many arguments | 16513"},
        {"popup_filename(\"a\", 3)", "popup_filename : argument error : string(s) expected | 16512"},
        {"popup_filename(true)", "popup_filename : argument error : string(s) expected | 16512"},
        {"popup_color(true, false)", "Invalid parameter type : popup_color | 16589"},
        {"popup_color(\"yes\")", "Invalid parameter type : popup_color | 16589"},
        {"popup_language(\"english\")", "popup_language : no argument expected | 16517"},
    };
    for (const Case& c : cases) {
        const Program_run run =
            run_kex_text(std::string("try ") + c.call + " catch `` [errmes.text] `| ` [errmes.number] nl end\n",
                         false, false);
        EXPECT_EQ(run.output, std::string(c.expected) + "\nstatus 0\n") << c.call;
    }
    EXPECT_EQ(dialog.asked, 0);
}

TEST_F(Popups, TheFileNameIsFilledFromTheArgumentsLaterOnesFirst)
{
    struct Case {
        const char* arguments;
        const char* title;
        const char* shown; // dir|name|ext|filter|io_reason
        const char* result;
    };
    const Case cases[] = {
        {"", "Filename", ".|||*|", "\"./\""},
        {"\"\", \"\", \"\", \"\", \"\"", "Filename", ".|||*|", "\"./\""},
        // A pattern's extension goes to a value without one.
        {"\"Save\", \"*.txt\", \"/data\", \"notes\", \"w\"", "Save", "/data|notes|txt|*|w", "\"/data/notes.txt\""},
        {"\"t\", \"*.kex\"", "t", ".||kex|*|", "\"./.kex\""},
        {"\"t\", \"a*.tar.gz\"", "t", ".||gz|a*.tar|", "\"./.gz\""},
        // A value that has an extension keeps it and the whole pattern.
        {"\"Open\", \"*.kex\", \"\", \"/tmp/a/model.mod\", \"r\"", "Open", "/tmp/a|model|mod|*.kex|r",
         "\"/tmp/a/model.mod\""},
        // A pattern that begins with its only dot is not split.
        {"\"t\", \".kexrc\"", "t", ".|||.kexrc|", "\"./\""},
        {"\"t\", \"*\"", "t", ".|||*|", "\"./\""},
        // The directory argument wins over the path's directory.
        {"\"t\", \"\", \"/home/u\", \"/tmp/x.dat\"", "t", "/home/u|x|dat|*|", "\"/home/u/x.dat\""},
        {"\"t\", \"\", \"\", \"/etc/.profile\"", "t", "/etc|.profile||*|", "\"/etc/.profile\""},
    };
    dialog.answer = [](Zor_value*) { return true; };
    for (const Case& c : cases) {
        dialog.shown_file.clear();
        EXPECT_EQ(call(std::string("popup_filename(") + c.arguments + ")"), c.result) << c.arguments;
        EXPECT_EQ(dialog.shown_node, geo().v_filename);
        EXPECT_EQ(dialog.shown_file, c.shown) << c.arguments;
        EXPECT_EQ(dialog.shown_title, c.title) << c.arguments;
        EXPECT_TRUE(dialog.shown_title_given);
    }
}

TEST_F(Popups, AConfirmedDialogGivesWhatTheUserChoseACancelledOneNothing)
{
    dialog.answer = [](Zor_value* value) {
        if (auto* file = dynamic_cast<Basic_filename*>(value))
            file->set_path("/work/b.dat");
        if (auto* color = dynamic_cast<Basic_color*>(value))
            color->data = 0x102030;
        if (auto* language = dynamic_cast<Basic_language_rec*>(value))
            language->language = "deutsch";
        return true;
    };
    EXPECT_EQ(call("popup_filename(\"t\", \"*.kex\")"), "\"/work/b.dat\"");
    // The module's colour gives its red, green and blue.
    EXPECT_EQ(call("popup_color()"), "{ 16, 32, 48 }");
    EXPECT_EQ(dialog.shown_node, geo().v_color);
    // The boolean argument is accepted and changes nothing.
    EXPECT_EQ(call("popup_color(true)"), "{ 16, 32, 48 }");
    EXPECT_EQ(call("popup_language()"), "\"De\"");
    EXPECT_EQ(dialog.shown_node, geo().v_language);

    // A name that the language table does not hold has no code.
    dialog.answer = [](Zor_value* value) {
        if (auto* language = dynamic_cast<Basic_language_rec*>(value))
            language->language = "Deutsch";
        return true;
    };
    EXPECT_EQ(call("popup_language()"), "\"\"");

    dialog.answer = nullptr;
    for (const char* cancelled : {"popup_filename(\"t\")", "popup_color()", "popup_language()"})
        EXPECT_EQ(call(cancelled), "none") << cancelled;
    EXPECT_EQ(dialog.asked, 8);
}

TEST_F(Popups, WithoutTheBasicModulesValuesTheFileNameAndLanguagePopupsRefuse)
{
    pcl_install_popup_values(nullptr, nullptr);
    dialog.answer = [](Zor_value*) { return true; };
    const Program_run run = run_kex_text(
        "try popup_filename(\"t\") catch `` [errmes.text] `|` nl end\n"
        "try popup_language() catch `` [errmes.text] `|` nl end\n"
        // The arguments are still checked first.
        "try popup_filename(1) catch `` [errmes.text] `|` nl end\n",
        false, false);
    EXPECT_EQ(run.output,
              "Function  popup_filename  cannot be called in batch mode |\n"
              "Function  popup_language  cannot be called in batch mode |\n"
              "popup_filename : argument error : string(s) expected |\n"
              "status 0\n");
    EXPECT_EQ(dialog.asked, 0);
}

}  // namespace
