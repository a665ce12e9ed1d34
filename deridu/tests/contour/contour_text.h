#pragma once

// The text form of contour chains for the test tool and the tests: one
// segment a line,
//   line X1 Y1 X2 Y2
//   arc CX CY SX SY EX EY        (counter-clockwise from S to E)
//   circle CX CY R
// blank lines and lines starting with '#' ignored; a line "--" starts a
// new node; "@ X Y" behind a segment is where it was picked. Chains print in the same form with the orientation and the
// source number behind, fixed to six decimals.

#include "v3_contour/g2d_contour.h"

#include <string>
#include <vector>

struct v3_pool;

// Reads segments into the pools; false with *error set on a bad line.
bool contour_text_read(const std::string& text, v3_pool* node_pool, v3_pool* segment_pool,
                       g2d_contour_node** nodes, std::string* error, std::vector<g2d_point>* picks = nullptr);
std::string contour_text_write(const g2d_contour_node* nodes);
std::string contour_text_write_chain(const g2d_segment* head);
