#pragma once

// A small application for the query and creation tests, with the value
// operations programs reach: reals, a formula text kept as written, a
// colour enumeration with icons, a terminal number primitive, points, lines,
// circles over a centre and a radius number, groups, layers and a command.

#include "v3_tables/v3_element.h"

#include <filesystem>
#include <string>
#include <vector>

// Node numbers: value types 100 real, 101 layer value, 102 formula (1024
// bytes), 103 colour (enumeration red, green, blue; icon number 3);
// primitives 10 point (11 point_xy: 12 x, 13 y; 14 point_on: 15
// base point; icon 1), 20 line (21
// line_pp: 22 p1, 23 p2), 30 number (31 number_value, terminal; value
// real), 40 shape (41 shape_expr: 42 expr formula, 43 tint colour), 80
// circle (81 circle_cr: 82 centre point, 83 radius number), 70 label (71
// label_at: alternative 72 anchor of 73 at_point, 74 at_value real; 75
// label_box: sequence 76 size of 77 w, 78 h reals), 51 group (56
// group_def: 52 members of 53 point references), 55 layer (61 layer_def);
// command 90 info (91 info_show: 92 x real).
bool v3_query_app_start(const std::filesystem::path& directory);
void v3_query_app_stop();
// What the command printed, and whether it refuses the next call.
std::vector<std::string>& v3_query_app_commands();
extern bool v3_query_app_refuse_command;
// The element events the application was sent, "<code> <definition>".
std::vector<std::string>& v3_query_app_events();
