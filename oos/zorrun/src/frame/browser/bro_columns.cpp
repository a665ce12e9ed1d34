/*
 * Answers drawing, clicking and highlighting for browser columns from one list of cells per
 * column. A method record holds three routines instantiated for one Kind; each calls build, which
 * walks the window's nodes or objects into a fresh cell list, and hands that list to the shared
 * draw, decode or highlight routine. Nothing is kept between calls, so a clicked position is
 * matched against a newly built list, and a builder has to give the same order for the same window
 * state. Positions count from 1 throughout.
 */
#include "frame/bro_columns.h"

#include "browser/bro_cells.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <cstring>
#include <unordered_set>

zor_node_rec* bro_marker_enumeration()
{
    // The enumeration called "icons" is preferred; only without it are the enumerations of the
    // "basic" application searched for one called "icon". With neither, the answer is null and
    // marker cells fall back to their names.
    if (zor_node_rec* icons = dbm_find_node(appl_enums_of_application, "icons"))
        return icons;
    Zor_application* basic = dbm_find_application("basic");
    if (basic == nullptr)
        return nullptr;
    for (zor_node_rec* e = cdl_get_enums_of_application(basic->get_root()); e != nullptr; e = e->right)
        if (e->name != nullptr && std::strcmp(e->name, "icon") == 0)
            return e;
    return nullptr;
}

zor_node_rec* bro_marker_node(const char* name)
{
    zor_node_rec* icons = bro_marker_enumeration();
    // Null both when there is no icon enumeration and when it has no such field, so callers need a
    // single test.
    return icons != nullptr ? dbm_find_enum_field(icons, name) : nullptr;
}

Bro_icon bro_icon_of(const zor_node_rec* node)
{
    // A null node gives the empty icon: indices 0 and no name.
    Bro_icon i;
    if (node != nullptr) {
        i.appl = node->applic_index;
        i.index = node->bitmap_index;
        i.name = node->name;
    }
    return i;
}

Bro_icon bro_marker_icon(const char* marker)
{
    if (const zor_node_rec* node = bro_marker_node(marker))
        return bro_icon_of(node);
    // The pointer itself is kept, not a copy of the text, so the marker string has to outlive the
    // cell; the callers here pass literals.
    Bro_icon i;
    i.name = marker;
    return i;
}

void bro_draw_cells(Zor_column_window* window, const Bro_cells& cells)
{
    int pos = 0;
    for (const Bro_cell& c : cells) {
        // Raised before use, so the first cell is drawn at position 1, the numbering
        // bro_decode_cells expects back.
        ++pos;
        if (c.with)
            window->draw_cell_icon_text(c.icon.appl, c.icon.index, c.icon.name, pos, c.second.appl, c.second.index,
                                        c.second.name);
        else
            window->draw_cell_text(c.icon.appl, c.icon.index, c.icon.name, pos);
        if (c.hatch)
            window->highlight_cell(pos, true);
    }
}

void* bro_decode_cells(const Bro_cells& cells, int pos, zor_column_type* type)
{
    // With three cells, positions 1 to 3 are accepted and read elements 0 to 2; positions 0 and 4
    // decode to nothing.
    if (pos < 1 || pos > static_cast<int>(cells.size()))
        return nullptr;
    const Bro_cell& c = cells[static_cast<std::size_t>(pos - 1)];
    // `*type` is left as it was when nothing is decoded, so it means something only beside a
    // non-null answer.
    if (c.item == nullptr)
        return nullptr;
    // Both markers of a repetition carry the same item, so this flag is what tells a click on the
    // closing one from a click on the opening one. It is only ever set here, not cleared.
    if (c.star_b)
        click_on_star_b = true;
    *type = c.type;
    return c.item;
}

