// The contour test tool's work, shared by its program and its tests.

#include "contour_tool.h"

#include "contour_text.h"

#include "v3_base/v3_memory.h"
#include "v3_contour/g2d_cut.h"
#include "v3_contour/g2d_offset.h"
#include "v3_contour/g2d_round.h"
#include "v3_geo/g2d_errors.h"
#include "v3_tables/v3_element.h"

#include "runtime/mes_print.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>

namespace {

// Accepts a text only if strtod uses it up and gives a finite value: 2.5 passes, while 2.5x, inf
// and 1e999 do not. The empty text needs a test of its own, because the end pointer then stands on
// the terminator at once, which looks like a full match.
bool number(const std::string& text, double* out)
{
    char* end = nullptr;
    *out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(*out);
}

// The cut of the fixture's segments as picked elements, in their order.
int cut(const g2d_contour_node* nodes, const std::vector<g2d_point>& picks, std::string* out, std::string* err)
{
    Contour_pools work;
    Picked_cut picked;
    std::uint8_t ok = contour_pick_cut(nodes, picks, work.value.segment_pool, &picked);
    const std::deque<g2d_cut_entry>& entries = picked.entries;
    // Has to come before entries.front() below, which is undefined for an empty deque.
    if (entries.empty()) {
        *err += "cut: no elements\n";
        return 1;
    }
    // The codes are printed before ok is looked at, so a failed picking still shows them.
    for (const g2d_cut_entry& e : entries) {
        char line[64];
        std::snprintf(line, sizeof line, "code %02x %02x %02x %02x\n", e.code[0], e.code[1], e.code[2], e.code[3]);
        *out += line;
    }
    if (ok == 0) {
        *err += "cut: error " + std::to_string(g2d_take_pending_error()) + "\n";
        return 1;
    }
    // The new segments live in the pool of work, so the chain has to be turned into text before
    // this function returns.
    g2d_segment* head = nullptr;
    g2d_cut_build_contour(nullptr, &entries.front(), &head, work.value.segment_pool, &ok);
    if (ok == 0) {
        *err += "cut: error " + std::to_string(g2d_take_pending_error()) + "\n";
        return 1;
    }
    *out += contour_text_write_chain(head);
    return 0;
}

} // namespace

// Checks the arguments in full before it opens the file. Status 2 stands for a wrong call, 1 for
// an unreadable file, a bad or empty fixture or a failed operation, and 0 for success.
int contour_tool_run(const std::vector<std::string>& args, std::string* out, std::string* err)
{
    const std::string usage = "usage: v3_contour_tool offset D [R1 [R2]] FILE | round R FILE | cut FILE\n";
    if (args.size() < 2) {
        *err += usage;
        return 2;
    }
    const std::string& mode = args[0];
    std::vector<double> numbers;
    // Runs over what lies between the mode and the file: offset 2 0.5 FILE has 4 arguments, so i
    // takes 1 and 2.
    for (std::size_t i = 1; i + 1 < args.size(); ++i) {
        double v = 0;
        if (!number(args[i], &v)) {
            *err += "not a number: " + args[i] + "\n" + usage;
            return 2;
        }
        numbers.push_back(v);
    }
    const bool fits = (mode == "offset" && !numbers.empty() && numbers.size() <= 3) ||
                      (mode == "round" && numbers.size() == 1) || (mode == "cut" && numbers.empty());
    if (!fits) {
        *err += usage;
        return 2;
    }
    std::ifstream file(args.back());
    if (!file) {
        *err += "cannot read " + args.back() + "\n";
        return 1;
    }
    std::stringstream text;
    text << file.rdbuf();
    Contour_pools source;
    std::string error;
    std::vector<g2d_point> picks;
    Mes_print_capture messages;
    if (!contour_text_read(text.str(), source.value.node_pool, source.value.segment_pool, &source.value.nodes, &error,
                           &picks)) {
        *err += args.back() + ": " + error + "\n";
        return 1;
    }
    // A file of comments alone reads without an error but leaves no node.
    if (source.value.nodes == nullptr) {
        *err += args.back() + ": no segments\n";
        return 1;
    }
    // The cut takes the chains as they were read; the ordering below is done for offset and round
    // only.
    if (mode == "cut") {
        const int status = cut(source.value.nodes, picks, out, err);
        *err += messages.take();
        return status;
    }
    for (g2d_contour_node* n = source.value.nodes; n != nullptr; n = n->next) {
        g2d_contour_order(n->first_segment);
    }
    // The result has pools apart from those of the source and is freed on return, so it is written
    // to *out before that.
    Contour_pools result;
    std::uint8_t ok = G2D_OK;
    if (mode == "offset") {
        g2d_offset_selection selection;
        g2d_offset_contour_value(&source.value, numbers[0], numbers.size() > 1 ? numbers[1] : 0.0,
                                 numbers.size() > 2 ? numbers[2] : 0.0, &selection, &result.value, &ok);
    } else {
        g2d_round_contour_value(&source.value, numbers[0], &result.value, &ok);
    }
    *err += messages.take();
    if (ok == 0) {
        *err += mode + ": failed";
        // With zero there is no number to report, and the message ends without one.
        const int entry = g2d_take_pending_error();
        *err += entry != 0 ? " with error " + std::to_string(entry) + "\n" : "\n";
        return 1;
    }
    *out += contour_text_write(result.value.nodes);
    return 0;
}
