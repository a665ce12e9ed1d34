// The command that stores the user's or the site's configuration: the
// settings of the active model, the user-defined groups and menus of the
// schema and the location table; or the icon files of all applications.

#include "basic_core/basic_classes_actions_configure.h"
#include "basic_core/s_config_files.h"
#include "basic_records/s_group_nodes.h"
#include "basic_records/v_comment.h"
#include "basic_records/v_loc_table.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_configure.h"

#include "dbm/dbm_models.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "file_io/his_history.h"
#include "file_io/loc_type_locator.h"
#include "runtime/id_manager.h"
#include "runtime/zor_dynstring.h"

#include <string>

namespace {

// The node kinds of the module's group lists.
constexpr int16_t action_groups = 5;
constexpr int16_t menus = 6;
constexpr int16_t object_groups = 7;

zor_node_rec* type_of(const Zor_action* action)
{
    return action->select_enum_par(&n_basic_config_save_type);
}

// Whatever is not the site's value counts as the user's, the icons included, so EXECUTE deals with
// the icons before it asks this.
bool is_system(zor_node_rec* type)
{
    return type == &n_basic_config_enum_system;
}

// The groups of a kind that this configuration writes: the user's own,
// and for a user configuration not those the site's configuration holds.
template <class Visit>
void each_user_group(int16_t kind, uint32_t user_bit, uint32_t system_bit, bool system, Visit visit)
{
    // The head only anchors the list and is never visited. The predecessor trails through every
    // node, also those passed over: with head, A and B in the list and only B matching, B is
    // visited with A as its predecessor. The step to the right is taken after the visit, so a
    // visit must leave its node linked.
    zor_node_rec* head = basic_group_list_head(kind);
    for (zor_node_rec* previous = head, *n = head != nullptr ? head->right : nullptr; n != nullptr;
         previous = n, n = n->right)
        if (dbm_node_has_attribute(n, user_bit) && (system || !dbm_node_has_attribute(n, system_bit)))
            visit(n, previous);
}

// A user group saved into the site's configuration becomes one of the
// site's: a new marked number, and the system bit.
void make_system_group(zor_node_rec* node, uint32_t system_bit)
{
    // A group that is already the site's keeps its number, so saving again does not renumber it.
    if (dbm_node_has_attribute(node, system_bit))
        return;
    // The node is out of the cache while its number changes and returns with the new one, so the
    // cache never holds it halfway.
    node->remove_from_cache();
    node->number = glob_id_manager.new_marked_id();
    node->insert_into_cache();
    dbm_node_set_attribute(node, system_bit, true);
}

std::string group_path(const Zor_dynstring& directory, const zor_node_rec* node, const char* extension)
{
    // For directory "/cfg", name "tools" and extension ".mnu" this gives "/cfg/tools.mnu"; a node
    // without a name gives "/cfg/.mnu".
    return std::string(directory.content()) + "/" + (node->name != nullptr ? node->name : "") + extension;
}

void save_groups(const Zor_dynstring& directory, bool system)
{
    each_user_group(object_groups, att_objectgroup_user, att_objectgroup_system, system,
                    [&](zor_node_rec* n, zor_node_rec* previous) {
                        // The members are loaded while the group still has its old number, before
                        // it may be renumbered and is written.
                        dbm_get_or_load_ref_objects_of_objectgroup(n);
                        if (system)
                            make_system_group(n, att_objectgroup_system);
                        basic_save_object_group(n, previous, group_path(directory, n, ".ogp").c_str());
                    });
    // The menus are walked twice. This pass only loads the action groups they refer to; the pass
    // after the action groups writes them, when a site save has already given those groups their
    // new numbers.
    each_user_group(menus, att_menu_user, att_menu_system, system,
                    [&](zor_node_rec* n, zor_node_rec*) { dbm_get_or_load_ref_actiongroups_of_menu(n); });
    each_user_group(action_groups, att_actiongroup_user, att_actiongroup_system, system,
                    [&](zor_node_rec* n, zor_node_rec*) {
                        dbm_get_or_load_ref_actions_of_actiongroup(n);
                        if (system)
                            make_system_group(n, att_actiongroup_system);
                        basic_save_action_group(n, group_path(directory, n, ".agp").c_str());
                    });
    each_user_group(menus, att_menu_user, att_menu_system, system, [&](zor_node_rec* n, zor_node_rec* previous) {
        if (system)
            make_system_group(n, att_menu_system);
        basic_save_menu(n, previous, group_path(directory, n, ".mnu").c_str());
    });
}

}  // namespace

