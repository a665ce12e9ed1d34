#include "rec_schema_state.h"

#include "basic_core/s_ud_forms.h"
#include "basic_records/v_loc_table.h"
#include "basic_records/v_sys_globals.h"
#include "basic_records/v_ud_fil_tab.h"

#include "dbm/dbm_basic_nodes.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "runtime/id_manager.h"

#include <string>
#include <unordered_set>
#include <utility>

namespace {
// The list headers of a node: its `down`, then each header's `down`. A
// node's `down` is a header only where the node owns lists; the headers of
// a list member's own lists are what the schema hangs there.
std::vector<zor_node_rec*> headers_of(const zor_node_rec* node)
{
    std::vector<zor_node_rec*> headers;
    // Bounded: a damaged chain must not hang the check.
    for (zor_node_rec* h = node->down; h != nullptr && headers.size() < 64; h = h->down)
        headers.push_back(h);
    return headers;
}

std::vector<zor_node_rec*> members_of(const zor_node_rec* header)
{
    std::vector<zor_node_rec*> members;
    for (zor_node_rec* m = header->right; m != nullptr; m = m->right)
        members.push_back(m);
    return members;
}

template <class Visit>
void each_application_root(Visit visit)
{
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i)
        if (zor_node_rec* root = apps[i]->get_root())
            visit(root);
}

// Nodes taken out of the schema are kept here for the rest of the process.
std::vector<zor_node_rec*>& retired()
{
    static auto* nodes = new std::vector<zor_node_rec*>();
    return *nodes;
}

void put_back(Basic_ud_fil_tab& table, const Basic_ud_fil_tab& from);

std::vector<std::pair<std::string, bool>> rows_of(const Basic_loc_table& table)
{
    std::vector<std::pair<std::string, bool>> rows;
    for (const Basic_loc_table::Entry& e : table.entries) {
        const char* path = e.path.content();
        rows.emplace_back(path != nullptr ? path : "", e.recursive != 0);
    }
    return rows;
}

// Through the table's own calls, which count the type locator's uses of
// each directory.
void put_back(Basic_loc_table& table, const std::vector<std::pair<std::string, bool>>& rows)
{
    if (rows_of(table) == rows)
        return;
    table.clear();
    for (const auto& [path, recursive] : rows)
        table.append_directory(path.c_str(), recursive);
}

// A file table holds copies of its entries' files: one stored into another
// copies them again, newest first as they were.
std::unique_ptr<Basic_ud_fil_tab> copy_of(const Basic_ud_fil_tab& table)
{
    auto copy = std::make_unique<Basic_ud_fil_tab>();
    put_back(*copy, table);
    return copy;
}

void put_back(Basic_ud_fil_tab& table, const Basic_ud_fil_tab& from)
{
    table.clear();
    const std::list<Basic_ud_fil_tab::Entry>& entries = from.entries();
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        zor_boolean existed = false;
        table.store(e->number, e->file.get(), &existed);
        if (e->written)
            table.mark_written(e->number);
    }
}

void forget_icon_sources(zor_node_rec* node, std::unordered_set<const zor_node_rec*>& seen)
{
    // Iterative: definition trees can be deep.
    std::vector<zor_node_rec*> open{node};
    while (!open.empty()) {
        zor_node_rec* n = open.back();
        open.pop_back();
        if (n == nullptr || !seen.insert(n).second)
            continue;
        basic_ud_unregister_icon_source(n);
        open.push_back(n->right);
        open.push_back(n->down);
    }
}
}  // namespace

