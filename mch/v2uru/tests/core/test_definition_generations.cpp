// The shipped definitions as two independent builds make them: the build's
// own installation, and a copy of it whose definitions the programs that
// make them (make_definitions.kex) made again, in the other order and from
// another home. Each definition's model holds the same numbers in both, so
// that a drawing holding instances of them (parts lists of both folders,
// every drawing sheet and title corner, a part) made with one installation
// loads with the other as it was saved.

#include "engine_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "zor_test_paths.h"

namespace fs = std::filesystem;

namespace {

// The programs that make the shipped definitions, with the folders of the
// installation each fills (as the build runs them).
struct Generation {
    const char* program;
    std::vector<std::string> folders;
};
const Generation generations[] = {
        {"oos/zorrun/src/engine/definitions/make_definitions.kex", {"basic/udx", "zorrun/udx"}},
        {"cam/lavis/definitions/make_definitions.kex", {"lavis/udx"}},
        {"mch/v2uru/definitions/make_definitions.kex", {"v2uru/udx"}},
        {"mch/v2uru/definitions/symbols/make_definitions.kex", {"symbols"}},
        {"mch/v2uru/definitions/sym_30b/make_definitions.kex", {"sym_30b"}},
};

const fs::path build_installation = fs::path(ENGINE_PATH).parent_path();

// A copy of the build's installation at `to` with the build's engine (a
// hard link, else a copy: "#" is the folder of the program's file) and none
// of its shipped definitions.
void copy_installation(const fs::path& to)
{
    fs::create_directories(to);
    for (const fs::directory_entry& e : fs::directory_iterator(build_installation)) {
        const std::string name = e.path().filename().string();
        if (e.is_directory()) {
            if (name != "CMakeFiles" && name.find("_run") == std::string::npos)
                fs::copy(e.path(), to / name, fs::copy_options::recursive);
        } else if (name == "engine") {
            std::error_code error;
            fs::create_hard_link(e.path(), to / name, error);
            if (error)
                fs::copy_file(e.path(), to / name);
        } else if ((e.status().permissions() & fs::perms::owner_exec) == fs::perms::none) {
            fs::copy_file(e.path(), to / name);
        }
    }
    for (const Generation& g : generations)
        for (const std::string& folder : g.folders) {
            fs::remove_all(to / folder);
            fs::create_directories(to / folder);
        }
}

// The second installation: the copy's definitions made by its engine, the
// programs in the other order than the build's, each in a home of its own.
fs::path second_installation()
{
    const fs::path to = fs::current_path() / "second";
    copy_installation(to);
    int run = 0;
    for (auto g = std::rbegin(generations); g != std::rend(generations); ++g) {
        const fs::path home = fs::current_path() / ("generation" + std::to_string(++run));
        fs::create_directories(home);
        const Engine_result made = run_program({(to / "engine").string(), "-batch", "-config_dir", home.string(),
                                                "-start", (fs::path(ZOR_SOURCE_DIR) / g->program).string()},
                                               {"HOME=" + home.string()}, 120);
        EXPECT_EQ(made.status, 0) << g->program << "\n" << made.out << made.err;
    }
    return to;
}

// Runs the program with the engine of the installation in the case's
// folder and answers what it printed (its status checked).
std::string run_with(const fs::path& installation, const std::string& program)
{
    write_text("program.kex", program);
    const Engine_result r = run_program({(installation / "engine").string(), "-batch", "-config_dir",
                                         scratch_site(), "-start", "program.kex"},
                                        {"HOME=" + fs::current_path().string()});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    return r.out + r.err;
}

// The shipped definition files of a folder of the build's installation.
std::vector<std::string> definition_files(const std::string& folder)
{
    std::vector<std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(build_installation / folder)) {
        const std::string ext = e.path().extension().string();
        if (ext == ".uda" || ext == ".udo")
            files.push_back(e.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Loads every definition of the folder and prints the numbers of what its
// model holds.
std::string numbers_program(const std::string& folder)
{
    std::string program;
    for (const std::string& file : definition_files(folder)) {
        const bool type = file.ends_with(".udo");
        program += std::string("d = ") + (type ? "udo_load" : "uda_load") + "(\"#/" + folder + "/" + file + "\")\n" +
                   "`file " + file + " ` [valid(d)] nl\n"
                   "for x in d.master.list_all do\n  `  ` [x.actual_type.name] ` ` [x.number] nl\nend\n";
    }
    return program;
}

TEST(V2uru_definition_generations, EveryShippedDefinitionHoldsTheSameNumbersInBothInstallations)
{
    clear_scratch();
    const fs::path second = second_installation();
    for (const Generation& g : generations)
        for (const std::string& folder : g.folders) {
            SCOPED_TRACE(folder);
            const std::string program = numbers_program(folder);
            ASSERT_FALSE(program.empty());
            const std::string first = run_with(build_installation, program);
            EXPECT_EQ(first.find("false"), std::string::npos) << first;
            EXPECT_EQ(run_with(second, program), first);
        }
}

// The drawing of a folder: a parts list of two balloons (its header and two
// rows), every drawing sheet and the title corner of the folder, and a
// layer of the shipped type "part".
std::string drawing_program(const std::string& folder)
{
    std::string program = R"kex(o = search_obj("origin", model())
function pt(x, y)
  return (point_relative(o, length_absolute(x), length_absolute(y)))
end
b1 = symbol_balloon({{1, 0}, "bal_circle"}, "7", "A-1", "2", {}, pt(0, 0), posball_absolute({10, 10}), 3.5)
b2 = symbol_balloon({{1, 0}, "bal_circle"}, "3", "B-2", "1", {}, pt(20, 0), posball_absolute({10, 10}), 3.5)
)kex";
    program += "r = part_to_list(\"one\", \"#/" + folder + "/bomline.uda\", pt(100, 100), {b1, b2})\n";
    int at = 0;
    for (const std::string& file : definition_files(folder)) {
        const std::string sheet = file.substr(0, file.size() - 4);
        if (!file.ends_with(".uda") || sheet.starts_with("bom"))
            continue;
        program += "u = uda_load(\"#/" + folder + "/" + file + "\")\ns = eval(\"" + sheet + "(pt(" +
                   std::to_string(3000 * ++at) + ", 0))\")\n`placed " + sheet + " ` [valid(s)] nl\n";
    }
    program += R"kex(u = udo_load("#/v2uru/udx/part.udo")
lay = layer_create(false, "piece", true)
udo_is_a(lay, application.o_part)
u = layer_set_active(model())
)kex";
    return program;
}

// What the model shows: every line with its ends and "z", every text's
// value, the number of its objects and their types (the view a save adds
// left out).
const std::string shown = R"kex(n = 0
mm = model()
for x in mm.list_all do
  if not x.deleted and x.actual_type.name != "view" then
    n = n + 1
    `object ` [x.actual_type.name] nl
    if x.actual_type.name = "line" then
      `  line ` [x.x1] ` ` [x.y1] ` ` [x.x2] ` ` [x.y2] ` ` [x.z] nl
    end
    if x.type.name = "text" then
      `  text ` [x.value.tail] nl
    end
  end
end
`shown ` [n] nl
)kex";

