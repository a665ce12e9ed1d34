// Every value of the basic module whose form a script program defines has
// that program in the program's installation: in the sources' installation
// data and in the build folder, which works as an installation.

#include <gtest/gtest.h>

#include "basic_core/basic_register.h"
#include "basic_schema/basic_nodes.h"
#include "frame_menu/dui_kex_form.h"

#include "dbm/zor_application.h"
#include "dbm/zor_node.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The module's value nodes whose form is a script program.
std::vector<zor_node_rec*> script_form_values()
{
    std::vector<zor_node_rec*> found;
    for (zor_node_rec* header = n_basic.down; header != nullptr; header = header->down)
        for (zor_node_rec* n = header->right; n != nullptr; n = n->right)
            if (n->typ == appl_values_of_application && (n->number & dbm_runtime_node_mark) == 0 &&
                dbm_node_has_attribute(n, att_value_kex_defined_form))
                found.push_back(n);
    return found;
}

// The program's path inside an installation folder ("#/" is its top).
fs::path in_installation(const fs::path& top, zor_node_rec* node)
{
    return top / dui_kex_form_program_name("basic", node->name).substr(2);
}

} // namespace

TEST(FormPrograms, EveryValueWithAScriptFormHasItsProgramInTheInstallation)
{
    if (dbm_find_application("basic") == nullptr) {
        basic_module_register();
        dbm_init_applications();
    }
    const std::vector<zor_node_rec*> values = script_form_values();
    ASSERT_FALSE(values.empty());
    const fs::path build_installation = fs::path(ENGINE_PATH).parent_path();
    const fs::path sources = fs::path(ZOR_SOURCE_DIR) / "oos/zorrun/install";
    for (zor_node_rec* node : values) {
        EXPECT_TRUE(fs::is_regular_file(in_installation(sources, node))) << in_installation(sources, node);
        EXPECT_TRUE(fs::is_regular_file(in_installation(build_installation, node)))
            << in_installation(build_installation, node);
    }
    // The edit script of the KEX-file entries comes with them.
    EXPECT_TRUE(fs::is_regular_file(build_installation / "basic/kex/edit.kex"));
}
