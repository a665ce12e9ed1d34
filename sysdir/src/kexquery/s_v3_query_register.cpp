// The query units' object types and their registration order, the cells of
// nodes and elements, and the evaluation of texts taken from a model.

#include "s_v3_query_internal.h"

#include "v3_model/v3_typio.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_rule_lists.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_memory.h"

#include <cstdlib>

// Holds the state that the query units share and the helpers that move nodes and elements in and
// out of interpreter cells. v3_kexquery_register sets the element type and then calls the units'
// registration functions. A cell is recognised by the address of its type inside the single
// v3_query_types object, so setters and readers must use that same object.
int v3_kex_model_event = 0;

V3_definition_ring& v3_definition_ring()
{
    static V3_definition_ring ring;
    return ring;
}

V3_query_types& v3_query_types()
{
    static V3_query_types types;
    return types;
}

const v3_kex_object_type* v3_node_type() { return &v3_query_types().node; }
const v3_kex_object_type* v3_program_type() { return &v3_query_types().program; }
const v3_kex_object_type* v3_coord_type() { return &v3_query_types().coord; }

void v3_kexquery_register()
{
    // The static initialiser makes the registrations run once, however often this function is
    // called.
    static const bool done = [] {
        V3_query_types& t = v3_query_types();
        v3_common_type = &t.common;
        v3_register_creation();
        v3_register_top_source();
        v3_register_node_queries();
        v3_register_program_queries();
        v3_register_element_queries();
        v3_register_help_queries();
        return true;
    }();
    (void)done;
    // A test may have put another stand-in for elements in its place.
    v3_common_type = &v3_query_types().common;
}

// Builds the root on first need, and only when at least one application exists; until then the
// answer is null, which callers must test. The application lists are joined after the root is
// made.
v3_rule_node* v3_query_global_root()
{
    V3_tables& t = v3_tables();
    if (!t.global_root && t.last_application >= 0) {
        v3_make_global_root();
        v3_join_application_lists();
    }
    return t.global_root;
}

void v3_set_node(v3_kex_symbol* cell, v3_rule_node* node)
{
    v3_kex_set_object(cell, nullptr, &v3_query_types().node, node);
}

void v3_set_element(v3_kex_symbol* cell, v3_element* element)
{
    v3_kex_set_object(cell, nullptr, &v3_query_types().common, element);
}

// No type is compared here, unlike in v3_cell_element, so the caller must already know that the
// cell holds a node.
v3_rule_node* v3_cell_node(const v3_kex_symbol* cell)
{
    return static_cast<v3_rule_node*>(v3_kex_object_data(cell));
}

v3_element* v3_cell_element(const v3_kex_symbol* cell)
{
    // The kind is tested before the object part is read. A null cell, a plain value or an object
    // of another type, such as a node, answers null.
    if (!cell || cell->kind != v3_kex_object || cell->object.type != &v3_query_types().common)
        return nullptr;
    return static_cast<v3_element*>(cell->object.data);
}

namespace {

v3_chunk_pool& query_pool()
{
    static v3_chunk_pool* pool = [] {
        static v3_chunk_pool p;
        v3_chunk_pool_init(&p, 160, "query pool");
        // The pool is set up on first use and released at exit. The lambda can be passed to atexit
        // because p is static and needs no capture.
        std::atexit([] { v3_chunk_pool_release(&p); });
        return &p;
    }();
    return *pool;
}

} // namespace

void v3_query_evaluate(const char* text, v3_kex_symbol* result)
{
    // A model's texts are data: they may compute, never run or touch files.
    v3_kex_evaluate_text(text, result, &query_pool(), true);
}

std::string v3_query_value_text(v3_rule_node* type, const void* value)
{
    std::string text;
    const bool saved = v3_path_switch;
    // The switch is global, so its earlier value is put back after the call rather than simply
    // cleared.
    v3_path_switch = true;
    appl_value_text(text, type, value);
    v3_path_switch = saved;
    return text;
}
