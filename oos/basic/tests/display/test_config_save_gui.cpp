// A configuration saved by the engine's start program under the test X
// servers (depth 8 and 24): the icon files of the applications are saved,
// and the user's settings file keeps the view that the viewport shows,
// which the model reader of this program reads back from the file.

#include "../records_x/record_forms_fixture.h"

#include "engine_process.h"

#include "basic_schema/basic_nodes_objects.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class Config_save : public Record_forms {};

// The objects of the file as the reader puts them into a model of its own.
Zor_object* view_read_back(const std::string& path, const char* name)
{
    Zor_object* model = dbm_new_model("read_back", "", false, false, nullptr, nullptr);
    if (model == nullptr)
        return nullptr;
    {
        Zor_fil_model_input_class reader(dbm_blob_kind("user_config"), model->get_user_rec(), path.c_str(), false,
                                         Zor_fil_model_input_class::source_file, nullptr, true);
        if (!reader.ok())
            return nullptr;
        reader.read(true, false);
    }
    for (Zor_object* o = model->get_user_rec()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        const char* n = o->get_name();
        if (o->get_main_type() == &n_basic_view && n != nullptr && std::string(n) == name)
            return o;
    }
    return nullptr;
}

TEST_P(Config_save, TheRunningProgramSavesItsIconsAndTheViewItsViewportShows)
{
    const std::string mine = (fs::current_path() / "mine").string();
    fs::create_directories(mine);
    write_text("start.kex", "for vp in program.list_viewports do name(vp.corresponding_view, \"shown\") end\n"
                            "r = config_save(\"icons\", \"optionals_only\", \"internal_udx_no\", \"\")\n"
                            "`icons ` [valid(r)] nl\n"
                            "r = config_save(\"user\", \"optionals_only\", \"internal_udx_no\", \"kept\")\n"
                            "`user ` [valid(r)] nl\n"
                            "`ready` nl\n");
    gui::Program engine;
    ASSERT_TRUE(engine.start({ENGINE_PATH, "-config_dir", scratch_site(), "-config_dir_user", mine, "-geometry",
                              "800x600", "-start", "start.kex"},
                             display_, {}, "engine.log"));
    EXPECT_EQ(gui::wait_for_line("engine.log", "ready", 0, 20), "ready") << gui::read_file("engine.log");
    engine.terminate();
    const std::string log = gui::read_file("engine.log");
    EXPECT_NE(log.find("basic/basic.bitm' did not change.\n"), std::string::npos) << log;
    EXPECT_NE(log.find("icons true\n"), std::string::npos) << log;
    EXPECT_NE(log.find("user true\n"), std::string::npos) << log;
    const std::string file = mine + "/d2con_config/d2con.cfg";
    ASSERT_TRUE(fs::is_regular_file(file)) << log;
    Zor_object* view = view_read_back(file, "shown");
    ASSERT_NE(view, nullptr) << out_->text();
    EXPECT_FALSE(view->deleted_on()) << "the view the viewport shows is kept";
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Depths, Config_save, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });
