// Loading, reloading, finding and unloading user definitions (UDA, UDOT,
// UDV). The files themselves are read by the model-file layer through
// Dbm_file_interface; without one a load finds no definition.

#include "dbm/dbm_models.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_eval.h"
#include "records/dbm_eval_state.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_journal.h"
#include "services/dbm_messages.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One row of fixed facts for each kind of definition, so that UDAs and UDOTs share one loader and
// all three kinds share registering and unloading.
struct Definition_kind {
    const char* name;       // stored-file kind ("uda", "udot", "udv")
    const char* word;       // in messages ("UDA", "UDO", "UDV")
    int list;               // schema list of the first application
    uint32_t attribute;     // edit-not-allowed attribute of the node
};

const Definition_kind uda_kind{"uda", "UDA", 4, att_action_edit_not_allowed};
const Definition_kind udot_kind{"udot", "UDO", 1, att_object_edit_not_allowed};
const Definition_kind udv_kind{"udv", "UDV", 2, 0};

const Definition_kind* kind_of_node(const zor_node_rec* node)
{
    if (cdl_node_is_uda_node(node))
        return &uda_kind;
    if (cdl_node_is_udot_node(node))
        return &udot_kind;
    if (cdl_node_is_udv_node(node))
        return &udv_kind;
    return nullptr;
}

// A null node or a node without a name matches nothing, so callers can pass what they found
// unchecked.
bool named(const zor_node_rec* node, const char* name)
{
    return node != nullptr && node->name != nullptr && std::strcmp(node->name, name) == 0;
}

zor_node_rec* first_application_root()
{
    return glob_application_description();
}

std::string base_name(const char* path)
{
    // Example: "/lib/bolt.v2.udo" gives "bolt.v2", as only the last extension goes. A dot in first
    // place is kept, so ".udo" stays ".udo".
    std::string p = path != nullptr ? path : "";
    std::size_t slash = p.rfind('/');
    std::string base = slash == std::string::npos ? p : p.substr(slash + 1);
    std::size_t dot = base.rfind('.');
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

// Reads a UDA or UDOT file into a definition model and answers its node, or null. A reload reuses
// the model of the definition that is already loaded; when none is found it goes on as a first
// load. The reader reports a number, and the node must be in the cache under it for the load to
// count.
zor_node_rec* load_definition_file(const char* path, zor_boolean reload, const Definition_kind& kind)
{
    Dbm_file_interface& files = dbm_files();
    Zor_basket_rec* remembered = dbm_get_active_basket();
    // Saved rather than simply cleared at the end, so a load inside another load leaves the outer
    // one marked; each return has to put it back.
    zor_boolean saved_loading = dbm_loading_user_definition;
    dbm_loading_user_definition = true;
    zor_node_rec* kind_node = dbm_blob_kind(kind.name);

    Zor_object* model = nullptr;
    Zor_user_definition_rec* record = nullptr;
    if (reload) {
        zor_node_rec* file_kind = nullptr;
        uint32_t number = 0;
        bool model_file = files.identify_model_file(path, &file_kind, &number);
        if (!model_file || !named(file_kind, kind.name)) {
            std::string text = std::string("Trying to reload a file which is not a ") + kind.word + " model";
            dbm_severe(text.c_str());
            dbm_loading_user_definition = saved_loading;
            return nullptr;
        }
        // The way from number to model leads over the node and its definition record; a gap at any
        // step leaves model null.
        if (zor_node_rec* node = nod_find_node(int32_t(number))) {
            record = static_cast<Zor_user_definition_rec*>(dbm_get_info_from_node(node, glob_udot_or_uda_info_id));
            if (record != nullptr && record->basket != nullptr)
                model = record->basket->get_owner();
        }
        if (model == nullptr)
            record = nullptr;
    }
    bool first_load = model == nullptr;
    if (first_load) {
        dbm_begin_collecting();
        model = dbm_new_model(base_name(path).c_str(), path, true, false, nullptr, kind_node);
        dbm_end_collecting();
        if (model == nullptr) {
            dbm_loading_user_definition = saved_loading;
            return nullptr;
        }
        model->get_user_rec()->definition_model = true;
    }
    // The definition's own basket is active while the file is read; afterwards the caller's comes
    // back, or none if there was none.
    dbm_set_active_basket(model->get_user_rec());
    uint32_t number = 0;
    bool read = files.read_user_definition(model->get_user_rec(), path, kind_node, !first_load, record, &number);
    if (remembered != nullptr)
        dbm_show_active_layer(remembered);
    else
        dbm_set_active_basket(nullptr);

    // A read can succeed and still yield no node, which is then treated as a failure.
    zor_node_rec* node = read ? nod_find_node(int32_t(number)) : nullptr;
    if (node != nullptr) {
        // The model takes the definition's number, which is the same in every
        // run: a drawing refers to the model's objects (the "z" of an
        // instance's line is the definition's zero length) through it.
        if (first_load && model->get_unique_nr() != static_cast<uint32_t>(node->number) &&
            dbm_global_basket()->find_object_by_id(static_cast<uint32_t>(node->number), true) == nullptr)
            model->set_unique_number(static_cast<uint32_t>(node->number));
        dbm_node_set_attribute(node, kind.attribute, true);
        if (dbm_debug)
            mes_printf("%s '%s' %s from file '%s'.\n", kind.word, dbm_node_name(node),
                        first_load ? "loaded" : "reloaded", path);
    } else {
        model->set_flag(flag_deleted, true);
        model->get_user_rec()->unloaded = true;
    }
    dbm_loading_user_definition = saved_loading;
    return node;
}

// Brackets a loader with the file layer's calls for a numbered definition. Access is switched off
// and the closing call is made even when the loader fails; only a failed preread returns without
// them.
zor_node_rec* load_by_number(uint32_t number, const Definition_kind& kind,
                             zor_node_rec* (*loader)(const char*, zor_boolean))
{
    Dbm_file_interface& files = dbm_files();
    zor_node_rec* kind_node = dbm_blob_kind(kind.name);
    Zor_dynstring path;
    if (!files.preread_by_number(number, kind_node, &path))
        return nullptr;
    files.access_by_number(number, kind_node, true);
    zor_node_rec* node = loader(path.content(), false);
    files.access_by_number(number, kind_node, false);
    if (node != nullptr)
        files.attach_file_name_by_number(number, kind_node, node);
    files.postread_by_number(number, kind_node);
    return node;
}

}  // namespace

zor_node_rec* dbm_load_uda_file(const char* path, zor_boolean reload)
{
    return load_definition_file(path, reload, uda_kind);
}

zor_node_rec* dbm_load_udo_file(const char* path, zor_boolean reload)
{
    return load_definition_file(path, reload, udot_kind);
}

zor_node_rec* dbm_load_udot_file(const char* path, zor_boolean reload)
{
    return load_definition_file(path, reload, udot_kind);
}

// UDVs bypass load_definition_file: read_udv_file gets the path directly, and no definition model
// is made here. The file's kind is tested only for a reload.
zor_node_rec* dbm_load_udv_file(const char* path, zor_boolean reload)
{
    Dbm_file_interface& files = dbm_files();
    if (reload) {
        zor_node_rec* kind = nullptr;
        uint32_t number = 0;
        if (!files.identify_model_file(path, &kind, &number) ||
            !named(kind, "udv")) {
            dbm_severe("Trying to reload a file which is not a UDV model");
            return nullptr;
        }
    }
    zor_node_rec* node = files.read_udv_file(path, reload);
    if (node != nullptr && dbm_verbose)
        mes_printf(reload ? "UDV '%s' reloaded from file '%s'.\n" : "UDV '%s' loaded from file '%s'.\n",
                    dbm_node_name(node), path);
    return node;
}

zor_node_rec* dbm_load_uda_by_number(uint32_t number) { return load_by_number(number, uda_kind, dbm_load_uda_file); }
zor_node_rec* dbm_load_udo_by_number(uint32_t number) { return load_by_number(number, udot_kind, dbm_load_udo_file); }
zor_node_rec* dbm_load_udv_by_number(uint32_t number) { return load_by_number(number, udv_kind, dbm_load_udv_file); }

zor_node_rec* dbm_load_user_definition_of_kind(zor_node_rec* kind, uint32_t number)
{
    if (named(kind, "udot"))
        return dbm_load_udo_by_number(number);
    if (named(kind, "uda"))
        return dbm_load_uda_by_number(number);
    if (named(kind, "udv"))
        return dbm_load_udv_by_number(number);
    return nullptr;
}

