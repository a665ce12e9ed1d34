// Reading and printing the text form of contour chains.

#include "contour_text.h"

#include "v3_base/v3_memory.h"
#include "v3_geo/g2d_intersect.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {

// Values below half of the last printed place become plain 0.0 first, since -0.0000003 would
// otherwise print as -0.000000 and differ from 0.000000 when texts are compared.
std::string number(double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", std::fabs(v) < 5e-7 ? 0.0 : v);
    return buffer;
}

} // namespace

// Links each segment into the chain of the current node as soon as its line has passed. On a bad
// line the segments read before it stay reachable through *nodes. Text without a segment succeeds
// with *nodes null, so callers must test for that themselves. *picks is appended to, not cleared.
bool contour_text_read(const std::string& text, v3_pool* node_pool, v3_pool* segment_pool,
                       g2d_contour_node** nodes, std::string* error, std::vector<g2d_point>* picks)
{
    *nodes = nullptr;
    g2d_contour_node* node = nullptr;
    g2d_segment* last = nullptr;
    std::istringstream in(text);
    std::string line;
    int line_number = 0;
    // Counts on across nodes, so that a source number names one segment of the whole text.
    int source = 1;
    while (std::getline(in, line)) {
        ++line_number;
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind) || kind[0] == '#') {
            continue;
        }
        if (kind == "--") {
            // Only drops the current node; a new one is made when a segment follows, so repeated
            // or trailing separators leave no empty node.
            node = nullptr;
            continue;
        }
        std::vector<double> v;
        double x = 0;
        // Stops at the first word that is no finite number or at the end of the line; the eof
        // state tells these apart below.
        while (words >> x) {
            if (!std::isfinite(x)) {
                break;
            }
            v.push_back(x);
        }
        g2d_point pick;
        bool picked = false;
        if (!words.eof()) {
            // The failed read of a number has set failbit, and nothing more could be extracted
            // until it is cleared.
            words.clear();
            std::string at;
            double px = 0;
            double py = 0;
            picked = (words >> at) && at == "@" && (words >> px >> py) && std::isfinite(px) && std::isfinite(py);
            pick = g2d_make_point(px, py);
            std::string rest;
            if (!picked || (words >> rest)) {
                picked = false;
                words.setstate(std::ios::failbit);
            } else {
                // The search for further words has failed, as it should; only eofbit is kept, so
                // that the check below takes the line as fully read.
                words.clear(std::ios::eofbit);
            }
        }
        const std::size_t wanted = kind == "line" ? 4 : kind == "arc" ? 6 : kind == "circle" ? 3 : 0;
        // An unknown kind wants 0 numbers and is refused here, as is a wrong count, before picks
        // or the pools are touched.
        if (wanted == 0 || v.size() != wanted || !words.eof()) {
            *error = "line " + std::to_string(line_number) + ": expected line (4 numbers), arc (6) or circle (3)";
            return false;
        }
        if (picks != nullptr) {
            // One entry goes in for each accepted segment, picked or not, so that contour_pick_cut
            // can match picks to segments by index.
            picks->push_back(picked ? pick : g2d_make_point(0.0, 0.0));
        }
        g2d_segment* s = g2d_new_segment(segment_pool);
        s->source_number_1 = source++;
        if (kind == "line") {
            s->kind = G2D_SEGMENT_LINE;
            s->geometry.line.start = g2d_make_point(v[0], v[1]);
            s->geometry.line.end = g2d_make_point(v[2], v[3]);
            g2d_line_from_points(s->geometry.line.start, s->geometry.line.end, &s->geometry.line.line);
        } else {
            s->kind = G2D_SEGMENT_ARC;
            g2d_arc_record& a = s->geometry.arc;
            a.centre = g2d_make_point(v[0], v[1]);
            if (kind == "circle") {
                a.radius = v[2];
            } else {
                a.is_arc = 255;
                a.start = g2d_make_point(v[2], v[3]);
                a.end = g2d_make_point(v[4], v[5]);
                a.radius = std::hypot(v[2] - v[0], v[3] - v[1]);
                g2d_bisector_point(a.radius, a.centre, a.start, a.end, &a.middle);
            }
        }
        if (node == nullptr) {
            g2d_contour_node* n = g2d_new_contour_node(node_pool);
            if (*nodes == nullptr) {
                *nodes = n;
            } else {
                g2d_contour_node* tail = *nodes;
                while (tail->next != nullptr) {
                    tail = tail->next;
                }
                tail->next = n;
                n->previous = tail;
            }
            node = n;
            // Without this the first segment of a new node would be linked behind the last one of
            // the node before.
            last = nullptr;
        }
        s->previous = last;
        (last == nullptr ? node->first_segment : last->next) = s;
        last = s;
    }
    return true;
}

