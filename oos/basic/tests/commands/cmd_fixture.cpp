/*
 * Builds, saves and reads back model files inside the test process, and runs KEX programs in a
 * separate engine process. The functions that open or build a model call cmd_register first, so a
 * case may begin with any of them. Each such function works on a model of its own and frees it
 * before returning, so results leave as copied strings, numbers and flags, not as pointers into
 * the model.
 */
#include "cmd_fixture.h"

#include "udef_support.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_comment.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_model_ref.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_actions_input.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_userdefs.h"
#include "file_io/loc_blob.h"
#include "runtime/fut.h"

#include <filesystem>
#include <memory>

namespace {
// An object "inside" in the basket of layer "upper" gives "upper/inside"; "top", whose basket's
// owner is no layer, gives "/top". A missing basket, owner or name leaves its part empty.
std::string place_of(const Zor_object* object)
{
    const Zor_basket_rec* basket = object->get_basket();
    const Zor_object* holder = basket != nullptr ? basket->get_owner() : nullptr;
    const bool in_layer = holder != nullptr && holder->is_layer();
    const char* layer = in_layer && holder->get_name() != nullptr ? holder->get_name() : "";
    return std::string(layer) + "/" + (object->get_name() != nullptr ? object->get_name() : "");
}
} // namespace

void cmd_register()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    udef_register_batch_modules();
    // Static, so that the address handed on stays valid after this function returns.
    static Udef_definition_files files;
    fil_install_basic(&files, "model commands tests");
}

// The list is filled even when the read fails, with whatever the model then holds, so check `ok`
// before relying on it.
std::vector<Cmd_object> cmd_read_model(const std::string& path, bool* ok)
{
    cmd_register();
    zor_node_rec* kind = dbm_blob_kind("model");
    Zor_object* model = dbm_new_model("read", path.c_str(), false, false, nullptr, kind);
    {
        // The inner block destroys the reader before the model's objects are walked.
        Zor_fil_model_input_class reader(kind, model->get_user_rec(), path.c_str(), true,
                                         Zor_fil_model_input_class::source_file, nullptr, true);
        // ok() is asked twice: here to skip reading after a failed start, and below to catch an
        // error in the read itself.
        if (reader.ok())
            reader.read(true, false);
        *ok = reader.ok();
    }
    // The objects the modules above give every model ("d23bs" its default
    // objects, "d2con" its global ones) are left out: the cases look at what
    // the commands made.
    const auto of_basic = [](const Zor_object* o) {
        // The bits above the low 14 identify the application: type numbers 16384 to 32767, for
        // example, all shift down to 1. One known type of each module therefore stands for all its
        // types.
        const uint32_t application = o->get_main_type()->number >> 14;
        return application != static_cast<uint32_t>(n_d23bs_length.number >> 14) &&
               application != static_cast<uint32_t>(n_d2con_world.number >> 14);
    };
    std::vector<Cmd_object> objects;
    for (Zor_object* o = model->get_user_rec()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        if (!of_basic(o))
            continue;
        Cmd_object one;
        one.name = o->get_name() != nullptr ? o->get_name() : "";
        one.type = o->get_main_type()->name;
        one.layer = o->is_layer();
        one.number = o->get_unique_nr();
        // Goes one level deep: a layer within this layer is listed by name, but its own content is
        // not.
        if (Zor_basket_rec* content = o->get_user_rec())
            for (Zor_object* i = content->first_object(); i != nullptr; i = Zor_basket_rec::next_object(i))
                if (of_basic(i))
                    one.inside.push_back(i->get_name() != nullptr ? i->get_name() : "");
        // Follows the order of the action's parameters and keeps repeats; parameters of other
        // kinds, or with no object set, are skipped.
        if (Zor_action* creator = o->get_is_created_by())
            for (Zor_par* p = creator->get_pars(); p != nullptr; p = p->get_next())
                if (auto* object_par = dynamic_cast<Zor_object_par*>(p); object_par != nullptr && object_par->get_object() != nullptr)
                    one.uses.push_back(place_of(object_par->get_object()));
        objects.push_back(one);
    }
    // The names were copied into strings above, so the result survives the model.
    dbm_free_object(model, 1);
    return objects;
}

