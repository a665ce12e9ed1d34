// Chain utilities: traversal points, joins, sorting, duplicates, node
// copies, junction pairing and the direction operations of rounding.

#include "v3_contour/g2d_contour.h"

#include "v3_geo/g2d_predicates.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "v3_base/v3_versions.h"

namespace {

// Reads segment chains in their direction of travel, sorts them end to start, drops duplicates,
// copies nodes and numbers segments that share the same sources. Direction comes from the
// orientation code, so traversal points and joins mean something only once the codes are set;
// sorting sets them as it goes. Sorting and duplicate removal relink next in place and never
// replace the first segment. Junction pairing writes the marks that duplicate removal compares.
const V3_source_version version("deridu/src/g_2d.cont_ro", "Aug 24 2010", "17:37:06");

// Any code other than 1 and 3, 0 included, counts as backwards here, whereas
// g2d_segment_is_reversed accepts only 2 and 4.
bool forward(const g2d_segment* s)
{
    return s->orientation == 1 || s->orientation == 3;
}

} // namespace

void g2d_segment_traversal_start(const g2d_segment* s, g2d_point* out)
{
    *out = forward(s) ? g2d_segment_start_point(s) : g2d_segment_end_point(s);
}

void g2d_segment_traversal_end(const g2d_segment* s, g2d_point* out)
{
    *out = forward(s) ? g2d_segment_end_point(s) : g2d_segment_start_point(s);
}

bool g2d_segments_meet(const g2d_segment* a, const g2d_segment* b, double t)
{
    g2d_point e;
    g2d_point s;
    g2d_segment_traversal_end(a, &e);
    g2d_segment_traversal_start(b, &s);
    // The 0.01 passed by g2d_orient_to_predecessor gives a tolerance of 1e-7. The comparison is
    // strict and made for each coordinate by itself, so with t = 0 nothing meets.
    const double tolerance = std::fabs(t * 1e-5);
    return std::fabs(s.x - e.x) < tolerance && std::fabs(s.y - e.y) < tolerance;
}

// The code of b is written as a trial, so b is left with 4 even when neither direction meets.
bool g2d_orient_to_predecessor(const g2d_segment* a, g2d_segment* b)
{
    b->orientation = 3;
    if (g2d_segments_meet(a, b, 0.01)) {
        return true;
    }
    b->orientation = 4;
    return g2d_segments_meet(a, b, 0.01);
}

void g2d_sort_segment_chain(g2d_segment** head)
{
    // Each n pulls the first later segment that meets its traversal end to the place right behind
    // it, and the next round goes on from there. If only C continues A, then A, B, C becomes A, C,
    // B. Without a match the order stays, and the next segment begins a new stretch.
    for (g2d_segment* n = *head; n != nullptr; n = n->next) {
        // The traversal end depends on the code, so an unset one becomes forward; a code left by
        // an earlier trial is kept.
        if (n->orientation == 0) {
            n->orientation = 3;
        }
        g2d_segment* before = n;
        for (g2d_segment* q = n->next; q != nullptr; before = q, q = q->next) {
            if (g2d_orient_to_predecessor(n, q)) {
                if (before != n) {
                    before->next = q->next;
                    q->next = n->next;
                    n->next = q;
                }
                break;
            }
        }
    }
}

// False only for two lines, or two arcs that are not full circles, whose ends differ. Ends are
// compared in both orders, so a reversed copy still matches. The source numbers are left to the
// caller to compare.
bool g2d_segments_identical(const g2d_segment* a, const g2d_segment* b)
{
    if (a->kind != b->kind) {
        return true;
    }
    const auto same_ends = [](g2d_point s1, g2d_point e1, g2d_point s2, g2d_point e2) {
        return (g2d_points_near(s1, s2) && g2d_points_near(e1, e2)) ||
               (g2d_points_near(s1, e2) && g2d_points_near(e1, s2));
    };
    if (a->kind == G2D_SEGMENT_LINE) {
        return same_ends(a->geometry.line.start, a->geometry.line.end, b->geometry.line.start, b->geometry.line.end);
    }
    if (a->kind == G2D_SEGMENT_ARC) {
        if (a->geometry.arc.is_arc == 0 || b->geometry.arc.is_arc == 0) {
            return true;
        }
        return same_ends(a->geometry.arc.start, a->geometry.arc.end, b->geometry.arc.start, b->geometry.arc.end);
    }
    return true;
}

void g2d_remove_duplicate_segments(g2d_segment** head)
{
    for (g2d_segment* p = *head; p != nullptr; p = p->next) {
        g2d_segment* before = p;
        // The pointer before moves on only when q stays, so several duplicates in a row all go.
        // The first of them survives, and the others are merely unlinked, not handed back to a
        // pool.
        for (g2d_segment* q = p->next; q != nullptr; q = before->next) {
            if (p->source_number_1 == q->source_number_1 && p->source_number_2 == q->source_number_2 &&
                p->mark == q->mark && g2d_segments_identical(p, q)) {
                before->next = q->next;
            } else {
                before = q;
            }
        }
    }
}

