/*
 * Builds a small application's rule tree in memory, writes it as a descriptor file, loads it back
 * through the start-up's steps and then makes elements of it for the tests. One of the start
 * functions has to succeed first, because the element makers look their types up in the tables it
 * fills. A new model's top layer comes next and is handed to the other makers as layer or parent.
 * These create an element, fill its parameters and attach it last. The tables, the model pointers
 * and the program path are process-wide, so a new start replaces the earlier ones.
 */
#include "v3_fixture.h"

#include "v3_tables/v3_appl_file.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_rule_lists.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"

#include "v3_model/v3_typio.h"

#include "v3_basic/v3_basic_records.h"
#include "v3_basic/v3_table.h"
#include "v3_basic/v3_table_units.h"

#include "v3_base/v3_buffer.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/fut.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unistd.h>
#include <vector>

namespace {

// The stored argument points into this string's buffer, so it has static storage; a pointer taken
// from it is no longer good once another start assigns a new path.
std::string program_path;

} // namespace

void V3_fixture_tree::build(const char* name, int16_t version)
{
    V3_rule_builder& b = builder;
    v3_rule_node* real = b.value_type(100, "real", 8);
    // The size ends up in the node's count, which value_size returns; it has to cover the record
    // that init_element constructs in the element's value.
    v3_rule_node* layer_value = b.value_type(101, "layer_value", static_cast<int16_t>(sizeof(v3_layer_record)));
    v3_rule_node* point = b.primitive(
        10, "point",
        {b.definition(11, "point_xy",
                      {b.parameter(v3_kind_typed_value, 12, "x", real), b.parameter(v3_kind_typed_value, 13, "y", real)})});
    v3_rule_node* line = b.primitive(20, "line",
                                     {b.definition(21, "line_pp",
                                                   {b.parameter(v3_kind_primitive_ref, 22, "p1", point),
                                                    b.parameter(v3_kind_primitive_ref, 23, "p2", point)})});
    v3_rule_node* members = b.parameter(v3_kind_repetition, 52, "members",
                                        b.header({b.parameter(v3_kind_primitive_ref, 53, "member", point)}));
    v3_rule_node* group = b.primitive(51, "group", {b.definition(56, "group_def", {members})});
    v3_rule_node* layer_definition = b.definition(61, "layer_def", {});
    v3_set_flag(layer_definition, v3_node_flags::epp);
    v3_rule_node* layer = b.primitive(55, "layer", {layer_definition}, layer_value);
    std::vector<v3_rule_node*> primitives{point, line, group, layer};
    for (int k = 0; k < extra_primitives; ++k) {
        char text[32];
        std::snprintf(text, sizeof text, "extra%d", k);
        // Even numbers go to primitives and odd ones to their definitions: k = 0 gives 200 and
        // 201, k = 46 gives 292 and 293, so none meets the numbers up to 101 used above.
        primitives.push_back(b.primitive(static_cast<int16_t>(200 + 2 * k), text,
                                         {b.definition(static_cast<int16_t>(201 + 2 * k), "extra_def", {})}));
    }
    root = b.application(name, version, primitives, {}, {real, layer_value});
}

namespace {

// The table entry: reals as big-endian doubles, the layer record made by
// the element initialisation.
bool read_value(v3_rule_node* type, int32_t length, int32_t, void* destination)
{
    // Anything but an 8-byte real is refused with the destination untouched, and so is a read
    // while no input buffer is set.
    if (type->number != 100 || length != 8 || !v3_input_buffer)
        return false;
    const double value = v3_input_buffer->get_double();
    std::memcpy(destination, &value, 8);
    return true;
}

void write_value(v3_rule_node* type, int32_t length, const void* source)
{
    // A value of another type or length writes nothing at all, so a layer record leaves no bytes
    // from here.
    if (type->number == 100 && length == 8 && v3_output_buffer) {
        double value = 0; // a slot without a value writes 0
        if (source)
            std::memcpy(&value, source, 8);
        v3_output_buffer->put_double(value);
    }
}

int init_element(v3_element* element, int32_t, const char* name, int32_t, bool*, int32_t)
{
    if (element->primitive && element->primitive->number == 55 && element->value) {
        // The record is constructed in storage the element already has, so nothing is allocated
        // here. A null name gives an empty one, and a long name is cut to the array's size.
        auto* record = new (element->value) v3_layer_record;
        std::snprintf(record->name, sizeof record->name, "%s", name ? name : "");
    }
    return 0;
}

int32_t value_size(v3_rule_node* type) { return type->count; }

V3_application_entry make_entry()
{
    V3_application_entry e;
    std::snprintf(e.name, sizeof e.name, "basic_2.1");
    e.version_word = 0x10000u | 21u;
    e.read_value = read_value;
    e.write_value = write_value;
    e.init_element = init_element;
    e.value_size = value_size;
    return e;
}

// Binding works with the address of the entry, so this object has static storage and outlives each
// start.
const V3_application_entry fixture_entry = make_entry();

} // namespace

