/*
 * Gives the schema tests the linked node tree as flat vectors, and fixture files and class names
 * as plain strings to compare with it. The tree walk and the list reader follow the same layout:
 * an owner's `down` leads to a chain of list headers, and each header's `right` to its members.
 * Registration has to come before the first walk, because a result that holds nodes is kept for
 * the rest of the process.
 */
#include "zor_test_paths.h"
#include "sch_fixture.h"

#include "d23_register.h"

#include "basic_schema/basic_nodes_tree.h"
#include "d23bs_schema/d23bs_nodes_tree.h"

#include "dbm/zor_application.h"
#include "dbm/zor_node.h"

#include <cxxabi.h>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>

void sch_register()
{
    d23_register_modules();
}

namespace {
void walk(zor_node_rec* owner, std::set<zor_node_rec*>& seen, std::vector<zor_node_rec*>& found)
{
    // A node owns lists when its `down` is a list header (a record without
    // number); otherwise `down` refers to another node.
    if (owner->down == nullptr || owner->down->number != 0)
        return;
    for (zor_node_rec* header = owner->down; header != nullptr; header = header->down)
        for (zor_node_rec* n = header->right; n != nullptr; n = n->right) {
            // The set of seen nodes lists each node once and also ends the recursion where lists
            // lead back to a node.
            if ((n->number & dbm_runtime_node_mark) != 0 || !seen.insert(n).second)
                continue;
            // The bits above the lowest 14 tell the module. A node of another module is not listed
            // but is still walked, since this module's nodes can hang below it.
            if ((n->number >> 14) == (n_d23bs.number >> 14))
                found.push_back(n);
            walk(n, seen, found);
        }
}
}  // namespace

const std::vector<zor_node_rec*>& sch_module_nodes()
{
    static std::vector<zor_node_rec*> found;
    if (found.empty()) {
        std::set<zor_node_rec*> seen;
        walk(&n_d23bs, seen, found);
        walk(&n_basic, seen, found);
    }
    return found;
}

std::vector<zor_node_rec*> sch_list(const zor_node_rec* owner, int kind)
{
    std::vector<zor_node_rec*> members;
    if (owner == nullptr || owner->down == nullptr || owner->down->number != 0)
        return members;
    for (zor_node_rec* header = owner->down; header != nullptr; header = header->down)
        if (header->typ == -kind)
            for (zor_node_rec* n = header->right; n != nullptr; n = n->right)
                members.push_back(n);
    return members;
}

std::vector<std::string> sch_fixture_lines(const char* name)
{
    std::ifstream in(std::string(ZOR_TEST_DATA) + "/data/" + name);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    return lines;
}

std::string sch_demangle(const char* mangled)
{
    int status = 0;
    // The demangled text is allocated with malloc, so it is released with free and not delete.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? text.get() : mangled;
}
