// New models, the first model and the optionals model; the collecting mode
// of new models; instances of user-defined objects.

#include "dbm/dbm_models.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_eval.h"
#include "records/dbm_eval_state.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_marker.h"
#include "services/dbm_messages.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/fau.h"
#include "runtime/zor_interfaces.h"

#include <cstring>
#include <vector>

// True only while dbm_new_model sets up a model that has no file name; it is cleared before the
// configuration is read.
zor_boolean dbm_newfile = false;
zor_boolean dbm_loading_user_definition = false;
// When set, dbm_new_model puts the language code back after reading the configurations, which may
// have changed it.
zor_boolean dbm_keep_language = false;

namespace {
// Once a model exists, a fatal exit closes the journal first.
class Dbm_crash_closes_journal : public Fau_crash_interface {
public:
    void crash_action() override { dbm_close_protocol(); }
};

// Announces that the next model made by dbm_new_model is the optionals model.
bool& optionals_announced()
{
    static bool announced = false;
    return announced;
}

// The record of the first model made, or null before there is one and after it was forgotten.
Zor_basket_rec*& startup_model()
{
    static Zor_basket_rec* model = nullptr;
    return model;
}

// Null means that collecting is off. The list does not own the objects in it.
std::vector<Zor_object*>*& collection()
{
    static std::vector<Zor_object*>* list = nullptr;
    return list;
}

bool is_kind(const zor_node_rec* kind, const char* name)
{
    return kind != nullptr && kind->name != nullptr && std::strcmp(kind->name, name) == 0;
}

// With an owner action the model is made as an object programmed by that action, otherwise as a
// plain object in the global basket. Returns null if the "user" type is missing or the creation
// fails.
Zor_object* make_model_object(Zor_action* owner_action)
{
    zor_node_rec* user = dbm_basic_object_node("user");
    if (user == nullptr) {
        dbm_severe("dbm_new_model : the object type \"user\" is not registered");
        return nullptr;
    }
    Zor_basket_rec* root = dbm_global_basket();
    Zor_object* model = owner_action != nullptr
                            ? dbm_new_programmed_object(owner_action, root, user, 0, 0, nullptr)
                            : dbm_create_object(root, user);
    if (model == nullptr)
        return nullptr;
    model->set_flag(flag_user_type, true);
    // A record is added only if the creation did not supply one. Callers use the model's record
    // without testing it, so a model must not leave here without one.
    if (model->get_user_rec() == nullptr)
        model->set_user_rec(new Zor_basket_rec(model));
    return model;
}
}  // namespace

void Dbm_basic_interface::close_definition_model(Zor_object* model, Zor_user_definition_rec* record)
{
    // The definition's pointer is cleared before the model is freed, so it is not left pointing at
    // freed data.
    record->basket = nullptr;
    dbm_free_object(model, 1);
}

Dbm_basic_interface& dbm_basic() { return zor_interface_slot<Dbm_basic_interface>().get(); }

Dbm_basic_interface* dbm_install_basic(Dbm_basic_interface* basic, const char* owner)
{
    return zor_interface_slot<Dbm_basic_interface>().install(basic, owner);
}

zor_node_rec* dbm_blob_kind(const char* name)
{
    return dbm_basic_enum_field(name);
}

// Makes a model, gives it a name and a history, and sets it up as the active layer. The layer that
// was active before is put back ahead of the display's notice, so a caller that wants the new
// model active must switch to it. Returns null if no model object can be made.
Zor_object* dbm_new_model(const char* name, const char* file_name, zor_boolean init_applications,
                          zor_boolean read_configuration, Zor_action* owner_action, zor_node_rec* kind)
{
    Dbm_file_interface& files = dbm_files();
    // A null and an empty file name both mean a new file. The access program runs only for those,
    // and not for kind "tmp"; without a kind it is told "user".
    dbm_newfile = file_name == nullptr || *file_name == 0;
    if (dbm_newfile && !is_kind(kind, "tmp"))
        files.run_access_program(0, 0, name, kind != nullptr ? kind->name : "user", "newfile");
    // Once: a program's own crash routines, installed later, run this one.
    static Dbm_crash_closes_journal crash;
    // The static's initialiser makes the install call, so it happens on the first pass only. The
    // crash object is static too, because it has to outlive this call.
    static const bool installed = (fau_install_crash(&crash, "dbm"), true);
    (void)installed;
    Zor_object* model = make_model_object(owner_action);
    if (model == nullptr) {
        dbm_newfile = false;
        return nullptr;
    }
    Zor_basket_rec* record = model->get_user_rec();
    if (startup_model() == nullptr)
        startup_model() = record;
    record->layer_included = true;
    record->unloaded = true;
    record->no_evaluation = false;
    model->set_name(name, true);
    model->close(true, true);
    files.store_history(model, kind, file_name);
    // The announcement is used up before applications and configurations run, so a further model
    // made by them is not taken for the optionals model.
    if (optionals_announced()) {
        optionals_announced() = false;
        dbm_optionals_model = record;
    }
    if (!dbm_newfile)
        record->file_name = file_name;
    // Applications and configuration readers work with the new model as the active layer; the
    // previous one is kept for the end.
    Zor_basket_rec* previous = dbm_set_active_basket(record);
    if (init_applications) {
        Zor_applic_array& apps = glob_applic_array();
        for (int i = 0; i < apps.count(); ++i)
            apps[i]->INIT_NEW_FILE();
    }
    dbm_newfile = false;
    if (read_configuration) {
        // The code is fetched before either configuration is read, since each of them could
        // replace it.
        const Zor_dynstring language = dbm_keep_language ? dbm_basic().language_code() : Zor_dynstring();
        // System settings first, so that the user's override them.
        if (zor_node_rec* system = dbm_blob_kind("system_config"))
            files.read_configuration(record, system);
        if (zor_node_rec* user = dbm_blob_kind("user_config"))
            files.read_configuration(record, user);
        if (dbm_keep_language)
            dbm_basic().set_language_code(language.content());
    }
    dbm_set_active_basket(previous);
    dbm_display().post_model_creation(record);
    return model;
}