// Returns a copy, so a test can change its own entry without touching the bound one. Call it from
// running code, not from another file's static initialiser, which may run before fixture_entry is
// made.
V3_application_entry v3_fixture_entry() { return fixture_entry; }

const char* v3_fixture_program() { return program_path.c_str(); }

// The tree is needed only while the descriptor file is written, so it may go when this returns. It
// has 4 primitives of its own: 46 extras make 50 types and still start, 47 make 51 and the result
// is false.
bool v3_fixture_start(const std::filesystem::path& directory, int extra_primitives)
{
    V3_fixture_tree tree;
    tree.extra_primitives = extra_primitives;
    tree.build();
    return v3_fixture_start_application(directory, tree.root, &fixture_entry);
}

// The steps build on each other: the tables are emptied, the entries registered, the applications
// loaded, and the special types and lists taken from what was loaded. A false result can leave the
// tables partly filled, so reset them after a failure too.
bool v3_fixture_start_application(const std::filesystem::path& directory, const v3_rule_node* root,
                                  const V3_application_entry* entry)
{
    if (!v3_appl_write((directory / "basic_2.1.appl").string(), root, {}))
        return false;
    program_path = (directory / "portex_exe").string();
    static const char* args[1];
    args[0] = program_path.c_str();
    v3_store_arguments(1, args);

    v3_reset_tables();
    v3_create_runtime_pools();
    v3_init_element_template();
    const V3_application_entry* entries[] = {entry};
    v3_binding_init(entries);
    v3_load_registered_applications();
    // The outcome of loading is read from application 0's slot, which is null when its descriptor
    // was not loaded.
    if (!v3_tables().application[0])
        return false;
    v3_find_special_types();
    if (!v3_build_type_lists())
        return false;
    // The pools take their record sizes from the loaded value types, so they are made after
    // loading.
    v3_create_value_pools();
    return v3_special().layer != nullptr;
}

v3_element* v3_fixture_top(const char* name)
{
    v3_current_model = nullptr;
    v3_element* top = nullptr;
    v3_new_element(&top, v3_special().layer, v3_special().layer_definition, false, name);
    // The top layer has no parent and does not go through v3_element_attach, so its number, state,
    // layer and model are set by hand; it is its own layer and model.
    top->number = 0;
    top->state &= static_cast<uint8_t>(~v3_state_incomplete);
    top->layer = top->model = top;
    v3_top_layer = v3_current_layer = v3_current_model = top;
    return top;
}

namespace {

// The fill function is a plain pointer, so the lambdas passed in capture nothing and get their
// input through data, which has to live only until this returns.
v3_element* attach(v3_element* layer, v3_rule_node* primitive, v3_rule_node* definition,
                   void (*fill)(v3_element*, void*), void* data)
{
    v3_element* e = nullptr;
    v3_new_element(&e, primitive, definition, false, nullptr);
    fill(e, data);
    v3_element_attach(layer, e, true, 0, false);
    return e;
}

} // namespace

