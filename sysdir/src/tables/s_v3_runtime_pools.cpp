/*
 * Holds the memory pools from which slots, elements, rule nodes, links, names and values are
 * taken. v3_create_runtime_pools has to come before the record makers. Value types get a pool
 * each, reached through the handler of their node; v3_update_record_sizes must run before
 * v3_create_value_pools, which reads the sizes it sets. Resetting clears pools for reuse, freeing
 * gives them up.
 */
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_fatal.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_runtime_pools", __DATE__, __TIME__);
} // namespace

namespace {

// Kept past the exit handlers: a fatal end exits with the pools in use.
std::vector<v3_pool*>& value_pools()
{
    static auto* pools = new std::vector<v3_pool*>;
    return *pools;
}

bool made = false;

template <class T>
int32_t size_of()
{
    return static_cast<int32_t>(sizeof(T));
}

// The value types of an application: the list of the header below the
// commands' header.
template <class F>
void for_each_value_type(const v3_rule_node* root, F f)
{
    // Steps down the header chain of V3_rule_builder::application and then follows next, not
    // next2, so the walk stays with this application's types.
    const v3_rule_node* h0 = root ? root->sub : nullptr;
    const v3_rule_node* h1 = h0 ? h0->sub : nullptr;
    const v3_rule_node* h2 = h1 ? h1->sub : nullptr;
    for (v3_rule_node* n = h2 ? h2->next : nullptr; n; n = n->next)
        f(n);
}

} // namespace

V3_runtime_pools& v3_pools()
{
    static V3_runtime_pools pools;
    return pools;
}

void v3_free_runtime_pools()
{
    V3_runtime_pools& p = v3_pools();
    // The list holds the addresses of the members, so that pool_free_pool gets the pointer itself
    // and not a copy.
    for (v3_pool** pool : {&p.attribute, &p.value_slot, &p.rule_node, &p.element, &p.icon, &p.dependency, &p.type_list,
                           &p.table_cell, &p.spare, &p.value, &p.name, &p.user_element, &p.table_instance})
        pool_free_pool(pool, true);
    for (v3_pool*& pool : p.resource)
        pool_free_pool(&pool, true);
    pool_free_pool(&v3_emergency_pool, true);
    for (v3_pool*& pool : value_pools())
        pool_free_pool(&pool, true);
    // The entries now refer to freed pools. The handlers in the rule nodes are renewed only by
    // v3_create_value_pools, so no typed value may be made before that.
    value_pools().clear();
    made = false;
}

void v3_create_runtime_pools()
{
    // A second start-up in the process (the converter opens one model after
    // another) lets the pools of the first go.
    if (made)
        v3_free_runtime_pools();
    made = true;
    V3_runtime_pools& p = v3_pools();
    v3_emergency_pool = pool_init(true, 10000, 100, 104);
    p.attribute = pool_init(true, 10, 100, size_of<v3_attribute>());
    p.value_slot = pool_init(true, 10, 1000, size_of<v3_value_slot>());
    p.rule_node = pool_init(true, 10, 1000, size_of<v3_rule_node>());
    p.element = pool_init(true, 10, 1000, size_of<v3_element>());
    p.icon = pool_init(true, 10, 1000, 288);
    p.dependency = pool_init(true, 10, 1000, size_of<v3_dependency_link>());
    const int32_t resource_sizes[9] = {260, 20, 28, 52, 8, 268, 16, 124, 84};
    // Records have twice the listed size: the first pool has 520 bytes per record.
    for (int k = 0; k < 9; ++k)
        p.resource[k] = pool_init(true, 10, 1000, resource_sizes[k] * 2);
    p.type_list = pool_init(true, 10, 1000, size_of<v3_type_list>());
    p.table_cell = pool_init(true, 100, 100, 96);
    p.spare = pool_init(true, 100, 100, size_of<v3_rule_node>());
    // The only pool here with records of varying length; v3_new_value passes the size with each
    // request.
    p.value = pool_init(false, 100000, 100000, 0);
    p.name = pool_init(true, 10, 100, size_of<v3_name_record>());
    p.user_element = pool_init(true, 10, 1000, 1024);
    p.table_instance = pool_init(true, 100, 100, v3_table_instance_record_size);
}

