// The elements the quit dialog offers: what the user holds write access to,
// found in the root basket, in the models' layers and among the schema's
// user-defined actions and object types.
#include "dui_quit_internal.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "runtime/mes.h"

#include <string>
#include <unordered_map>

// Finds what the quit dialog has to offer and tells whether an offered list still holds.
// dui_quit_collect_elements walks the root basket for models and layers and then the applications
// for definitions; the visitors append each one that passes its test to a Save_list. Every element
// also records the name and number it saw. dui_quit_list_is_current later compares these with a
// fresh walk, so it need not follow pointers to objects that may be gone. Lists belong to the
// caller and end in dui_quit_free_list.
Frame_quit_interface& frame_quit() { return zor_interface_slot<Frame_quit_interface>().get(); }
Frame_quit_interface* frame_install_quit(Frame_quit_interface* quit, const char* owner)
{
    return zor_interface_slot<Frame_quit_interface>().install(quit, owner);
}

namespace {

struct Save_list {
    save_info_rec* first = nullptr;
    save_info_rec* last = nullptr;
};

// Appends at the end, so the list keeps the order of the walks. Exactly one of model and node is
// given: with a null model the node is read for its number.
void new_element_in_save_list(Save_list& list, Quit_element_kind kind, Zor_object* model, zor_node_rec* node,
                              Zor_basket_rec* basket)
{
    static const char* const kind_names[] = {"model", "external_layer", "uda", "udot"};
    auto* element = new save_info_rec;
    element->kind = kind;
    // The kind is the index into kind_names, so the names must follow the order of
    // Quit_element_kind.
    element->blob_type = dbm_blob_kind(kind_names[static_cast<int>(kind)]);
    if (model != nullptr)
        element->info_union.model = model;
    else
        element->info_union.node = node;
    element->basket_to_save = basket;
    // Read after info_union is filled, because dui_quit_own_name takes the name from there.
    element->seen_name = dui_quit_own_name(element);
    element->seen_number = model != nullptr ? model->get_unique_nr() : static_cast<uint32_t>(node->number);
    element->prev = list.last;
    if (list.last != nullptr)
        list.last->next = element;
    else
        list.first = element;
    list.last = element;
}

bool model_must_be_saved(const Zor_object* model)
{
    const Zor_basket_rec* basket = model->get_user_rec();
    return !model->deleted_on() && basket != nullptr && !basket->read_only && !basket->hidden_model;
}

// Unlike a model, a layer must be marked external and must not lie directly in the root basket.
bool external_layer_must_be_saved(const Zor_object* layer)
{
    const Zor_basket_rec* basket = layer->get_user_rec();
    return !layer->deleted_on() && basket != nullptr && basket->external && !basket->read_only &&
           layer->get_basket() != dbm_global_basket();
}

Zor_basket_rec* definition_basket(zor_node_rec* node)
{
    auto* record = static_cast<Zor_user_definition_rec*>(dbm_get_info_from_node(node, glob_udot_or_uda_info_id));
    return record != nullptr ? record->basket : nullptr;
}

// A definition without a file name is left out, so its row never needs a file choice.
bool udot_or_uda_must_be_saved(zor_node_rec* node, bool object_type)
{
    if (object_type ? !cdl_node_is_udot_node(node) : !cdl_node_is_uda_node(node))
        return false;
    const Zor_basket_rec* basket = definition_basket(node);
    return basket != nullptr && !basket->read_only && !basket->file_name.is_empty();
}

// Carried through the traversals as their void pointer. It lives on the caller's stack, which is
// enough because it is used only during the walk.
struct Visit {
    Save_list* list;
    Quit_element_kind kind;
    bool object_type;
};

void visit_model(Zor_object* object, void* data)
{
    auto* visit = static_cast<Visit*>(data);
    if (model_must_be_saved(object))
        new_element_in_save_list(*visit->list, visit->kind, object, nullptr, object->get_user_rec());
}

void visit_layer(Zor_object* object, void* data)
{
    auto* visit = static_cast<Visit*>(data);
    if (external_layer_must_be_saved(object))
        new_element_in_save_list(*visit->list, visit->kind, object, nullptr, object->get_user_rec());
}

void visit_definition(zor_node_rec* node, void* data)
{
    auto* visit = static_cast<Visit*>(data);
    if (!udot_or_uda_must_be_saved(node, visit->object_type))
        return;
    // Not null, since the test above has already looked at this basket. The flag written to it is
    // what save_element_create_area reads for the "eval" toggle.
    Zor_basket_rec* basket = definition_basket(node);
    // The row shows what the definition record says of the last save.
    basket->saved_evaluated = frame_quit().definition_saved_evaluated(node);
    new_element_in_save_list(*visit->list, visit->kind, nullptr, node, basket);
}

// Every user-defined object type (or action) node of every application.
void traverse_definitions(bool object_type, dbm_node_visit_fn function, void* data)
{
    Zor_applic_array& applications = glob_applic_array();
    for (int i = 0; i < applications.count(); ++i) {
        // An empty slot, or an application without a root or without such nodes, is passed over.
        Zor_application* application = applications[i];
        zor_node_rec* root = application != nullptr ? application->get_root() : nullptr;
        zor_node_rec* first = root == nullptr         ? nullptr
                              : object_type ? cdl_get_objects_of_application(root)
                                            : cdl_get_actions_of_application(root);
        if (first != nullptr)
            dbm_traverse_nodes(first, true, false, false, false, function, data);
    }
}

void collect_definitions(Save_list& list, bool object_type)
{
    Visit visit{&list, object_type ? Quit_element_kind::udot : Quit_element_kind::uda, object_type};
    traverse_definitions(object_type, visit_definition, &visit);
}

// Who is at an address now: compared with what an element saw, never read
// through the element's own (maybe freed) pointers.
struct Seen {
    const Zor_basket_rec* basket;
    std::string name;
    uint32_t number;
};
using Present = std::unordered_map<const void*, Seen>;

// Records each visited object without asking whether it is held. A missing name becomes an empty
// one, as in dui_quit_own_name, so that nameless objects compare equal.
void add_present_object(Zor_object* object, void* data)
{
    const char* name = object->get_flag(flag_name) ? object->get_name() : nullptr;
    static_cast<Present*>(data)->insert_or_assign(
        object, Seen{object->get_user_rec(), name != nullptr ? name : "", object->get_unique_nr()});
}

void add_present_definition(zor_node_rec* node, void* data)
{
    if (Zor_basket_rec* basket = definition_basket(node))
        static_cast<Present*>(data)->insert_or_assign(
            node, Seen{basket, node->name != nullptr ? node->name : "", static_cast<uint32_t>(node->number)});
}

// The address serves as a key only and is not followed, so it may belong to an object that no
// longer exists.
const void* element_address(const save_info_rec* element)
{
    if (element->kind == Quit_element_kind::uda || element->kind == Quit_element_kind::udot)
        return element->info_union.node;
    return element->info_union.model;
}

} // namespace

