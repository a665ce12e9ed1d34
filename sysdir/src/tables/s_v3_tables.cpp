/*
 * Owns the process-wide type tables and the global pointers and flags that walks and conversions
 * share. The table objects sit behind accessor functions and are created on first use, so the
 * initialisation order of other source files does not matter. A lookup checks its application and
 * number, then turns them into one code that indexes the arrays. The order of calls counts: the
 * type array must be filled before the special types are found, and these before the type lists
 * are built, because the lists treat the layer type apart.
 */
#include "s_v3_tables_internal.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_program_state.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_tables", __DATE__, __TIME__);
} // namespace

v3_element* v3_top_layer = nullptr;
v3_element* v3_current_model = nullptr;
v3_element* v3_current_layer = nullptr;
v3_element* v3_element_template = nullptr;

// A visitor sets this to end the running walk. A walk clears it at its start, so a walk run inside
// another one overwrites the outer one's flag.
bool v3_walk_stop = false;
uint16_t v3_visit_a = 1;
int16_t v3_visit_b = 0;
int16_t v3_visit_c = 0;
bool v3_pick_check_stop = false;
v3_element* v3_pick_check_target = nullptr;
bool v3_conversion_switch = false;
int32_t v3_incomplete_user_elements = 0;

namespace {

// The loaded images live for the process, past the exit handlers: a fatal
// end exits while the value pools that their nodes name are in use.
std::vector<std::unique_ptr<v3_rule_node[]>>& images()
{
    static auto* kept = new std::vector<std::unique_ptr<v3_rule_node[]>>;
    return *kept;
}

} // namespace

// Takes ownership. Only the array's pointer moves when the vector grows, so node addresses held
// elsewhere stay valid.
void v3_keep_image(std::unique_ptr<v3_rule_node[]> nodes) { images().push_back(std::move(nodes)); }

V3_program_state& v3_program_state()
{
    static V3_program_state state;
    return state;
}

V3_tables& v3_tables()
{
    // Allocated and never deleted, so the tables outlast the destructors of static objects at
    // exit.
    static V3_tables* tables = new V3_tables;
    return *tables;
}

V3_special_types& v3_special()
{
    static V3_special_types special;
    return special;
}

bool v3_has_pick_point(const v3_element* e)
{
    // A point with negative coordinates is a point too: magnitudes count.
    return std::fabs(e->pick[0]) >= 1e-10f || std::fabs(e->pick[1]) >= 1e-10f || std::fabs(e->pick[2]) >= 1e-10f;
}

// An empty slot gives null just as a number out of range does, so callers test the result.
v3_rule_node* v3_type_node(int application, int number)
{
    if (application < 0 || application >= v3_max_applications || number < 0 || number >= v3_codes_per_application)
        return nullptr;
    return v3_tables().type[v3_type_code(application, number)];
}

void v3_get_prim_types(int application, int primitive, int definition, v3_rule_node** primitive_node,
                       v3_rule_node** definition_node)
{
    if (primitive_node)
        *primitive_node = v3_type_node(application, primitive);
    if (definition_node)
        *definition_node = definition == -1 ? nullptr : v3_type_node(application, definition);
}

void v3_get_type_node(int application, int number, v3_rule_node** node)
{
    if (node)
        *node = v3_type_node(application, number);
}

// Takes the primitive first, the reverse of v3_type_node. The 0 for a number out of range is also
// the index of the first numbered type, so the result alone does not show that a type exists.
int32_t v3_type_index(int primitive, int application)
{
    if (application < 0 || application >= v3_max_applications || primitive < 0 || primitive >= v3_codes_per_application)
        return 0;
    return v3_tables().type_index[v3_type_code(application, primitive)];
}

// A type that is not in the table leaves its pointer null; code that uses the special types has to
// allow for that.
void v3_find_special_types()
{
    V3_special_types& s = v3_special();
    v3_get_prim_types(0, 49, 54, &s.user, &s.user_definition);
    v3_get_prim_types(0, 51, 56, &s.group, &s.group_definition);
    v3_get_prim_types(0, 55, 61, &s.layer, &s.layer_definition);
    v3_get_prim_types(0, 64, 65, &s.table_instance, &s.table_instance_definition);
    v3_get_prim_types(0, 67, -1, &s.table, nullptr);
    v3_get_prim_types(0, 57, 58, &s.nil, &s.nil_definition);
    v3_get_type_node(0, 60, &s.nil_value_definition);
}

namespace {

// The tail is the address of the pointer that ends the list, at first the list head, then the last
// record's next. Appending so keeps the order without a search.
void append(v3_type_list**& tail, const v3_rule_node* p)
{
    auto* r = static_cast<v3_type_list*>(pool_new_record(v3_pools().type_list));
    r->next = nullptr;
    r->primitive = p->number;
    r->application = p->application;
    *tail = r;
    tail = &r->next;
}

} // namespace

// Counts before it changes anything, so a failure leaves the old lists and numbers as they were.
// The indices run on across applications: with 3 primitives in application 0 and 2 in application
// 1 they are 0 to 2 and 3 to 4.
bool v3_build_type_lists()
{
    V3_tables& t = v3_tables();
    int32_t count = 0;
    for (int a = 0; a <= t.last_application; ++a)
        v3_for_each_primitive(a, [&](v3_rule_node*) { ++count; });
    if (count > v3_max_types) {
        mes_printf("the applications declare %d primitive types, a layer holds %d: the system cannot start\n", count,
                   v3_max_types);
        return false;
    }
    t.type_count = 0;
    t.all_types = nullptr;
    t.visible_types = nullptr;
    v3_type_list** all = &t.all_types;
    v3_type_list** visible = &t.visible_types;
    const v3_rule_node* layer = v3_special().layer;
    for (int a = 0; a <= t.last_application; ++a)
        v3_for_each_primitive(a, [&](v3_rule_node* p) {
            t.type_index[v3_code_of(p)] = t.type_count++;
            // The layer type gets an index but no entry here: walks reach sub-layers through that
            // index and do not hand them to visitors as elements.
            if (p != layer)
                append(all, p);
            if (v3_flag(p, 68, 6) && !v3_flag(p, 68, 5))
                append(visible, p);
        });
    if (t.global_root)
        t.global_root->count = static_cast<int16_t>(t.type_count);
    return true;
}

void v3_reset_tables()
{
    V3_tables& t = v3_tables();
    // In place: the tables are too large for a temporary on the stack.
    std::fill(std::begin(t.application), std::end(t.application), nullptr);
    std::fill(std::begin(t.entry), std::end(t.entry), nullptr);
    std::fill(std::begin(t.type), std::end(t.type), nullptr);
    std::fill(std::begin(t.type_index), std::end(t.type_index), 0);
    std::fill(std::begin(t.conversion), std::end(t.conversion), 0);
    std::fill(std::begin(t.pending_upgrade), std::end(t.pending_upgrade), nullptr);
    t.type_count = 0;
    // With -1 the loops from 0 up to the last application run zero times.
    t.last_application = -1;
    t.all_types = t.visible_types = nullptr;
    t.global_root = nullptr;
    // Frees the nodes. The arrays above are emptied before and the special types right after, so
    // neither keeps a pointer into them.
    images().clear();
    v3_special() = V3_special_types{};
    v3_top_layer = v3_current_model = v3_current_layer = nullptr;
    v3_element_template = nullptr;
    v3_visit_a = 1;
    v3_visit_b = 0;
    v3_visit_c = 0;
    v3_walk_stop = false;
    v3_pick_check_stop = false;
    v3_pick_check_target = nullptr;
}
