// The functions kept for programs of the former generation, called by KEX
// programs in `engine -batch`: the value dialogs refuse to open there, wrong
// arguments are reported with error 999 and the function's name, the text
// width and the output fonts are answered, and the commands with another
// argument order reach this system's commands as the journal shows.

#include "program_output.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Prints "[label] <text>|<number>" for the error a statement reported (the
// interpreter's error text is the message and a blank) and "[label] r=<r>"
// after it: r starts as "kept" before every statement.
const char* const report_functions = R"(function tried(label)
  `[` [label] `] ` [errmes.text] `|` [errmes.number] nl
end
function after(label, r)
  `[` [label] `] r=` [r] nl
end
)";

struct Call {
    const char* label;
    const char* statement; // sets r
};

std::string program_of(const std::vector<Call>& calls, const std::string& setup = "")
{
    std::string program = std::string(report_functions) + setup;
    for (const Call& c : calls)
        program += std::string("r = \"kept\"\ntry ") + c.statement + " catch tried(\"" + c.label + "\") end\nafter(\"" +
                   c.label + "\", r)\n";
    return program;
}

Engine_result run_calls(const char* name, const std::vector<Call>& calls, const std::string& setup = "")
{
    clear_scratch();
    write_text(std::string(name) + ".kex", program_of(calls, setup));
    return run_engine({"-batch", "-protocol", "j.kex", "-start", std::string(name) + ".kex"});
}

}  // namespace

TEST(CompatPrograms, EveryValueDialogRefusesToOpenInBatchAndSetsNoResult)
{
    // In batch the refusal comes before any look at the arguments.
    const std::vector<Call> calls = {
        {"popup_digits", "r = popup_digits(3)"},
        {"popup_digits()", "r = popup_digits()"},
        {"popup_font", "r = popup_font(\"Courier\")"},
        {"popup_format", "r = popup_format()"},
        {"popup_interface", "r = popup_interface(\"dxf\")"},
        {"popup_linestyle", "r = popup_linestyle()"},
        {"popup_linestyle_2", "r = popup_linestyle(1, 2, 3)"},
        {"popup_plane", "r = popup_plane()"},
        {"popup_size", "r = popup_size()"},
    };
    const Engine_result run = run_calls("popups", calls);
    for (const Call& c : calls) {
        std::string name = c.statement + 4;
        name = name.substr(0, name.find('('));
        const std::string refusal =
            "[" + std::string(c.label) + "] Function " + name + " : can not be used in batch !!!  |999\n";
        EXPECT_TRUE(has(run.out, refusal)) << refusal << run.out;
        EXPECT_TRUE(has(run.out, "[" + std::string(c.label) + "] r=kept\n")) << c.label << run.out;
    }
}

TEST(CompatPrograms, TheWidthOfATextTakesAStringAFontAndTwoReals)
{
    const std::string wrong = "Function get_world_length_of_string : wrong argument(s): ( string,font,real,real ) "
                              "expected. |999\n";
    const std::vector<Call> refused = {
        {"integer third", "r = get_world_length_of_string(\"abc\", \"Helvetica\", 1, 2.0)"},
        {"integer fourth", "r = get_world_length_of_string(\"abc\", \"Helvetica\", 1.0, 2)"},
        {"three", "r = get_world_length_of_string(\"abc\", \"Helvetica\", 1.0)"},
        {"five", "r = get_world_length_of_string(\"abc\", \"Helvetica\", 1.0, 1.0, 1.0)"},
        {"no string", "r = get_world_length_of_string(5, \"Helvetica\", 1.0, 1.0)"},
    };
    const std::string setup = R"(one = get_world_length_of_string("abc", "Helvetica", 1.0, 1.0)
`<widths>` nl
[one > 0] ` ` [get_world_length_of_string("abc", "Helvetica", 1.0, 2.5) = 2.5 * one] ` `
[get_world_length_of_string("abc", "Helvetica", 3.0, 2.0) = 6.0 * one] ` `
[get_world_length_of_string("", "Helvetica", 3.0, 2.0)] ` `
[get_world_length_of_string("abcabc", "Helvetica", 1.0, 1.0) = 2.0 * one] nl
`</widths>` nl
other = get_world_length_of_string("abc", "no such font", 1.0, 1.0)
`<unknown>` nl [other = one] nl `</unknown>` nl
)";
    const Engine_result run = run_calls("widths", refused, setup);
    EXPECT_EQ(between(run.out, "widths"), "true true true 0 true\n") << run.out;
    // A font the drivers lack falls back to the default font, Helvetica.
    EXPECT_TRUE(has(run.out, "Font  no such font  not found. Helvetica used")) << run.out;
    EXPECT_EQ(between(run.out, "unknown"), "true\n") << run.out;
    for (const Call& c : refused) {
        EXPECT_TRUE(has(run.out, "[" + std::string(c.label) + "] " + wrong)) << c.label << run.out;
        EXPECT_TRUE(has(run.out, "[" + std::string(c.label) + "] r=kept\n")) << c.label << run.out;
    }
}