// Finds out the kind from the file itself, then starts over with the loader for that kind. A file
// of another kind is reported to the user; a failed preread just gives null.
zor_node_rec* dbm_load_user_definition(uint32_t number)
{
    Dbm_file_interface& files = dbm_files();
    Zor_dynstring path;
    if (!files.preread_by_number(number, nullptr, &path))
        return nullptr;
    zor_node_rec* kind = nullptr;
    uint32_t file_number = 0;
    bool model_file = files.identify_model_file(path.content(), &kind, &file_number);
    // Closes this look at the file first, since the loader by number makes a preread of its own.
    files.postread_by_number(number, nullptr);
    if (model_file && (named(kind, "udot") || named(kind, "uda") || named(kind, "udv")))
        return dbm_load_user_definition_of_kind(kind, number);
    // Shown even while message output is off: the user must learn why a
    // model cannot be completed.
    char number_text[16];
    // A number from 2147483648 up prints as negative; the longest text, -2147483648, fits in 16
    // bytes with its end mark.
    std::snprintf(number_text, sizeof number_text, "%d", int(number));
    const struct {
        int number;
        const char* text;
        const char* argument;
    } lines[] = {
        {282, "Filename                 : %s\n", path.content()},
        {283, "Unique-Number            : %s\n", number_text},
        {284, "Expected Model Type      : %s\n", "udo, uda, udv"},
        {285, "Actual (Wrong) Model Type: %s\n", kind != nullptr ? dbm_node_name(kind) : "(null)"},
        {286, "\nDon't know, how to go on.\nMaybe you should remove this file.", nullptr},
    };
    std::string argument;
    for (const auto& line : lines)
        argument += mes_translate_message(nullptr, line.number, dbm_class_error, line.text, line.argument);
    dbm_report_forced(281, dbm_class_error, "The following model file has the wrong model type.\n\n%s", argument.c_str());
    return nullptr;
}

// ---- the schema side ---------------------------------------------------------------------

void dbm_register_user_definition(zor_node_rec* node)
{
    // Hangs the node directly behind the head of its kind's list, so the newest definition comes
    // first. A node that is none of the three kinds is ignored.
    const Definition_kind* kind = kind_of_node(node);
    zor_node_rec* head = cdl_list_head(first_application_root(), kind != nullptr ? kind->list : 0);
    if (kind == nullptr || head == nullptr)
        return;
    node->right = head->right;
    head->right = node;
    dbm_forget_basic_nodes();
    if (node->number != 0 && !node->in_cache)
        nod_insert_node(node);
}

namespace {

// Needs the predecessor to unlink a node, as the walk goes one way along right. The node keeps its
// own right pointer.
bool unlink_from_chain(zor_node_rec* head, const zor_node_rec* node)
{
    for (zor_node_rec* p = head; p != nullptr; p = p->right) {
        if (p->right == node) {
            p->right = node->right;
            return true;
        }
    }
    return false;
}

void leave_cache(zor_node_rec* node, void*)
{
    // Nodes that are not in the cache are passed over, since nod_remove_node would report them as
    // not present.
    if (node->in_cache)
        nod_remove_node(node);
}

// Every node below a definition (its lists, parameters and their lists)
// leaves the cache with it.
void release_children(zor_node_rec* node)
{
    if (node->down != nullptr)
        dbm_traverse_nodes(node->down, true, true, false, true, leave_cache, nullptr);
}

// A list head has no name, no application and no number (its kind may
// carry the list's mark).
bool is_list_head(const zor_node_rec* n)
{
    return n != nullptr && n->name == nullptr && n->applic_index == -1 && n->number == 0;
}

// The head of the class's list of recording actions, the lists before it
// made when asked and missing.
zor_node_rec* rec_actions_head(zor_node_rec* object_class, bool make)
{
    // The list heads hang below one another by down: one step leads to list 1, six steps to list
    // 6, which is the one wanted.
    zor_node_rec* at = object_class;
    for (int list = 1; list <= 6 && at != nullptr; ++list) {
        zor_node_rec* next = at->down;
        if (!is_list_head(next)) {
            // A node that is not a list head is never replaced, even when lists may be made: the
            // chain would lose what hangs there.
            if (!make || next != nullptr)
                return nullptr;
            next = dbm_new_node();
            dbm_init_list_head(next, at);
        }
        at = next;
    }
    return at;
}

zor_node_rec* result_class(const zor_node_rec* action)
{
    zor_node_rec* result = cdl_get_ref_result_of_action(action);
    return result != nullptr ? result->down : nullptr;
}

}  // namespace

