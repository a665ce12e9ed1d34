/*
 * Joins the schemas of four modules in one process and answers questions about the resulting tree
 * by handing them to the general schema walk with this module's number and list headers.
 * Registration has to come first, because the whole-tree walk is made on first use and then kept.
 * Paths and lookups by number both rest on that one kept walk.
 */
#include "d2c_fixture.h"

#include "basic_core/basic_register.h"
#include "basic_schema/basic_nodes_tree.h"
#include "d23bs_core/d23bs_register.h"
#include "d23bs_schema/d23bs_nodes_tree.h"
#include "d2con_core/d2con_register.h"
#include "d2con_schema/d2con_nodes_tree.h"
#include "d2con_schema/d2con_nodes_lists.h"
#include "lavis_core/lavis_register.h"
#include "lavis_schema/lavis_nodes_tree.h"

#include "dbm/zor_application.h"

#include <iterator>

void d2c_register()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    basic_module_register();
    d23bs_module_register();
    lavis_module_register();
    d2con_module_register();
    dbm_init_applications();
}

namespace {
const Schema_walk_module module{2522, d2con_lists, std::size(d2con_lists)};
}  // namespace

D2c_walk d2c_walk(const std::vector<zor_node_rec*>& roots) { return schema_walk(roots, module); }

const D2c_walk& d2c_whole_tree()
{
    static const D2c_walk w = d2c_walk({&n_d2con, &n_basic, &n_d23bs, &n_lavis});
    return w;
}

std::vector<zor_node_rec*> d2c_list(const zor_node_rec* owner, int kind) { return schema_list(owner, kind); }

std::string d2c_name(const zor_node_rec* n) { return schema_name(n); }

std::vector<std::string> d2c_names(const zor_node_rec* owner, int kind) { return schema_names(owner, kind); }

std::string d2c_path(const zor_node_rec* n) { return schema_path(d2c_whole_tree(), n); }

const zor_node_rec* d2c_node(int index)
{
    static const std::map<uint32_t, const zor_node_rec*> by_number = schema_nodes_by_number(d2c_whole_tree());
    // A node number is the module number shifted left by 14 bits plus the index: index 2598 gives
    // 41320448 + 2598 = 41323046.
    auto it = by_number.find((2522u << 14) + uint32_t(index));
    return it != by_number.end() ? it->second : nullptr;
}

std::string d2c_demangle(const char* mangled) { return schema_demangle(mangled); }
