// Contour tracing as a user does it, at depth 24 and 8: the tracing chosen
// in the column windows, a click inside a square of four lines traces it
// and shows the path with its arrows, which an expose of the viewport
// draws again and which goes once the repetition is ended and the contour
// made; the journal holds the contour on construction with its four
// lines and, replayed without a display, gives the session's model.

#include "d2_session_pixels.h"
#include "session_base.h"
#include "session_view.h"

#include "zor_test_paths.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <string>
#include <utility>

namespace {

class TraceSessionGui : public session_test::Session_base {
protected:
    static std::string square_program() { return "kex(\"" + std::string(TRACE_SQUARE_PROGRAM) + "\")"; }

    // The window's picture once the demo has taken what came before.
    static gui::Image shot(frame_test::Demo_client& demo)
    {
        demo.command("asking", "asking");
        demo.xdo({"sleep", "0.3"});
        gui::Image image;
        EXPECT_TRUE(gui::screenshot(demo.display(), demo.window(), image));
        return image;
    }
    // The pixels that differ between the pictures within `half` pixels of
    // the model position.
    static int changed_near(frame_test::Demo_client& demo, const gui::Image& a, const gui::Image& b, int x, int y,
                            int half = 8)
    {
        const auto [rx, ry] = session_test::view_point(demo, x, y);
        return d2_session_pixels::changed_round(demo, a, b, rx, ry, half);
    }
    // What the dialog asks once the events the program sent itself (a
    // replay's) are all taken.
    static std::string asking(frame_test::Demo_client& demo)
    {
        for (int i = 0; i < 100 && demo.command("settled", "settled") != "settled 0"; ++i)
            demo.xdo({"sleep", "0.05"});
        return demo.command("asking", "asking");
    }
    // The tracing chosen in the column windows and its settings answered:
    // at the zero level, solid elements of the drawing, no overlaps, a
    // closed contour; the dialog then asks for the start.
    static void choose_tracing(frame_test::Demo_client& demo)
    {
        click_cell(demo, "ag_contour");
        click_cell(demo, "contour_tracing");
        ASSERT_EQ(asking(demo), "asking z") << demo.log();
        type_value(demo, "0");
        for (const char* cell : {"is_solid", "is_draw", "forbidden", "not_open"})
            click_cell(demo, cell);
        ASSERT_EQ(asking(demo), "asking start") << demo.log();
    }
    // The demo on the square with the tracing chosen; `start` is the model's
    // dump before anything is traced.
    void start_tracing(frame_test::Demo_client& demo, std::string& start)
    {
        demo.start(0, {"-log_event", "-protocol", journal(), "-kex", square_program()});
        if (HasFatalFailure())
            return;
        start = dump_now(demo);
        ASSERT_NE(start.find("line 20.000 10.000 20.000 90.000 by line_pointpoint"), std::string::npos) << start;
        choose_tracing(demo);
    }
};

TEST_P(TraceSessionGui, AClickInsideASquareTracesItAndTheJournalReplaysIntoTheSameModel)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, TRACE_SESSION_DEMO_PATH, "Zor trace session demo.*", "1000x800");
    std::string start;
    start_tracing(demo, start);
    if (HasFatalFailure())
        return;
    const gui::Image before = shot(demo);

    // The sides' middles away from the crosshair at the click.
    const std::pair<int, int> sides[] = {{80, 50}, {20, 50}};
    ASSERT_TRUE(session_test::click_view(demo, 35, 27, 1));
    const gui::Image traced = shot(demo);
    for (const auto& [x, y] : sides)
        EXPECT_GT(changed_near(demo, before, traced, x, y), 0) << x << " " << y;
    EXPECT_EQ(changed_near(demo, before, traced, 50, 95), 0);
    // The next entry of the repetition asks for its form.
    EXPECT_EQ(asking(demo), "asking open") << demo.log();
    EXPECT_EQ(dump_now(demo), start);

    // Drawn anew, the viewport shows the path again.
    demo.command("expose", "exposed");
    const gui::Image exposed = shot(demo);
    for (const auto& [x, y] : sides)
        EXPECT_EQ(changed_near(demo, traced, exposed, x, y), 0) << x << " " << y;

    // The repetition ended at its closing marker: the contour is made
    // and the path goes.
    click_answer(demo, "where_last_cell parts", "cell");
    const gui::Image made = shot(demo);
    for (const auto& [x, y] : sides)
        EXPECT_EQ(changed_near(demo, before, made, x, y), 0) << x << " " << y;
    const std::string model = dump_now(demo);
    EXPECT_NE(model.find("contour valid [10.000 20.000] [80.000 10.000] [10.000 80.000] [20.000 10.000] by "
                         "contour_onconstruction\n"),
              std::string::npos)
        << model << demo.log();

    const std::string session = stop_and_dump(demo);
    EXPECT_EQ(session, model);
    const std::string journal_text = gui::read_file(journal());
    const std::size_t at = journal_text.find("contour_onconstruction (");
    ASSERT_NE(at, std::string::npos) << journal_text;
    const std::string statement = journal_text.substr(at, journal_text.find('\n', at) - at);
    std::size_t entries = 0;
    for (std::size_t p = statement.find("{e_"); p != std::string::npos; p = statement.find("{e_", p + 1))
        ++entries;
    EXPECT_EQ(entries, 4u) << statement;
    EXPECT_EQ(model_of(replay_of(TRACE_SESSION_DEMO_PATH, journal())), session) << journal_text;
}

