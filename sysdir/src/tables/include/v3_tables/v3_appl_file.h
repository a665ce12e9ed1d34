#pragma once

// The descriptor files of the V3 applications (".appl").

#include "v3_tables/v3_rule_node.h"

#include <string>
#include <vector>

// A descriptor file is an image of 88-byte rule nodes in the reading
// machine's byte order: 16 reference records of 88 bytes (the applications
// that the file's nodes refer to: text "name_major.minor" at 16, version at
// 50, reference index at 80; they end at the first empty text), the root at
// byte 1408, the other nodes from 1496 in any order; every link is the byte
// offset of its target (0: none). Loading reads the file whole, checks that
// every link names a node of the file and that the links form a tree,
// turns links into pointers, enters every node reached from the root into
// the type table, resolves the references into other applications and
// splices "ext" descriptions into the ones they extend.
constexpr int v3_node_file_size = 88;
constexpr int v3_references_size = 16 * v3_node_file_size;

// 0 loaded; 1 the file cannot be opened; -3 its size cannot be found; -4
// it cannot be read or is not a descriptor file.
int v3_appl_load(v3_rule_node** root, const std::string& path);

// The first loaded application whose name (the text before the first '_'
// or blank) is the text's, whose version has the same major digit unless
// the version is -1, and whose root's flag words are the given ones when
// the first is not 0; an empty text matches any application. 0 when none.
int v3_find_application(const char* text, int version, uint32_t flags1, uint32_t flags2);
// The primitive (command) description of that name; when there is none,
// "findprim : couldn't find %s in application %s" and the fatal end with
// status 2.
v3_rule_node* v3_find_primitive(v3_rule_node* root, const char* name);
v3_rule_node* v3_find_command(v3_rule_node* root, const char* name);

// An application reference of a descriptor file being written.
struct V3_appl_reference {
    std::string text; // "name_major.minor"
    int16_t version = 0;
    int16_t index = 0;
};
// Writes the tree below `root` (its nodes reached through next and sub) as
// a descriptor file, the root's own application's nodes carrying the index
// after the references; false when it cannot be written.
bool v3_appl_write(const std::string& path, const v3_rule_node* root, const std::vector<V3_appl_reference>& references);
