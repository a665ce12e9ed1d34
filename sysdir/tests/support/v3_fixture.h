#pragma once

// A small application for the tests of the V3 runtime: its rule tree made
// in memory, written as a descriptor file and loaded as the start-up loads
// one, with a table entry that reads and writes its values.

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element.h"
#include "v3_tables/v3_rule_builder.h"

#include <filesystem>
#include <string>

// The tree (node numbers): value types 100 real (8 bytes) and 101 the
// layer record; primitives 10 point (definition 11: 12 x, 13 y, both
// reals), 20 line (definition 21: 22 and 23, points), 51 group
// (definition 56: repetition 52 of point references 53), 55 layer
// (definition 61, value 101).
struct V3_fixture_tree {
    V3_rule_builder builder;
    v3_rule_node* root = nullptr;
    // Extra primitives without parameters, numbered from 200 (for the type limit).
    int extra_primitives = 0;
    void build(const char* name = "basic_2.1", int16_t version = 21);
};

// Writes the tree into `directory` as "<name>.appl" and starts the tables
// with it, as the start-up does: pools, binding, loading, special types,
// type lists, value pools, the element template. False when any step failed.
bool v3_fixture_start(const std::filesystem::path& directory, int extra_primitives = 0);
// The same for another tree of application 0 ("basic_2.1") and its entry.
struct V3_application_entry;
// The fixture's entry (name, version, reals, layer records), to build on.
V3_application_entry v3_fixture_entry();
bool v3_fixture_start_application(const std::filesystem::path& directory, const v3_rule_node* root,
                                  const V3_application_entry* entry);
// The program path the installation directory is taken from.
const char* v3_fixture_program();

// Elements of the fixture, attached to the layer (numbered from 32 up).
v3_element* v3_fixture_point(v3_element* layer, double x, double y);
v3_element* v3_fixture_line(v3_element* layer, v3_element* a, v3_element* b);
v3_element* v3_fixture_group(v3_element* layer, std::initializer_list<v3_element*> members);
v3_element* v3_fixture_layer(v3_element* parent, const char* name);
// The top layer of a new model.
v3_element* v3_fixture_top(const char* name);
double v3_fixture_real(v3_element* element, int number);

// A table element of the basic application (file name, column width and
// name set), attached to the layer.
v3_element* v3_fixture_basic_table(v3_element* layer, const char* file, const char* name, int16_t width);

// A file's bytes; empty when it cannot be read.
std::string v3_file_bytes(const std::string& path);

// A scratch directory under TMPDIR, removed with the object.
class V3_scratch {
public:
    V3_scratch();
    ~V3_scratch();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
