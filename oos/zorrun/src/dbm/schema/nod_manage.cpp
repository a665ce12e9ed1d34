/*
 * Finds schema nodes by number, or by name and kind, through one index for the whole process. The
 * first look-up builds it by walking the node trees of the applications; later nodes come and go
 * one by one. Number chains run through the nodes' own hnext fields, name chains through separate
 * cells. Inserting a node also runs the routines that wait for its number, and a number not found
 * among the present ones is looked for among former numbers.
 */
#include "dbm/nod_manage.h"

#include "dbm/cdl_schema.h"
#include "services/dbm_messages.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>



namespace {

struct Name_cell {
    zor_node_rec* node;
    Name_cell* next;
};

struct Wait_entry {
    int32_t number;
    nod_wait_fn routine;
    void* data;
    Wait_entry* next;
};

struct Node_cache {
    zor_node_rec* numbers[nod_number_buckets] = {};
    Name_cell* names[nod_name_buckets] = {};
    Wait_entry* waiting[nod_wait_buckets] = {};
    bool built = false;
};

Node_cache& cache()
{
    static Node_cache instance;
    return instance;
}

uint32_t number_bucket(int32_t number)
{
    // The unsigned view keeps the bucket in range for negative numbers; a signed remainder could
    // be negative.
    return uint32_t(number) % nod_number_buckets;
}

// Decides which nodes have a name cell, both when linking and when removing. A node's name and typ
// must therefore stay the same while it is in the cache, or its cell would not be found again.
bool named_kind(const zor_node_rec* node)
{
    return node->name != nullptr &&
           (node->typ == appl_objects_of_application || node->typ == appl_actions_of_application ||
            node->typ == appl_events_of_application);
}

void link_node(zor_node_rec* node)
{
    Node_cache& c = cache();
    uint32_t b = number_bucket(node->number);
    // New nodes go to the front of both chains, so among equal names and kinds the last linked is
    // found first.
    node->hnext = c.numbers[b];
    c.numbers[b] = node;
    node->in_cache = 1;
    if (named_kind(node)) {
        uint32_t n = nod_name_hash(node->name) % nod_name_buckets;
        c.names[n] = new Name_cell{node, c.names[n]};
    }
}

void build_visit(zor_node_rec* node, void*)
{
    // Linking a node twice would make its chain run in a circle.
    if (!node->in_cache)
        link_node(node);
}

void clear_buckets()
{
    Node_cache& c = cache();
    for (zor_node_rec*& head : c.numbers) {
        // This reads each linked node, so a node has to leave the cache before its memory goes.
        for (zor_node_rec* n = head; n != nullptr;) {
            zor_node_rec* next = n->hnext;
            n->hnext = nullptr;
            n->in_cache = 0;
            n = next;
        }
        head = nullptr;
    }
    for (Name_cell*& head : c.names) {
        while (head != nullptr) {
            Name_cell* next = head->next;
            delete head;
            head = next;
        }
    }
}

void build()
{
    Node_cache& c = cache();
    clear_buckets();
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i)
        if (zor_node_rec* root = apps[i]->get_root())
            dbm_traverse_nodes(root, false, true, false, false, build_visit, nullptr);
    c.built = true;
    if (dbm_verbose) {
        mes_printf("analyse node cache by name !!!\n");
        for (int b = nod_name_buckets - 1; b >= 0; --b) {
            mes_printf("-");
            for (Name_cell* cell = c.names[b]; cell != nullptr; cell = cell->next)
                mes_printf("%s  %d ", cell->node->name ? cell->node->name : "*", cell->node->number);
            mes_printf("\n");
        }
    }
}

void ensure_built()
{
    if (!cache().built)
        build();
}

// The numbers nodes had before they moved, kept for the process.
std::unordered_map<int32_t, zor_node_rec*>& former_numbers()
{
    static std::unordered_map<int32_t, zor_node_rec*> table;
    return table;
}

// Unlinks each entry before calling it and then searches again from the bucket's head, because the
// routine may itself add waiting entries or insert nodes. Entries for one number run newest first.
void run_waiting(zor_node_rec* node)
{
    Wait_entry** bucket = &cache().waiting[uint32_t(node->number) % nod_wait_buckets];
    for (;;) {
        Wait_entry** link = bucket;
        while (*link != nullptr && (*link)->number != node->number)
            link = &(*link)->next;
        if (*link == nullptr)
            return;
        Wait_entry* entry = *link;
        *link = entry->next;
        entry->routine(node, entry->data);
        delete entry;
    }
}

}  // namespace

