// The value forms that script programs define, in the engine under the
// test X servers (depth 8 and 24). Opening and saving models from the
// icons: the load's file selection form (a name that is not there refused,
// the model picked from the list loaded and shown), the save of a changed
// model through the model, flag and comment forms, and the save of a model
// never saved, which asks its file name; each saved file is read back by a
// batch run. A script's colour, language, question, name, flag, real
// number, selection by name and group, and the line editor that the
// KEX-file entries and file_edit run.

#include "engine_forms_fixture.h"

#include <signal.h>

namespace {

using namespace engine_forms;

class ValueFormsGui : public Engine_forms {};

// The load's form lists the folders and the model files of the directory;
// a typed name that is not there is refused in the form, the model picked
// from the list is previewed, loaded (after the read-only flag's form) and
// shown.
TEST_P(ValueFormsGui, TheOpenIconLoadsTheModelPickedInTheFileFormAndRefusesAFileThatIsNotThere)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    make_model();
    const unsigned long window = start(display, "");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    ASSERT_TRUE(gui::click(display, window, open_icon.x, open_icon.y));
    pause_ms(1200);
    clear_field(display, file_form_name);
    type(display, "missing.mod");
    press(display, open_form_ok);
    EXPECT_TRUE(screen_looks_like(display, "open_form_refused"));
    EXPECT_EQ(gui::wait_window(display, gui::main_window_name("missing"), 0.5), 0u);
    // A name from the top is looked for where it says.
    clear_field(display, file_form_name);
    type(display, (fs::current_path() / "nowhere/first.mod").string());
    press(display, open_form_ok);
    EXPECT_EQ(gui::wait_window(display, gui::main_window_name("first"), 0.5), 0u);
    EXPECT_FALSE(contains(gui::read_file("engine.log"), "nowhere")) << "the load ran";

    // The load asks for a preview: the file picked shows in the history
    // viewer, which goes with the form.
    EXPECT_FALSE(mapped(display, "History", 0.5));
    press(display, file_form_entry("first.mod"));
    EXPECT_TRUE(mapped(display, "History")) << gui::read_file("engine.log");
    pause_ms(500);
    press(display, open_form_ok);
    EXPECT_FALSE(mapped(display, "History", 0.5));
    press(display, readonly_form_ok);
    EXPECT_NE(gui::wait_window(display, gui::main_window_name("first")), 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    EXPECT_FALSE(contains(log, "is missing for this subclass")) << log;
    EXPECT_FALSE(contains(log, "not found")) << log;
}

// A changed model that has its file: the save asks the model, the keep
// flag (models are saved unevaluated), the file's backup choice and the
// comment, and writes the file, which reads back with the change. The
// version on disk is kept among the file's versions only when "Store a
// backup" was checked.
class SaveIconGui : public Engine_forms {
protected:
    // The file's versions as a batch run lists them afterwards.
    std::string save_changed_model(const std::string& display, bool store)
    {
        make_model();
        const unsigned long window =
            start(display, "t = new_object(application.o_scalar)\nname(t, \"second\")\n", "first.mod");
        if (window == 0)
            return "no window: " + gui::read_file("engine.log");
        EXPECT_FALSE(contains(gui::read_file("first.mod"), "second"));
        EXPECT_TRUE(gui::click(display, window, save_icon.x, save_icon.y));
        Forms_in_turn forms(*this, display);
        EXPECT_TRUE(forms.answer(model_form_ok));
        EXPECT_TRUE(forms.answer(keep_access_form_ok));
        // Models are saved unevaluated (the module d23bs sets it): no "eval".
        EXPECT_TRUE(answer_backup_form(display, forms, store)) << "no file form with the backup choice";
        type(display, "by the icon");
        press_window(display, comment_form_ok);
        if (!file_gets("first.mod", "second"))
            return "not written: " + gui::read_file("engine.log");
        const std::string read = objects_of("first.mod");
        EXPECT_TRUE(contains(read, "object answer\n")) << read;
        EXPECT_TRUE(contains(read, "object second\n")) << read;
        return versions_of("first.mod");
    }
};

TEST_P(SaveIconGui, TheSaveIconWritesAChangedModelIntoItsFile)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const std::string versions = save_changed_model(display, false);
    EXPECT_TRUE(contains(versions, "version [   2] ")) << versions;
    EXPECT_FALSE(contains(versions, "version [   1] ")) << versions;
    EXPECT_TRUE(contains(versions, "by the icon")) << versions;
}

