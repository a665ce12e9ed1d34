// "model_add" reads a model file into a new layer of an open model, named
// after the file, with new unique numbers; "model_merge" reads it straight
// into the model and keeps the file's numbers. A read that fails takes away
// only what it brought: the new layer, or the objects and actions the merge
// made; the user's model stays open as it was.

#include "commands/s_model_read_into.h"
#include "commands/s_model_support.h"

#include "basic_core/basic_classes_actions_input.h"
#include "basic_core/o_user.h"
#include "basic_core/s_command_ui.h"
#include "basic_core/s_model_predicates.h"
#include "basic_core/s_view_windows.h"
#include "basic_image/v_image.h"
#include "basic_records/v_filename.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "dbm/zor_action.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/loc_blob.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <string>
#include <unordered_set>
#include <vector>

using namespace basic_cmd;

namespace {

zor_boolean saved_fit_flag = false;

// The layer's name: the file's full name cut at the first ".<model
// extension>", without its directory, at most 31 characters.
std::string layer_name_of(Zor_value* file)
{
    std::string name = full_name(file).content() != nullptr ? full_name(file).content() : "";
    const char* extension = loc_extension_of_type(model_kind());
    if (extension != nullptr && *extension != 0) {
        const auto cut = name.find(std::string(".") + extension);
        if (cut != std::string::npos)
            name.erase(cut);
    }
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (name.size() > 31)
        name.resize(31);
    return name;
}

bool make_layer(Basic_read_into& read)
{
    Zor_basket_rec* home = dbm_get_active_basket();
    if (home == nullptr || !dbm_same_top_model(home, basket_of(read.target)))
        home = basket_of(read.target);
    Zor_object* layer = dbm_create_object(home, &n_basic_user);
    if (layer == nullptr || layer->get_user_rec() == nullptr)
        return false;
    layer->get_user_rec()->pick_through = true;
    layer->set_name(read.layer_name, true);
    layer->close(false, true);
    read.layer = layer;
    read.reading = layer->get_user_rec();
    return true;
}

}  // namespace

void Basic_model_add::EXECUTE(zor_boolean& ok)
{
    zor_boolean found = false;
    Zor_value* from = select_value_par(&n_basic_model_add_from, found);
    Zor_object* target = model_of(this, n_basic_model_add_to);
    if (!ok)
        return;
    Zor_basket_rec* active = dbm_get_active_basket();
    const std::string name = layer_name_of(from);
    Basic_read_into read;
    read.file = from;
    read.target = target;
    read.keep_numbers = false;
    read.layer_name = name.c_str();
    read.make_reading_basket = make_layer;
    // The file's views that were on screen open no windows: the target's
    // viewports take their layers' flags instead.
    const Basic_read_view_collector file_views;
    const Basic_read_outcome outcome = basic_read_into_model(read);
    bool added = outcome == Basic_read_outcome::read;
    if (added && read.layer != nullptr) {
        // The layer holds the file's content; it is no file of its own.
        read.layer->get_user_rec()->file_name = "";
        if (!basic_layer_is_addable(read.layer)) {
            mes_report_error(application(), 22, MES_ERROR,
                             "The specified file is too complex for adding to\n(e.g. contains extern layers)");
            added = false;
        }
    } else if (outcome == Basic_read_outcome::failed) {
        mes_report_error(application(), 21, MES_ERROR,
                         "Couldn't add the specified file.\n\nMaybe it is too complex for adding to\n(e.g. contains "
                         "extern layers)");
    }
    if (!added) {
        if (read.layer != nullptr)
            dbm_free_object(read.layer, 1);
        ok = false;
    } else if (auto* layer = dynamic_cast<Basic_user*>(read.layer)) {
        // The file's views stay as named views of the layer; the layer
        // and its sublayers join the target's views, with the flags the
        // file's views on screen gave them.
        basic_layer_adopt_read_views(layer, file_views.views());
        layer->add_to_views();
        basic_layer_join_named_views(layer);
        basic_copy_layer_flags_to_views(layer, file_views.views());
    }
    if (active != nullptr && !dbm_reference_is_dangling(active))
        set_active_layer(active);
}

void Basic_model_add_from::PRE_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (!interactive(reason))
        return;
    change_value<Zor_value>(this, [](Zor_value& value) {
        set_model_extension(&value);
        loc_set_blob_io_reason(&value, model_kind(), &loc_reason_read);
        if (auto* name = dynamic_cast<Basic_filename*>(&value); name != nullptr && !fut_batch)
            name->preview = true;
    });
}

void Basic_model_merge::EXECUTE(zor_boolean& ok)
{
    basic_command_ui().set_fit_form_to_content(saved_fit_flag);
    zor_boolean found = false;
    Zor_value* from = select_value_par(&n_basic_model_merge_from, found);
    Zor_object* target = model_of(this, n_basic_model_merge_to);
    if (!ok)
        return;
    Zor_basket_rec* basket = basket_of(target);
    if (basket == nullptr || from == nullptr) {
        ok = false;
        return;
    }
    // A stored version is read from a file of its own, removed afterwards.
    const Zor_dynstring asked = full_name(from);
    if (!Basic_image::extract_version(from)) {
        ok = false;
        return;
    }
    const Zor_dynstring extracted = full_name(from);
    const bool temporary = !(extracted == asked) && !extracted.is_empty();
    // What was there before: a failed merge takes away only what it made.
    std::unordered_set<const void*> before;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        before.insert(o);
    for (Zor_action* a = basket->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
        before.insert(a);
    Basic_read_into read;
    read.file = from;
    read.target = target;
    read.reading = basket;
    read.keep_numbers = true;
    const Basic_read_outcome outcome = basic_read_into_model(read);
    if (outcome != Basic_read_outcome::read) {
        if (outcome == Basic_read_outcome::failed) {
            std::vector<Zor_action*> new_actions;
            for (Zor_action* a = basket->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
                if (before.count(a) == 0)
                    new_actions.push_back(a);
            for (Zor_action* a : new_actions)
                dbm_free_action(a, false, false);
            std::vector<Zor_object*> new_objects;
            for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
                if (before.count(o) == 0)
                    new_objects.push_back(o);
            for (auto it = new_objects.rbegin(); it != new_objects.rend(); ++it)
                dbm_free_object(*it, 1);
        }
        ok = false;
    } else {
        // The layers the file brought join the target's views.
        for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (auto* layer = dynamic_cast<Basic_user*>(o); layer != nullptr && before.count(o) == 0 && o->is_layer())
                layer->add_to_views();
    }
    if (temporary) {
        Zor_dynstring path;
        fut_extend_filename(extracted, &path);
        if (!path.is_empty() && ::remove(path.content()) == 0) {
            mes_printf(">>>> removed %s\n", path.content());
            mes_flush();
        }
    }
}

void Basic_model_merge_from::PRE_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (!interactive(reason))
        return;
    saved_fit_flag = basic_command_ui().set_fit_form_to_content(true);
    change_value<Zor_value>(this, [](Zor_value& value) {
        set_model_extension(&value);
        loc_set_blob_io_reason(&value, model_kind(), &loc_reason_read);
        if (auto* name = dynamic_cast<Basic_filename*>(&value)) {
            if (!fut_batch)
                name->preview = true;
            name->version_button = true;
            name->version = "";
        }
    });
}
