// The interactive run without a screen: a batch run with the graphics flag
// runs the start file, writes the layers back and runs the stop file, but
// never enters the main loop nor stops the help viewer.

#include <gtest/gtest.h>

#include "geo_schema.h"
#include "dia_test_put_back.h"

#include "dialog_run/dia_run.h"
#include "dialog/dia_state.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"
#include "file_io/his_history.h"
#include "frame/ima_icon_cache.h"
#include "pcl/pcl_startup.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Creates the directories above the file first; a bare name such as "start.kex" has no parent and
// skips that. The temporary stream closes at the end of its statement, so the file is complete on
// return.
void write_file(const fs::path& path, const std::string& text)
{
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Returns at most n bytes. The text is cut to what was really read, so a short file gives a
// shorter text and a missing one an empty text, which fails a comparison without crashing.
std::string file_head(const fs::path& path, std::size_t n)
{
    std::ifstream in(path, std::ios::binary);
    std::string text(n, '\0');
    in.read(text.data(), static_cast<std::streamsize>(n));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// Each case works in a new directory "run" with its own model and installation. The run flags,
// services and histories are global, so they are set or put back around each case.
class Run : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static, so that the arguments stay writable and alive after SetUp returns; the start
        // file prints them later, during dia_run.
        static char program[] = "engine";
        static char first[] = "one";
        static char second[] = "two";
        static char* argv[] = {program, first, second, nullptr};
        // A fresh directory: files of an earlier run would carry their history.
        fs::remove_all("run");
        fs::create_directories("run");
        // The relative paths in the cases count from here, and TearDown steps back out, so the
        // next case finds "run" in the same place.
        fs::current_path("run");
        pcl_start(3, argv);
        // Both flags are set for every case because some cases change them: a batch run without
        // write-back is the starting point.
        fut_batch = true;
        fut_writeback = false;
        // Remembers the services now installed, so that TearDown can put them back after a case
        // has installed its own.
        module_services = dia_test_installed(dia_install_run_services);
        model = geo_new_model("m");
        ASSERT_NE(model, nullptr);
        // The installation: an icon cache per application, the help program.
        install = fs::current_path() / "install";
        fs::create_directories(install);
        fut_set_install_dir(install.c_str());
        ASSERT_TRUE(Zor_icon_cache::init_session_headless(48, 48, true));
        Zor_applic_array& applications = glob_applic_array();
        // Writes the icon cache of each application to <name>/<name>.bitm below the installation
        // directory, where the directory and the file share the application's name.
        for (int i = 0; i < applications.count(); ++i) {
            const std::string name = applications[i]->get_name();
            fs::create_directories(install / name);
            ASSERT_TRUE(Zor_icon_cache::get_icon_cache(i)->write_to_file((install / name / (name + ".bitm")).c_str(),
                                                                         false));
        }
        // This script would print "viewer stopped", so the exact output compared in the cases also
        // shows that it did not run.
        write_file(install / "zorrun/kex/call_help.kex", "function StopViewer ()\n `viewer stopped` nl\nend\n");
        // Prints argument 0 and then the argument list. With the path in place of the program
        // name, the line reads "start: start.kex one two".
        write_file("start.kex", "`start: ` [kex_arg_0] \nfor a in kex_argument_list do ` ` [a] end\nnl\n");
        write_file("stop.kex", "`stop` nl\n");
    }
    void TearDown() override
    {
        // A service object that a case installed is a local of the test body and is already
        // destroyed, so the module's own must come back before anything calls the services again.
        dia_test_put_back(dia_install_run_services, module_services);
        glob_zor_history.remove_all_histories();
        fut_set_install_dir("");
        fs::current_path("..");
    }

    // A layer of the root basket whose model comes from (and goes back to) a file.
    Zor_object* model_with_file(Zor_object* m, const fs::path& path)
    {
        // The model itself is returned, so the call can be wrapped around dbm_new_model.
        m->get_user_rec()->file_name = path.c_str();
        return m;
    }

    Zor_object* model = nullptr;
    fs::path install;
    // The module's services, which the cases that grant or refuse the
    // write access themselves stand in for.
    Dia_run_interface* module_services = nullptr;
};