TEST_P(SaveIconGui, ABackupStoredInTheSaveIconsFileFormIsAmongTheFilesVersions)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const std::string versions = save_changed_model(display, true);
    EXPECT_TRUE(contains(versions, "version [   2] ")) << versions;
    EXPECT_TRUE(contains(versions, "version [   1] ")) << versions;
    EXPECT_LT(versions.find("version [   2] "), versions.find("version [   1] ")) << versions;
    EXPECT_TRUE(contains(versions, "by the icon")) << versions;
}

// The start-up model was never saved: the save asks its file name in the
// file form (the model's name to start with) and writes the file named.
TEST_P(ValueFormsGui, TheSaveIconAsksTheFileNameOfAModelNeverSaved)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start(display, "t = new_object(application.o_scalar)\nname(t, \"second\")\n");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    ASSERT_TRUE(gui::click(display, window, save_icon.x, save_icon.y));
    pause_ms(1200);
    press(display, model_form_ok);
    press(display, keep_access_form_ok);
    press(display, eval_form_ok);
    EXPECT_TRUE(screen_looks_like(display, "save_file_form"));
    clear_field(display, file_form_name);
    type(display, "drawing.mod");
    press(display, save_form_ok);
    press(display, comment_form_ok);
    ASSERT_TRUE(file_gets("drawing.mod", "second")) << gui::read_file("engine.log");
    const std::string read = objects_of("drawing.mod");
    EXPECT_TRUE(contains(read, "object second\n")) << read;
    EXPECT_FALSE(contains(gui::read_file("engine.log"), "No name was specified")) << gui::read_file("engine.log");
}

// A script asks a colour and a language: the colour form lists the named
// colours, the one picked is the answer; the language form lists the
// installed languages by name, the current one chosen, and answers its
// code.
TEST_P(ValueFormsGui, AScriptsColourAndLanguageQuestionsAnswerWhatIsPicked)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("ask.kex", "c = popup_color()\n`color ` [c] nl\nl = popup_language()\n`language ` [l] nl\n");
    ASSERT_NE(start(display, "kex(\"ask.kex\")\n", "", true), 0u) << gui::read_file("engine.log");
    EXPECT_TRUE(screen_looks_like(display, "color_form"));
    press(display, {55, 104});  // "green", the second row
    press(display, {68, 328});  // OK
    EXPECT_EQ(gui::wait_for_line("engine.log", "color ", 0), "color { 0, 255, 0 }") << gui::read_file("engine.log");
    press(display, {66, 220});  // OK, "english" chosen
    EXPECT_EQ(gui::wait_for_line("engine.log", "language ", 0), "language En") << gui::read_file("engine.log");
}

// A script reads a real number: the form shows the old one; a text that
// is no number is refused in the form, a number is the answer.
TEST_P(ValueFormsGui, ARealNumberReadByAScriptRefusesATextThatIsNoNumber)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("ask.kex", "r = read_value(application.v_dreal, 2.5, \"Length\")\n`real ` [r] nl\n");
    ASSERT_NE(start(display, "kex(\"ask.kex\")\n", "", true), 0u) << gui::read_file("engine.log");
    constexpr Spot number{140, 84};
    constexpr Spot ok{80, 157};
    clear_field(display, number);
    type(display, "1.2x");
    press(display, ok);
    EXPECT_TRUE(screen_looks_like(display, "real_refused"));
    EXPECT_EQ(gui::wait_for_line("engine.log", "real ", 0, 0.5), "(no \"real \" in the log)");
    press(display, number);
    gui::run_tool({"xdotool", "key", "End", "BackSpace"}, display);
    press(display, ok);
    EXPECT_EQ(gui::wait_for_line("engine.log", "real ", 0), "real 1.2") << gui::read_file("engine.log");
}

// A script's question, name and flag: the question shows its message
// line by line over buttons with its own labels, and its OK answers the
// question; the name and the flag come back as the forms leave them.
TEST_P(ValueFormsGui, AScriptsQuestionNameAndFlagAreAnsweredInTheirForms)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("ask.kex", "m = read_value(application.v_message_rec, {\"Remove the layer?\" + chr(10) + "
                          "\"It holds objects.\", \"Remove\", \"Keep\"})\n`message ` [valid(m)] nl\n"
                          "n = read_value(application.v_name_list, \"first\")\n`name ` [n] nl\n"
                          "b = read_value(application.v_boolean, true)\n`flag ` [b] nl\n");
    ASSERT_NE(start(display, "kex(\"ask.kex\")\n", "", true), 0u) << gui::read_file("engine.log");
    EXPECT_TRUE(screen_looks_like(display, "question_form"));
    press(display, {97, 147});  // "Remove"
    EXPECT_EQ(gui::wait_for_line("engine.log", "message ", 0), "message true") << gui::read_file("engine.log");
    press(display, {80, 305});  // the name form's OK
    EXPECT_EQ(gui::wait_for_line("engine.log", "name ", 0), "name first") << gui::read_file("engine.log");
    press(display, {38, 81});   // the flag's check box, switched off
    press(display, {80, 131});  // OK
    EXPECT_EQ(gui::wait_for_line("engine.log", "flag ", 0), "flag false") << gui::read_file("engine.log");
}

