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

struct Value_pools {
    g2d_contour_value value;
    Value_pools()
    {
        value.segment_pool = pool_init(true, 20, 200, static_cast<int32_t>(sizeof(g2d_segment)));
        value.node_pool = pool_init(true, 10, 100, static_cast<int32_t>(sizeof(g2d_contour_node)));
    }
    Value_pools(const Value_pools&) = delete;
    Value_pools& operator=(const Value_pools&) = delete;
    ~Value_pools()
    {
        pool_free_pool(&value.segment_pool, true);
        pool_free_pool(&value.node_pool, true);
    }
};

bool number(const std::string& text, double* out)
{
    char* end = nullptr;
    *out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(*out);
}

// The cut of the fixture's segments as picked elements, in their order.
int cut(const g2d_contour_node* nodes, const std::vector<g2d_point>& picks, std::string* out, std::string* err)
{
    v3_rule_node line_type;
    v3_rule_node circle_type;
    line_type.number = G2D_PRIMITIVE_LINE;
    circle_type.number = G2D_PRIMITIVE_CIRCLE;
    std::deque<v3_element> elements;
    std::deque<g2d_cut_entry> entries;
    Value_pools work;
    std::uint8_t ok = G2D_OK;
    std::size_t i = 0;
    for (const g2d_contour_node* n = nodes; n != nullptr; n = n->next) {
        for (g2d_segment* s = n->first_segment; s != nullptr; s = s->next, ++i) {
            v3_element& e = elements.emplace_back();
            e.number = static_cast<int32_t>(elements.size());
            e.primitive = s->kind == G2D_SEGMENT_LINE ? &line_type : &circle_type;
            e.value = &s->geometry;
            e.pick[0] = static_cast<float>(picks[i].x);
            e.pick[1] = static_cast<float>(picks[i].y);
            g2d_cut_entry& entry = entries.emplace_back();
            entry.element = &e;
            if (entries.size() > 1) {
                entries[entries.size() - 2].next = &entry;
            }
            g2d_cut_add_element(nullptr, &entries.front(), work.value.segment_pool, &ok);
        }
    }
    if (entries.empty()) {
        *err += "cut: no elements\n";
        return 1;
    }
    g2d_cut_close_chain(nullptr, work.value.segment_pool, &ok);
    for (const g2d_cut_entry& e : entries) {
        char line[64];
        std::snprintf(line, sizeof line, "code %02x %02x %02x %02x\n", e.code[0], e.code[1], e.code[2], e.code[3]);
        *out += line;
    }
    if (ok == 0) {
        *err += "cut: error " + std::to_string(g2d_take_pending_error()) + "\n";
        return 1;
    }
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

int contour_tool_run(const std::vector<std::string>& args, std::string* out, std::string* err)
{
    const std::string usage = "usage: v3_contour_tool offset D [R1 [R2]] FILE | round R FILE | cut FILE\n";
    if (args.size() < 2) {
        *err += usage;
        return 2;
    }
    const std::string& mode = args[0];
    std::vector<double> numbers;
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
    Value_pools source;
    std::string error;
    std::vector<g2d_point> picks;
    Mes_print_capture messages;
    if (!contour_text_read(text.str(), source.value.node_pool, source.value.segment_pool, &source.value.nodes, &error,
                           &picks)) {
        *err += args.back() + ": " + error + "\n";
        return 1;
    }
    if (source.value.nodes == nullptr) {
        *err += args.back() + ": no segments\n";
        return 1;
    }
    if (mode == "cut") {
        const int status = cut(source.value.nodes, picks, out, err);
        *err += messages.take();
        return status;
    }
    for (g2d_contour_node* n = source.value.nodes; n != nullptr; n = n->next) {
        g2d_contour_order(n->first_segment);
    }
    Value_pools result;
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
        const int entry = g2d_take_pending_error();
        *err += entry != 0 ? " with error " + std::to_string(entry) + "\n" : "\n";
        return 1;
    }
    *out += contour_text_write(result.value.nodes);
    return 0;
}
