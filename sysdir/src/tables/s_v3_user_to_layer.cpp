// Turning a user element into a layer of the model that holds it.

#include "s_v3_tables_internal.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_user_to_layer", __DATE__, __TIME__);
} // namespace

namespace {


// The element, or its ancestor whose model is the container.
v3_element* within(v3_element* e, v3_element* container)
{
    // For an element e in a user element s that itself lies in the container, the first step sees
    // e->model == s, the second s->model == container, and s is returned.
    for (v3_element* x = e; x; x = x->model) {
        if (x->model == container)
            return x;
        // A model that names itself ends the chain; without this test the loop would not end.
        if (x == x->model)
            break;
    }
    return e;
}

// Puts new links in front of the target's list and leaves the source's list as it is.
void add_dependants_of(v3_element* from, v3_element* to)
{
    for (v3_dependency_link* l = from->dependants; l; l = l->next)
        if (l->element)
            to->dependants = v3_new_link(l->element, to->dependants);
}

void request_all(v3_element* element, int32_t code)
{
    for (int a = 0; a <= v3_tables().last_application; ++a)
        appl_request(a, element, code);
}

// The elements inside a container and its sub-layers, all types.
template <class F>
void each_inner(v3_element* container, F f)
{
    // The elements are collected before f sees the first one, so f can change models and numbers
    // without disturbing a running walk.
    std::vector<v3_element*> inner;
    // The walk clears the shared stop flag, so the value of a walk further out is saved and put
    // back.
    const bool stop = v3_walk_stop;
    v3_traverse(container, v3_tables().all_types, nullptr, 2, 0, true, [&](v3_element* e) { inner.push_back(e); });
    v3_walk_stop = stop;
    for (v3_element* e : inner)
        f(e);
}

void each_sublayer(v3_element* layer, const std::function<void(v3_element*)>& f)
{
    const v3_layer_record* r = v3_layer_of(layer);
    const v3_rule_node* layer_type = v3_special().layer;
    if (!r || !layer_type)
        return;
    const int32_t index = v3_type_index_of(layer_type);
    // The next pointer is read after f and the recursion, so f must leave the links of the layer
    // list alone.
    for (v3_element* l = r->lists[index].head; l; l = l->next) {
        f(l);
        each_sublayer(l, f);
    }
}

} // namespace