// A script's selection by name: the form names the types it takes, refuses
// a name that no object has and answers the objects named.
TEST_P(ValueFormsGui, AScriptsSelectionByNameRefusesAnUnknownNameAndAnswersTheObjectsNamed)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    make_model();
    write_text("ask.kex", "g = popup_sel_name(application.o_scalar)\nfor o in g do `picked ` [o.name] nl end\n"
                          "`done` nl\n");
    ASSERT_NE(start(display, "kex(\"ask.kex\")\n", "first.mod", true), 0u) << gui::read_file("engine.log");
    constexpr Spot names{165, 101};
    constexpr Spot ok{92, 196};
    press(display, names);
    type(display, "nosuch");
    press(display, ok);
    EXPECT_TRUE(screen_looks_like(display, "sel_name_refused"));
    EXPECT_EQ(gui::wait_for_line("engine.log", "done", 0, 0.5), "(no \"done\" in the log)");
    clear_field(display, names);
    type(display, "answer");
    press(display, ok);
    EXPECT_EQ(gui::wait_for_line("engine.log", "picked ", 0), "picked answer") << gui::read_file("engine.log");
    EXPECT_EQ(gui::wait_for_line("engine.log", "done", 0), "done");
}

// A script's group: the group form offers the object types to select (a
// free group has none) and OK hands the group back with its objects.
TEST_P(ValueFormsGui, AScriptsGroupComesBackFromTheGroupFormWithItsObjects)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    make_model();
    write_text("ask.kex", "g = read_value(application.v_group_rec, {answer})\n"
                          "for o in g do `member ` [o.name] nl end\n`done` nl\n");
    ASSERT_NE(start(display, "kex(\"ask.kex\")\n", "first.mod", true), 0u) << gui::read_file("engine.log");
    EXPECT_EQ(gui::wait_for_line("engine.log", "done", 0, 0.5), "(no \"done\" in the log)");
    press(display, {81, 274});  // OK
    EXPECT_EQ(gui::wait_for_line("engine.log", "member ", 0), "member answer") << gui::read_file("engine.log");
    EXPECT_EQ(gui::wait_for_line("engine.log", "done", 0), "done");
}

// The edit script of the KEX-file entries: a line picked, changed and put
// back, another taken out, and the lines saved into the file; Cancel
// leaves the file as it was.
TEST_P(ValueFormsGui, TheEditScriptChangesAndDeletesLinesAndSavesOnlyOnSave)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("notes.txt", "first line\nsecond line\n");
    write_text("kept.txt", "stays\n");
    write_text("edit.kex", "r = kex(\"#/basic/kex/edit.kex\", \"kept.txt\")\n`cancelled ` [r] nl\n"
                           "r = kex(\"#/basic/kex/edit.kex\", \"notes.txt\")\n`edited ` [r] nl\n");
    ASSERT_NE(start(display, "kex(\"edit.kex\")\n", "", true), 0u) << gui::read_file("engine.log");
    press(display, {25, 25});    // "stays"
    press(display, {260, 375});  // Delete
    press(display, {470, 406});  // Cancel
    EXPECT_EQ(gui::wait_for_line("engine.log", "cancelled ", 0), "cancelled -1") << gui::read_file("engine.log");
    EXPECT_EQ(gui::read_file("kept.txt"), "stays\n");

    press(display, {50, 45});    // "second line"
    press(display, {260, 333});  // the line's field
    gui::run_tool({"xdotool", "key", "End"}, display);
    type(display, ", edited");
    press(display, {60, 375});   // Replace
    EXPECT_TRUE(screen_looks_like(display, "edit_script"));
    press(display, {50, 25});    // "first line"
    press(display, {260, 375});  // Delete
    press(display, {370, 406});  // Save
    EXPECT_EQ(gui::wait_for_line("engine.log", "edited ", 0), "edited 0") << gui::read_file("engine.log");
    EXPECT_EQ(gui::read_file("notes.txt"), "second line, edited\n");
}

