/*
 * Writes the user definitions that have no file of their own, through fil_write_file_value. The
 * entry for a whole save walks the configuration lists, picks the nodes that qualify and has the
 * definitions each one depends on written before the node itself. The two writers repeat the test
 * for an empty file name, so a definition with its own file is passed over even when it arrives as
 * a dependency.
 */
#include "basic_core/s_internal_definitions.h"

#include "basic_core/s_application.h"
#include "basic_core/s_ud_checks.h"
#include "basic_core/v_ud_definition.h"
#include "basic_records/v_udv_def.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/fil_output.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

// The data pointer must be the set that types_in passes, since the traversal hands it through
// untyped.
void note_object(Zor_object* object, void* data)
{
    static_cast<std::unordered_set<const zor_node_rec*>*>(data)->insert(object->get_main_type());
}

void note_action(Zor_action* action, void* data)
{
    static_cast<std::unordered_set<const zor_node_rec*>*>(data)->insert(action->get_node());
}

// The node types of the basket's objects and actions, layers included.
std::unordered_set<const zor_node_rec*> types_in(Zor_basket_rec* basket)
{
    std::unordered_set<const zor_node_rec*> types;
    basket->traverse_by_type(nullptr, nullptr, true, false, false, true, note_object, &types);
    basket->traverse_actions(note_action, &types, true);
    return types;
}

void save_one(zor_node_rec* node, const char* path)
{
    if (Basic_ud_definition* definition = basic_ud_definition_of(node))
        basic_save_internal_ud(definition, path);
    else if (Basic_udv_def* value = basic_udv_definition(node))
        basic_save_internal_udv(value, path);
}

bool internal(const zor_node_rec* node)
{
    // A definition without a basket does not count as internal, which agrees with the early return
    // in basic_save_internal_ud.
    if (const Basic_ud_definition* definition = basic_ud_definition_of(node))
        return definition->basket != nullptr && definition->basket->file_name.is_empty();
    if (const Basic_udv_def* value = basic_udv_definition(node))
        return value->file_name.is_empty();
    return false;
}

} // namespace

void basic_save_internal_ud(Basic_ud_definition* definition, const char* path)
{
    if (definition == nullptr || definition->node == nullptr || definition->basket == nullptr ||
        !definition->basket->file_name.is_empty())
        return;
    // The path serves this message alone; the writer below receives only the definition. A null
    // path is printed as an empty string because %s needs a valid pointer.
    if (mes_verbose) {
        mes_printf(definition->is_uda() ? "Saving internal uda '%s' on file '%s' !\n"
                                        : "Saving internal udo '%s' on file '%s' !\n",
                   dbm_node_name(definition->node), path != nullptr ? path : "");
        mes_flush();
    }
    definition->renumber_flag = false;
    fil_write_file_value(definition->as_value());
}

void basic_save_internal_udv(Basic_udv_def* definition, const char* path)
{
    if (definition == nullptr || !definition->file_name.is_empty())
        return;
    if (mes_verbose) {
        mes_printf("Saving internal udv '%s' on file '%s' !\n", dbm_node_name(definition->node),
                   path != nullptr ? path : "");
        mes_flush();
    }
    fil_write_file_value(definition);
}

// With model_save, only types in use in the basket start a save, and a null basket saves nothing.
// Without it, internal definitions are saved whether in use or not, and the basket is not read.
void basic_save_internal_definitions(const char* path, Zor_basket_rec* basket, bool model_save)
{
    if (model_save && basket == nullptr)
        return;
    // The basket's types are gathered (a walk over every object and action)
    // only once a user-defined node asks for them: most models have none.
    std::unordered_set<const zor_node_rec*> types;
    bool types_known = !model_save;
    auto in_basket = [&](const zor_node_rec* n) {
        if (!types_known) {
            types = types_in(basket);
            types_known = true;
        }
        return !model_save || types.count(n) != 0;
    };
    std::vector<const zor_node_rec*> done;
    auto is_done = [&](const zor_node_rec* n) { return std::find(done.begin(), done.end(), n) != done.end(); };
    for (int kind : {1, 4, 2})
        for (zor_node_rec* node : cdl_configuration_list(kind)) {
            if (!basic_is_user_defined_node(node) || !in_basket(node) || is_done(node) || !internal(node))
                continue;
            std::vector<zor_node_rec*> needed;
            if (kind != 2)
                basic_ud_collect_dependencies(node, &needed);
            // Dependencies are not tested against the basket, since the node needs them even if no
            // object there has their type. If A needs B, B is written and marked, then A; when the
            // lists come to B, is_done skips it.
            for (zor_node_rec* dependency : needed) {
                if (dependency == node || is_done(dependency))
                    continue;
                done.push_back(dependency);
                save_one(dependency, path);
            }
            done.push_back(node);
            save_one(node, path);
        }
}