// Converts u in place: the object and its layer record stay, the type changes. Dependencies are
// rewired first, while the parameters and the inner model pointers still describe a user element.
// Then the numbers are reserved, u moves to the layer list, and the inner elements are handed to
// u's model.
void v3_user_element_to_layer(v3_element* u)
{
    if (!u || !v3_is_user_element(u))
        return;
    const V3_special_types& special = v3_special();
    // The applications get request 20 before anything changes and request 21 once the layer is
    // complete.
    request_all(u, 20);

    // The groups that hold the user element.
    std::vector<v3_element*> groups;
    // The groups are remembered here because u leaves them now, while its inner elements take its
    // place only at the end, when they have their final model and numbers.
    for (v3_dependency_link* l = u->dependants; l; l = l->next)
        if (l->element && l->element->primitive && std::strcmp(l->element->primitive->text, "group") == 0 &&
            std::find(groups.begin(), groups.end(), l->element) == groups.end()) {
            // Once a group, though it may depend on the user element twice.
            groups.push_back(l->element);
            v3_remove_group_entries(u, l->element);
        }

    v3_layer_record* record = v3_layer_of(u);
    // a. and c.: formal parameters with the actual ones.
    v3_value_slot* actual = u->parameters;
    // With a definition other than number 54 the first parameter has no formal partner; skipping
    // it keeps the two lists in step.
    if (u->definition && u->definition->number != 54 && actual)
        actual = actual->next;
    // The pairing ends with the shorter list. A pair in which either side is no element is passed
    // over.
    for (v3_value_slot* formal = record ? record->user_parameters : nullptr; formal && actual;
         formal = formal->next, actual = actual->next) {
        // A formal parameter may be wrapped in a list, whose first slot then counts.
        const v3_value_slot* f = formal->kind == v3_slot_list ? formal->sub() : formal;
        v3_element* formal_element = f && f->kind == v3_slot_element ? f->element() : nullptr;
        v3_element* actual_element = actual->kind == v3_slot_element ? actual->element() : nullptr;
        if (!formal_element || !actual_element)
            continue;
        v3_remove_from_list(u, actual_element);
        // What depended on the formal element inside u now depends on the actual element that
        // stood for it, and on that element's container unless this is the top layer.
        add_dependants_of(formal_element, actual_element);
        if (actual_element->model != v3_top_layer && actual_element->model)
            add_dependants_of(formal_element, actual_element->model);
    }
    // b.: the elements depending on the user element, on what they use inside it.
    for (v3_dependency_link* l = u->dependants; l; l = l->next) {
        v3_element* d = l->element;
        if (!d)
            continue;
        // A reference deep inside u is recorded on the ancestor that lies directly in u. This
        // needs the old model pointers, so it comes before the inner elements change their model.
        each_reference(d->parameters, [&](v3_element* r) {
            if (v3_lies_inside(r, u))
                v3_add_dependant(d, within(r, u));
        });
    }

    // The numbers: the inner elements (32 up) follow the model's own.
    v3_layer_record* model_record = v3_layer_of(u->model);
    // With a next number of 100 in the model and 40 in u, n is 100, the inner elements 32 to 39
    // become 100 to 107, and the model goes on at 100 + 40 - 31 = 109. Without a model record n is
    // 32 and the numbers do not shift.
    const int32_t n = model_record ? model_record->next_number : 32;
    if (model_record && record)
        model_record->next_number = n + record->next_number - 31;

    // The file name: without ".top"; its directory is the prefix of the
    // inner user elements' names.
    std::string name = record ? record->name : "";
    // The ending is compared in lower case: "parts/Gear.TOP" becomes "parts/Gear", which is then
    // split into the prefix "parts/" and the name "Gear".
    if (name.size() >= 4) {
        std::string tail = name.substr(name.size() - 4);
        for (char& c : tail)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (tail == ".top")
            name.resize(name.size() - 4);
    }
    std::string prefix;
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos) {
        prefix = name.substr(0, slash + 1);
        name = name.substr(slash + 1);
    }
    if (record)
        std::snprintf(record->name, sizeof record->name, "%s", name.c_str());

    // A layer now.
    v3_unlink_element(u);
    u->primitive = special.layer;
    u->definition = special.layer_definition;
    v3_link_element(u->layer, u, u->number);
    // The layer that was active inside u does not stay active in the model; the same goes for the
    // sub-layers below.
    if (record && record->state == v3_layer_active)
        record->state = v3_layer_selectable;
    each_sublayer(u, [](v3_element* l) {
        if (v3_layer_record* r = v3_layer_of(l); r && r->state == v3_layer_active)
            r->state = v3_layer_selectable;
    });
    each_inner(u, [&](v3_element* e) {
        e->model = u->model;
        // With n = 100 the shift is 68, so 32 becomes 100. It comes before the journal entry,
        // which records the new number. The contents of a nested user element are not reached and
        // keep their numbers.
        e->number += n - 32;
        if (v3_journal_on())
            v3_journal_element(e, e->number, false, false);
        // Names that begin otherwise, for example with a slash, keep their text.
        if (v3_is_user_element(e) && !prefix.empty())
            if (v3_layer_record* r = v3_layer_of(e);
                r && (std::isalpha(static_cast<unsigned char>(r->name[0])) || r->name[0] == '.')) {
                // The prefixed name is cut to its field.
                const std::string prefixed = prefix + r->name;
                std::snprintf(r->name, sizeof r->name, "%s", prefixed.c_str());
            }
    });
    // Sub-layers are not in the list of all types, so the loop above passed them over.
    each_sublayer(u, [&](v3_element* l) { l->model = u->model; });
    // The actual and formal lists were needed for the pairing above and can go only now.
    u->parameters = nullptr;
    if (record) {
        record->user_parameters = nullptr;
        record->second_list = nullptr;
    }

    if (!groups.empty()) {
        std::vector<v3_element*> inner;
        const bool stop = v3_walk_stop;
        // Deleted elements and, because of mode 1, those in inactive layers do not become group
        // members.
        v3_traverse(u, v3_tables().all_types, nullptr, 2, 1, false, [&](v3_element* e) { inner.push_back(e); });
        v3_walk_stop = stop;
        // Into each group's member list: its definition's first parameter.
        for (v3_element* g : groups)
            if (const v3_rule_node* members = v3_first_child(g->definition))
                for (v3_element* e : inner)
                    v3_set_par_element_and_depend(g, members->number, e);
    }
    request_all(u, 21);
    // A deleted user element comes out as an existing but inactive layer, so walks with a mode
    // other than 0 pass over its elements.
    if (v3_is_deleted(u)) {
        u->display &= static_cast<uint8_t>(~v3_display_deleted);
        if (record)
            record->state = v3_layer_inactive;
    }
}