void Basic_config_save_type::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    // Saving icons takes no comment, since EXECUTE returns from that branch before it would use
    // one. An earlier input is therefore replaced by an empty comment, but only when the dialog
    // runs the action.
    if (reason != &dbm_pre_or_post_for_dialog || !is_set() || get_enum() != &n_basic_config_enum_icons)
        return;
    Basic_comment empty;
    action->store_value_par(&empty, &n_basic_config_save_comment);
}

zor_boolean Basic_config_save_udx::SKIP(Zor_action* /*action*/)
{
    // A skipped parameter still gets a definite answer, which EXECUTE then reads as a save without
    // the internal part.
    set_enum(&n_basic_config_udx_internal_udx_no);
    return true;
}

// The history of the configuration file that the save will write.
void Basic_config_save_comment::PRE_ACTION(Zor_action* action, const Dbm_reason* /*reason*/)
{
    const bool system = is_system(type_of(action));
    Zor_dynstring directory;
    Zor_dynstring file;
    // The getters' second argument asks for the user's place, hence the negation. If either fails,
    // the history stays as it was and nothing is reported here; EXECUTE asks for both again and
    // fails there.
    if (!glob_system_globals().get_config_dir(directory, !system) ||
        !glob_system_globals().get_config_file(file, !system))
        return;
    glob_zor_history.init_history(file, file, nullptr, nullptr);
}

zor_boolean Basic_config_save_comment::SKIP(Zor_action* /*action*/)
{
    Zor_key key;
    if (auto* comment = dynamic_cast<Basic_comment*>(access_value(key)))
        comment->data = "saved with KEX in action config_save()";
    // Closes the access opened above with the same key, and runs even when the value was no
    // comment.
    update_value(key);
    return true;
}

// After the parameters come the group files, the history, the location table, the configuration
// file and the reload. From the history on, each step needs the success of the one before it, and
// a failure leaves the later ones undone.
void Basic_config_save::EXECUTE(zor_boolean& ok)
{
    Zor_type_locator& locator = glob_type_locator();
    // The former setting is remembered rather than assumed, and every return below puts it back.
    const zor_boolean show_versions = locator.get_show_versions();
    locator.set_show_versions(false);
    zor_node_rec* type = type_of(this);
    const bool whole_model = select_enum_par(&n_basic_config_save_content) == &n_basic_content_enum_model_too;
    const bool with_udx = select_enum_par(&n_basic_config_save_udx) == &n_basic_config_udx_internal_udx_too;
    zor_boolean found = false;
    auto* comment = dynamic_cast<Basic_comment*>(select_value_par(&n_basic_config_save_comment, found));
    // The incoming result is tested only after the parameters are read; up to here the version
    // setting is all that this method has changed itself.
    if (!ok) {
        locator.set_show_versions(show_versions);
        return;
    }
    Basic_config_ui_interface& ui = basic_config_ui();
    ui.keep_icon_settings();
    // The icons branch ends the command here: content, comment and groups play no part in it.
    if (type == &n_basic_config_enum_icons) {
        ok = ui.save_icon_files();
        locator.set_show_versions(show_versions);
        return;
    }
    const bool system = is_system(type);
    Basic_sys_globals& settings = glob_system_globals();
    Zor_dynstring directory;
    Zor_dynstring file;
    Zor_dynstring user_file;
    // A site save also needs the user's file name to resolve, and this is settled before anything
    // is written. A user save skips that last test.
    ok = settings.get_config_dir(directory, !system) && settings.get_config_file(file, !system) &&
         (!system || settings.get_config_file(user_file, true));
    if (ok) {
        save_groups(directory, system);
        // A missing comment is recorded as an empty text. The blob type tells the history whether
        // the site's or the user's configuration is meant.
        ok = glob_zor_history.check_and_update_history(nullptr, file, file,
                                                       comment != nullptr ? comment->data.content() : "",
                                                       system ? &n_basic_zor_blob_type_enum_system_config
                                                              : &n_basic_zor_blob_type_enum_user_config,
                                                       nullptr);
    }
    if (ok) {
        (system ? system_loc_table() : user_loc_table()).save(false);
        Zor_basket_rec* active = dbm_get_active_basket();
        // Without an active basket the model is null and is passed on as such to the writing
        // function.
        Zor_basket_rec* model = active != nullptr ? active->get_model() : nullptr;
        ok = whole_model ? basic_write_configuration_model(file, model, system, with_udx)
                         : basic_write_configuration_optionals(file, model, system, with_udx);
        // The site's configuration replaces the user's only once it is
        // written: a failed write leaves the user theirs.
        if (ok && system)
            basic_delete_user_configuration();
        // The reload comes last, after a site save has removed the user's configuration, and is
        // left out when the write failed.
        if (ok)
            basic_reload_configuration(system);
    }
    // Nothing returns between the icons branch and this point, so the icon settings are restored
    // after a failed save too.
    ui.restore_icon_settings();
    locator.set_show_versions(show_versions);
}
