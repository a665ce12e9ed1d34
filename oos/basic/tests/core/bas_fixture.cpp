/*
 * Shared helpers for tests of the basic module: one-time registration and start-up, reading of
 * line-based data files, and lookups in the schema tree. Registration and start-up each keep their
 * own flag, so a test may register first and another may start the interpreter later in the same
 * process.
 */
#include "zor_test_paths.h"
#include "bas_fixture.h"

#include "basic_core/basic_register.h"
#include "basic_schema/basic_nodes_tree.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "pcl/pcl_startup.h"

#include <cxxabi.h>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

void bas_register()
{
    static bool done = false;
    if (done)
        return;
    // Set before the calls, so a nested call returns at once instead of registering twice.
    done = true;
    basic_module_register();
    dbm_init_applications();
}

// A null basket means the active one. When no action can be created, the function returns without
// unloading.
void bas_unload_user_definitions(Zor_basket_rec* basket)
{
    Zor_action* unload = dbm_create_pseudo_interactive_action(basket != nullptr ? basket : dbm_get_active_basket(),
                                                              &n_basic_ud_unload_all);
    if (unload == nullptr)
        return;
    zor_boolean ok = true;
    unload->EXECUTE(ok);
    dbm_free_action(unload, true, true);
}

// Skips empty lines and those whose first character is '#'; an indented '#' is kept as data. A
// file that cannot be opened yields an empty list.
std::vector<std::string> bas_fixture_lines(const char* name)
{
    std::ifstream in(std::string(ZOR_TEST_DATA) + "/data/" + name);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    return lines;
}

// Empty parts are dropped, so "a,,b" split at a comma gives two parts and positions do not survive
// empty columns.
std::vector<std::string> bas_split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

std::vector<zor_node_rec*> bas_list(const zor_node_rec* owner, int index)
{
    std::vector<zor_node_rec*> members;
    for (zor_node_rec* n = cdl_list_first(owner, index); n != nullptr; n = n->right)
        members.push_back(n);
    return members;
}

// Returns the first match in list order, or null.
zor_node_rec* bas_top(int list, const std::string& name)
{
    for (zor_node_rec* n : bas_list(&n_basic, list))
        if (n->name != nullptr && name == n->name)
            return n;
    return nullptr;
}

// Owner and node names are each cut to 18 characters before joining. Owner "layer" and node
// "create" give "Basic_layer_create"; a null owner or an application adds no owner part.
std::string bas_rule_class(const zor_node_rec* node, const zor_node_rec* owner)
{
    const auto cut = [](const char* text) { return std::string(text).substr(0, 18); };
    std::string name = "Basic_";
    if (owner != nullptr && owner->typ != appl_application)
        name += cut(owner->name) + "_";
    return name + cut(node->name);
}

std::string bas_demangle(const char* mangled)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter. On failure the
    // mangled text is returned.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && text != nullptr ? text.get() : mangled;
}

void bas_register_and_start()
{
    bas_register();
    static bool started = false;
    if (!started) {
        started = true;
        pcl_start(0, nullptr);
    }
}
