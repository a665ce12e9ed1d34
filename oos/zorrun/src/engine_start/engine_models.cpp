// The models of the command line: each name is located, reserved (or opened
// read-only) and loaded into a model of its own; a name that is no model
// gives a new empty model; the first argument that is an option the scan
// did not accept ends the loop with a report.

#include "engine_start/engine_start.h"

#include "basic_image/v_image.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_load_table.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_modes.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "dialog/dia_support.h"
#include "file_io/fil_input.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_recent.h"
#include "frame_main/dui_layout.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <memory>
#include <string>
#include <vector>

std::string engine_model_base_name(const std::string& text)
{
    std::string name = text;
    while (!name.empty() && name.back() == '/')
        name.pop_back();
    if (const auto slash = name.rfind('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot != 0)
        name.erase(dot);
    return name;
}

namespace {

Zor_application* basic_application() { return dbm_find_application("basic"); }

// The options the scan did not accept, with everything after them: one
// report; the loop ends.
void report_invalid_options(int first)
{
    std::string text;
    for (int i = first; i < fut_main_argc && i < fut_max_args; ++i)
        text += std::string(fut_main_argv[i]) + " ";
    if (fut_batch) {
        const char* shown = mes_translate_message(
            nullptr, 4, MES_WARNING, "Unknown or invalid start option (perhaps argument missing) :\n%s\n", text.c_str());
        mes_printf("%s", shown != nullptr ? shown : "");
        mes_flush();
        engine_fail(Engine_failure::command_line, "unknown or invalid start option (perhaps argument missing): " + text);
        return;
    }
    const int answer = dia_popup_choice_message(
        nullptr, 17, MES_QUESTION,
        "Unknown or invalid start option (perhaps argument missing) :\n%s\n[Continue] [Help] [Stop program]",
        text.c_str());
    if (answer == 2) {
        bool stop = false;
        engine_print_usage(true, &stop);
        if (stop)
            engine_end(0);
    } else if (answer == 3) {
        engine_end(0);
    }
}

// Message 99 "NAME  not loaded"; a long name stands on a line of its own.
void report_not_loaded(std::string path)
{
    if (path.size() > 30)
        path += "\n";
    mes_report_error(basic_application(), 99, MES_WARNING, "%s  not loaded", path.c_str());
}

struct Located {
    Zor_value* name = nullptr; // the symbolic name
    Zor_dynstring path;        // resolved
    zor_node_rec* kind = nullptr;
    bool reserved_for_write = false;
};

// Finds the name as a file of the kind and reserves it (or opens it
// read-only); false when it is none or cannot be had.
bool locate(Located& found, zor_node_rec* kind, bool read_only)
{
    if (kind == nullptr || !loc_exists_zor_blob(true, found.name, 0, kind))
        return false;
    found.kind = kind;
    if (read_only)
        return loc_preread_zor_blob(true, found.name, 0, &found.path, kind);
    found.reserved_for_write = loc_checkout_zor_blob(true, found.name, 0, &found.path, kind);
    return found.reserved_for_write;
}

// A model that names an application this program lacks is not loaded
// (message 287); its reservation is given back.
bool has_applications(Located& found)
{
    if (loc_check_applications(found.path.content(), true))
        return true;
    if (found.reserved_for_write)
        loc_uncheckout_zor_blob(found.path.content(), found.name, found.kind);
    else
        loc_postread_zor_blob(found.path.content(), found.name, found.kind);
    engine_fail(Engine_failure::model, std::string("the model ") + found.path.content() +
                                           " needs an application this program does not have");
    return false;
}

// Offers a model of the former generation to the applications in their
// order; the first that converts it names the converted file. The old file
// is read-reserved for the conversion and given back after it.
bool convert_former(const Located& former, Located* converted)
{
    zor_node_rec* kind = dbm_blob_kind("vek");
    Zor_dynstring path;
    if (kind == nullptr || !loc_preread_zor_blob(true, former.name, 0, &path, kind))
        return false;
    bool made = false;
    std::string name;
    Zor_applic_array& applications = glob_applic_array();
    for (int i = 0; i < applications.count() && !made; ++i) {
        // Room for any path an application writes, and a terminator.
        std::vector<char> buffer(4097, 0);
        if (applications[i] != nullptr && applications[i]->CONVERT_FILE(path.content(), buffer.data(), false)) {
            buffer.back() = 0;
            name = buffer.data();
            made = true;
        }
    }
    loc_postread_zor_blob(path.content(), former.name, kind);
    return made && loc_string_to_symb_name(&converted->name, name.c_str(), dbm_blob_kind("model"));
}

void make_new_model(Engine_state& state, const std::string& text)
{
    mes_report_error(basic_application(), 93, MES_WARNING,
                     "File  %s  is not a Tarsel model, a new model will be initialised", text.c_str());
    const std::string base = engine_model_base_name(text);
    // With "-writeback" the new model goes to the file that was named: the
    // run's work is not to be lost for want of a file name.
    Zor_dynstring path;
    if (fut_writeback)
        fut_extend_filename(Zor_dynstring(text.c_str()), &path);
    Zor_object* model =
        dbm_new_model(base.c_str(), path.content() != nullptr ? path.content() : "", true, true, nullptr,
                      dbm_blob_kind("model"));
    if (model == nullptr)
        return;
    if (Zor_basket_rec* basket = model->get_user_rec()) {
        basket->read_only = false;
        dbm_set_active_basket(basket);
    }
    state.model_in_place = true;
}

// Reads the located model into a new model object; true when it loaded.
bool load(Engine_state& state, const std::string& text, Located& found, bool read_only)
{
    zor_boolean graphics = state.display;
    dui_prepare_gui(&graphics);
    const zor_boolean loading = dbm_loading_model;
    dbm_loading_model = true;
    // Objects renumbered by this load are found under their former numbers
    // while it lasts (a model loaded beside a copy of itself).
    Dbm_number_table* previous_numbers = dbm_create_renumber_table();
    const std::string base = engine_model_base_name(text);
    Zor_object* model = dbm_new_model(base.c_str(), found.path.content(), true, true, nullptr, found.kind);
    bool loaded = false;
    if (model != nullptr) {
        Zor_basket_rec* basket = model->get_user_rec();
        dbm_set_active_basket(basket);
        {
            Zor_fil_model_input_class reader(found.kind, basket, found.path.content(), read_only,
                                             Zor_fil_model_input_class::source_file, nullptr, true);
            if (reader.ok())
                reader.read(read_only, true);
            loaded = reader.ok();
        }
        if (loaded) {
            ZorRecentFileList::Add(found.path.content(), true);
            basket->read_only = read_only;
            // The model knows its file, as one the load command read: a save
            // that keeps write access reserves it again by this name.
            loc_set_symb_name(found.name, found.kind, model);
            if (fut_cleanup)
                dbm_cleanup_basket(basket);
            // The active layer's mark is a user attribute: a model whose
            // objects hold none is not walked for it.
            static zor_boolean activate = true;
            zor_node_rec* layer = dbm_basic_object_node("user");
            if (layer != nullptr && basket->holds_user_attributes())
                basket->traverse_by_type(layer, dbm_restore_active_layer, &activate);
        }
    }
    if (!loaded) {
        // A fresh start-up model takes the place of the half-loaded one.
        Zor_object* previous = state.std_model;
        state.std_model = dbm_new_model("std", "", true, true, nullptr, dbm_blob_kind("model"));
        if (state.std_model != nullptr)
            dbm_set_active_basket(state.std_model->get_user_rec());
        if (model != nullptr)
            dbm_free_object(model, 1);
        if (previous != nullptr)
            dbm_free_object(previous, 1);
        // Named as the command line names it.
        report_not_loaded(text);
        engine_fail(Engine_failure::model, "the model " + text + " was not loaded");
        if (found.reserved_for_write)
            loc_uncheckout_zor_blob(found.path.content(), found.name, found.kind);
    }
    loc_postread_zor_blob(found.path.content(), found.name, found.kind);
    dbm_loading_model = loading;
    dbm_delete_renumber_table(previous_numbers);
    return loaded;
}

} // namespace

void engine_load_command_line_models(Engine_state& state)
{
    zor_node_rec* model_kind = dbm_blob_kind("model");
    for (int i = 1; i < fut_main_argc && i < fut_max_args; ++i) {
        const std::string text = fut_main_argv[i];
        if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
            report_invalid_options(i);
            return;
        }
        const bool read_only = static_cast<std::size_t>(i) < state.read_only_model.size() && state.read_only_model[std::size_t(i)];
        Located found;
        const std::string in_tables = engine_find_in_location_tables(text);
        if (!loc_string_to_symb_name(&found.name, in_tables.empty() ? text.c_str() : in_tables.c_str(), model_kind)) {
            engine_fail(Engine_failure::model, "the name " + text + " names no file");
            continue;
        }
        std::unique_ptr<Zor_value> name_owner(found.name);
        // "name@@N": version N of the file's stored versions.
        Basic_image::select_version(found.name);
        if (locate(found, model_kind, read_only)) {
            if (has_applications(found))
                state.model_in_place = load(state, text, found, read_only);
            continue;
        }
        // The path the name stands for, as the location table resolved it.
        Zor_dynstring resolved = found.path;
        if (resolved.is_empty() && loc_symb_name_to_string(found.name, &resolved, model_kind))
            fut_extend_filename(resolved);
        // A model that another user holds was refused with its reason: it is
        // not loaded, and no new model takes its name.
        if (!read_only && loc_exists_zor_blob(true, found.name, 0, model_kind)) {
            report_not_loaded(resolved.content());
            // Held by another user or not writable here: it can still be read.
            engine_fail(Engine_failure::model, "the model " + text +
                                                   " cannot be reserved for writing (-read_only opens it without writing)");
            continue;
        }
        if (loc_exists_zor_blob(true, found.name, 0, dbm_blob_kind("vek"))) {
            // Older models are converted by an application (the drawing
            // module starts the converter program); the converted model is
            // loaded in their place.
            Located converted;
            std::unique_ptr<Zor_value> converted_owner;
            if (convert_former(found, &converted)) {
                converted_owner.reset(converted.name);
                if (locate(converted, model_kind, read_only) && has_applications(converted)) {
                    state.model_in_place = load(state, text, converted, read_only);
                    continue;
                }
            } else {
                mes_report_error(nullptr, 0, MES_ERROR, "The V3 model  %s  cannot be converted", text.c_str());
            }
            engine_fail(Engine_failure::model, "the V3 model " + text + " cannot be converted");
            state.model_in_place = false;
            continue;
        }
        if (state.line.load_external && locate(found, dbm_blob_kind("external_layer"), false)) {
            if (has_applications(found))
                state.model_in_place = load(state, text, found, false);
            continue;
        }
        // A file that is there but is no model (or a damaged one) is not
        // loaded, in every mode: no new model takes its place, whose save
        // would write over it; a batch run fails.
        if (!resolved.is_empty() && fut_test_access_rights(resolved, 'e') && !fut_is_directory(resolved)) {
            report_not_loaded(resolved.content());
            engine_fail(Engine_failure::model, "the file " + text + " is no model");
            continue;
        }
        make_new_model(state, text);
    }
}
