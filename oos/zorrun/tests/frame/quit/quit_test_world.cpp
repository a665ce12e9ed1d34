/*
 * Builds the elements the quit dialog offers and records what is done with them. A process first
 * calls quit_world_register or starts the program with the options from quit_world_config_options;
 * each case then runs between quit_world_install and quit_world_uninstall, making its elements in
 * between. Results come back as text by two routes: given-back reservations are collected by a
 * hook as they happen, while saves are read afterwards from the actions of the active model. Nodes
 * and records of definitions outlast their case and are freed by a test environment after the last
 * one.
 */
#include <gtest/gtest.h>

#include "quit_test_world.h"

#include "../module_beside.h"

#include "basic_connect/basic_connect.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_comment.h"
#include "basic_records/v_layer_ref.h"
#include "basic_records/v_model_ref.h"
#include "basic_records/v_sys_globals.h"
#include "basic_records/v_udot_ref.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_group.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dialog/dia_events.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_userdefs.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_symb_name.h"
#include "file_io/loc_type_locator.h"
#include "runtime/fut.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// What the user types when a save asks for its comment (the module's own
// question is a form of the comment value, a dialog of its own).
class Comment_display : public Fil_display_interface {
public:
    zor_boolean ask_comment(Zor_dynstring* text) override
    {
        *text = "leaving";
        // The answer is fixed, so every save whose comment is asked for here shows
        // "comment=leaving" in quit_saves().
        return true;
    }
};
Comment_display comment_display;
// What install replaced, kept so that uninstall can put it back.
Fil_display_interface* display_before = nullptr;

// Cuts the scratch folder off a path, so that expected texts do not depend on its random name:
// "<folder>/data/m1.mod" gives "data/m1.mod". A path that does not start with the folder comes
// back whole.
std::string relative(const std::string& path)
{
    const std::string prefix = quit_folder() + "/";
    return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
}

// The reservations given back are recorded instead of reaching the access
// program: the world's files were never checked out.
zor_boolean record_uncheckout(const char* path, Zor_value*, zor_node_rec* type, void*)
{
    // One entry reads like "data/u1.uda uda"; a null path leaves the part before the blank empty,
    // and a type without a name gives "?".
    quit_released().push_back(relative(path != nullptr ? path : "") + " " +
                              (type != nullptr && type->name != nullptr ? type->name : "?"));
    return true;
}
decltype(Loc_operations::uncheckout_zor_blob) uncheckout_before = nullptr;

// Definition records and their models live as long as the process; a case
// that ends takes its definitions out of the offer (the nodes stay).
std::vector<std::unique_ptr<Zor_user_definition_rec>> records;
// Only the definitions of the running case; made_nodes keeps those of all cases until the process
// ends.
std::vector<zor_node_rec*> definitions;
std::vector<zor_node_rec*> made_nodes;

// Detaches the records without freeing them or the nodes. The list is emptied, so a second call,
// as from the environment's TearDown after an uninstall, does nothing.
void forget_definitions()
{
    for (zor_node_rec* node : definitions)
        dbm_remove_info_from_node(node, glob_udot_or_uda_info_id);
    definitions.clear();
}

class World_environment : public ::testing::Environment {
public:
    // The order matters: the nodes let go of their records first, then the baskets are deleted
    // through the records, which hold them as plain pointers, and only then do the records go.
    void TearDown() override
    {
        dia_accept_event();
        forget_definitions();
        for (auto& record : records)
            delete record->basket;
        records.clear();
        dbm_reset_global_basket();
        for (zor_node_rec* node : made_nodes) {
            node->name = nullptr;  // not owned
            node->in_cache = 0;
            dbm_free_node(node);
        }
        made_nodes.clear();
        // With an error code remove_all reports a failure instead of throwing, so a leftover
        // folder does not fail the run.
        std::error_code ignored;
        std::filesystem::remove_all(quit_folder(), ignored);
    }
};
// Registered during static initialisation, before the tests run; googletest owns the object and
// deletes it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new World_environment);

