/*
 * Joins the modules' node trees and answers questions about them. v2s_register() has to run first:
 * the walk over all roots is taken on first use and kept for the process. Paths and lookups by
 * index read that kept walk, while lists and names are read from the nodes directly.
 */
#include "v2s_fixture.h"

#include "basic_core/basic_register.h"
#include "basic_schema/basic_nodes.h"
#include "d23bs_core/d23bs_register.h"
#include "d23bs_schema/d23bs_nodes.h"
#include "d2con_core/d2con_register.h"
#include "d2con_schema/d2con_nodes.h"
#include "lavis_core/lavis_register.h"
#include "lavis_schema/lavis_nodes.h"
#include "v2uru_core/v2uru_register.h"
#include "v2uru_schema/v2uru_nodes.h"

#include "dbm/zor_application.h"
#include "dbm/zor_node.h"

#include <cxxabi.h>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <set>

void v2s_register()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work, so a registration that throws is not tried again by a later call.
    done = true;
    basic_module_register();
    d23bs_module_register();
    lavis_module_register();
    d2con_module_register();
    v2uru_module_register();
    dbm_init_applications();
}

namespace {

constexpr uint32_t application = 3919;

// A header has number 0 and its list's kind negated in `typ`; null is accepted, so an owner's
// `down` can be passed unchecked.
bool is_header(const zor_node_rec* n) { return n != nullptr && n->number == 0 && n->typ < 0; }

bool is_own_header(const zor_node_rec* n)
{
    return n >= std::begin(v2uru_lists) && n < std::end(v2uru_lists);
}

// Depth first. `entered` is shared by all roots, which ends cycles and leaves each node with the
// first owner it was met under.
void walk(const zor_node_rec* owner, std::set<const zor_node_rec*>& entered, V2s_walk& w)
{
    // A node owns lists when its `down` is a list header; otherwise `down`
    // refers to another node.
    if (!is_header(owner->down))
        return;
    for (const zor_node_rec* header = owner->down; header != nullptr; header = header->down) {
        if (is_own_header(header))
            w.headers.push_back(header);
        for (const zor_node_rec* n = header->right; n != nullptr; n = n->right) {
            if ((n->number & dbm_runtime_node_mark) != 0)
                continue;
            // The bits above the low 14 hold the application, so index 5 is number 3919 * 16384 +
            // 5 = 64208901. Recorded before the `entered` test, so that repeated visits count.
            if ((uint32_t(n->number) >> 14) == application)
                w.nodes.push_back(n);
            if (!entered.insert(n).second)
                continue;
            w.owner.emplace(n, owner);
            walk(n, entered, w);
        }
    }
}

}  // namespace

V2s_walk v2s_walk(const std::vector<zor_node_rec*>& roots)
{
    V2s_walk w;
    std::set<const zor_node_rec*> entered;
    for (zor_node_rec* root : roots)
        walk(root, entered, w);
    return w;
}

const V2s_walk& v2s_whole_tree()
{
    // The order of the roots matters: a node reachable from several gets its owner, and so its
    // path, from the earliest.
    static const V2s_walk w = v2s_walk({&n_v2uru, &n_d2con, &n_basic, &n_d23bs, &n_lavis});
    return w;
}

std::vector<zor_node_rec*> v2s_list(const zor_node_rec* owner, int kind)
{
    std::vector<zor_node_rec*> members;
    if (owner == nullptr || !is_header(owner->down))
        return members;
    // Headers of one kind may occur repeatedly in the chain; their members are joined. Runtime
    // nodes are kept here, unlike in walk().
    for (zor_node_rec* header = owner->down; header != nullptr; header = header->down)
        if (header->typ == -kind)
            for (zor_node_rec* n = header->right; n != nullptr; n = n->right)
                members.push_back(n);
    return members;
}

std::string v2s_name(const zor_node_rec* n)
{
    if (n->name != nullptr)
        return n->name;
    return n->down != nullptr && n->down->name != nullptr ? n->down->name : "";
}

std::vector<std::string> v2s_names(const zor_node_rec* owner, int kind)
{
    std::vector<std::string> names;
    for (const zor_node_rec* n : v2s_list(owner, kind))
        names.push_back(v2s_name(n));
    return names;
}

std::string v2s_path(const zor_node_rec* n)
{
    const auto& owners = v2s_whole_tree().owner;
    std::string path = v2s_name(n);
    // Stops below the application node, whose name stays out of the path.
    for (auto it = owners.find(n); it != owners.end() && it->second->typ != appl_application;
         it = owners.find(it->second))
        path = v2s_name(it->second) + "/" + path;
    return path;
}

const zor_node_rec* v2s_node(int index)
{
    static const std::map<uint32_t, const zor_node_rec*> by_number = [] {
        std::map<uint32_t, const zor_node_rec*> m;
        for (const zor_node_rec* n : v2s_whole_tree().nodes)
            m.emplace(uint32_t(n->number), n);
        return m;
    }();
    // An index outside 0 to 16383 changes the application bits and finds nothing.
    auto it = by_number.find((application << 14) + uint32_t(index));
    return it != by_number.end() ? it->second : nullptr;
}

std::string v2s_demangle(const char* mangled)
{
    int status = 0;
    // The demangler allocates with malloc, hence std::free; on failure the mangled name is
    // returned.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? text.get() : mangled;
}