TEST(CompatPrograms, TheOutputFontsAreListedOldestFirst)
{
    clear_scratch();
    write_text("fonts.kex", R"(`<fonts>` nl
for f in fonts_loaded() do
  [f] nl
end
`</fonts>` nl
`<ignored>` nl [fonts_loaded(1, "x") = fonts_loaded()] nl `</ignored>` nl
)");
    const Engine_result run = run_engine({"-batch", "-start", "fonts.kex"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::string fonts = between(run.out, "fonts");
    // Each family is made light, normal and bold, in that order.
    for (const char* family : {"Courier", "Helvetica"}) {
        const std::string f = family;
        const auto light = fonts.find(f + "Light\n");
        const auto normal = fonts.find("\n" + f + "\n");
        const auto bold = fonts.find(f + "Bold\n");
        ASSERT_NE(light, std::string::npos) << fonts;
        ASSERT_NE(normal, std::string::npos) << fonts;
        ASSERT_NE(bold, std::string::npos) << fonts;
        EXPECT_LT(light, normal) << fonts;
        EXPECT_LT(normal, bold) << fonts;
    }
    EXPECT_EQ(between(run.out, "ignored"), "true\n");
}

TEST(CompatPrograms, CommandsWithAnotherArgumentOrderReachTheirCommands)
{
    clear_scratch();
    write_text("sizes.tab", "---------------------\n"
                            "| int a    | str b  |\n"
                            "|          |        |\n"
                            "|          |        |\n"
                            "---------------------\n"
                            "|        5 | z      |\n"
                            "---------------------\n");
    write_text("order.kex", R"(a = length_absolute(1)
b = length_absolute(2)
g = group_abs("pair", {a, b})
t = tab_one("sizes.tab", "", 17, "NULL")
l = layer_create(false, "top", false)
m = move_set_to_layer({a}, l)
u = drawing_inch_mm(true)
u = drawing_inch_mm(false)
u = drawing_inch_mm("inch")
`<results>` nl [g.name] ` ` [t.value] nl `</results>` nl
try g = group_abs({a}) catch `<one>` [errmes.text] `</one>` nl end
)");
    const Engine_result run = run_engine({"-batch", "-protocol", "j.kex", "-start", "order.kex"});
    EXPECT_EQ(between(run.out, "results"), "pair { { { int, a, 10 }, { str, b, 8 } }, { 5, z } }\n") << run.out;
    // One argument goes to group_create as it is, which asks for its name.
    EXPECT_TRUE(has(run.out, "<one>Invalid parameter type : group_create Parameter with name  name")) << run.out;
    const std::string journal = read_text("j.kex");
    for (const char* statement : {"group_create ({e_6, e_7}, \"pair\")",
                                  "tab_file (\"./sizes.tab\", \"\", { { { \"int\", \"a\", 10 }",
                                  "layer_move_objects ({e_6}, "})
        EXPECT_TRUE(has(journal, statement)) << statement << " in " << journal;
    // true, false and the string: inch, mm, inch in that order.
    const auto first = journal.find("switch_units (\"inch\")");
    const auto second = journal.find("switch_units (\"mm\")", first);
    const auto third = journal.find("switch_units (\"inch\")", second);
    EXPECT_NE(third, std::string::npos) << journal;
    EXPECT_FALSE(has(journal, "group_abs") || has(journal, "tab_one") || has(journal, "drawing_inch_mm") ||
                 has(journal, "move_set_to_layer"))
        << journal;
}

TEST(CompatPrograms, ModelsAreSavedAndReadAsTheFormerProgramsDid)
{
    clear_scratch();
    // The model is named so that input_read closes it; "forget" drops what
    // came after the save, "save" keeps it, "add" merges a model in.
    write_text("models.kex", R"(top = model()
`<top>` [top.name] `</top>` nl
a = length_absolute(7)
r = output_save("part.mod")
b = length_absolute(8)
try r = input_read("part.mod") catch `<wrong>` [errmes.text] `|` [errmes.number] `</wrong>` nl end
r = input_read("part.mod", "forget")
m = model()
`<forgot>` [m.name] ` ` [len(m.list_all)] `</forgot>` nl
c = length_absolute(9)
r = input_read("part.mod", "add")
m = model()
`<added>` [len(m.list_all)] `</added>` nl
r = user_symbol("no_such_definition", 1, 2)
`<symbol>` nl [valid(r)] nl `</symbol>` nl
)");
    write_text("standard.kex", "a = length_absolute(7)\nr = output_save()\n");
    const Engine_result run = run_engine({"-batch", "-protocol", "j.kex", "-start", "models.kex"});
    EXPECT_FALSE(read_text("part.mod").empty()) << run.out << run.err;
    // "forget" lost the second length; "add" brought the first again (the
    // counts hold the drawing module's five named globals of each model).
    EXPECT_TRUE(has(run.out, "<forgot>part 27</forgot>")) << run.out;
    EXPECT_TRUE(has(run.out, "<added>53</added>")) << run.out;
    EXPECT_TRUE(has(run.out, "<wrong>Function input_read : wrong argument(s): ( name,\"add\"|\"save\"|\"forget\" ) "
                             "expected. |999</wrong>"))
        << run.out;
    EXPECT_EQ(between(run.out, "symbol"), "false\n") << run.out << run.err;
    const std::string journal = read_text("j.kex");
    for (const char* statement : {"model_save (", "part.mod\"", "saved in output_save() compatibility function",
                                  "model_close (", "model_add ("})
        EXPECT_TRUE(has(journal, statement)) << statement << " in " << journal;
    EXPECT_FALSE(has(journal, "output_save (") || has(journal, "input_read (")) << journal;
    EXPECT_TRUE(run.err.find("no_such_definition") == std::string::npos) << run.err;

    // Without a name the model goes to "std".
    const Engine_result standard = run_engine({"-batch", "-start", "standard.kex"});
    EXPECT_FALSE(read_text("std.mod").empty()) << standard.out << standard.err;
}
