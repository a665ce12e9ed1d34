/*
 * Reads and changes command parameters by node, tells dialog calls from script calls, asks the
 * user questions and turns a model into its basket, file name or read-only state. The readers go
 * through value_of and give a fallback or empty value when the parameter is absent or holds
 * another class. The file-name helpers build on each other: full_name makes the text and
 * expanded_name expands it. No state is held here; what changes belongs to the parameters, the
 * nodes, the dialog and the active basket.
 */
#include "commands/s_model_support.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_comment.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_model_ref.h"

#include "basic_schema/basic_nodes_values.h"

#include "dbm/dbm_eval.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/loc_blob.h"
#include "kex/kex_program.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <memory>
#include <string>

namespace basic_cmd {

Zor_application* application() { return dbm_find_application("basic"); }

zor_node_rec* kind(const char* name) { return dbm_blob_kind(name); }

// A reason is recognised by the address of the dbm object itself, so null or a copy of such an
// object matches none of these four tests.
bool interactive(const Dbm_reason* reason) { return reason == &dbm_pre_or_post_for_dialog; }
bool script(const Dbm_reason* reason) { return reason == &dbm_pre_or_post_for_kex; }
bool interactive_check(const Dbm_reason* reason) { return reason == &dbm_check_for_dialog; }
bool script_check(const Dbm_reason* reason) { return reason == &dbm_check_for_kex; }

// A stored false is returned even when the fallback is true; the fallback counts only when no
// Basic_boolean is found.
bool boolean_of(const Zor_action* action, zor_node_rec& node, bool fallback)
{
    const Basic_boolean* value = value_of<Basic_boolean>(action, node);
    return value != nullptr ? value->data : fallback;
}

Zor_object* model_of(const Zor_action* action, zor_node_rec& node)
{
    const Basic_model_ref* value = value_of<Basic_model_ref>(action, node);
    return value != nullptr ? value->model : nullptr;
}

Zor_dynstring comment_of(const Zor_action* action, zor_node_rec& node)
{
    const Basic_comment* value = value_of<Basic_comment>(action, node);
    return value != nullptr ? value->data : Zor_dynstring();
}

void set_boolean(Zor_par* par, bool on)
{
    change_value<Basic_boolean>(par, [on](Basic_boolean& b) { b.data = on; });
}

void set_boolean(Zor_action* action, zor_node_rec& node, bool on)
{
    if (action == nullptr)
        return;
    // An existing parameter is changed in place through its key; a new value is stored only when
    // the action has no parameter of this node yet.
    if (Zor_par* par = action->find_par(&node)) {
        set_boolean(par, on);
        return;
    }
    Basic_boolean value;
    value.data = on;
    action->store_value_par(&value, &node);
}

void clear_comment(Zor_action* action, zor_node_rec& node)
{
    if (action == nullptr)
        return;
    Basic_comment empty;
    action->store_value_par(&empty, &node);
}

void set_not_asked(zor_node_rec& node, bool on) { dbm_node_set_attribute(&node, att_par_implicit, on); }

// The fixed answer is returned unchanged, so it must be a button number the caller understands:
// with "[Continue] [Cancel]", 1 means Continue.
int ask(Zor_application* application, int number, const char* text, const char* argument, int fixed_answer,
        bool script_context)
{
    // The screen test stands last, so a batch run returns before the frame is touched.
    if (fut_batch || script_context || kex_disable_messages_called() || !pcl_frame().has_screen())
        return fixed_answer;
    // The translated text is copied: the ring of translations may wrap
    // while the popup runs.
    const char* translated = mes_translate_message(application, number, MES_QUESTION, text, argument);
    // A missing translation becomes an empty question, because a std::string must not be built
    // from null.
    const std::string shown = translated != nullptr ? translated : "";
    return pcl_frame().choice_popup(shown.c_str(), -1, -1, 1, 1);
}

Zor_basket_rec* basket_of(Zor_object* model) { return model != nullptr ? model->get_user_rec() : nullptr; }

Zor_dynstring file_of(Zor_object* model)
{
    Zor_basket_rec* basket = basket_of(model);
    return basket != nullptr ? basket->file_name : Zor_dynstring();
}

// A model without a basket, or no model at all, counts as read-only.
bool is_read_only(Zor_object* model)
{
    Zor_basket_rec* basket = basket_of(model);
    return basket == nullptr || basket->read_only;
}

// The result is never null, so it can go straight into a message's text argument.
const char* name_of(Zor_object* model)
{
    const char* name = model != nullptr ? model->get_name() : nullptr;
    return name != nullptr ? name : "";
}

Zor_dynstring full_name(Zor_value* file_name)
{
    Zor_dynstring text;
    if (file_name != nullptr)
        loc_symb_name_to_string(file_name, &text, model_kind());
    return text;
}

Zor_dynstring expanded_name(Zor_value* file_name)
{
    Zor_dynstring expanded;
    fut_extend_filename(full_name(file_name), &expanded);
    return expanded;
}

bool names_a_file(Zor_value* file_name)
{
    // A Basic_filename is judged by its base name alone, since its full name may hold a directory
    // or extension without naming a file.
    if (auto* name = dynamic_cast<Basic_filename*>(file_name))
        return !name->file_name().is_empty();
    return file_name != nullptr && !full_name(file_name).is_empty();
}

void set_model_extension(Zor_value* file_name)
{
    if (file_name != nullptr)
        loc_set_blob_extension(file_name, model_kind(), false);
}

Zor_value* file_value(const char* text, zor_node_rec* kind)
{
    // The module's own file name, as the commands' parameters hold it.
    if (text != nullptr && *text != 0)
        if (auto* name = dynamic_cast<Basic_filename*>(dbm_new_value(&n_basic_symbolic_name))) {
            name->set_path(text);
            return name;
        }
    // An empty text also gets here and is left to the conversion to accept or refuse; a null text
    // fails before the call.
    Zor_value* value = nullptr;
    if (text == nullptr || !loc_string_to_symb_name(&value, text, kind)) {
        // Covers both ways in: value is still null for a null text, and a failed conversion may
        // have filled it.
        delete value;
        return nullptr;
    }
    return value;
}

void set_active_layer(Zor_basket_rec* basket)
{
    // A basket that was deleted leaves a pointer that is not null, hence the second test.
    if (basket == nullptr || dbm_reference_is_dangling(basket))
        return;
    dbm_set_active_basket(basket);
    pcl_dialog().set_active_layer(basket);
}

} // namespace basic_cmd
