// The commands that copy whole constructions through the duplication tool:
// n copies moved by a vector, one copy mirrored at a line, a new model made
// of the selection, and the clipboard's copy and paste.

#include "actions/common/a_action.h"

#include "d2con_core/d2con_classes_actions_inrect.h"
#include "d2con_core/o_vector.h"
#include "d2con_core/s_drawing.h"
#include "d2con_core/s_dupl_clipboard_view.h"
#include "d2con_core/s_dupl_layers.h"
#include "d2con_core/s_dupl_tool.h"
#include "d2con_core/s_globals.h"

#include "basic_core/o_group.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_dreal.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_group_rec.h"
#include "basic_records/v_selection_rec.h"
#include "basic_schema/basic_nodes_tree.h"
#include "d23bs_core/o_blstring.h"
#include "d23bs_core/o_number.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_journal_off.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_set>

namespace {

// Flattens one object into the list, calling itself for group members. With a group G of A and B,
// the selection G, A gives A, B, G: the second A is already in the entered set and is passed over.
void add_selected(Zor_group_rec& into, Zor_object* o, std::unordered_set<Zor_object*>& entered, bool layers)
{
    // The object is entered before its members are visited, so a group that contains itself,
    // directly or through others, ends the recursion here.
    if (o == nullptr || !entered.insert(o).second)
        return;
    if (auto* group = dynamic_cast<Basic_group*>(o)) {
        const Zor_group_rec* members = group->list();
        for (int i = 0; members != nullptr && i < members->count(); ++i)
            if (Zor_object* m = members->at(i); m != nullptr && !m->deleted_on() && m->eval())
                add_selected(into, m, entered, layers);
    } else if (layers && o->is_layer() && o->get_user_rec() != nullptr) {
        // The callback captures nothing, so the list and the entered set reach it through the void
        // pointer. Objects found on a layer are stored as they are; a group among them is not
        // opened.
        struct Ctx {
            Zor_group_rec* into;
            std::unordered_set<Zor_object*>* entered;
        } ctx{&into, &entered};
        o->get_user_rec()->traverse_by_type(nullptr, [](Zor_object* m, void* d) {
            auto* c = static_cast<Ctx*>(d);
            if (m->eval() && c->entered->insert(m).second)
                c->into->store_object(m, false);
        }, &ctx);
    }
    // The clipboard takes a layer's objects in place of the layer.
    if (!(layers && o->is_layer()) && o->eval())
        into.store_object(o, false);
}

// The selection of the list parameter: group members in place of (and
// before) their groups, each object once, only what evaluates.
Zor_group_rec collect_selection(Zor_action* action, zor_node_rec* list_node, bool layers)
{
    // A missing list parameter, or one of another type, gives an empty selection, which the
    // commands refuse through their count test.
    Zor_group_rec selection;
    zor_boolean found = false;
    const auto* list = dynamic_cast<const Basic_group_rec*>(action->select_value_par(list_node, found));
    std::unordered_set<Zor_object*> entered;
    for (int i = 0; list != nullptr && i < list->count(); ++i)
        add_selected(selection, list->at(i), entered, layers);
    return selection;
}

std::string text_of(Zor_action* action, zor_node_rec* node)
{
    // A missing parameter and a text without content both come back as an empty string, so callers
    // need no null test.
    const Basic_dynstring* text = zor_par_record<D23bs_blstring>(action, node);
    return text != nullptr && text->data.content() != nullptr ? std::string(text->data.content()) : std::string();
}

bool flag_of(Zor_action* action, zor_node_rec* node)
{
    // A parameter that is missing or no boolean counts as false; for the layer switches this means
    // that layers are not kept.
    zor_boolean found = false;
    const auto* b = dynamic_cast<const Basic_boolean*>(action->select_value_par(node, found));
    return b != nullptr && b->data;
}

// A hidden absolute vector object in the basket, set up by `set`.
template <class Set>
Zor_object* make_vector(Zor_basket_rec* basket, Set set)
{
    // The steps depend on their order: the record is fetched with its key, filled by the caller,
    // its matrix renewed from the new values, and then written back under the same key before the
    // object is closed. Null comes back when the object or its value node cannot be had.
    Zor_object* vector = dbm_create_object(basket, &n_d2con_vector);
    zor_node_rec* objval = vector != nullptr ? cdl_get_objvals_of_object(&n_d2con_vector) : nullptr;
    if (objval == nullptr)
        return nullptr;
    Zor_key key;
    if (auto* record = dynamic_cast<D2con_copy_rec*>(vector->access_objval(objval, key))) {
        set(*record);
        record->update_matrix();
    }
    vector->update_objval(objval, key, 1);
    vector->close(true, true);
    vector->set_flag(flag_deleted, true);
    return vector;
}

// The target of copies: the active basket, or its model with the layers kept.
Zor_basket_rec* copy_target(bool keep_layers)
{
    // With layers kept but no model behind the active basket, the basket itself is the target,
    // which may be null.
    Zor_basket_rec* active = dbm_get_active_basket();
    if (keep_layers && active != nullptr && active->get_model() != nullptr)
        return active->get_model();
    return active;
}

bool is_cut(Zor_action* action, zor_node_rec* node)
{
    return action->select_enum_par(node) == &n_d2con_copy_paste_enu_cut;
}

}  // namespace