// Models and layers are named by their object, a definition by its node. A value of another type,
// a null reference or a missing name gives "?".
std::string element_of(const Zor_value* value)
{
    const Zor_object* object = nullptr;
    if (const auto* m = dynamic_cast<const Basic_model_ref*>(value))
        object = m->model;
    else if (const auto* l = dynamic_cast<const Basic_layer_ref*>(value))
        object = l->layer;
    else if (const auto* t = dynamic_cast<const Basic_udot_ref*>(value))
        return t->node != nullptr && t->node->name != nullptr ? t->node->name : "?";
    return object != nullptr && object->get_name() != nullptr ? object->get_name() : "?";
}

// Called for each action of the traversed basket; data is the std::vector<std::string> that
// receives one line per save command. Other actions are passed over.
void describe_save(Zor_action* action, void* data)
{
    const zor_node_rec* node = action->get_node();
    if (node != &n_basic_model_save && node != &n_basic_layer_save_externa && node != &n_basic_uda_save &&
        node != &n_basic_udo_save)
        return;
    // These stand for parameters not found. A layer's save shows "eval=-" because no eval flag was
    // read from it, which differs from "eval=0", a flag that is off.
    std::string element = "?", eval = "-", keep = "?", fname = "?", comment = "?";
    for (Zor_par* par = action->get_pars(); par != nullptr; par = par->get_next()) {
        const zor_node_rec* par_node = par->get_node();
        const Zor_value* value = par->get_value();
        if (par_node == nullptr || par_node->name == nullptr || value == nullptr)
            continue;
        const std::string name = par_node->name;
        const auto* flag = dynamic_cast<const Basic_boolean*>(value);
        // The save commands name their element parameter differently, so all three names lead to
        // the same field.
        if (name == "model" || name == "layer" || name == "name")
            element = element_of(value);
        else if (name == "eval" && flag != nullptr)
            eval = flag->data ? "1" : "0";
        else if (name == "keep_write_access" && flag != nullptr)
            keep = flag->data ? "1" : "0";
        else if (name == "fname")
            fname = relative(loc_symbolic_name_text(value).content());
        else if (const auto* text = dynamic_cast<const Basic_comment*>(value); name == "comment" && text != nullptr)
            comment = text->data.content();
    }
    static_cast<std::vector<std::string>*>(data)->push_back(std::string(node->name) + " " + element + " eval=" +
                                                           eval + " keep=" + keep + " fname=" + fname +
                                                           " comment=" + comment);
}

} // namespace

const std::string& quit_folder()
{
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp overwrites the six X's in place, so the pattern itself becomes the folder's
        // path. The static runs this once, which gives all cases of a process the same folder.
        std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/quit_world_XXXXXX";
        return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }();
    return folder;
}

std::string quit_path(const std::string& file) { return quit_folder() + "/" + file; }

void quit_world_register()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    std::filesystem::create_directories(quit_path("site"));
    std::filesystem::create_directories(quit_path("user"));
    fut_config_dir = quit_path("site").c_str();
    fut_config_dir_user = quit_path("user").c_str();
    // As the program's start-up does before the module answers.
    glob_type_locator().init();
    fil_connect_object_system();
    frame_test_register_module();
    basic_connect_install();
}

std::vector<std::string> quit_world_config_options()
{
    std::filesystem::create_directories(quit_path("site"));
    std::filesystem::create_directories(quit_path("user"));
    return {"-config_dir", quit_path("site"), "-config_dir_user", quit_path("user")};
}

std::vector<std::string>& quit_released()
{
    static std::vector<std::string> released;
    return released;
}

std::vector<std::string> quit_saves()
{
    std::vector<std::string> saves;
    // Only the active model is searched: saves kept in another model are not listed, and without
    // an active one the list is empty.
    if (Zor_basket_rec* active = dbm_get_active_basket())
        active->traverse_actions(describe_save, &saves);
    return saves;
}

