/*
 * Converts the parts of user definitions, such as numbers, attributes, icons, texts and
 * references, to script groups and to model-file data and back, and looks after the node trees of
 * the definitions. The readers must take the parts in the order in which the writers put them. Two
 * maps keyed by node address tell which definition a parameter belongs to and which node a
 * standard icon came from; icon writers use the second, and freeing an element of a tree clears
 * its entries. Trees are lists of elements under section heads, and the functions that walk them
 * recurse through these sections.
 */
#include "basic_core/s_ud_forms.h"

#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_uda_rec.h"
#include "basic_records/v_pattern.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_action.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/fil_icons.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "kex/kex_symbol.h"
#include "pcl/cfg_dbm.h"
#include "runtime/id_manager.h"
#include "runtime/fau.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"

#include <cstring>
#include <unordered_map>

namespace {
// Set by one trace call to keep the next one quiet.
bool trace_silent = false;

// Which definition each parameter node belongs to, and where a node's
// standard icon comes from. Keyed by the node's address: a node keeps its
// address while it lives, and the maps forget it before it is freed.
std::unordered_map<const zor_node_rec*, zor_node_rec*>& definition_of()
{
    // The map is never deleted, so nodes freed while the program ends can still be taken out of
    // it.
    static auto* map = new std::unordered_map<const zor_node_rec*, zor_node_rec*>();
    return *map;
}
std::unordered_map<const zor_node_rec*, zor_node_rec*>& icon_sources()
{
    static auto* map = new std::unordered_map<const zor_node_rec*, zor_node_rec*>();
    return *map;
}

// These values stand in the model files in front of each icon, so they must not be renumbered.
// basic_ud_skip_icon also relies on icon_user being the lowest and icon_std the highest.
constexpr int32_t icon_user = 0;
constexpr int32_t icon_none = 1;
constexpr int32_t icon_ref = 2;
constexpr int32_t icon_std = 3;
// Application indexes from this one on hold user icons.
constexpr int16_t first_user_application = 40;

// For these bits the node's present state counts, not the word in the file; see
// basic_ud_read_attribute_word.
constexpr uint32_t kept_optional_attributes = att_par_hatch_optional | att_par_user_cfg_optional |
                                              att_par_system_cfg_optional | att_par_model_optional |
                                              att_par_kex_optional;

void store_group(Kex_symbol_rec* parent, Kex_symbol_rec* child) { kex_store_group_symbol(parent, child); }
}  // namespace

// ---- the syntax trace ------------------------------------------------------------------------

void basic_ud_trace(bool ok, bool suppress_next, const char* message, const char* extra)
{
    // The flag is tested before it is replaced, so a suppression covers one following call. If an
    // inner step fails with suppress_next true and its caller then reports the same failure with
    // false, only the inner message appears, and the next failure is printed again.
    if (!ok && !trace_silent && message != nullptr) {
        if (extra != nullptr)
            mes_printf(" ++> %s%s \n", message, extra);
        else
            mes_printf(" ++> %s \n", message);
    }
    trace_silent = suppress_next;
}

// Drops a suppression left over from earlier work, which would otherwise swallow the first message
// of the next.
void basic_ud_trace_reset() { trace_silent = false; }

// ---- script forms ----------------------------------------------------------------------------------

void basic_ud_number_to_group(Kex_symbol_rec* group, int32_t number)
{
    // The number goes out as a nested group of its four parts, in the order in which
    // basic_ud_read_number hands them to make_id.
    int32_t a = 0, b = 0, c = 0, n = 0;
    glob_id_manager.expand_node_number(number, &a, &b, &c, &n);
    Kex_symbol_rec four;
    kex_init_group_return(&four);
    for (int32_t w : {a, b, c, n})
        basic_store_integer(&four, w);
    store_group(group, &four);
}

// The number is set only when all four parts could be read; on false it keeps its old value.
bool basic_ud_read_number(const Kex_symbol_rec* element, int32_t* number)
{
    if (element == nullptr || kex_group_length(element->deref()) != 4)
        return false;
    // The length test above guarantees four elements, so the index i stays within the array.
    int32_t w[4] = {};
    element_pointer at = nullptr;
    int i = 0;
    for (bool more = kex_group_get_first(element->deref(), &at); more; more = kex_group_next(&at))
        if (!kex_read_integer(at->deref(), w[i++]))
            return false;
    *number = glob_id_manager.make_id(w[0], w[1], w[2], w[3]);
    return true;
}