// Takes the first "user" object the walk meets and makes it the active layer. If there is none, a
// model named "std" is made and marked writable. Returns null only if that fails.
Zor_object* dbm_activate_first_model()
{
    Zor_object* found = nullptr;
    zor_node_rec* user = dbm_basic_object_node("user");
    dbm_global_basket()->traverse_by_type(user, nullptr, false, false, false, true, [](Zor_object* o, void* d) {
        *static_cast<Zor_object**>(d) = o;
        dbm_stop_traverse();
    }, &found);
    // The callback's stop request is withdrawn here, so that it does not cut short a later walk.
    dbm_cancel_stop_traverse();
    if (found == nullptr) {
        found = dbm_new_model("std", "", true, true, nullptr, nullptr);
        if (found == nullptr)
            return nullptr;
        found->get_user_rec()->read_only = false;
    }
    dbm_show_active_layer(found->get_user_rec());
    return found;
}

Zor_basket_rec* dbm_get_startup_model()
{
    return startup_model();
}

// Another basket than the startup one changes nothing. With models A and B, forgetting A leaves no
// startup model: B does not move up, but the next model created takes the place.
void dbm_forget_startup_model(const Zor_basket_rec* basket)
{
    if (basket != nullptr && startup_model() == basket)
        startup_model() = nullptr;
}

Zor_object* dbm_first_or_new_model()
{
    return dbm_activate_first_model();
}

void dbm_create_optionals_model()
{
    optionals_announced() = true;
    Zor_object* model = dbm_new_model("optionals", "", true, true, nullptr, nullptr);
    // Creation may fail before it uses the announcement, which would then stick to the next
    // ordinary model, so it is withdrawn here in any case.
    optionals_announced() = false;
    if (model == nullptr)
        return;
    Zor_basket_rec* previous = dbm_set_active_basket(model->get_user_rec());
    // The model is marked as deleted while it is the active layer, and the earlier layer is put
    // back right after.
    model->set_deleted();
    dbm_set_active_basket(previous);
    dbm_optionals_model_exists = true;
}

// ---- collecting mode ---------------------------------------------------------------------

void dbm_begin_collecting()
{
    // Starting again drops a list that was never ended; its objects stay as they are.
    delete collection();
    collection() = new std::vector<Zor_object*>;
}

void dbm_collect_created_object(Zor_object* object)
{
    if (collection() != nullptr)
        collection()->push_back(object);
}

void dbm_end_collecting()
{
    std::vector<Zor_object*>* list = collection();
    // Collecting is switched off before the list is walked, so objects created meanwhile cannot be
    // added to it and upset the loop.
    collection() = nullptr;
    if (list == nullptr)
        return;
    // The default objects of the applications: nothing names, makes,
    // manipulates or uses them.
    for (Zor_object* o : *list)
        if (!o->get_flag(flag_name) && o->get_is_created_by() == nullptr && o->get_is_manip_by().empty() &&
            o->get_used_by_list().empty() && !o->get_flag(flag_user_type))
            o->set_deleted();
    delete list;
}

// ---- instances of user-defined objects ---------------------------------------------------

Zor_object* Zor_object::find_instance_master() const
{
    // The owner of the object's model is the instance, and the instance's type leads to the
    // definition's record. The master is the object there with the same unique number: number 7 in
    // the instance maps to number 7 in the definition. Null if the object is not nested, or the
    // definition has no basket or no such number.
    if (!in_nested_model())
        return nullptr;
    Zor_object* instance = get_model()->get_owner();
    auto* record = static_cast<Zor_user_definition_rec*>(
        dbm_get_info_from_node(instance->get_main_type(), glob_udot_or_uda_info_id));
    if (record == nullptr || record->basket == nullptr)
        return nullptr;
    return record->basket->find_object_by_id(unique_nr_, true);
}

void dbm_apply_user_classes(Zor_object* object)
{
    dbm_basic().apply_user_classes(object);
}

void dbm_load_user_actions(Zor_object* object)
{
    dbm_basic().load_user_actions(object);
}

// Settles a pending change of an external layer once; the cleared pending flag makes later calls
// return at once. Without a pending file the layer is loaded now, between unevaluating and
// evaluating the object. With one, the file is handed to the uncheckout, unless the layer was
// already resolved.
void Zor_object::resolve_external_layer()
{
    Zor_basket_rec* record = get_user_rec();
    if (record == nullptr || !record->external_pending)
        return;
    if (record->pending_file.is_empty()) {
        dbm_display().uneval_object(this);
        dbm_basic().load_external_layer(this, true);
        dbm_display().reeval_object(this);
        dbm_show_active_layer(dbm_get_active_basket());
    } else if (!record->external_resolved) {
        dbm_basic().uncheckout_external_layer(this, record->pending_file.content());
    }
    // The pending file name is emptied only now, because the uncheckout above still reads it.
    record->external_pending = false;
    record->external_resolved = true;
    record->modified = true;
    record->pending_file = "";
    record->external = false;
}