zor_boolean bro_high_cells(const Bro_cells& cells, void* item, int* high_position, int* high_index, int* high_appl,
                           const char** high_name, int* high_index_with, int* high_appl_with,
                           const char** high_name_with)
{
    // Cells that decode to nothing have a null item, and a null search would match the first of
    // them.
    if (item == nullptr)
        return false;
    int pos = 0;
    for (const Bro_cell& c : cells) {
        ++pos;
        // The first match wins: for a repetition, whose two markers share an item, that is the
        // opening marker.
        if (c.item != item)
            continue;
        *high_position = pos;
        *high_index = c.icon.index;
        *high_appl = c.icon.appl;
        *high_name = c.icon.name;
        // The three `_with` results are written only for a cell with a second icon; otherwise they
        // keep what the caller put there.
        if (c.with) {
            *high_index_with = c.second.index;
            *high_appl_with = c.second.appl;
            *high_name_with = c.second.name;
        }
        return true;
    }
    return false;
}

namespace {

void node_cell(Bro_cells& cells, zor_node_rec* node, zor_column_type type = zor_column_type_node,
               void* item = nullptr)
{
    Bro_cell c;
    // The icon comes from the node in either case. An action cell passes the action as item, so it
    // looks like the action's node but decodes to the action itself.
    c.item = item != nullptr ? item : node;
    c.type = type;
    c.icon = bro_icon_of(node);
    cells.push_back(c);
}

void abs_cell(Bro_cells& cells, bool decodes)
{
    Bro_cell c;
    // Even a decoding cell ends up with a null item when the icon enumeration lacks "abs"; it is
    // then still drawn, by name.
    c.item = decodes ? bro_marker_node("abs") : nullptr;
    c.icon = bro_marker_icon("abs");
    cells.push_back(c);
}

void chain_cells(Bro_cells& cells, zor_node_rec* first, bool referenced, bool all)
{
    for (zor_node_rec* n = first; n != nullptr; n = n->right) {
        // In a referenced chain the nodes are only links and `down` is the node meant, so the
        // implicit attribute is read from that target and not from the link. Links without a
        // target are skipped.
        zor_node_rec* shown = referenced ? n->down : n;
        if (shown == nullptr || (!all && cdl_node_has_att_implicit(shown)))
            continue;
        node_cell(cells, shown);
    }
}

void rec_action_cells(Bro_cells& cells, zor_node_rec* type, std::unordered_set<const zor_node_rec*>& seen)
{
    // `seen` is shared by the whole recursion, so a type reached through two parents adds its
    // actions once, and a loop in the type graph comes to an end.
    if (type == nullptr || !seen.insert(type).second)
        return;
    for (zor_node_rec* a : cdl_rec_action_nodes_of_object(type)) {
        if (cdl_node_has_att_implicit(a) || dbm_node_has_attribute(a, att_action_implicit_recursive))
            continue;
        node_cell(cells, a);
    }
    // The type's own actions come before those of its subclasses, depth first.
    for (zor_node_rec* s = cdl_get_has_subclasses_of_object(type); s != nullptr; s = s->right)
        rec_action_cells(cells, s->down, seen);
}

void obj_act_cells(Bro_cells& cells, Zor_object* object)
{
    if (object == nullptr)
        return;
    // The creating action heads the list. An object without one gets an "abs" cell in that place,
    // which cannot be clicked.
    if (Zor_action* creator = object->get_is_created_by())
        node_cell(cells, creator->get_node(), zor_column_type_action, creator);
    else
        abs_cell(cells, false);
    // Only the entries whose parameter carries the manipulation mark (the
    // victim attribute of its node).
    for (Zor_object_par* entry : object->get_is_manip_by()) {
        Zor_action* owner = entry != nullptr ? entry->get_owner() : nullptr;
        if (owner == nullptr || !dbm_node_has_attribute(entry->get_node(), att_par_victim))
            continue;
        node_cell(cells, owner->get_node(), zor_column_type_action, owner);
    }
}

constexpr const char* star_tools[8] = {"star_insert", "star_append", "star_delete", "redefine",
                                       "star_first",  "star_next",   "star_prev",   "star_last"};

void star_edit_cells(Bro_cells& cells)
{
    // The order of `star_tools` is the order of the cells, and so decides which position decodes
    // to which tool.
    for (const char* tool : star_tools) {
        Bro_cell c;
        c.item = bro_marker_node(tool);
        c.icon = bro_marker_icon(tool);
        cells.push_back(c);
    }
}

// One cell builder per method; the routines below answer from it.
enum class Kind { lin_expl, lin_down_expl, lin_down_all, abs_lin_down, one, obj_act, rec, abs_rec, parameter,
                  pars_no_props, effect_pars, star_edit };

Bro_cells build(Kind kind, Zor_column_window* w)
{
    Bro_cells cells;
    // Lives for one build only, so the next call lists every type's actions again.
    std::unordered_set<const zor_node_rec*> seen;
    switch (kind) {
    case Kind::lin_expl: chain_cells(cells, w->get_nodes(), false, false); break;
    case Kind::lin_down_expl: chain_cells(cells, w->get_nodes(), true, false); break;
    case Kind::lin_down_all: chain_cells(cells, w->get_nodes(), true, true); break;
    case Kind::abs_lin_down:
        abs_cell(cells, true);
        chain_cells(cells, w->get_nodes(), true, false);
        break;
    case Kind::one:
        // Only the head of the node chain is shown; its right neighbours are left out.
        if (w->get_nodes() != nullptr)
            node_cell(cells, w->get_nodes());
        break;
    case Kind::obj_act: obj_act_cells(cells, w->get_objects()); break;
    case Kind::rec: rec_action_cells(cells, w->get_nodes(), seen); break;
    case Kind::abs_rec:
        abs_cell(cells, true);
        rec_action_cells(cells, w->get_nodes(), seen);
        break;
    case Kind::parameter: bro_parameter_cells(w, true, cells); break;
    case Kind::pars_no_props: bro_parameter_cells(w, false, cells); break;
    case Kind::effect_pars: bro_effect_pars_cells(w, cells); break;
    case Kind::star_edit: star_edit_cells(cells); break;
    }
    return cells;
}

template <Kind K>
void draw(Zor_column_window* w)
{
    bro_draw_cells(w, build(K, w));
}

template <Kind K>
void* decode(Zor_column_window* w, int pos, zor_column_type* type)
{
    return bro_decode_cells(build(K, w), pos, type);
}

template <Kind K>
zor_boolean high(Zor_column_window* w, void* item, int* pos, int* index, int* appl, const char** name,
                 int* index_with, int* appl_with, const char** name_with)
{
    return bro_high_cells(build(K, w), item, pos, index, appl, name, index_with, appl_with, name_with);
}

template <Kind K>
constexpr zor_column_method_rec method()
{
    // The record takes highlight before decode, unlike the order in which the templates stand
    // above.
    return {&draw<K>, &high<K>, &decode<K>};
}

} // namespace

