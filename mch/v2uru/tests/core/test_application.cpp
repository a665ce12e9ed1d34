// The application object: what its start-up hands the program and the
// modules below, the file types it gives the file dialogs with the IGES,
// DXF and DWG actions it looks for, the basic module's hooks it answers
// and the notices of the linked mode.

#include "v2c_fixture.h"
#include "v2c_partner.h"

#include "v2uru_core/s_application.h"
#include "v2uru_core/s_file_types.h"
#include "v2uru_core/s_globals.h"
#include "v2uru_core/s_linked_mode.h"
#include "v2uru_core/s_locator_rows.h"
#include "v2uru_core/s_measure_hooks.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_schema/v2uru_nodes_actions_text.h"

#include "basic_records/v_filename.h"
#include "basic_records/v_filename_types.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_output.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_bitmap.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "lavis_schema/lavis_nodes_viewports.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/dbm_record_lanes.h"
#include "dbm/zor_application.h"
#include "file_io/loc_type_locator.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <regex>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include <vector>

#include "zor_test_paths.h"

namespace {

// Checks the application object and the functions behind it against values written out here: the
// types and hooks set at start-up, the file dialog lists, the table from ids to shipped files and
// the notices to a linked partner. The tests on this fixture ask the application or its modules'
// globals directly. The locator row tests need no model; they compare the table with itself and
// with the scripts that make the definitions. The linked mode tests work on option flags that are
// global to the process, so those that set them finish with a command line that has no options.
class V2uru_application_object : public V2c_model {};

// Compares addresses: a node counts as present only if the list holds that very record, not one of
// the same name.
bool has(const std::vector<zor_node_rec*>& list, const zor_node_rec* node)
{
    return std::find(list.begin(), list.end(), node) != list.end();
}

TEST_F(V2uru_application_object, TheApplicationIsTheModulesAfterItsPrerequisites)
{
    Zor_application* app = v2uru_application();
    ASSERT_NE(app, nullptr);
    EXPECT_STREQ(app->get_name(), "v2uru");
    EXPECT_STREQ(app->get_version(), "V2.10");
    EXPECT_EQ(app->get_number(), 3919);
    std::vector<std::string> needs;
    for (int i = 0; i < app->get_node_count(); ++i)
        needs.emplace_back(app->get_node(i)->name);
    // The whole list is compared, so the order of the prerequisites counts as well as their names.
    EXPECT_EQ(needs, (std::vector<std::string>{"d2con", "basic", "d23bs", "lavis"}));
    ASSERT_NE(app->get_message_sets(), nullptr);
    // The list of message sets ends with a zero: one set, then the end mark.
    EXPECT_EQ(app->get_message_sets()[0], 3929);
    EXPECT_EQ(app->get_message_sets()[1], 0);
    // The program's title stays the 2D module's, which names the program.
    EXPECT_NE(std::string(fut_application_title.content()).find("Tarsel"), std::string::npos)
        << fut_application_title.content();
}

TEST_F(V2uru_application_object, TheStartUpHandsTheModulesBelowItsTypesHooksAndViewports)
{
    zor_node_rec *main = nullptr, *structure = nullptr, *d3 = nullptr, *d3b = nullptr;
    Basic_sys_globals::get_viewport_types(&main, &structure, &d3, &d3b);
    EXPECT_EQ(main, &n_d2con_d2_viewport);
    EXPECT_EQ(structure, &n_lavis_structure);
    EXPECT_EQ(d3, nullptr);
    EXPECT_EQ(d3b, nullptr);
    EXPECT_EQ(Basic_sys_globals::get_default_vp_scheme(), &n_basic_vp_scheme_d2);
    const globals_d2con& g = glob_globals_d2con();
    // The three lists must hold the same types in the same order; a further type in one of them
    // fails the comparison too.
    for (const auto* list : {&g.color_types, &g.redraw_types, &g.copy_types})
        EXPECT_EQ(*list, (std::vector<zor_node_rec*>{&n_v2uru_measure, &n_v2uru_symbol, &n_v2uru_text}));
    // The colourable types are the sum of both modules: the dimension registered by this one
    // stands beside the construction module's own line.
    EXPECT_TRUE(has(d2con_colourable_types(), &n_v2uru_measure));
    EXPECT_TRUE(has(d2con_colourable_types(), &n_d2con_line));
    EXPECT_EQ(g.new_model_hook, &v2uru_create_globals);
    EXPECT_EQ(g.length_value, &v2uru_length_value);
    // The configuration stays the 2D module's.
    EXPECT_EQ(std::string(glob_system_globals().config_dir_name.content()), "d2con_config");
    // The module's icons behind those of the modules initialised before.
    const char* icons = std::getenv("XBMLANGPATH");
    // Has to stop the test when the variable is unset, because a std::string must not be made from
    // a null pointer.
    ASSERT_NE(icons, nullptr);
    const std::string path = icons;
    // Compares the last 16 characters. A path shorter than that would make the subtraction wrap
    // round and substr throw.
    EXPECT_EQ(path.substr(path.size() - std::string("v2uru/bitmaps/%B").size()), "v2uru/bitmaps/%B") << path;
    // The colon after %B shows that another entry follows, so this directory stands before the
    // module's own.
    EXPECT_NE(path.find("d23bs/bitmaps/%B:"), std::string::npos) << path;
}

// The annotations a script makes beside each element of the geometry keep
// their records apart from the geometry's; the geometry's own actions do not.
TEST_F(V2uru_application_object, TheActionsThatMakeAnnotationsMakeTheirRecordsApart)
{
    for (const zor_node_rec* action : {&n_v2uru_measure_plc1plc2, &n_v2uru_text_absolute, &n_v2uru_symbol_name})
        EXPECT_EQ(dbm_record_lane_of(action), 1) << action->name;
    for (const zor_node_rec* action : {&n_d2con_line_pointpoint, &n_d2con_point_relative})
        EXPECT_EQ(dbm_record_lane_of(action), 0) << action->name;
}

TEST_F(V2uru_application_object, TheIconPathIsTheModulesDirectoryBehindTheOldValue)
{
    // Without an old value there is no leading colon, which would put an empty entry into the
    // path.
    EXPECT_EQ(v2uru_icon_path(nullptr, "/inst/v2uru/bitmaps"), "/inst/v2uru/bitmaps/%B");
    EXPECT_EQ(v2uru_icon_path("A", "/inst/v2uru/bitmaps"), "A:/inst/v2uru/bitmaps/%B");
}

TEST_F(V2uru_application_object, TheFileDialogsOfferTheModulesTypesInOrder)
{
    Basic_filename open;
    ASSERT_TRUE(v2uru_gen_set_file_descriptions(&open, true));
    std::vector<std::string> patterns;
    for (int i = 0; i < open.file_types.count(); ++i)
        patterns.emplace_back(open.file_types.item(i)->extension.content());
    // The comparison covers order and number. The indices below rest on it: 0 is udt, 1 is tif and
    // 6 is igs.
    EXPECT_EQ(patterns, (std::vector<std::string>{"udt", "tif", "gif", "bmp", "xbm", "mod", "igs", "dxf", "dwg", "bitm"}));
    EXPECT_EQ(open.file_types.item(0)->action, &n_d23bs_tab_file);
    EXPECT_EQ(open.file_types.item(1)->action, &n_d2con_bitmap_load);
    // The igs type stays in the list although it has no action here, so an action that cannot be
    // loaded does not shorten the dialog's choice.
    EXPECT_EQ(open.file_types.item(6)->action, nullptr);
    EXPECT_EQ(std::string(open.file_types.item(6)->description.content()), "IGES file             (*.igs) ");

    Basic_filename save;
    ASSERT_TRUE(v2uru_gen_set_file_descriptions(&save, false));
    // The vector is used again for the second list and would otherwise still begin with the ten
    // patterns for opening.
    patterns.clear();
    for (int i = 0; i < save.file_types.count(); ++i)
        patterns.emplace_back(save.file_types.item(i)->extension.content());
    EXPECT_EQ(patterns, (std::vector<std::string>{"igs", "dxf", "dwg", "hpg", "cps", "ps", "cgm", "pff", "*"}));
    // Index 3 is hpg, the first type after the three foreign formats igs, dxf and dwg.
    EXPECT_EQ(save.file_types.item(3)->action, &n_d23bs_output_plotscaled);

    const std::string wrong = v2c_printed([] { EXPECT_FALSE(v2uru_gen_set_file_descriptions(nullptr, true)); });
    EXPECT_EQ(wrong, "ERROR: wrong call of v2uru_gen_set_file_descriptions.\n");
}

TEST_F(V2uru_application_object, AForeignTypeWithoutItsActionFileHasNoActionAndSaysSo)
{
    file_type_entry iges("IGES file             (*.igs) ", "igs", nullptr, nullptr);
    // Marks the entry as one for opening; the action file looked for below is then iges_in.uda.
    iges.for_open = 1;
    // A missing action file is reported but is no failure: the call still answers true and leaves
    // the action and its parameters null. False is kept for a wrong call, such as the null entry
    // further down.
    std::string out = v2c_printed([&] { EXPECT_TRUE(v2uru_gen_add_filename_actions(&iges)); });
    EXPECT_NE(out.find("ERROR: v2uru_gen_load_uda - failed to load uda '"), std::string::npos) << out;
    EXPECT_NE(out.find("v2uru/udx/iges_in.uda"), std::string::npos) << out;
    EXPECT_EQ(iges.action, nullptr);
    EXPECT_EQ(iges.par, nullptr);
    // A type of no foreign format is valid and left alone.
    file_type_entry other("GIF bitmap            (*.gif) ", "gif", nullptr, nullptr);
    out = v2c_printed([&] { EXPECT_TRUE(v2uru_gen_add_filename_actions(&other)); });
    EXPECT_EQ(out, "");
    out = v2c_printed([] { EXPECT_FALSE(v2uru_gen_add_filename_actions(nullptr)); });
    EXPECT_EQ(out, "ERROR: wrong call of function v2uru_gen_add_filename_actions.\n");
    out = v2c_printed([] {
        zor_node_rec* action = nullptr;
        // An empty name is refused with its own message, not with the one for a file that failed
        // to load.
        EXPECT_FALSE(v2uru_gen_load_uda("", &action, nullptr));
    });
    EXPECT_EQ(out, "ERROR: v2uru_gen_load_uda - filename is null or empty.\n");
}

TEST_F(V2uru_application_object, TheShippedFilesAreFoundByTheIdsOfTheirDefinitions)
{
    // The record is local, so the application cannot know it by its address, only by what it
    // holds. Its number is packed from two parts, 4227 above the low 14 bits and 876 within them,
    // which gives 69256044.
    zor_node_rec table{"table", 0, -1, 0, nullptr, nullptr, appl_enum_fields_of_enum, 0, (4227 << 14) + 876};
    // Sent before the lookups below, which ask for the ids of the module's rows.
    EXPECT_TRUE(v2uru_application()->handle_node_event(&table, nullptr));
    // Every row and every further file is found by its id, the part type's
    // and the foreign formats' actions among them.
    std::vector<V2uru_locator_row> all(v2uru_locator_rows().begin(), v2uru_locator_rows().end());
    all.insert(all.end(), v2uru_further_locator_rows().begin(), v2uru_further_locator_rows().end());
    for (const V2uru_locator_row& f : all) {
        Zor_dynstring found;
        // The table keeps the words unsigned while make_id is given signed ones. The casts keep
        // the 32 bits: 3392860856 becomes -902106440.
        ASSERT_TRUE(loc_get_system_filename(glob_id_manager.make_id(int32_t(f.words[0]), int32_t(f.words[1]),
                                                                    int32_t(f.words[2]), f.number),
                                            &found))
                << f.path;
        EXPECT_STREQ(found.content(), f.path);
    }
    Zor_dynstring part;
    ASSERT_TRUE(loc_get_system_filename(glob_id_manager.make_id(1070473454, 797176186, 453710954, 141), &part));
    EXPECT_STREQ(part.content(), "#/v2uru/udx/part.udo");
    Zor_dynstring none;
    // Has the same three words as the part type but the number 140 instead of 141, so the lookup
    // must tell ids apart by their fourth number as well.
    EXPECT_FALSE(loc_get_system_filename(glob_id_manager.make_id(1070473454, 797176186, 453710954, 140), &none));
}

TEST(V2uru_locator_rows, TheRowsComeInTheirOrderWithTheirIdsAndNoneShared)
{
    const auto rows = v2uru_locator_rows();
    ASSERT_EQ(rows.size(), 216u);
    // The folders in order, each with its number of rows.
    const std::vector<std::pair<std::string, int>> folders = {
            {"#/d23bs/udx/", 4}, {"#/d2con/udx/", 1}, {"#/lavis/udx/", 3}, {"#/v2uru/udx/", 27},   {"#/d2puf/udx/", 7},
            {"#/d2sw/udx/", 5},  {"#/edm/udx/", 8},   {"#/examples/udx/", 17}, {"#/sym_30b/", 70}, {"#/symbols/", 74}};
    std::vector<std::pair<std::string, int>> seen;
    for (const V2uru_locator_row& r : rows) {
        const std::string path = r.path;
        // Keeps the last slash: "#/symbols/a5_port.udo" gives "#/symbols/".
        const std::string folder = path.substr(0, path.rfind('/') + 1);
        // A new group begins whenever the folder changes. Rows of one folder that are not next to
        // each other would therefore make a second group and fail the comparison, even if the sums
        // were right.
        if (seen.empty() || seen.back().first != folder)
            seen.emplace_back(folder, 0);
        ++seen.back().second;
    }
    EXPECT_EQ(seen, folders);
    EXPECT_STREQ(rows.front().path, "#/d23bs/udx/winprt_props.uda");
    // The eight folders before sym_30b hold 72 rows, so its 70 rows have the indices 72 to 141,
    // and this is its last one. The 74 rows of symbols then end at 215.
    EXPECT_STREQ(rows[141].path, "#/sym_30b/a0_land.udo");
    EXPECT_STREQ(rows.back().path, "#/symbols/a5_port.udo");

    using Id = std::array<uint32_t, 4>;
    const std::map<std::string, Id> telling = {
            {"#/d23bs/udx/winprt_props.uda", {1520237843u, 802695877u, 1486212146u, 122}},
            {"#/v2uru/udx/bom_options.udv", {1070473454u, 797176186u, 453710954u, 144}},
            {"#/v2uru/udx/bom_tofile.uda", {1070473454u, 797176186u, 453710954u, 155}},
            {"#/v2uru/udx/bom_tomodel.uda", {1070473454u, 797176186u, 453710954u, 145}},
            {"#/v2uru/udx/part.udo", {1070473454u, 797176186u, 453710954u, 141}},
            {"#/symbols/a4_land.uda", {1070472039u, 792063328u, 1896280770u, 133}},
            {"#/symbols/a4_land.udo", {1070472039u, 792063328u, 1896280770u, 120}},
            {"#/sym_30b/a0_land.uda", {1070519666u, 798270943u, 3392860856u, 169}},
            {"#/sym_30b/a0_land.udo", {1070519666u, 798270943u, 3392860856u, 157}},
            {"#/examples/udx/output_plotframe.uda", {1070497108u, 870336900u, 470242077u, 368}},
            // The structure view's shipped files, with the ids its definitions script gives them.
            {"#/lavis/udx/edit_layer.udv", {1070491213u, 797311406u, 1291548730u, 21}},
            {"#/lavis/udx/lavis.uda", {1070491213u, 797311406u, 1291548730u, 10}}};
    std::map<std::string, Id> by_path;
    std::set<Id> ids;
    std::set<std::array<uint32_t, 3>> models;
    // Enters one row into all three containers. emplace and insert answer false for a key that is
    // already there, which is how a path or an id used twice is noticed; the first entry then
    // stays.
    auto add = [&](const V2uru_locator_row& r) {
        const Id id = {r.words[0], r.words[1], r.words[2], uint32_t(r.number)};
        EXPECT_TRUE(by_path.emplace(r.path, id).second) << "path twice: " << r.path;
        EXPECT_TRUE(ids.insert(id).second) << "id twice: " << r.path;
        // The three words without the number stand for the model, so rows made from one model
        // count once.
        models.insert({r.words[0], r.words[1], r.words[2]});
    };
    for (const V2uru_locator_row& r : rows)
        add(r);
    // Has to be checked before the further files are added below, because add puts their words
    // into the same set.
    EXPECT_EQ(models.size(), 123u);
    for (const auto& [path, id] : telling)
        EXPECT_EQ(by_path[path], id) << path;
    // The module's further files share no path or id with the rows.
    for (const V2uru_locator_row& r : v2uru_further_locator_rows())
        add(r);
    // A sheet's action and object type come from one model: only the
    // fourth number differs.
    int pairs = 0;
    for (const auto& [path, id] : by_path) {
        if (!path.ends_with(".uda"))
            continue;
        // Exchanges the last letter: "#/symbols/a4_land.uda" looks for "#/symbols/a4_land.udo". An
        // action without an object type of the same name is passed over.
        const auto udo = by_path.find(path.substr(0, path.size() - 1) + "o");
        if (udo == by_path.end())
            continue;
        ++pairs;
        EXPECT_TRUE(std::equal(id.begin(), id.begin() + 3, udo->second.begin())) << path;
        EXPECT_NE(id[3], udo->second[3]) << path;
    }
    // Half of the 70 rows of sym_30b and half of the 74 rows of symbols, as each sheet there has
    // an action and an object type.
    EXPECT_EQ(pairs, 35 + 37);
}

// The scripts that make the sheets give each definition the id its row
// registers: the three words of its row in the folder's table, the
// numbers of the type and the action at its call.
TEST(V2uru_locator_rows, TheSheetScriptsMakeTheDefinitionsUnderTheIdsOfTheirRows)
{
    std::map<std::string, V2uru_locator_row> by_path;
    for (const V2uru_locator_row& r : v2uru_locator_rows())
        by_path.emplace(r.path, r);
    for (const std::string folder : {"symbols", "sym_30b"}) {
        SCOPED_TRACE(folder);
        std::ifstream in(std::string(V2URU_DEFINITIONS_DIR) + "/" + folder + "/make_definitions.kex");
        ASSERT_TRUE(in) << folder;
        // Read as a whole into a string that outlives the searches, since the match results hold
        // iterators into it.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::smatch call;
        // The groups are the folder, the number of the object types and the number of the actions.
        // These two numbers hold for all sheets of the folder.
        ASSERT_TRUE(std::regex_search(text, call, std::regex(R"(sheet_folder\("#/(\w+)/", runs, (\d+), (\d+)\))")));
        EXPECT_EQ(call[1].str(), folder);
        // Copied out now, because the second search below writes its result into the same match
        // object.
        const int32_t udo_number = std::stoi(call[2].str()), uda_number = std::stoi(call[3].str());
        // Matches an entry such as {"name", {1, -2, 3}}. The raw string has the delimiter re
        // because the pattern itself contains a closing parenthesis followed by a quote, which
        // would end a plain one.
        const std::regex row(R"re(\{"(\w+)", \{(-?\d+), (-?\d+), (-?\d+)\}\})re");
        int sheets = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            ++sheets;
            for (const auto& [ext, number] : {std::pair{".uda", uda_number}, std::pair{".udo", udo_number}}) {
                const std::string path = "#/" + folder + "/" + m[1].str() + ext;
                const auto found = by_path.find(path);
                ASSERT_NE(found, by_path.end()) << path;
                // Groups 2 to 4 are the words. They are read as long long and cut to 32 bits on
                // both sides, so a word written as negative in the script equals its unsigned form
                // in the table: -902106440 and 3392860856 are the same bits.
                for (int w = 0; w < 3; ++w)
                    EXPECT_EQ(int32_t(found->second.words[w]), int32_t(std::stoll(m[w + 2].str()))) << path;
                EXPECT_EQ(found->second.number, number) << path;
            }
        }
        // Every sheet of the sizes and the title corner.
        EXPECT_EQ(sheets, 33);
        // The parts list's line and header under the words of their rows.
        const std::string words = R"(\{(-?\d+), (-?\d+), (-?\d+)\})";
        // Group 1 is the folder, 2 to 4 are the words of the line, 5 to 7 those of the header, and
        // 8 and 9 the two numbers, which must be the same as for the sheets.
        ASSERT_TRUE(std::regex_search(
                text, call, std::regex(R"(bom_folder\("#/(\w+)/", )" + words + ", " + words + R"(, (\d+), (\d+)\))")));
        EXPECT_EQ(call[1].str(), folder);
        EXPECT_EQ(std::stoi(call[8].str()), udo_number);
        EXPECT_EQ(std::stoi(call[9].str()), uda_number);
        // The second value is the group where the words of that definition begin: 2 for the line,
        // 5 for the header.
        for (const auto& [name, first] : {std::pair{"bomline", 2}, std::pair{"bomheader", 5}})
            for (const auto& [ext, number] : {std::pair{".uda", uda_number}, std::pair{".udo", udo_number}}) {
                const std::string path = "#/" + folder + "/" + name + ext;
                const auto found = by_path.find(path);
                ASSERT_NE(found, by_path.end()) << path;
                for (int w = 0; w < 3; ++w)
                    EXPECT_EQ(int32_t(found->second.words[w]), int32_t(std::stoll(call[first + w].str()))) << path;
                EXPECT_EQ(found->second.number, number) << path;
            }
    }
}

TEST_F(V2uru_application_object, TheHooksOfTheBasicModuleAreAnsweredByNode)
{
    Zor_application* app = v2uru_application();
    // Starts as null and is filled through its address by the event. The caller frees the list
    // once it has been looked through.
    zor_node_list_rec* names = nullptr;
    EXPECT_TRUE(app->handle_node_event(&n_basic_basic_multi_purpos_filename_nodes, &names));
    EXPECT_TRUE(dbm_node_in_nodelist(&n_d23bs_string, names, false));
    EXPECT_TRUE(dbm_node_in_nodelist(&n_d23bs_blstring, names, false));
    dbm_free_nodelist(&names);
    Basic_filename open;
    // The same ten types as v2uru_gen_set_file_descriptions gives for opening, here reached
    // through the node of the hook.
    EXPECT_TRUE(app->handle_node_event(&n_basic_basic_multi_purpos_file_desc_open, &open));
    EXPECT_EQ(open.file_types.count(), 10);
    // Hooks the module does not know answer 0.
    for (zor_node_rec* other : {&n_basic_basic_multi_purpos_redefine, &n_d2con_point, &n_v2uru_measure})
        EXPECT_FALSE(app->handle_node_event(other, nullptr)) << other->name;
    // A null node is answered like an unknown one, without being looked into.
    EXPECT_FALSE(app->handle_node_event(nullptr, nullptr));
}

using Recording_partner = V2c_recording_partner;

TEST(V2uru_linked_mode, TheOptionsAreReadFromTheCommandLine)
{
    // The first option decides; the program's name is not an option.
    const struct {
        // In the first case -batch is passed over and -mkm decides, so the -mokra_slave behind it
        // has no effect. In the third -mkm_slave sets mkm as well. In the fourth the option stands
        // in the place of the program's name, and -mokra_slave_x is not an exact match, so no flag
        // is set.
        std::vector<std::string> arguments;
        bool mokra_slave, mkm_slave, mkm;
    } cases[] = {
        {{"engine", "-batch", "-mkm", "-mokra_slave"}, false, false, true},
        {{"engine", "-mokra_slave", "-mkm"}, true, false, false},
        {{"engine", "a.mod", "-mkm_slave"}, false, true, true},
        {{"-mokra_slave", "-mokra_slave_x"}, false, false, false},
        {{"engine"}, false, false, false},
    };
    for (const auto& c : cases) {
        // Each call has to clear what the case before left: the third case sets mkm_slave, and the
        // fourth expects it to be off.
        v2uru_mokra_check_options(c.arguments);
        // The flags live in the construction module's globals.
        const globals_d2con& globals = glob_globals_d2con();
        EXPECT_EQ(globals.get_mokra_slave(), c.mokra_slave) << c.arguments.back();
        EXPECT_EQ(globals.get_mkm_slave(), c.mkm_slave) << c.arguments.back();
        EXPECT_EQ(globals.get_mkm(), c.mkm) << c.arguments.back();
        EXPECT_EQ(v2uru_link_options().mkm, c.mkm) << c.arguments.back();
        // Only the two slave options make a linked run; -mkm alone sets its flag but does not
        // link.
        EXPECT_EQ(v2uru_linked_mode(), c.mokra_slave || c.mkm_slave) << c.arguments.back();
    }
    // The receiver names follow the first argument that begins with an option.
    EXPECT_TRUE(v2uru_linked_receivers_wanted({"engine", "-mokra_slave_x"}));
    EXPECT_TRUE(v2uru_linked_receivers_wanted({"engine", "a.mod", "-mkm_slave"}));
    // The first argument is the program's name and does not count, and -mokra is only the
    // beginning of an option, which is not enough.
    EXPECT_FALSE(v2uru_linked_receivers_wanted({"-mokra_slave", "-mokra"}));
    EXPECT_FALSE(v2uru_linked_receivers_wanted({"engine", "-mkm"}));
}

TEST(V2uru_linked_mode, TheScriptAttributesReadTheFlags)
{
    v2c_register();
    // Evaluates one attribute in the script language and gives it as 1 or 0; a result other than 0
    // from the evaluation means that the expression failed.
    const auto read = [](const char* expression) {
        Kex_symbol_rec result;
        EXPECT_EQ(kex_evaluate_expression(expression, &result), 0) << expression;
        return result.get_boolean_value() ? 1 : 0;
    };
    v2uru_mokra_check_options({"engine", "-mkm_slave"});
    EXPECT_EQ(read("program.mkm"), 1);
    EXPECT_EQ(read("program.mkm_slave"), 1);
    EXPECT_EQ(read("program.mokra_slave"), 0);
    v2uru_mokra_check_options({"engine", "-mokra_slave"});
    EXPECT_EQ(read("program.mkm"), 0);
    EXPECT_EQ(read("program.mokra_slave"), 1);
    // Clears the flags, which would otherwise still be set for the tests that follow in this
    // process.
    v2uru_mokra_check_options({"engine"});
}

// The link's script file gets "mokra.kex" and the procedure's name, of any
// length; its result is the answer.
TEST(V2uru_linked_mode, AProcedureOfTheScriptFileRunsWithItsName)
{
    v2c_register();
    // Kept as a copy, so that the former directory can be put back after the setting has been
    // changed.
    const std::string saved = fut_get_install_dir();
    // The process id keeps test programs that run at the same time out of each other's directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("v2uru_mokra_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "d2puf" / "kex");
    fut_set_install_dir(dir.c_str());
    // The answers tell the two failures apart: -1 for an empty procedure name, -3 when the folder
    // has no script file. The second check must therefore come before the script is written.
    EXPECT_EQ(v2uru_mokra_run_procedure(""), -1);
    EXPECT_EQ(v2uru_mokra_run_procedure("before_modify"), -3) << "no script file";
    {
        // The inner block closes the stream, so the script is completely written before the first
        // procedure runs.
        std::ofstream script(dir / "d2puf" / "kex" / "mokra.kex");
        script << "if kex_arg_0 = \"mokra.kex\" then\n"
                  "  if kex_arg_1 = \"a_procedure_name_longer_than_twenty\" then return (7) end\n"
                  "end\n"
                  "return (1)\n";
    }
    // The script answers 7 only if both arguments arrive as written. A name of these 35 characters
    // that was cut short would fall through to the last line and give 1, as the other name does.
    EXPECT_EQ(v2uru_mokra_run_procedure("a_procedure_name_longer_than_twenty"), 7);
    EXPECT_EQ(v2uru_mokra_run_procedure("other"), 1);
    fut_set_install_dir(saved.c_str());
    std::filesystem::remove_all(dir);
}

namespace {
// The hook is a plain function without an object of its own, so it finds its list through this
// pointer. It must be set before the hook can run, and it may be cleared only after the hook is
// taken out.
std::vector<std::string>* leave_log = nullptr;
void log_leave() { leave_log->push_back("leave"); }
}  // namespace

TEST(V2uru_linked_mode, TheNoticesGoOnlyInLinkedModeAndTheSaveNoticeOnce)
{
    v2c_register();
    Recording_partner partner;
    // The construction module's link-leave hook runs before the exit and
    // the error notice, and only then.
    leave_log = &partner.said;
    glob_globals_d2con().set_link_leave_hook(&log_leave);
    v2uru_install_partner(&partner, "test");
    // Whether the first save has been announced is kept between calls; the reset makes the test
    // independent of what ran before it.
    v2uru_reset_save_notice();
    v2uru_mokra_check_options({"engine"});
    EXPECT_FALSE(v2uru_notice_first_save(1));
    v2uru_notice_exit_program();
    v2uru_notice_crash();
    // Covers the hook as well: had it run outside linked mode, its entry would be in the list.
    EXPECT_TRUE(partner.said.empty());

    v2uru_mokra_check_options({"engine", "-mkm_slave"});
    EXPECT_TRUE(v2uru_notice_first_save(0)) << "kind 0 answers the flag and sends nothing";
    EXPECT_TRUE(partner.said.empty());
    EXPECT_TRUE(v2uru_notice_first_save(1));
    EXPECT_FALSE(v2uru_notice_first_save(4)) << "only the first save sends";
    // Follows two direct calls of the save notice and adds nothing, so the list below has a single
    // *TRANSAVE* entry.
    v2uru_application()->SAVE_FILE(nullptr, nullptr, "x.mod", 1, 0);
    v2uru_application()->EXIT();
    v2uru_application()->CRASH_HANDLER();
    // The exit gives three entries, the script procedure, the hook and then the wait; the crash
    // gives two, the hook and a message that is sent without waiting.
    EXPECT_EQ(partner.said,
              (std::vector<std::string>{"wait *TRANSAVE*", "run mokra_exit", "leave", "wait *TRANEXIT*", "leave",
                                        "send *TRANERROR*"}));
    // A link that dropped sends nothing at the end.
    partner.said.clear();
    partner.connected = false;
    v2uru_notice_exit_program();
    // With the connection gone the exit runs neither its procedure nor the hook.
    EXPECT_TRUE(partner.said.empty());
    // The empty hook is back after a null: the notices go on without it.
    glob_globals_d2con().set_link_leave_hook(nullptr);
    // The partner has not been set back to connected, and still the error message is sent: unlike
    // the exit, the crash notice does not depend on that state.
    v2uru_notice_crash();
    EXPECT_EQ(partner.said, (std::vector<std::string>{"send *TRANERROR*"}));
    leave_log = nullptr;
    // The partner is a local object, so it must be taken out before the test returns and it is
    // destroyed.
    v2uru_install_partner(nullptr, nullptr);
    v2uru_mokra_check_options({"engine"});
}

TEST(V2uru_linked_mode, WithoutItsMasterALinkedRunEnds)
{
    v2c_register();
    // In this style the child process starts the test program afresh and runs this test from its
    // beginning, so the registration above is made there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit with 0 is reached only if the check returns, and then the expected code 255 is
    // missed.
    EXPECT_EXIT(
        {
            v2uru_mokra_check_options({"engine", "-mokra_slave"});
            v2uru_mokra_check_connection();
            std::exit(0);
        },
        ::testing::ExitedWithCode(255), "");
    // Outside linked mode nothing is checked.
    v2uru_mokra_check_options({"engine"});
    // The options set in the child did not reach this process. If the check ended the run here,
    // the whole test program would stop.
    v2uru_mokra_check_connection();
}

}  // namespace
