// The properties of user objects: parameters in the node entries of the
// content, found by their nodes.

#include "basic_core/o_user.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "runtime/fau.h"
#include "runtime/mes_print.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"

#include <cstdio>
#include <string>

namespace {
constexpr const char* not_found = "Basic_user::set_property : couldn't find the specified property";

// A property changed: the object is evaluated again, with its family unless
// the property asks for a local evaluation.
// A user object whose creating action is still being filled (a script
// gives the properties of a new layer) has nothing evaluated yet, and its
// family cannot be walked before the action is closed.
void changed(Basic_user* user, const zor_node_rec* node)
{
    const Zor_action* creator = user->get_is_created_by();
    if (creator != nullptr && creator->first_exec_on() && !creator->get_flag(flag_in_basket))
        return;
    user->uneval(!dbm_node_has_attribute(node, att_par_local_evaluation));
}

void report_missing_get(Basic_user* user, const zor_node_rec* node, const char* kind)
{
    char line[96];
    std::string text = std::string("ERROR: Basic_user::get_property: couldn't find the specified ") + kind +
                       "-property.\nUser              : ";
    std::snprintf(line, sizeof line, "address:%lx  content:%lx\n",
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(user)),
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(user->content())));
    text += line;
    text += basic_node_description("User type         : ", user->get_main_type());
    text += basic_node_description("Searched prop node: ", node);
    mes_print(text.c_str());
    fau_severe_error(text.c_str());
}
}  // namespace

Zor_par* Basic_user::find_property(const zor_node_rec* node) const
{
    for (Basic_user_rec::Node_entry* e = content()->first_entry(); e != nullptr; e = e->next)
        for (Zor_par* p = e->pars; p != nullptr; p = p->get_next())
            if (p->get_node() == node)
                return p;
    return nullptr;
}

void Basic_user::CHECK_PROPERTY(zor_node_rec*, Zor_object*, const Dbm_reason*, zor_boolean& ok)
{
    ok = true;
}

void Basic_user::CHECK_PROPERTY(zor_node_rec*, Zor_value*, const Dbm_reason*, zor_boolean& ok)
{
    ok = true;
}

void Basic_user::CHECK_PROPERTY(zor_node_rec*, zor_node_rec*, const Dbm_reason*, zor_boolean& ok)
{
    ok = true;
}

void Basic_user::SET_PROPERTY(zor_node_rec* node, Zor_object* content)
{
    Zor_par* par = find_property(node);
    if (par == nullptr) {
        fau_severe_error(not_found);
        return;
    }
    par->set_object(content);
    changed(this, node);
}

void Basic_user::SET_PROPERTY(zor_node_rec* node, Zor_value* content)
{
    Zor_par* par = find_property(node);
    if (par == nullptr || content == nullptr) {
        fau_severe_error(not_found);
        return;
    }
    Zor_key key;
    Zor_value* value = par->access_value(key);
    if (value != nullptr) {
        value->COPY(content, 0);
        // The value learns that it now belongs to this object.
        value->handle_node_event(&n_basic_udv_ref, this);
    }
    par->update_value(key);
    changed(this, node);
}

void Basic_user::SET_PROPERTY(zor_node_rec* node, zor_node_rec* field)
{
    Zor_par* par = find_property(node);
    if (par == nullptr) {
        fau_severe_error(not_found);
        return;
    }
    par->set_enum(field);
    changed(this, node);
}

zor_boolean Basic_user::GET_PROPERTY(zor_node_rec* node, Zor_object*& content)
{
    Zor_par* par = find_property(node);
    if (par == nullptr) {
        report_missing_get(this, node, "obj");
        return false;
    }
    content = par->get_object();
    return true;
}

zor_boolean Basic_user::GET_PROPERTY(zor_node_rec* node, Zor_value* content)
{
    Zor_par* par = find_property(node);
    if (par == nullptr) {
        report_missing_get(this, node, "val");
        return false;
    }
    if (content != nullptr && par->get_value() != nullptr)
        content->COPY(par->get_value(), 0);
    return true;
}

zor_boolean Basic_user::GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field)
{
    Zor_par* par = find_property(node);
    if (par == nullptr) {
        report_missing_get(this, node, "enu");
        return false;
    }
    field = par->get_enum();
    return true;
}

zor_boolean Basic_user::IS_PROPERTY_SET(zor_node_rec* node)
{
    return node == &n_basic_user_dum;
}
