// The master commands of user-defined actions and object types: each
// provides the master model of a new definition (a new model, a copy of a
// layer or of a type's master, or a model itself) and starts definition
// mode on it.

#include "commands/s_model_support.h"
#include "commands/s_ud_state.h"

#include "basic_core/basic_classes_actions_group.h"
#include "basic_core/s_command_ui.h"
#include "basic_core/s_ud_frame.h"
#include "basic_core/v_user_rec.h"
#include "basic_records/v_layer_ref.h"
#include "basic_records/v_model_ref.h"
#include "basic_records/v_shortstring.h"
#include "basic_records/v_udot_ref.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/dbm_models.h"
#include "dbm/dbm_services.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "file_io/loc_blob.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"

#include <vector>

using namespace basic_cmd;

namespace {

// Gives null, after a warning, when the name is unset or empty, so callers need only test for
// null. The text returned is the parameter value's own, not a copy.
const char* name_given(const Zor_action* action, zor_node_rec& node)
{
    const auto* name = value_of<Basic_shortstring>(action, node);
    if (name == nullptr || name->text[0] == 0) {
        mes_report_error(application(), 33, MES_WARNING, "No name was specified");
        return nullptr;
    }
    return name->text;
}

// The master's basket is a definition's, writable and the active layer.
Zor_basket_rec* prepare_master(Zor_object* model)
{
    // Content that is not a Basic_user_rec gives null before any flag or the active layer has been
    // changed.
    auto* basket = dynamic_cast<Basic_user_rec*>(basket_of(model));
    if (basket == nullptr)
        return nullptr;
    basket->user_def_basket = true;
    basket->read_only = false;
    set_active_layer(basket);
    return basket;
}

// Starts a definition on an empty model. The basket is made writable and active before the window
// opens and definition mode begins on it. It is also noted in the mode as a new master: define
// compares the definition's basket with that note to decide whether to number the master's
// elements from the definition's number.
bool master_new(Zor_action* action, bool udot, zor_node_rec& name_node)
{
    const char* name = name_given(action, name_node);
    if (name == nullptr)
        return false;
    Zor_object* model = dbm_new_model(name, nullptr, true, false, action, kind(udot ? "udot" : "uda"));
    Zor_basket_rec* basket = prepare_master(model);
    if (basket == nullptr)
        return false;
    basic_ud_open_master_window(model);
    basic_ud_begin_definition(udot, basket);
    (udot ? basic_ud_mode().new_udot_master : basic_ud_mode().new_uda_master) = basket;
    return true;
}

// A new master filled with a copy of a basket.
bool master_copy(Zor_action* action, bool udot, const char* name, Zor_basket_rec* source, bool init_applications)
{
    // Also catches a layer parameter that is not set, before a model is created that would have to
    // be removed again.
    if (source == nullptr)
        return false;
    // The flag is true for a copy of a type's master and false for a copy of a layer; it also
    // decides below whether a master window is opened.
    Zor_object* model = dbm_new_model(name, nullptr, init_applications, false, action, nullptr);
    Zor_basket_rec* basket = prepare_master(model);
    if (basket == nullptr || !dbm_copy_basket_by_file(basket, source, true, false, true, dbm_invalid_marker)) {
        // A model that could not be filled is marked deleted, so a failed command leaves no
        // half-copied master in use. The model itself may be null here.
        if (model != nullptr)
            model->set_flag(flag_deleted, true);
        return false;
    }
    if (init_applications)
        basic_ud_open_master_window(model);
    basic_ud_begin_definition(udot, basket);
    (udot ? basic_ud_mode().new_udot_master : basic_ud_mode().new_uda_master) = basket;
    return true;
}

// The name is tested first, so a missing name is reported whatever the layer is. An unset layer
// reaches master_copy as a null source and fails there.
bool master_of_layer(Zor_action* action, bool udot, zor_node_rec& name_node, zor_node_rec& layer_node)
{
    const char* name = name_given(action, name_node);
    if (name == nullptr)
        return false;
    const auto* layer = value_of<Basic_layer_ref>(action, layer_node);
    Zor_object* object = layer != nullptr ? layer->layer : nullptr;
    return master_copy(action, udot, name, object != nullptr ? object->get_user_rec() : nullptr, false);
}

bool master_of_udot(Zor_action* action, bool udot, zor_node_rec& name_node, zor_node_rec& udot_node)
{
    Basic_ud_mode& mode = basic_ud_mode();
    const auto* type = value_of<Basic_udot_ref>(action, udot_node);
    Basic_ud_definition* record = type != nullptr ? basic_ud_definition_of(type->node) : nullptr;
    // Set before the copy, so the source type is already known when master_copy begins definition
    // mode. It stays set on success; each failure below clears it, so that no later definition is
    // linked to a type it was not copied from.
    mode.master_source_udot = record != nullptr ? record->node : nullptr;
    const char* name = name_given(action, name_node);
    if (name == nullptr || record == nullptr || !master_copy(action, udot, name, record->basket, true)) {
        mode.master_source_udot = nullptr;
        return false;
    }
    return true;
}

// The layers inside the basket (at any depth), outermost first.
std::vector<Zor_object*> layers_inside(Zor_basket_rec* basket)
{
    std::vector<Zor_object*> layers;
    // Baskets still to be scanned, taken from the back. With layers A and B in the basket, C in B
    // and D in A, the first scan lists A and B, then B is scanned before A, which gives A, B, C,
    // D: a layer comes before those inside it.
    std::vector<Zor_basket_rec*> open{basket};
    while (!open.empty()) {
        Zor_basket_rec* b = open.back();
        open.pop_back();
        for (Zor_object* o = b->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
            // A deleted layer is passed over together with whatever it contains.
            Zor_basket_rec* content = o->deleted_on() ? nullptr : o->get_user_rec();
            // Only content marked pick_through counts as a layer; other objects with content are
            // neither listed nor entered.
            if (content != nullptr && content->pick_through) {
                layers.push_back(o);
                open.push_back(content);
            }
        }
    }
    return layers;
}

// A layer of the master kept in a file of its own becomes part of the
// master: its content is read first when it is not there yet (read only,
// so its file is not reserved), a reservation of its file is given back,
// and it no longer names the file, which stays as it is on disk.
void detach_external_layer(Zor_object* layer)
{
    Zor_basket_rec* content = layer->get_user_rec();
    zor_node_rec* layer_kind = kind("external_layer");
    // An empty file name is taken to mean that the content has not been read yet.
    if (content->file_name.is_empty()) {
        if (Zor_action* load = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_basic_layer_load_externa)) {
            Basic_layer_ref ref;
            ref.layer = layer;
            load->store_value_par(&ref, &n_basic_layer_load_externa_layer);
            set_boolean(load, n_basic_layer_load_externa_readonly, true);
            // A load that fails is not fatal to the detaching. Its action is freed if
            // first_exec_on still holds, so that it does not linger in the model.
            if (!load->close(false, true) && load->first_exec_on())
                dbm_free_action(load, true, true);
        }
    } else if (!content->read_only) {
        Zor_dynstring path;
        fut_extend_filename(content->file_name, &path);
        // The reservation is given back under the layer's symbolic name, so this must run before
        // that name is cleared at the end. Read-only content skips the step.
        loc_uncheckout_zor_blob(path, loc_get_symb_name(layer_kind, layer), layer_kind);
    }
    content->read_only = true;
    content->external = false;
    content->file_name = "";
    loc_set_symb_name(nullptr, layer_kind, layer);
}

