// The popups of a file name, a colour and a language, with a dialog that
// answers at once: their argument errors, how the file name is filled from
// the arguments before the dialog sees it, what a confirmed and a cancelled
// dialog give the script, and the refusal without the basic module's
// values. The value made for a call never outlives it.

#include "pcl_fixture.h"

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
        if (node == geo().v_filename) {
            const auto* file = static_cast<Geo_filename*>(value);
            shown_file = file->dir + "|" + file->name + "|" + file->ext + "|" + file->filter + "|" + file->io_reason;
        }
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
        pcl_install_popup_values(&geo_popup_values(), "test");
    }
    void TearDown() override
    {
        pcl_install_popup_values(nullptr, nullptr);
        pcl_install_dialog(nullptr, nullptr);
        fut_batch = true;
        EXPECT_EQ(geo_popup_values_alive(), 0) << "a popup's value outlived the call";
    }

    // The call's result as text: a string quoted, an integer as it is,
    // "none" when the call gave nothing.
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
        return result.type() == symbol_invalid ? "none" : "type " + std::to_string(result.type());
    }

    Answering_dialog dialog;
    Zor_object* model_ = nullptr;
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
        if (value->get_node() == geo().v_filename)
            static_cast<Geo_filename*>(value)->set_path("/work/b.dat");
        if (value->get_node() == geo().v_color)
            static_cast<Geo_color*>(value)->word = 0x102030;
        if (value->get_node() == geo().v_language)
            static_cast<Geo_language*>(value)->language = "deutsch";
        return true;
    };
    EXPECT_EQ(call("popup_filename(\"t\", \"*.kex\")"), "\"/work/b.dat\"");
    EXPECT_EQ(call("popup_color()"), std::to_string(0x102030));
    EXPECT_EQ(dialog.shown_node, geo().v_color);
    // The boolean argument is accepted and changes nothing.
    EXPECT_EQ(call("popup_color(true)"), std::to_string(0x102030));
    EXPECT_EQ(call("popup_language()"), "\"De\"");
    EXPECT_EQ(dialog.shown_node, geo().v_language);

    // A name that the language table does not hold has no code.
    dialog.answer = [](Zor_value* value) {
        static_cast<Geo_language*>(value)->language = "Deutsch";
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