Rec_schema_state::Rec_schema_state()
    : settings_(std::make_unique<Basic_sys_globals>()), files_(copy_of(glob_ud_fil_tab())),
      layer_files_(copy_of(glob_ext_layer_fil_tab())), user_rows_(rows_of(user_loc_table())),
      system_rows_(rows_of(system_loc_table())), sessions_(glob_id_manager.session_count()),
      active_(dbm_get_active_basket())
{
    *static_cast<Basic_sys_globals*>(settings_.get()) = glob_system_globals();
    each_application_root([this](zor_node_rec* root) {
        Lists_of top{root, {}};
        for (zor_node_rec* header : headers_of(root)) {
            top.lists.push_back({header, members_of(header)});
            for (zor_node_rec* member : top.lists.back().members) {
                known_.insert(member);
                Lists_of own{member, {}};
                for (zor_node_rec* h : headers_of(member)) {
                    own.lists.push_back({h, members_of(h)});
                    known_.insert(own.lists.back().members.begin(), own.lists.back().members.end());
                }
                taken_.push_back(std::move(own));
            }
        }
        taken_.insert(taken_.begin(), std::move(top));
    });
}

Rec_schema_state::~Rec_schema_state()
{
    if (!restored_)
        restore();
}

std::vector<zor_node_rec*> Rec_schema_state::added() const
{
    std::vector<zor_node_rec*> nodes;
    std::unordered_set<const zor_node_rec*> seen;
    const auto take = [&](zor_node_rec* n) {
        if (known_.count(n) == 0 && seen.insert(n).second)
            nodes.push_back(n);
    };
    each_application_root([&](zor_node_rec* root) {
        for (zor_node_rec* header : headers_of(root))
            for (zor_node_rec* member : members_of(header)) {
                take(member);
                // A new member's own lists go with it.
                if (known_.count(member) == 0)
                    continue;
                for (zor_node_rec* h : headers_of(member))
                    for (zor_node_rec* m : members_of(h))
                        take(m);
            }
    });
    return nodes;
}

void Rec_schema_state::keep(const std::vector<zor_node_rec*>& nodes)
{
    kept_.insert(kept_.end(), nodes.begin(), nodes.end());
}

void Rec_schema_state::restore()
{
    restored_ = true;
    std::vector<zor_node_rec*> made = added();
    bool changed = !made.empty() || !kept_.empty();
    for (const Lists_of& owner : taken_) {
        // Lists replaced by a reading stay as it left them.
        const std::vector<zor_node_rec*> headers = headers_of(owner.owner);
        if (headers.size() != owner.lists.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; same && i < owner.lists.size(); ++i)
            same = headers[i] == owner.lists[i].header;
        if (!same)
            continue;
        for (const List& list : owner.lists) {
            zor_node_rec* last = list.header;
            for (zor_node_rec* m : list.members) {
                changed = changed || last->right != m;
                last->right = m;
                last = m;
            }
            changed = changed || last->right != nullptr;
            last->right = nullptr;
        }
    }
    made.insert(made.end(), kept_.begin(), kept_.end());
    std::unordered_set<const zor_node_rec*> seen;
    for (zor_node_rec* n : made) {
        if (seen.count(n) == 0)
            retired().push_back(n);
        forget_icon_sources(n, seen);
    }
    // The cache is made again from the schema as it is now: nodes that the
    // reading entered and that are in no list any more are gone from it.
    if (changed) {
        nod_clear_cache();
        nod_rebuild_cache();
        dbm_forget_basic_nodes();
    }

    Basic_sys_globals& process = glob_system_globals();
    // The function keys are the process's own, made on first use.
    Basic_fun_key_defs_val* keys = process.glob_fun_key_defs;
    Basic_fun_key_defs_val* hard_coded = process.hard_coded_fun_keys;
    process = *static_cast<Basic_sys_globals*>(settings_.get());
    process.glob_fun_key_defs = keys;
    process.hard_coded_fun_keys = hard_coded;
    put_back(glob_ud_fil_tab(), *files_);
    put_back(glob_ext_layer_fil_tab(), *layer_files_);
    // A location table of an older version goes into the user's table, and
    // each directory there is searched for every type looked for.
    put_back(user_loc_table(), user_rows_);
    put_back(system_loc_table(), system_rows_);
    // The sessions of the numbers read (the table has room for 4,000).
    glob_id_manager.forget_sessions_from(sessions_);
    dbm_set_active_basket(active_);
}
