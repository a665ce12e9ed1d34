// Which test programs a change reaches: each rule on a small made-up build,
// and a change in the drawing module's core on the build as it stands.

#include <gtest/gtest.h>

#include "layering.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace layering;

namespace {

using Names = std::vector<std::string>;

// Libraries zor_low <- zor_mid <- zor_high and zor_low <- zor_side, which
// zor_high may use but does not link; the program "tool" links zor_high. low_tests, mid_tests and side_tests link
// their libraries, tool_tests runs the tool; mid_tests and side_tests share
// the support library of tests/support, side_tests includes from
// tests/common, and every program compiles the shared main. Besides the
// programs' own tests, tests/tool has a script that runs the tool and
// tests/side a check named after no target.
struct Build {
    std::vector<Layer> layers{
        {"zor_low", 0, false, "low", {}},
        {"zor_mid", 1, false, "mid", {"zor_low"}},
        {"zor_side", 1, false, "side", {"zor_low"}},
        {"zor_high", 2, false, "high", {"zor_mid", "zor_side", "zor_low"}},
    };
    Build_graph graph;

    Build()
    {
        const auto library = [&](const char* name, const char* folder, Names links) {
            graph.targets.push_back({name, "STATIC_LIBRARY", std::string("/src/") + folder, {}, {}, links, {}, false});
        };
        const auto program = [&](const char* name, const char* folder, Names links, Names needs,
                                 Names includes = {}) {
            const std::string dir = std::string("/src/") + folder;
            graph.targets.push_back({name, "EXECUTABLE", dir, {dir + "/test_" + name + ".cpp", "/src/cmake/test_main/main.cpp"},
                                     includes, links, needs, true});
        };
        library("zor_low", "low", {});
        library("zor_mid", "mid", {"zor_low"});
        library("zor_side", "side", {"zor_low"});
        library("zor_high", "high", {"zor_mid"});
        library("support", "tests/support", {});
        graph.targets.push_back({"tool", "EXECUTABLE", "/src/tools", {"/src/tools/tool.cpp"}, {}, {"zor_high"}, {}, false});
        program("low_tests", "tests/low", {"zor_low"}, {});
        program("mid_tests", "tests/mid", {"zor_mid", "support"}, {});
        program("side_tests", "tests/side", {"zor_side", "support"}, {}, {"/src/tests/common", "/build/side.paths"});
        program("tool_tests", "tests/tool", {}, {"tool"});
        graph.tests = {{"mid_tests.WholeProgram", "/src/tests/mid", {}},
                       {"tool_script", "/src/tests/tool", {"tool"}},
                       {"side_check", "/src/tests/side", {}}};
    }
    Selection select(const Names& changed) const { return select_affected("/src", layers, graph, changed); }
};

Names sorted(Names names)
{
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Affected, EachKindOfChangeReachesItsPrograms)
{
    struct Case {
        const char* change;
        Names programs;
        Names tests;
    };
    const Case cases[] = {
        // A library and those above that may use it, up to a program that
        // runs a tool linking them; not the library beside it.
        {"mid/core/a.cpp", {"mid_tests", "tool_tests"}, {"tool_script"}},
        {"low/include/low/low.h", {"low_tests", "mid_tests", "side_tests", "tool_tests"}, {"tool_script", "side_check"}},
        {"high/x.cpp", {"tool_tests"}, {"tool_script"}},
        // The layering data, not the links alone: zor_high may use zor_side.
        {"side/x.cpp", {"side_tests", "tool_tests"}, {"side_check", "tool_script"}},
        // A test's source, its data and its folder's check.
        {"tests/side/test_side_tests.cpp", {"side_tests"}, {"side_check"}},
        {"tests/side/data/case.txt", {"side_tests"}, {"side_check"}},
        // Shared test support: every program that links it or includes
        // from its folder.
        {"tests/support/helper.h", {"mid_tests", "side_tests"}, {"side_check"}},
        {"tests/common/fixture.h", {"side_tests"}, {"side_check"}},
        {"cmake/test_main/main.cpp", {"low_tests", "mid_tests", "side_tests", "tool_tests"}, {"side_check"}},
        // A program outside the libraries.
        {"tools/tool.cpp", {"tool_tests"}, {"tool_script"}},
        {"tests/tool/run.sh", {"tool_tests"}, {"tool_script"}},
    };
    const Build build;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const Selection s = build.select({c.change});
        EXPECT_FALSE(s.everything);
        EXPECT_EQ(sorted(s.programs), sorted(c.programs));
        EXPECT_EQ(sorted(s.tests), sorted(c.tests));
        EXPECT_EQ(s.program_count, 4);
    }
    // Several files reach what each reaches.
    EXPECT_EQ(sorted(build.select({"tests/low/test_low_tests.cpp", "high/x.cpp"}).programs),
              (Names{"low_tests", "tool_tests"}));
    // What is built: the programs and what the selected tests run.
    EXPECT_EQ(build.select({"high/x.cpp"}).build, (Names{"tool", "tool_tests"}));
    EXPECT_EQ(build.select({"tests/side/data/case.txt"}).build, (Names{"side_tests"}));
    // No change, nothing.
    const Selection none = build.select({});
    EXPECT_FALSE(none.everything);
    EXPECT_TRUE(none.programs.empty() && none.tests.empty() && none.build.empty());
}