TEST(RunArguments, TheVectorHoldsThePathThenTheProgramsArgumentsUpToTwentyEntries)
{
    std::vector<std::string> storage;
    std::vector<char*> argv;
    for (int i = 0; i < 30; ++i)
        storage.push_back("a" + std::to_string(i));
    // A second loop, because the vector moves its strings as it grows; pointers taken during the
    // first loop could be left dangling.
    for (std::string& s : storage)
        argv.push_back(s.data());
    struct Case {
        int argc;
        std::size_t size;
    };
    // The path takes the place of argv[0], so argc 3 gives the path, a1 and a2. An argc of 0 still
    // gives the path alone, and from 21 on the result stays at 20 entries.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{3, 3}, Case{20, 20}, Case{21, 20}, Case{30, 20}}) {
        const std::vector<std::string> got = dia_run_arguments("#/s.kex", c.argc, argv.data());
        ASSERT_EQ(got.size(), c.size) << c.argc;
        EXPECT_EQ(got[0], "#/s.kex");
        for (std::size_t i = 1; i < got.size(); ++i)
            EXPECT_EQ(got[i], storage[i]) << c.argc;
    }
}

TEST_F(Run, ABatchRunWithGraphicsRunsTheStartAndStopFilesButNoMainLoopAndNoViewerStop)
{
    Mes_print_capture out;
    EXPECT_EQ(dia_run("start.kex", "stop.kex", true), 0);
    EXPECT_EQ(out.text(), "Processing KEX file\nstart: start.kex one two\nProcessing KEX file\nstop\n");
    EXPECT_FALSE(dia_is_gui_ready());
    EXPECT_FALSE(fau_graphic_available);
    EXPECT_FALSE(dia_main_loop_started());
}

TEST_F(Run, WithoutGraphicsABatchRunStillRunsItsFilesAndAnInteractiveOneNothing)
{
    {
        // The capture ends with its block, so the interactive run below is compared against an
        // output of its own.
        Mes_print_capture out;
        EXPECT_EQ(dia_run("start.kex", "stop.kex", false), 0);
        EXPECT_EQ(out.text(), "Processing KEX file\nstart: start.kex one two\nProcessing KEX file\nstop\n");
    }
    // Neither batch nor graphics: not even the start file runs, yet the result is still 0.
    fut_batch = false;
    Mes_print_capture out;
    EXPECT_EQ(dia_run("start.kex", "stop.kex", false), 0);
    EXPECT_EQ(out.text(), "");
}

TEST_F(Run, TheFirstFailingFileGivesTheProgramStatus)
{
    Mes_print_capture out;
    // Starts at 1, so that the 0 expected first must have been written by dia_run.
    int status = 1;
    dia_run("start.kex", "stop.kex", true, &status);
    EXPECT_EQ(status, 0);
    dia_run("missing.kex", "stop.kex", true, &status);
    // The stop file succeeds after the missing start file, yet the status keeps the earlier
    // failure.
    EXPECT_EQ(status, -3);
}

TEST_F(Run, AStartFileThatCannotBeReadIsReportedAndTheRunGoesOn)
{
    Mes_print_capture out;
    // The return value stays 0 although the start file is missing; that failure goes into the
    // optional status argument.
    EXPECT_EQ(dia_run("missing.kex", "stop.kex", true), 0);
    EXPECT_EQ(out.text(), "Processing KEX file\nFile  missing.kex  cannot be opened for read access\n"
                          "Processing KEX file\nstop\n");
}

TEST_F(Run, WriteBackSavesEveryLayerWithAFileAndPassesOverTheOthers)
{
    fut_writeback = true;
    model_with_file(model, fs::current_path() / "m.mod");
    // This layer gets no file name, and the write-back has to pass over it without turning the
    // result into a failure.
    Zor_object* second = dbm_new_model("n", "", false, false, nullptr, nullptr);
    ASSERT_NE(second, nullptr);
    // Kept for comparison: going through the layers must leave the same basket active as before.
    Zor_basket_rec* active = dbm_get_active_basket();
    Mes_print_capture out;
    // Null for both files means that neither script runs, which leaves the write-back as the work
    // of this run.
    EXPECT_EQ(dia_run(nullptr, nullptr, true), 0);
    EXPECT_EQ(file_head("m.mod", 12), "01 Zor Model");
    EXPECT_EQ(dbm_get_active_basket(), active);
    // The history of the written file names the write-back.
    Zor_string_list entries;
    ASSERT_TRUE(glob_zor_history.extract_history_string_intern("m.mod", entries));
    EXPECT_NE(std::string(entries.buffer()).find("saved in -write_back"), std::string::npos);
}

