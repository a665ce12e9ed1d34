// The structure-tree layout beside Graphviz dot on the same tree, and the
// layout's time a node at three sizes.
//
//   lavis_layout_bench dot N FILE     writes the random tree of N nodes
//                                     (bench_tree.h) as a DOT graph of boxes
//   lavis_layout_bench plain FILE     reads such a graph, lays it out and
//                                     writes every box and edge as dot's
//                                     -Tplain does (to standard output): the
//                                     whole process is the side beside
//                                     "dot -Tplain FILE"
//   lavis_layout_bench scale ROUNDS   the layout alone (in the process, the
//                                     tree built outside the time) of trees
//                                     of 10^3, 10^4 and 10^5 nodes, the
//                                     median of ROUNDS layouts each; prints
//                                     one row (work, project, anchor, ratio,
//                                     goal, met): the time a node at 10^5
//                                     beside the time a node at 10^3

#include "bench_tree.h"

#include "frame/zor_viewport_window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Tree_window {
    Tree_window()
        : window(nullptr, "tree", false, nullptr, false, 0, false, 0, false, 1000, false, 1000),
          viewport("tree", nullptr, nullptr)
    {
        window.set_view_size(1000, 1000);
        viewport.set_viewport_window(&window);
    }
    Zor_viewport_window window;
    xb_viewport_class viewport;
};

int write_dot(int32_t n, const char* path)
{
    std::ofstream out(path);
    out << "digraph tree {\n  node [shape=box];\n";
    const std::vector<int32_t> parents = bench_tree_parents(n);
    if (n > 0)
        out << "  " << bench_tree_name(0) << ";\n";
    for (int32_t i = 1; i < n; ++i)
        out << "  " << bench_tree_name(parents[std::size_t(i)]) << " -> " << bench_tree_name(i) << ";\n";
    out << "}\n";
    return out ? 0 : 1;
}

// The node number of "n<digits>" at the text, or -1.
int32_t node_at(const char* text)
{
    if (text == nullptr || text[0] != 'n')
        return -1;
    char* end = nullptr;
    const long v = std::strtol(text + 1, &end, 10);
    return end != text + 1 && v >= 0 && v < (1L << 30) ? static_cast<int32_t>(v) : -1;
}

// The boxes, their corners as the drawing places them (tree units).
struct Placed {
    const xb_node_class* node;
    int32_t x, y;
};

void place(const xb_node_class* parent, int32_t position, bool along_x, std::vector<Placed>* out)
{
    for (const xb_node_class* n = parent->first_child(); n != nullptr; n = n->next_sibling()) {
        if (n->get_shown() != 1)
            continue;
        position -= n->get_offset();
        if (along_x)
            out->push_back({n, n->get_depth(), position - n->get_height() / 2});
        else
            out->push_back({n, position - n->get_width() / 2, n->get_depth()});
        place(n, position, along_x, out);
    }
}

int write_plain(const char* path)
{
    std::ifstream in(path);
    if (!in)
        return 1;
    std::vector<int32_t> parents;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t arrow = line.find("->");
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || line[first] != 'n' || line.size() < first + 2 ||
            line[first + 1] < '0' || line[first + 1] > '9')
            continue;
        const int32_t from = node_at(line.c_str() + first);
        const int32_t to = arrow != std::string::npos ? node_at(line.c_str() + line.find('n', arrow)) : from;
        if (from < 0 || to < 0)
            return 1;
        if (parents.size() <= std::size_t(to))
            parents.resize(std::size_t(to) + 1, -1);
        if (arrow != std::string::npos)
            parents[std::size_t(to)] = from;
    }
    Tree_window t;
    const std::vector<xb_node_class*> nodes = bench_tree_build(&t.viewport, parents);
    t.viewport.get_root()->layout(true, &t.viewport);
    std::vector<Placed> placed;
    placed.reserve(nodes.size());
    place(t.viewport.get_root(), 0, t.viewport.get_orientation() != 0, &placed);
    std::string text = "graph 1 0 0\n";
    char buffer[160];
    for (const Placed& p : placed) {
        const char* name = p.node->get_content()->get_row_text(0);
        std::snprintf(buffer, sizeof buffer, "node %s %d %d %d %d %s solid box black lightgrey\n", name, p.x, p.y,
                      p.node->get_width(), p.node->get_height(), name);
        text += buffer;
    }
    for (std::size_t i = 0; i < parents.size(); ++i)
        if (parents[i] >= 0)
            text += "edge n" + std::to_string(parents[i]) + " n" + std::to_string(i) + " solid black\n";
    text += "stop\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Nanoseconds a node of the layout of a tree of n nodes.
double per_node(int32_t n, int rounds)
{
    Tree_window t;
    (void)bench_tree_build(&t.viewport, bench_tree_parents(n));
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        t.viewport.get_root()->layout(true, &t.viewport);
        times.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
    }
    return median(times) / n;
}

int scale(int rounds)
{
    const double small = per_node(1000, rounds * 20);
    const double middle = per_node(10000, rounds * 4);
    const double large = per_node(100000, rounds);
    const double ratio = large / small;
    std::printf("10^5 nodes beside 10^3 (10^4: %.0f ns)\t%.0f ns\t%.0f ns\t%.2fx"
                "\t<= 1.3x\t%s\n",
                middle, large, small, ratio, ratio <= 1.3 ? "yes" : "no");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "dot") == 0)
        return write_dot(std::atoi(argv[2]), argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "plain") == 0)
        return write_plain(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "scale") == 0)
        return scale(std::max(1, std::atoi(argv[2])));
    std::fprintf(stderr, "usage: lavis_layout_bench dot N FILE | plain FILE | scale ROUNDS\n");
    return 2;
}