// Each command through the tool keeps the journal off while it runs: the
// journal holds the command itself and a replay runs it again, so the
// groups, cuts and moves the tool makes on its way must not be journalled
// beside it (each would be made twice, or fail on objects not yet there).
void D2con_multi_duplicate::EXECUTE(zor_boolean& ok)
{
    const Dbm_journal_off journal_off;
    const Basic_dreal* n = zor_par_record<D23bs_number>(this, &n_d2con_multi_duplicate_n);
    Zor_object* vector = select_obj_par(&n_d2con_multi_duplicate_c);
    const Zor_group_rec selection = collect_selection(this, &n_d2con_multi_duplicate_list, false);
    // This replaces any earlier ok. The finite test matters for the conversion below: NaN would
    // pass through the clamp, and converting it to int is undefined.
    ok = n != nullptr && std::isfinite(n->data) && vector != nullptr && vector->eval() && selection.count() > 0;
    if (!ok)
        return;
    const bool keep_layers = flag_of(this, &n_d2con_multi_duplicate_l);
    const std::string ext = text_of(this, &n_d2con_multi_duplicate_name_ext);
    // The fraction is cut off and the range limited before the conversion: 3.7 gives 3, -5.2 gives
    // -1 and 100000 gives 32767.
    const int copies = static_cast<int>(std::clamp(std::trunc(n->data), -1.0, 32767.0));
    const bool with_special = select_enum_par(&n_d2con_multi_duplicate_h) == &n_d2con_deleted_elem_with;
    duplication_tool tool(selection, !keep_layers, with_special, ok);
    tool.dupl3_paste(vector, copy_target(keep_layers), copies, false, nullptr, ext.c_str(), ok);
    // The originals are erased last and only if the paste succeeded, so a failed cut does not lose
    // them.
    if (ok && is_cut(this, &n_d2con_multi_duplicate_copycut))
        duplication_tool::dupl3_erase_group(selection);
}

void D2con_multi_duplicatemir::EXECUTE(zor_boolean& ok)
{
    const Dbm_journal_off journal_off;
    // The line reports into a flag of its own, so the decision below rests on the line and the
    // selection and not on the ok passed in.
    zor_boolean line_ok = true;
    const D2con_line_rec* line = d2con_line_par(this, &n_d2con_multi_duplicatemir_mirror, line_ok);
    const Zor_group_rec selection = collect_selection(this, &n_d2con_multi_duplicatemir_list, false);
    ok = line_ok && line != nullptr && selection.count() > 0;
    if (!ok)
        return;
    const bool keep_layers = flag_of(this, &n_d2con_multi_duplicatemir_l);
    const std::string ext = text_of(this, &n_d2con_multi_duplicatemir_name_ext);
    duplication_tool tool(selection, !keep_layers,
                          select_enum_par(&n_d2con_multi_duplicatemir_h) == &n_d2con_deleted_elem_with, ok);
    if (!ok)
        return;
    // The vector is made in the same basket that receives the copy, so the target is fixed once
    // for both.
    Zor_basket_rec* target = copy_target(keep_layers);
    const GDGVector a = line->start;
    // The line holds a start and a difference, while the vector wants two points: start (1, 1)
    // with s_vec (2, 0) gives b = (3, 1).
    const GDGVector b = line->start + line->s_vec;
    Zor_object* world = d2con_get_first_world();
    Zor_object* mirror = make_vector(target, [&](D2con_copy_rec& r) {
        r.set_translate_rotate_mirror_line(a, a, world, a, b, 0.0);
    });
    tool.dupl3_paste(mirror, target, 1, false, nullptr, ext.c_str(), ok);
    if (ok && is_cut(this, &n_d2con_multi_duplicatemir_copycut))
        duplication_tool::dupl3_erase_group(selection);
}