void quit_world_install()
{
    dbm_reset_global_basket();
    // The histories kept for the models that went: a later model at the
    // same address must not be held to one.
    glob_zor_history.remove_all_histories();
    // Only "data" is made here. A case that wants a save to fail names a folder that does not
    // exist, such as "missing/m1.mod".
    std::filesystem::create_directories(quit_path("data"));
    display_before = fil_install_display(&comment_display, "test");
    // Install and uninstall must alternate: a second install in a row would remember the recorder
    // itself as the earlier function, and uninstall could no longer restore the real one.
    uncheckout_before = loc_operations().uncheckout_zor_blob;
    loc_operations().uncheckout_zor_blob = record_uncheckout;
    // A case may switch this on, so it is reset both here and in uninstall.
    glob_system_globals().set_save_unevaluated(false);
    quit_released().clear();
}

void quit_world_uninstall()
{
    forget_definitions();
    loc_operations().uncheckout_zor_blob = uncheckout_before;
    fil_install_display(display_before, "test");
    glob_system_globals().set_save_unevaluated(false);
}

namespace {
// The path of a stored element; its file is there (empty) when its folder
// is, as the file of a loaded element is.
std::string stored_file(const char* file)
{
    // An empty name stays empty; joined to the folder it would look like a stored file.
    if (*file == 0)
        return "";
    const std::string path = quit_path(file);
    // The stream creates the file, or empties an existing one, and closes it at once. Without the
    // parent folder the path is still returned but nothing is created.
    if (std::filesystem::is_directory(std::filesystem::path(path).parent_path()))
        std::ofstream{path};
    return path;
}
} // namespace

Zor_object* quit_model(const char* name, const char* file)
{
    Zor_object* model = geo_new_model(name);
    Zor_basket_rec* basket = model->get_user_rec();
    // Writable is what makes the model count as reserved; a case sets read_only again for one the
    // dialog must leave out.
    basket->read_only = false;
    basket->file_name = stored_file(file).c_str();
    return model;
}

Zor_object* quit_external_layer(Zor_object* model, const char* name, const char* file)
{
    // The layer is an object in the model's basket, while its own basket carries the external mark
    // and the file.
    Zor_object* layer = dbm_create_object(model->get_user_rec(), &n_basic_user);
    Zor_basket_rec* content = layer->get_user_rec();
    content->pick_through = true;
    content->external = true;
    content->read_only = false;
    content->file_name = stored_file(file).c_str();
    layer->set_name(name, false);
    layer->close(false, true);
    return layer;
}

zor_node_rec* quit_definition(const char* name, const char* file, bool object_type)
{
    // Static, because the nodes of earlier cases stay: the first definition gets 134217729, the
    // next 134217730, and no number comes twice.
    static int32_t next_number = (1 << 27) + 1;
    // The definition's model, outside the root basket as a loaded one is.
    auto* basket = new Zor_basket_rec(nullptr);
    basket->file_name = stored_file(file).c_str();
    basket->definition_model = true;
    zor_node_rec* node = dbm_new_node();
    node->name = name;
    node->typ = object_type ? appl_objects_of_application : appl_actions_of_application;
    node->codeset = object_type ? att_object_user : att_action_user;
    node->number = next_number++;
    node->applic_index = 0;
    auto record = std::make_unique<Zor_user_definition_rec>();
    record->basket = basket;
    // The node gets a plain pointer; ownership moves to the records list below, which leaves the
    // record's address unchanged.
    dbm_add_info_to_node(node, glob_udot_or_uda_info_id, record.get());
    records.push_back(std::move(record));
    definitions.push_back(node);
    made_nodes.push_back(node);
    // Registered last, when the name, number, type and record are all in place.
    dbm_register_user_definition(node);
    return node;
}

std::string quit_list_text(const save_info_rec* list)
{
    // Indexed by the numeric value of the element's kind, so the order must follow that
    // enumeration.
    static const char* const kinds[] = {"model", "layer", "uda", "udot"};
    std::string text;
    for (const save_info_rec* e = list; e != nullptr; e = e->next) {
        if (!text.empty())
            text += ", ";
        text += std::string(kinds[static_cast<int>(e->kind)]) + " " + dui_quit_element_name(e);
    }
    return text;
}