TEST_F(Run, AFailedWriteBackIsReportedForEachLayerAndTheRunFails)
{
    fut_writeback = true;
    // The directory does not exist, so the file cannot be created and the write fails.
    model_with_file(model, fs::current_path() / "no_such_dir" / "m.mod");
    // The good layer lies between two failing ones, so a write-back that stopped at the first
    // failure would be noticed.
    Zor_object* second = model_with_file(dbm_new_model("n", "", false, false, nullptr, nullptr),
                                         fs::current_path() / "n.mod");
    Zor_object* third = model_with_file(dbm_new_model("o", "", false, false, nullptr, nullptr),
                                        fs::current_path() / "gone" / "o.mod");
    (void)third;
    ASSERT_NE(second, nullptr);
    Mes_print_capture out;
    // Unlike a missing start file, a layer that cannot be written does change the return value, to
    // 1.
    EXPECT_EQ(dia_run(nullptr, nullptr, true), 1);
    // The good layer is still written; each failure has its line.
    EXPECT_EQ(file_head("n.mod", 12), "01 Zor Model");
    const std::string text = out.text();
    EXPECT_NE(text.find("ERROR: dia_write_back_layer - the model could not be written to  " +
                        (fs::current_path() / "no_such_dir" / "m.mod").string()),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("ERROR: dia_write_back_layer - the model could not be written to  " +
                        (fs::current_path() / "gone" / "o.mod").string()),
              std::string::npos)
        << text;
}

TEST_F(Run, AReadOnlyLayerIsWrittenOnlyWithWriteAccessWhichIsReleasedAfterwards)
{
    // Grants or refuses as told and records the calls in order, by file name alone so that the
    // expected lists do not depend on the working directory.
    struct Access : Dia_run_interface {
        bool grant = false;
        std::vector<std::string> calls;
        zor_boolean grant_write_access(const char* path) override
        {
            calls.push_back(std::string("grant ") + fs::path(path).filename().string());
            return grant;
        }
        void release_write_access(const char* path) override
        {
            calls.push_back(std::string("release ") + fs::path(path).filename().string());
        }
    } access;
    dia_install_run_services(&access, "test");
    model_with_file(model, fs::current_path() / "m.mod");
    model->get_user_rec()->read_only = true;

    Mes_print_capture out;
    EXPECT_FALSE(dia_write_back_layer(model));
    EXPECT_FALSE(fs::exists("m.mod"));
    EXPECT_NE(out.text().find("ERROR: dia_write_back_layer - no write access to  "), std::string::npos);
    // A refused access is not released: the release belongs to a grant that succeeded.
    EXPECT_EQ(access.calls, (std::vector<std::string>{"grant m.mod"}));

    access.grant = true;
    access.calls.clear();
    EXPECT_TRUE(dia_write_back_layer(model));
    EXPECT_TRUE(fs::exists("m.mod"));
    // The release follows the grant, so the access does not outlast the write.
    EXPECT_EQ(access.calls, (std::vector<std::string>{"grant m.mod", "release m.mod"}));
}

TEST_F(Run, ALayerNotToBeWrittenOrWithoutFileIsPassedOverAsNoFailure)
{
    // Overrides a single question; the others keep the answers of Dia_run_interface.
    struct Not_written : Dia_run_interface {
        zor_boolean not_to_be_written(Zor_object*) override { return true; }
    } services;
    // Has to come before the file name is set: true means that nothing failed, not that something
    // was written.
    EXPECT_TRUE(dia_write_back_layer(model)); // no file name
    model_with_file(model, fs::current_path() / "m.mod");
    dia_install_run_services(&services, "test");
    // Now the layer has a file name, so it is the service's answer that keeps it from being
    // written, and the result is again true.
    EXPECT_TRUE(dia_write_back_layer(model));
    EXPECT_FALSE(fs::exists("m.mod"));
}

} // namespace
