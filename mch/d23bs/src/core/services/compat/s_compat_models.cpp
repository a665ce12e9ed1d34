// Saving, reading and running by name for the former generation's script
// functions. Each function builds the argument cells of the command it
// stands for and runs that command as a script call would, so the command
// checks, journals and reports as it always does.

#include "d23bs_core/s_compat_models.h"
#include "d23bs_core/s_compat_functions.h"
#include "d23bs_core/s_compat_inputs.h"

#include "basic_core/s_ud_load.h"
#include "basic_core/v_ud_definition.h"
#include "basic_core/v_uda_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "pcl/pcl_hooks.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "pcl/pcl.h"
#include "runtime/mes.h"

#include <cstring>
#include <string>

namespace {

const char* const save_comment = "saved in output_save() compatibility function";
const char* const read_comment = "saved in KEX-compatibility() function 'input_read()' ";

// The model that output_save without a name found current. It is kept by
// its unique number and basket and looked up again, since it may have been
// closed since.
struct Remembered_model {
    uint32_t unique_nr = 0;
    std::string name;
    bool set = false;
} remembered;

Zor_object* current_model()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_basket_rec* model = active != nullptr ? active->get_model() : nullptr;
    return model != nullptr ? model->get_owner() : nullptr;
}

Zor_object* loaded_model(const char* name)
{
    if (name == nullptr || *name == 0)
        return nullptr;
    Zor_object* found = dbm_global_basket()->find_object_by_name(name);
    return found != nullptr && !found->deleted_on() && found->is_of_type(&n_basic_user) ? found : nullptr;
}

// A definition whose result is an object of the basic module's type "user",
// or of a type made from it.
bool makes_user_objects(const zor_node_rec* definition)
{
    auto* record = dynamic_cast<Basic_uda_rec*>(basic_ud_definition_of(definition));
    const Basic_uda_result* result = record != nullptr ? record->result() : nullptr;
    if (result == nullptr)
        return false;
    const zor_node_rec* type = result->kind == Basic_uda_result::by_obj ? basic_ud_object_class(result->object)
                               : result->kind == Basic_uda_result::by_node ? result->class_node
                                                                         : nullptr;
    return type != nullptr && (type == &n_basic_user || dbm_is_node_x_subclass_of_y(type, &n_basic_user));
}

void set_model(Kex_symbol_rec* cell, Zor_object* model) { kex_return_object(cell, &kex_zor_object_type, model); }

void save_model(Zor_object* model, const char* name, Kex_symbol_rec* result)
{
    Kex_symbol_rec args[5];
    set_model(&args[0], model);
    args[1].set_boolean(true);  // keep the write access
    args[2].set_boolean(false); // no evaluation
    args[3].set_string(name);
    args[4].set_string(save_comment);
    d23bs_compat_call(&n_basic_model_save, args, 5, result);
}

void close_model(Zor_object* model, bool save, Kex_symbol_rec* result)
{
    Kex_symbol_rec args[6];
    args[0].set_boolean(false); // give the write access back
    set_model(&args[1], model);
    args[2].set_boolean(save);
    args[3].set_boolean(false);
    args[4].set_string(model->get_name());
    args[5].set_string(read_comment);
    d23bs_compat_call(&n_basic_model_close, args, 6, result);
}

} // namespace

void d23bs_compat_output_save(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* given = count == 1 ? kex_get_string_readonly(args[0].deref()) : nullptr;
    if (d23bs_compat_definition_open()) {
        // A definition that cannot be saved stays open: the program may
        // save it under another name.
        if (!d23bs_compat_save_definition(given != nullptr ? given : "std", result))
            d23bs_compat_report(self, "the input definition was not saved; it is still open.");
        return;
    }
    Zor_object* model = current_model();
    if (model == nullptr)
        return;
    if (given == nullptr) {
        // Without a name the model goes to "std", the name the former
        // programs read their standard model from again.
        remembered.unique_nr = model->get_unique_nr();
        remembered.name = model->get_name() != nullptr ? model->get_name() : "";
        remembered.set = true;
    }
    save_model(model, given != nullptr ? given : "std", result);
}

void d23bs_compat_input_read(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* mode = count == 2 ? kex_get_string_readonly(args[1].deref()) : nullptr;
    if (mode == nullptr) {
        d23bs_compat_wrong_arguments(self, "name,\"add\"|\"save\"|\"forget\"");
        return;
    }
    const char* name = kex_get_string_readonly(args[0].deref());
    Zor_object* model = current_model();
    if (std::strcmp(mode, "add") == 0 && name != nullptr) {
        if (model == nullptr)
            return;
        Kex_symbol_rec add[2];
        add[0].set_string(name);
        set_model(&add[1], model);
        d23bs_compat_call(&n_basic_model_add, add, 2, result);
        return;
    }
    d23bs_compat_abort_definition();
    model = current_model();
    if (model != nullptr && model->get_name() != nullptr && *model->get_name() != 0) {
        Kex_symbol_rec closed;
        close_model(model, std::strcmp(mode, "save") == 0, &closed);
    }
    if (name != nullptr) {
        if (Zor_object* loaded = loaded_model(name)) {
            Kex_symbol_rec reload[2];
            set_model(&reload[0], loaded);
            reload[1].set_boolean(false);
            d23bs_compat_call(&n_basic_model_reload, reload, 2, result);
            return;
        }
        Kex_symbol_rec load[2];
        load[0].set_string(name);
        load[1].set_boolean(false);
        d23bs_compat_call(&n_basic_model_load, load, 2, result);
        return;
    }
    if (!remembered.set)
        return;
    Zor_object* standard = loaded_model(remembered.name.c_str());
    if (standard != nullptr && standard->get_unique_nr() == remembered.unique_nr)
        if (Zor_basket_rec* content = standard->get_user_rec())
            pcl_dialog().set_active_layer(content);
}

void d23bs_compat_user_symbol(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* name = count >= 1 ? kex_get_string_readonly(args[0].deref()) : nullptr;
    if (name == nullptr)
        return;
    zor_node_rec* uda_kind = Zor_history::find_blob_type_by_name("uda", true);
    Zor_value* file_name = nullptr;
    if (uda_kind == nullptr || !loc_string_to_symb_name(&file_name, name, uda_kind) || file_name == nullptr)
        return;
    // A name that names no definition does nothing, without a message.
    message_visualiser saved = disable_messages();
    zor_node_rec* definition = basic_ud_load_file(Basic_ud_kind::uda, file_name);
    enable_messages(saved);
    dbm_delete_value(file_name);
    if (definition == nullptr || !makes_user_objects(definition))
        return;
    d23bs_compat_call(definition, args + 1, count - 1, result);
}

void d23bs_compat_forget_models() { remembered = Remembered_model{}; }
