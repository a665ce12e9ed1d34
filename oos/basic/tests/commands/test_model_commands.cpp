// The model commands as a user's KEX program gives them to `engine -batch`:
// each case saves what it made and the model-file reader of this process
// reads it back.

#include "cmd_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Exact, case-sensitive substring search. Many callers end the part with a newline, so "left
// one\n" does not match a line "left one_more".
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The objects of a model file but its views, and how many views it holds.
std::vector<Cmd_object> model_objects(const std::vector<Cmd_object>& all, std::size_t* views = nullptr)
{
    std::vector<Cmd_object> objects;
    for (const Cmd_object& o : all)
        if (o.type != "view")
            objects.push_back(o);
    // The views are what the filter dropped: of 5 objects with 1 view, 4 are returned and the
    // count is 5 - 4 = 1. Callers that don't need the count leave the pointer null.
    if (views != nullptr)
        *views = all.size() - objects.size();
    return objects;
}

// The lines of the access program's log that name the operation.
std::vector<std::string> log_lines(const std::string& text)
{
    // Returns each line that a newline ends, empty ones included, and leaves choosing by operation
    // to the callers. A last piece without a newline is dropped: "a\n\nb" gives "a" and an empty
    // line.
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return lines;
}

// An access program that logs its five arguments, one line a call, and
// allows everything.
const char* const access_program = "file \"access.log\" output append\n"
                                   "`<` [kex_arg_0] `>`\n"
                                   "for a in kex_argument_list do `<` [a] `>` end nl\n"
                                   "return (0)\n";

}  // namespace

// Each case starts in an empty directory: the scratch directory of a
// case stays from an earlier run.
class ModelCommands : public ::testing::Test {
protected:
    void SetUp() override { clear_scratch(); }
};

// Two unnamed creations, then one with an empty string: "nothing" asks for a default name, while
// the empty string counts as a given name and is refused.
TEST_F(ModelCommands, DefaultNamesCountUpAndAnEmptyNameIsRefused)
{
    // The scalar is created without saying in which model. Finding it in second.mod shows it went
    // into new_model_2, the last model created successfully.
    const Engine_result run = cmd_run_kex("create.kex",
                                          "r1 = model_create(nothing)\n"
                                          "r2 = model_create(nothing)\n"
                                          "r3 = model_create(\"\", \"d2\")\n"
                                          "for m in models do `model ` [m.name] ` ` [m.read_only] nl end\n"
                                          "m = model(\"new_model_2\")\n"
                                          "s = new_object(application.o_scalar)\n"
                                          "name(s, \"second\")\n"
                                          "model_save(m, false, true, \"second.mod\", \"kept\")\n");
    EXPECT_TRUE(contains(run.out, "model new_model_1 false\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "model new_model_2 false\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "No name was specified")) << run.out;
    EXPECT_FALSE(contains(run.out, "model \n")) << run.out;
    // A batch run's viewports have no windows: nothing to report about them.
    EXPECT_FALSE(contains(run.out, "ERROR")) << run.out;
    bool ok = false;
    // The saved file is the evidence here, read by this process rather than taken from the
    // engine's output.
    const std::vector<Cmd_object> objects = cmd_read_model("second.mod", &ok);
    ASSERT_TRUE(ok);
    EXPECT_NE(cmd_find(objects, "second"), nullptr);
}

TEST_F(ModelCommands, LoadingATextFileLoadsNothing)
{
    write_text("notes.txt", "not a model at all\n");
    const Engine_result run = cmd_run_kex("load.kex",
                                          "r = model_load(\"notes.txt\", false)\n"
                                          "for m in models do `model ` [m.name] nl end\n");
    EXPECT_TRUE(contains(run.out, "Selected file is not a Tarsel model")) << run.out;
    EXPECT_FALSE(contains(run.out, "model notes\n")) << run.out;
    // The load asked for write access, so the check also makes sure that a refused file is left
    // byte for byte as it was.
    EXPECT_EQ(read_text("notes.txt"), "not a model at all\n");
}

