// The model clip by clicks on the test X servers (depth 8 and 24): the
// second menu, ag_output, model_clip, the name typed at its prompt (after
// one that does not read, whose report leaves the status line with the
// good one), and the one view of the model, which the command offers,
// taken by choosing the parameter in the column. The journalled command,
// run again on the same drawing, leaves the model "clipped" with one copy
// of the dimension that the window shows and the line it cut; so does
// the whole session's journal played again as the program starts.

#include "click_fixture.h"

#include <cstdint>
#include <set>
#include <string>

namespace {

const char* const program = R"kex(o = search_obj("origin", model())
z = search_obj("zero_length", model())
function pt(x, y)
  return (point_relative(o, length_absolute(x), length_absolute(y)))
end
p1 = pt(0, 0)
p2 = pt(80, 0)
l1 = line_pointpoint(z, {"solid", 0.5}, "is_limited", p1, p2)
m1 = measure_plc1plc2({{"digits", 2}}, "", {"pnul"}, "", "Helvetica", 0.0, 1.0, length_absolute(3.5), angle_absolute(0), {0, 0}, p1, p2, -15, 0)
update_graphics()
`done` nl
)kex";

// What the model "clipped" holds, printed after the session ran again.
const char* const listing = R"kex(c = model("clipped")
for x in c.list_all do
  n = x.type.name
  `object ` [n] nl
  if n = "measure" then
    `measure ` [x.norm] nl
  end
end
`listed` nl
)kex";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class V2uru_model_clip_gui : public V2uru_click_gui {
protected:
    // How many colours the text of the status line shows: one when blank.
    std::size_t status_colours(const std::string& display, unsigned long window)
    {
        gui::Image shot;
        if (!settled("the status line drawn"))
            return 0;
        EXPECT_TRUE(gui::screenshot(display, window, shot));
        const gui::Image line = gui::crop(shot, 262, 55, 280, 16);
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i + 2 < line.rgb.size(); i += 3)
            colours.insert(static_cast<std::uint32_t>(line.rgb[i]) << 16 | static_cast<std::uint32_t>(line.rgb[i + 1]) << 8 |
                           line.rgb[i + 2]);
        return colours.size();
    }
};

TEST_P(V2uru_model_clip_gui, TheOfferedViewIsTakenFromTheColumnAndTheClippedModelHoldsTheDrawing)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start_engine(display, program);
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    click(display, window, 585, 94);   // the second menu
    click(display, window, 585, 327);  // ag_output
    click(display, window, 646, 298);  // model_clip: "name" asked
    // A name that does not read first: the interpreter's box (Continue),
    // and the report in the status line until a good name is typed.
    inputs(display, {{"type", "--delay", "60", "clipped\" +"}, {"key", "Return"}});
    click(display, window, 116, 139);
    EXPECT_GT(status_colours(display, window), 1u) << "the report is shown";
    inputs(display, {{"type", "--delay", "60", "clipped"}, {"key", "Return"}});
    EXPECT_EQ(status_colours(display, window), 1u) << "the report went with the good name";
    // "view" asked with the model's one view in it: chosen in the column.
    click(display, window, 707, 153);
    const std::string journal = gui::read_file("session.kex");
    ASSERT_TRUE(contains(journal, " = model_clip (true, \"clipped\", e_")) << journal << gui::read_file("engine.log");
    // What the clip made is the command's: a replay makes it again.
    for (const char* made : {"measure_absolute", "line_absolute", "string_absolute"})
        EXPECT_FALSE(contains(journal, made)) << journal;
    const std::string log = gui::read_file("engine.log");
    EXPECT_FALSE(contains(log, "ERROR")) << log;
    EXPECT_FALSE(contains(log, "2D-Window")) << log;
    EXPECT_FALSE(contains(log, "could not be made")) << log;
    engine_.terminate();

    // The journalled command run again on the same drawing, its view
    // being the model's one view, then the new model listed.
    const std::size_t at = journal.find(" = model_clip (");
    const std::string command = journal.substr(journal.rfind('\n', at) + 1,
                                               journal.find('\n', at) - journal.rfind('\n', at));
    const std::size_t view_at = command.rfind(", ") + 2;
    const std::string view = command.substr(view_at, command.find(')', view_at) - view_at);
    std::string replay = program;
    replay.resize(replay.find("`done`"));
    replay += "m = model()\nfor x in m.list_all do\n  if x.type.name = \"view\" then\n    " + view +
              " = x\n  end\nend\n" + command + listing;
    write_text("replay.kex", replay);
    ASSERT_TRUE(engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x766", "-start",
                               "replay.kex"},
                              display, {"HOME=" + std::filesystem::current_path().string()}, "replay.log"));
    ASSERT_EQ(gui::wait_for_line("replay.log", "listed", 0), "listed") << gui::read_file("replay.log");
    const std::string listed = gui::read_file("replay.log");
    const std::size_t first = listed.find("object measure\nmeasure 80\n");
    EXPECT_NE(first, std::string::npos) << listed;
    EXPECT_EQ(listed.find("object measure", first + 1), std::string::npos) << listed;
    // The line lies inside the window, whose whole width and height the
    // clip keeps (the screen's density is no unit of its pixels).
    const std::size_t line = listed.find("object line\n");
    EXPECT_NE(line, std::string::npos) << listed;
    EXPECT_EQ(listed.find("object line\n", line + 1), std::string::npos) << listed;
    engine_.terminate();

    // The whole session played again as the program starts, before the
    // window is first shown: the clip waits for it and copies the
    // dimension once (the journal's view of the start is a second view of
    // the model, which the clip borrows the window for).
    write_text("session_again.kex", journal + listing);
    ASSERT_TRUE(engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x766", "-start",
                               "session_again.kex"},
                              display, {"HOME=" + std::filesystem::current_path().string()}, "again.log"));
    ASSERT_EQ(gui::wait_for_line("again.log", "listed", 0), "listed") << gui::read_file("again.log");
    const std::string again = gui::read_file("again.log");
    EXPECT_FALSE(contains(again, "could not be made")) << again;
    const std::size_t measure = again.find("object measure\nmeasure 80\n");
    EXPECT_NE(measure, std::string::npos) << again;
    EXPECT_EQ(again.find("object measure", measure + 1), std::string::npos) << again;
    EXPECT_TRUE(contains(again, "object line\n")) << again;
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_model_clip_gui, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

}  // namespace
