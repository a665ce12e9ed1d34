#include <gtest/gtest.h>

#include "quit_test_world.h"

#include "dialog/dia_events.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"
#include "file_io/loc_blob.h"

#include <memory>

namespace {

class Comment_display : public Fil_display_interface {
public:
    zor_boolean ask_comment(Zor_dynstring* text) override
    {
        *text = "leaving";
        return true;
    }
};
Comment_display comment_display;

// The saved model of a save command, as the basic module's reference
// values name it: here by the name in the text.
class Saved_models : public Fil_basic_interface {
public:
    Zor_object* referenced_model(Zor_value* value) override
    {
        auto* name = dynamic_cast<Geo_text*>(value);
        return name != nullptr ? dbm_global_basket()->find_object_by_name(name->text.c_str()) : nullptr;
    }
};
Saved_models saved_models;

zor_boolean record_uncheckout(const char* path, Zor_value*, zor_node_rec* type, void*)
{
    quit_released().push_back(std::string(path != nullptr ? path : "") + " " +
                              (type != nullptr && type->name != nullptr ? type->name : "?"));
    return true;
}

// Definition records and their models live as long as the schema; a case
// that ends takes its definitions out of the offer (the nodes stay).
std::vector<std::unique_ptr<Zor_user_definition_rec>> records;
std::vector<zor_node_rec*> definitions;
std::vector<zor_node_rec*> made_nodes;

// The definitions made, with their models, go before the schema; the
// schema goes before the object system's registries do.
void forget_definitions()
{
    for (zor_node_rec* node : definitions)
        dbm_remove_info_from_node(node, glob_udot_or_uda_info_id);
    definitions.clear();
}

class Schema_environment : public ::testing::Environment {
public:
    void SetUp() override { geo_build_schema(); }
    void TearDown() override
    {
        dia_accept_event();
        forget_definitions();
        for (auto& record : records)
            delete record->basket;
        records.clear();
        dbm_reset_global_basket();
        geo_free_schema();
        for (zor_node_rec* node : made_nodes) {
            node->name = nullptr;  // not owned
            node->in_cache = 0;
            dbm_free_node(node);
        }
        made_nodes.clear();
    }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new Schema_environment);

} // namespace

zor_boolean Test_quit::set_saved_element(Zor_value* value, Zor_object* model, zor_node_rec* definition)
{
    auto* text = static_cast<Geo_text*>(value);
    if (model != nullptr)
        text->text = model->get_name() != nullptr ? model->get_name() : "";
    else
        text->text = definition != nullptr && definition->name != nullptr ? definition->name : "";
    return true;
}

Zor_value* Test_quit::new_boolean(zor_boolean on)
{
    auto* value = new Geo_real;
    value->v = on ? 1 : 0;
    return value;
}

std::vector<std::string>& quit_released()
{
    static std::vector<std::string> released;
    return released;
}

void quit_world_install(Test_quit* quit)
{
    geo_build_schema();
    dbm_reset_global_basket();
    frame_install_quit(quit, "test");
    fil_install_display(&comment_display, "test");
    fil_install_basic(&saved_models, "test");
    loc_operations().uncheckout_zor_blob = record_uncheckout;
    quit_released().clear();
    geo_saves().clear();
    geo_failing_saves().clear();
}

void quit_world_uninstall()
{
    forget_definitions();
    loc_operations().uncheckout_zor_blob = loc_default_operations().uncheckout_zor_blob;
    fil_install_display(nullptr, nullptr);
    fil_install_basic(nullptr, nullptr);
    frame_install_quit(nullptr, nullptr);
}

Zor_object* quit_model(const char* name, const char* file)
{
    Zor_object* model = geo_new_model(name);
    model->get_user_rec()->file_name = file;
    return model;
}

Zor_object* quit_external_layer(Zor_object* model, const char* name, const char* file)
{
    Zor_object* layer = dbm_create_object(model->get_user_rec(), geo().o_user);
    layer->set_flag(flag_user_type, true);
    auto* record = new Zor_basket_rec(layer);
    record->pick_through = true;
    record->external = true;
    record->file_name = file;
    layer->set_user_rec(record);
    layer->close(true, true);
    layer->set_name(name, true);
    return layer;
}

zor_node_rec* quit_definition(const char* name, const char* file, bool object_type)
{
    static int32_t next_number = (1 << 27) + 1;
    // The definition's model, outside the root basket as a loaded one is.
    auto* basket = new Zor_basket_rec(nullptr);
    basket->file_name = file;
    basket->definition_model = true;
    zor_node_rec* node = dbm_new_node();
    node->name = name;
    node->typ = object_type ? appl_objects_of_application : appl_actions_of_application;
    node->codeset = object_type ? att_object_user : att_action_user;
    node->number = next_number++;
    node->applic_index = 0;
    auto record = std::make_unique<Zor_user_definition_rec>();
    record->basket = basket;
    dbm_add_info_to_node(node, glob_udot_or_uda_info_id, record.get());
    records.push_back(std::move(record));
    definitions.push_back(node);
    made_nodes.push_back(node);
    dbm_register_user_definition(node);
    return node;
}

std::string quit_list_text(const save_info_rec* list)
{
    static const char* const kinds[] = {"model", "layer", "uda", "udot"};
    std::string text;
    for (const save_info_rec* e = list; e != nullptr; e = e->next) {
        if (!text.empty())
            text += ", ";
        text += std::string(kinds[static_cast<int>(e->kind)]) + " " + dui_quit_element_name(e);
    }
    return text;
}
