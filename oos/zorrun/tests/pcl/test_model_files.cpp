// The bindings where they meet model files: user-definition files loaded
// from scripts, the session table of a read in the model analysis, and
// effect actions called from scripts.

#include "pcl_fixture.h"

#include "dbm/dbm_hooks.h"
#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/fil_userdefs.h"
#include "file_io/loc_type_locator.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Model files in the working directory, read and written through the
// model-file side and the basic module's readers that the start installed.
class Model_file_test : public testing::Test {
protected:
    void SetUp() override
    {
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        dir_ = cwd;
    }
    void TearDown() override { glob_zor_history.remove_all_histories(); }

    // A model file of a kind holding one point, under an identification.
    bool write_file(const char* kind, uint32_t identification, const std::string& path)
    {
        Zor_object* model = dbm_new_model("def", "", false, false, nullptr, nullptr);
        Zor_basket_rec* previous = dbm_set_active_basket(model->get_user_rec());
        Zor_object* point = dbm_create_object(model->get_user_rec(), geo().o_point);
        point->close(false, true);
        bool ok;
        {
            Zor_fil_model_output_class writer(dbm_blob_kind(kind), model->get_user_rec(), identification,
                                              path.c_str(), 1, 0, Zor_fil_model_output_class::mode_file, 1);
            writer.write_contents();
            ok = writer.finish();
        }
        dbm_set_active_basket(previous);
        return ok;
    }

    std::string dir_;
};

// A definition made by the module's commands on a master of geo's objects,
// saved to its file and unloaded, is loaded again from a script, which gets
// its node; wrong arguments load nothing and say nothing.
TEST_F(Model_file_test, UserDefinitionsLoadFromScriptsAndAnswerTheirNode)
{
    struct Case {
        const char* function;
        const char* file;
        const char* define; // the master, the definition and its save to "<file>"
        int16_t node_kind;
    };
    const Case cases[] = {
        {"uda_load", "stretch.uda",
         "r = uda_master (\"stretch\")\n"
         "p = point_xy (1.0, 2.0)\n"
         "q = point_offset (p, 1.0)\n"
         "px = {n(3), \"prop_or_par_obj\", p, {}, \"p\", {\"no_icon\"}}\n"
         "r = uda_define (new_value (application.v_uda_rec, {n(1), n(2), {}, {\"no_icon\"}, \"uda_result_obj\", q, "
         "{px}, {}, \"stretch\", false}))\n"
         "`defined ` [application.a_stretch.number] nl\n"
         "r = uda_save (application.a_stretch, false, false, \"<file>\", \"made\")\n",
         appl_actions_of_application},
        {"udo_load", "bracket.udo",
         "r = udo_master (\"bracket\")\n"
         "p = point_absolute ({1.0, 2.0})\n"
         "prop = {n(3), \"prop_or_par_obj\", p, {}, \"spot\", {\"no_icon\"}}\n"
         "r = udo_define (new_value (application.v_udot_rec, {n(1), n(2), {}, {\"no_icon\"}, {prop}, {n(4), p}, {}, "
         "\"bracket\", 7}))\n"
         "`defined ` [application.o_bracket.number] nl\n"
         "r = udo_save (application.o_bracket, false, false, \"<file>\", \"made\")\n",
         appl_objects_of_application},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        const std::string path = dir_ + "/" + c.file;
        std::string define = std::string("function n(k)\n  return ({0, 0, 0, k})\nend\n") + c.define;
        define.replace(define.find("<file>"), 6, path);
        Program_run run = run_kex_text(define);
        const std::size_t at = run.output.find("defined ");
        ASSERT_NE(at, std::string::npos) << run.output;
        const int32_t number = std::stoi(run.output.substr(at + 8));
        ASSERT_NE(run.output.find("status 0\n"), std::string::npos) << run.output;
        zor_node_rec* defined = nod_find_node(number);
        ASSERT_NE(defined, nullptr) << run.output;
        ASSERT_TRUE(dbm_unload_user_definition(defined, true));
        ASSERT_EQ(nod_find_node(number), nullptr);

        std::string program = std::string("n = ") + c.function + " (\"" + path + "\")\n" +
                              "`` [n.name] ` ` [n.number] nl\n" +
                              c.function + " (\"" + path + "\", \"too many\")\n" + c.function + " ()\n";
        run = run_kex_text(program);
        zor_node_rec* node = nod_find_node(number);
        ASSERT_NE(node, nullptr) << run.output;
        EXPECT_EQ(node->typ, c.node_kind);
        std::string name = std::string(c.file).substr(0, std::string(c.file).find('.'));
        EXPECT_EQ(run.output, name + " " + std::to_string(number) + "\nstatus 0\n");
        // Unloaded before the next run replaces the models.
        EXPECT_TRUE(dbm_unload_user_definition(node, true));
        EXPECT_EQ(nod_find_node(number), nullptr);

        // A file of another kind loads nothing and answers nothing (the
        // locator refuses to reserve it under the kind).
        std::string other = dir_ + "/plain.zor";
        int32_t other_number = dbm_new_marked_node_number();
        ASSERT_TRUE(write_file("model", uint32_t(other_number), other));
        run = run_kex_text(std::string("n = ") + c.function + " (\"" + other + "\")\n`` [valid (n)] nl\n");
        EXPECT_NE(run.output.find("false\nstatus 0\n"), std::string::npos) << run.output;
        EXPECT_EQ(nod_find_node(other_number), nullptr);
    }
}

