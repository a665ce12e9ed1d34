// Layers whose content lives in a file of its own: saved there by a KEX
// program in one engine run, the model saved without that content, and
// the content read back in another run.

#include "cmd_fixture.h"

#include "basic_records/v_ud_fil_tab.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/zor_value.h"
#include "file_io/loc_symb_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Plain, case-sensitive substring search. Callers put the newline into the searched part where a
// value has to end its line, so that a longer value does not pass.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A model with a scalar "outside" and a layer "ext" holding the scalar
// "inside"; the model's own basket is active at the end.
const char* const make_layer = "app = application\n"
                               "function sc(v, n)\n  s = new_object(app.o_scalar)\n"
                               "  set_objval(s, \"val\", v)\n  name(s, n)\n  return (s)\nend\n"
                               "function found(n)\n  try return (valid(search_obj(n))) catch return (false) end\nend\n"
                               "sc(5, \"outside\")\n"
                               "ext = layer_create(false, \"ext\", false)\n"
                               "layer_set_active(ext)\n"
                               "sc(7, \"inside\")\n"
                               "layer_set_active(model())\n"
                               "e = search_obj(\"ext\")\n";

// The file that a model file's table names for its layer "ext" (empty when
// none).
std::string layer_file_named_by(const std::string& path)
{
    // The table belongs to the process and outlives a read. Without clearing it, an entry from a
    // model file read earlier could answer for this one.
    glob_ext_layer_fil_tab().clear();
    bool ok = false;
    // Reading the model is what fills the table, so the lookup below has to come after it. The
    // layer's object number is the key, and the returned objects supply that number.
    const std::vector<Cmd_object> model = cmd_read_model(path, &ok);
    const Cmd_object* layer = cmd_find(model, "ext");
    if (!ok || layer == nullptr)
        return "";
    // The value is a container that fetch fills in, and the unique_ptr releases it on each return
    // path. No value, or no entry under the number, gives the same empty answer as a model without
    // the layer.
    std::unique_ptr<Zor_value> file(dbm_new_value(&n_basic_symbolic_name));
    if (file == nullptr || !glob_ext_layer_fil_tab().fetch(static_cast<int32_t>(layer->number), file.get()))
        return "";
    return loc_symbolic_name_text(file.get()).content();
}

// The engine runs of a test share the scratch directory: files saved by one run are the input of
// the next. Clearing it before each test keeps an old ext.ext or m.mod from standing in for one
// the engine failed to write.
class ExternalLayers : public ::testing::Test {
protected:
    void SetUp() override { clear_scratch(); }
};

}  // namespace

