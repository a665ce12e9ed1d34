// The model-wide work on tables and table instances: after a read, the
// re-evaluation and record update requests, the nil element and the
// upgrade of version-10 models.

#include "v3_basic/v3_basic.h"
#include "v3_basic/v3_table.h"
#include "v3_basic/v3_table_units.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"

#include <cstring>
#include <functional>
#include <new>
#include <vector>
#include "v3_base/v3_versions.h"

namespace {
// Carries out work on all tables or table instances of a model by collecting the elements first
// and then treating them one by one. tab_after_read brings tables into the current form and looks
// up the top layer's nil element, which v3_basic_nil_element finds again or makes when the
// remembered one no longer serves. Re-evaluation and record update also descend into user elements
// that have a layer. The upgrade runs only for models of version 10: it replaces the old
// instances, then remakes the model's formal parameters and last the slots of its user elements,
// with the global model pointers switched to that model meanwhile.
const V3_source_version version("s_v3_table_model", __DATE__, __TIME__);
} // namespace

namespace {

v3_rule_node* node(int number) { return v3_type_node(0, number); }

// The top layer's nil element, remembered with the top layer it was made
// for (a later model may reuse the layer's record).
struct Nil {
    v3_element* top = nullptr;
    v3_element* element = nullptr;
} nil;

bool usable_nil(const v3_element* e)
{
    // The remembered pointer may outlive its element, so number, definition and containing model
    // are all checked again before it is used.
    return e && e->number >= 0 && e->definition == v3_special().nil_value_definition && e->model == v3_top_layer;
}

v3_element* find_nil(v3_element* model)
{
    v3_element* found = nullptr;
    v3_traverse(model, nullptr, v3_special().nil, 2, 2, true, [&](v3_element* e) {
        if (!found && e->definition == v3_special().nil_value_definition)
            found = e;
    });
    return found;
}

v3_element* make_nil(v3_element* model)
{
    // The current model is switched only while the element is made and attached, and is put back
    // even when none could be made; the result is then null.
    v3_element* saved = v3_current_model;
    v3_current_model = model;
    v3_element* e = nullptr;
    v3_new_element(&e, v3_special().nil, v3_special().nil_value_definition, false, nullptr);
    if (e)
        v3_element_attach(model, e, true, 0, false);
    v3_current_model = saved;
    return e;
}

// Every table instance of the model and, recursively, of its user elements.
void for_each_instance(v3_element* model, const std::function<void(v3_element*)>& f)
{
    // Collecting first ends the traversal before f runs, so f can change an element without
    // disturbing the walk.
    std::vector<v3_element*> instances;
    v3_traverse(model, nullptr, v3_special().table_instance, 2, 0, false,
                [&](v3_element* e) { instances.push_back(e); });
    for (v3_element* e : instances)
        f(e);
    std::vector<v3_element*> users;
    v3_traverse(model, nullptr, v3_special().user, 2, 0, false, [&](v3_element* e) { users.push_back(e); });
    for (v3_element* u : users)
        if (v3_layer_of(u))
            for_each_instance(u, f);
}

// The instance's table name without ".tab" (as read, that is behind the
// model's directory, and as a base name) against a table element's name
// and its file (as given and as a base name).
bool names_table(const std::string& wanted, v3_element* table)
{
    const std::string file = tab_par_text(table, 155);
    const std::string names[] = {table->name ? table->name->text : "", file, tab_base_name(file.c_str())};
    // Either form of the wanted name may match: "lib/gear" finds a table named "gear" through its
    // base name. Empty names are passed over, or a table without a name or file would match an
    // empty request.
    for (const std::string& w : {wanted, tab_base_name(wanted.c_str())})
        for (const std::string& n : names)
            if (!w.empty() && w == n)
                return true;
    return false;
}

v3_element* table_named(v3_element* model, const char* file_name)
{
    std::string wanted = file_name;
    // Table names carry no extension here, so "gear.tab" is compared as "gear"; the test is
    // case-sensitive.
    if (wanted.size() >= 4 && wanted.compare(wanted.size() - 4, 4, ".tab") == 0)
        wanted.erase(wanted.size() - 4);
    v3_element* found = nullptr;
    v3_traverse(model, nullptr, v3_special().table, 2, 0, true, [&](v3_element* t) {
        // Only plain tables (definition 68) qualify, not sub-tables, and the first one met wins.
        if (!found && t->definition && t->definition->number == 68 && names_table(wanted, t))
            found = t;
    });
    return found;
}

void upgrade_instance(v3_element* model, v3_element* old, v3_element*& model_nil)
{
    // This points into the old element's value, so everything needed from it is copied before the
    // old element is redefined at the end.
    auto* record = static_cast<v3_row_index*>(old->value);
    if (!record)
        return;
    record->reference_number = 0;
    record->reference_depth = 0;
    v3_element* table = table_named(model, record->file_name);
    // Without its table the instance cannot be rebuilt, so the old element stays in its old form
    // and is marked deleted.
    if (!table) {
        old->display |= v3_display_deleted;
        return;
    }
    v3_element* e = nullptr;
    v3_new_element(&e, v3_special().table_instance, node(151), false, nullptr);
    if (!e)
        return;
    // Instances of this form need a reference element, and the nil element stands in for it. The
    // remembered one serves only if it belongs to the current top layer; otherwise one is made at
    // the first need and shared by the later instances of the same upgrade.
    v3_element* reference = usable_nil(nil.element) && nil.top == v3_top_layer ? nil.element : nullptr;
    if (!reference) {
        if (!model_nil)
            model_nil = make_nil(old->model ? old->model : model);
        reference = model_nil;
    }
    v3_set_par_element_and_depend(e, 158, reference);
    v3_set_par_element_and_depend(e, 153, table);
    for (v3_value_slot* s = e->parameters; s; s = s->next)
        v3_table_param_event(4, run_select_pardesc(e, s), e, s);
    auto* copy = static_cast<v3_row_index*>(v3_new_typed_value(node(v3_basic::row_index)));
    // v3_new_typed_value supplies only storage, so the record is constructed in place, as a copy
    // separate from the old element's.
    new (copy) v3_row_index(*record);
    v3_set_par_value(e, 154, copy, 408);
    v3_element_attach(v3_current_layer, e, true, 0, false);
    // The deleted bit comes from the old element; the other display bits stay as the new element
    // has them.
    e->display = static_cast<uint8_t>((e->display & ~v3_display_deleted) | (old->display & v3_display_deleted));
    // The evaluated value, if there is one already, must agree with the record just set as
    // parameter 154.
    if (e->value)
        *static_cast<v3_row_index*>(e->value) = *record;
    if (e->layer != old->layer)
        v3_move_element_to_layer(e, old->layer);
    // This comes last because the steps above still read the old element's layer, display bits and
    // record.
    v3_redefine_element(old, e, false);
}

v3_element* entry_element(const v3_value_slot* entry)
{
    // A list entry stands for its first item, so both a bare element and a pair led by one give
    // the element; anything else gives null.
    const v3_value_slot* s = entry && entry->kind == v3_slot_list ? entry->sub() : entry;
    return s && s->kind == v3_slot_element ? s->element() : nullptr;
}

// A formal parameter of the model that was a table instance becomes the
// instance's record made formal through the dialog: a pair of the instance
// and its value in the definition, the user-parameter list and the
// parameter link, at the old place and with the old number. When nothing
// is made the old parameter stays as it was.
bool remake_formal_instance(v3_element* model, v3_rule_node* before, v3_value_slot** entry_at, v3_value_slot* link)
{
    v3_rule_node* old = before->next2;
    v3_value_slot* entry = *entry_at;
    v3_element* e = entry_element(entry);
    v3_value_slot* value = v3_nth_par_slot(e, 3);
    if (!value)
        return false;
    v3_rule_node* header = model->definition->sub2;
    // One parameter takes the place of another, so the count must end up unchanged whatever
    // re-entering does to it.
    const int16_t count = header->count;
    // Both chains are cut at this place, leaving the rest reachable only through old and entry. A
    // new parameter then arrives directly behind before and in *entry_at, where it can be
    // recognised.
    before->next = before->next2 = nullptr;
    *entry_at = nullptr;
    v3_element* holder = e->model;
    v3_value_slot* links = model->parameters;
    // The element poses as a direct member of the model while it is re-entered; its real container
    // is restored straight afterwards.
    e->model = model;
    const bool made = v3_dialog().reenter_parameter(e, value) || v3_reenter_parameter(e, value);
    e->model = holder;
    // The model read from a file keeps its links apart from its user-parameter list.
    model->parameters = links;
    v3_rule_node* node = before->next2;
    v3_value_slot* fresh = *entry_at;
    // Exactly one new parameter and one new entry must have appeared. In any other case both
    // chains are joined up again as they were.
    if (!made || !node || !fresh || node->next2 || fresh->next) {
        before->next = before->next2 = old;
        *entry_at = entry;
        header->count = count;
        return false;
    }
    header->count = count;
    node->number = old->number;
    if (v3_rule_node* first = v3_first_child(node))
        first->number = old->number;
    if (old->icon)
        node->icon = old->icon;
    // The tails cut off above are hooked on again: with A, B, C and B remade as N, the chain
    // becomes A, N, C.
    node->next = node->next2 = old->next2;
    fresh->next = entry->next;
    // The link turns into a pair shaped by the new parameter's definition. Its items take over the
    // content pointers of the user-parameter entry, so both refer to the same element and record.
    if (link) {
        link->kind = v3_slot_list;
        link->size = 4;
        v3_value_slot* pair = nullptr;
        v3_copy_value_list(v3_first_child(node), &pair);
        link->content = pair;
        for (const v3_value_slot* from = fresh->sub(); pair && from; pair = pair->next, from = from->next) {
            pair->content = from->content;
            pair->kind = from->kind;
        }
    }
    return true;
}

void remake_formal_instances(v3_element* model)
{
    v3_layer_record* record = v3_layer_of(model);
    v3_rule_node* before = model->definition ? model->definition->sub2 : nullptr;
    if (!record || !before)
        return;
    // Definition, user-parameter list and links describe the same parameters in the same order, so
    // they are walked in step. The walk keeps the predecessor and the address of the entry
    // pointer, because the current item may be replaced; the links may run out earlier.
    v3_value_slot** entry_at = &record->user_parameters;
    v3_value_slot* link = model->parameters;
    while (before->next2 && *entry_at) {
        if (before->next2->sub2 == v3_special().table_instance)
            remake_formal_instance(model, before, entry_at, link);
        // Moving on through before works in both outcomes, since its successor is by now either
        // the new parameter or the old one put back.
        before = before->next2;
        entry_at = &(*entry_at)->next;
        link = link ? link->next : nullptr;
    }
}

// A user element's parameter that held a table instance becomes the
// pair of the formal parameter and a copy of the instance's record.
void remake_user_slots(v3_element* model)
{
    std::vector<v3_element*> users;
    v3_traverse(model, nullptr, v3_special().user, 2, 0, true, [&](v3_element* e) { users.push_back(e); });
    for (v3_element* u : users) {
        const v3_layer_record* record = v3_layer_of(u);
        v3_value_slot* formal = record ? record->user_parameters : nullptr;
        v3_rule_node* p = u->definition ? v3_first_child(u->definition) : nullptr;
        // Slot, formal parameter and user-parameter entry advance together; only the last may end
        // early, and the pair's first half then stays as built from the definition.
        for (v3_value_slot* s = u->parameters; s && p; s = s->next, p = p->next2, formal = formal ? formal->next : nullptr) {
            v3_rule_node* first = p->kind == v3_kind_sequence ? v3_first_child(p) : nullptr;
            v3_rule_node* second = first ? first->next2 : nullptr;
            // A slot is converted only if the definition already asks for a pair ending in a row
            // record while the slot still holds a table instance. The user element's own
            // definition must therefore have been remade before this.
            if (!second || second->sub2 != node(v3_basic::row_index) || s->kind != v3_slot_element || !s->element() ||
                s->element()->primitive != v3_special().table_instance)
                continue;
            v3_element* instance = s->element();
            v3_remove_from_list(u, instance);
            s->kind = v3_slot_list;
            s->size = 4;
            v3_copy_value_list(first, reinterpret_cast<v3_value_slot**>(&s->content));
            v3_value_slot* pair = s->sub();
            // The first half refers to the same content as the formal parameter's entry, while the
            // second half gets its own copy of the record, so that each user element can hold
            // different values.
            if (pair && formal && formal->kind == v3_slot_list && formal->sub()) {
                pair->content = formal->sub()->content;
                pair->kind = formal->sub()->kind;
            }
            if (pair && pair->next && instance->value) {
                auto* copy = static_cast<v3_row_index*>(v3_new_typed_value(node(v3_basic::row_index)));
                new (copy) v3_row_index(*static_cast<v3_row_index*>(instance->value));
                pair->next->content = copy;
                pair->next->kind = v3_slot_value;
                pair->next->size = 408;
            }
        }
    }
}

} // namespace

v3_element* v3_basic_nil_element()
{
    if (!v3_top_layer)
        return nullptr;
    // A failed attempt leaves a null element, which is not usable, so the next call searches and
    // tries again.
    if (nil.top != v3_top_layer || !usable_nil(nil.element)) {
        nil.top = v3_top_layer;
        nil.element = find_nil(v3_top_layer);
        if (!nil.element)
            nil.element = make_nil(v3_top_layer);
    }
    return nil.element;
}

void tab_after_read(v3_element* model)
{
    if (!model)
        return;
    std::vector<v3_element*> tables;
    v3_traverse(model, nullptr, v3_special().table, 2, 0, true, [&](v3_element* e) { tables.push_back(e); });
    for (v3_element* t : tables) {
        v3_rule_node* first = t->definition ? v3_first_child(t->definition) : nullptr;
        // A first slot of 32 bytes is how a table of the older form is recognised.
        if (t->definition && t->definition->number == 68 && first && t->parameters && t->parameters->size == 32) {
            // The older form had no file path: its first slot is the
            // name, which held the file name. The path goes in front.
            v3_value_slot* s = v3_new_slot(v3_slot_value, first->sub2 ? first->sub2->count : 256);
            s->content = v3_new_typed_value(first->sub2);
            s->next = t->parameters;
            // The new slot is linked in before parameter 69 is read, so that the slots line up
            // with the definition again. An old name "lib/gear" then becomes the path, and "gear"
            // the name.
            t->parameters = s;
            const std::string file = tab_par_text(t, 69);
            std::snprintf(static_cast<char*>(s->content), static_cast<std::size_t>(s->size), "%s", file.c_str());
            const std::string base = tab_base_name(file.c_str());
            tab_set_par_text(t, 69, base.c_str());
            tab_set_name(t, base.c_str());
        }
        tab_reload_columns(t);
    }
    // The nil element of the top layer: the one the file holds, or one
    // made when first needed.
    if (model == v3_top_layer) {
        nil.top = v3_top_layer;
        nil.element = find_nil(v3_top_layer);
    }
}

void tab_reevaluate_instances(v3_element* model)
{
    for_each_instance(model, [](v3_element* e) {
        // The computed state is cleared before evaluating. The status is not looked at, so one
        // failing instance does not keep the rest from being evaluated.
        v3_clear_computed(e);
        uint8_t status = 0;
        v3_basic_evaluate(e, &status);
    });
}

void tab_update_instances(v3_element* model)
{
    for_each_instance(model, [](v3_element* e) {
        auto* record = static_cast<v3_row_index*>(v3_get_par_element(e, 154));
        auto* reference = static_cast<v3_element*>(v3_get_par_element(e, 158));
        if (!record)
            return;
        // No reference and the nil element count the same: number and depth are both 0.
        if (reference && reference->primitive && reference->primitive->number != v3_basic::nil) {
            record->reference_number = reference->number;
            int32_t depth = 0;
            // Counts the containers to climb from the instance to the one holding the reference.
            // It is 0 when both share a container, and 2 when the instance lies in a user element
            // within another user element and the reference is next to the outer one.
            for (const v3_element* m = e->model; m && m != reference->model && m->model != m; m = m->model)
                ++depth;
            record->reference_depth = depth;
        } else {
            record->reference_number = 0;
            record->reference_depth = 0;
        }
        // The evaluated value is a separate record, so it has to follow the change made to the
        // parameter.
        if (e->value)
            *static_cast<v3_row_index*>(e->value) = *record;
    });
}

void v3_table_upgrade_model(v3_element* model)
{
    v3_rule_node* root = v3_tables().application[0];
    if (!model || !root || root->work != 10)
        return;
    // The helpers attach to the current layer and compare with the top layer, so all three
    // pointers must name this model during the upgrade; the caller's values return at the end.
    v3_element* saved[3] = {v3_top_layer, v3_current_model, v3_current_layer};
    v3_top_layer = v3_current_model = v3_current_layer = model;
    ++v3_visit_a;
    std::vector<v3_element*> old;
    v3_traverse(model, nullptr, v3_special().table_instance, 2, 0, true, [&](v3_element* e) {
        // Definition 65 marks the old form, while the replacements get 151. Gathering the old ones
        // first keeps the new instances out of the loop below.
        if (e->definition && e->definition->number == 65)
            old.push_back(e);
    });
    v3_element* model_nil = nullptr;
    for (v3_element* e : old)
        upgrade_instance(model, e, model_nil);
    remake_formal_instances(model);
    remake_user_slots(model);
    v3_top_layer = saved[0];
    v3_current_model = saved[1];
    v3_current_layer = saved[2];
}
