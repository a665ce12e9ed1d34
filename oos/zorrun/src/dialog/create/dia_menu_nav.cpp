// Navigation among the explicit menus and object groups, and the
// preselection of the create-mode dialog.

#include "dialog/dia_create_menu.h"

#include "dialog/dia_create_hooks.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "frame/bro_columns.h"

#include <vector>

namespace {

// Works out which explicit menu or object group comes first, next or before another, and which
// sub-object or action the create-mode dialog opens with. The stepping calls keep no position:
// they build the list afresh from the configuration, drop the implicit nodes and look the current
// node up by its pointer. Menus are stepped within their own kind, so a temporary one leads only
// to temporary ones. The preselection walks schema links instead and offers a node only when that
// node would ask for input.
bool is_temporary(const zor_node_rec* menu) { return dbm_node_has_attribute(menu, att_menu_temporary); }

// The menus and object groups of every application in the configuration,
// the basic module's first: an application registered beside the module
// brings its own.
constexpr int menu_list = 6;
constexpr int objectgroup_list = 7;

std::vector<zor_node_rec*> menus_of_kind(zor_boolean temporary)
{
    std::vector<zor_node_rec*> out;
    // The configuration's order is kept, and the other functions rely on it: first, next and
    // previous mean positions in this filtered list.
    for (zor_node_rec* m : cdl_configuration_list(menu_list))
        if (!dbm_node_has_attribute(m, att_menu_implicit) && is_temporary(m) == static_cast<bool>(temporary))
            out.push_back(m);
    return out;
}

std::vector<zor_node_rec*> object_groups()
{
    std::vector<zor_node_rec*> out;
    for (zor_node_rec* g : cdl_configuration_list(objectgroup_list))
        if (!dbm_node_has_attribute(g, att_objectgroup_implicit))
            out.push_back(g);
    return out;
}

// The one after `node` in the list; with wrap the first after the last.
zor_node_rec* after(const std::vector<zor_node_rec*>& list, zor_node_rec* node, bool wrap)
{
    // With A, B, C in the list, C gives A with wrap and null without. A node that is not listed,
    // such as an implicit menu, gives null either way. front() is reached only after a match, so
    // the list is not empty there.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == node)
            return i + 1 < list.size() ? list[i + 1] : (wrap ? list.front() : nullptr);
    return nullptr;
}

// Asks for input: an object type with properties or objvals with input, an
// action with parameters or properties.
bool asks_input(const zor_node_rec* node)
{
    if (node == nullptr)
        return false;
    if (node->typ == appl_objects_of_application)
        return dui_object_typ_has_or_inherited_props_or_has_objvals_with_input(node);
    return node->typ == appl_actions_of_application && dui_action_has_pars_or_props(node);
}

} // namespace

zor_node_rec* dia_get_first_explicit_menu(zor_boolean temporary)
{
    const std::vector<zor_node_rec*> list = menus_of_kind(temporary);
    return list.empty() ? nullptr : list.front();
}

zor_node_rec* dia_get_next_explicit_menu(zor_node_rec* menu)
{
    return menu != nullptr ? after(menus_of_kind(is_temporary(menu)), menu, true) : nullptr;
}

zor_node_rec* dia_get_next_explicit_menu_no_wrap(zor_node_rec* menu)
{
    return menu != nullptr ? after(menus_of_kind(is_temporary(menu)), menu, false) : nullptr;
}

zor_node_rec* dia_get_previous_explicit_menu(zor_node_rec* menu)
{
    if (menu == nullptr)
        return nullptr;
    const std::vector<zor_node_rec*> list = menus_of_kind(is_temporary(menu));
    // Stepping back wraps as well: the first menu gives the last, and a menu alone of its kind
    // gives itself.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == menu)
            return i > 0 ? list[i - 1] : list.back();
    return nullptr;
}

zor_node_rec* dia_get_first_explicit_objgr()
{
    const std::vector<zor_node_rec*> list = object_groups();
    return list.empty() ? nullptr : list.front();
}

zor_node_rec* dia_get_next_explicit_objgr(zor_node_rec* group) { return after(object_groups(), group, true); }
zor_node_rec* dia_get_next_explicit_objgr_no_wrap(zor_node_rec* group) { return after(object_groups(), group, false); }

zor_node_rec* dia_preselect_sub_object(zor_node_rec* type)
{
    if (!dia_create_host().preselection_on() || type == nullptr)
        return nullptr;
    // The first explicit subclass decides alone. If it asks for no input the answer is null, even
    // when a later one would ask.
    for (zor_node_rec* s = cdl_get_has_subclasses_of_object(type); s != nullptr; s = s->right) {
        zor_node_rec* sub = s->down;
        if (sub == nullptr || dbm_node_has_attribute(sub, att_object_implicit))
            continue;
        return asks_input(sub) ? sub : nullptr;
    }
    return nullptr;
}

zor_node_rec* dia_preselect_entry(zor_node_rec* group)
{
    if (!dia_create_host().preselection_on() || group == nullptr)
        return nullptr;
    // The same rule for a group's entries, which may be object types or actions; asks_input tells
    // them apart.
    for (zor_node_rec* r = cdl_get_ref_actions_of_actiongroup(group); r != nullptr; r = r->right) {
        zor_node_rec* entry = r->down;
        if (entry == nullptr || cdl_node_has_att_implicit(entry))
            continue;
        return asks_input(entry) ? entry : nullptr;
    }
    return nullptr;
}