// The model itself becomes the master: it gives up its file (which stays
// as it is on disk) and its identity.
bool master_of_model(Zor_action* action, bool udot, zor_node_rec& name_node, zor_node_rec& model_node)
{
    // Nothing of the model is touched until the name is known, since the steps below give up its
    // file and number.
    const char* name = name_given(action, name_node);
    if (name == nullptr)
        return false;
    Zor_object* model = model_of(action, model_node);
    Zor_basket_rec* basket = basket_of(model);
    if (basket == nullptr)
        return false;
    // Each entry has content, as layers_inside lists no others, so the pointer needs no test here.
    for (Zor_object* layer : layers_inside(basket))
        if (layer->get_user_rec()->external)
            detach_external_layer(layer);
    // Only a writable model with a file has a reservation to return. The test must come before
    // prepare_master, which clears read_only, and before the file name is emptied.
    if (!basket->read_only && !basket->file_name.is_empty()) {
        Zor_dynstring path;
        fut_extend_filename(basket->file_name, &path);
        loc_uncheckout_zor_blob(path, loc_get_symb_name(model_kind(), model), model_kind());
    }
    loc_set_symb_name(nullptr, model_kind(), model);
    // With a number of its own the master is no longer the same model as the one in the file left
    // on disk.
    model->set_unique_number(static_cast<uint32_t>(glob_id_manager.new_id()));
    basket->file_name = "";
    model->set_name(name, true);
    basic_ud_frame().redraw_model_windows(model);
    basket = prepare_master(model);
    if (basket == nullptr)
        return false;
    // Unlike in master_new and master_copy, the basket is not noted as a new master here, the note
    // by which define chooses to renumber a master's elements.
    basic_ud_begin_definition(udot, basket);
    return true;
}

