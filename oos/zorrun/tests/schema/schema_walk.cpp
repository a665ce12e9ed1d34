/*
 * Walks the header and member lists below some root nodes and gathers one module's nodes and
 * headers, together with the owner of each node entered. The remaining functions read lists, names
 * and paths from the nodes, and work out from a node's kind and attributes which slots it should
 * have. The path and slot functions look owners up in the walk's result, so they need a finished
 * walk that reached the node.
 */
#include "schema_walk.h"

#include "dbm/zor_application.h"
#include "dbm/zor_node.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <set>

namespace {

bool is_header(const zor_node_rec* n) { return n != nullptr && n->number == 0 && n->typ < 0; }

void walk(const zor_node_rec* owner, const Schema_walk_module& module, std::set<const zor_node_rec*>& entered,
          Schema_walk& w)
{
    // A node owns lists when its `down` is a list header; otherwise `down`
    // refers to another node.
    if (!is_header(owner->down))
        return;
    for (const zor_node_rec* header = owner->down; header != nullptr; header = header->down) {
        // Headers are picked by address, as those inside the module's own array; members are
        // picked by the application part of their number.
        if (header >= module.headers && header < module.headers + module.header_count)
            w.headers.push_back(header);
        for (const zor_node_rec* n = header->right; n != nullptr; n = n->right) {
            // A marked node is skipped together with everything below it.
            if ((n->number & dbm_runtime_node_mark) != 0)
                continue;
            if ((uint32_t(n->number) >> 14) == module.application)
                w.nodes.push_back(n);
            // A node reachable by several ways is entered once, which also ends cycles, and its
            // first owner is the one kept. The node was recorded before this test, so nodes can
            // hold it more than once.
            if (!entered.insert(n).second)
                continue;
            w.owner.emplace(n, owner);
            walk(n, module, entered, w);
        }
    }
}

}  // namespace

Schema_walk schema_walk(const std::vector<zor_node_rec*>& roots, const Schema_walk_module& module)
{
    Schema_walk w;
    std::set<const zor_node_rec*> entered;
    for (zor_node_rec* root : roots)
        walk(root, module, entered, w);
    return w;
}

// A header carries the negated kind of its members, so the match is on -kind. Members of all
// matching headers are joined in chain order; a null owner, or one whose down is not a header,
// gives an empty list.
std::vector<zor_node_rec*> schema_list(const zor_node_rec* owner, int kind)
{
    std::vector<zor_node_rec*> members;
    if (owner == nullptr || !is_header(owner->down))
        return members;
    for (zor_node_rec* header = owner->down; header != nullptr; header = header->down)
        if (header->typ == -kind)
            for (zor_node_rec* n = header->right; n != nullptr; n = n->right)
                members.push_back(n);
    return members;
}

std::string schema_name(const zor_node_rec* n)
{
    if (n->name != nullptr)
        return n->name;
    // A nameless node borrows the name of the node it refers to, one step and no further.
    return n->down != nullptr && n->down->name != nullptr ? n->down->name : "";
}

std::vector<std::string> schema_names(const zor_node_rec* owner, int kind)
{
    std::vector<std::string> names;
    for (const zor_node_rec* n : schema_list(owner, kind))
        names.push_back(schema_name(n));
    return names;
}

// Climbs the owner map and puts each owner's name in front, stopping below the application:
// parameter "p" of action "a" gives "a/p". A node without a recorded owner gives just its name.
std::string schema_path(const Schema_walk& walk, const zor_node_rec* n)
{
    std::string path = schema_name(n);
    for (auto it = walk.owner.find(n); it != walk.owner.end() && it->second->typ != appl_application;
         it = walk.owner.find(it->second))
        path = schema_name(it->second) + "/" + path;
    return path;
}

