// Selection lists and group elements.

#include "v3_basic/v3_groups.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_versions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
// Keeps selections, which are plain lists of element pointers, and turns them into group elements
// and back. Merging leaves out duplicates, and removing an element also redraws it without its
// highlight. A group is made by adding each selected element to its members parameter and
// attaching it to the current layer; editing a group makes a second group the same way and
// redefines the first one with it. The interactive selection and the layer dialog use these
// functions for their own lists.
const V3_source_version version("s_v3_group_lists", __DATE__, __TIME__);

constexpr int group_members_parameter = 52;

// Draws the element once with the highlighted and erased bits set, then again with both cleared. A
// deleted element gets only the first drawing and keeps both bits.
void draw_normal(v3_element* e)
{
    e->display |= v3_display_highlighted | v3_display_erased;
    v3_draw_element(e);
    if (!v3_is_deleted(e)) {
        e->display &= static_cast<uint8_t>(~(v3_display_highlighted | v3_display_erased));
        v3_draw_element(e);
    }
}

} // namespace

void group_merge_lists(V3_selection& selection, const V3_selection& added, bool warn)
{
    // The order of the selection is kept and new elements go to the end. With warn, error text 21
    // appears only when the last added element is a duplicate: adding {a, b} to {b} warns, adding
    // {b, a} to {b} does not.
    for (std::size_t k = 0; k < added.size(); ++k) {
        if (std::find(selection.begin(), selection.end(), added[k]) == selection.end()) {
            selection.push_back(added[k]);
        } else if (warn && k + 1 == added.size()) {
            v3_show_error_text(21);
        }
    }
}

void group_remove_element(V3_selection& selection, v3_element* element)
{
    auto it = std::find(selection.begin(), selection.end(), element);
    if (it == selection.end())
        return;
    // The element leaves the list before it is redrawn; one that is not in the list has already
    // returned above and is not drawn at all.
    selection.erase(it);
    element->display |= v3_display_highlighted | v3_display_erased;
    v3_draw_element(element);
    element->display &= static_cast<uint8_t>(~(v3_display_highlighted | v3_display_erased));
    v3_draw_element(element);
}

void group_highlight_list(const V3_selection& selection)
{
    for (v3_element* e : selection)
        v3_show_highlighted(e);
}

void group_mark_list(const V3_selection& selection, bool flash)
{
    if (flash)
        for (v3_element* e : selection)
            draw_normal(e);
}

v3_element* group_create_element(const std::string& name, const V3_selection& selection)
{
    v3_element* group = nullptr;
    v3_new_element(&group, v3_special().group, v3_special().group_definition, false, nullptr);
    if (!group)
        return nullptr;
    for (v3_element* e : selection)
        v3_set_par_element_and_depend(group, group_members_parameter, e);
    if (!name.empty()) {
        // At most 31 characters of the name are kept, so a name of 40 characters loses its last 9.
        const std::string cut = name.substr(0, 31);
        if (!group->name)
            group->name = v3_new_name(cut.c_str());
        else
            std::snprintf(group->name->text, sizeof group->name->text, "%s", cut.c_str());
        group->display &= static_cast<uint8_t>(~v3_display_deleted);
    }
    // A failed attach shows error text 70 and returns null, so callers must test the result.
    if (!v3_element_attach_checked(v3_current_layer, group, true)) {
        v3_dialog().message(v3_error_text(70));
        return nullptr;
    }
    return group;
}

bool group_edit_members(v3_element* group, const V3_selection& selection, const std::string* new_name)
{
    if (!group || group->primitive != v3_special().group)
        return false;
    // The old name is copied, and an absent or empty new name falls back on it, so editing only
    // the members keeps the group's name.
    const std::string old_name = group->name ? group->name->text : "";
    const bool renamed = new_name && !new_name->empty();
    v3_element* replacement = group_create_element(renamed ? *new_name : old_name, selection);
    if (!replacement)
        return false;
    // The name is taken from the replacement, so the group gets it as already cut by
    // group_create_element.
    if (renamed && replacement->name) {
        if (!group->name)
            group->name = v3_new_name(replacement->name->text);
        else
            std::snprintf(group->name->text, sizeof group->name->text, "%s", replacement->name->text);
    }
    v3_redefine_element(group, replacement, true);
    return true;
}

bool group_element_inside(v3_element* e, const int32_t* rectangle)
{
    // A null element, one without a primitive, a negative application number or an application
    // without the hook all count as outside.
    const V3_application_entry* entry =
        e && e->primitive && e->primitive->application >= 0 ? v3_tables().entry[e->primitive->application] : nullptr;
    bool in = false;
    // The hook must both return true and set its flag; either alone is not enough.
    return entry && entry->inside_rectangle && entry->inside_rectangle(rectangle, e, &in) && in;
}

V3_selection group_members(v3_element* group)
{
    V3_selection members;
    if (!group || group->primitive != v3_special().group)
        return members;
    // Walks two levels: the group's parameter slots, then the slots inside each list. Slots of
    // other kinds and empty element slots are skipped, and the members keep their list order.
    for (v3_value_slot* s = group->parameters; s; s = s->next) {
        if (s->kind != v3_slot_list)
            continue;
        for (v3_value_slot* m = s->sub(); m; m = m->next)
            if (m->kind == v3_slot_element && m->element())
                members.push_back(m->element());
    }
    return members;
}

V3_selection group_collect_groups()
{
    V3_selection groups;
    if (v3_top_layer && v3_special().group)
        v3_traverse(v3_top_layer, nullptr, v3_special().group, 1, 1, false,
                    [&](v3_element* g) { groups.push_back(g); });
    return groups;
}