v3_element* v3_fixture_point(v3_element* layer, double x, double y)
{
    double xy[2] = {x, y};
    return attach(layer, v3_type_node(0, 10), v3_type_node(0, 11),
                  [](v3_element* e, void* data) {
                      const double* v = static_cast<const double*>(data);
                      for (int k = 0; k < 2; ++k) {
                          // Each coordinate gets a cell of its own, as the element cannot keep
                          // pointers into the caller's local array. k = 0 sets parameter 12 (x), k
                          // = 1 sets 13 (y).
                          auto* cell = static_cast<double*>(v3_new_value(8));
                          *cell = v[k];
                          v3_set_par_value(e, 12 + k, cell, 8);
                      }
                  },
                  xy);
}

v3_element* v3_fixture_line(v3_element* layer, v3_element* a, v3_element* b)
{
    v3_element* ab[2] = {a, b};
    return attach(layer, v3_type_node(0, 20), v3_type_node(0, 21),
                  [](v3_element* e, void* data) {
                      v3_element** p = static_cast<v3_element**>(data);
                      v3_set_par_element_and_depend(e, 22, p[0]);
                      v3_set_par_element_and_depend(e, 23, p[1]);
                  },
                  ab);
}

v3_element* v3_fixture_group(v3_element* layer, std::initializer_list<v3_element*> members)
{
    std::vector<v3_element*> list(members);
    return attach(layer, v3_type_node(0, 51), v3_type_node(0, 56),
                  [](v3_element* e, void* data) {
                      // Called once for each member with the number of the repetition, 52, not
                      // that of its item, 53. An empty list leaves the parameter unset.
                      for (v3_element* m : *static_cast<std::vector<v3_element*>*>(data))
                          v3_set_par_element_and_depend(e, 52, m);
                  },
                  &list);
}

v3_element* v3_fixture_layer(v3_element* parent, const char* name)
{
    v3_element* e = nullptr;
    v3_new_element(&e, v3_special().layer, v3_special().layer_definition, false, name);
    v3_element_attach(parent, e, true, 0, false);
    return e;
}

// Copies 8 bytes without looking at the type, so the number has to name a real. A missing value
// gives 0 and cannot be told from a stored 0.
double v3_fixture_real(v3_element* element, int number)
{
    const void* v = v3_get_par_element(element, number);
    double value = 0;
    if (v)
        std::memcpy(&value, v, 8);
    return value;
}

V3_scratch::V3_scratch()
{
    const char* tmp = std::getenv("TMPDIR");
    char pattern[] = "v3fixtureXXXXXX";
    std::filesystem::path base = tmp ? tmp : "/tmp";
    std::string templ = (base / pattern).string();
    // mkdtemp replaces the six X in place, which is why it gets the string's own writable buffer;
    // templ then holds the real name.
    if (!mkdtemp(templ.data()))
        std::abort();
    path_ = templ;
}

V3_scratch::~V3_scratch()
{
    std::error_code ignored;
    // The overload with an error code does not throw for a failed removal, which would end the
    // process from a destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string v3_file_bytes(const std::string& path)
{
    char* text = nullptr;
    int32_t length = 0;
    if (!fut_read_file(path.c_str(), &text, &length))
        return {};
    // Built with the length, so zero bytes inside the file are kept. The buffer belongs to the
    // caller and is released below.
    std::string bytes(text, static_cast<std::size_t>(length));
    delete[] text;
    return bytes;
}

// Needs a start with an application that declares the table type and its parameters 68, 69, 75 and
// 155; the tree made by build has none of them.
v3_element* v3_fixture_basic_table(v3_element* layer, const char* file, const char* name, int16_t width)
{
    v3_element* e = nullptr;
    v3_new_element(&e, v3_special().table, v3_type_node(0, 68), false, nullptr);
    tab_set_par_text(e, 155, file);
    tab_set_par_text(e, 69, name);
    V3_table_column column;
    column.name = "size";
    column.kind = v3_tab_flt;
    column.width = width;
    tab_append_column(e, column);
    auto* edit = static_cast<uint8_t*>(v3_new_typed_value(v3_type_node(0, v3_basic::boolc)));
    v3_set_par_value(e, 75, edit, 1);
    v3_element_attach(layer, e, true, 0, false);
    return e;
}