std::map<uint32_t, const zor_node_rec*> schema_nodes_by_number(const Schema_walk& walk)
{
    std::map<uint32_t, const zor_node_rec*> m;
    // emplace keeps the first node when a number occurs again.
    for (const zor_node_rec* n : walk.nodes)
        m.emplace(uint32_t(n->number), n);
    return m;
}

std::string schema_demangle(const char* mangled)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter; a name it cannot
    // read is returned unchanged.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? text.get() : mangled;
}

bool schema_is_par_kind(int typ)
{
    // The range test relies on the parameter kinds lying next to each other in the enumeration,
    // with appl_any_of_par tested apart.
    return (typ >= appl_ref_object_of_par && typ <= appl_alt_of_par) || typ == appl_any_of_par;
}

uint32_t schema_expected_slots(const Schema_walk& walk, const zor_node_rec* n)
{
    constexpr auto bit = schema_slot_bit;
    const uint32_t a = n->codeset;
    const auto found = walk.owner.find(n);
    const zor_node_rec* owner = found != walk.owner.end() ? found->second : nullptr;
    uint32_t s = 0;
    if (n->typ == appl_actions_of_application) {
        s |= bit(0);
        if (a & att_action_suppress_props)
            s |= bit(1) | bit(2);
        if (a & att_action_pre_action)
            s |= bit(7);
        if (a & att_action_post_action)
            s |= bit(8);
    } else if (schema_is_par_kind(n->typ)) {
        bool prop = false;
        // Parameters and properties share the same kinds, so only membership in the owner's
        // property list tells them apart. It decides the slot numbers below: with check and
        // selector set, a parameter gets 0, 1, 2 and 16, a property 0, 1, 11 and 16.
        for (const zor_node_rec* p : schema_list(owner, appl_properties_of_object))
            prop = prop || p == n;
        const bool alt = n->typ == appl_alt_of_par;
        if (a & att_par_check)
            s |= bit(0);
        if (a & att_par_selector)
            s |= bit(1) | bit(prop ? 11 : 2);
        if (a & att_par_init) {
            const bool obj = n->typ == appl_ref_object_of_par || n->typ == appl_any_of_par;
            // Initialisation has four slots: object kinds use 3, or 4 as a property; other kinds
            // use 5, or 6 as a property.
            s |= bit(obj ? (prop ? 4 : 3) : (prop ? 6 : 5));
        }
        if ((a & att_par_pre_action) && !alt)
            s |= bit(prop ? 12 : 7);
        if ((a & att_par_post_action) && !alt)
            s |= bit(prop ? 13 : 8);
        if (a & att_par_skip)
            s |= bit(prop ? 14 : 9);
        if (a & att_par_own_prompt)
            s |= bit(prop ? 15 : 10);
        s |= bit(16);
        if (n->typ == appl_star_of_par)
            s |= bit(21);
    } else if (n->typ == appl_objvals_of_object) {
        if (a & att_objval_state_change)
            s |= bit(0);
    } else if (n->typ == appl_visualisation_methods_of_object) {
        if (a & att_vis_method_direct)
            s |= bit(0) | bit(1) | bit(2) | bit(3);
        // This attribute is read from the owning object, not from the method itself.
        if (owner != nullptr && (owner->codeset & att_object_pick_complex))
            s |= bit(4) | bit(5);
        if (a & att_vis_method_indirect)
            s |= bit(6) | bit(7) | bit(8);
    } else if (n->typ == appl_objects_of_application) {
        s |= bit(0);
        if (a & att_object_state_change)
            s |= bit(1);
        if (!schema_list(n, appl_properties_of_object).empty())
            s |= 0x3ffu << 2;
    }
    return s;
}

std::string schema_slots_text(uint32_t mask)
{
    std::string t;
    // Slots 0 and 7 give "{0 7}", and an empty mask gives "{}".
    for (int i = 0; i < 32; ++i)
        if (mask & schema_slot_bit(i))
            t += (t.empty() ? "" : " ") + std::to_string(i);
    return "{" + t + "}";
}
