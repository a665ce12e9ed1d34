// portex_exe -classic under the test X servers, at depth 24 and 8: the V3
// window with its menu column and status line, the stop question answered
// by input and the save at the end; a batch start-up that loads a model
// and runs a program; start-ups that stop early with their message and a
// failure.

#include "gui_harness.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const window_name = " VORLIN Tarsel 2010 ";

struct Scratch {
    Scratch()
    {
        const char* base = std::getenv("TMPDIR");
        const std::string pattern = std::string(base ? base : "/tmp") + "/v3start.XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        path = mkdtemp(name.data());
        fs::create_directories(path / "home");
    }
    ~Scratch()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string file(const char* name) const { return (path / name).string(); }
    std::vector<std::string> env() const { return {"HOME=" + (path / "home").string()}; }
    fs::path path;
};

// A model of the basic application with `count` layers, "<model>.top".
void write_fixture(const std::string& model, int count)
{
    std::string err;
    const std::vector<std::string> argv{V3_FIXTURE_MODEL, PORTEX_EXE, model, std::to_string(count)};
    const int status = gui::run_tool(argv, "", nullptr, 60, &err);
    ASSERT_EQ(status, 0) << gui::tool_failure(argv, status, err);
    ASSERT_TRUE(fs::exists(model + ".top"));
}

bool write_text(const std::string& path, const char* text)
{
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return false;
    const bool written = std::fputs(text, f) >= 0;
    return std::fclose(f) == 0 && written;
}

// A program run to its end in the scratch directory with HOME there;
// answers its exit status and fills `out` with what it printed.
int run_in(const Scratch& scratch, const std::string& environment, const std::string& arguments, std::string& out)
{
    const std::string log = scratch.file("out.txt");
    const std::string command = "cd '" + scratch.path.string() + "' && env " + environment + " HOME='" +
                                (scratch.path / "home").string() + "' '" + PORTEX_EXE + "' " + arguments + " > '" + log +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    out = gui::read_file(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// portex_exe -classic at 800 x 600 on a fixture model of `layers` layers,
// to its first drawing.
struct Classic_run {
    void start(const std::string& display, int layers)
    {
        model = scratch.file("plant");
        write_fixture(model, layers);
        before = gui::read_file(model + ".top");
        log = scratch.file("portex.log");
        ASSERT_TRUE(portex.start({PORTEX_EXE, "-classic", "-s_800,600", model}, display, scratch.env(), log));
        window = gui::wait_window(display, window_name, 20);
        ASSERT_NE(window, 0u) << gui::read_file(log);
        ASSERT_TRUE(portex.wait_quiet("the first drawing"));
    }
    Scratch scratch;
    std::string model, before, log;
    gui::Program portex;
    unsigned long window = 0;
};

class V3Classic : public ::testing::TestWithParam<int> {};

TEST_P(V3Classic, OpensItsWindowAndEndsByTheStopQuestionWithTheSave)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Classic_run run;
    ASSERT_NO_FATAL_FAILURE(run.start(display, 3));
    const std::string& model = run.model;
    const std::string& before = run.before;
    const std::string& log = run.log;
    gui::Program& portex = run.portex;
    const unsigned long window = run.window;
    // The model is taken: its lock file lies beside it.
    EXPECT_TRUE(fs::exists(model + ".lck"));

    gui::Image image;
    ASSERT_TRUE(gui::screenshot(display, window, image));
    ASSERT_EQ(image.width, 800);
    ASSERT_EQ(image.height, 600);
    EXPECT_TRUE(gui::matches_reference(image, std::string(ZOR_TEST_DATA) + "/reference/v3_classic.png",
                                       "v3_classic_depth" + std::to_string(GetParam()), 16, 16));

    // STOP, then "n": the question returns to the loop, which goes on.
    ASSERT_TRUE(gui::click(display, window, 743 + 25, 10 + 25));
    ASSERT_TRUE(portex.wait_quiet("the stop question"));
    ASSERT_TRUE(gui::send_keys(display, window, "n"));
    ASSERT_TRUE(gui::send_keys(display, window, "Return"));
    ASSERT_TRUE(portex.wait_quiet("the answer no"));
    EXPECT_FALSE(portex.ended_within(0.5)) << gui::read_file(log);

    // STOP again and the default answer: the save asks for the name with
    // the model's own as default, and the model is written over the file
    // there (spoilt here, so that only the save can mend it).
    {
        std::FILE* f = std::fopen((model + ".top").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("spoilt", f);
        std::fclose(f);
    }
    ASSERT_TRUE(gui::click(display, window, 743 + 25, 10 + 25));
    ASSERT_TRUE(portex.wait_quiet("the stop question again"));
    ASSERT_TRUE(gui::send_keys(display, window, "Return"));
    ASSERT_TRUE(portex.wait_quiet("the save question"));
    // The program ends on the key's press: the release finds no window,
    // which xdotool reports as a failure.
    gui::send_keys(display, window, "Return");
    const std::optional<int> status = portex.wait_exit(20);
    ASSERT_TRUE(status.has_value()) << gui::read_file(log);
    EXPECT_EQ(*status, 0) << gui::read_file(log);
    EXPECT_EQ(gui::read_file(model + ".top"), before);
    EXPECT_FALSE(fs::exists(model + ".lck"));
}

// The save at the end asks the name through the file selection form: a
// name typed over the proposal is the file written.
TEST(V3ClassicSave, AsksTheNameThroughTheFileForm)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    Classic_run run;
    ASSERT_NO_FATAL_FAILURE(run.start(display, 2));
    const std::string& before = run.before;
    const std::string& log = run.log;
    gui::Program& portex = run.portex;
    const unsigned long window = run.window;
    ASSERT_TRUE(gui::click(display, window, 743 + 25, 10 + 25));
    ASSERT_TRUE(portex.wait_quiet("the stop question"));
    ASSERT_TRUE(gui::send_keys(display, window, "Return"));
    ASSERT_TRUE(portex.wait_quiet("the file form"));

    // The form below its directory lines, which show the scratch path.
    gui::Image image;
    ASSERT_TRUE(gui::screenshot(display, window, image));
    EXPECT_TRUE(gui::matches_reference(gui::crop(image, 236, 195, 532, 330),
                                       std::string(ZOR_TEST_DATA) + "/reference/v3_classic_save.png",
                                       "v3_classic_save", 16, 16));

    // "plant.top" proposed: taken back and replaced by another name.
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(gui::send_keys(display, window, "BackSpace"));
    for (const char* key : {"c", "o", "p", "y", "period", "t", "o", "p"})
        ASSERT_TRUE(gui::send_keys(display, window, key));
    ASSERT_TRUE(portex.wait_quiet("the typed name"));
    // OK, by a click: a key whose release found the window gone would stay
    // held for the cases after this one.
    gui::click(display, window, 704, 485);
    const std::optional<int> status = portex.wait_exit(20);
    ASSERT_TRUE(status.has_value()) << gui::read_file(log);
    EXPECT_EQ(*status, 0) << gui::read_file(log);
    EXPECT_EQ(gui::read_file(run.scratch.file("copy.top")), before) << gui::read_file(log);
}

// A click on a type in column 1 shows its definitions in column 2.
TEST(V3ClassicColumns, AClickInColumn1ShowsTheTypesDefinitions)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    Classic_run run;
    ASSERT_NO_FATAL_FAILURE(run.start(display, 1));
    // Row 2 of column 1 (from 68 + 100 - 49): the second type.
    ASSERT_TRUE(gui::click(display, run.window, 30, 140));
    ASSERT_TRUE(run.portex.wait_quiet("the click in column 1"));
    gui::Image image;
    ASSERT_TRUE(gui::screenshot(display, run.window, image));
    // Column 2's first rows, on a grid fine enough to tell a name from none.
    EXPECT_TRUE(gui::matches_reference(gui::crop(image, 58, 64, 56, 250),
                                       std::string(ZOR_TEST_DATA) + "/reference/v3_classic_column2.png",
                                       "v3_classic_column2", 8, 25));
    run.portex.terminate();
}