uint32_t nod_name_hash(const char* name)
{
    // Worked example: "ab" gives 97, then 97 * 7 = 679, and 679 ^ 98 = 709.
    int32_t h = 0;
    for (const char* p = name; *p != 0; ++p)
        h = int32_t(uint32_t(h) * 7u) ^ int32_t(static_cast<signed char>(*p));
    return uint32_t(h);
}

zor_node_rec* nod_find_node(int32_t number)
{
    if (number == 0)
        return nullptr;
    ensure_built();
    for (zor_node_rec* n = cache().numbers[number_bucket(number)]; n != nullptr; n = n->hnext)
        if (n->number == number)
            return n;
    if (const auto moved = former_numbers().find(number); moved != former_numbers().end())
        return moved->second;
    return nullptr;
}

void nod_add_former_number(int32_t former, zor_node_rec* node)
{
    if (node == nullptr || former == 0 || former == node->number)
        return;
    // A later node recorded for the same former number replaces the earlier one.
    former_numbers()[former] = node;
}

zor_node_rec* nod_find_node_by_name(const char* name, int kind)
{
    if (name == nullptr)
        return nullptr;
    ensure_built();
    for (Name_cell* cell = cache().names[nod_name_hash(name) % nod_name_buckets]; cell != nullptr;
         cell = cell->next)
        if (cell->node->typ == kind && std::strcmp(cell->node->name, name) == 0)
            return cell->node;
    return nullptr;
}

void nod_insert_node(zor_node_rec* node)
{
    if (node == nullptr)
        return;
    if (node->number == 0) {
        mes_printf("Trying to insert node without unique number in the cache.\n");
        return;
    }
    // The look-up covers former numbers as well, so a number that another node once had counts as
    // taken.
    zor_node_rec* old = nod_find_node(node->number);
    if (old == node)
        return;  // the build that the look-up ran has already taken it
    if (old != nullptr) {
        mes_printf("Trying to insert already existing (old:%lx) node '%s'   address:%lx  unique_nr (%lx %lx) in the cache.\n",
                    static_cast<unsigned long>(reinterpret_cast<uintptr_t>(old)),
                    node->name ? node->name : "<noname>",
                    static_cast<unsigned long>(reinterpret_cast<uintptr_t>(node)),
                    static_cast<unsigned long>(uint32_t(node->number) >> 16),
                    static_cast<unsigned long>(uint32_t(node->number) & 0xffff));
        return;
    }
    link_node(node);
    // Runs after linking, so that a waiting routine can already find the node.
    run_waiting(node);
}

void nod_enter_node(zor_node_rec* node)
{
    nod_insert_node(node);
}

void nod_remove_node(zor_node_rec* node)
{
    if (node == nullptr)
        return;
    if (nod_find_node(node->number) == nullptr) {
        mes_printf("Trying to remove node from the cache, node is not present.\n");
        return;
    }
    // The look-up goes by number and may have met another node, so the chain is also searched for
    // this very one.
    Node_cache& c = cache();
    zor_node_rec** link = &c.numbers[number_bucket(node->number)];
    while (*link != nullptr && *link != node)
        link = &(*link)->hnext;
    if (*link == nullptr) {
        mes_printf("Trying to remove node from the cache, node is not present.\n");
        return;
    }
    *link = node->hnext;
    node->hnext = nullptr;
    node->in_cache = 0;
    if (named_kind(node)) {
        Name_cell** cell = &c.names[nod_name_hash(node->name) % nod_name_buckets];
        while (*cell != nullptr && (*cell)->node != node)
            cell = &(*cell)->next;
        if (*cell != nullptr) {
            Name_cell* gone = *cell;
            *cell = gone->next;
            delete gone;
        }
    }
}

void nod_rebuild_cache()
{
    build();
}

void nod_clear_cache()
{
    clear_buckets();
    Node_cache& c = cache();
    // Waiting entries are dropped without a call, and their data is not freed. The former numbers
    // stay.
    for (Wait_entry*& head : c.waiting) {
        while (head != nullptr) {
            Wait_entry* next = head->next;
            delete head;
            head = next;
        }
    }
    c.built = false;
}

zor_boolean nod_cache_is_built()
{
    return cache().built;
}

void nod_wait_for_node(int32_t number, nod_wait_fn routine, void* data)
{
    // Does not check whether the node is already there: the routine runs at a later insert, and
    // data must stay valid until then.
    Wait_entry*& head = cache().waiting[uint32_t(number) % nod_wait_buckets];
    head = new Wait_entry{number, routine, data, head};
}
