// Which X servers a graphical test uses: those of the slot CTest hands it,
// otherwise DISPLAY and ZOR_DISPLAY_8; the scratch directory and HOME
// every case gets from the shared main; and the environment of a program
// the harness starts.

#include "gui_harness.h"

#include <gtest/gtest-spi.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets (or, for nothing, unsets) environment variables for one case and
// puts the old values back.
class Environment {
public:
    void set(const char* name, std::optional<std::string> value)
    {
        const char* old = std::getenv(name);
        saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
        put(name, value);
    }
    ~Environment()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            put(it->name, it->value);
    }

private:
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    static void put(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::vector<Saved> saved_;
};

struct Choice {
    const char* what;
    std::optional<std::string> slot;  // CTEST_RESOURCE_GROUP_0_X_SERVERS
    std::optional<std::string> display, display_8;
    std::string expect_24, expect_8;
};

TEST(DisplayChoice, TheSlotsServersBeforeTheDisplaysSetByHand)
{
    const Choice choices[] = {
        {"a slot", "id:d90_91,slots:1", std::nullopt, std::nullopt, ":90", ":91"},
        {"a whole pair", "id:d7_12,slots:2", std::nullopt, std::nullopt, ":7", ":12"},
        // A display left set must not take a test off its own servers.
        {"a slot and a display", "id:d90_91,slots:1", ":5", ":6", ":90", ":91"},
        {"by hand", std::nullopt, ":5", ":6", ":5", ":6"},
        {"by hand, one depth", std::nullopt, ":5", std::nullopt, ":5", ""},
        {"nothing", std::nullopt, std::nullopt, std::nullopt, "", ""},
        {"a malformed slot", "id:gpu0,slots:1", ":5", ":6", "", ""},
    };
    for (const Choice& c : choices) {
        Environment env;
        env.set("CTEST_RESOURCE_GROUP_COUNT", c.slot ? std::optional<std::string>("1") : std::nullopt);
        env.set("CTEST_RESOURCE_GROUP_0", c.slot ? std::optional<std::string>("x_servers") : std::nullopt);
        env.set("CTEST_RESOURCE_GROUP_0_X_SERVERS", c.slot);
        env.set("DISPLAY", c.display);
        env.set("ZOR_DISPLAY_8", c.display_8);
        EXPECT_EQ(gui::display_name_for_depth(24), c.expect_24) << c.what;
        EXPECT_EQ(gui::display_name_for_depth(8), c.expect_8) << c.what;
    }
}

TEST(DisplayChoice, ASlotWhoseServerDoesNotAnswerFailsTheTest)
{
    Environment env;
    env.set("CTEST_RESOURCE_GROUP_COUNT", "1");
    env.set("CTEST_RESOURCE_GROUP_0", "x_servers");
    // No server listens on display 65000.
    env.set("CTEST_RESOURCE_GROUP_0_X_SERVERS", "id:d65000_65001,slots:1");
    std::string display = "unchanged";
    EXPECT_NONFATAL_FAILURE(display = gui::display_for_depth(24), "does not answer");
    EXPECT_EQ(display, "");
}

TEST(Scratch, EveryCaseHasItsOwnDirectoryTmpdirAndHome)
{
    const std::filesystem::path here = std::filesystem::current_path();
    EXPECT_EQ(here.filename(), "Scratch.EveryCaseHasItsOwnDirectoryTmpdirAndHome");
    ASSERT_NE(std::getenv("TMPDIR"), nullptr);
    EXPECT_EQ(std::filesystem::path(std::getenv("TMPDIR")), here);
    ASSERT_NE(std::getenv("HOME"), nullptr);
    const std::filesystem::path home = std::getenv("HOME");
    EXPECT_EQ(home, here / "home");
    EXPECT_TRUE(std::filesystem::is_directory(home));
}

// A program started with extra variables sees theirs, also where the test
// has a variable of that name (its HOME, a directory the case may have
// removed), and the test's others.
TEST(ProgramEnvironment, TheExtrasReplaceTheTestsVariablesOfTheirNames)
{
    Environment env;
    env.set("ZOR_KEPT", "kept");
    gui::Program program;
    ASSERT_TRUE(program.start({"/usr/bin/printenv", "HOME", "ZOR_ADDED", "ZOR_KEPT"}, "",
                              {"HOME=/given/home", "ZOR_ADDED=added"}, "env.log"));
    EXPECT_EQ(program.wait_exit(10), std::optional<int>(0));
    EXPECT_EQ(gui::read_file("env.log"), "/given/home\nadded\nkept\n");
}

} // namespace
