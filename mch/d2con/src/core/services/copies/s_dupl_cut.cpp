// The run of the scaffold around the examination: its preparation, the
// marking of the entries that still reach outside, their separation and
// the teardown.
//
// Messages are off during a run (the objects' own evaluations would
// otherwise flood the user); the run's own failures are kept and reported
// once messages are on again, so that they are never lost.

#include "d2con_core/s_dupl_scaffold.h"

#include "d2con_core/s_application.h"
#include "services/trims/s_cut_multi_purpose.h"
#include "d2con_core/s_cut_redefine.h"
#include "d2con_core/s_cut_request.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <string>
#include <utility>
#include <vector>

namespace {

struct scaffold_run {
    std::unique_ptr<dupl_list_old_new> main;
    int marker = dbm_invalid_marker;
    message_visualiser kept = nullptr;
    bool messages_off = false;
    // Reports made while messages were off: number and default text.
    std::vector<std::pair<int, const char*>> pending;
};

scaffold_run& run()
{
    static scaffold_run r;
    return r;
}

void report_later(int number, const char* text)
{
    if (run().messages_off)
        run().pending.emplace_back(number, text);
    else
        mes_report_error(d2con_application(), number, MES_WARNING, text);
}

// Whether the action has an object parameter (any-parameters apart) whose
// object evaluates and stands outside the main list.
struct outside_search {
    dupl_list_old_new* main;
    bool found = false;
};

void find_outside_par(Zor_par* par, void* data)
{
    auto* search = static_cast<outside_search*>(data);
    if (search->found || par == nullptr || !par->is_objectpar() || par->is_anypar())
        return;
    Zor_object* p = par->get_object();
    if (p != nullptr && p->eval() && !search->main->is_obj_sel_in_list(p))
        search->found = true;
}

void dupl_mark_disturbed(dupl_list_old_new* main)
{
    for (dupl_list_elt* e = main->first(); e != nullptr; e = e->next) {
        if (e->obj_sel != nullptr && dupl_is_in_selset(e->obj_sel))
            e->deleted = 0;
        if (e->obj_sel != nullptr && e->action != nullptr) {
            outside_search search{main};
            e->action->traverse_pars(&find_outside_par, &search, true, true);
            e->disturbed = search.found ? 1 : 0;
        }
    }
}

void delete_values(cut_value_group& values)
{
    for (Zor_value* v : values)
        delete v;
    values.clear();
}

bool referenced_in_list(Zor_object* referenced, void* main)
{
    return static_cast<dupl_list_old_new*>(main)->is_obj_sel_in_list(referenced);
}

}  // namespace

dupl_list_old_new* dupl_main_list() { return run().main.get(); }

bool dupl_is_in_selset(const Zor_object* object)
{
    return object != nullptr && object->has_marker(run().marker);
}

void dupl_pre_actions(int count, dupl_context* ctx)
{
    if (dupl_debug_level() != 0)
        mes_printf(" --- in <dupl_pre_actions> \n");
    scaffold_run& r = run();
    r.main = std::make_unique<dupl_list_old_new>(2 * (count > 0 ? count : 0));
    r.marker = dbm_alloc_marker();
    if (ctx != nullptr && ctx->selection != nullptr && r.marker != dbm_invalid_marker) {
        for (Zor_object* o = ctx->selection->first(); o != nullptr; o = ctx->selection->get_next_object(o))
            o->set_marker(r.marker);
    }
    r.kept = disable_messages();
    r.messages_off = true;
    r.pending.clear();
}

void dupl_check_list(dupl_context*)
{
    dupl_list_old_new* main = dupl_main_list();
    if (main == nullptr)
        return;
    main->print_list();
    dupl_mark_disturbed(main);
}

bool dupl_cut_disturbed(dupl_context* ctx)
{
    dupl_list_old_new* main = dupl_main_list();
    if (main == nullptr)
        return false;
    cut_request request(ctx->calling_action, ctx->world);
    Zor_group_rec created;
    cut_value_group saved;
    request.first_group = &created;
    request.second_group = &saved;

    // 1. Save the values as they were before any manipulation.
    bool ok = true;
    std::vector<Zor_object*> touched;
    for (dupl_list_elt* e = main->first(); e != nullptr && ok; e = e->next) {
        if (e->disturbed == 0)
            continue;
        if (dupl_debug_level() != 0) {
            mes_printf(" Element in table is disturbed : \n");
            dupl_list_old_new::print_elt(*e);
        }
        Zor_object* o = e->obj_sel;
        zor_node_rec* objval = cdl_get_objvals_of_object(o->get_main_type());
        Zor_key key;
        Zor_value* value = objval != nullptr ? o->access_objval(objval, key) : nullptr;
        delete key.old_value;
        key.old_value = nullptr;
        if (o->is_manipulated()) {
            Zor_object_par* first = o->get_is_manip_by().front();
            o->uneval(false);
            o->eval_until(first != nullptr ? first->get_owner() : nullptr, nullptr, nullptr);
            touched.push_back(o);
        }
        request.set_value(value);
        request.mode = cut_mode_save_value;
        const std::size_t before = saved.size();
        ok = value != nullptr && cut_multi_purpose(o, &n_d2con_redefine_cutall, &request);
        // Every later pass takes one copy per entry: an object that said
        // yes without saving one would shift every copy after it.
        if (ok && saved.size() != before + 1)
            ok = false;
    }
    if (!ok) {
        report_later(86, "Error while copying object values");
        delete_values(saved);
        // Nothing is cut: the objects get their full values back.
        for (Zor_object* o : touched)
            o->eval();
        return false;
    }

    // 2. Separate, each entry with its own value copy.
    auto copy = saved.begin();
    for (dupl_list_elt* e = main->first(); e != nullptr && copy != saved.end(); e = e->next) {
        if (e->disturbed == 0)
            continue;
        Zor_object* o = e->obj_sel;
        created.clear();
        request.set_value(*copy);
        request.set_result(nullptr);
        request.mode = cut_mode_redefine;
        if (!cut_multi_purpose(o, &n_d2con_redefine_cutall, &request)) {
            report_later(87, "Error during separation of object");
            ++d2con_redef_count;
        } else if (!cut_redefine_object(o, &request)) {
            ++d2con_redef_count;
        }
        ++copy;
    }

    // 3. User attributes that point outside become plain text.
    for (dupl_list_elt* e = main->first(); e != nullptr; e = e->next) {
        if (e->disturbed != 0)
            cut_attributes_to_text(e->obj_sel, &referenced_in_list, main);
    }

    // 4. The value copies go.
    delete_values(saved);
    return true;
}

void dupl_post_actions()
{
    scaffold_run& r = run();
    if (r.main != nullptr) {
        r.main->print_statistics();
        for (dupl_list_elt* e = r.main->first(); e != nullptr; e = e->next) {
            if (e->index_action == 0 && e->obj_sel != nullptr && !e->obj_sel->deleted_on())
                dbm_display().reeval_object(e->obj_sel);
        }
        r.main.reset();
    }
    if (r.messages_off) {
        enable_messages(r.kept);
        r.messages_off = false;
    }
    for (const auto& [number, text] : r.pending)
        mes_report_error(d2con_application(), number, MES_WARNING, text);
    r.pending.clear();
    dbm_release_marker(r.marker);
}