// Each set bit that has a name for this node type is stored by that name.
void basic_ud_attributes_to_group(Kex_symbol_rec* group, const zor_node_rec* node)
{
    Kex_symbol_rec names;
    kex_init_group_return(&names);
    uint32_t bit = 0;
    // One call supplies both the name and its bit; a null name ends the list.
    for (int i = 0; const char* name = cfg_attribute_name(node->typ, i, &bit); ++i)
        if ((node->codeset & bit) != 0)
            basic_store_string(&names, name);
    store_group(group, &names);
}

// Bits are only added, so those already set in the node stay. An unknown name gives false, but the
// bits of the names before it have been set by then.
bool basic_ud_read_attributes(zor_node_rec* node, const Kex_symbol_rec* element)
{
    if (element == nullptr || !kex_init_group_read(element->deref()))
        return false;
    element_pointer at = nullptr;
    for (bool more = kex_group_get_first(element->deref(), &at); more; more = kex_group_next(&at)) {
        const char* name = nullptr;
        if (!kex_read_string(at->deref(), &name))
            return false;
        const uint32_t bit = cfg_attribute_bit(node->typ, name);
        if (bit == 0)
            return false;
        node->codeset |= bit;
    }
    return true;
}

// The application index is tested first and decides alone for user icons. Index 40 with bitmap 0
// gives user_icon, index 3 with bitmap 7 gives std_icon, and index 3 with bitmap 0 gives no_icon.
void basic_ud_icon_to_group(Kex_symbol_rec* group, const zor_node_rec* node)
{
    Kex_symbol_rec icon;
    kex_init_group_return(&icon);
    if (node->applic_index >= first_user_application) {
        // The pixels of a user icon are the icon cache's, which the display
        // side holds; the script form keeps the kind and the indexes.
        basic_store_string(&icon, "user_icon");
        basic_store_integer(&icon, node->applic_index);
        basic_store_integer(&icon, node->bitmap_index);
    } else if (node->bitmap_index != 0) {
        basic_store_string(&icon, "std_icon");
        zor_node_rec* source = basic_ud_icon_source(node);
        // A standard icon is stored as the node it came from, not by its indexes. Without a
        // registered source the node below takes that place.
        basic_store_node(&icon, source != nullptr ? source : node->down);
    } else {
        basic_store_string(&icon, "no_icon");
    }
    store_group(group, &icon);
}

// Counterpart of basic_ud_icon_to_group. Each kind also brings the icon source map up to date, so
// that no source of a former icon remains for the node.
bool basic_ud_icon_from_group(zor_node_rec* node, const Kex_symbol_rec* element)
{
    element_pointer at = nullptr;
    const char* kind = nullptr;
    if (element == nullptr || !kex_group_get_first(element->deref(), &at) || !kex_read_string(at->deref(), &kind))
        return false;
    if (std::strcmp(kind, "no_icon") == 0) {
        node->applic_index = 0;
        node->bitmap_index = 0;
        basic_ud_unregister_icon_source(node);
        return true;
    }
    if (std::strcmp(kind, "std_icon") == 0) {
        zor_node_rec* source = nullptr;
        if (!kex_group_next(&at) || !basic_read_node(at->deref(), &source))
            return false;
        // Takes the indexes from the source as it is now, since the group carries none for a
        // standard icon.
        basic_ud_take_icon(node, source);
        return true;
    }
    if (std::strcmp(kind, "user_icon") == 0) {
        // Both numbers are read before the node is touched, so an incomplete group leaves it
        // unchanged.
        int32_t application = 0, bitmap = 0;
        if (!kex_group_next(&at) || !kex_read_integer(at->deref(), application) || !kex_group_next(&at) ||
            !kex_read_integer(at->deref(), bitmap))
            return false;
        basic_ud_unregister_icon_source(node);
        node->applic_index = static_cast<int16_t>(application);
        node->bitmap_index = static_cast<int16_t>(bitmap);
        return true;
    }
    // Both a ref_icon and an unknown kind are reported as severe errors; they differ only in the
    // message.
    fau_severe_error(std::strcmp(kind, "ref_icon") == 0 ? "ref_icon not supported" : "illegal icon kind");
    return false;
}

