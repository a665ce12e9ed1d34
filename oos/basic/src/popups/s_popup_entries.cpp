// Which entries of a popup node are shown: the sensitive flag of each
// entry's spec, set by the popup's routine before the popup is built.

#include "basic_popups/basic_popups.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"

#include <cstring>

// ask_name raises this around its prompt, and basic_select_sensitivity hides "name" while it is
// set, so no second name prompt starts from that popup.
zor_boolean glob_in_set_name = false;
zor_boolean glob_in_set_tooltip = false;
// While this is set, "move_to_layer" stays hidden in the "select" popup, even in select mode 4.
zor_boolean glob_in_layer = false;

namespace {

// The first entry with this exact name, or null; entries without a name are skipped.
zor_node_rec* entry_of(zor_node_rec* menu, const char* name)
{
    for (zor_node_rec* e = cdl_get_entries_of_popup_menu(menu); e != nullptr; e = e->right)
        if (e->name != nullptr && std::strcmp(e->name, name) == 0)
            return e;
    return nullptr;
}

} // namespace

zor_node_rec* basic_popup_node(const char* name)
{
    for (zor_node_rec* p : cdl_configuration_list(10))
        if (p != nullptr && p->name != nullptr && std::strcmp(p->name, name) == 0)
            return p;
    return nullptr;
}

// The flag lives in the entry's spec and keeps its value until the next call, so a routine has to
// set every entry whose state it depends on. An entry without a spec is left alone.
void basic_popup_show(zor_node_rec* menu, const char* entry, zor_boolean on)
{
    if (Zor_popup_element_node_spec* spec = dbm_popup_element_spec(entry_of(menu, entry)))
        spec->sensitive = on ? 1 : 0;
}

zor_boolean basic_popup_shown(zor_node_rec* menu, const char* entry)
{
    const Zor_popup_element_node_spec* spec = dbm_popup_element_spec(entry_of(menu, entry));
    return spec != nullptr && spec->sensitive != 0;
}

// Runs the popup's own routine first, so the answer fits the present state; the call therefore
// also rewrites the entries' flags. The names come in the order of the entry list.
std::vector<std::string> basic_popup_shown_entries(zor_node_rec* menu)
{
    if (const Zor_popup_menu_node_spec* spec = dbm_popup_menu_spec(menu); spec != nullptr && spec->sensitivity_routine)
        spec->sensitivity_routine();
    std::vector<std::string> shown;
    for (zor_node_rec* e = cdl_get_entries_of_popup_menu(menu); e != nullptr; e = e->right)
        if (const Zor_popup_element_node_spec* spec = dbm_popup_element_spec(e); spec != nullptr && spec->sensitive)
            shown.emplace_back(e->name);
    return shown;
}

zor_boolean basic_popup_runs_routine(const zor_node_rec* menu)
{
    if (menu == nullptr || menu->name == nullptr)
        return false;
    for (const char* name : {"select", "viewing_2d", "viewing_3d"})
        if (std::strcmp(menu->name, name) == 0)
            return true;
    return false;
}