zor_column_method_rec dui_lin_node_expl_col_meth = method<Kind::lin_expl>();
zor_column_method_rec dui_lin_down_node_expl_col_meth = method<Kind::lin_down_expl>();
zor_column_method_rec dui_lin_down_node_all_col_meth = method<Kind::lin_down_all>();
zor_column_method_rec dui_abs_lin_down_node_col_meth = method<Kind::abs_lin_down>();
zor_column_method_rec dui_one_node_col_meth = method<Kind::one>();
zor_column_method_rec dui_obj_act_col_meth = method<Kind::obj_act>();
zor_column_method_rec dui_rec_act_col_meth = method<Kind::rec>();
zor_column_method_rec dui_abs_rec_act_col_meth = method<Kind::abs_rec>();
zor_column_method_rec dui_parameter_col_meth = method<Kind::parameter>();
zor_column_method_rec dui_pars_no_props_col_meth = method<Kind::pars_no_props>();
zor_column_method_rec dui_effect_pars_col_meth = method<Kind::effect_pars>();
// The repetition tools cannot be highlighted by item.
zor_column_method_rec dui_star_edit_col_meth = {&draw<Kind::star_edit>, nullptr, &decode<Kind::star_edit>};
// All three routines are null, so whatever calls through this record has to test them first.
zor_column_method_rec dui_empty_col_meth = {nullptr, nullptr, nullptr};
