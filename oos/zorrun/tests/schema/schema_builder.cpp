/*
 * Builds schema nodes and links them into lists: an owner's down leads to a chain of headers
 * joined by down, and the members of each list hang from its header joined by right. Nodes made
 * here are recorded in nodes_, which clear later uses to free them.
 */
#include "schema_builder.h"

#include "dbm/nod_manage.h"

zor_node_rec* Schema_builder::application(const char* name, int32_t number, int16_t applic_index)
{
    zor_node_rec* n = dbm_new_node();
    nodes_.push_back(n);
    n->name = name;
    n->typ = appl_application;
    n->number = number << 14;
    n->applic_index = applic_index;
    for (int i = 1; i <= 10; ++i)
        header(n, i);
    return n;
}

zor_node_rec* Schema_builder::make(zor_node_rec* application, const char* name, int16_t kind, uint32_t attributes,
                                   zor_node_rec* down, Zor_node_spec* special, int32_t index)
{
    zor_node_rec* n = dbm_new_node();
    nodes_.push_back(n);
    n->name = name;
    n->typ = kind;
    n->codeset = attributes;
    n->down = down;
    n->special = special;
    n->version_nr = version_nr;
    if (application != nullptr) {
        const int32_t app = application->number >> 14;
        // The number holds the application above the low 14 bits: application 3 starts at 49152,
        // so its first counted node gets 49153. A given index does not advance the counter, so the
        // caller must keep the two from meeting.
        n->number = (app << 14) + (index != 0 ? index : ++next_index_[app]);
        n->applic_index = application->applic_index;
    }
    return n;
}

zor_node_rec* Schema_builder::header(zor_node_rec* owner, int index)
{
    zor_node_rec** link = &owner->down;
    zor_node_rec* h = nullptr;
    // Asking for list 4 also makes any missing headers 1 to 3, since a list is found by its
    // position. The owner's down must not already refer to another node, such as a type, or the
    // chain would grow there.
    for (int i = 1; i <= index; ++i) {
        if (*link == nullptr) {
            *link = dbm_new_node();
            nodes_.push_back(*link);
            (*link)->applic_index = -1;
        }
        h = *link;
        link = &h->down;
    }
    return h;
}

zor_node_rec* Schema_builder::append(zor_node_rec* owner, int index, zor_node_rec* member)
{
    zor_node_rec* tail = header(owner, index);
    while (tail->right != nullptr)
        tail = tail->right;
    tail->right = member;
    return member;
}

zor_node_rec* Schema_builder::action(zor_node_rec* application, const char* name, uint32_t attributes,
                                     zor_node_rec* result_type, zor_fref_make_action_instance factory)
{
    zor_node_rec* a = append(application, 4, make(application, name, appl_actions_of_application, attributes,
                                                  nullptr, spec<Zor_action_node_spec>(factory)));
    // Makes both headers even without a result type, so the parameter list keeps position 2.
    header(a, 2);
    if (result_type != nullptr)
        append(a, 1, make(application, "result", appl_ref_result_of_action, 0, result_type));
    return a;
}

zor_node_rec* Schema_builder::par(zor_node_rec* application, zor_node_rec* owner, int list, const char* name,
                                  int16_t kind, zor_node_rec* down, uint32_t attributes, Zor_node_spec* special)
{
    return append(owner, list, make(application, name, kind, attributes, down, special));
}

void Schema_builder::clear()
{
    nod_clear_cache();
    for (zor_node_rec* n : nodes_) {
        // The name is the test's own text, so it is detached before the node is freed.
        n->name = nullptr;
        n->in_cache = 0;
        dbm_free_node(n);
    }
    nodes_.clear();
    specs_.clear();
}