// A script asks a value of a user-defined value type: the form is the one
// the type's generated program builds (a text box for a number or a text,
// a check box for a flag); a text that is no number is refused in the
// form, and the members come back as typed. Asked again, the form shows
// the value the first answer left.
TEST_P(ValueFormsGui, AValueOfAUserValueTypeIsAskedInTheFormItsTypesProgramBuilds)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("ask.kex", "r = udv_master(\"pair\", {\"pair\", {0, 0, 0, 7}, {\"first\", application.v_int}, "
                          "{\"second\", application.v_dreal}, {\"label\", application.v_dynstring}, "
                          "{\"flag\", application.v_boolean}})\n"
                          "v = new_value(application.v_pair)\nv.first = 3\nv.second = 2.5\nv.label = \"left\"\n"
                          "v.flag = true\n"
                          "r = read_value(application.v_pair, v)\n`asked ` [r] nl\n"
                          "r = read_value(application.v_pair, v)\n`again ` [r] nl\n");
    ASSERT_NE(start(display, "kex(\"ask.kex\")\n", "", true), 0u) << gui::read_file("engine.log");
    constexpr Spot first{250, 86};
    constexpr Spot second{250, 122};
    constexpr Spot label{250, 158};
    constexpr Spot flag{158, 191};
    constexpr Spot ok{105, 274};
    clear_field(display, first);
    type(display, "12");
    clear_field(display, second);
    type(display, "x1");
    press(display, ok);
    EXPECT_TRUE(screen_looks_like(display, "udv_value_refused"));
    EXPECT_EQ(gui::wait_for_line("engine.log", "asked ", 0, 0.5), "(no \"asked \" in the log)");
    clear_field(display, second);
    type(display, "1.5");
    press(display, label);
    gui::run_tool({"xdotool", "key", "End"}, display);
    type(display, "er");
    press(display, flag);
    press(display, ok);
    const std::string asked = gui::wait_for_line("engine.log", "asked ", 0);
    for (const char* member : {"first, ", "second, ", "label, ", "flag, "})
        EXPECT_TRUE(contains(asked, member)) << asked;
    for (const char* typed : {", 12 }", ", 1.5 }", ", lefter }", ", false }"})
        EXPECT_TRUE(contains(asked, typed)) << asked;
    press(display, ok);
    const std::string again = gui::wait_for_line("engine.log", "again ", 0);
    for (const char* kept : {", 12 }", ", 1.5 }", ", lefter }", ", false }"})
        EXPECT_TRUE(contains(again, kept)) << again;
    EXPECT_FALSE(contains(gui::read_file("engine.log"), "not found")) << gui::read_file("engine.log");
}

// The definition of a value type in its form: its members are listed, a
// member whose name the definition has already is refused, and the member
// added is the definition's in the answer.
TEST_P(ValueFormsGui, AValueTypesFormAddsAMemberAndRefusesOneOfAnExistingName)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("ask.kex", "d = new_value(application.v_udv_def, {\"pair\", {0, 0, 0, 7}, {\"first\", application.v_int}})\n"
                          "r = read_value(application.v_udv_def, d)\n"
                          "for m in r do\n  `member ` [m] nl\nend\n`asked` nl\n");
    ASSERT_NE(start(display, "kex(\"ask.kex\")\n", "", true), 0u) << gui::read_file("engine.log");
    constexpr Spot member{160, 253};
    constexpr Spot ok{128, 364};
    clear_field(display, member);
    type(display, "first");
    press(display, ok);
    EXPECT_EQ(gui::wait_for_line("engine.log", "asked", 0, 0.5), "(no \"asked\" in the log)");
    clear_field(display, member);
    type(display, "second");
    press(display, ok);
    ASSERT_EQ(gui::wait_for_line("engine.log", "asked", 0), "asked") << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    EXPECT_TRUE(contains(log, "member { second, node_type")) << log;
    EXPECT_TRUE(contains(log, "member { first, node_type")) << log;
}

// file_edit edits through the program's own edit script, the same line
// editor, and answers the file as saved.
TEST_P(ValueFormsGui, FileEditRunsTheLineEditorAndAnswersTheSavedFile)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("notes.txt", "first line\nsecond line\n");
    write_text("edit.kex", "r = file_edit(\"notes.txt\")\n`edited ` [r] nl\n");
    ASSERT_NE(start(display, "kex(\"edit.kex\")\n", "", true), 0u) << gui::read_file("engine.log");
    press(display, {50, 25});    // "first line"
    press(display, {260, 375});  // Delete
    press(display, {370, 406});  // Save
    EXPECT_EQ(gui::wait_for_line("engine.log", "edited ", 0), "edited second line") << gui::read_file("engine.log");
    EXPECT_EQ(gui::read_file("notes.txt"), "second line\n");
}

INSTANTIATE_TEST_SUITE_P(Depths, ValueFormsGui, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });
INSTANTIATE_TEST_SUITE_P(Depths, SaveIconGui, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace
