/*
 * Gives the records tests their script functions for user definitions, along with the C++ helpers
 * that clean up after a case. rec_connect_userdefs installs the file hooks and the function table;
 * from then on a program can make, install, save, load and embed definitions. Script functions
 * check their arguments first and mostly set no result when these do not fit. Several of them
 * change state of the whole process (the active basket, mes_verbose, a basket's file name) and put
 * it back before they return, while ud_begin leaves its change standing until ud_end. The helpers
 * at the end tell definitions that were only made, which are unlinked and then freed or handed on,
 * from installed ones, which are unloaded by number.
 */
#include "rec_userdefs.h"

#include "basic_core/s_ud_files.h"
#include "basic_core/s_ud_forms.h"
#include "basic_core/v_ud_definition.h"

#include "basic_records/s_file_hooks.h"
#include "basic_schema/basic_nodes_tree.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_records/v_pattern.h"
#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "dbm/dbm_services.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {
// The module's file side with the definition records of the core, as the
// connecting library installs it.
class Userdef_files : public Basic_file_hooks {
public:
    zor_boolean read_definition_record(zor_node_rec* kind, Zor_basket_rec* basket, zor_boolean reload,
                                       void* existing, uint32_t number) override
    {
        return basic_ud_read_definition_record(kind, basket, reload, existing, number);
    }
    const char* definition_file(zor_node_rec* node) override { return basic_ud_definition_file(node); }
};

void ud_install(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    Basic_ud_definition* record = nullptr;
    // A dynamic_cast cannot start from void*, so the element is taken as a Zor_value first. Any
    // value that is not a definition leaves `record` null, and so does a wrong argument count; the
    // install call is made even then, and the result is set only if it answers a record.
    if (count == 1)
        if (void* element = kex_get_object(args[0].deref()))
            record = dynamic_cast<Basic_ud_definition*>(static_cast<Zor_value*>(element));
    if (Basic_ud_definition* installed = basic_ud_install(record, true))
        basic_return_node(result, installed->node);
}

void ud_save(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    zor_node_rec* node = nullptr;
    const char* path = nullptr;
    // The order matters: `node` and `path` are filled by the two reads, and the && chain keeps the
    // save from running on an argument that could not be read. Any failure answers false, whereas
    // ud_load sets no result at all.
    const bool ok = count == 2 && basic_read_node(args[0].deref(), &node) && kex_read_string(args[1].deref(), &path) &&
                    basic_ud_save_file(basic_ud_definition_of(node), path, false);
    kex_return_boolean(result, ok);
}

void ud_load(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* path = nullptr;
    if (count != 1 || !kex_read_string(args[0].deref(), &path))
        return;
    // The last four characters choose the loader, with case counting: "part.udo" goes to the udo
    // loader, "part.uda" and "part.UDO" to the uda loader. The name must be longer than the
    // ending, so a bare ".udo" is taken as uda as well.
    const bool udot = std::string(path).size() > 4 && std::string(path).substr(std::string(path).size() - 4) == ".udo";
    if (zor_node_rec* node = udot ? dbm_load_udo_file(path, false) : dbm_load_uda_file(path, false))
        basic_return_node(result, node);
}

void ud_definition(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    zor_node_rec* node = nullptr;
    if (count == 1 && basic_read_node(args[0].deref(), &node))
        if (Basic_ud_definition* record = basic_ud_definition_of(node))
            basic_return_value(result, record->as_value());
}

// A model file whose body holds the definition embedded (its record in the
// internal form, as a model that uses the definition carries it).
void ud_embed(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    zor_node_rec* node = nullptr;
    const char* path = nullptr;
    Basic_ud_definition* record = nullptr;
    if (count == 2 && basic_read_node(args[0].deref(), &node) && kex_read_string(args[1].deref(), &path))
        record = basic_ud_definition_of(node);
    // Left before the holder model is made and before any name is changed, so a node without a
    // record or basket has no side effect.
    if (record == nullptr || record->basket == nullptr)
        return;
    Zor_object* model = dbm_new_model("holder", nullptr, false, false, nullptr, nullptr);
    // The basket belongs to a definition that stays in use, so its file name is copied here, empty
    // only while the writer lives, and put back whether or not the writing succeeded. A return
    // added between the two assignments would lose the name.
    const Zor_dynstring file = record->basket->file_name;
    record->basket->file_name = "";
    bool ok = false;
    {
        Zor_fil_model_output_class writer(dbm_blob_kind("model"), model->get_user_rec(), model->get_unique_nr(), path, 1,
                                          0, Zor_fil_model_output_class::mode_file, 1);
        writer.write_contents();
        // The definition follows the model's contents as a further value of the same file, and is
        // written only while the writer is still good. finish() is called in either case, and its
        // answer is the one the program gets.
        if (writer.ok())
            fil_write_file_value(record->as_value());
        ok = writer.finish();
    }
    record->basket->file_name = file;
    kex_return_boolean(result, ok);
}

void ud_read_model(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* path = nullptr;
    if (count != 1 || !kex_read_string(args[0].deref(), &path))
        return;
    // Remembered before the new model is made, and set again once the reader's block has ended, so
    // whatever making or reading the model made active does not outlast the call. ud_carrier, by
    // contrast, leaves its model active on purpose.
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_object* model = dbm_new_model("read", nullptr, false, false, nullptr, nullptr);
    bool ok = false;
    {
        Zor_fil_model_input_class reader(dbm_blob_kind("model"), model->get_user_rec(), path, false,
                                         Zor_fil_model_input_class::source_file, nullptr, true);
        // A reader that failed on opening skips the read; ok() is asked again below, so one answer
        // covers both opening and reading.
        if (reader.ok())
            reader.read(true, false);
        ok = reader.ok();
    }
    dbm_set_active_basket(active);
    kex_return_boolean(result, ok);
}

// A model of its own, active, for the objects a program makes next.
void ud_carrier(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    const char* name = nullptr;
    if (count == 1 && kex_read_string(args[0].deref(), &name))
        if (Zor_object* model = dbm_new_model(name, nullptr, false, false, nullptr, nullptr))
            dbm_set_active_basket(model->get_user_rec());
}

// Saves the active model as the model writer does, with the definitions
// that live only inside models; with `verbose` each one is named.
void ud_save_model(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* path = nullptr;
    bool verbose = false;
    Zor_basket_rec* basket = dbm_get_active_basket();
    // The writer takes its unique number from the basket's owner, so an active basket without one
    // cannot be saved. All the checks come before mes_verbose is changed, so no early return
    // leaves it altered.
    if (count != 2 || !kex_read_string(args[0].deref(), &path) || !kex_read_boolean(args[1].deref(), &verbose) ||
        basket == nullptr || basket->get_owner() == nullptr)
        return;
    // The flag is shared by the whole process; it is restored after the writer's block, so
    // messages from the writer's destructor still follow the program's choice.
    const zor_boolean was_verbose = mes_verbose;
    mes_verbose = verbose;
    bool ok = false;
    {
        Zor_fil_model_output_class writer(dbm_blob_kind("model"), basket, basket->get_owner()->get_unique_nr(), path,
                                          1, 0, Zor_fil_model_output_class::mode_file, 1);
        writer.write_contents();
        ok = writer.finish();
    }
    mes_verbose = was_verbose;
    kex_return_boolean(result, ok);
}

void ud_load_rule(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    bool keep = true;
    if (count == 1 && kex_read_boolean(args[0].deref(), &keep))
        basic_ud_set_load_rule(keep);
}

// What a define command does around a definition: a definition model of
// its own, current for the kind and active while the template is built.
Zor_basket_rec* active_before = nullptr;

// There is a single place to remember the active basket, so calls must come in pairs and not nest:
// a second ud_begin would remember the first one's definition model, and ud_end would return
// there.
void ud_begin(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    bool udot = false;
    if (count != 1 || !kex_read_boolean(args[0].deref(), &udot))
        return;
    active_before = dbm_get_active_basket();
    Zor_object* model = dbm_new_model(udot ? "udot_master" : "uda_master", nullptr, false, false, nullptr,
                                      dbm_blob_kind(udot ? "udot" : "uda"));
    // Marked as a definition model before it becomes current and active, so nothing can be built
    // in it while it still counts as an ordinary one.
    model->get_user_rec()->definition_model = true;
    (udot ? basic_current_udot() : basic_current_uda()).basket = model->get_user_rec();
    dbm_set_active_basket(model->get_user_rec());
}

// Both kinds are reset because nothing records which of them ud_begin opened; the one not in use
// simply gets a fresh empty state.
void ud_end(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec*)
{
    basic_current_udot() = Basic_ud_current{};
    basic_current_uda() = Basic_ud_current{};
    dbm_set_active_basket(active_before);
}

// A new script function needs a row here, above the pair of null pointers that closes the list.
const kex_func_rec functions[] = {
    {"ud_begin", ud_begin},
    {"ud_end", ud_end},
    {"ud_embed", ud_embed},
    {"ud_read_model", ud_read_model},
    {"ud_carrier", ud_carrier},
    {"ud_save_model", ud_save_model},
    {"ud_load_rule", ud_load_rule},
    {"ud_definition", ud_definition},
    {"ud_install", ud_install},
    {"ud_save", ud_save},
    {"ud_load", ud_load},
    {nullptr, nullptr},
};
}  // namespace

void rec_connect_userdefs()
{
    // Static because the hooks are handed over by address and must outlive this call. A second
    // call installs the same object again and does not build a second table.
    static Userdef_files files;
    static Kex_function_table table("ud_test_functions", functions);
    fil_install_basic(&files, "records tests");
}

std::vector<zor_node_rec*> rec_user_types()
{
    std::vector<zor_node_rec*> types;
    // The list head is no entry, so the loop steps to `right` before it uses anything: for head,
    // A, B it collects A->down and B->down. A missing head or an empty list gives no types.
    for (zor_node_rec* e = cdl_list_head(&n_basic_user, 5); e != nullptr && (e = e->right) != nullptr;)
        types.push_back(e->down);
    return types;
}

namespace {
// Each node of a made definition once, with the nodes whose records all let
// it go.
std::vector<zor_node_rec*> let_go(const std::vector<Zor_value*>& values, const std::vector<zor_node_rec*>& kept)
{
    // Each node once, with every record that holds it: all of them let it go
    // before it is freed.
    std::vector<std::pair<zor_node_rec*, std::vector<Basic_ud_definition*>>> made;
    for (Zor_value* v : values) {
        // Values of other classes, and null ones, fail the cast and are passed over. A node that
        // already answers a record is installed and belongs to the schema, so it is left alone
        // like the ones in `kept`.
        auto* d = dynamic_cast<Basic_ud_definition*>(v);
        if (d == nullptr || d->node == nullptr || basic_ud_definition_of(d->node) != nullptr ||
            std::find(kept.begin(), kept.end(), d->node) != kept.end())
            continue;
        // A linear search keeps the nodes in the order first met: records d1 and d3 on node n1 and
        // d2 on n2 give n1 with {d1, d3}, then n2 with {d2}.
        auto at = std::find_if(made.begin(), made.end(), [d](const auto& m) { return m.first == d->node; });
        if (at == made.end())
            made.push_back({d->node, {d}});
        else
            at->second.push_back(d);
    }
    std::vector<zor_node_rec*> free;
    // unlink_failed() stands before `all` so that it runs for every holder, even after one has
    // refused; the other way round, && would skip the rest. One refusal keeps the node out of the
    // answer.
    for (auto& [node, holders] : made) {
        bool all = true;
        for (Basic_ud_definition* d : holders)
            all = d->unlink_failed() && all;
        if (all)
            free.push_back(node);
    }
    return free;
}
}  // namespace

void rec_drop_made_definitions(const std::vector<Zor_value*>& values, const std::vector<zor_node_rec*>& kept)
{
    for (zor_node_rec* node : let_go(values, kept)) {
        // Must come before the tree is freed, as the icon source is looked up by a node that no
        // longer exists afterwards.
        basic_ud_unregister_icon_source(node);
        basic_ud_free_tree(node);
    }
}

std::vector<zor_node_rec*> rec_detach_made_definitions(const std::vector<Zor_value*>& values,
                                                       const std::vector<zor_node_rec*>& kept)
{
    // Icon sources stay registered here; Rec_schema_state::restore unregisters them for the nodes
    // passed to its keep().
    return let_go(values, kept);
}

namespace {
// The walk reads node->right after the visit, so a visitor must not unlink or free the node it is
// given. Only nodes whose number carries the marked bit are visited.
template <class Visit>
void each_user_definition(Visit visit)
{
    for (zor_node_rec* first : {cdl_get_values_of_application(&n_basic), cdl_get_objects_of_application(&n_basic),
                                cdl_get_actions_of_application(&n_basic)})
        for (zor_node_rec* node = first; node != nullptr; node = node->right)
            if ((node->number & id_manager_class::marked_bit) != 0)
                visit(node);
}
}  // namespace

std::vector<int32_t> rec_user_definition_numbers()
{
    std::vector<int32_t> numbers;
    each_user_definition([&](zor_node_rec* node) { numbers.push_back(node->number); });
    return numbers;
}

void rec_unload_user_definitions(const std::vector<int32_t>& kept)
{
    std::unordered_set<const zor_node_rec*> used;
    std::vector<int32_t> numbers;
    // Candidates are collected first and unloaded afterwards, since unloading during the walk
    // would change the lists being walked. A definition taken along by an earlier unload is still
    // in `numbers`, but is no longer found and is skipped.
    each_user_definition([&](zor_node_rec* node) {
        if (std::find(kept.begin(), kept.end(), node->number) == kept.end() && dbm_ud_check_unload(node, false, &used))
            numbers.push_back(node->number);
    });
    // By number: an unload takes the definitions that depend on it along.
    for (int32_t number : numbers)
        if (zor_node_rec* node = nod_find_node(number))
            dbm_ud_unload(node, true);
}