// Two engine runs with a read in this process between them. The second run has no memory of the
// first, so what it knows of the layer comes from m.mod and ext.ext.
TEST_F(ExternalLayers, TheModelLeavesTheContentOutAndALoadReadsItBackReadOnly)
{
    // The second argument false gives write access back, which is why the third printed flag,
    // read_only, is expected true although the layer was writable when it was made.
    const Engine_result save =
        cmd_run_kex("save.kex", std::string(make_layer) +
                                    "r = layer_save_external(ext, false, \"ext\", \"first\")\n"
                                    "`saved ` [valid(r)] ` ` [e.external] ` ` [e.read_only] nl\n"
                                    "model_save_as(model(), true, \"m\", \"c\")\n");
    // The flags are valid(r), external and read_only in that order. These two checks are fatal
    // because the rest of the test works on the files this run writes.
    ASSERT_TRUE(contains(save.out, "saved true true true\n")) << save.out;
    ASSERT_TRUE(fs::exists("ext.ext")) << save.out;
    bool ok = false;
    const std::vector<Cmd_object> model = cmd_read_model("m.mod", &ok);
    ASSERT_TRUE(ok);
    const Cmd_object* layer = cmd_find(model, "ext");
    ASSERT_NE(layer, nullptr);
    // The layer object itself stays in the model file, as the place to load into; what is missing
    // is its member. The check on "outside" shows that leaving out content is limited to the
    // external layer.
    EXPECT_TRUE(layer->layer);
    EXPECT_TRUE(layer->inside.empty());
    EXPECT_EQ(cmd_find(model, "inside"), nullptr);
    EXPECT_NE(cmd_find(model, "outside"), nullptr);

    // The function found wraps the search in a try, so an object that is not there prints false
    // instead of ending the program. That lets the same question be asked before and after the
    // load.
    const Engine_result load =
        cmd_run_kex("load.kex",
                    "function found(n)\n  try return (valid(search_obj(n))) catch return (false) end\nend\n"
                    "model_load(\"m.mod\", false, true)\n"
                    "e = search_obj(\"ext\")\n"
                    "m = model()\n"
                    "`active ` [m.active_layer.name] nl\n"
                    "`unloaded ` [e.external] ` ` [found(\"inside\")] nl\n"
                    "r = layer_load_external(e, true)\n"
                    "`loaded ` [valid(r)] ` ` [e.read_only] ` ` [found(\"inside\")] nl\n"
                    "m = model()\n"
                    "`active ` [m.active_layer.name] nl\n"
                    "r = layer_load_external(e, true)\n"
                    "`again ` [valid(r)] nl\n");
    // External but without "inside": loading the model does not fetch the layer's content by
    // itself.
    EXPECT_TRUE(contains(load.out, "unloaded true false\n")) << load.out;
    EXPECT_TRUE(contains(load.out, "loaded true true true\n")) << load.out;
    // The active layer is the same before and after.
    const std::size_t first = load.out.find("active ");
    ASSERT_NE(first, std::string::npos) << load.out;
    // Takes the first "active" line with its newline and looks for the same text again behind it.
    // For "active m\n" the line is 9 characters long, so the second search starts 9 characters
    // after the first hit and can't find the same one. The newline keeps a longer layer name from
    // matching.
    const std::string line = load.out.substr(first, load.out.find('\n', first) + 1 - first);
    EXPECT_NE(load.out.find(line, first + line.size()), std::string::npos) << load.out;
    // The repeated load is refused with a message and an invalid result, not quietly taken as a
    // success.
    EXPECT_TRUE(contains(load.out, "is already loaded.")) << load.out;
    EXPECT_TRUE(contains(load.out, "again false\n")) << load.out;
}

// One run goes through the states in sequence: external and writable, external and read-only, and
// external but not loaded. Each printed line has its own leading words, so a failed check points
// to the step that broke.
TEST_F(ExternalLayers, WithWriteAccessKeptTheLayerHasItsFileOtherwiseItMustBeLoadedFirst)
{
    // The steps depend on each other. The move of "outside" is tried twice with the same
    // arguments, before and after "other" is loaded, so the load is what makes the difference.
    const Engine_result run =
        cmd_run_kex("keep.kex",
                    std::string(make_layer) +
                        "r = layer_save_external(ext, true, \"ext\", \"first\")\n"
                        "`kept ` [valid(r)] ` ` [e.external] ` ` [e.read_only] nl\n"
                        // saved again into its own file, which is given back this time
                        "r = layer_save_external(ext, false, \"other\", \"second\")\n"
                        "`given back ` [valid(r)] ` ` [e.read_only] nl\n"
                        "other = layer_create(false, \"other\", false)\n"
                        "o = search_obj(\"other\")\n"
                        "r = layer_save_external(other, false, \"other\", \"first\")\n"
                        "`not kept ` [valid(r)] ` ` [o.external] ` ` [o.read_only] nl\n"
                        "r = layer_move_objects({search_obj(\"outside\")}, other)\n"
                        "`moved into it ` [valid(r)] nl\n"
                        "r = layer_load_external(model(), false)\n"
                        "r = layer_load_external(layer_create(false, \"plain\", false), false)\n"
                        "r = layer_load_external(other, false)\n"
                        "`loaded for writing ` [valid(r)] ` ` [o.read_only] nl\n"
                        "r = layer_move_objects({search_obj(\"outside\")}, other)\n"
                        "`moved after the load ` [valid(r)] nl\n");
    // The second argument was true this time, so the layer is external and yet read_only stays
    // false.
    EXPECT_TRUE(contains(run.out, "kept true true false\n")) << run.out;
    // The second save wrote into the layer's own file, not into "other.ext".
    EXPECT_TRUE(contains(run.out, "given back true true\n")) << run.out;
    // The call passed "other" as the name, but the message has to show ./ext.ext, the file the
    // layer already had.
    EXPECT_TRUE(contains(run.out, "Writing 2 objects and 0 actions on file \"./ext.ext\"")) << run.out;
    EXPECT_TRUE(contains(run.out, "not kept true true true\n")) << run.out;
    // Saving "other" without keeping write access leaves it unloaded, so an object can't be moved
    // into it. The message names the layer, and the call returns an invalid result.
    EXPECT_TRUE(contains(run.out, "Please load external layer 'other' first")) << run.out;
    EXPECT_TRUE(contains(run.out, "moved into it false\n")) << run.out;
    // The load calls on the model itself and on the fresh layer "plain" are refused for different
    // reasons, so each has its own message to check.
    EXPECT_TRUE(contains(run.out, "Top layer can't be loaded external. Use 'model_load' instead")) << run.out;
    EXPECT_TRUE(contains(run.out, "Layer is not external")) << run.out;
    // Loading with false as second argument asks for write access, hence read_only false. The move
    // that was refused above then succeeds.
    EXPECT_TRUE(contains(run.out, "loaded for writing true false\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "moved after the load true\n")) << run.out;
}

// The layer is saved twice under the same name. The second save meets an existing ext.ext, which
// is the situation in which the prewrite step is expected.
TEST_F(ExternalLayers, TheAccessProgramIsToldTheLayersFileBeforeItIsWrittenOver)
{
    // Writes one line for each call, with every argument in angle brackets, so the checks can tell
    // where one argument ends and the next begins. Append mode matters because the program is run
    // anew for each step.
    write_text("access.kex", "file \"access.log\" output append\n"
                             "for a in kex_argument_list do `<` [a] `>` end nl\n"
                             "return (0)\n");
    const Engine_result run = cmd_run_kex("access_steps.kex",
                                          std::string(make_layer) +
                                              "layer_save_external(ext, true, \"ext\", \"first\")\n"
                                              "layer_save_external(ext, true, \"ext\", \"second\")\n"
                                              "`layer ` [e.id] nl\n",
                                          {"-access", "access.kex"});
    ASSERT_TRUE(fs::exists("access.log")) << run.out;
    const std::string log = read_text("access.log");
    // Keeps the last line that names the step, because a later match replaces an earlier one. Text
    // after the final newline is not looked at: for "a\nb\n" the loop sees 0 to 1 and 2 to 3, then
    // finds no further newline at 4 and stops.
    std::string prewrite;
    for (std::size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1)
        if (const std::string line = log.substr(at, end - at); contains(line, "<prewrite>"))
            prewrite = line;
    ASSERT_FALSE(prewrite.empty()) << log;
    // The pattern spans two arguments: the end of the file's path and the start of the number
    // after it, written in braces with a hexadecimal value. An empty number would read
    // "ext.ext><>" and fail here.
    EXPECT_TRUE(contains(prewrite, "ext.ext><{ 0x")) << prewrite;
    EXPECT_TRUE(contains(prewrite, "<external_layer><prewrite>")) << prewrite;
}

// The file is present and recognisable but incomplete, so the failure comes while its content is
// read. The model is loaded in a fresh run, and both kinds of access are tried on the layer.
TEST_F(ExternalLayers, AFileThatCannotBeReadLeavesTheLayerUnloadedAndALongPathOnALineOfItsOwn)
{
    const Engine_result save =
        cmd_run_kex("save.kex", std::string(make_layer) +
                                    "layer_save_external(ext, false, \"a_rather_long_name_of_the_layers_file\", \"c\")\n"
                                    "model_save_as(model(), true, \"m\", \"c\")\n");
    // The layer's file takes its name from the third argument of the save, with ".ext" added.
    const std::string file = "a_rather_long_name_of_the_layers_file.ext";
    ASSERT_TRUE(fs::exists(file)) << save.out;
    // The end of the content is cut off; the header still names the kind.
    fs::resize_file(file, fs::file_size(file) - 40);
    // The order of the two loads is part of the test. If the first failure left the layer marked
    // as loaded, the second call would answer with the "already loaded" message rather than fail
    // on the file again.
    const Engine_result load = cmd_run_kex("load.kex", "model_load(\"m.mod\", false, true)\n"
                                                       "e = search_obj(\"ext\")\n"
                                                       "r = layer_load_external(e, false)\n"
                                                       "`loaded ` [valid(r)] nl\n"
                                                       "r = layer_load_external(e, true)\n"
                                                       "`loaded read only ` [valid(r)] nl\n");
    // The path as the model's table names it (relative to the run's
    // directory), long enough for a line of its own.
    EXPECT_TRUE(contains(load.out, "/" + file + "\n  not loaded")) << load.out;
    EXPECT_TRUE(contains(load.out, "loaded false\n")) << load.out;
    // Still not loaded: a second try reads the file again instead of
    // taking the layer for loaded.
    EXPECT_FALSE(contains(load.out, "is already loaded")) << load.out;
    // Asking for read-only access does not make an incomplete file acceptable either.
    EXPECT_TRUE(contains(load.out, "loaded read only false\n")) << load.out;
}

// A model loaded in a new run knows its external layer's file only from the
// model file's table; saving it again names that file again.
TEST_F(ExternalLayers, AModelLoadedWithAnUnloadedLayerSavesAgainAndStillNamesTheLayersFile)
{
    // The first run produces the pair of files the later runs start from. Its content is never
    // loaded in the second run, so that run can't learn the file's name from the layer's objects.
    const Engine_result save =
        cmd_run_kex("save.kex", std::string(make_layer) +
                                    "layer_save_external(ext, false, \"ext\", \"first\")\n"
                                    "model_save_as(model(), true, \"m\", \"c\")\n");
    ASSERT_TRUE(fs::exists("m.mod")) << save.out;
    // Sets the starting point: the table names the file before the second save. Without this the
    // check after that save could not tell a lost entry from one that never existed.
    ASSERT_TRUE(contains(layer_file_named_by("m.mod"), "ext.ext")) << save.out;

    // Saves over the same m.mod without touching the layer, so the entry read from the old table
    // has to be carried into the new one.
    const Engine_result again = cmd_run_kex("again.kex", "model_load(\"m.mod\", false)\n"
                                                         "r = model_save(model(), false, true, \"m.mod\", \"again\")\n"
                                                         "`saved again ` [valid(r)] nl\n");
    EXPECT_FALSE(contains(again.out, "Unable to find path of external layer")) << again.out;
    EXPECT_TRUE(contains(again.out, "saved again true\n")) << again.out;
    // Reads the rewritten m.mod in this process, independently of what the engine printed about
    // it.
    EXPECT_TRUE(contains(layer_file_named_by("m.mod"), "ext.ext")) << again.out;
    // The layer still comes back from its file.
    const Engine_result load = cmd_run_kex("load.kex",
                                           "function found(n)\n  try return (valid(search_obj(n))) catch "
                                           "return (false) end\nend\n"
                                           "model_load(\"m.mod\", false, true)\n"
                                           "r = layer_load_external(search_obj(\"ext\"), true)\n"
                                           "`loaded ` [valid(r)] ` ` [found(\"inside\")] nl\n");
    EXPECT_TRUE(contains(load.out, "loaded true true\n")) << load.out;
}

// The layer's file gone or damaged: the load fails and says which file it
// looked for; the model keeps all it had and, saved again, still names
// the file, whose content loads once it is back.
TEST_F(ExternalLayers, AMissingOrDamagedFileFailsTheLoadAndTheModelKeepsItsLayer)
{
    // Each spoil function runs after ext.ext was removed and has to create what the engine will
    // meet in its place. That is why the "missing" case has an empty body, and why the intact
    // bytes are handed in for the case that keeps the first 100 of them.
    const struct {
        const char* what;
        std::function<void(const std::string& good)> spoil;
    } cases[] = {
        {"missing", [](const std::string&) {}},
        {"a directory", [](const std::string&) { fs::create_directory("ext.ext"); }},
        {"a link to nowhere", [](const std::string&) { fs::create_symlink("nowhere.ext", "ext.ext"); }},
        {"cut in its header", [](const std::string& good) { write_text("ext.ext", good.substr(0, 100)); }},
        {"empty", [](const std::string&) { write_text("ext.ext", ""); }},
    };
    // Used unchanged for the failing run and for the run after the repair, so the two outputs
    // compare directly. The four flags are the result, "inside" found, "outside" found, and
    // external.
    const std::string load = "function found(n)\n  try return (valid(search_obj(n))) catch return (false) end\nend\n"
                             "model_load(\"m.mod\", false, true)\n"
                             "e = search_obj(\"ext\")\n"
                             "r = layer_load_external(e, true)\n"
                             "`loaded ` [valid(r)] ` ` [found(\"inside\")] ` ` [found(\"outside\")] ` ` "
                             "[e.external] nl\n";
    for (const auto& c : cases) {
        // SetUp runs once for the test, not for each pass of this loop, so the scratch directory
        // is cleared here as well. Otherwise a case would start with the files of the one before.
        clear_scratch();
        const Engine_result save =
            cmd_run_kex("save.kex", std::string(make_layer) +
                                        "layer_save_external(ext, false, \"ext\", \"first\")\n"
                                        "model_save_as(model(), true, \"m\", \"c\")\n");
        ASSERT_TRUE(fs::exists("ext.ext")) << c.what << save.out;
        // The intact file is held in memory because the same bytes have to be put back later; a
        // newly saved file might not match the model.
        const std::string good = read_text("ext.ext");
        fs::remove("ext.ext");
        c.spoil(good);

        // The save follows the failed load in the same run, so it works on a model whose layer is
        // still without content.
        const Engine_result failed = cmd_run_kex(
            "failed.kex", load + "r = model_save(model(), false, true, \"m.mod\", \"again\")\n"
                                 "`saved ` [valid(r)] nl\n");
        // Only the two flags about the load are false: "outside" is still found and the layer is
        // still external.
        EXPECT_TRUE(contains(failed.out, "loaded false false true true\n")) << c.what << failed.out;
        EXPECT_TRUE(contains(failed.out, "./ext.ext")) << c.what << failed.out;
        // Depending on the damage the file is either not located or located and not readable, so
        // one of two messages is accepted.
        EXPECT_TRUE(contains(failed.out, "not found in the file location table") ||
                    contains(failed.out, "not loaded"))
            << c.what << failed.out;
        EXPECT_TRUE(contains(failed.out, "saved true\n")) << c.what << failed.out;
        EXPECT_TRUE(contains(layer_file_named_by("m.mod"), "ext.ext")) << c.what << failed.out;

        // Whatever the case left has to go before writing: a directory can't be opened as a file,
        // and a write through the dangling link would create nowhere.ext instead of ext.ext.
        fs::remove_all("ext.ext");
        write_text("ext.ext", good);
        // The model file read here is the one saved after the failure, so success shows that save
        // kept the layer usable.
        const Engine_result back = cmd_run_kex("back.kex", load);
        EXPECT_TRUE(contains(back.out, "loaded true true true true\n")) << c.what << back.out;
    }
}

// A layer "b" inside the layer "a": b's file, or a's holding b, saved and
// the model saved without it; a later run loads it back whole, into the
// layer itself, with no second layer of that name beside it.
TEST_F(ExternalLayers, ALayerInsideAnotherLayerIsSavedAndLoadedBackWhole)
{
    // The order of the calls builds the nesting: "a" is active when "b" is created, so "b" lies in
    // "a", and "in_b" is made while "b" is active. Making the model active again at the end takes
    // both layers out of use before one is saved.
    const std::string make = "app = application\n"
                             "function sc(v, n)\n  s = new_object(app.o_scalar)\n"
                             "  set_objval(s, \"val\", v)\n  name(s, n)\n  return (s)\nend\n"
                             "a = layer_create(false, \"a\", false)\n"
                             "layer_set_active(a)\n"
                             "sc(1, \"in_a\")\n"
                             "b = layer_create(false, \"b\", false)\n"
                             "layer_set_active(b)\n"
                             "sc(2, \"in_b\")\n"
                             "layer_set_active(model())\n";
    // Every object named "a", "b" or "in_b" with the layers it lies in.
    const std::string listing = "m = model()\n"
                                "for x in m.list_all do\n"
                                "  if valid(x.name) then\n"
                                "    if x.name = \"a\" then `layer a in ` [x.layer.name] nl end\n"
                                "    if x.name = \"b\" then `layer b in ` [x.layer.name] nl end\n"
                                "    if x.name = \"in_b\" then `in_b in ` [x.layer.name] ` in ` "
                                "[x.layer.layer.name] nl end\n"
                                "  end\n"
                                "end\n";
    // The saved column is a variable of the making program. The loading run has no such variable,
    // so the loaded column finds the layer by name, and for "b" the search is pointed at "a",
    // where it lies.
    const struct {
        const char* saved;
        const char* loaded;
    } cases[] = {
        {"b", R"(search_obj("b", search_obj("a")))"},
        {"a", R"(search_obj("a"))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        clear_scratch();
        const Engine_result save =
            cmd_run_kex("save.kex", make + "r = layer_save_external(" + c.saved +
                                        ", false, \"ext\", \"first\")\n`saved ` [valid(r)] nl\n"
                                        "model_save_as(model(), true, \"m\", \"c\")\n");
        ASSERT_TRUE(contains(save.out, "saved true\n")) << save.out;
        // The listing is printed before and after the load. In the case of "a", the first one
        // can't show "b" or "in_b" yet, as they are in the file.
        const Engine_result load = cmd_run_kex("load.kex", "model_load(\"m.mod\", false, true)\n" + listing +
                                                               "r = layer_load_external(" + c.loaded +
                                                               ", true)\n`loaded ` [valid(r)] nl\n" + listing);
        const std::size_t at = load.out.find("loaded ");
        ASSERT_NE(at, std::string::npos) << load.out;
        EXPECT_TRUE(contains(load.out.substr(at), "loaded true\n")) << load.out;
        // Drops the first listing. Its lines would otherwise be counted with those of the second,
        // and each layer would seem to occur twice.
        const std::string after = load.out.substr(at);
        EXPECT_TRUE(contains(after, "in_b in b in a\n")) << load.out;
        // Once each, where they were made.
        for (const char* line : {"layer a in ", "layer b in "}) {
            // A second search starting one character after the first hit has to fail, which is how
            // a duplicate layer beside the original would be noticed.
            const std::size_t first = after.find(line);
            EXPECT_NE(first, std::string::npos) << line << load.out;
            EXPECT_EQ(after.find(line, first + 1), std::string::npos) << line << load.out;
        }
        // First and last position agree when there is one occurrence, but also when there is none.
        // That "in_b" is there at all is shown by the check on "in_b in b in a" above.
        EXPECT_EQ(after.find("in_b in "), after.rfind("in_b in ")) << load.out;
    }
}
