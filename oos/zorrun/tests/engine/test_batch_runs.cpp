// Batch runs of the engine: a program builds a model with the basic module
// and "-writeback" saves it, the model-file reader reads it back; and every
// way a batch run fails ends it with a non-zero status and a reason.

#include "engine_process.h"

#include "basic_core/basic_register.h"
#include "d23bs_core/d23bs_register.h"
#include "d2con_core/d2con_register.h"
#include "v2uru_core/v2uru_register.h"
#include "lavis_core/lavis_register.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "file_io/fil_userdefs.h"
#include "runtime/fut.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "zor_test_paths.h"

namespace fs = std::filesystem;

namespace {

const char* const make_program = "app = application\n"
                                 "s = new_object(app.o_scalar)\n"
                                 "g = new_object(app.o_group)\n"
                                 "name(s, \"answer\")\n"
                                 "name(g, \"parts\")\n"
                                 "`made ` [s.name] ` ` [g.name] nl\n";

// Unnamed objects (the empty object every model holds) are left out.
const char* const show_program =
    "for o in root.list_all do\n  if valid(o.name) then `object ` [o.name] ` ` [o.type.name] nl end\nend\n";

// The names and types of the objects of a model file as this process reads it.
std::set<std::string> read_back(const std::string& path, bool* ok)
{
    static bool registered = false;
    if (!registered) {
        registered = true;
        // The modules the engine registers: its models hold their objects.
        basic_module_register();
        d23bs_module_register();
        lavis_module_register();
        d2con_module_register();
        v2uru_module_register();
        dbm_init_applications();
        fut_batch = true;
        fil_connect_object_system();
    }
    zor_node_rec* kind = dbm_blob_kind("model");
    Zor_object* model = dbm_new_model("loaded", path.c_str(), false, false, nullptr, kind);
    Zor_fil_model_input_class reader(kind, model->get_user_rec(), path.c_str(), false,
                                     Zor_fil_model_input_class::source_file, nullptr, true);
    if (reader.ok())
        reader.read(true, false);
    *ok = reader.ok();
    std::set<std::string> objects;
    for (Zor_object* o = model->get_user_rec()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        objects.insert(std::string(o->get_name() != nullptr ? o->get_name() : "?") + " " + o->get_main_type()->name);
    return objects;
}

TEST(BatchRun, AProgramBuildsAModelThatWritebackSavesAndBothReadersReadBack)
{
    clear_scratch();
    write_text("make.kex", make_program);
    const Engine_result made = run_engine({"-batch", "-writeback", "-start", "make.kex", "first.mod"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_NE(made.out.find("File  first.mod  is not a Tarsel model, a new model will be initialised\n"),
              std::string::npos);
    EXPECT_NE(made.out.find("made answer parts\n"), std::string::npos) << made.out;
    EXPECT_EQ(made.err, "");
    ASSERT_TRUE(fs::exists("first.mod"));
    EXPECT_EQ(read_text("first.mod").substr(0, 12), "01 Zor Model");

    bool ok = false;
    const std::set<std::string> objects = read_back("first.mod", &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(objects.count("answer scalar") == 1 && objects.count("parts group") == 1) << objects.size();

    write_text("show.kex", show_program);
    const Engine_result shown = run_engine({"-batch", "-start", "show.kex", "first.mod"});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("object answer scalar\nobject parts group\n"), std::string::npos) << shown.out;
    EXPECT_EQ(shown.out.find("not a Tarsel model"), std::string::npos);
}

// The README's drawing example builds its plate in batch (it opens the 2D
// viewport only with a display) and the model it saves holds the plate's
// lines and hole.
TEST(BatchRun, TheDrawingExampleBuildsItsPlate)
{
    clear_scratch();
    const Engine_result made = run_engine(
        {"-batch", "-writeback", "-start", std::string(ZOR_SOURCE_DIR) + "/examples/drawing.kex", "plate.mod"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_NE(made.out.find("made the plate: 80 x 50, with its hole: true\n"), std::string::npos) << made.out;
    bool ok = false;
    const std::set<std::string> objects = read_back("plate.mod", &ok);
    EXPECT_TRUE(ok);
    int lines = 0, circles = 0;
    for (const std::string& o : objects) {
        lines += o.size() > 5 && o.compare(o.size() - 5, 5, " line") == 0;
        circles += o.size() > 7 && o.compare(o.size() - 7, 7, " circle") == 0;
    }
    EXPECT_GE(lines, 1) << objects.size();
    EXPECT_GE(circles, 1) << objects.size();
}

// The run command's example (scripts/run -batch): a model written by the
// first program and listed by the second. The two counts differ, and the
// programs and the examples' page say which objects each one counts.
TEST(BatchRun, TheFirstExamplesSayWhichObjectsTheirCountsCount)
{
    clear_scratch();
    const std::string examples = std::string(ZOR_SOURCE_DIR) + "/examples/";
    const Engine_result made =
        run_engine({"-batch", "-writeback", "-start", examples + "first_model.kex", "first.mod"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const Engine_result shown = run_engine({"-batch", "-start", examples + "show_model.kex", "first.mod"});
    ASSERT_EQ(shown.status, 0) << shown.out << shown.err;
    int written = 0, actions = 0, listed = 0;
    const std::size_t writing = made.out.find("Writing ");
    ASSERT_NE(writing, std::string::npos) << made.out;
    ASSERT_EQ(std::sscanf(made.out.c_str() + writing, "Writing %d objects and %d actions", &written, &actions), 2);
    const std::size_t holds = shown.out.find("\" holds ");
    ASSERT_NE(holds, std::string::npos) << shown.out;
    ASSERT_EQ(std::sscanf(shown.out.c_str() + holds, "\" holds %d objects in use", &listed), 1) << shown.out;
    EXPECT_NE(written, listed);
    EXPECT_NE(made.out.find("the engine writes the model: its own user object, the objects in use and the deleted "
                            "objects it keeps\n"),
              std::string::npos)
        << made.out;
    EXPECT_NE(shown.out.find("objects in use (with its own user object and the ones the modules make on reading):\n"),
              std::string::npos)
        << shown.out;
    // One line a listed object.
    int lines = 0;
    for (std::size_t at = shown.out.find('\n', holds); at != std::string::npos; at = shown.out.find('\n', at + 1))
        lines += shown.out.compare(at + 1, 2, "  ") == 0;
    EXPECT_EQ(lines, listed) << shown.out;
    // The page's words, whatever their line breaks.
    std::string page;
    for (const char c : read_text(examples + "README.md"))
        if (!std::isspace(static_cast<unsigned char>(c)))
            page += c;
        else if (!page.empty() && page.back() != ' ')
            page += ' ';
    const std::string told = "written as " + std::to_string(written) + " objects and read back as " +
                             std::to_string(listed) + ".";
    EXPECT_NE(page.find(told), std::string::npos) << "examples/README.md should say: " << told;
}

// A program executes the basic module's events with their data: naming,
// unnaming, deleting and undeleting an object.
TEST(BatchRun, AProgramExecutesTheBasicModulesEvents)
{
    clear_scratch();
    write_text("events.kex", "s = new_object(application.o_scalar)\n"
                             "set_name_event({s, \"named\"})\n"
                             "`name ` [s.name] nl\n"
                             "set_name_event({s, \"\"})\n"
                             "`named ` [valid(s.name)] nl\n"
                             "del_obj_event(s)\n"
                             "`deleted ` [s.deleted] nl\n"
                             "undo_del_obj_event(s)\n"
                             "`deleted ` [s.deleted] nl\n");
    const Engine_result r = run_engine({"-batch", "-start", "events.kex"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("name named\nnamed false\ndeleted true\ndeleted false\n"), std::string::npos) << r.out;
}

TEST(BatchRun, AModelNamedReadOnlyIsLoadedButNotWrittenBack)
{
    clear_scratch();
    write_text("make.kex", make_program);
    ASSERT_EQ(run_engine({"-batch", "-writeback", "-start", "make.kex", "m.mod"}).status, 0);
    const std::string before = read_text("m.mod");
    write_text("ro.kex", "`read_only ` [top.read_only] nl\n");
    const Engine_result r = run_engine({"-batch", "-start", "ro.kex", "-read_only", "m.mod"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("read_only true"), std::string::npos) << r.out;
    EXPECT_EQ(read_text("m.mod"), before);
}

// A damaged record that reads as the end of the model (here the name count
// of a default object's record) leaves the rest of the file unread: the
// load fails, saying where it stopped, and "-writeback" leaves the file as
// it was.
TEST(BatchRun, AModelReadInPartIsNotLoadedNorWrittenBack)
{
    clear_scratch();
    write_text("make.kex", make_program);
    ASSERT_EQ(run_engine({"-batch", "-writeback", "-start", "make.kex", "m.mod"}).status, 0);
    std::string damaged = read_text("m.mod");
    const std::size_t name = damaged.find(std::string("empty_string\0", 13));
    ASSERT_NE(name, std::string::npos);
    damaged.replace(name - 4, 4, std::string("\0\0\0\x80", 4));
    write_text("m.mod", damaged);
    write_text("show.kex", show_program);
    const Engine_result r = run_engine({"-batch", "-writeback", "-start", "show.kex", "m.mod"});
    EXPECT_EQ(r.status, 3) << r.out;
    EXPECT_EQ(r.err, "engine: the model m.mod was not loaded\n");
    EXPECT_NE(r.out.find("m.mod was not loaded: the read stopped at file position " + std::to_string(name) + "."),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("object answer scalar"), std::string::npos) << r.out;
    EXPECT_EQ(read_text("m.mod"), damaged);
}

// Every failure of a batch run: its status, its reason, and the messages
// that say more on standard output.
TEST(BatchRun, EveryFailureEndsWithItsStatusAndAOneLineReason)
{
    clear_scratch();
    write_text("make.kex", make_program);
    ASSERT_EQ(run_engine({"-batch", "-writeback", "-start", "make.kex", "good.mod"}).status, 0);
    const std::string good = read_text("good.mod");
    write_text("cut.mod", good.substr(0, good.size() / 2));
    write_text("syntax.kex", "x = (1 +\n");
    write_text("runtime.kex", "x = undefined_function_here(1)\n");
    write_text("notes.txt", "no model\n");
    write_text("old.top", std::string("01 VEK model") + std::string(40, '\0'));
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* reason;  // the line on standard error
        const char* message; // part of standard output
    };
    const Case cases[] = {
        {{"-batch", "-start", "syntax.kex"}, 4, "engine: the program syntax.kex failed (status", "syntax.kex"},
        {{"-batch", "-start", "runtime.kex"}, 4, "engine: the program runtime.kex failed (status", "runtime.kex"},
        {{"-batch", "-start", "missing.kex"}, 4, "engine: the program missing.kex failed (status -3)",
         "File  missing.kex  cannot be opened for read access"},
        {{"-batch", "cut.mod"}, 3, "engine: the model cut.mod was not loaded", "cut.mod  not loaded"},
        {{"-batch", "old.top"}, 3, "engine: the V3 model old.top cannot be converted",
         "The V3 model  old.top  cannot be converted"},
        {{"-writeback", "notes.txt"}, 3, "engine: the file notes.txt is no model", "notes.txt  not loaded"},
    };
    for (const Case& c : cases) {
        const Engine_result r = run_engine(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back() << "\n" << r.out;
        EXPECT_EQ(r.err.rfind(c.reason, 0), 0u) << c.args.back() << ": " << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args.back() << ": " << r.out;
    }
    EXPECT_EQ(read_text("notes.txt"), "no model\n") << "a file that is no model was written over";
}

// A file that is there but is no model gets one message, that it was not
// loaded, under the path its name stands for (a long one on a line of its
// own); the run fails and the file stays as it was.
TEST(BatchRun, AFileThatIsNoModelIsReportedOnceAsNotLoaded)
{
    clear_scratch();
    write_text("x.mod", "hi\n");
    write_text("notes.txt", "no model at all, but longer than a header\n");
    const std::string home = fs::current_path().string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"-batch", "x.mod"}, "x.mod  not loaded"},
        {{"-writeback", "x.mod"}, "x.mod  not loaded"},
        {{"-batch", "~/notes.txt"}, home + "/notes.txt\n  not loaded"},
    };
    for (const Case& c : cases) {
        const Engine_result r = run_engine(c.args);
        const std::string& named = c.args.back();
        EXPECT_EQ(r.status, 3) << named;
        EXPECT_EQ(r.err, "engine: the file " + named + " is no model\n");
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        // The reader's own message says "was not loaded:"; the load's message comes once.
        EXPECT_EQ(r.out.find("  not loaded"), r.out.rfind("  not loaded")) << "more than once: " << r.out;
        EXPECT_EQ(r.out.find("is not a Tarsel model"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
    }
    EXPECT_EQ(read_text("x.mod"), "hi\n");
}

// A model that fails to load is named as the command line names it, not
// by the path its name resolved to (without the model extension added,
// "~" not expanded).
TEST(BatchRun, AModelThatFailsToLoadIsNamedAsTheCommandLineNamesIt)
{
    clear_scratch();
    write_text("make.kex", make_program);
    ASSERT_EQ(run_engine({"-batch", "-writeback", "-start", "make.kex", "good.mod"}).status, 0);
    const std::string good = read_text("good.mod");
    fs::create_directories("sub");
    write_text("sub/cut.mod", good.substr(0, good.size() / 2));
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"-batch", "sub/cut"}, "\nsub/cut  not loaded"},
        {{"-batch", "~/sub/cut.mod"}, "\n~/sub/cut.mod  not loaded"},
        {{"-batch", "-read_only", "~/sub/cut"}, "\n~/sub/cut  not loaded"},
    };
    for (const Case& c : cases) {
        const Engine_result r = run_engine(c.args);
        const std::string& named = c.args.back();
        EXPECT_EQ(r.status, 3) << named;
        EXPECT_EQ(r.err, "engine: the model " + named + " was not loaded\n");
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        // The reader's own message says "was not loaded:"; the load's message comes once.
        EXPECT_EQ(r.out.find("  not loaded"), r.out.rfind("  not loaded")) << "more than once: " << r.out;
    }
}

TEST(BatchRun, AJournalThatCannotBeWrittenIsReportedAtOnceAndFailsTheRun)
{
    clear_scratch();
    write_text("make.kex", make_program);
    // A journal that grows past the file-size limit fails as one onto a
    // full disk does; the limit leaves room for the run's own output.
    write_text("long.kex", "s = new_object(application.o_scalar)\n"
                           "name(s, \"" + std::string(3000, 'n') + "\")\n"
                           "`made answer parts` nl\n");
    const Engine_result full = run_engine({"-batch", "-protocol", "big.kex", "-start", "long.kex"}, {}, [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{2048, 2048};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(full.status, 5) << full.out;
    const auto reported = full.out.find("ERROR: the journal  big.kex  cannot be written (File too large); "
                                        "it stops here");
    ASSERT_NE(reported, std::string::npos) << full.out;
    // At once: before the program's own output that follows the statement.
    EXPECT_LT(reported, full.out.find("made answer parts"));
    EXPECT_EQ(full.err, "engine: the journal big.kex could not be written\n");

    // Only a regular file takes a journal: a FIFO would hold the run once
    // the pipe is full, a device swallow it.
    ASSERT_EQ(::mkfifo("j.fifo", 0600), 0);
    for (const char* path : {"no_such_dir/j.kex", "j.fifo", "/dev/full"}) {
        const Engine_result refused = run_engine({"-batch", "-protocol", path, "-start", "make.kex"});
        EXPECT_EQ(refused.status, 5) << path << "\n" << refused.out;
        EXPECT_NE(refused.out.find(std::string("Unable to reserve file  ") + path + "  for write access"),
                  std::string::npos)
            << refused.out;
    }
    // Opened as its option is read: even a run that only prints its version
    // learns of it.
    const Engine_result version = run_engine({"-batch", "-protocol", "no_such_dir/j.kex", "-version"});
    EXPECT_EQ(version.status, 5) << version.out;
    EXPECT_NE(version.out.find("Unable to reserve file  no_such_dir/j.kex  for write access"), std::string::npos);

    const Engine_result written = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    EXPECT_EQ(written.status, 0) << written.out;
    EXPECT_NE(read_text("j.kex").find("answer"), std::string::npos) << read_text("j.kex");
}

} // namespace

namespace {

TEST(BatchRun, NumbersInTextsMayHaveADecimalCommaAndATextWithoutOneIsAnInvalidArgument)
{
    clear_scratch();
    write_text("numbers.kex", "`a ` [real(\"3,5\")] nl\n`b ` [real(\"3, 5\")] nl\n`c ` [round(\"2,5\")] ` ` [int(\"7,25\")] nl\n");
    const Engine_result good = run_engine({"-batch", "-start", "numbers.kex"});
    EXPECT_EQ(good.status, 0) << good.out;
    EXPECT_NE(good.out.find("a 3.5\nb 3\nc 3 7\n"), std::string::npos) << good.out;
    write_text("word.kex", "x = real(\"abc\")\n");
    const Engine_result bad = run_engine({"-batch", "-start", "word.kex"});
    EXPECT_EQ(bad.status, 4);
    EXPECT_NE(bad.out.find("invalid argument to real"), std::string::npos) << bad.out;
}

} // namespace

// A journal that fills the disk in the middle of a statement keeps the
// statements before it whole, and only those: its replay runs without a
// syntax error to where the first run was cut.
TEST(BatchRun, AJournalCutByAFullDiskEndsAtItsLastWholeStatement)
{
    clear_scratch();
    write_text("make.kex", make_program);
    ASSERT_EQ(run_engine({"-batch", "-protocol", "whole.kex", "-start", "make.kex"}).status, 0);
    const std::string whole = read_text("whole.kex");
    const auto first_end = whole.find('\n') + 1;
    const auto second_end = whole.find('\n', first_end) + 1;
    ASSERT_GT(second_end, first_end + 8) << whole;
    // The limit falls inside the second statement.
    const rlim_t cut = first_end + 5;
    const Engine_result r = run_engine({"-batch", "-protocol", "cut.kex", "-start", "make.kex"}, {}, [cut] {
        const rlimit limit{cut, cut};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    // (The limit cuts the run's output files too: only its status tells.)
    EXPECT_EQ(r.status, 5);
    EXPECT_EQ(read_text("cut.kex"), whole.substr(0, first_end));

    const Engine_result replayed = run_engine({"-batch", "-start", "cut.kex"});
    EXPECT_EQ(replayed.status, 0) << read_text("cut.kex") << replayed.out;
}

// A save past the file-size limit fails like one onto a full disk: the
// program reports it and goes on to its end, the old file stays.
TEST(BatchRun, ASavePastTheFileSizeLimitFailsAndTheProgramEndsInOrder)
{
    clear_scratch();
    write_text("big.mod", "kept");
    write_text("grow.kex", "i = 0\n"
                           "while i < 3000 do\n"
                           "  s = new_object(application.o_scalar)\n"
                           "  name(s, \"n\" + string(i))\n"
                           "  i = i + 1\n"
                           "end\n"
                           "r = model_save(top, false, true, \"big.mod\", \"grown\")\n"
                           "`saved ` [valid(r)] nl\n");
    const Engine_result r = run_engine({"-batch", "-start", "grow.kex"}, {}, [] {
        // The default disposition, as a user's shell hands it on.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{16384, 16384};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_NE(r.status, 128 + SIGXFSZ) << r.out << r.err;
    EXPECT_NE(r.out.find("saved false\n"), std::string::npos) << r.out << r.err;
    EXPECT_EQ(read_text("big.mod"), "kept");
}

// A save of 10 MB interrupted by an interrupt or a termination request in
// the middle of its write: the program ends by the signal, and neither the
// new file nor its temporary file is left in the folder.
TEST(BatchRun, ASaveEndedBySigintOrSigtermInTheMiddleOfItsWriteLeavesNothingBehind)
{
    const std::string program = big_save_program("model_save(model(), false, true, \"m.mod\", \"made\")");
    for (const int signal_number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal_number);
        clear_scratch();
        write_text("save.kex", program);
        const Interrupted_write w = interrupt_engine_write({"-batch", "-start", "save.kex"}, {}, "m.mod", signal_number);
        ASSERT_TRUE(w.caught) << "the save was not caught in the middle of its write\n" << w.result.out << w.result.err;
        EXPECT_EQ(w.result.status, 128 + signal_number) << w.result.out << w.result.err;
        EXPECT_EQ(temporaries_of("m.mod"), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists("m.mod"));
        EXPECT_EQ(w.result.out.find("saved"), std::string::npos) << w.result.out;
    }
}
