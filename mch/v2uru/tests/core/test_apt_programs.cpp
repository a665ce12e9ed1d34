// The APT output as `engine -batch` runs it: the command takes its world,
// its elements, its file name and its NC format (whose script form is the
// empty list) and writes nothing, neither a new file nor over an old one;
// its journal replays in a fresh process.

#include "engine_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// The files of the scratch folder but the runs' own output ("runN.out").
std::set<std::string> files_here()
{
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator("."))
        if (e.path().string().rfind("./run", 0) != 0)
            names.insert(e.path().string());
    return names;
}

TEST(V2uru_apt_programs, TheCommandTakesItsFourParametersAndWritesNothing)
{
    clear_scratch();
    write_text("kept.apt", "old content\n");
    write_text("t.kex", R"kex(m = model()
w = search_obj("first_world", m)
o = search_obj("origin", m)
zl = search_obj("zero_length", m)
a = point_relative(o, length_absolute(0), length_absolute(0))
b = point_relative(o, length_absolute(10), length_absolute(0))
l = line_pointpoint(zl, {"solid", 0.5}, "is_limited", a, b)
r = output_apt(w, {l}, "drawing.apt", {})
`new ` [valid(r)] nl
r = output_apt(w, {l}, "kept.apt", {})
`kept ` [valid(r)] nl
)kex");
    // The engine's own files of a run are there before the command runs.
    ASSERT_EQ(run_engine({"-batch", "-start", "t.kex"}).status, 0);
    fs::remove("drawing.apt");
    const std::set<std::string> before = files_here();
    const Engine_result r = run_engine({"-batch", "-protocol", "j0.kex", "-start", "t.kex"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("new true\nkept true\n"), std::string::npos) << r.out << r.err;
    EXPECT_EQ(r.out.find("copy method"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists("drawing.apt"));
    EXPECT_EQ(read_text("kept.apt"), "old content\n");
    std::set<std::string> after = files_here();
    after.erase("./j0.kex");
    EXPECT_EQ(after, before);

    const std::string journal = read_text("j0.kex");
    EXPECT_NE(journal.find(" = output_apt (e_"), std::string::npos) << journal;
    EXPECT_NE(journal.find(", \"./drawing.apt\", {  })\n"), std::string::npos) << journal;
    const Engine_result replayed = run_engine({"-batch", "-protocol", "j1.kex", "-start", "j0.kex"});
    ASSERT_EQ(replayed.status, 0) << journal << replayed.out << replayed.err;
    EXPECT_EQ(read_text("j1.kex"), journal);
    EXPECT_FALSE(fs::exists("drawing.apt"));
}

// Anything but the empty list is no NC format.
TEST(V2uru_apt_programs, AnNcFormatThatIsNotTheEmptyListIsRefused)
{
    clear_scratch();
    write_text("t.kex", R"kex(w = search_obj("first_world", model())
r = output_apt(w, {}, "drawing.apt", {"iso"})
)kex");
    const Engine_result r = run_engine({"-batch", "-start", "t.kex"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE((r.out + r.err).find("Parameter with name  ncformat of type  nc_rec  expected"), std::string::npos)
        << r.out << r.err;
    EXPECT_FALSE(fs::exists("drawing.apt"));
}

}  // namespace
