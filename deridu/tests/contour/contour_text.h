#pragma once

// The text form of contour chains for the test tool and the tests: one
// segment a line,
//   line X1 Y1 X2 Y2
//   arc CX CY SX SY EX EY        (counter-clockwise from S to E)
//   circle CX CY R
// blank lines and lines starting with '#' ignored; a line "--" starts a
// new node; "@ X Y" behind a segment is where it was picked. Chains print in the same form with the orientation and the
// source number behind, fixed to six decimals.

#include "v3_contour/g2d_cut.h"
#include "v3_contour/g2d_offset.h"
#include "v3_tables/v3_element.h"

#include <deque>

#include <string>
#include <vector>

struct v3_pool;

// Reads segments into the pools; false with *error set on a bad line.
bool contour_text_read(const std::string& text, v3_pool* node_pool, v3_pool* segment_pool,
                       g2d_contour_node** nodes, std::string* error, std::vector<g2d_point>* picks = nullptr);
std::string contour_text_write(const g2d_contour_node* nodes);
std::string contour_text_write_chain(const g2d_segment* head);

// A contour value with pools of its own, freed with it.
struct Contour_pools {
    g2d_contour_value value;
    Contour_pools();
    Contour_pools(const Contour_pools&) = delete;
    Contour_pools& operator=(const Contour_pools&) = delete;
    ~Contour_pools();
    g2d_segment* head() const { return value.nodes != nullptr ? value.nodes->first_segment : nullptr; }
};

// The segments of a node list as picked line and circle elements of a cut
// list, picked in their order (picks: where each was picked).
struct Picked_cut {
    v3_rule_node line_type;
    v3_rule_node circle_type;
    std::deque<v3_element> elements;
    std::deque<g2d_cut_entry> entries;
};
// Answers the ok byte of the picking.
std::uint8_t contour_pick_cut(const g2d_contour_node* nodes, const std::vector<g2d_point>& picks, v3_pool* pool,
                              Picked_cut* cut);