std::string contour_text_write_chain(const g2d_segment* head)
{
    std::string out;
    for (const g2d_segment* s = head; s != nullptr; s = s->next) {
        if (s->kind == G2D_SEGMENT_LINE) {
            const g2d_line_record& l = s->geometry.line;
            out += "line " + number(l.start.x) + " " + number(l.start.y) + " " + number(l.end.x) + " " +
                   number(l.end.y);
        } else if (s->geometry.arc.is_arc == 0) {
            const g2d_arc_record& a = s->geometry.arc;
            out += "circle " + number(a.centre.x) + " " + number(a.centre.y) + " " + number(a.radius);
        } else {
            const g2d_arc_record& a = s->geometry.arc;
            out += "arc " + number(a.centre.x) + " " + number(a.centre.y) + " " + number(a.start.x) + " " +
                   number(a.start.y) + " " + number(a.end.x) + " " + number(a.end.y);
        }
        out += "  o" + std::to_string(s->orientation) + " n" + std::to_string(s->source_number_1) + "\n";
    }
    return out;
}

std::string contour_text_write(const g2d_contour_node* nodes)
{
    std::string out;
    for (const g2d_contour_node* n = nodes; n != nullptr; n = n->next) {
        if (n != nodes) {
            out += "--\n";
        }
        out += contour_text_write_chain(n->first_segment);
    }
    return out;
}

Contour_pools::Contour_pools()
{
    value.segment_pool = pool_init(true, 20, 200, static_cast<int32_t>(sizeof(g2d_segment)));
    value.node_pool = pool_init(true, 10, 100, static_cast<int32_t>(sizeof(g2d_contour_node)));
}

Contour_pools::~Contour_pools()
{
    pool_free_pool(&value.segment_pool, true);
    pool_free_pool(&value.node_pool, true);
}

// Plays the picking through one element at a time: after each one g2d_cut_add_element gets the
// head of the list grown so far, and the chain is closed once at the end. *cut should come in
// empty. Its elements point to its own members and to the geometry in nodes, so it must stay in
// place and the segments must outlive it.
std::uint8_t contour_pick_cut(const g2d_contour_node* nodes, const std::vector<g2d_point>& picks, v3_pool* pool,
                              Picked_cut* cut)
{
    cut->line_type.number = G2D_PRIMITIVE_LINE;
    cut->circle_type.number = G2D_PRIMITIVE_CIRCLE;
    std::uint8_t ok = G2D_OK;
    std::size_t i = 0;
    for (const g2d_contour_node* n = nodes; n != nullptr; n = n->next) {
        for (g2d_segment* s = n->first_segment; s != nullptr; s = s->next, ++i) {
            // A deque keeps references valid while it grows at the end; a vector could move its
            // elements and break the stored addresses of e and entry.
            v3_element& e = cut->elements.emplace_back();
            // Taken after the insertion, so the numbers start at 1.
            e.number = static_cast<int32_t>(cut->elements.size());
            e.primitive = s->kind == G2D_SEGMENT_LINE ? &cut->line_type : &cut->circle_type;
            e.value = &s->geometry;
            const g2d_point pick = i < picks.size() ? picks[i] : g2d_make_point(0.0, 0.0);
            e.pick[0] = static_cast<float>(pick.x);
            e.pick[1] = static_cast<float>(pick.y);
            g2d_cut_entry& entry = cut->entries.emplace_back();
            entry.element = &e;
            if (cut->entries.size() > 1) {
                cut->entries[cut->entries.size() - 2].next = &entry;
            }
            // A failure does not end the loop; the same ok byte is handed on to the later calls.
            g2d_cut_add_element(nullptr, &cut->entries.front(), pool, &ok);
        }
    }
    // Without segments nothing was picked, so there is no chain to close and the answer stays
    // G2D_OK.
    if (!cut->entries.empty()) {
        g2d_cut_close_chain(nullptr, pool, &ok);
    }
    return ok;
}
