// The type of a user object: "layer_is_a" and "udo_is_a" give a layer or a
// user object a type (it takes over the properties of an instance the user
// fills in, and a user-defined type's template content), and
// "layer_convert_to_user" / "udo_convert_to_layer" turn a layer into a
// plain user object and back.

#include "commands/s_model_support.h"

#include "basic_core/a_layer.h"
#include "basic_core/a_user_type.h"
#include "basic_core/basic_classes_actions_group.h"
#include "basic_core/o_user.h"
#include "basic_core/s_command_ui.h"
#include "basic_core/s_ud_dialog.h"
#include "basic_core/v_ud_definition.h"
#include "basic_core/v_user_rec.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_layer_ref.h"
#include "basic_records/v_udot_ref.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/dbm_eval.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_journal_off.h"
#include "dbm/dbm_marker.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace basic_cmd;

Zor_object* Basic_ud_dialog_interface::create_instance(zor_node_rec* type, Zor_basket_rec* basket)
{
    Zor_object* object = dbm_create_object(basket, type);
    if (object != nullptr)
        object->close(true, true);
    return object;
}

namespace {

Basic_user_rec* content_of(Zor_object* object)
{
    return object != nullptr ? dynamic_cast<Basic_user_rec*>(object->get_user_rec()) : nullptr;
}

// Names live with the model an object belongs to: a content that becomes
// a model of its own (or part of the model around it again) takes its
// objects' names along.
class Names_kept {
public:
    explicit Names_kept(Zor_basket_rec* content)
    {
        content->traverse_by_type(nullptr, nullptr, true, false, true, true, [](Zor_object* o, void* d) {
            if (const char* name = o->get_name())
                static_cast<Names_kept*>(d)->names_.emplace_back(o, name);
        }, this);
        for (auto& [object, name] : names_)
            object->set_name(nullptr, false);
    }
    ~Names_kept()
    {
        for (auto& [object, name] : names_)
            object->set_name(name.c_str(), false);
    }
    Names_kept(const Names_kept&) = delete;
    Names_kept& operator=(const Names_kept&) = delete;

private:
    std::vector<std::pair<Zor_object*, std::string>> names_;
};

bool is_top_layer(const Zor_object* layer) { return layer->get_basket() == dbm_global_basket(); }

// Whether the active basket is the layer's content or lies inside it.
bool holds_active(Zor_object* layer)
{
    auto* user = dynamic_cast<Basic_user*>(layer);
    return user != nullptr && user->holds_active_model();
}

// The type's instance, filled in by the user, gives the object its values.
bool take_type(Zor_object* user, zor_node_rec* type)
{
    // The instance only carries the values over and goes again: the
    // command's own statement gives them, and a replay of a statement of
    // the instance would leave one more object of the type.
    Zor_object* instance = nullptr;
    {
        const Dbm_journal_off journal;
        instance = basic_ud_dialog().create_instance(type, user->get_basket());
    }
    if (instance == nullptr)
        return false;
    const bool taken = basic_user_take_type(user, type, instance);
    instance->set_deleted();
    return taken;
}

void is_a(Zor_object* user, zor_node_rec* type, bool layer_checks, zor_boolean& ok)
{
    if (user == nullptr || type == nullptr) {
        ok = false;
        return;
    }
    if (layer_checks) {
        if (!basic_check_layer_writable(user, true, true)) {
            ok = false;
            return;
        }
        if (is_top_layer(user)) {
            mes_report_error(application(), 70, MES_WARNING, "'Is_a' not possible for top layer");
            ok = false;
            return;
        }
    }
    // The instance is made beside the user object, not inside it.
    Zor_basket_rec* active = dbm_get_active_basket();
    const bool move_out = holds_active(user);
    if (move_out)
        set_active_layer(user->get_basket());
    ok = take_type(user, type);
    if (move_out)
        set_active_layer(active);
}

// The journal statement of a type given to a user object: the script
// function of the command's name with the object, the type and the
// object's property values, so that a replay gives the same type and
// values. Written once, after the command's first execution.
void journal_type(Zor_action* action, const char* function, Zor_object* user, zor_node_rec* type)
{
    if (!dbm_protocol_on() || action->get_flag(flag_first_exec) || user == nullptr || type == nullptr)
        return;
    Basic_user_rec* content = content_of(user);
    Basic_user_rec::Node_entry* entry = content != nullptr ? content->find_node_entry(type) : nullptr;
    Zor_par* properties = entry != nullptr ? entry->pars : nullptr;
    // The objects the statement names are bound to their variables first.
    for (Zor_par* p = properties; p != nullptr; p = p->get_next())
        if (dynamic_cast<Zor_object_par*>(p) != nullptr)
            dbm_protocol_references(p, nullptr);
    Kex_textline* line = dbm_protocol_line();
    line->add(function);
    line->add(" (");
    line->add(dbm_object_variable(user).c_str());
    line->add(", ");
    dbm_protocol_node(type);
    Dbm_protocol_par_context context;
    context.first = false;
    context.action = action;
    context.object = user;
    for (Zor_par* p = properties; p != nullptr; p = p->get_next())
        dbm_protocol_par(p, &context);
    line->add(")\n");
    action->set_flag(flag_already_protocolled, true);
    dbm_protocol_end_statement();
}

} // namespace