// ---- model-file forms --------------------------------------------------------------------------------

void basic_ud_write_text(Zor_mif_buffer_class* out, const char* text)
{
    // The form is a length and then the bytes without a closing NUL: "abc" gives 3 and three
    // bytes. A null text is written like an empty one, as the length 0 alone.
    const int32_t n = text != nullptr ? static_cast<int32_t>(std::strlen(text)) : 0;
    out->put_int(n);
    if (n > 0)
        out->put_bytes(text, n);
}

bool basic_ud_read_text(Zor_mif_buffer_class* in, Zor_dynstring* text, int32_t max)
{
    const int32_t n = in->get_int();
    // The length is checked before memory is taken for it. It must not be negative, exceed max or
    // go past the end of the buffer: with size 100 and position 90, a length of 11 is refused.
    if (in->read_error() || n < 0 || n > max || n > in->size() - in->get_position())
        return false;
    std::string bytes(static_cast<std::size_t>(n), '\0');
    if (n > 0 && !in->get_bytes(bytes.data(), n))
        return false;
    // A text ends at its first NUL, as every text of the system does.
    *text = bytes.c_str();
    return true;
}

// The reader must be called with the same with_number, or it takes the number for the reference. A
// null object gets the number 0.
void basic_ud_write_object(Zor_object* object, bool with_number)
{
    if (with_number)
        fil_write_unique_number(object != nullptr ? static_cast<int32_t>(object->get_unique_nr()) : 0);
    fil_write_object_reference(object);
}

Zor_object* basic_ud_read_object(bool with_number)
{
    if (with_number) {
        // The number is read only to get past it; the object is found through the reference that
        // follows.
        uint32_t number = 0;
        if (!fil_read_object_number(&number, fil_read_next_word(), false, nullptr))
            return nullptr;
    }
    Zor_object* object = nullptr;
    fil_read_reference(&object, true);
    return object;
}

// The number is written in every case here, so what this writes must be read with with_number
// true.
void basic_ud_write_action(Zor_action* action)
{
    fil_write_unique_number(action != nullptr ? static_cast<int32_t>(action->get_unique_nr()) : 0);
    fil_write_action_reference(action);
}

Zor_action* basic_ud_read_action(bool with_number)
{
    if (with_number) {
        uint32_t number = 0;
        if (!fil_read_object_number(&number, fil_read_next_word(), false, nullptr))
            return nullptr;
    }
    return fil_read_action_reference();
}

// Each call with renumber draws a new id and keeps no note of it. A definition's own node must
// match the file header, which is why write_definition_node writes its noted number itself. A null
// node is written as a plain reference even when renumbering.
void basic_ud_write_node(const zor_node_rec* node, bool renumber)
{
    if (renumber && node != nullptr)
        fil_write_node_reference(glob_id_manager.new_marked_id());
    else
        basic_write_node_reference(node);
}

// Distinguishes the kinds by the same tests as the script form, but a user icon is followed by
// what the icon cache writes for it.
void basic_ud_write_icon(Zor_mif_buffer_class* out, const zor_node_rec* node)
{
    if (node->applic_index >= first_user_application) {
        out->put_int(icon_user);
        // When the cache has no such icon, the file holds two kinds in a row, 0 and then 1. Both
        // basic_ud_read_icon and basic_ud_skip_icon expect this pair.
        if (!fil_write_icon(node->bitmap_index, node->applic_index)) {
            // No icon cache holds it: the record is written without pixels
            // the reader could not find, as no icon.
            out->put_int(icon_none);
        }
    } else if (node->bitmap_index != 0) {
        out->put_int(icon_std);
        zor_node_rec* source = basic_ud_icon_source(node);
        basic_write_node_reference(source != nullptr ? source : node->down);
    } else {
        out->put_int(icon_none);
    }
}

