// The script view of the application: the global name source and the
// helpers shared by the attribute declarations of the program, model
// objects, actions, nodes, windows and containers.

#include "pcl/run_attrib.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/id_manager.h"
#include "runtime/zor_rgb_list.h"
#include "runtime/zor_version.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

bool run_attrib_provided(const char* type, Kex_symbol_rec* object, const char* name, const char* suffix,
                         Kex_symbol_rec* result)
{
    return pcl_attributes().get(type, object, name, suffix != nullptr ? suffix : "", result);
}

bool run_attrib_provide_set(const char* type, Kex_symbol_rec* object, const char* name, const char* suffix,
                            Kex_symbol_rec* value)
{
    return pcl_attributes().set(type, object, name, suffix != nullptr ? suffix : "", value);
}

zor_node_rec* run_attrib_basic_node(const char* name)
{
    Zor_application* basic = dbm_find_application("basic");
    if (basic == nullptr)
        return nullptr;
    for (int kind : {appl_events_of_application, appl_actions_of_application}) {
        zor_node_rec* node = dbm_find_node_by_name(kind, name);
        if (node != nullptr && (node->number >> 14) == basic->get_number())
            return node;
    }
    return dbm_basic_enum_field(name);
}

int32_t run_attrib_node_event(const char* node_name, Zor_object* object, int32_t mode, int32_t value)
{
    Pcl_node_event_query query;
    query.mode = mode;
    query.object = object;
    query.value = mode == 1 ? 0 : value;
    zor_node_rec* node = run_attrib_basic_node(node_name);
    if (node == nullptr)
        return query.value;
    Zor_applic_array& applications = glob_applic_array();
    for (int i = 0; i < applications.count(); ++i)
        if (Zor_application* application = applications[i])
            application->handle_node_event(node, &query);
    return query.value;
}

void run_attrib_expanded_number(uint32_t number, Kex_symbol_rec* result)
{
    kex_init_group_return(result);
    if (number == 0)
        return;
    int32_t words[3] = {0, 0, 0};
    if (!glob_id_manager.get_session_words(int((number >> 16) & 0xfff), &words[0], &words[1], &words[2]))
        words[0] = words[1] = words[2] = 0;
    Kex_symbol_rec part;
    for (int32_t w : words) {
        part.set_integer(w);
        kex_store_group_symbol(result, &part);
    }
    part.set_integer(int32_t(number & 0xffff));
    kex_store_group_symbol(result, &part);
}

namespace {

bool listed_model(const Zor_object* object)
{
    const Zor_basket_rec* record = object->get_user_rec();
    return object->get_flag(flag_user_type) && !object->deleted_on() && (record == nullptr || !record->hidden_model);
}

// The names that programs use for the application as a whole.
void main_source_lookup(const char* name, Kex_symbol_rec* result)
{
    Zor_basket_rec* root = dbm_global_basket();
    Zor_basket_rec* active = dbm_get_active_basket();
    // The one program object (its element only marks the cell as set).
    if (std::strcmp(name, "program") == 0) {
        result->set_object(&kex_program_type, static_cast<void*>(&kex_program_type));
        return;
    }
    if (std::strcmp(name, "application") == 0) {
        if (zor_node_rec* node = glob_application_description())
            result->set_object(&kex_node_type, node);
        return;
    }
    if (std::strcmp(name, "active_layer") == 0) {
        if (active != nullptr && active->get_owner() != nullptr)
            result->set_object(&kex_zor_object_type, active->get_owner());
        return;
    }
    if (std::strcmp(name, "top") == 0) {
        Zor_basket_rec* model = active != nullptr ? active->get_model() : nullptr;
        if (model != nullptr && model->get_owner() != nullptr)
            result->set_object(&kex_zor_object_type, model->get_owner());
        return;
    }
    if (std::strcmp(name, "models") == 0) {
        kex_init_group_return(result);
        for (Zor_object* o = root->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (listed_model(o))
                kex_store_group_object(result, &kex_zor_object_type, o);
        return;
    }
    if (std::strcmp(name, "root") == 0) {
        result->set_object(&kex_container_value_type, root);
        return;
    }
    // The numbered colours, as the one "rgb list" (its element only marks
    // the cell as set).
    if (std::strcmp(name, "rgb_table") == 0) {
        result->set_object(&kex_rgb_list_type, &zor_rgb_state());
        return;
    }
    Zor_object* model = root->find_object_by_name(name);
    if (model != nullptr && listed_model(model)) {
        result->set_object(&kex_zor_object_type, model);
        return;
    }
    Zor_basket_rec* current = active != nullptr ? active->get_model() : nullptr;
    if (current != nullptr) {
        if (Zor_object* object = current->find_object_by_name(name)) {
            result->set_object(&kex_zor_object_type, object);
            return;
        }
    }
}

Kex_symbol_source main_source("main_source", main_source_lookup);

// The two read-only attributes of the numbered colours: their count, and
// "value_<n>" the colour of number n as {red, green, blue} (a special colour
// gives its plain channels; a number not below the count gives nothing).
// They belong to the colour list, which declares them with its type; they
// stand here beside the application's own 262 because the colour list
// lives in the runtime, below the interpreter.
void rgb_nr_values(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    result->set_integer(Zor_rgb_list::get_nr_rgb_values());
}

void rgb_value(Kex_symbol_rec*, const char* suffix, Kex_symbol_rec* result)
{
    if (suffix == nullptr || *suffix == '\0')
        return;
    char* end = nullptr;
    const long number = std::strtol(suffix, &end, 10);
    std::uint32_t word = 0;
    if (*end != '\0' || number < 0 || number >= Zor_rgb_list::get_nr_rgb_values() ||
        !col_get_color_by_number(static_cast<int>(number), &word))
        return;
    kex_init_group_return(result);
    Kex_symbol_rec part;
    for (int channel : {col_red(word), col_green(word), col_blue(word)}) {
        part.set_integer(channel);
        kex_store_group_symbol(result, &part);
    }
}

Kex_attrib_decl rgb_list_declarations[] = {
    {"nr_rgb_values", &kex_rgb_list_type, rgb_nr_values},
    {"value_*", &kex_rgb_list_type, rgb_value},
};
Zor_version version("run_attrib", __DATE__, __TIME__);

}  // namespace

void run_attrib_program_link_unit();
void run_attrib_object_link_unit();
void run_attrib_action_link_unit();
void run_attrib_node_link_unit();
void run_attrib_window_link_unit();

void run_attrib_link_units()
{
    run_attrib_program_link_unit();
    run_attrib_object_link_unit();
    run_attrib_action_link_unit();
    run_attrib_node_link_unit();
    run_attrib_window_link_unit();
}