void v3_update_record_sizes(v3_rule_node* root)
{
    const V3_application_entry* entry = root ? v3_entry(root->application) : nullptr;
    if (!entry || !entry->value_size)
        return;
    // For a value type, count is the record size in bytes, kept in 16 bits, so at most 32767.
    // Applications without a size function keep the counts they have.
    for_each_value_type(root, [&](v3_rule_node* n) { n->count = static_cast<int16_t>(entry->value_size(n)); });
}

void v3_create_value_pools()
{
    // A repeated call replaces the earlier pools; values taken from those must be out of use by
    // then.
    for (v3_pool*& pool : value_pools())
        pool_free_pool(&pool, true);
    value_pools().clear();
    const V3_tables& t = v3_tables();
    for (int a = 0; a <= t.last_application; ++a)
        for_each_value_type(t.application[a], [&](v3_rule_node* n) {
            // A type without a positive size gets records of 4 bytes.
            n->handler = pool_init(true, 10, 1000, n->count > 0 ? n->count : 4);
            value_pools().push_back(static_cast<v3_pool*>(n->handler));
        });
}

// Rule nodes, names, type lists and resources are not in the list, so the rule tree outlasts a
// reset. Pointers to slots, elements, attributes and links from before it must not be used again.
void v3_reset_runtime_pools()
{
    V3_runtime_pools& p = v3_pools();
    for (v3_pool* pool : {p.attribute, p.value_slot, p.element, p.icon, p.dependency, p.table_cell})
        pool_reinit(pool);
}

void v3_reset_value_pools()
{
    for (v3_pool* pool : value_pools())
        pool_reinit(pool);
}

v3_value_slot* v3_new_slot(uint8_t kind, int16_t size)
{
    // Pool records are raw memory, so the object is constructed in place to give its members their
    // starting values.
    auto* s = new (pool_new_record(v3_pools().value_slot)) v3_value_slot;
    s->kind = kind;
    s->size = size;
    return s;
}

v3_dependency_link* v3_new_link(v3_element* element, v3_dependency_link* next)
{
    auto* l = new (pool_new_record(v3_pools().dependency)) v3_dependency_link;
    l->element = element;
    l->next = next;
    return l;
}

v3_name_record* v3_new_name(const char* text)
{
    auto* n = static_cast<v3_name_record*>(pool_new_record(v3_pools().name));
    // This record is not constructed, so the text is cleared by hand. The copy below stops one
    // byte short, which keeps the closing zero for a name that is too long.
    std::memset(n->text, 0, sizeof n->text);
    if (text)
        std::strncpy(n->text, text, sizeof n->text - 1);
    return n;
}

v3_attribute* v3_new_attribute(const char* name)
{
    auto* a = new (pool_new_record(v3_pools().attribute)) v3_attribute;
    if (name)
        std::strncpy(a->name, name, sizeof a->name - 1);
    return a;
}

v3_rule_node* v3_new_rule_node() { return new (pool_new_record(v3_pools().rule_node)) v3_rule_node; }

v3_element* v3_new_element_record() { return new (pool_new_record(v3_pools().element)) v3_element; }

void* v3_new_value(int32_t size) { return pool_new_var_record(v3_pools().value, size); }

// Null when the type has no pool. The record is cleared over its full size, so a reused one shows
// nothing of its former value.
void* v3_new_typed_value(const v3_rule_node* type)
{
    v3_pool* pool = v3_node_pool(type);
    if (!pool)
        return nullptr;
    void* record = pool_new_record(pool);
    std::memset(record, 0, static_cast<std::size_t>(pool_record_size(pool)));
    return record;
}

// Copies into the value pool, so the text lives as long as that pool's records. "abc" takes 4
// bytes with the closing zero; null is copied as an empty text of 1 byte.
char* v3_copy_text(const char* text)
{
    const std::size_t n = text ? std::strlen(text) : 0;
    auto* copy = static_cast<char*>(v3_new_value(static_cast<int32_t>(n + 1)));
    if (n)
        std::memcpy(copy, text, n);
    copy[n] = '\0';
    return copy;
}