// Returns null when nothing is held. Models come first, then layers, actions and object types; the
// dialog relies on this grouping for its headings. Without a root basket or "user" node only the
// definitions are collected.
save_info_rec* dui_quit_collect_elements()
{
    Save_list list;
    Zor_basket_rec* root = dbm_global_basket();
    zor_node_rec* user = dbm_basic_object_node("user");
    if (root != nullptr && user != nullptr) {
        Visit models{&list, Quit_element_kind::model, false};
        root->traverse_by_type(user, nullptr, false, false, false, false, visit_model, &models);
        Visit layers{&list, Quit_element_kind::external_layer, false};
        root->traverse_by_type(user, nullptr, true, true, false, false, visit_layer, &layers);
    }
    collect_definitions(list, false);
    collect_definitions(list, true);
    return list.first;
}

// An address alone is not enough, since a new object may get the place of a deleted one. Name and
// number tell the two apart, and a renamed element counts as a different one.
bool dui_quit_same_element(const save_info_rec* a, const save_info_rec* b)
{
    return a->kind == b->kind && element_address(a) == element_address(b) && a->basket_to_save == b->basket_to_save &&
           a->seen_name == b->seen_name && a->seen_number == b->seen_number;
}

// Checks both directions: each offered element must still exist unchanged, and each element held
// now must be among those offered. If A and B are offered and A is saved and released, the list
// still holds; if C becomes held as well, it does not.
bool dui_quit_list_is_current(const save_info_rec* list)
{
    // What there is now, held or not: an element saved in an earlier pass
    // gave up its write access but is still there.
    Present present;
    Zor_basket_rec* root = dbm_global_basket();
    zor_node_rec* user = dbm_basic_object_node("user");
    if (root != nullptr && user != nullptr)
        root->traverse_by_type(user, nullptr, true, true, false, true, add_present_object, &present);
    traverse_definitions(false, add_present_definition, &present);
    traverse_definitions(true, add_present_definition, &present);
    for (const save_info_rec* element = list; element != nullptr; element = element->next) {
        const auto there = present.find(element_address(element));
        if (there == present.end() || there->second.basket != element->basket_to_save ||
            there->second.name != element->seen_name || there->second.number != element->seen_number)
            return false;
    }
    // A second list made just for the comparison; it is freed below whatever the outcome.
    save_info_rec* now = dui_quit_collect_elements();
    bool current = true;
    for (const save_info_rec* held = now; held != nullptr && current; held = held->next) {
        const save_info_rec* offered = list;
        while (offered != nullptr && !dui_quit_same_element(offered, held))
            offered = offered->next;
        current = offered != nullptr;
    }
    dui_quit_free_list(now);
    return current;
}

// Deletes the rows with the file choices they still own. Baskets, objects and nodes are only
// pointed to and stay. A null list is allowed.
void dui_quit_free_list(save_info_rec* list)
{
    while (list != nullptr) {
        save_info_rec* next = list->next;
        if (list->symb_name != nullptr)
            dbm_delete_value(list->symb_name);
        delete list;
        list = next;
    }
}

// Returns an empty string instead of null, so callers can compare or copy the result without a
// test.
const char* dui_quit_own_name(const save_info_rec* element)
{
    const char* name = nullptr;
    if (element->kind == Quit_element_kind::uda || element->kind == Quit_element_kind::udot) {
        name = element->info_union.node != nullptr ? element->info_union.node->name : nullptr;
    } else if (const Zor_object* object = element->info_union.model) {
        if (object->get_flag(flag_name))
            name = object->get_name();
    }
    return name != nullptr ? name : "";
}

// The text to show: a nameless element gets the catalogue's blank label here, while seen_name
// keeps the empty string for comparisons.
const char* dui_quit_element_name(const save_info_rec* element)
{
    const char* name = dui_quit_own_name(element);
    if (*name != 0)
        return name;
    return mes_get_catalog_text(dbm_find_application("basic"), 79, MES_LABEL, "< blank >");
}
