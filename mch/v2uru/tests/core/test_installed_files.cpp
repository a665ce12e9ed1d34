// What an installation made by cmake --install of the build ships for the
// drawing module: the part type and the actions of the file dialogs' IGES,
// DXF and DWG entries with their programs, none writable by others; and
// the installed program reading each by its "#/" path and running the
// actions with a file chosen; the parts list's line and header.

#include "bom_programs.h"
#include "engine_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "zor_test_paths.h"

namespace fs = std::filesystem;

namespace {

const char* const actions[] = {"iges_in", "iges_out", "dxf_in", "dxf_out", "dwg_in", "dwg_out"};

TEST(V2uru_installation, TheInstalledProgramReadsTheShippedDefinitionsAndRunsTheForeignFileActions)
{
    clear_scratch();
    const fs::path prefix = fs::current_path() / "prefix";
    const Engine_result installed = run_program(
            {"/usr/bin/env", "cmake", "--install", ZOR_BUILD_DIR, "--prefix", prefix.string(), "--strip"}, {}, 120);
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    const fs::path udx = prefix / "lib/zor/v2uru/udx";
    std::string program = "r = udo_load(\"#/v2uru/udx/part.udo\")\n`type part ` [valid(application.o_part)] nl\n";
    for (const std::string action : actions) {
        SCOPED_TRACE(action);
        for (const std::string file : {action + ".uda", action + ".kex"}) {
            const fs::file_status status = fs::symlink_status(udx / file);
            ASSERT_TRUE(fs::is_regular_file(status)) << file;
            EXPECT_EQ(status.permissions() & (fs::perms::group_write | fs::perms::others_write), fs::perms::none);
        }
        program += "r = uda_load(\"#/v2uru/udx/" + action + ".uda\")\n`action " + action + " ` [valid(application.a_" +
                   action + ")] nl\na = " + action + "(\"/data/drawing " + action + ".x\")\n";
    }
    ASSERT_TRUE(fs::is_regular_file(udx / "part.udo"));
    write_text("shipped.kex", program);
    const Engine_result run = run_program({(prefix / "bin/engine").string(), "-batch", "-config_dir",
                                           (fs::current_path() / "site").string(), "-start", "shipped.kex"},
                                          {"HOME=" + fs::current_path().string()});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("type part true\n"), std::string::npos) << run.out;
    for (const std::string action : actions) {
        EXPECT_NE(run.out.find("action " + action + " true\n"), std::string::npos) << action << run.out;
        // The chosen file reaches the action's program as the user gave it.
        EXPECT_NE(run.out.find("ERROR: no converter for IGES, DXF or DWG files is installed: /data/drawing " +
                               action + ".x was neither read nor written.\n"),
                  std::string::npos)
                << action << run.out;
    }
    EXPECT_EQ(run.out.find("not loaded"), std::string::npos) << run.out;
}

// The parts list's line and header of "#/symbols" and "#/sym_30b" as the
// installation ships them: the installed program draws a summed list of
// three balloons of two parts with each of them, a row a part with its
// texts.
TEST(V2uru_installation, TheInstalledPartsListDefinitionsDrawASummedList)
{
    clear_scratch();
    const fs::path prefix = fs::current_path() / "prefix";
    const Engine_result installed = run_program(
            {"/usr/bin/env", "cmake", "--install", ZOR_BUILD_DIR, "--prefix", prefix.string(), "--strip"}, {}, 120);
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    for (const std::string folder : {"symbols", "sym_30b"}) {
        SCOPED_TRACE(folder);
        for (const char* file : {"bomline.uda", "bomline.udo", "bomheader.uda", "bomheader.udo"}) {
            const fs::file_status status = fs::symlink_status(prefix / "lib/zor" / folder / file);
            ASSERT_TRUE(fs::is_regular_file(status)) << file;
            EXPECT_EQ(status.permissions() & (fs::perms::group_write | fs::perms::others_write), fs::perms::none);
        }
        write_text("list.kex", std::string(bom_balloon_functions) + bom_rows_function +
                                       "r = part_to_list(\"sum\", \"#/" + folder +
                                       "/bomline.uda\", pt(0, 100), {bal(\"5\", \"Pin\", \"2\", 0), "
                                       "bal(\"4\", \"Disc\", \"1\", 20), bal(\"5\", \"Pin\", \"2\", 40)})\n"
                                       "`made ` [valid(r)] nl\nrows()\n");
        const Engine_result run = run_program({(prefix / "bin/engine").string(), "-batch", "-config_dir",
                                               (fs::current_path() / "site").string(), "-start", "list.kex"},
                                              {"HOME=" + fs::current_path().string()});
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("made true\nrow 4 | 1 | Disc\nrow 5 | 4 | Pin\nballoons 4\n"), std::string::npos)
                << run.out;
    }
}

}  // namespace