// Turns the result of a master function into the command's ok; events are flushed only after
// definition mode has started.
void finish(bool done, zor_boolean& ok)
{
    if (!done) {
        ok = false;
        return;
    }
    basic_command_ui().flush_events_for_kex();
}

} // namespace

void Basic_uda_master::EXECUTE(zor_boolean& ok)
{
    // The kind is recorded before ok is tested, so it changes even when the command then does
    // nothing. The other master commands do the same.
    basic_ud_mode().udot_kind = false;
    if (ok)
        finish(master_new(this, false, n_basic_uda_master_name), ok);
}

void Basic_udo_master::EXECUTE(zor_boolean& ok)
{
    basic_ud_mode().udot_kind = true;
    if (ok)
        finish(master_new(this, true, n_basic_udo_master_name), ok);
}

void Basic_uda_master_of_mode::EXECUTE(zor_boolean& ok)
{
    basic_ud_mode().udot_kind = false;
    if (ok)
        finish(master_of_model(this, false, n_basic_uda_master_of_mode_name, n_basic_uda_master_of_mode_model), ok);
}

void Basic_udo_master_of_mode::EXECUTE(zor_boolean& ok)
{
    basic_ud_mode().udot_kind = true;
    if (ok)
        finish(master_of_model(this, true, n_basic_udo_master_of_mode_name, n_basic_udo_master_of_mode_model), ok);
}

void Basic_uda_master_of_laye::EXECUTE(zor_boolean& ok)
{
    basic_ud_mode().udot_kind = false;
    if (ok)
        finish(master_of_layer(this, false, n_basic_uda_master_of_laye_name, n_basic_uda_master_of_laye_layer), ok);
}

void Basic_udo_master_of_laye::EXECUTE(zor_boolean& ok)
{
    basic_ud_mode().udot_kind = true;
    if (ok)
        finish(master_of_layer(this, true, n_basic_udo_master_of_laye_name, n_basic_udo_master_of_laye_layer), ok);
}

void Basic_uda_master_of_udo::EXECUTE(zor_boolean& ok)
{
    basic_ud_mode().udot_kind = false;
    // The source is an object type, yet the definition started is an action's: false selects the
    // action's state, while the type only supplies the model to copy.
    if (ok)
        finish(master_of_udot(this, false, n_basic_uda_master_of_udo_name, n_basic_uda_master_of_udo_udot), ok);
}

void Basic_udo_master_of_udo::EXECUTE(zor_boolean& ok)
{
    basic_ud_mode().udot_kind = true;
    if (ok)
        finish(master_of_udot(this, true, n_basic_udo_master_of_udo_name, n_basic_udo_master_of_udo_udot), ok);
}
