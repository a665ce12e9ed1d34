// How the command line names a model: a stored version after the name
// ("m.mod@@1"), and a bare name that the working directory lacks, found in
// the directories of the location tables.

#include "engine_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const char* const not_a_model = "is not a Tarsel model, a new model will be initialised";

// A model saved in the directory, under the name.
void save_model(const std::string& directory, const std::string& name)
{
    fs::create_directories(directory);
    const fs::path here = fs::current_path();
    write_text(directory + "/t.kex", "s = new_object(application.o_scalar)\n"
                                     "model_save(top, false, true, \"" + name + "\", \"first\")\n");
    fs::current_path(directory);
    const Engine_result r = run_engine({"-config_dir", (here / "site").string(), "-batch", "-start", "t.kex"});
    fs::current_path(here);
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(fs::exists(directory + "/" + name));
}

}  // namespace

TEST(ModelNames, AVersionAfterTheNameOpensTheFileWhenItStoresNoOlderOne)
{
    clear_scratch();
    fs::create_directories("site");
    save_model(".", "m.mod");
    write_text("show.kex", "`top ` [top.name] nl\n");
    const Engine_result r = run_engine({"-batch", "m.mod@@1", "-start", "show.kex"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_FALSE(contains(r.out, not_a_model)) << r.out;
    EXPECT_TRUE(contains(r.out, "top m\n")) << r.out;
    // Loaded for writing: the file itself is reserved.
    EXPECT_TRUE(contains(read_text(".m.mod.lck"), "reserved for write access"));

    // Not a version: the name is taken as it is.
    const Engine_result other = run_engine({"-batch", "m.mod@@x", "-start", "show.kex"});
    EXPECT_TRUE(contains(other.out, "m.mod@@x  " + std::string(not_a_model))) << other.out;
}

TEST(ModelNames, ABareNameIsFoundInTheLocationTablesDirectoriesAfterTheWorkingDirectory)
{
    clear_scratch();
    fs::create_directories("site");
    const std::string here = fs::current_path().string();
    save_model("lib", "part.mod");
    save_model("deep/a/b", "bolt.mod");
    write_text("tables.kex", "locator_table_update(\"user\", false, {{\"" + here + "/lib\", false}, {\"" + here +
                                 "/deep\", true}}, true)\n");
    ASSERT_EQ(run_engine({"-batch", "-start", "tables.kex"}).status, 0);
    fs::create_directories("work");
    fs::current_path("work");
    write_text("show.kex", "`top ` [top.name] nl\n");
    struct Case {
        const char* name;
        const char* reserved;
    } cases[] = {{"part", "../lib/.part.mod.lck"}, {"part.mod", "../lib/.part.mod.lck"},
                 {"bolt", "../deep/a/b/.bolt.mod.lck"}};
    for (const Case& c : cases) {
        const Engine_result r = run_engine({"-config_dir", here + "/site", "-batch", c.name, "-start", "show.kex"},
                                           {"HOME=" + here});
        EXPECT_EQ(r.status, 0) << c.name << "\n" << r.out;
        EXPECT_FALSE(contains(r.out, not_a_model)) << c.name << "\n" << r.out;
        EXPECT_TRUE(fs::exists(c.reserved)) << c.name;
    }
    // The working directory's own file comes first.
    save_model(".", "part.mod");
    const Engine_result own = run_engine({"-config_dir", here + "/site", "-batch", "part", "-start", "show.kex"},
                                         {"HOME=" + here});
    EXPECT_EQ(own.status, 0) << own.out;
    EXPECT_TRUE(fs::exists(".part.mod.lck"));
    fs::current_path(here);
}

// A model that cannot be reserved is reported under the path its name
// stands for, not as it was typed; a long path stands on its own line.
TEST(ModelNames, AModelThatCannotBeReservedIsReportedByThePathItsNameStandsFor)
{
    clear_scratch();
    fs::create_directories("site");
    save_model(".", "m.mod");
    // The site's access program refuses every reservation for writing.
    write_text("refuse.kex", "if kex_arg_4 = \"checkout\" then return (1) end\n");
    const std::string here = fs::current_path().string();
    struct Case {
        const char* name;
        std::string reported;
    } cases[] = {{"m", "\nm.mod  not loaded\n"}, {"~/m", "\n" + here + "/m.mod\n  not loaded\n"}};
    for (const Case& c : cases) {
        const Engine_result r = run_engine({"-batch", "-access", "refuse.kex", c.name});
        EXPECT_EQ(r.status, 3) << c.name << "\n" << r.out;
        EXPECT_TRUE(contains(r.out, c.reported)) << c.name << "\n" << r.out;
        EXPECT_FALSE(contains(r.out, not_a_model)) << c.name << "\n" << r.out;
    }
}