// The fixture tool's listing of a saved model: a line "type definition
// entries" for each element of its top layer.
std::string model_listing(const std::string& model)
{
    std::string out, err;
    const std::vector<std::string> argv{V3_FIXTURE_MODEL, PORTEX_EXE, model, "list"};
    const int status = gui::run_tool(argv, "", &out, 60, &err);
    EXPECT_EQ(status, 0) << gui::tool_failure(argv, status, err);
    return out;
}

// Create, the group type in column 1, its definition in column 2, then
// the members' closing bracket in column 3: the saved model holds the new
// group. The fixture has nothing to pick, so the group has no members;
// the reader sets such an element aside as incomplete, and says so.
TEST(V3ClassicModes, CreatesAGroupByClicksAndSavesIt)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    Classic_run run;
    ASSERT_NO_FATAL_FAILURE(run.start(display, 1));
    struct Click {
        int x, y;
        const char* what;
    };
    for (const Click& c : {Click{291 + 24, 10 + 24, "create"}, Click{30, 68 + 100 - 25, "column 1, group"},
                           Click{61 + 24, 68 + 25, "column 2, its definition"},
                           Click{115 + 24, 68 + 100 + 25, "column 3, the members' end"}}) {
        ASSERT_TRUE(gui::click(display, run.window, c.x, c.y)) << c.what;
        ASSERT_TRUE(run.portex.wait_quiet(c.what));
    }
    ASSERT_TRUE(gui::click(display, run.window, 743 + 25, 10 + 25));
    ASSERT_TRUE(run.portex.wait_quiet("the stop question"));
    ASSERT_TRUE(gui::send_keys(display, run.window, "Return"));
    ASSERT_TRUE(run.portex.wait_quiet("the save question"));
    gui::send_keys(display, run.window, "Return");
    const std::optional<int> status = run.portex.wait_exit(20);
    ASSERT_TRUE(status.has_value()) << gui::read_file(run.log);
    EXPECT_EQ(*status, 0) << gui::read_file(run.log);
    const std::string written = gui::read_file(run.log);
    EXPECT_NE(written.find("1 elements written on file"), std::string::npos) << written;
    EXPECT_EQ(written.find("has no hook table"), std::string::npos) << written;
    EXPECT_NE(model_listing(run.model).find("Ignoring 1 primitive(s)"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Depth, V3Classic, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& i) { return "Depth" + std::to_string(i.param); });

