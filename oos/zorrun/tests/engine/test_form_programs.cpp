// Every value of the basic, the 2D construction and the drawing module whose
// form a script program defines has that program in the program's
// installation: in the sources' installation data and in the build folder,
// which works as an installation.

#include <gtest/gtest.h>

#include "basic_core/basic_register.h"
#include "basic_schema/basic_nodes_tree.h"
#include "d23bs_core/d23bs_register.h"
#include "d2con_core/d2con_register.h"
#include "d2con_schema/d2con_nodes_tree.h"
#include "lavis_core/lavis_register.h"
#include "v2uru_core/v2uru_register.h"
#include "v2uru_schema/v2uru_nodes_tree.h"
#include "frame_menu/dui_kex_form.h"

#include "dbm/zor_application.h"
#include "dbm/zor_node.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine_process.h"
#include "zor_test_paths.h"

namespace fs = std::filesystem;

namespace {

// The module's value nodes whose form is a script program.
std::vector<zor_node_rec*> script_form_values(zor_node_rec& module)
{
    std::vector<zor_node_rec*> found;
    for (zor_node_rec* header = module.down; header != nullptr; header = header->down)
        for (zor_node_rec* n = header->right; n != nullptr; n = n->right)
            if (n->typ == appl_values_of_application && (n->number & dbm_runtime_node_mark) == 0 &&
                dbm_node_has_attribute(n, att_value_kex_defined_form))
                found.push_back(n);
    return found;
}

// The program's path inside an installation folder ("#/" is its top).
fs::path in_installation(const fs::path& top, const char* module, zor_node_rec* node)
{
    return top / dui_kex_form_program_name(module, node->name).substr(2);
}

} // namespace

TEST(FormPrograms, EveryValueWithAScriptFormHasItsProgramInTheInstallation)
{
    if (dbm_find_application("basic") == nullptr) {
        basic_module_register();
        d23bs_module_register();
        lavis_module_register();
        d2con_module_register();
        v2uru_module_register();
        dbm_init_applications();
    }
    const fs::path build_installation = fs::path(ENGINE_PATH).parent_path();
    const fs::path sources = fs::path(ZOR_SOURCE_DIR) / "oos/zorrun/install";
    const struct {
        const char* module;
        zor_node_rec& nodes;
    } modules[] = {{"basic", n_basic}, {"d2con", n_d2con}, {"v2uru", n_v2uru}};
    for (const auto& m : modules) {
        SCOPED_TRACE(m.module);
        const std::vector<zor_node_rec*> values = script_form_values(m.nodes);
        ASSERT_FALSE(values.empty());
        for (zor_node_rec* node : values) {
            const fs::path source = in_installation(sources, m.module, node);
            const fs::path built = in_installation(build_installation, m.module, node);
            EXPECT_TRUE(fs::is_regular_file(source)) << source;
            EXPECT_TRUE(fs::is_regular_file(built)) << built;
        }
    }
    // The edit script of the KEX-file entries comes with them.
    EXPECT_TRUE(fs::is_regular_file(build_installation / "basic/kex/edit.kex"));
}
