// A user-defined action's file moved to another folder with its KEX
// program: loaded from there in a later run, the action runs the program
// beside the file it was loaded from, not one where it was saved.

#include "engine_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(DefinitionFiles, AnActionLoadedFromAnotherFolderRunsTheProgramBesideItsFile)
{
    clear_scratch();
    fs::create_directories("made");
    write_text("program.kex", "function execute(action)\n  `ran ` [action.type.name] nl\n  return (true)\nend\n");
    write_text("define.kex", "function n(k)\n  return ({0, 0, 0, k})\nend\n"
                             "r = uda_master(\"moved\")\n"
                             "r = uda_define({n(1), n(2), {\"temporary\", \"drop\"}, {\"no_icon\"}, \"uda_result_no\", "
                             "{}, {}, \"moved\", true, \"program.kex\", {\"\", \"\"}})\n"
                             "s = uda_save(application.a_moved, false, false, \"made/moved.uda\", \"made\")\n"
                             "`saved ` [valid(s)] nl\n");
    const Engine_result made = run_engine({"-batch", "-start", "define.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    ASSERT_NE(made.out.find("saved true"), std::string::npos) << made.out;
    ASSERT_TRUE(fs::is_regular_file("made/moved.kex")) << made.out;

    fs::rename("made", "elsewhere");
    write_text("run.kex", "r = uda_load(\"elsewhere/moved.uda\")\n`loaded ` [valid(r)] nl\nm = moved()\n");
    const Engine_result run = run_engine({"-batch", "-start", "run.kex"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("loaded true\nran moved\n"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists("made")) << "the program was looked for where the file was saved\n" << run.out;
}

} // namespace
