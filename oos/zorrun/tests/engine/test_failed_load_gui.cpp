// Models that fail to load leave no windows behind: a model with two view
// windows, cut short or with bits flipped (seeded, in the part of the file
// that holds the views), loaded from the command line before a copy that
// loads. The refused model's views are freed with it; the windows that
// open at the start show only the views of the model that loaded, and the
// program goes on to its start program (the sanitizer build catches a
// window opened on a freed view).

#include "gui_harness.h"

#include "engine_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The engine on the display with the models and a start program that
// prints "ready"; its log once "ready" came, or why not.
struct Started {
    bool ready = false;
    std::string log;
};

Started start_with(const std::string& display, const std::vector<std::string>& models, const std::string& log)
{
    gui::Program program;
    std::vector<std::string> argv{ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start",
                                  "ready.kex"};
    argv.insert(argv.end(), models.begin(), models.end());
    Started started;
    if (!program.start(argv, display, {"HOME=" + fs::current_path().string()}, log))
        return started;
    started.ready = gui::wait_for_line(log, "ready", 0, 60) == "ready";
    program.terminate();
    started.log = gui::read_file(log);
    return started;
}

class FailedLoad : public ::testing::TestWithParam<int> {};

TEST_P(FailedLoad, ARefusedModelBeforeOneThatLoadsLeavesNoWindowOnItsFreedViews)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    clear_scratch();
    write_text("ready.kex", "`ready` nl\n");
    // The model: its own view and a second one, each in a window.
    write_text("make.kex", "a = length_absolute(7)\nv = new_object(application.o_view)\n"
                           "w = viewport_propor(v, 50, 0, 100, 100)\nr = output_save(\"two.mod\")\n`saved` nl\n");
    {
        gui::Program maker;
        ASSERT_TRUE(maker.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start",
                                 "make.kex"},
                                display, {"HOME=" + fs::current_path().string()}, "make.log"));
        ASSERT_EQ(gui::wait_for_line("make.log", "saved", 0, 60), "saved") << gui::read_file("make.log");
        maker.terminate();
    }
    const std::string model = read_bytes("two.mod");
    ASSERT_GT(model.size(), 1000u);
    fs::remove(".two.mod.lck");

    // The view records stand in the file's last part.
    std::mt19937 random(81);
    std::uniform_int_distribution<std::size_t> near_end(model.size() * 9 / 10, model.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    for (int pair = 0; pair < 6; ++pair) {
        const std::string refused = "cut" + std::to_string(pair) + ".mod";
        const std::string loaded = "copy" + std::to_string(pair) + ".mod";
        write_bytes(refused, model.substr(0, near_end(random)));
        std::string damaged = model;
        // Every other pair flips a bit in the copy that loads after it.
        if (pair % 2 == 1)
            damaged[near_end(random)] ^= static_cast<char>(1 << bit(random));
        write_bytes(loaded, damaged);
        const std::string log = "pair" + std::to_string(pair) + ".log";
        const Started started = start_with(display, {refused, loaded}, log);
        EXPECT_TRUE(started.ready) << "pair " << pair << ":\n" << started.log;
        EXPECT_EQ(started.log.find("AddressSanitizer"), std::string::npos) << "pair " << pair << ":\n" << started.log;
        EXPECT_NE(started.log.find(refused + "  not loaded"), std::string::npos) << "pair " << pair << ":\n"
                                                                                << started.log;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, FailedLoad, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace
