// The model commands as a user's KEX program gives them to `engine -batch`:
// each case saves what it made and the model-file reader of this process
// reads it back.

#include "cmd_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The lines of the access program's log that name the operation.
std::vector<std::string> log_lines(const std::string& text)
{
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

TEST(ModelCommands, DefaultNamesCountUpAndAnEmptyNameIsRefused)
{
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
    bool ok = false;
    const std::vector<Cmd_object> objects = cmd_read_model("second.mod", &ok);
    ASSERT_TRUE(ok);
    EXPECT_NE(cmd_find(objects, "second"), nullptr);
}

TEST(ModelCommands, LoadingATextFileLoadsNothing)
{
    write_text("notes.txt", "not a model at all\n");
    const Engine_result run = cmd_run_kex("load.kex",
                                          "r = model_load(\"notes.txt\", false)\n"
                                          "for m in models do `model ` [m.name] nl end\n");
    EXPECT_TRUE(contains(run.out, "Selected file is not a Tarsel model")) << run.out;
    EXPECT_FALSE(contains(run.out, "model notes\n")) << run.out;
    EXPECT_EQ(read_text("notes.txt"), "not a model at all\n");
}

TEST(ModelCommands, TheAccessProgramGetsItsFiveArgumentsAroundEveryFileStep)
{
    write_text("access.kex", access_program);
    const std::string program = "model_create(\"logged\", \"d2\")\n"
                                "m = model(\"logged\")\n"
                                "model_save(m, true, true, \"logged.mod\", \"one\")\n"
                                "model_close(false, m, false, false, \"\", \"\")\n"
                                "model_load(\"logged.mod\", false)\n";
    const Engine_result run = cmd_run_kex("steps.kex", program, {"-access", "access.kex"});
    ASSERT_TRUE(fs::exists("access.log")) << run.out;
    const std::vector<std::string> lines = log_lines(read_text("access.log"));
    const std::string path = (fs::current_path() / "logged.mod").string();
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
        int arguments = 0;
        for (std::size_t at = line.find('<'); at != std::string::npos; at = line.find('<', at + 1))
            ++arguments;
        EXPECT_EQ(arguments, 5) << line;
        EXPECT_EQ(line.rfind("<access.kex>", 0), 0u) << line;
    }
    // A file reserved by its name has no number yet; the read's end names
    // the model's.
    EXPECT_TRUE(contains(line_with("checkout"), "logged.mod><><model><checkout>")) << line_with("checkout");
    EXPECT_TRUE(contains(line_with("postread"), "logged.mod><{ 0x")) << line_with("postread");
    bool ok = false;
    cmd_read_model("logged.mod", &ok);
    EXPECT_TRUE(ok);
}

TEST(ModelCommands, TheLayerActiveAtTheSaveIsActiveAgainAfterALoad)
{
    ASSERT_TRUE(cmd_make_layered_model("layered.mod"));
    bool ok = false;
    const std::vector<Cmd_object> written = cmd_read_model("layered.mod", &ok);
    ASSERT_TRUE(ok);
    const Cmd_object* upper = cmd_find(written, "upper");
    ASSERT_NE(upper, nullptr);
    EXPECT_TRUE(upper->layer);
    EXPECT_EQ(upper->inside, std::vector<std::string>{"inside"});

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
    ASSERT_NE(cmd_find(again, "upper"), nullptr);
    EXPECT_TRUE(cmd_find(again, "upper")->layer);
}

TEST(ModelCommands, AddPutsTheFileIntoALayerNamedAfterItAndMergeKeepsItsNumbers)
{
    ASSERT_TRUE(cmd_make_layered_model("layered.mod"));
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
    ASSERT_EQ(layers.size(), 2u) << run.out;
    EXPECT_TRUE(layers[0]->layer && layers[1]->layer);
    EXPECT_NE(layers[0]->number, layers[1]->number);
    for (const Cmd_object* layer : layers)
        EXPECT_EQ(layer->inside, (std::vector<std::string>{"top", "upper"}));

    const std::vector<Cmd_object> original = cmd_read_model("layered.mod", &ok);
    const std::vector<Cmd_object> merged = cmd_read_model("merged.mod", &ok);
    ASSERT_TRUE(ok) << run.out;
    // The file's objects were found by their numbers: nothing doubled.
    EXPECT_EQ(merged.size(), original.size());
    for (const Cmd_object& o : original) {
        const Cmd_object* m = cmd_find(merged, o.name);
        ASSERT_NE(m, nullptr) << o.name;
        EXPECT_EQ(m->number, o.number);
    }
}
