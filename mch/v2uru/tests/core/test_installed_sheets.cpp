// The drawing sheets and title corners an installation made by cmake
// --install ships in "#/symbols" and "#/sym_30b": every file there, none
// writable by others, and each sheet loaded by the installed program in a
// fresh process and placed at a point: its lines span the sheet's size in
// millimetres from that point, its frame and title corner inside.

#include "engine_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "zor_test_paths.h"

namespace fs = std::filesystem;

namespace {

struct Sheet_size {
    const char* size;
    double w, h;  // landscape
};

// The A series and the elongated sizes (A3 by 3 and 4, A4 by 3 to 5; A0 by
// 2 and 3, A1 by 3 and 4, A2 by 3).
const Sheet_size sizes[] = {{"a0", 1189, 841},  {"a1", 841, 594},   {"a2", 594, 420},   {"a3", 420, 297},
                            {"a4", 297, 210},   {"a5", 210, 148},   {"a11a", 891, 420}, {"a11b", 1189, 420},
                            {"a11c", 630, 297}, {"a11d", 841, 297}, {"a11e", 1051, 297}, {"a12a", 1682, 1189},
                            {"a12b", 2523, 1189}, {"a12c", 1783, 841}, {"a12d", 2378, 841}, {"a12e", 1261, 594}};

// The program: load the sheet, place it at (50, 40), print its type, its
// point "top_right" and the extent and number of the lines it made.
std::string place_program(const std::string& folder, const std::string& sheet)
{
    return "r = uda_load(\"#/" + folder + "/" + sheet + ".uda\")\n`loaded ` [valid(r)] nl\n"
           "o = search_obj(\"origin\", model())\n"
           "a = point_relative(o, length_absolute(50), length_absolute(40))\n"
           "t = " + sheet + "(a)\n`type ` [t.actual_type.name] nl\n"
           "q = search_obj(\"top_right\", t)\n`top ` [q.x] ` ` [q.y] nl\n"
           R"kex(function widen(var lo, var hi, v)
  if v < lo then
    lo = v
  end
  if v > hi then
    hi = v
  end
end
x1 = 100000
y1 = 100000
x2 = -100000
y2 = -100000
n = 0
m = model()
for x in m.list_all do
  if not x.deleted then
    if x.actual_type.name = "line" then
      n = n + 1
      widen(x1, x2, x.x1)
      widen(x1, x2, x.x2)
      widen(y1, y2, x.y1)
      widen(y1, y2, x.y2)
    end
  end
end
`lines ` [n] ` from ` [x1] ` ` [y1] ` to ` [x2] ` ` [y2] nl
)kex";
}

std::string number(double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

TEST(V2uru_installed_sheets, EverySheetLoadsInAFreshProcessAndPlacesAFrameOfItsSize)
{
    clear_scratch();
    const fs::path prefix = fs::current_path() / "prefix";
    const Engine_result installed = run_program(
            {"/usr/bin/env", "cmake", "--install", ZOR_BUILD_DIR, "--prefix", prefix.string(), "--strip"}, {}, 120);
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    struct Case {
        std::string sheet;
        double w, h;
    };
    std::vector<Case> cases = {{"titlecorn", 180, 36}};
    for (const Sheet_size& s : sizes) {
        cases.push_back({std::string(s.size) + "_land", s.w, s.h});
        cases.push_back({std::string(s.size) + "_port", s.h, s.w});
    }
    for (const std::string folder : {"symbols", "sym_30b"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(folder + "/" + c.sheet);
            for (const std::string file : {c.sheet + ".uda", c.sheet + ".udo"}) {
                const fs::file_status status = fs::symlink_status(prefix / "lib/zor" / folder / file);
                ASSERT_TRUE(fs::is_regular_file(status)) << file;
                EXPECT_EQ(status.permissions() & (fs::perms::group_write | fs::perms::others_write), fs::perms::none);
            }
            write_text("place.kex", place_program(folder, c.sheet));
            const Engine_result run = run_program({(prefix / "bin/engine").string(), "-batch", "-config_dir",
                                                   (fs::current_path() / "site").string(), "-start", "place.kex"},
                                                  {"HOME=" + fs::current_path().string()});
            ASSERT_EQ(run.status, 0) << run.out << run.err;
            // The title corner's place is its lower right corner, a
            // sheet's its lower left one.
            const bool corner = c.sheet == "titlecorn";
            const double x1 = corner ? 50 - c.w : 50, x2 = x1 + c.w, y2 = 40 + c.h;
            // Trimmed edge and frame (4 lines each) and the title corner's
            // fields (6; the lone corner has its own lower and right edge).
            const std::string lines = corner ? "8" : "14";
            EXPECT_NE(run.out.find("loaded true\ntype " + c.sheet + "\ntop " + number(x2) + " " + number(y2) +
                                   "\nlines " + lines + " from " + number(x1) + " 40 to " + number(x2) + " " +
                                   number(y2) + "\n"),
                      std::string::npos)
                    << run.out << run.err;
        }
    }
}

}  // namespace