TEST_F(Model_file_test, ModelAnalysisShowsTheSessionTableOfARunningRead)
{
    std::string path = dir_ + "/analysed.zor";
    ASSERT_TRUE(write_file("model", uint32_t(dbm_new_marked_node_number()), path));
    const char* program = "analyse_model ()\n";
    EXPECT_EQ(run_kex_text(program).output.find("Analyse of session_translator table"), std::string::npos);

    Zor_object* model = dbm_new_model("read", "", false, false, nullptr, nullptr);
    Zor_fil_model_input_class reader(dbm_blob_kind("model"), model->get_user_rec(), path.c_str(), false,
                                     Zor_fil_model_input_class::source_file, nullptr, true);
    ASSERT_TRUE(reader.ok());
    std::string output = run_kex_text(program).output;
    std::size_t table = output.find(" Analyse of session_translator table \n");
    ASSERT_NE(table, std::string::npos) << output;
    // The file's one session, announced for its identification.
    EXPECT_NE(output.find("    table    size 50  used 2   \n", table), std::string::npos) << output;
    EXPECT_NE(output.find("       [0001] -> ", table), std::string::npos) << output;
    EXPECT_LT(output.find(" analyse glob_top \n ---------------- \n"), table) << output;
}

TEST_F(Model_file_test, EffectActionsAreFoundByTheirIdentifier)
{
    const char* program =
        "p = point_xy (1.0, 0.0)\n"
        "s = point_split (p, 2)\n"
        // The split's second effect, computed by an offset of its own.
        "e = point_offset (id (\"effect action\", s, 2, p), p, 5.0)\n"
        "`` [e.x] ` ` [e = s.created_by.list_effects.first] nl\n"
        // The split computes it again at its next evaluation and lets the
        // offset go.
        "edit (s, p, 2.0)\n"
        "`` [e.x] nl\n"
        "try note (id (\"effect action\", s, 2, p), \"fast\") catch `` [errmes.number] nl end\n";
    Program_run run = run_kex_text(program);
    EXPECT_EQ(run.output, "6 true\n3\nEffect action without result not yet implemented !\n"
                          " unrecognised signal received \n" + std::to_string(193 | 1 << 14) + "\nstatus 0\n");
}

}  // namespace

TEST_F(Model_file_test, TheFilenameMemoryListingGoesToItsFileAndNotToTheScreen)
{
    loc_register_functions();
    glob_type_locator().load();
    const std::string listing_file = dir_ + "/filename_memory.debug";
    const Program_run run = run_kex_text("write_filename_memory ()\n`after` nl\n");
    const std::string listing = read_file(listing_file);
    std::remove(listing_file.c_str());
    EXPECT_EQ(run.output, "after\nstatus 0\n");
    EXPECT_EQ(listing.rfind("    ", 0), 0u) << listing;
    EXPECT_NE(listing.find("\nfilename_memory\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("\ntable[    0]: "), std::string::npos) << listing;
    EXPECT_NE(listing.find("\ntable[  499]: (empty) \n"), std::string::npos) << listing;
}