TEST(V3ClassicBatch, LoadsTheModelAndRunsTheProgramArguments)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    Scratch scratch;
    write_fixture(scratch.file("plant"), 5);
    ASSERT_TRUE(write_text(scratch.file("first.kex"), "`first ran`\n"));
    ASSERT_TRUE(write_text(scratch.file("second.kex"), "`, second ran`\n"));
    std::string out;
    EXPECT_EQ(run_in(scratch, "DISPLAY=" + display, "-classic plant.top -blw first.kex second.kex", out), 0) << out;
    EXPECT_NE(out.find("first ran, second ran"), std::string::npos) << out;
    EXPECT_EQ(out.find("not a valid model file"), std::string::npos) << out;
    // Batch work takes no lock and writes no log file.
    EXPECT_FALSE(fs::exists(scratch.file("plant.lck")));
    EXPECT_FALSE(fs::exists(scratch.file("plant.log")));

    // A damaged model is reported: the reader did read the file named.
    std::string bytes = gui::read_file(scratch.file("plant.top"));
    bytes.resize(bytes.size() / 2);
    std::FILE* f = std::fopen(scratch.file("half.top").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    run_in(scratch, "DISPLAY=" + display, "-classic half -blw", out);
    EXPECT_NE(out.find("not a valid model file"), std::string::npos) << out;
}

// A program reads the start-up's switches and the model reader's numbering
// through the program object.
TEST(V3ClassicBatch, TheProgramObjectSeesTheStartUpSwitches)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    Scratch scratch;
    write_fixture(scratch.file("plant"), 3);
    ASSERT_TRUE(write_text(scratch.file("switches.kex"),
                           "`<` [program.batch] ` ` [program.debug] ` ` [program.hardware_cursor] ` ` [program.multicolor] ` ` "
                           "[program.filelog] ` ` [program.no_interaction] ` ` [program.first_outnumber = program.basenumber] "
                           "` ` [type(program.mode)] ` ` [len(program.screen_size)] `>`\n"));
    struct Case {
        const char* switches;
        const char* expected;
    };
    const Case cases[] = {
        {"-blw", "<true false false false false true true invalid 2>"},
        {"-bldhm", "<true true true true false false true invalid 2>"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(run_in(scratch, "DISPLAY=" + display, std::string("-classic plant ") + c.switches + " switches.kex", out),
                  0)
            << out;
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.switches << ": " << out;
    }
}

// Start-ups that open no model end with their message and a failure.
TEST(V3ClassicStartUp, StopsEarlyWithTheMessageAndAFailure)
{
    Scratch scratch;
    const std::string display = gui::display_name_for_depth(24);
    struct Case {
        std::string environment;
        std::string arguments;
        const char* message;
    };
    std::vector<Case> cases = {
        {"-u DISPLAY", "-classic plant -blw", "\nvariable DISPLAY not available !\n"},
        {"DISPLAY=:987", "-classic plant -blw", "\nCan't open Display :987\n"},
    };
    if (!display.empty())
        for (const char* refused : {"-g", "-j", "-o"})
            cases.push_back({"DISPLAY=" + display, std::string("-classic plant -blw ") + refused, "kein Modell wird geoeffnet"});
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(run_in(scratch, c.environment, c.arguments, out), 1) << c.arguments << "\n" << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.arguments << "\n" << out;
        EXPECT_FALSE(fs::exists(scratch.file("plant.top")));
    }
    // Any other command line converts nothing yet.
    std::string out;
    EXPECT_EQ(run_in(scratch, "", "model.top", out), 3) << out;
}

TEST(V3ClassicStartUp, WithoutLanguageFilesStopsWithTheMessage)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    Scratch scratch;
    // A copy of the program with its descriptor file but no languages.
    const fs::path installation = scratch.path / "installation";
    fs::create_directories(installation);
    fs::copy_file(PORTEX_EXE, installation / "portex_exe");
    fs::copy_file(fs::path(PORTEX_EXE).parent_path() / "basic_2.1.appl", installation / "basic_2.1.appl");
    const std::string log = scratch.file("out.txt");
    const std::string command = "cd '" + scratch.path.string() + "' && env DISPLAY=" + display + " HOME='" +
                                (scratch.path / "home").string() + "' '" + (installation / "portex_exe").string() +
                                "' -classic plant -blw > '" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(gui::read_file(log).find("No language files found.  #languages/basic_2.1/*.bin"), std::string::npos)
        << gui::read_file(log);
}

} // namespace
