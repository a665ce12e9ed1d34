// The runner starts as the engine does: the installation directory is
// known and the tables of the file history and of the location table are
// there for programs.

#include "pcl_fixture.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "zor_test_paths.h"

namespace {

// Runs the runner twice as separate processes. The first saves start.mod and the second only asks
// about it, so what the second prints about the model can come only from the file on disk.
TEST(Start, ProgramsReachTheHistoryAndLocationTablesAndTheInstallationDirectory)
{
    {
        // Both programs are written and closed before any runner starts. fclose flushes the
        // buffered text, and without it the child process could read a short or empty file.
        std::FILE* f = std::fopen("start_saved.kex", "w");
        ASSERT_NE(f, nullptr);
        std::fputs("p = point_xy (1.0, 2.0)\n", f);
        std::fclose(f);
        f = std::fopen("start.kex", "w");
        ASSERT_NE(f, nullptr);
        // Text between backquotes comes out as it stands and a bracketed expression as its value,
        // so each line labels its own answer. The history line prints a comparison and not the
        // length, so it reads "true" however many entries the save wrote.
        std::fputs("`model ` [len (is_zor_model (\"start.mod\"))] nl\n"
                   "`history ` [len (get_history (\"start.mod\")) > 0] nl\n"
                   "`directory ` [program.directory] nl\n",
                   f);
        std::fclose(f);
    }
    // This has to come before the second run, because start.kex opens start.mod by name. ASSERT
    // ends the test here if the save fails, so a missing model isn't reported as wrong table
    // contents.
    ASSERT_EQ(run_runner({"-save", "start.mod", "start_saved.kex"}, "start_saved.out"), 0);
    ASSERT_EQ(run_runner({"start.kex"}, "start.out"), 0);
    // The expected directory is the one that holds the runner binary, with symbolic links and dot
    // parts resolved. canonical throws when the path doesn't exist. The comparison below is exact,
    // so program.directory has to print the resolved form without a trailing slash.
    std::string directory = std::filesystem::canonical(std::filesystem::path(PCL_RUNNER).parent_path()).string();
    // Four words and the file's type node.
    EXPECT_EQ(read_file("start.out"), "model 5\nhistory true\ndirectory " + directory + "\nstatus 0\n");
    for (const char* file : {"start_saved.kex", "start_saved.out", "start.kex", "start.out", "start.mod"})
        std::remove(file);
}

// Compares the whole listing as one string, so an interface added, dropped, renamed or installed
// in another order fails the test. A change to the installation order needs the same change in the
// text below.
TEST(Start, TheStartUpListsTheInterfacesItInstalled)
{
    {
        // Opening for writing and closing at once leaves an empty program. It prints nothing
        // itself, so the output holds just the listing and the final status line.
        std::FILE* f = std::fopen("interfaces.kex", "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    ASSERT_EQ(run_runner({"-interfaces", "interfaces.kex"}, "interfaces.out"), 0);
    // The script runner and the model files first, then the basic module's
    // answers to the lower libraries, in the order its connection installs them.
    EXPECT_EQ(read_file("interfaces.out"), "interface zor script kex\n"
                                           "interface dbm files file_io\n"
                                           "interface basic filename basic records\n"
                                           "interface file_io basic basic\n"
                                           "interface zor application dbm\n"
                                           "interface dbm basic basic\n"
                                           "interface pcl basic basic\n"
                                           "interface pcl popup values basic\n"
                                           "interface raster model preview basic\n"
                                           "interface raster viewer basic image\n"
                                           "interface frame program basic\n"
                                           "interface frame script basic\n"
                                           "interface frame settings basic\n"
                                           "interface dialog event data basic\n"
                                           "interface dialog create host basic\n"
                                           "interface dialog value events basic\n"
                                           "interface frame main settings basic\n"
                                           "interface frame function keys basic\n"
                                           "interface frame menu dialog basic\n"
                                           "interface frame quit basic\n"
                                           "interface dialog run basic\n"
                                           "interface basic values display basic\n"
                                           "interface basic event dialog basic\n"
                                           "interface basic ud schema basic\n"
                                           "interface basic configuration ui basic\n"
                                           "interface basic options ui basic\n"
                                           "interface pcl attributes basic\n"
                                           "status 0\n");
    std::remove("interfaces.kex");
    std::remove("interfaces.out");
}

// The start loads the user's tables from the module's configuration
// directory: a recent file joins the list that was there instead of
// replacing it.
TEST(Start, TheUsersTablesAreLoadedAtStart)
{
    // The list has to be in place before the runner starts, since it is read during start-up.
    // create_directories accepts a directory that is already there.
    const std::filesystem::path config = std::filesystem::path(runner_home()) / "zor_config";
    std::filesystem::create_directories(config);
    {
        // Mode "w" empties a list left by an earlier run, so the count starts from exactly two
        // entries.
        std::FILE* f = std::fopen((config / "RecentFileList.lta").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("/models/one.mod\n/models/two.mod\n", f);
        std::fclose(f);
        f = std::fopen("recent.kex", "w");
        ASSERT_NE(f, nullptr);
        // Two entries loaded plus one added gives 3. Had the start ignored the file, the size
        // would be 1.
        std::fputs("RecentFileListAdd (\"/models/three.mod\")\n`recent ` [RecentFileListGetSize ()] nl\n", f);
        std::fclose(f);
    }
    ASSERT_EQ(run_runner({"recent.kex"}, "recent.out"), 0);
    EXPECT_EQ(read_file("recent.out"), "recent 3\nstatus 0\n");
    // The file is read after the runner has ended, which shows that the longer list was also
    // written back, with the new entry last and the old order kept.
    EXPECT_EQ(read_file((config / "RecentFileList.lta").string()),
              "/models/one.mod\n/models/two.mod\n/models/three.mod\n");
    // Removes the directory with everything in it, so a later run with the same home doesn't find
    // these three entries.
    std::filesystem::remove_all(config);
    std::remove("recent.kex");
    std::remove("recent.out");
}

}  // namespace