zor_boolean basic_user_take_type(Zor_object* user, zor_node_rec* type, Zor_object* instance)
{
    Basic_user_rec* content = content_of(user);
    Basic_user_rec* instance_content = content_of(instance);
    if (content == nullptr || type == nullptr || instance_content == nullptr)
        return false;
    if (auto* typed = dynamic_cast<Basic_user*>(user))
        typed->change_type(type);
    content->get_node_entry(type);
    content->copy_properties(*instance_content);
    // The parameters the object keeps of its properties were those of its
    // old type: they follow the new one, as an object read from a file has
    // them, or a program asking for a property of the new type by its name
    // would not find it.
    if (user->get_master_action() != nullptr)
        user->build_par_sequence(type, false);
    // A user-defined type brings its template content.
    if (Basic_ud_definition* definition = basic_ud_definition_of(type);
        definition != nullptr && !definition->is_uda() && definition->basket != nullptr) {
        if (!dbm_copy_basket_by_file(content, definition->basket, true, false, true, dbm_invalid_marker))
            return false;
        content->extended = true;
    }
    user->uneval_family();
    dbm_display().reeval_object(user);
    return true;
}

zor_boolean basic_layer_convert_to_user(Zor_object* layer, zor_boolean check, zor_boolean draw)
{
    Basic_user_rec* content = content_of(layer);
    if (content == nullptr)
        return false;
    if (check && !basic_check_layer_writable(layer, true, true))
        return false;
    if (is_top_layer(layer))
        return false;
    if (holds_active(layer))
        set_active_layer(layer->get_basket());
    {
        Names_kept names(content);
        content->locked = false;
        content->pick_through = false;
    }
    if (draw)
        dbm_display().reeval_object(layer);
    return true;
}

zor_boolean basic_udo_convert_to_layer(Zor_object* user, zor_boolean active)
{
    Basic_user_rec* content = content_of(user);
    if (content == nullptr)
        return false;
    dbm_load_user_actions(user);
    if (!user->get_flag(flag_name)) {
        const char* type = user->get_main_type() != nullptr ? user->get_main_type()->name : nullptr;
        // Names are kept to 31 characters: the type's name is cut to make
        // room for the suffix.
        std::string name = std::string(type != nullptr ? type : "user").substr(0, 31 - std::strlen("_instance"));
        user->set_name((name + "_instance").c_str(), true);
    }
    {
        Names_kept names(content);
        content->locked = false;
        content->pick_through = true;
        content->extended = true;
    }
    if (active)
        set_active_layer(content);
    return true;
}

void Basic_layer_is_a::EXECUTE(zor_boolean& ok)
{
    const auto* layer = value_of<Basic_layer_ref>(this, n_basic_layer_is_a_layer_ref);
    const auto* type = value_of<Basic_udot_ref>(this, n_basic_layer_is_a_is_a);
    if (ok)
        is_a(layer != nullptr ? layer->layer : nullptr, type != nullptr ? type->node : nullptr, true, ok);
}

void Basic_udo_is_a::EXECUTE(zor_boolean& ok)
{
    Zor_object* user = select_obj_par(&n_basic_udo_is_a_udot);
    const auto* type = value_of<Basic_udot_ref>(this, n_basic_udo_is_a_is_a);
    if (ok)
        is_a(user, type != nullptr ? type->node : nullptr, false, ok);
}

void Basic_layer_convert_to_u::EXECUTE(zor_boolean& ok)
{
    const auto* layer = value_of<Basic_layer_ref>(this, n_basic_layer_convert_to_u_lay_ref);
    if (ok)
        ok = basic_layer_convert_to_user(layer != nullptr ? layer->layer : nullptr, true, true);
}

void Basic_udo_convert_to_lay::EXECUTE(zor_boolean& ok)
{
    Zor_object* user = select_obj_par(&n_basic_udo_convert_to_lay_user);
    const bool active = boolean_of(this, n_basic_udo_convert_to_lay_active);
    if (ok)
        ok = basic_udo_convert_to_layer(user, active);
}

// The is-a commands write their own journal statement (after the command),
// not the standard one of their parameters.
void Basic_layer_is_a::protocol_create() {}
void Basic_layer_is_a::protocol_edit(Zor_object*) {}
void Basic_udo_is_a::protocol_create() {}
void Basic_udo_is_a::protocol_edit(Zor_object*) {}

void Basic_layer_is_a::POST_ACTION(const Dbm_reason*)
{
    const auto* layer = value_of<Basic_layer_ref>(this, n_basic_layer_is_a_layer_ref);
    const auto* type = value_of<Basic_udot_ref>(this, n_basic_layer_is_a_is_a);
    journal_type(this, "layer_is_a", layer != nullptr ? layer->layer : nullptr, type != nullptr ? type->node : nullptr);
}

void Basic_udo_is_a::POST_ACTION(const Dbm_reason*)
{
    const auto* type = value_of<Basic_udot_ref>(this, n_basic_udo_is_a_is_a);
    journal_type(this, "udo_is_a", select_obj_par(&n_basic_udo_is_a_udot), type != nullptr ? type->node : nullptr);
}

// While "is_a" is asked in the dialog, the choice of a type offers the
// programmed object types too.
void Basic_udo_is_a_is_a::PRE_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (interactive(reason))
        basic_set_udot_ref_programmed_too(true);
}
void Basic_udo_is_a_is_a::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (interactive(reason))
        basic_set_udot_ref_programmed_too(false);
}
void Basic_layer_is_a_is_a::PRE_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (interactive(reason))
        basic_set_udot_ref_programmed_too(true);
}
void Basic_layer_is_a_is_a::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (interactive(reason))
        basic_set_udot_ref_programmed_too(false);
}