// Must consume exactly what basic_ud_write_icon puts out, as the next part of the record follows
// directly.
bool basic_ud_read_icon(Zor_mif_buffer_class* in, zor_node_rec* node)
{
    int32_t kind = in->get_int();
    if (kind == icon_user) {
        basic_ud_unregister_icon_source(node);
        // The old icon is cleared first, so the node does not keep it if no pixels can be read.
        node->bitmap_index = 0;
        int16_t bitmap = 0, application = 0;
        if (fil_read_icon(&bitmap, &application)) {
            node->bitmap_index = bitmap;
            node->applic_index = application;
            return !in->read_error();
        }
        // Without an icon the second kind must be icon_none; the switch below then clears the node
        // as for any node without an icon.
        kind = in->get_int();
        if (kind != icon_none)
            return false;
    }
    switch (kind) {
    case icon_none:
        node->applic_index = 0;
        node->bitmap_index = 0;
        basic_ud_unregister_icon_source(node);
        return !in->read_error();
    case icon_std:
        // A source that cannot be found is no error: the node keeps the icon it has and reading
        // goes on.
        if (zor_node_rec* source = basic_read_node_reference(); source != nullptr)
            basic_ud_take_icon(node, source);
        return !in->read_error();
    // This kind has no data after it, and the node's icon is left alone.
    case icon_ref:
        return !in->read_error();
    default:
        return false;
    }
}

// Moves past the same data as basic_ud_read_icon but changes no node. The two must be kept in
// step, or whatever follows a skipped icon is read from the wrong place.
bool basic_ud_skip_icon(Zor_mif_buffer_class* in)
{
    int32_t kind = in->get_int();
    if (kind == icon_user) {
        if (fil_skip_icon())
            return !in->read_error();
        kind = in->get_int();
    }
    // The reference is read only for the sake of the position; its node is not used.
    if (kind == icon_std)
        basic_read_node_reference();
    return !in->read_error() && kind >= icon_user && kind <= icon_std;
}

void basic_ud_read_attribute_word(Zor_mif_buffer_class* in, zor_node_rec* node)
{
    const uint32_t word = static_cast<uint32_t>(in->get_int());
    // All bits come from the file except the kept optional ones. If such a bit is set in the file
    // but clear in the node, it stays clear, and the other way round it stays set.
    dbm_node_set_codeset(node, (word & ~kept_optional_attributes) | (node->codeset & kept_optional_attributes));
}

// ---- parameter nodes -------------------------------------------------------------------------------

void basic_ud_map_par_node(const zor_node_rec* par_node, zor_node_rec* definition)
{
    // A second call for the same node replaces its definition.
    definition_of()[par_node] = definition;
}

// Null for a node that was never mapped or has been unmapped.
zor_node_rec* basic_udot_node_of_prop_node(const zor_node_rec* par_node)
{
    auto found = definition_of().find(par_node);
    return found != definition_of().end() ? found->second : nullptr;
}

void basic_ud_unmap_par_node(const zor_node_rec* par_node)
{
    definition_of().erase(par_node);
}

void basic_ud_register_icon_source(const zor_node_rec* node, zor_node_rec* source)
{
    icon_sources()[node] = source;
}

zor_node_rec* basic_ud_icon_source(const zor_node_rec* node)
{
    auto found = icon_sources().find(node);
    return found != icon_sources().end() ? found->second : nullptr;
}

void basic_ud_unregister_icon_source(const zor_node_rec* node)
{
    icon_sources().erase(node);
}

// Copies the icon and notes where it came from, so that the writers can later name the source.
// Nothing happens if either node is null.
void basic_ud_take_icon(zor_node_rec* node, zor_node_rec* from)
{
    if (node == nullptr || from == nullptr)
        return;
    node->applic_index = from->applic_index;
    node->bitmap_index = from->bitmap_index;
    // This is the case in which the writers look up a source. A user icon or no icon needs none,
    // so an older entry is removed.
    if (from->applic_index < first_user_application && from->bitmap_index != 0)
        basic_ud_register_icon_source(node, from);
    else
        basic_ud_unregister_icon_source(node);
}

// A section is a list head: its elements hang to the right, and a further section can follow below
// it.
zor_node_rec* basic_ud_new_section(zor_node_rec* parent)
{
    zor_node_rec* section = dbm_new_node();
    dbm_init_list_head(section, parent);
    return section;
}

