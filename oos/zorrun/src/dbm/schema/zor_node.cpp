/*
 * Creates, links, renames and frees schema nodes, and gives typed access to what hangs off them:
 * specs, instances, names, info records and tooltips. The spec accessors test the node's type
 * before they cast the untyped special pointer, so a caller gets null for a node of another kind.
 * Changes to names and codesets raise global counters, and codeset changes and freed nodes also
 * tell other modules to drop what they derived from the schema. Tooltips and the last info key are
 * kept here, outside the nodes. Where a cached node is renamed or freed, it leaves the node cache
 * before its name goes.
 */
#include "dbm/zor_node.h"

#include "dbm/dbm_node_names.h"
#include "dbm/dbm_node_slots.h"
#include "dbm/dbm_eval.h"
#include "dbm/zor_application.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"
#include "records/dbm_eval_state.h"
#include "services/dbm_messages.h"
#include "runtime/mes_print.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_action.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

// Raised by free_name, so a rename, a relink, a list head reset and a free each change it, even
// when the node had no name. A copied name pointer may dangle once this value has moved.
uint64_t dbm_node_names_serial = 0;

namespace {

// A node without a spec counts as no kind at all, so callers may cast special after a true result
// without testing it again.
bool is_kind(const zor_node_rec* node, std::initializer_list<int> kinds)
{
    if (node == nullptr || node->special == nullptr)
        return false;
    for (int k : kinds)
        if (node->typ == k)
            return true;
    return false;
}

// The caller must pass a non-null text. The array form of new matches the delete[] in free_name,
// which runs only when owns_name is set.
char* copy_text(const char* text)
{
    std::size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

void free_name(zor_node_rec* node)
{
    ++dbm_node_names_serial;
    // A name the node does not own is merely dropped, as its storage belongs to someone else.
    if (node->owns_name)
        delete[] node->name;
    node->name = nullptr;
    node->owns_name = 0;
}

// Keyed by node address, so dbm_free_node must erase the entry: a later node allocated at the same
// address would otherwise show the old text.
std::unordered_map<const zor_node_rec*, std::string>& node_tooltips()
{
    static std::unordered_map<const zor_node_rec*, std::string> tooltips;
    return tooltips;
}

// Highest info id valid so far. It starts at the last predefined id, so the first call of
// dbm_new_info_key returns glob_udot_or_uda_info_id + 1.
int16_t& last_info_key()
{
    static int16_t key = glob_udot_or_uda_info_id;
    return key;
}

}  // namespace

Zor_object_node_spec* dbm_object_spec(const zor_node_rec* node)
{
    return is_kind(node, {appl_objects_of_application})
               ? static_cast<Zor_object_node_spec*>(node->special)
               : nullptr;
}

Zor_action_node_spec* dbm_action_spec(const zor_node_rec* node)
{
    return is_kind(node, {appl_actions_of_application})
               ? static_cast<Zor_action_node_spec*>(node->special)
               : nullptr;
}

// The parameter types share one spec class, so the type test is left to dbm_node_is_parameter,
// which also handles null but does not look at special.
Zor_par_node_spec* dbm_par_spec(const zor_node_rec* node)
{
    return dbm_node_is_parameter(node) && node->special != nullptr
               ? static_cast<Zor_par_node_spec*>(node->special)
               : nullptr;
}

Zor_value_node_spec* dbm_value_spec(const zor_node_rec* node)
{
    return is_kind(node, {appl_values_of_application})
               ? static_cast<Zor_value_node_spec*>(node->special)
               : nullptr;
}

Zor_event_node_spec* dbm_event_spec(const zor_node_rec* node)
{
    return is_kind(node, {appl_events_of_application})
               ? static_cast<Zor_event_node_spec*>(node->special)
               : nullptr;
}

Zor_viewporttype_node_spec* dbm_viewporttype_spec(const zor_node_rec* node)
{
    return is_kind(node, {appl_viewporttypes_of_application})
               ? static_cast<Zor_viewporttype_node_spec*>(node->special)
               : nullptr;
}

Zor_popup_menu_node_spec* dbm_popup_menu_spec(const zor_node_rec* node)
{
    return is_kind(node, {appl_popup_menus_of_application})
               ? static_cast<Zor_popup_menu_node_spec*>(node->special)
               : nullptr;
}

Zor_popup_element_node_spec* dbm_popup_element_spec(const zor_node_rec* node)
{
    return is_kind(node, {appl_ref_event_of_popup_element, appl_ref_action_of_popup_element,
                          appl_user_action_of_popup_element})
               ? static_cast<Zor_popup_element_node_spec*>(node->special)
               : nullptr;
}

void* dbm_node_instance(const zor_node_rec* node)
{
    if (node == nullptr || node->special == nullptr)
        return nullptr;
    switch (node->typ) {
    case appl_objvals_of_object: return static_cast<Zor_objval_node_spec*>(node->special)->instance;
    case appl_visualisation_methods_of_object: return static_cast<Zor_vis_method_node_spec*>(node->special)->instance;
    case appl_enums_of_application: return static_cast<Zor_enum_node_spec*>(node->special)->instance;
    case appl_enum_fields_of_enum: return static_cast<Zor_enum_field_node_spec*>(node->special)->instance;
    default: return nullptr;
    }
}

// Counts codeset changes: dbm_node_set_codeset raises it only when the value differs,
// dbm_link_node on each call.
uint64_t dbm_codeset_changes = 0;

// With codeset 5 and mask 4, switching off gives 5 & ~4 = 1. Going through dbm_node_set_codeset
// keeps the counter and the dependent caches in step.
zor_node_rec* dbm_node_set_attribute(zor_node_rec* node, uint32_t mask, zor_boolean on)
{
    if (node == nullptr)
        return nullptr;
    dbm_node_set_codeset(node, on ? node->codeset | mask : node->codeset & ~mask);
    return node;
}

void dbm_node_set_codeset(zor_node_rec* node, uint32_t codeset)
{
    const uint32_t before = node->codeset;
    node->codeset = codeset;
    if (codeset == before)
        return;
    ++dbm_codeset_changes;
    // An action may turn into a manipulator, a parameter into a victim.
    dbm_note_graph_change();
    // The evaluation keeps by type which properties it checks.
    if ((codeset ^ before) & att_par_check)
        dbm_forget_property_nodes();
}

// Never returns null, so the result can be printed or compared directly; a missing node and a
// nameless one stay distinguishable.
const char* dbm_node_name(const zor_node_rec* node)
{
    if (node == nullptr)
        return "NULL";
    if (node->name == nullptr)
        return "NONAME";
    return node->name;
}

const char* dbm_action_type_name(const Zor_action* action)
{
    return action == nullptr ? "NULL" : dbm_node_name(action->get_node());
}

const char* dbm_node_get_prompt(const zor_node_rec* node)
{
    if (node == nullptr)
        return dbm_node_name(node);
    // The node's text from its application's catalogue at prompt class, its
    // number as message number, its name as default.
    Zor_application* application = dbm_find_application(node->number >> 14);
    // The shift matches Zor_application::get_number: node number 49157 gives 49157 >> 14 = 3, the
    // application whose root number also shifts to 3. If none is registered under that number,
    // application is null here.
    return mes_get_catalog_text(application, node->number, MES_PROMPT, dbm_node_name(node));
}

zor_boolean dbm_node_is_reference(const zor_node_rec* node)
{
    if (node == nullptr)
        return false;
    switch (node->typ) {
    case 6: case 7: case 9: case 10: case 11: case 12: case 13: case 29: case 31: case 34:
    case 36: case 39: case 42: case 43: case 44: case 46: case 47: case 57:
        return true;
    default:
        return false;
    }
}

zor_boolean dbm_node_is_parameter(const zor_node_rec* node)
{
    if (node == nullptr)
        return false;
    switch (node->typ) {
    case appl_ref_object_of_par: case appl_ref_value_of_par: case appl_ref_enum_of_par:
    case appl_sequence_of_par: case appl_star_of_par: case appl_alt_of_par: case appl_any_of_par:
        return true;
    default:
        return false;
    }
}

int16_t dbm_new_info_key()
{
    int16_t& key = last_info_key();
    // Stops at the int16_t maximum instead of wrapping. The 0 returned then is an id that
    // dbm_add_info_to_node rejects.
    if (key == 32767)
        return 0;
    return ++key;
}

// Null means either that no record has this id or that null was stored under it.
void* dbm_get_info_from_node(const zor_node_rec* node, int16_t id)
{
    if (node == nullptr)
        return nullptr;
    for (zor_node_info_rec* info = node->info_list; info != nullptr; info = info->next)
        if (info->id == id)
            return info->data;
    return nullptr;
}

void dbm_add_info_to_node(zor_node_rec* node, int16_t id, void* data)
{
    if (node == nullptr)
        return;
    // Only predefined ids and those handed out by dbm_new_info_key pass.
    if (id <= 0 || id > last_info_key()) {
        dbm_severe("Trying to attach invalid information to a node!\n");
        return;
    }
    // An existing record is overwritten, which keeps ids unique within a node. The old data is not
    // freed; it stays the caller's concern.
    for (zor_node_info_rec* info = node->info_list; info != nullptr; info = info->next) {
        if (info->id == id) {
            info->data = data;
            return;
        }
    }
    node->info_list = new zor_node_info_rec{id, data, node->info_list};
}

void dbm_remove_info_from_node(zor_node_rec* node, int16_t id)
{
    if (node == nullptr)
        return;
    // Walks the links rather than the records, so removing the first record needs no special case.
    // Stopping at the first match is enough because ids are unique.
    for (zor_node_info_rec** link = &node->info_list; *link != nullptr; link = &(*link)->next) {
        if ((*link)->id == id) {
            zor_node_info_rec* gone = *link;
            *link = gone->next;
            delete gone;
            return;
        }
    }
}

// The pointer refers to the stored string and holds only until the tooltip is replaced or erased
// or the node is freed.
const char* dbm_get_tooltip_of_node(const zor_node_rec* node)
{
    if (node == nullptr)
        return nullptr;
    auto it = node_tooltips().find(node);
    return it == node_tooltips().end() ? nullptr : it->second.c_str();
}

void dbm_store_tooltip_of_node(zor_node_rec* node, const char* text)
{
    if (node == nullptr) {
        mes_printf("ERROR: wrong call of function dbm_store_tooltip_of_node.\n");
        return;
    }
    // An empty text removes the entry, so the getter then returns null and not "".
    if (text == nullptr || *text == 0)
        node_tooltips().erase(node);
    else
        node_tooltips()[node] = text;
}

zor_node_rec* dbm_new_node()
{
    return new zor_node_rec{};
}

// Neither the predecessor's right nor the parent's down is adjusted, so the node must already be
// out of its list.
void dbm_free_node(zor_node_rec* node)
{
    if (node == nullptr)
        return;
    // A schema change: lists cached from the schema are made again.
    dbm_forget_basic_nodes();
    // Done while number and name are still intact, before free_name clears the name.
    if (node->number != 0 && node->in_cache)
        nod_remove_node(node);
    free_name(node);
    node_tooltips().erase(node);
    dbm_release_node_slot(node);
    while (node->info_list != nullptr) {
        // The successor is read before the record is deleted. The data pointers are left alone.
        zor_node_info_rec* next = node->info_list->next;
        delete node->info_list;
        node->info_list = next;
    }
    delete node;
}

int32_t dbm_new_marked_node_number()
{
    return glob_id_manager.new_marked_id();
}

zor_node_rec* dbm_link_node(zor_node_rec* node, const char* name, int16_t bitmap_index,
                            uint32_t codeset, zor_node_rec* after, zor_node_rec* down,
                            int16_t typ, int32_t number, int16_t applic_index,
                            int16_t version_nr, Zor_node_spec* spec)
{
    free_name(node);
    if (name != nullptr) {
        node->name = copy_text(name);
        node->owns_name = 1;
    }
    node->bitmap_index = bitmap_index;
    node->codeset = codeset;
    ++dbm_codeset_changes;
    node->down = down;
    node->typ = typ;
    // Number 0 asks for a fresh marked number.
    node->number = number != 0 ? number : dbm_new_marked_node_number();
    node->applic_index = applic_index;
    node->version_nr = version_nr;
    node->special = spec;
    if (after != nullptr) {
        // Linking B after A in A, C sets B.right to C first, then A.right to B; the other order
        // would make B point to itself. Without a predecessor, right keeps its value.
        node->right = after->right;
        after->right = node;
    }
    // Comes last, when the name and number are final.
    nod_insert_node(node);
    return node;
}

void dbm_node_link_after(zor_node_rec* node, zor_node_rec* predecessor, int16_t applic_index)
{
    node->right = predecessor->right;
    predecessor->right = node;
    node->applic_index = applic_index;
}

void dbm_node_set_down(zor_node_rec* child, zor_node_rec* parent)
{
    parent->down = child;
}

void dbm_init_list_head(zor_node_rec* node, zor_node_rec* parent)
{
    // Must precede the reset below, which overwrites the name pointer and would leak an owned
    // name.
    free_name(node);
    *node = zor_node_rec{};
    node->applic_index = -1;
    if (parent != nullptr)
        parent->down = node;
}

void dbm_rename_node(zor_node_rec* node, const char* name)
{
    if (node == nullptr)
        return;
    // Remembered up front, so that a node which was not in the cache is not put there by a rename.
    bool cached = node->in_cache;
    if (cached)
        nod_remove_node(node);
    free_name(node);
    if (name != nullptr) {
        node->name = copy_text(name);
        node->owns_name = 1;
    }
    if (cached)
        nod_insert_node(node);
}

void dbm_set_node_name(zor_node_rec* node, const char* name)
{
    dbm_rename_node(node, name);
}

void zor_node_rec::insert_into_cache()
{
    nod_insert_node(this);
}

void zor_node_rec::remove_from_cache()
{
    nod_remove_node(this);
}