bool cmd_saved_evaluated(const std::string& path)
{
    cmd_register();
    zor_node_rec* kind = dbm_blob_kind("model");
    Zor_object* model = dbm_new_model("read", path.c_str(), false, false, nullptr, kind);
    bool evaluated = false;
    {
        Zor_fil_model_input_class reader(kind, model->get_user_rec(), path.c_str(), true,
                                         Zor_fil_model_input_class::source_file, nullptr, true);
        if (reader.ok())
            reader.read(true, false);
        // A failed read makes the answer false, whatever flag the model carries.
        evaluated = reader.ok();
    }
    // The reader records the flag as it finishes.
    evaluated = evaluated && model->get_user_rec()->saved_evaluated;
    dbm_free_object(model, 1);
    return evaluated;
}

// Returns the first match, or null. Names listed only in `inside` are not searched. The pointer
// refers into the caller's vector, so it is valid only while that vector lives unchanged.
const Cmd_object* cmd_find(const std::vector<Cmd_object>& objects, const std::string& name)
{
    for (const Cmd_object& o : objects)
        if (o.name == name)
            return &o;
    return nullptr;
}

bool cmd_make_layered_model(const std::string& path)
{
    cmd_register();
    // A file an earlier run of the case left has a history of its own,
    // which the new model is not a successor of.
    std::filesystem::remove(path);
    zor_node_rec* kind = dbm_blob_kind("model");
    Zor_object* model = dbm_new_model("layered", "", false, false, nullptr, kind);
    Zor_basket_rec* basket = model->get_user_rec();
    basket->read_only = false;
    Zor_object* top = dbm_create_object(basket, &n_basic_scalar);
    top->set_name("top", false);
    top->close(false, true);
    Zor_object* upper = dbm_create_object(basket, &n_basic_user);
    upper->get_user_rec()->pick_through = true;
    upper->set_name("upper", false);
    upper->close(false, true);
    // Created in the layer's own basket, not the model's, which is what places it inside "upper".
    Zor_object* inside = dbm_create_object(upper->get_user_rec(), &n_basic_scalar);
    inside->set_name("inside", false);
    inside->close(false, true);
    // Makes "upper" the active layer before the save action is created, although the action itself
    // goes into the model's top basket.
    dbm_set_active_basket(upper->get_user_rec());

    Zor_action* save = dbm_create_pseudo_interactive_action(basket, &n_basic_model_save);
    Basic_model_ref ref;
    ref.model = model;
    save->store_value_par(&ref, &n_basic_model_save_model);
    Basic_boolean no;
    Basic_boolean yes;
    yes.data = true;
    save->store_value_par(&no, &n_basic_model_save_keep_write_access);
    save->store_value_par(&yes, &n_basic_model_save_eval);
    std::unique_ptr<Zor_value> file(dbm_new_value(&n_basic_symbolic_name));
    if (auto* name = dynamic_cast<Basic_filename*>(file.get()))
        name->set_path(path.c_str());
    // The parameter's own value takes the file name, as a script's does.
    Zor_key key;
    zor_boolean found = false;
    // The key filled in here identifies the parameter to update_value_par once its value has been
    // changed in place.
    if (Zor_value* target = save->access_value_par(&n_basic_model_save_fname, key, found)) {
        target->COPY(file.get(), 0);
        save->update_value_par(key);
    }
    Basic_comment comment("made by the test");
    save->store_value_par(&comment, &n_basic_model_save_comment);
    // All parameters must be stored by now; the result of closing the action is what the caller
    // gets as success.
    const bool saved = save->close(false, true);
    // Cleared before the model is freed, since the active basket belongs to a layer of that model.
    dbm_set_active_basket(nullptr);
    dbm_free_object(model, 1);
    return saved;
}

// With options {"-x"} the engine gets "-batch -x -start name". The program text is written under
// `name` first, because the engine reads it from there.
Engine_result cmd_run_kex(const std::string& name, const std::string& program, const std::vector<std::string>& options,
                          const std::function<void()>& in_child)
{
    write_text(name, program);
    std::vector<std::string> arguments{"-batch"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back("-start");
    arguments.push_back(name);
    return run_engine(arguments, {}, in_child);
}