// For an empty section this is the head itself, so a new element can be linked after the result in
// either case.
zor_node_rec* basic_ud_last_of(zor_node_rec* section)
{
    zor_node_rec* last = section;
    while (last != nullptr && last->right != nullptr)
        last = last->right;
    return last;
}

namespace {
// Tells a list head from an ordinary node. The walks depend on it: what lies below an element may
// be a type node that does not belong to the tree, and it must be neither visited nor freed.
bool is_section(const zor_node_rec* n)
{
    return n != nullptr && n->typ == 0 && n->name == nullptr && n->applic_index == -1;
}
}  // namespace

// Removes the node and all elements under it from the node cache, but leaves their links alone, so
// basic_ud_put_tree_back can walk the same tree again.
void basic_ud_take_tree_out(zor_node_rec* node)
{
    if (node == nullptr)
        return;
    if (node->in_cache)
        nod_remove_node(node);
    for (zor_node_rec* section = node->down; is_section(section); section = section->down)
        for (zor_node_rec* e = section->right; e != nullptr; e = e->right)
            basic_ud_take_tree_out(e);
}

void basic_ud_put_tree_back(zor_node_rec* node)
{
    if (node == nullptr)
        return;
    // A node without a number cannot be entered, and one whose number is now held by a node in the
    // cache stays out rather than clash with it.
    if (!node->in_cache && node->number != 0 && nod_find_node(node->number) == nullptr)
        nod_insert_node(node);
    for (zor_node_rec* section = node->down; is_section(section); section = section->down)
        for (zor_node_rec* e = section->right; e != nullptr; e = e->right)
            basic_ud_put_tree_back(e);
}

namespace {
void free_below(zor_node_rec* node, bool top_level_list);

// Frees the heads and all their elements, each element's own subtree first. top_level_list tells
// whether the parameters in these lists own their info records.
void free_sections(zor_node_rec* first, bool top_level_list)
{
    for (zor_node_rec* section = first; is_section(section);) {
        // The links to the next section and the next element are read before the node holding them
        // is freed.
        zor_node_rec* next_section = section->down;
        for (zor_node_rec* e = section->right; e != nullptr;) {
            zor_node_rec* next = e->right;
            // The pointer is fetched before the info is detached, as it is the only way here to
            // reach the record. The node type then tells which class it must be cast to for
            // freeing.
            void* info = dbm_get_info_from_node(e, glob_udot_or_uda_info_id);
            dbm_remove_info_from_node(e, glob_udot_or_uda_info_id);
            if (e->typ == appl_ref_result_of_action)
                delete static_cast<Basic_uda_result*>(info);
            else if (top_level_list && dbm_node_is_parameter(e))
                Basic_prop_or_par_rec::free_item(static_cast<prop_or_par_info_rec*>(info));
            // The descriptions below a parameter are its own (shared by its
            // alternatives): freed once, with the parameter.
            free_below(e, false);
            // Both map entries go before the node does. A new node could get the same address and
            // would otherwise inherit the old definition and icon source.
            basic_ud_unmap_par_node(e);
            basic_ud_unregister_icon_source(e);
            dbm_free_node(e);
            e = next;
        }
        dbm_free_node(section);
        section = next_section;
    }
}

void free_below(zor_node_rec* node, bool top_level_list) { free_sections(node->down, top_level_list); }
}  // namespace

// Here the root is itself a section head and is freed too; other nodes are ignored. Info records
// of parameters are only detached, as the lists do not count as top level.
void basic_ud_free_loose_tree(zor_node_rec* root)
{
    if (root != nullptr && is_section(root))
        free_sections(root, false);
}

// Frees the sections under the node but not the node. The info records of the parameters directly
// in them are freed as well.
void basic_ud_free_tree_below(zor_node_rec* node)
{
    if (node != nullptr)
        free_below(node, true);
}

void basic_ud_free_tree(zor_node_rec* node)
{
    if (node == nullptr)
        return;
    free_below(node, true);
    // The definition's info is detached but not deleted, so the record must be released by its
    // owner.
    dbm_remove_info_from_node(node, glob_udot_or_uda_info_id);
    dbm_free_node(node);
}