void dbm_add_rec_action(zor_node_rec* object_class, zor_node_rec* action)
{
    if (object_class == nullptr || action == nullptr || object_class->typ != appl_objects_of_application)
        return;
    zor_node_rec* last = rec_actions_head(object_class, true);
    if (last == nullptr)
        return;
    // Walks to the end, where the new element goes, and stops early if the action is already
    // listed.
    while (last->right != nullptr) {
        if (last->right->down == action)
            return;
        last = last->right;
    }
    dbm_link_node(dbm_new_node(), "rec", 0, 0, last, action, appl_rec_actions_of_object, 0, action->applic_index, 0,
                  nullptr);
}

void dbm_remove_rec_actions(zor_node_rec* object_class, const zor_node_rec* action)
{
    zor_node_rec* p = object_class != nullptr && object_class->typ == appl_objects_of_application
                          ? rec_actions_head(object_class, false)
                          : nullptr;
    // p stays put after a removal, because its new right neighbour has not been tested yet; this
    // way several elements for one action all go.
    while (p != nullptr && p->right != nullptr) {
        zor_node_rec* element = p->right;
        if (element->down != action) {
            p = element;
            continue;
        }
        p->right = element->right;
        if (element->in_cache)
            nod_remove_node(element);
        // The element must not lead on to the action or to its old neighbours when it is freed.
        element->right = element->down = nullptr;
        dbm_free_node(element);
    }
}

// Takes a definition out in a set order: its model is closed, its node leaves the kind's list,
// then the entries that other classes hold for it go, then the link to its file, and with
// free_nodes the cache entries last. Every path answers true, also when there is nothing to
// unload.
zor_boolean dbm_unload_user_definition(zor_node_rec* node, zor_boolean free_nodes)
{
    if (node == nullptr || nod_find_node(node->number) != node)
        return true;
    const Definition_kind* kind = kind_of_node(node);
    if (kind != nullptr && kind != &udv_kind) {
        auto* record = static_cast<Zor_user_definition_rec*>(dbm_get_info_from_node(node, glob_udot_or_uda_info_id));
        Zor_object* model = record != nullptr && record->basket != nullptr ? record->basket->get_owner() : nullptr;
        if (model != nullptr) {
            dbm_basic().close_definition_model(model, record);
        }
    }
    if (kind != nullptr)
        unlink_from_chain(cdl_list_head(first_application_root(), kind->list), node);
    dbm_forget_basic_nodes();
    // The type's entry in each base's list of subclasses goes with it: the
    // definition's reader made it for the type, nothing else holds it.
    if (kind == &udot_kind) {
        // Each element of this list names a base by its down pointer. p runs one element behind
        // the one tested, so that the match can be cut out; one match per base is taken.
        for (zor_node_rec* base = cdl_get_is_subclass_of_of_object(node); base != nullptr; base = base->right) {
            zor_node_rec* head = cdl_list_head(base->down, 5);
            for (zor_node_rec* p = head; p != nullptr && p->right != nullptr; p = p->right)
                if (p->right->down == node) {
                    zor_node_rec* entry = p->right;
                    p->right = entry->right;
                    if (entry->in_cache)
                        nod_remove_node(entry);
                    entry->right = entry->down = nullptr;
                    dbm_free_node(entry);
                    break;
                }
        }
    }
    // A UDA is listed as a recording action at its result class; without a result class the call
    // does nothing.
    if (kind == &uda_kind)
        dbm_remove_rec_actions(result_class(node), node);
    dbm_basic().forget_definition_file(node);
    // In this function the nodes only leave the cache and are not freed; without free_nodes they
    // stay in it.
    if (free_nodes) {
        nod_remove_node(node);
        if (kind == &udot_kind || kind == &uda_kind)
            release_children(node);
    }
    return true;
}

zor_boolean dbm_unload_user_definition_with_users(zor_node_rec* node, zor_boolean free_nodes)
{
    if (node == nullptr || nod_find_node(node->number) != node)
        return true;
    Dbm_file_interface& files = dbm_files();
    // Collected first and unloaded later, because unloading takes nodes out of the lists being
    // walked here.
    std::vector<zor_node_rec*> unload;
    for (int list : {udot_kind.list, uda_kind.list, udv_kind.list}) {
        for (zor_node_rec* d = cdl_list_first(first_application_root(), list); d != nullptr; d = d->right) {
            if (d == node || kind_of_node(d) == nullptr)
                continue;
            if (files.definition_depends_on(d, node))
                unload.push_back(d);
        }
    }
    // The definition itself goes last, after those that depend on it: if A and B use X, X follows
    // both.
    unload.push_back(node);
    bool all = true;
    // The call stands left of &&, so a failure does not keep the rest from being unloaded.
    for (zor_node_rec* d : unload)
        all = dbm_unload_user_definition(d, free_nodes) && all;
    return all;
}

