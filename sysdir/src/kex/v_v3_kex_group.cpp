// Groups: appending, copying, assignment and freeing under the sharing
// rules (scalar elements are shared, group elements never are).

#include "s_v3_kex_state.h"

#include <algorithm>
#include <cstring>

namespace {

v3_kex_group_link* new_link(v3_kex_symbol* element)
{
    // The pool hands back a record whose contents are not relied on, so both fields are set here.
    // The link only points at its element; who frees the element is decided in v3_kex_free_group.
    auto* link = static_cast<v3_kex_group_link*>(v3_record_pool_alloc(v3_kex_state().group_space));
    link->next = nullptr;
    link->element = element;
    return link;
}

v3_kex_symbol* new_cell()
{
    auto* cell = static_cast<v3_kex_symbol*>(v3_record_pool_alloc(v3_kex_state().symbol_space));
    *cell = {};
    return cell;
}

// Appends in constant time through the last pointer. A null last means the group is empty, so
// first and last must be null together.
void link_at_end(v3_kex_symbol* group, v3_kex_group_link* link)
{
    if (group->group.last)
        group->group.last->next = link;
    else
        group->group.first = link;
    group->group.last = link;
}

} // namespace

// A scalar element is linked by its own address, so its cell must outlive the group and a later
// change to it shows through every group that shares it. A group element goes through the copying
// path instead.
void v3_kex_group_append(v3_kex_symbol* group, v3_kex_symbol* element)
{
    if (element->kind == v3_kex_group)
        v3_kex_group_append_copy(group, element);
    else
        link_at_end(group, new_link(element));
}

void v3_kex_group_append_copy(v3_kex_symbol* group, const v3_kex_symbol* value)
{
    // How deep groups nest is bounded, so that printing, comparing and
    // freeing stay within the machine stack.
    if (value->kind == v3_kex_group) {
        // Tested before anything is allocated or linked, so a refused value leaves the group as it
        // was.
        if (value->group.depth >= v3_kex_max_nesting) {
            v3_kex_runtime_error("group too large or nested too deep");
            return;
        }
        // Depth counts levels below this group: appending a value of depth 3 to a group of depth 1
        // gives max(1, 4) = 4. Appending a shallower value never lowers it.
        group->group.depth = std::max(group->group.depth, value->group.depth + 1);
    }
    v3_kex_symbol* cell = new_cell();
    // A temporary group is not copied: the new cell takes over its links. The caller must not
    // release that value afterwards, or the links of this member would be freed.
    if (value->kind == v3_kex_group && value->group.mark != v3_kex_temporary)
        v3_kex_group_copy(value, cell);
    else
        *cell = *value;
    if (cell->kind == v3_kex_group)
        cell->group.mark = v3_kex_member;
    link_at_end(group, new_link(cell));
}

void v3_kex_group_append_object(v3_kex_symbol* group, void* auxiliary, const v3_kex_object_type* type, void* data)
{
    v3_kex_symbol* cell = new_cell();
    v3_kex_set_object(cell, auxiliary, type, data);
    link_at_end(group, new_link(cell));
}

void v3_kex_group_copy(const v3_kex_symbol* source, v3_kex_symbol* target)
{
    // Read before the target is emptied, so that copying a group onto itself still walks the old
    // links.
    v3_kex_group_link* first = source->group.first;
    v3_kex_set_empty_group(target);
    for (v3_kex_group_link* l = first; l; l = l->next)
        v3_kex_group_append(target, l->element);
}

// Frees the links and the cells of nested groups, going down recursively. Scalar cells stay,
// because other groups may point at the same ones.
void v3_kex_free_group(v3_kex_symbol* group)
{
    V3_kex_state& s = v3_kex_state();
    v3_kex_group_link* l = group->group.first;
    while (l) {
        v3_kex_group_link* next = l->next;
        if (l->element->kind == v3_kex_group) {
            v3_kex_free_group(l->element);
            v3_record_pool_free(s.symbol_space, l->element);
        }
        v3_record_pool_free(s.group_space, l);
        l = next;
    }
    // Leaves an empty group behind, so freeing the same cell again does nothing.
    group->group.first = group->group.last = nullptr;
}

void v3_kex_release_temporary(v3_kex_symbol* group)
{
    if (group->kind == v3_kex_group && group->group.mark == v3_kex_temporary)
        v3_kex_free_group(group);
}

void v3_kex_assign(v3_kex_symbol* variable, const v3_kex_symbol* value, bool free_old)
{
    // The old value is saved and freed last, because the new value may be the variable itself or a
    // member of its old group.
    v3_kex_symbol old = *variable;
    if (value->kind == v3_kex_group) {
        if (value->group.mark != v3_kex_temporary)
            v3_kex_group_copy(value, variable);
        else
            *variable = *value;
        variable->group.mark = v3_kex_held;
    } else {
        *variable = *value;
    }
    // Equal first links mean the variable took over the very links it had before; freeing them
    // would destroy the new value.
    if (free_old && old.kind == v3_kex_group && old.group.first != variable->group.first)
        v3_kex_free_group(&old);
}

// Makes a deep copy in the caller's chunk pool, recursing through groups. Objects are copied as
// pointers only, so their data stays shared with the original.
void v3_kex_copy_value_out(const v3_kex_symbol* value, v3_kex_symbol* target, v3_chunk_pool* pool)
{
    auto take = [pool](std::size_t n) { return v3_chunk_pool_alloc(pool, n); };
    *target = *value;
    switch (value->kind) {
    case v3_kex_string: {
        // The count includes the terminating null, so the copy is a complete C string.
        const std::size_t n = std::strlen(value->text) + 1;
        char* text = static_cast<char*>(take(n));
        std::memcpy(text, value->text, n);
        target->text = text;
        break;
    }
    case v3_kex_date: {
        auto* date = static_cast<int32_t*>(take(9 * sizeof(int32_t)));
        std::memcpy(date, value->date, 9 * sizeof(int32_t));
        target->date = date;
        break;
    }
    case v3_kex_group: {
        // Its links are the caller's, not a run's pools': held, so that a
        // run given the value copies it and never frees them.
        target->group.first = target->group.last = nullptr;
        target->group.mark = v3_kex_held;
        for (v3_kex_group_link* l = value->group.first; l; l = l->next) {
            // The pool gives raw memory, so cells and links are constructed in place.
            auto* cell = new (take(sizeof(v3_kex_symbol))) v3_kex_symbol{};
            v3_kex_copy_value_out(l->element, cell, pool);
            auto* link = new (take(sizeof(v3_kex_group_link))) v3_kex_group_link{nullptr, cell};
            link_at_end(target, link);
        }
        break;
    }
    default:
        break;
    }
}

// Counts the top level only: {1, {2, 3}} gives 2.
int v3_kex_group_count(const v3_kex_symbol* group)
{
    int n = 0;
    for (const v3_kex_group_link* l = group->group.first; l; l = l->next)
        ++n;
    return n;
}