void D2con_model_outofselset::EXECUTE(zor_boolean& ok)
{
    const Dbm_journal_off journal_off;
    // The name is read twice: here as an object, to see that it is there and evaluates, and
    // further down as text for the new model.
    Zor_object* name = select_obj_par(&n_d2con_model_outofselset_name);
    const Zor_group_rec selection = collect_selection(this, &n_d2con_model_outofselset_list, false);
    ok = name != nullptr && name->eval() && selection.count() > 0;
    if (!ok)
        return;
    const std::string model_name = text_of(this, &n_d2con_model_outofselset_name);
    duplication_tool tool(selection, !flag_of(this, &n_d2con_model_outofselset_lay),
                          select_enum_par(&n_d2con_model_outofselset_del) == &n_d2con_deleted_elem_with, ok);
    // Neither a vector nor a target is passed, unlike in the other commands; the model name takes
    // the place where they pass null.
    tool.dupl3_paste(nullptr, nullptr, 1, true, model_name.c_str(), nullptr, ok);
}

void D2con_copy_paste_copy::EXECUTE(zor_boolean& ok)
{
    const Dbm_journal_off journal_off;
    // Layers are opened here: a selected layer contributes its evaluating objects and is not
    // stored itself.
    const Zor_group_rec selection = collect_selection(this, &n_d2con_copy_paste_copy_list, true);
    ok = selection.count() > 0;
    if (!ok)
        return;
    zor_boolean found = false;
    const auto* pos = dynamic_cast<const Basic_selection_rec*>(select_value_par(&n_d2con_copy_paste_copy_pos1, found));
    // Without a picked position these zeros are placeholders: the tool then gets a null pointer
    // instead of the pair, so it can tell no pick from a pick at the origin.
    const double pick[2] = {pos != nullptr ? pos->press.x : 0.0, pos != nullptr ? pos->press.y : 0.0};
    auto* window = pos != nullptr ? static_cast<Zor_viewport_window*>(pos->press.viewport) : nullptr;
    // The earlier clipboard tool is given up before the new one is built. If building fails, the
    // clipboard stays empty and a paste reports message 12.
    d2con_set_clipboard_tool(nullptr);
    dupl3_announce_clipboard_copy(selection, window);
    // The layers of the copy take their flags from the view it was picked in.
    std::unique_ptr<duplication_tool> tool;
    {
        const Dupl3_duplication_viewport_scope picked_in(window);
        tool = std::make_unique<duplication_tool>(selection, true, true, ok, pos != nullptr ? pick : nullptr,
                                                  d2con_drawing().is_structure_view(window));
    }
    if (!ok)
        return;
    // Ownership passes from the local pointer to the clipboard. On the failure return above, the
    // pointer still owns the tool and deletes it.
    d2con_set_clipboard_tool(tool.release());
    // A cut erases the originals after the finished tool has been handed to the clipboard, since
    // the tool is built from them.
    if (is_cut(this, &n_d2con_copy_paste_copy_copycut))
        duplication_tool::dupl3_erase_group(selection);
}

void D2con_copy_paste_paste::EXECUTE(zor_boolean& ok)
{
    const Dbm_journal_off journal_off;
    // Here an ok that is already false ends the command, while the other commands work out their
    // ok anew.
    if (!ok)
        return;
    // The tool is borrowed and stays in the clipboard after the paste, so the same content can be
    // pasted again.
    duplication_tool* tool = d2con_clipboard_tool();
    if (tool == nullptr) {
        mes_report_error(d2con_application(), 12, MES_ERROR, "Nothing to paste - paste buffer empty");
        ok = false;
        return;
    }
    zor_boolean found = false;
    const auto* pos = dynamic_cast<const Basic_selection_rec*>(select_value_par(&n_d2con_copy_paste_paste_pos2, found));
    Zor_basket_rec* target = dupl3_paste_target(pos, tool->debug_level() != 0);
    // Two equal points mean no shift. They stay equal when there is no pick, or when the copy or
    // the paste was picked in a structure view.
    GDGVector from(0, 0, 0);
    GDGVector to(0, 0, 0);
    // A pick in a structure view is no drawing position: no displacement.
    if (!tool->structure_view() && pos != nullptr &&
        !d2con_drawing().is_structure_view(static_cast<Zor_viewport_window*>(pos->press.viewport))) {
        // The shift leads from the reference point of the copy to the point picked now: reference
        // (10, 20) and a pick at (50, 25) move the content by (40, 5).
        from = GDGVector(tool->reference_x(), tool->reference_y(), 0);
        to = GDGVector(pos->press.x, pos->press.y, 0);
    }
    Zor_object* world = d2con_get_first_world();
    Zor_object* vector = make_vector(target, [&](D2con_copy_rec& r) { r.set_shift(from, to, world); });
    tool->dupl3_paste(vector, target, 1, false, nullptr, nullptr, ok);
}
