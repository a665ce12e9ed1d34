// A model whose elements lost their world, as `engine -batch` meets it: a
// detail view over them reports each one and points to "-repair_model";
// started with that option the engine gives them the model's first world
// and a name where they had none, and the model saved then loads and saves
// again in a fresh engine without a report.

#include "v2c_fixture.h"

#include "engine_process.h"
#include "model_files.h"

#include "basic_schema/basic_nodes_enums.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_point.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class V2uru_repair_programs : public V2c_model {
protected:
    // The damaged model: a named circle and an unnamed point, both inside
    // the border the program draws, whose geometry has no world.
    void write_damaged_model(const std::string& file)
    {
        auto* hole = dynamic_cast<D2con_circle*>(dbm_create_object(basket(), &n_d2con_circle));
        hole->record()->set({2, 1, 0}, 1.5, 0, 0, 6.283185307179586);
        hole->record()->world = nullptr;
        hole->set_name("hole");
        hole->close(true, true);
        auto* mark = dynamic_cast<D2con_point*>(dbm_create_object(basket(), &n_d2con_point));
        mark->record()->set_point({-3, 4, 0});
        mark->record()->world = nullptr;
        mark->close(true, true);
        ASSERT_TRUE(zor_test_save_model(&n_basic_zor_blob_type_enum_model, basket(), file));
    }
};

// Loads the model, makes a detail view of a border around both elements,
// lists the elements by name with whether they have a world now, and saves.
std::string detail_program(const char* model, const char* saved)
{
    return std::string("model_load(\"") + model + ".mod\", false)\n" + "m = model(\"" + model +
           "\")\n"
           "o = search_obj(\"origin\", m)\n"
           "zl = search_obj(\"zero_length\", m)\n"
           "function pt(x, y)\n"
           "  return (point_relative(o, length_absolute(x), length_absolute(y)))\n"
           "end\n"
           "border = circle_centerradius(zl, {\"solid\", 0.5}, \"no_axes\", pt(0, 0), length_absolute(10))\n"
           "w = world_onpoint(pt(100, 0), 2)\n"
           "d = group_detail(\"detail_window\", border, w, string_absolute(\"B\"), wcoord_absolute({15, 0, 0}), "
           "string_absolute(\"\"), string_absolute(\"\"), wcoord_absolute({0, -30, 0}))\n"
           "`detail ` [valid(d)] nl\n"
           "for n in {\"hole\", \"point_RepairWorldPtrNull\"} do\n"
           "  x = search_obj(n, m)\n"
           "  if valid(x) then\n"
           "    `element ` [x.type.name] ` ` [n] ` ` [x.value.tail] nl\n"
           "  end\n"
           "end\n"
           "model_save_as(m, true, \"" +
           saved + ".mod\", \"saved\")\n";
}

std::string lines_starting(const std::string& out, const std::string& start)
{
    std::string found;
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = std::min(out.find('\n', at), out.size());
        if (out.compare(at, start.size(), start) == 0)
            found += out.substr(at, end - at + 1);
        at = end + 1;
    }
    return found;
}

const char* const reported_point = "Object of type  'point'  with invalid world was detected.\n"
                                   "Please try to reload model with start option '-repair_model'.\n";
const char* const reported_circle = "Object of type  'circle'  with invalid world was detected.\n"
                                    "Please try to reload model with start option '-repair_model'.\n";

TEST_F(V2uru_repair_programs, ElementsWithoutWorldAreReportedOrRepairedAndTheRepairedModelLoadsAndSaves)
{
    clear_scratch();
    fil_set_build_date("100824");
    write_damaged_model((fs::current_path() / "damaged.mod").string());

    // Without the option the elements are reported and left as they were.
    write_text("look.kex", detail_program("damaged", "looked"));
    const Engine_result looked = run_engine({"-batch", "-start", "look.kex"});
    EXPECT_NE(looked.out.find(reported_point), std::string::npos) << looked.out << looked.err;
    EXPECT_NE(looked.out.find(reported_circle), std::string::npos) << looked.out;
    EXPECT_EQ(looked.out.find("was repaired"), std::string::npos) << looked.out;

    // With it each gets the first world; the named one keeps its name.
    write_text("repair.kex", detail_program("damaged", "repaired"));
    const Engine_result repaired = run_engine({"-batch", "-repair_model", "-start", "repair.kex"});
    ASSERT_EQ(repaired.status, 0) << repaired.out << repaired.err;
    EXPECT_NE(repaired.out.find("Object with name  'hole'  was repaired (with valid world).\n"), std::string::npos)
        << repaired.out;
    EXPECT_NE(repaired.out.find("Object with name  'point_RepairWorldPtrNull'  was repaired (with valid world).\n"),
              std::string::npos)
        << repaired.out;
    EXPECT_EQ(repaired.out.find("invalid world was detected"), std::string::npos) << repaired.out;
    EXPECT_NE(repaired.out.find("detail true"), std::string::npos) << repaired.out;
    const std::string elements = lines_starting(repaired.out, "element ");
    EXPECT_NE(elements.find("element circle hole "), std::string::npos) << repaired.out;
    EXPECT_NE(elements.find("element point point_RepairWorldPtrNull "), std::string::npos) << repaired.out;
    ASSERT_TRUE(fs::exists("repaired.mod"));

    // The repaired model is whole: a fresh engine without the option reads
    // it, makes the detail view without a report and saves it again.
    write_text("again.kex", detail_program("repaired", "again"));
    const Engine_result again = run_engine({"-batch", "-start", "again.kex"});
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_EQ(again.out.find("invalid world"), std::string::npos) << again.out;
    EXPECT_EQ(again.out.find("was repaired"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("detail true"), std::string::npos) << again.out;
    EXPECT_EQ(lines_starting(again.out, "element "), elements) << again.out;
    EXPECT_TRUE(fs::exists("again.mod"));
}

}  // namespace