// A header a test program includes by a path of its own, and what that
// header includes in turn, reach it; another program of the folder that
// includes neither is not reached.
TEST(Affected, AHeaderReachesTheProgramsThatIncludeIt)
{
    const fs::path root = fs::current_path() / "tree";
    fs::remove_all(root);
    const std::map<std::string, std::string> files{
        {"tests/a/test_a.cpp", "#include \"../shared/fixture.h\"\n"},
        {"tests/a/test_b.cpp", "#include <vector>\n"},
        {"tests/shared/fixture.h", "#pragma once\n  #  include \"deeper.h\"\n"},
        {"tests/shared/deeper.h", "#pragma once\n"},
        {"tests/shared/unused.h", "#pragma once\n"},
        {"tests/other/test_c.cpp", "#include \"found_by_folder.h\"\n"},
        {"tests/include/found_by_folder.h", "#pragma once\n"},
    };
    for (const auto& [path, text] : files) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    Build_graph graph;
    const auto program = [&](const char* name, const char* folder, const char* source, Names includes = {}) {
        graph.targets.push_back({name, "EXECUTABLE", (root / folder).string(), {(root / source).string()}, includes,
                                 {}, {}, true});
    };
    program("a_tests", "tests/a", "tests/a/test_a.cpp");
    program("b_tests", "tests/a", "tests/a/test_b.cpp");
    program("c_tests", "tests/other", "tests/other/test_c.cpp", {(root / "tests/include").string()});
    // A folder of its own for the shared headers, so that its files are
    // not placed by the folder rule.
    graph.targets.push_back({"marker", "UTILITY", (root / "tests").string(), {}, {}, {}, {}, false});
    const auto programs = [&](const char* change) {
        return sorted(select_affected(root.string(), {}, graph, {change}).programs);
    };
    EXPECT_EQ(programs("tests/shared/fixture.h"), Names{"a_tests"});
    EXPECT_EQ(programs("tests/shared/deeper.h"), Names{"a_tests"});
    EXPECT_EQ(programs("tests/shared/unused.h"), Names{});
    EXPECT_EQ(programs("tests/include/found_by_folder.h"), Names{"c_tests"});
}

TEST(Affected, TheBuildsOwnFilesAndFilesNothingPlacesReachEverything)
{
    const Build build;
    for (const char* change : {"tests/low/CMakeLists.txt", "CMakeLists.txt", "cmake/Helpers.cmake", "cmake/layers.txt",
                               "docs/page.md", "README.md"}) {
        SCOPED_TRACE(change);
        const Selection s = build.select({"mid/core/a.cpp", change});
        EXPECT_TRUE(s.everything);
        ASSERT_FALSE(s.reasons.empty());
        EXPECT_NE(s.reasons.back().find(change), std::string::npos) << s.reasons.back();
    }
}

TEST(Affected, TheRegexTakesEveryTestOfAProgramAndOtherTestsByName)
{
    Selection s;
    s.programs = {"a_tests", "b"};
    s.tests = {"x.y", "run"};
    const std::string regex = ctest_regex(s);
    EXPECT_EQ(regex, "^(a_tests|b)(\\.|$)|^(x\\.y|run)$");
    s.programs.clear();
    EXPECT_EQ(ctest_regex(s), "^(x\\.y|run)$");
}

// On the build as it stands: a change in the drawing module's core reaches
// its programs, the engine's and those that run the engine, not the
// geometry library's, the interpreter's or the construction module's own.
TEST(Affected, AChangeInTheDrawingModulesCoreReachesItsProgramsAndTheEnginesOnly)
{
    std::vector<std::string> findings;
    const std::vector<Layer> layers = read_layers(ZOR_LAYERS, &findings);
    const Build_graph graph = read_targets(ZOR_TARGETS_FILE, &findings);
    ASSERT_TRUE(findings.empty()) << findings.front();
    const Selection s = select_affected(ZOR_SOURCE_DIR, layers, graph, {"mch/v2uru/src/core/module/s_application.cpp"});
    ASSERT_FALSE(s.everything);
    const auto chosen = [&](const char* program) {
        return std::find(s.programs.begin(), s.programs.end(), program) != s.programs.end();
    };
    for (const char* program : {"v2uru_core_tests", "v2uru_script_tests", "v2uru_programs_tests", "engine_tests",
                                "engine_gui_tests"})
        EXPECT_TRUE(chosen(program)) << program;
    for (const char* program : {"gdglib_tests", "kex_tests", "d2con_objects_tests", "d23bs_values_tests",
                                "layering_tests", "v2uru_t32_tests"})
        EXPECT_FALSE(chosen(program)) << program;
    EXPECT_LT(static_cast<int>(s.programs.size()), s.program_count);
    // A change below reaches it too.
    const Selection below = select_affected(ZOR_SOURCE_DIR, layers, graph, {"mch/gdglib/src/core/gdg_vector.cpp"});
    EXPECT_NE(std::find(below.programs.begin(), below.programs.end(), "gdglib_tests"), below.programs.end());
    EXPECT_NE(std::find(below.programs.begin(), below.programs.end(), "v2uru_core_tests"), below.programs.end());
}

} // namespace