// The journal of a load and a save under another name replays: the model
// is found under the name it had when the save began, and the windows the
// load opens are the load's, not statements of their own.
TEST_F(ModelCommands, AJournalOfALoadAndASaveUnderAnotherNameReplays)
{
    ASSERT_TRUE(cmd_make_layered_model("layered.mod"));
    // The model is loaded as "layered" and saved as "again.mod". The journal written to j.kex has
    // to refer to it as "layered", because a replay starts from the same layered.mod.
    const Engine_result run = cmd_run_kex("work.kex",
                                          "model_load(\"layered.mod\", false)\n"
                                          "model_save_as(model(\"layered\"), true, \"again.mod\", \"again\")\n",
                                          {"-protocol", "j.kex"});
    ASSERT_TRUE(fs::exists("again.mod")) << run.out;
    const std::string journal = read_text("j.kex");
    EXPECT_FALSE(contains(journal, "view_absolute")) << journal;
    // Without removing it, the again.mod of the first run would satisfy the checks below even if
    // the replay wrote nothing.
    fs::remove("again.mod");
    const Engine_result replay = cmd_run_kex("replay.kex", journal);
    EXPECT_EQ(replay.status, 0) << journal << replay.out;
    bool ok = false;
    const std::vector<Cmd_object> again = cmd_read_model("again.mod", &ok);
    ASSERT_TRUE(ok) << journal << replay.out;
    // The layer "upper" comes from layered.mod, so finding it shows the replay really loaded that
    // model before saving.
    EXPECT_NE(cmd_find(again, "upper"), nullptr);
}

TEST_F(ModelCommands, TheAccessProgramGetsItsFiveArgumentsAroundEveryFileStep)
{
    write_text("access.kex", access_program);
    // A new file is made, saved, closed and loaded within one run, so that the six operations
    // looked for below all turn up in a single log.
    const std::string program = "model_create(\"logged\", \"d2\")\n"
                                "m = model(\"logged\")\n"
                                "model_save(m, true, true, \"logged.mod\", \"one\")\n"
                                "model_close(false, m, false, false, \"\", \"\")\n"
                                "model_load(\"logged.mod\", false)\n";
    const Engine_result run = cmd_run_kex("steps.kex", program, {"-access", "access.kex"});
    ASSERT_TRUE(fs::exists("access.log")) << run.out;
    const std::vector<std::string> lines = log_lines(read_text("access.log"));
    const std::string path = (fs::current_path() / "logged.mod").string();
    // Gives the first line with the operation as a complete argument, or an empty string. The
    // brackets in the search matter: "<checkout>" is not part of "<uncheckout>", while the bare
    // word would be.
    auto line_with = [&](const std::string& operation) {
        for (const std::string& l : lines)
            if (contains(l, "<" + operation + ">"))
                return l;
        return std::string();
    };
    // Five arguments: the program, the file, the number, the kind, the step.
    for (const char* operation : {"newfile", "create", "checkin", "checkout", "uncheckout", "postread"}) {
        const std::string line = line_with(operation);
        ASSERT_FALSE(line.empty()) << operation << "\n" << read_text("access.log");
        // Each argument was written with one opening bracket, so counting them counts the
        // arguments. An empty argument still contributes its "<>" and is not lost.
        int arguments = 0;
        for (std::size_t at = line.find('<'); at != std::string::npos; at = line.find('<', at + 1))
            ++arguments;
        EXPECT_EQ(arguments, 5) << line;
        // With 0 as the start position rfind tries just the beginning of the line, so this tests
        // the prefix.
        EXPECT_EQ(line.rfind("<access.kex>", 0), 0u) << line;
    }
    // A file reserved by its name has no number yet; the read's end names
    // the model's.
    EXPECT_TRUE(contains(line_with("checkout"), "logged.mod><><model><checkout>")) << line_with("checkout");
    // (The reservations' shared list is read through the access program too.)
    bool named = false;
    // Looks at all lines rather than using line_with, which would return the first postread,
    // possibly that of another file. Both conditions have to hold on the same line: the step, and
    // the path followed by a number.
    for (const std::string& l : lines)
        named = named || (contains(l, "<postread>") && contains(l, "logged.mod><{ 0x"));
    EXPECT_TRUE(named) << read_text("access.log");
    bool ok = false;
    cmd_read_model("logged.mod", &ok);
    EXPECT_TRUE(ok);
}

TEST_F(ModelCommands, TheLayerActiveAtTheSaveIsActiveAgainAfterALoad)
{
    ASSERT_TRUE(cmd_make_layered_model("layered.mod"));
    bool ok = false;
    // Checks the input first: "upper" is a layer and holds "inside". A fault in the prepared file
    // then shows up here and not as a failure of the load.
    const std::vector<Cmd_object> written = cmd_read_model("layered.mod", &ok);
    ASSERT_TRUE(ok);
    const Cmd_object* upper = cmd_find(written, "upper");
    ASSERT_NE(upper, nullptr);
    EXPECT_TRUE(upper->layer);
    EXPECT_EQ(upper->inside, std::vector<std::string>{"inside"});

    // The program never sets an active layer, so the name it prints is the one the load itself
    // established.
    const Engine_result run = cmd_run_kex("active.kex",
                                          "model_load(\"layered.mod\", false)\n"
                                          "`active ` [active_layer.name] nl\n"
                                          "`layer ` [active_layer.is_layer] nl\n"
                                          "m = model(\"layered\")\n"
                                          "model_save_as(m, true, \"again.mod\", \"again\")\n");
    EXPECT_TRUE(contains(run.out, "active upper\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "layer true\n")) << run.out;
    const std::vector<Cmd_object> again = cmd_read_model("again.mod", &ok);
    ASSERT_TRUE(ok);
    // After a save under another name "upper" must still be a layer, not an ordinary object of
    // that name.
    ASSERT_NE(cmd_find(again, "upper"), nullptr);
    EXPECT_TRUE(cmd_find(again, "upper")->layer);
}

TEST_F(ModelCommands, AddPutsTheFileIntoALayerNamedAfterItAndMergeKeepsItsNumbers)
{
    ASSERT_TRUE(cmd_make_layered_model("layered.mod"));
    // Two separate effects are tested in one run. The same file is added twice to an unrelated
    // model, and it is merged into the model that was loaded from it, where its objects already
    // exist.
    const Engine_result run = cmd_run_kex("add.kex",
                                          "model_create(\"target\", \"d2\")\n"
                                          "t = model(\"target\")\n"
                                          "model_add(\"layered.mod\", t)\n"
                                          "model_add(\"layered.mod\", t)\n"
                                          "model_save(t, false, true, \"target.mod\", \"added\")\n"
                                          "model_load(\"layered.mod\", false)\n"
                                          "l = model(\"layered\")\n"
                                          "model_merge(\"layered.mod\", l)\n"
                                          "model_save_as(l, true, \"merged.mod\", \"merged\")\n");
    bool ok = false;
    const std::vector<Cmd_object> target = cmd_read_model("target.mod", &ok);
    ASSERT_TRUE(ok) << run.out;
    std::vector<const Cmd_object*> layers;
    for (const Cmd_object& o : target)
        if (o.name == "layered")
            layers.push_back(&o);
    // Two adds have to give two layers of the same name; a single one would mean the second add
    // was put into the first layer. The count is fatal because the next checks use both entries.
    ASSERT_EQ(layers.size(), 2u) << run.out;
    EXPECT_TRUE(layers[0]->layer && layers[1]->layer);
    // Names may repeat inside a model, numbers may not: the second layer needs a number of its
    // own.
    EXPECT_NE(layers[0]->number, layers[1]->number);
    for (const Cmd_object* layer : layers)
        EXPECT_EQ(layer->inside, (std::vector<std::string>{"top", "upper"}));

    // The views are filtered out on both sides, as the merged model can have one that the original
    // lacks. Without that the size comparison would count the viewport's view as a doubled object.
    const std::vector<Cmd_object> original = model_objects(cmd_read_model("layered.mod", &ok));
    std::size_t views = 0;
    const std::vector<Cmd_object> merged = model_objects(cmd_read_model("merged.mod", &ok), &views);
    ASSERT_TRUE(ok) << run.out;
    // The file's objects were found by their numbers: nothing doubled. The
    // loaded model's viewport shows a view, which its save keeps.
    EXPECT_EQ(merged.size(), original.size());
    EXPECT_EQ(views, 1u);
    // Equal sizes alone would also fit objects that were replaced by renumbered copies, so each
    // name is followed to its number in the merged model.
    for (const Cmd_object& o : original) {
        const Cmd_object* m = cmd_find(merged, o.name);
        ASSERT_NE(m, nullptr) << o.name;
        EXPECT_EQ(m->number, o.number);
    }
}

namespace {

// The operations the access program logged for a file, in order.
std::vector<std::string> operations_on(const std::string& log, const std::string& file)
{
    // The searched text is the file name together with the end of its argument and the start of
    // the next, so a longer name such as "big.mod.old" does not match.
    std::vector<std::string> operations;
    for (const std::string& line : log_lines(log)) {
        if (!contains(line, file + "><"))
            continue;
        // The operation is the last argument. For a line of 30 characters ending in "<checkin>",
        // the last bracket is at 21, and 30 - 21 - 2 = 7 characters from 22 on give "checkin"
        // without its brackets.
        const auto last = line.rfind('<');
        operations.push_back(line.substr(last + 1, line.size() - last - 2));
    }
    return operations;
}

// Compares whole entries, unlike contains: "checkout" is not found in a list that holds just
// "uncheckout".
bool has(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A model "big" with one scalar, saved to big.mod.
void make_small_model(const std::string& name)
{
    // The name serves as the model's name and as the stem of its file, so later programs can load
    // name.mod and address the model by the same word.
    const Engine_result made = cmd_run_kex("make.kex", "model_create(\"" + name + "\", \"d2\")\n"
                                                       "m = model(\"" + name + "\")\n"
                                                       "s = new_object(application.o_scalar)\n"
                                                       "name(s, \"first\")\n"
                                                       "model_save(m, false, true, \"" + name + ".mod\", \"made\")\n");
    // A fatal assertion ends this helper but not the test that called it. The test is marked as
    // failed and goes on, so later messages may follow from this one.
    ASSERT_TRUE(fs::exists(name + ".mod")) << made.out;
}

}  // namespace

TEST_F(ModelCommands, ASaveThatHitsTheFileSizeLimitLeavesTheModelItsReservationAndItsFile)
{
    make_small_model("big");
    // Kept to show further down that the failed save did not alter a single byte of the file on
    // disk.
    const std::string before = read_text("big.mod");
    write_text("access.kex", access_program);
    // The 3000 extra scalars are there to push the file past the limit set below: 16384 bytes
    // spread over them would leave about 5 bytes for each, name included. The program then tries
    // both ways of saving, directly and through a close that saves first.
    const std::string program = "model_load(\"big.mod\", false)\n"
                                "m = model(\"big\")\n"
                                "i = 0\n"
                                "while i < 3000 do\n"
                                "  s = new_object(application.o_scalar)\n"
                                "  name(s, \"n\" + string(i))\n"
                                "  i = i + 1\n"
                                "end\n"
                                "r = model_save(m, true, true, \"big.mod\", \"grown\")\n"
                                "`saved ` [valid(r)] nl\n"
                                "`read_only ` [m.read_only] nl\n"
                                "c = model_close(false, m, true, true, \"\", \"closing\")\n"
                                "`closed ` [valid(c)] nl\n"
                                "for x in models do `model ` [x.name] nl end\n";
    const Engine_result run = cmd_run_kex("grow.kex", program, {"-access", "access.kex"}, [] {
        // A write past the limit fails with EFBIG instead of ending the program.
        ::signal(SIGXFSZ, SIG_IGN);
        // The soft and the hard limit are equal, so a process without special rights can't raise
        // it again. It applies to each file by itself, not to the sum of what is written.
        const rlimit limit{16384, 16384};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    // The failed save has to be reported, and the model has to stay writable. The close fails as
    // well and keeps the model, since closing it would lose the 3000 unsaved objects.
    EXPECT_TRUE(contains(run.out, "saved false\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "read_only false\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "closed false\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "model big\n")) << run.out;
    EXPECT_EQ(read_text("big.mod"), before);
    // Reserved at the load and never given back while the program ran.
    const std::vector<std::string> operations = operations_on(read_text("access.log"), "big.mod");
    // The checkout has to be found first; the two absences below would mean nothing if the log had
    // no entry for this file.
    EXPECT_TRUE(has(operations, "checkout")) << read_text("access.log");
    EXPECT_FALSE(has(operations, "checkin")) << read_text("access.log");
    EXPECT_FALSE(has(operations, "uncheckout")) << read_text("access.log");

    // The file's history is still the model's: a later save is no mismatch.
    const Engine_result again = cmd_run_kex("again.kex", "model_load(\"big.mod\", false)\n"
                                                          "m = model(\"big\")\n"
                                                          "s = new_object(application.o_scalar)\n"
                                                          "name(s, \"second\")\n"
                                                          "model_save(m, false, true, \"big.mod\", \"later\")\n");
    EXPECT_FALSE(contains(again.out, "History mismatch")) << again.out;
    // The second run has no size limit, so the save goes through and "second" reaches the file.
    bool ok = false;
    const std::vector<Cmd_object> objects = cmd_read_model("big.mod", &ok);
    ASSERT_TRUE(ok);
    EXPECT_NE(cmd_find(objects, "second"), nullptr);
}

TEST_F(ModelCommands, ASaveAsIntoAReadOnlyFolderLeavesTheModelWithItsOwnFile)
{
    // This file has to exist before the run, because the test is about a model that already has a
    // file of its own to fall back on.
    make_small_model("doc");
    fs::create_directory("locked");
    const auto as_user = engine_without_root();
    // Takes the write permission from everyone and leaves reading and entering the folder. Root is
    // not held back by these bits, so the engine run below is given the separate user setting.
    fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The second half uses "fresh", which has no file at all. It first fails in the locked folder
    // and is then saved elsewhere, so the failed target must not stick to it.
    const Engine_result run = cmd_run_kex("move.kex",
                                          "model_load(\"doc.mod\", false)\n"
                                          "m = model(\"doc\")\n"
                                          "r = model_save_as(m, true, \"locked/moved.mod\", \"moved\")\n"
                                          "`moved ` [valid(r)] nl\n"
                                          "`name ` [m.name] ` read_only ` [m.read_only] nl\n"
                                          "s = new_object(application.o_scalar)\n"
                                          "name(s, \"kept\")\n"
                                          "r = model_save(m, false, true, \"doc.mod\", \"still here\")\n"
                                          "`saved ` [valid(r)] nl\n"
                                          "model_create(\"fresh\", \"d2\")\n"
                                          "f = model(\"fresh\")\n"
                                          "r = model_save(f, false, true, \"locked/fresh.mod\", \"new\")\n"
                                          "`fresh ` [valid(r)] nl\n"
                                          "r = model_save(f, false, true, \"fresh.mod\", \"elsewhere\")\n"
                                          "`fresh elsewhere ` [valid(r)] nl\n",
                                          {}, as_user);
    // Gives the owner write permission again before anything is checked, so a failing assertion
    // can't leave a folder behind that the next cleanup is unable to empty.
    fs::permissions("locked", fs::perms::owner_all, fs::perm_options::add);
    EXPECT_TRUE(contains(run.out, "moved false\n")) << run.out;
    // A save under another name would also rename the model. After the failure it has to be "doc"
    // again and still writable, or the plain save that follows would go wrong.
    EXPECT_TRUE(contains(run.out, "name doc read_only false\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "saved true\n")) << run.out;
    EXPECT_FALSE(fs::exists("locked/moved.mod"));
    // A model never saved keeps no file when its first save fails: its
    // next save goes where it is asked to.
    EXPECT_TRUE(contains(run.out, "fresh false\n")) << run.out;
    EXPECT_FALSE(fs::exists("locked/fresh.mod"));
    EXPECT_TRUE(contains(run.out, "fresh elsewhere true\n")) << run.out;
    bool ok = false;
    const std::vector<Cmd_object> objects = cmd_read_model("doc.mod", &ok);
    ASSERT_TRUE(ok);
    // "kept" was created after the failed move and "first" was there from the beginning, so
    // doc.mod holds the whole model, old and new content.
    EXPECT_NE(cmd_find(objects, "kept"), nullptr);
    EXPECT_NE(cmd_find(objects, "first"), nullptr);
}

TEST_F(ModelCommands, ALoadRefusedForAMissingApplicationGivesItsReservationBack)
{
    make_small_model("foreign");
    std::string bytes = read_text("foreign.mod");
    // The file is altered in place. Position 4 counted from the match is the "c", so "basic_V2.10"
    // becomes "basiq_V2.10"; the length stays the same and nothing behind it shifts.
    const auto at = bytes.find("basic_V2.10");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 4] = 'q';  // an application this program does not have
    write_text("foreign.mod", bytes);
    write_text("access.kex", access_program);
    const Engine_result run = cmd_run_kex("foreign.kex",
                                          "r = model_load(\"foreign.mod\", false)\n"
                                          "`loaded ` [valid(r)] nl\n",
                                          {"-access", "access.kex"});
    EXPECT_TRUE(contains(run.out, "loaded false\n")) << run.out;
    // The message has to name the application that is missing, which is the altered name and not
    // the real one.
    EXPECT_TRUE(contains(run.out, "basiq")) << run.out;
    const std::vector<std::string> operations = operations_on(read_text("access.log"), "foreign.mod");
    // That the reservation was made is a precondition: without a checkout there would be nothing
    // to give back, and the next check would not be about the refusal.
    ASSERT_TRUE(has(operations, "checkout")) << read_text("access.log");
    EXPECT_TRUE(has(operations, "uncheckout")) << read_text("access.log");
}

TEST_F(ModelCommands, AFailedAddOrMergeTakesAwayOnlyWhatItBrought)
{
    ASSERT_TRUE(cmd_make_layered_model("layered.mod"));
    const std::string whole = read_text("layered.mod");
    // The header stays (its length is in bytes 14 and 15); the last records
    // of the body are garbage.
    const std::size_t header = (static_cast<unsigned char>(whole[14]) << 8 | static_cast<unsigned char>(whole[15])) + 16;
    // The bytes overwritten below must belong to the body. A file longer than header + 128 keeps
    // at least 81 body bytes intact before the last 48, so reading starts well and fails late. It
    // also keeps size() - 48 from wrapping below zero.
    ASSERT_LT(header + 128, whole.size());
    std::string broken = whole;
    // Overwrites instead of cutting, so the file keeps its length and the damage lies in the
    // records themselves.
    for (std::size_t i = broken.size() - 48; i < broken.size(); ++i)
        broken[i] = '\x5a';
    write_text("broken.mod", broken);
    // "keep" is in the target before both attempts. Add and merge run one after the other on the
    // same model, so leftovers of either would be in the file saved at the end.
    const Engine_result run = cmd_run_kex("broken.kex",
                                          "model_create(\"target\", \"d2\")\n"
                                          "t = model(\"target\")\n"
                                          "s = new_object(application.o_scalar)\n"
                                          "name(s, \"keep\")\n"
                                          "r = model_add(\"broken.mod\", t)\n"
                                          "`added ` [valid(r)] nl\n"
                                          "r = model_merge(\"broken.mod\", t)\n"
                                          "`merged ` [valid(r)] nl\n"
                                          "for x in models do `model ` [x.name] nl end\n"
                                          "model_save(t, false, true, \"target.mod\", \"after\")\n");
    EXPECT_TRUE(contains(run.out, "added false\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "merged false\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "Couldn't add the specified file.")) << run.out;
    // The target is still in the list of models after two failures.
    EXPECT_TRUE(contains(run.out, "model target\n")) << run.out;
    bool ok = false;
    std::size_t views = 0;
    const std::vector<Cmd_object> objects = model_objects(cmd_read_model("target.mod", &ok), &views);
    ASSERT_TRUE(ok) << run.out;
    // The target as it was: its own object and the view its viewport shows,
    // no layer "broken", nothing of the file's first records.
    ASSERT_EQ(objects.size(), 1u) << run.out;
    EXPECT_EQ(views, 1u);
    EXPECT_EQ(objects[0].name, "keep");
}

TEST_F(ModelCommands, TheWriterGetsTheEvalTheUserChose)
{
    // Both values are tried, since a writer that ignored the argument would still pass with one of
    // them.
    for (const bool eval : {true, false}) {
        const std::string file = eval ? "evaluated.mod" : "unevaluated.mod";
        cmd_run_kex("eval.kex", "model_create(\"e\", \"d2\")\n"
                                "m = model(\"e\")\n"
                                "s = new_object(application.o_scalar)\n"
                                "name(s, \"free\")\n"
                                "model_save(m, false, " + std::string(eval ? "true" : "false") + ", \"" + file +
                                    "\", \"eval\")\n"
                                "model_close(false, m, false, false, \"\", \"\")\n");
        ASSERT_TRUE(fs::exists(file));
        // The flag is taken from the saved file, so it is checked after passing through the
        // command and the writer.
        EXPECT_EQ(cmd_saved_evaluated(file), eval) << file;
    }
}

TEST_F(ModelCommands, ReloadTakesOnlyAReadOnlyModelAndCanMakeItWritable)
{
    make_small_model("shared");
    // Three reloads, one for each state: never saved, read-only, and already writable. The third
    // is the same call as the second, and it is refused because the second one changed the state.
    const Engine_result run = cmd_run_kex("reload.kex",
                                          "model_create(\"fresh\", \"d2\")\n"
                                          "f = model(\"fresh\")\n"
                                          "r = model_reload(f, false)\n"
                                          "`fresh ` [valid(r)] nl\n"
                                          "model_load(\"shared.mod\", true)\n"
                                          "s = model(\"shared\")\n"
                                          "`before ` [s.read_only] nl\n"
                                          "r = model_reload(s, false)\n"
                                          "`reloaded ` [valid(r)] ` ` [s.read_only] nl\n"
                                          "r = model_reload(s, false)\n"
                                          "`again ` [valid(r)] nl\n");
    EXPECT_TRUE(contains(run.out, "Model is not yet saved")) << run.out;
    EXPECT_TRUE(contains(run.out, "fresh false\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "before true\n")) << run.out;
    // The first flag is the result and the second is read_only after it, so true false means the
    // reload worked and the model can now be written.
    EXPECT_TRUE(contains(run.out, "reloaded true false\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "Model is already reserved for write access")) << run.out;
    EXPECT_TRUE(contains(run.out, "again false\n")) << run.out;
}

TEST_F(ModelCommands, CloseAllSavesAndClosesTheModelsWithAFile)
{
    make_small_model("one");
    // "added" is never saved by a statement of its own, so it can reach one.mod just through
    // close_all. The model "unsaved" is there to see what happens to one without a file.
    const Engine_result run = cmd_run_kex("all.kex",
                                          "model_load(\"one.mod\", false)\n"
                                          "o = model(\"one\")\n"
                                          "s = new_object(application.o_scalar)\n"
                                          "name(s, \"added\")\n"
                                          "model_create(\"unsaved\", \"d2\")\n"
                                          "r = close_all()\n"
                                          "`all ` [valid(r)] nl\n"
                                          "for m in models do `left ` [m.name] nl end\n");
    // The command counts as successful although a model stays open: one without a file is passed
    // over, not treated as a failure.
    EXPECT_TRUE(contains(run.out, "all true\n")) << run.out;
    EXPECT_FALSE(contains(run.out, "left one\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "left unsaved\n")) << run.out;
    bool ok = false;
    const std::vector<Cmd_object> objects = cmd_read_model("one.mod", &ok);
    ASSERT_TRUE(ok);
    EXPECT_NE(cmd_find(objects, "added"), nullptr);
}

TEST_F(ModelCommands, KeepingWriteAccessOfAModelNeverSavedIsIgnoredWithANotice)
{
    // The first argument true asks to keep write access, for which a model without a file has
    // nothing to keep.
    const Engine_result run = cmd_run_kex("keep.kex",
                                          "model_create(\"draft\", \"d2\")\n"
                                          "d = model(\"draft\")\n"
                                          "r = model_close(true, d, false, false, \"\", \"\")\n"
                                          "`closed ` [valid(r)] nl\n"
                                          "for m in models do `left ` [m.name] nl end\n");
    EXPECT_TRUE(contains(run.out, "Model draft was never saved or read_only - parameter 'keep_write_access' ignored.\n"))
        << run.out;
    // The notice does not stop the command: the close is reported as valid and the model is gone
    // from the list.
    EXPECT_TRUE(contains(run.out, "closed true\n")) << run.out;
    EXPECT_FALSE(contains(run.out, "left draft\n")) << run.out;
}

// A model saved by a program that registers the module (this process) has
// the preview image record the engine reads, not an empty image value.
TEST_F(ModelCommands, AModelSavedWithTheModuleRegisteredIsReadWithItsPreviewImage)
{
    // This file is written by the test process itself, while the engine reads it in the run below,
    // so the two programs have to agree on its format.
    ASSERT_TRUE(cmd_make_layered_model("layered.mod"));
    const Engine_result run = cmd_run_kex("work.kex", "model_load(\"layered.mod\", false)\n"
                                                      "model_save_as(model(\"layered\"), true, \"again.mod\", \"again\")\n");
    EXPECT_EQ(run.status, 0) << run.out;
    // These texts would come from reading the model's history and values. Checking for them is
    // necessary because a load can complete and still have complained.
    EXPECT_FALSE(contains(run.out, "history entry is incomplete")) << run.out;
    EXPECT_FALSE(contains(run.out, "errors in reading value")) << run.out;
    bool ok = false;
    // The returned objects are not needed; the read is done for its success flag.
    cmd_read_model("again.mod", &ok);
    EXPECT_TRUE(ok);
}

// A model of the former generation that no converter converts is refused
// by the load command with one message (the build's installation has no
// converter program), and the user's models stay.
TEST_F(ModelCommands, AFormerGenerationModelIsRefusedWithTheReason)
{
    // The zero bytes are made with a sized string because a literal would end at the first one.
    // The file is 12 + 40 = 52 bytes long: a recognisable beginning and no usable content.
    write_text("old.top", std::string("01 VEK model") + std::string(40, '\0'));
    const Engine_result run = cmd_run_kex("work.kex", "model_load(\"old.top\", false)\n"
                                                      "for m in models do `model ` [m.name] nl end\n");
    // One message: the conversion says nothing of its own.
    EXPECT_FALSE(contains(run.out, "portex_exe")) << run.out;
    EXPECT_TRUE(contains(run.out, "The V3 model  old.top  cannot be converted")) << run.out;
    EXPECT_FALSE(contains(run.out, "model old")) << run.out;
    // The start-up model is still listed, so the refused load did not replace or remove what was
    // open.
    EXPECT_TRUE(contains(run.out, "model std")) << run.out;
}

// A save that keeps a backup of the file on disk lists that backup among
// the file's versions, after the latest; a save without one lists none.
TEST_F(ModelCommands, ASaveThatKeepsABackupListsItAmongTheFilesVersions)
{
    const Engine_result made = cmd_run_kex("make.kex", "model_create(\"kept\", \"d2\")\n"
                                                       "model_save(model(\"kept\"), false, true, \"kept.mod\", \"first\")\n");
    ASSERT_EQ(made.status, 0) << made.out;
    // The file argument is pasted into the program as source text, so callers pass it with its own
    // quotes or braces. That allows a plain name as well as the list form that asks for a backup.
    auto save = [](const std::string& file) {
        return "model_load(\"kept.mod\", false)\nmodel_save(model(\"kept\"), false, true, " + file + ", \"again\")\n"
               "for s in get_backup_version_strings(\"kept.mod\") do `version ` [s] nl end\n";
    };
    // The file was at version 1 after the first run and this save makes it 2. No backup was asked
    // for, so 1 must not be listed.
    const Engine_result plain = cmd_run_kex("plain.kex", save("\"kept.mod\""));
    EXPECT_TRUE(contains(plain.out, "version [   2] ")) << plain.out;
    EXPECT_FALSE(contains(plain.out, "version [   1] ")) << plain.out;
    // The same steps with the list form, whose last entry is true. The save makes version 3 and
    // keeps the file as it was before, so 2 is listed along with it.
    const Engine_result kept = cmd_run_kex("kept.kex", save("{\"kept.mod\", \"w\", \"LATEST\", true}"));
    EXPECT_TRUE(contains(kept.out, "version [   3] ")) << kept.out;
    EXPECT_TRUE(contains(kept.out, "version [   2] ")) << kept.out;
    // Compares positions in the output: the latest version has to be printed before its backup.
    EXPECT_LT(kept.out.find("version [   3] "), kept.out.find("version [   2] ")) << kept.out;
}

// A backup the file holds stays through the saves and closes that store
// none, and a close stores one when its file asks for it; each step lists
// the file's versions after it.
TEST_F(ModelCommands, TheBackupsOfAFileStayThroughSavesAndClosesThatStoreNone)
{
    const Engine_result made = cmd_run_kex("make.kex", "model_create(\"kept\", \"d2\")\n"
                                                       "model_save(model(\"kept\"), false, true, \"kept.mod\", \"first\")\n");
    ASSERT_EQ(made.status, 0) << made.out;
    // The form of the file argument that asks for a backup, used below once for a save and once
    // for a close.
    const std::string stored = "{\"kept.mod\", \"w\", \"LATEST\", true}";
    // The function prints a step's name followed by the first six characters of each version
    // string, which is the bracketed number: "[   2]" has exactly six. A step thus gives one line
    // that can be compared as a whole.
    const Engine_result run = cmd_run_kex(
        "steps.kex",
        "function listed(step)\n"
        "  t = step\n"
        "  for s in get_backup_version_strings(\"kept.mod\") do\n"
        "    t = t + \" \" + substr(s, 1, 6)\n"
        "  end\n"
        "  [t] nl\n"
        "end\n"
        "model_load(\"kept.mod\", false)\n"
        "model_save(model(\"kept\"), true, true, " + stored + ", \"stored\")\nlisted(\"stored\")\n"
        "model_save(model(\"kept\"), true, true, \"kept.mod\", \"plain\")\nlisted(\"plain\")\n"
        "model_close(false, model(\"kept\"), true, true, \"\", \"closed\")\nlisted(\"closed\")\n"
        "model_load(\"kept.mod\", false)\n"
        "model_close(false, model(\"kept\"), true, true, " + stored + ", \"closed\")\nlisted(\"closed stored\")\n");
    EXPECT_EQ(run.status, 0) << run.out;
    // The first run made version 1. The stored save makes 2 and keeps 1; the plain save makes 3,
    // and 2 is not kept; the plain close makes 4. The storing close makes 5 and keeps 4 beside the
    // older 1. The newline at the end of each text rules out further versions behind those named.
    for (const char* step : {"stored [   2] [   1]\n", "plain [   3] [   1]\n", "closed [   4] [   1]\n",
                             "closed stored [   5] [   4] [   1]\n"})
        EXPECT_TRUE(contains(run.out, step)) << step << "\n" << run.out;
}
