#pragma once

// The trees of the structure-tree benchmarks: a random recursive tree of n
// nodes (node 0 the one root, every later node a child of an earlier one
// drawn at random with a fixed seed), each node a box of one row named
// "n<index>", built below the viewport's root.

#include "lavis_tree/xb_info.h"
#include "lavis_tree/xb_node.h"
#include "lavis_tree/xb_viewport.h"

#include <cstdint>
#include <string>
#include <vector>

// The parent index of every node (-1 for node 0).
inline std::vector<int32_t> bench_tree_parents(int32_t n, uint64_t seed = 0x5eed)
{
    std::vector<int32_t> parents(std::size_t(n > 0 ? n : 0), -1);
    uint64_t state = seed;
    for (int32_t i = 1; i < n; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        parents[std::size_t(i)] = static_cast<int32_t>((state >> 33) % uint64_t(i));
    }
    return parents;
}

inline std::string bench_tree_name(int32_t i) { return "n" + std::to_string(i); }

// The nodes below the viewport's root, children in index order, made depth
// first as a structure window makes its elements from the model (so that
// a subtree's nodes lie near each other in memory); the node of every
// index.
inline std::vector<xb_node_class*> bench_tree_build(xb_viewport_class* viewport, const std::vector<int32_t>& parents)
{
    const std::size_t n = parents.size();
    std::vector<std::vector<int32_t>> children(n);
    std::vector<int32_t> roots;
    for (std::size_t i = 0; i < n; ++i)
        (parents[i] < 0 ? roots : children[std::size_t(parents[i])]).push_back(static_cast<int32_t>(i));
    std::vector<xb_node_class*> nodes(n, nullptr);
    // (index, parent node, predecessor) still to make, the next on top.
    struct Pending {
        int32_t index;
        xb_node_class* parent;
        xb_node_class* predecessor;
    };
    std::vector<Pending> stack;
    xb_node_class* root = viewport->get_root();
    for (auto r = roots.rbegin(); r != roots.rend(); ++r)
        stack.push_back({*r, root, nullptr});
    while (!stack.empty()) {
        const Pending p = stack.back();
        stack.pop_back();
        auto* node = new xb_node_class;
        auto* box = new xb_info_class(1);
        box->set_row_text(0, bench_tree_name(p.index).c_str());
        node->set_content(box);
        // Siblings come in index order: the predecessor is the parent's
        // last child made so far.
        node->insert(p.parent, p.parent->last_child());
        nodes[std::size_t(p.index)] = node;
        const std::vector<int32_t>& kids = children[std::size_t(p.index)];
        for (auto k = kids.rbegin(); k != kids.rend(); ++k)
            stack.push_back({*k, node, nullptr});
    }
    return nodes;
}