// Undo takes a click back by tracing again from the clicks before it, sent
// to the dialog as the window's own events: each reaches the entry it was
// made in, and only the contour the user ends with is made.
TEST_P(TraceSessionGui, UndoTracesTheEarlierEntriesAgainAndOnlyTheLastTracingIsMade)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, TRACE_SESSION_DEMO_PATH, "Zor trace session demo.*", "1000x800");
    std::string start;
    start_tracing(demo, start);
    if (HasFatalFailure())
        return;
    const gui::Image before = shot(demo);
    // The sides of the outer square and of the hole, away from the clicks.
    const std::pair<int, int> outer[] = {{80, 50}, {20, 50}};
    const std::pair<int, int> hole[] = {{60, 50}, {40, 52}};
    const auto shows = [&](const gui::Image& now, const std::pair<int, int>(&sides)[2]) {
        int n = 0;
        for (const auto& [x, y] : sides)
            n += changed_near(demo, before, now, x, y, 3) > 0 ? 1 : 0;
        return n;
    };

    // The outer square, then the hole in the next entry.
    ASSERT_TRUE(session_test::click_view(demo, 35, 27, 1));
    ASSERT_EQ(asking(demo), "asking open") << demo.log();
    click_cell(demo, "not_open");
    ASSERT_EQ(asking(demo), "asking start") << demo.log();
    ASSERT_TRUE(session_test::click_view(demo, 50, 45, 1));
    ASSERT_EQ(asking(demo), "asking open") << demo.log();
    click_cell(demo, "not_open");
    ASSERT_EQ(asking(demo), "asking start") << demo.log();
    const gui::Image both = shot(demo);
    EXPECT_EQ(shows(both, outer), 2);
    EXPECT_EQ(shows(both, hole), 2);

    // The hole's click goes: the outer square is traced again, by its
    // entry and click sent as the window's own events, and the entry of
    // the hole asks for its start.
    const std::size_t from = demo.log_size();
    click_answer(demo, "where_last_cell undo", "cell");
    ASSERT_EQ(asking(demo), "asking start") << demo.log();
    EXPECT_EQ(taken(demo.log().substr(from), {"prop_or_par_event", "enum_event", "select_event"}),
              "prop_or_par_event prop_or_par_event enum_event prop_or_par_event select_event prop_or_par_event "
              "enum_event prop_or_par_event")
        << demo.log();
    const gui::Image undone = shot(demo);
    EXPECT_EQ(shows(undone, outer), 2);
    EXPECT_EQ(shows(undone, hole), 0);
    // Undo after that replay takes the outer square's click back too.
    click_answer(demo, "where_last_cell undo", "cell");
    ASSERT_EQ(asking(demo), "asking start") << demo.log();
    const gui::Image empty = shot(demo);
    EXPECT_EQ(shows(empty, outer), 0);
    EXPECT_EQ(shows(empty, hole), 0);
    EXPECT_EQ(dump_now(demo), start);

    // The hole traced in the first entry again is all that is made.
    ASSERT_TRUE(session_test::click_view(demo, 50, 45, 1));
    ASSERT_EQ(asking(demo), "asking open") << demo.log();
    click_answer(demo, "where_last_cell parts", "cell");
    const std::string model = dump_now(demo);
    EXPECT_NE(model.find("contour valid [35.000 40.000] [60.000 35.000] [35.000 60.000] [40.000 35.000] by "
                         "contour_onconstruction\n"),
              std::string::npos)
        << model << demo.log();
    std::size_t contours = 0;
    for (std::size_t p = model.find("contour "); p != std::string::npos; p = model.find("contour ", p + 1))
        ++contours;
    EXPECT_EQ(contours, 1u) << model;

    const std::string session = stop_and_dump(demo);
    EXPECT_EQ(session, model);
    const std::string journal_text = gui::read_file(journal());
    const std::size_t at = journal_text.find("contour_onconstruction (");
    ASSERT_NE(at, std::string::npos) << journal_text;
    EXPECT_EQ(journal_text.find("contour_onconstruction (", at + 1), std::string::npos) << journal_text;
    EXPECT_EQ(model_of(replay_of(TRACE_SESSION_DEMO_PATH, journal())), session) << journal_text;

    // Run again in a program with a display, the journal gives that model too.
    frame_test::Demo_client again(display, TRACE_SESSION_DEMO_PATH, "Zor trace session demo.*", "1000x800");
    again.start(0, {"-kex", "kex(\"" + journal() + "\")"});
    if (HasFatalFailure())
        return;
    EXPECT_EQ(dump_now(again), session) << again.log();
    EXPECT_EQ(stop_and_dump(again), session);
}

INSTANTIATE_TEST_SUITE_P(Depths, TraceSessionGui, ::testing::Values(24, 8), session_test::depth_name);

} // namespace
