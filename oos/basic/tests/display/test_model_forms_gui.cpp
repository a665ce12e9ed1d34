// The model commands close, merge, add and reload in the engine under the
// test X servers (depth 8 and 24), started by function keys and answered in
// their forms as a user answers them: a close that saves the model picked
// in the model form, a merge and an add of a file picked (and previewed)
// in the file form, and a reload that takes write access. What they did is
// read back from the files that the engine writes.

#include "engine_forms_fixture.h"

namespace {

using namespace engine_forms;

// The menu's groups offer none of these commands (the module d23bs keeps
// only the load, the script and the user object of a text in "input"): a
// user binds them to keys, as the start programs do.
const std::string command_keys = "define_fun_key(\"F5\", \" \", \"model_close\")\n"
                                 "define_fun_key(\"F6\", \" \", \"model_merge\")\n"
                                 "define_fun_key(\"F7\", \" \", \"model_add\")\n"
                                 "define_fun_key(\"F8\", \" \", \"model_reload\")\n";
// The second row of the model form's list, and its Cancel.
constexpr Spot second_model_row{60, 103};
constexpr Spot model_form_cancel{212, 278};
constexpr Spot add_form_ok{125, 417};  // no version row
constexpr Spot flag_check_box{40, 81};
constexpr Spot read_only_form_ok{90, 130};
constexpr Spot save_form_keep_ok{102, 130};
constexpr Spot flag_form_ok{84, 130};

class ModelFormsGui : public Engine_forms {
protected:
    // "part.mod": "first.mod" saved once more with the scalar "extra"
    // beside "answer", so that both files know "answer" by one number.
    static void make_part()
    {
        fs::copy_file("first.mod", "part.mod");
        write_text("part.kex", "s = new_object(application.o_scalar)\nname(s, \"extra\")\n");
        const Engine_result r = run_engine({"-batch", "-writeback", "-start", "part.kex", "part.mod"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
    }
    // The save icon on the active model: the model, the two flags, the
    // file's backup form and the comment, as the forms offer them (none of
    // the forms answered before taken for them); whether the file was
    // written.
    bool save_active(const std::string& display, const std::string& comment, std::vector<unsigned long> answered)
    {
        const std::size_t from = gui::read_file("engine.log").size();
        press_window(display, save_icon);
        Forms_in_turn forms(*this, display, std::move(answered));
        // Models are saved unevaluated (the module d23bs sets it): no "eval".
        if (!forms.answer(model_form_ok) || !forms.answer(save_form_keep_ok) || !answer_backup_form(display, forms))
            return false;
        type(display, comment);
        press_window(display, comment_form_ok);
        return gui::wait_for_line("engine.log", "    Done.", from) == "    Done.";
    }
    // The command's key, pressed over the main window.
    void command(const std::string& display, unsigned long window, const char* key)
    {
        ASSERT_TRUE(gui::send_keys(display, window, key));
        ASSERT_TRUE(engine_.wait_quiet(std::string("the key ") + key));
    }
    // Picks the file in the file form of the command: the form previews it
    // in the history viewer before OK is taken. Answers the file form, which
    // a loaded engine may keep up a while over the spot of the next form.
    unsigned long pick_file(const std::string& display, const std::string& file, Spot ok)
    {
        const unsigned long form = press(display, file_form_entry(file));
        EXPECT_TRUE(mapped(display, "History")) << gui::read_file("engine.log");
        press(display, ok);
        EXPECT_FALSE(mapped(display, "History", 0.5));
        return form;
    }
    static std::size_t count(const std::string& text, const std::string& part)
    {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
};

// The close form's model picked in the list, not the active one: it is
// saved with the change of the start program, with a backup of its file
// stored in the file form, and closed; the close asked again offers only
// the model that is left.
TEST_P(ModelFormsGui, CloseSavesAndClosesTheModelPickedInTheModelForm)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    make_model();
    write_text("make_other.kex", "s = new_object(application.o_scalar)\nname(s, \"other\")\n");
    ASSERT_EQ(run_engine({"-batch", "-writeback", "-start", "make_other.kex", "other.mod"}).status, 0);
    const unsigned long window = start(display,
                                       command_keys +
                                           "model_load(\"first.mod\", false)\nt = new_object(application.o_scalar)\n"
                                           "name(t, \"second\")\nset_active_model(model(\"other\"))\n",
                                       "other.mod");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    command(display, window, "F5");
    // The model form once it is up, not the form answered before it.
    Forms_in_turn forms(*this, display, {press(display, keep_access_form_ok)});
    ASSERT_TRUE(forms.up(model_form_ok)) << gui::read_file("engine.log");
    EXPECT_TRUE(screen_looks_like(display, "model_close_form"));
    press_window(display, second_model_row);  // "first"
    press_window(display, model_form_ok);
    ASSERT_TRUE(forms.answer(flag_form_ok));  // "Save model 'first'?", on
    // Models are saved unevaluated (the module d23bs sets it): no "eval".
    ASSERT_TRUE(answer_backup_form(display, forms, true)) << "no file form with the backup choice";
    type(display, "closed");
    press_window(display, comment_form_ok);
    ASSERT_TRUE(file_gets("first.mod", "second")) << gui::read_file("engine.log");
    const std::string read = objects_of("first.mod");
    EXPECT_TRUE(contains(read, "object answer\n")) << read;
    EXPECT_TRUE(contains(read, "object second\n")) << read;
    // The backup stored in the close's file form: the file as it was.
    const std::string versions = versions_of("first.mod");
    EXPECT_TRUE(contains(versions, "version [   2] ")) << versions;
    EXPECT_TRUE(contains(versions, "version [   1] ")) << versions;
    EXPECT_TRUE(contains(versions, "closed")) << versions;
    // Asked again, the close offers the model left, still active.
    command(display, window, "F5");
    Forms_in_turn again(*this, display, {press(display, keep_access_form_ok)});
    ASSERT_TRUE(again.up(model_form_cancel)) << gui::read_file("engine.log");
    EXPECT_TRUE(screen_looks_like(display, "model_close_left"));
    press_window(display, model_form_cancel);
    EXPECT_NE(gui::wait_window(display, gui::main_window_name("other"), 1), 0u);
}

// A merge keeps the file's numbers: "answer", which both know, stays one
// object and "extra" joins it; an add puts the file into a layer of its
// own with new numbers, "answer" and "extra" again inside.
TEST_P(ModelFormsGui, MergeJoinsTheFilePickedAndAddMakesItALayer)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    make_model();
    make_part();
    const unsigned long window = start(display, command_keys, "first.mod");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    command(display, window, "F6");
    Forms_in_turn merge(*this, display, {pick_file(display, "part.mod", open_form_ok)});
    ASSERT_TRUE(merge.answer(model_form_ok));  // "first", the only model
    // Saved and read back.
    ASSERT_TRUE(save_active(display, "merged", merge.answered())) << gui::read_file("engine.log");
    std::string read = objects_of("first.mod");
    EXPECT_EQ(count(read, "object answer\n"), 1u) << read;
    EXPECT_EQ(count(read, "object extra\n"), 1u) << read;
    EXPECT_EQ(count(read, "object part\n"), 0u) << read;

    command(display, window, "F7");
    Forms_in_turn add(*this, display, {pick_file(display, "part.mod", add_form_ok)});
    ASSERT_TRUE(add.answer(model_form_ok));
    ASSERT_TRUE(save_active(display, "added", add.answered())) << gui::read_file("engine.log");
    read = objects_of("first.mod");
    EXPECT_EQ(count(read, "object part\n"), 1u) << read;
    EXPECT_EQ(count(read, "object answer\n"), 2u) << read;
    EXPECT_EQ(count(read, "object extra\n"), 2u) << read;
}

// A model loaded read-only whose file was written meanwhile: the reload
// without read-only reads the file again and takes write access, so that
// the save that follows writes the file and adds to its history.
TEST_P(ModelFormsGui, ReloadReadsTheFileAgainAndTheModelCanThenBeSaved)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    make_model();
    const unsigned long window = start(display, command_keys);
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    press_window(display, open_icon);
    Forms_in_turn open(*this, display, {pick_file(display, "first.mod", open_form_ok)});
    ASSERT_TRUE(open.answer(flag_check_box));  // read-only
    press_window(display, readonly_form_ok);
    // (The name is a pattern to the search: the brackets escaped.)
    ASSERT_NE(gui::wait_window(display, gui::main_window_name("first \\[Read_only\\]")), 0u) << gui::read_file("engine.log");
    write_text("fresh.kex", "s = new_object(application.o_scalar)\nname(s, \"fresh\")\n");
    ASSERT_EQ(run_engine({"-batch", "-writeback", "-start", "fresh.kex", "first.mod"}).status, 0);

    command(display, window, "F8");
    // Each form of the reload once it is up, not one still up before it.
    Forms_in_turn reload(*this, display);
    ASSERT_TRUE(reload.up(model_form_ok)) << gui::read_file("engine.log");
    EXPECT_TRUE(screen_looks_like(display, "model_reload_form"));
    press_window(display, model_form_ok);            // "first", the active model
    ASSERT_TRUE(reload.answer(read_only_form_ok));  // read-only off
    EXPECT_NE(gui::wait_window(display, gui::main_window_name("first")), 0u) << gui::read_file("engine.log");
    EXPECT_TRUE(save_active(display, "after the reload", reload.answered())) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    EXPECT_FALSE(contains(log, "History mismatch")) << log;
    const std::string read = objects_of("first.mod");
    EXPECT_TRUE(contains(read, "object answer\n")) << read;
    EXPECT_TRUE(contains(read, "object fresh\n")) << read;
    write_text("latest.kex", "`latest ` [get_latest_version_string(\"first.mod\")] nl\n");
    const Engine_result latest = run_engine({"-batch", "-start", "latest.kex"});
    EXPECT_TRUE(contains(latest.out, "after the reload")) << latest.out;
}

INSTANTIATE_TEST_SUITE_P(Depths, ModelFormsGui, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace
