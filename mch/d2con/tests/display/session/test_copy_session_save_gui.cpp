// A model made of a selection while ten windows are open, in a session at
// depth 24 and 8: no eleventh window opens, the save dialog comes up over
// the new model instead, and its forms are answered as a user answers
// them. Saved into a file, or cancelled at the file form, the new model
// goes and the source model is the active one again, as it was.

#include "session_base.h"

#include "zor_test_paths.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The forms of the dialog come up at the upper left of the screen; the
// places of their fields and buttons.
constexpr const char* model_list[] = {"100", "150"};
constexpr const char* file_field[] = {"261", "335"};
constexpr const char* file_cancel[] = {"332", "416"};
constexpr const char* comment_text[] = {"170", "118"};
constexpr const char* comment_ok[] = {"96", "186"};

const char* const copy_command =
    "run model_outofselset(\"without\", false, string_absolute(\"parts\"), search_obj(\"first_world\", model()), "
    "{search_obj(\"a\", model()), search_obj(\"b\", model()), search_obj(\"s\", model())})";

class CopySessionSaveGui : public session_test::Session_base {
protected:
    // Two named points and the line between them, and eight viewports
    // more: with the start-up one and the 2D one, ten.
    std::string ten_windows_program() const
    {
        const std::string path = folder_ + "/ten.kex";
        std::ofstream out(path);
        out << "o = search_obj(\"origin\", model())\n"
               "a = point_relative(o, length_absolute(20), length_absolute(20))\nname(a, \"a\")\n"
               "b = point_relative(o, length_absolute(80), length_absolute(40))\nname(b, \"b\")\n"
               "s = line_pointpoint(search_obj(\"zero_length\", model()), {\"solid\", 0.5}, \"is_limited\", a, b)\n"
               "name(s, \"s\")\n";
        for (int i = 0; i < 8; ++i)
            out << "viewport_propor(new_object(application.o_view), " << 10 * i << ", 50, " << 10 * i + 10
                << ", 60)\n";
        return path;
    }
    // The demo with ten windows; the model it shows then.
    std::string start(frame_test::Demo_client& demo)
    {
        demo.start(0, {"-log_event", "-kex", "kex(\"" + ten_windows_program() + "\")"});
        if (::testing::Test::HasFatalFailure())
            return {};
        EXPECT_EQ(demo.command("state parts", "state"), "state active std windows 10 parts absent") << demo.log();
        const std::string model = dump_now(demo);
        EXPECT_NE(model.find("line 20.000 20.000 80.000 40.000"), std::string::npos) << model;
        return model;
    }
    // The copy asked for; the save dialog's first form, the models with
    // the new one chosen, answered with Return. Answers the next form.
    static unsigned long ask_copy(frame_test::Demo_client& demo, std::size_t from)
    {
        demo.command(copy_command, "You have reached the maximum number of windows allowed");
        const unsigned long models = gui::wait_popup_at(demo.display(), 100, 150, {demo.window()});
        EXPECT_NE(models, 0u) << "no save dialog\n" << demo.log();
        // The dialog runs inside the copy, which has not ended.
        EXPECT_EQ(demo.log().find("ran ", from), std::string::npos) << demo.log();
        EXPECT_EQ(demo.command("state parts", "state"), "state active parts windows 10 parts present");
        EXPECT_TRUE(demo.xdo({"mousemove", model_list[0], model_list[1], "sleep", "0.3", "key", "Return"}));
        const unsigned long file = gui::wait_popup_at(demo.display(), 100, 150, {demo.window(), models});
        EXPECT_NE(file, 0u) << "no file form\n" << demo.log();
        // The form fills its list of files once it is up.
        EXPECT_TRUE(demo.xdo({"sleep", "1"}));
        return file;
    }
    static void click_at(frame_test::Demo_client& demo, const char* const (&at)[2])
    {
        EXPECT_TRUE(demo.xdo({"mousemove", at[0], at[1], "sleep", "0.3", "click", "1", "sleep", "0.3"}));
    }
    // Once the copy ended: the new model gone, the source model active
    // with its objects as they were, still ten windows.
    void expect_back()
    {
        frame_test::Demo_client& demo = *demo_;
        EXPECT_EQ(demo.wait_line("ran ", from_).rfind("ran ", 0), 0u) << demo.log();
        EXPECT_EQ(demo.command("state parts", "state"), "state active std windows 10 parts absent") << demo.log();
        EXPECT_EQ(dump_now(demo), model_);
    }
    // The demo with ten windows, the copy asked and the save dialog's file
    // form up; false when it did not come so far.
    bool up_to_file_form(const std::string& display)
    {
        demo_ = std::make_unique<frame_test::Demo_client>(display, COPY_SESSION_DEMO_PATH,
                                                          "Zor copy session demo.*", "1000x800");
        model_ = start(*demo_);
        if (::testing::Test::HasFatalFailure())
            return false;
        from_ = demo_->log_size();
        file_form_ = ask_copy(*demo_, from_);
        return file_form_ != 0;
    }

    std::unique_ptr<frame_test::Demo_client> demo_;
    std::string model_;           // the source model's dump before the copy
    std::size_t from_ = 0;        // the log's size before the copy
    unsigned long file_form_ = 0;
};

TEST_P(CopySessionSaveGui, AFileGivenInTheSaveDialogHoldsTheNewModelAndTheSourceIsActiveAgain)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_TRUE(up_to_file_form(display));
    frame_test::Demo_client& demo = *demo_;
    const std::string kept = folder_ + "/kept.mod";
    click_at(demo, file_field);
    // "type" takes every argument after it as text: the Return goes alone.
    ASSERT_TRUE(demo.xdo({"type", "--delay", "20", kept}));
    ASSERT_TRUE(demo.xdo({"key", "Return"}));
    EXPECT_EQ(demo.wait_line("value_event ( \"" + kept + "\" )", from_).rfind("value_event", 0), 0u) << demo.log();
    const unsigned long comment = gui::wait_popup_at(demo.display(), 100, 150, {demo.window(), file_form_});
    ASSERT_NE(comment, 0u) << "no comment form\n" << demo.log();
    click_at(demo, comment_text);
    ASSERT_TRUE(demo.xdo({"type", "--delay", "20", "kept"}));
    click_at(demo, comment_ok);
    expect_back();
    // Saved, the model took the file's name; it is gone all the same.
    EXPECT_EQ(demo.command("state kept", "state"), "state active std windows 10 kept absent");
    EXPECT_TRUE(std::filesystem::is_regular_file(kept));
    EXPECT_GT(std::filesystem::file_size(kept), 0u);
    EXPECT_EQ(stop_and_dump(demo), model_);
}

TEST_P(CopySessionSaveGui, ACancelledFileFormWritesNothingAndTheSourceIsActiveAgain)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_TRUE(up_to_file_form(display));
    click_at(*demo_, file_cancel);
    expect_back();
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        EXPECT_EQ(entry.path().filename(), "ten.kex") << "written: " << entry.path();
    EXPECT_EQ(stop_and_dump(*demo_), model_);
}

INSTANTIATE_TEST_SUITE_P(Depths, CopySessionSaveGui, ::testing::Values(24, 8), session_test::depth_name);

} // namespace