// ---- finding the definition in a file -----------------------------------------------------

zor_boolean zor_node_rec::find_user_definition(Zor_value* file_name, zor_node_rec*& definition, zor_boolean& found,
                                               zor_boolean load, zor_boolean keep_journal)
{
    // The answer says whether the file could be identified as a model file, found whether its
    // definition was loaded before the call. A true answer with a null definition is possible,
    // either because load was off or because loading gave no node.
    definition = nullptr;
    found = false;
    zor_boolean journal = dbm_protocol_on();
    // The node this is called on stands for the kind, and the kind selects the load action. Any
    // other node answers false without a preread of the file.
    const char* load_action = named(this, "udot") ? "udo_load" : named(this, "uda") ? "uda_load"
                            : named(this, "udv") ? "udv_load" : nullptr;
    Dbm_file_interface& files = dbm_files();
    zor_boolean answer = load_action != nullptr;
    Zor_dynstring path;
    if (answer)
        answer = files.preread_file_value(file_name, &path);
    if (answer) {
        zor_node_rec* kind = nullptr;
        uint32_t number = 0;
        if (files.identify_model_file(path.content(), &kind, &number)) {
            definition = nod_find_node(int32_t(number));
            if (definition != nullptr) {
                found = true;
            } else if (load) {
                // The protocol is switched off around the load action and then put back to the
                // state read at the start.
                if (!keep_journal)
                    dbm_toggle_protocol(false);
                zor_node_rec* action_node = dbm_basic_action_node(load_action);
                if (Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), action_node)) {
                    zor_node_rec* fname = nullptr;
                    for (zor_node_rec* p = cdl_get_pars_of_action(action_node); p != nullptr; p = p->right)
                        if (named(p, "fname"))
                            fname = p;
                    action->store_value_par(file_name, fname);
                    // An action that does not close is freed here; the look-up by number below
                    // then decides whether there is a definition.
                    if (!action->close(false, true))
                        dbm_free_action(action, true, true);
                }
                if (!keep_journal)
                    dbm_toggle_protocol(journal);
                definition = nod_find_node(int32_t(number));
            }
        } else {
            answer = false;
        }
        files.postread_file_value(file_name);
    }
    // file_name is taken over and deleted on every path, so the caller must not use it again.
    delete file_name;
    return answer;
}

zor_boolean zor_node_rec::find_or_reload_user_definition(Zor_value* file_name, zor_node_rec*& definition,
                                                         zor_boolean& found, zor_boolean load, zor_boolean reload,
                                                         zor_boolean free_flag, zor_boolean keep_journal)
{
    // A reload needs the old nodes out of the cache, or the next look-up by number would meet the
    // old definition again.
    if (reload)
        free_flag = true;
    if (!find_user_definition(file_name, definition, found, load, keep_journal) || definition == nullptr)
        return false;
    if (!reload)
        return true;
    // The result type of a UDA is unloaded before the UDA that refers to it, if it is itself user
    // defined. Reading the file again is not done in this method.
    if (cdl_node_is_uda_node(definition)) {
        zor_node_rec* result = cdl_get_result_object_node(definition);
        if (result != nullptr && cdl_node_is_udot_node(result) &&
            !dbm_unload_user_definition(result, free_flag))
            return false;
    }
    return dbm_unload_user_definition(definition, free_flag);
}

// Cuts a definition loose from its file. A definition that has no file name, or no record with a
// basket, is left as it is.
void dbm_make_definition_internal(zor_node_rec* node)
{
    if (node == nullptr)
        return;
    auto* record = static_cast<Zor_user_definition_rec*>(dbm_get_info_from_node(node, glob_udot_or_uda_info_id));
    Zor_basket_rec* basket = record != nullptr ? record->basket : nullptr;
    if (basket == nullptr || basket->file_name.is_empty())
        return;
    Dbm_basic_interface& basic = dbm_basic();
    // Unsaved changes go to the file before the definition leaves it.
    if (basket->changed)
        basic.save_definition_file(node);
    basket->file_name = "";
    // Without a file name the content counts as unsaved.
    basket->changed = true;
    basic.remove_location_entry(static_cast<uint32_t>(node->number));
}