// The listings a run printed, in order.
std::vector<std::string> listings(const std::string& out)
{
    std::vector<std::string> all;
    for (std::size_t at = out.find("object "); at != std::string::npos; at = out.find("object ", at)) {
        const std::size_t end = out.find("shown ", at);
        if (end == std::string::npos)
            break;
        const std::size_t line_end = out.find('\n', end);
        all.push_back(out.substr(at, line_end - at));
        at = line_end;
    }
    return all;
}

TEST(V2uru_definition_generations, ADrawingMadeWithOneInstallationsDefinitionsLoadsAsSavedWithTheOthers)
{
    clear_scratch();
    const fs::path second = second_installation();
    for (const std::string folder : {"symbols", "sym_30b"}) {
        SCOPED_TRACE(folder);
        fs::remove("drawing.mod");
        const std::string made = run_with(build_installation, drawing_program(folder) + shown +
                                                                      "model_save(model(), false, true, "
                                                                      "\"drawing.mod\", \"made\")\n");
        ASSERT_TRUE(fs::is_regular_file("drawing.mod")) << made;
        EXPECT_NE(made.find("placed a0_land true\n"), std::string::npos) << made;
        EXPECT_EQ(made.find(" false\n"), std::string::npos) << made;
        const std::vector<std::string> saved = listings(made);
        ASSERT_EQ(saved.size(), 1u) << made;
        ASSERT_NE(saved[0].find("object bomline\n"), std::string::npos) << made;
        ASSERT_NE(saved[0].find("object part\n"), std::string::npos) << made;
        // Shown twice: what a first look evaluates (an instance whose
        // parameter was lost takes its content again) shows in the second.
        const std::string load = "m = model_load(\"drawing.mod\", false)\n" + shown + shown;
        for (const fs::path& installation : {build_installation, second}) {
            SCOPED_TRACE(installation.string());
            const std::string loaded = run_with(installation, load);
            EXPECT_EQ(loaded.find("Can not resolve unresolved reference !"), std::string::npos) << loaded;
            EXPECT_EQ(loaded.find("Object property is not yet set"), std::string::npos) << loaded;
            EXPECT_EQ(listings(loaded), std::vector<std::string>(2, saved[0]));
        }
    }
}

}  // namespace