// Only first_segment is filled in the new node, and the copies' previous pointers keep the
// source's values; g2d_copy_contour completes both.
g2d_contour_node* g2d_copy_contour_node(const g2d_contour_node* node, v3_pool* node_pool, v3_pool* segment_pool)
{
    g2d_contour_node* copy = g2d_new_contour_node(node_pool);
    g2d_segment* last = nullptr;
    for (const g2d_segment* s = node->first_segment; s != nullptr; s = s->next) {
        g2d_segment* c = g2d_new_segment(segment_pool);
        *c = *s;
        c->next = nullptr;
        if (last == nullptr) {
            copy->first_segment = c;
        } else {
            last->next = c;
        }
        last = c;
    }
    return copy;
}

void g2d_pair_junctions(g2d_contour_node* first)
{
    // The chains of all nodes as one sequence.
    const auto advance = [](g2d_contour_node** node, g2d_segment* s) -> g2d_segment* {
        if (s->next != nullptr) {
            return s->next;
        }
        for (*node = (*node)->next; *node != nullptr; *node = (*node)->next) {
            if ((*node)->first_segment != nullptr) {
                return (*node)->first_segment;
            }
        }
        return nullptr;
    };
    const auto begin = [](g2d_contour_node** node) -> g2d_segment* {
        for (; *node != nullptr; *node = (*node)->next) {
            if ((*node)->first_segment != nullptr) {
                return (*node)->first_segment;
            }
        }
        return nullptr;
    };
    g2d_contour_node* n = first;
    // Marks are cleared across all nodes first, so a segment without a partner ends with 0.
    for (g2d_segment* s = begin(&n); s != nullptr; s = advance(&n, s)) {
        s->mark = 0;
    }
    // Segments of the same two source numbers form a group; each group
    // is numbered when its first segment is met, its members in order.
    // One pass with the groups at hand instead of a search a segment.
    std::unordered_map<std::uint64_t, std::size_t> group_of;
    std::vector<std::vector<g2d_segment*>> groups;
    n = first;
    for (g2d_segment* s = begin(&n); s != nullptr; s = advance(&n, s)) {
        // Going through uint32 keeps a negative number's sign bits out of the other half of the
        // key.
        const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(s->source_number_1)) << 32) |
                                  static_cast<std::uint32_t>(s->source_number_2);
        const auto [at, added] = group_of.try_emplace(key, groups.size());
        if (added) {
            groups.emplace_back();
        }
        groups[at->second].push_back(s);
    }
    std::int16_t counter = 2;
    // Walking the vector instead of the map makes the numbering follow list order.
    for (const std::vector<g2d_segment*>& group : groups) {
        g2d_segment* s = group.front();
        std::int16_t c = s->junction;
        // The value settles at once: a first junction of 0 or 2 gives 2, any other gives 3. A
        // group of three starting with junction 0 gets 2 throughout and marks 1, 2, 3; a following
        // pair gets marks 1 and 4, since the counter runs on across groups.
        for (std::size_t i = 1; i < group.size(); ++i) {
            const std::int16_t f = (c == 0 || c == 2) ? 2 : 3;
            s->junction = f;
            s->mark = 1;
            group[i]->junction = f;
            group[i]->mark = counter;
            counter = static_cast<std::int16_t>(counter + 1);
            c = f;
        }
    }
}

bool g2d_segment_is_reversed(const g2d_segment* s)
{
    return s->orientation == 2 || s->orientation == 4;
}

// Only the end points change places; the orientation code, a line's normal form and an arc's
// middle stay as they were.
g2d_segment* g2d_segment_swap_ends(g2d_segment* s)
{
    if (s->kind == G2D_SEGMENT_LINE) {
        std::swap(s->geometry.line.start, s->geometry.line.end);
    } else if (s->kind == G2D_SEGMENT_ARC) {
        std::swap(s->geometry.arc.start, s->geometry.arc.end);
    }
    return s;
}

void g2d_corner_turn_sign(const g2d_segment* a, const g2d_segment* b, g2d_point* axis)
{
    double sign = 0.0;
    // Between a line and an arc, the arc's direction alone decides the sign, whichever comes
    // first.
    if (a->kind == G2D_SEGMENT_LINE && b->kind == G2D_SEGMENT_ARC) {
        sign = g2d_segment_is_reversed(b) ? 1.0 : -1.0;
    } else if (a->kind == G2D_SEGMENT_ARC && b->kind == G2D_SEGMENT_LINE) {
        sign = g2d_segment_is_reversed(a) ? 1.0 : -1.0;
    } else {
        // For two segments of one kind, size decides: arcs of radius 5 then 3, both forward, give
        // 1, but -1 when only the first is reversed. Equal sizes count as not larger.
        const auto value = [](const g2d_segment* s) {
            return s->kind == G2D_SEGMENT_ARC ? s->geometry.arc.radius : s->geometry.line.line.length;
        };
        const bool larger = value(a) > value(b);
        if (g2d_segment_is_reversed(a) && !g2d_segment_is_reversed(b)) {
            sign = larger ? -1.0 : 1.0;
        } else {
            sign = larger ? 1.0 : -1.0;
        }
    }
    g2d_set_point(axis, 0.0, 0.0);
    axis->z = sign;
}
